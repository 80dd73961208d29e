// The element position manager: one manager per load, the reporter it picks for each kind of
// element, custom reporter factories, the failures of its forwarding operations, and the
// clean-up that destroys it when the library is unloaded.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ITemporaryDimensionElementPositionManager.h"
#include "KivTemporaryDimensionElementPositionManager.h"
#include "KivTestFixtures.h"
#include "KivViewAndPositionCategories.h"
#include "OrraUniqueString.h"

namespace
{
    using Manager = kiv::ITemporaryDimensionElementPositionManager;
    using Reporter = kiv::ITemporaryDimensionElementPositionReporter;
    using ReporterFactory = kiv::ITemporaryDimensionElementPositionReporterFactory;

    // Besides marking the custom reporter, this identity is the answer ChosenReporterUid gives
    // when no reporter came back. No built-in reporter is expected to answer it, so it can't pass
    // for one of their categories.
    const orra::UniIdentity kCustomReporterUid(orra::Guid{0x0C0570A1, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x01}});
    // The point lies off the host wall, which runs from (0, 0, 0) to (10, 0, 0), so finding it in
    // an answer proves that the custom reporter was used.
    const orra::Vector3d kCustomPoint(7, 7, 7);

    // A reporter a custom factory hands out: one fixed point, one fixed id.
    class FixedReporter final : public Reporter
    {
    public:
        orra::UniIdentity GetCategoryUid() const override { return kCustomReporterUid; }
        bool GetPositionPoints(const orra::IModelView*, const orra::IElement*,
                               std::vector<orra::Vector3d>& points) const override
        {
            // Appends without clearing, so a test that wants only this point has to pass in an
            // empty vector. The view and the element are ignored.
            points.push_back(kCustomPoint);
            return true;
        }
        // The opposite of what the built-in reporter answers for the host wall, which makes the
        // override visible in this operation too.
        bool IsPositionPointsEditable(const orra::IModelView*, const orra::IElement*) const override { return false; }
        bool GetReferenceRdId(const orra::IElement*, std::vector<RegenDataId>& ids) const override
        {
            ids.push_back(RegenDataId(orra::ElementId(99), 99, -1));
            return true;
        }
    };

    // A factory that answers a FixedReporter for one identity only, and records what it is asked
    // and how often it is destroyed.
    class RecordingFactory final : public ReporterFactory
    {
    public:
        // Both pointers are borrowed: the vector and the counter must outlive the factory, which
        // the manager owns once it is installed. The tests therefore replace or remove the
        // factory, or release the manager, before their locals go out of scope.
        RecordingFactory(const orra::UniIdentity& answersFor, std::vector<orra::UniIdentity>* asked, int* destroyed)
            : m_answersFor(answersFor), m_asked(asked), m_destroyed(destroyed)
        {
        }
        // Counts in the caller's variable, because the factory itself can no longer be asked once
        // it is gone. A count of 1 shows that it was destroyed and that this happened only once.
        ~RecordingFactory() { ++*m_destroyed; }

        orra::OwnerPtr<Reporter> GetReporter(const orra::UniIdentity& uid) const override
        {
            // Recorded before the decision below, so identities that the factory declines appear
            // in the list as well.
            m_asked->push_back(uid);
            // An empty pointer means that the factory declines; the manager is then expected to
            // fall back on its built-in choice.
            return uid == m_answersFor ? orra::OwnerPtr<Reporter>(new FixedReporter()) : orra::OwnerPtr<Reporter>();
        }

    private:
        orra::UniIdentity m_answersFor;
        std::vector<orra::UniIdentity>* m_asked;
        int* m_destroyed;
    };

    // Extends the position scene with a reference plane and a temporary element that is not a link
    // proxy, so that there is an element for each branch of the reporter choice.
    class KivElementPositionManager : public kivtest::PositionSceneTest
    {
    protected:
        void SetUp() override
        {
            // The base must run first: the document that the next statements add elements to is
            // set up there.
            PositionSceneTest::SetUp();
            m_referencePlane =
                m_document->CreatePlainElement(orra::BuiltInCategoryUniIdentities::BICU_REFERENCE_PLANE, L"Ref");
            m_referencePlane->AddRole(orra::ElementRole::ReferencePlane);
            m_document->SetElementPositionBehavior(m_referencePlane->GetElementId(),
                                                   {orra::Vector3d(0, -2, 0), orra::Vector3d(10, -2, 0)});
            m_otherTemporary =
                m_document->CreatePlainElement(orra::BuiltInCategoryUniIdentities::BICU_TEMPORARY_ELEMENT, L"Sketch");
            // Temporary elements are told apart by this identity. One that differs from the link
            // proxy's leads to the general reporter instead of the one for links.
            m_otherTemporary->GetBasicInformation()->SetImplementationUid(kOtherImplementation);
            m_document->SetElementPosition(m_otherTemporary->GetElementId(),
                                           {orra::Vector3d(1, 1, 0), orra::Vector3d(2, 1, 0)});
            // Drops whatever building the scene reported, since the tests compare the complete
            // list of messages and not just its end.
            kivtest::ClearWarnings();
        }

        // Tests remove any factory they install.
        void TearDown() override
        {
            // The manager is shared by the whole process and outlives the fixture, so a factory
            // left installed would answer in the tests that follow. Passing an empty pointer also
            // destroys the factory while the scene still exists.
            Manager::Get()->SetCustomReporterFactory(orra::OwnerPtr<ReporterFactory>());
            // The journal is shared state as well. It is switched off and emptied here even if a
            // test ended before doing so itself.
            orra::OwnerPtrDeleter::SetDestroyJournalEnabled(false);
            orra::OwnerPtrDeleter::ClearDestroyJournal();
            PositionSceneTest::TearDown();
        }

        // The category the chosen reporter stands for: tells the four built-in reporters apart.
        orra::UniIdentity ChosenReporterUid(const orra::IElement* pElement)
        {
            orra::OwnerPtr<Reporter> opReporter =
                kiv::TemporaryDimensionElementPositionManager::GetInstance()->GetReporter(pElement);
            EXPECT_TRUE(opReporter);
            // EXPECT_TRUE does not end the function, so an empty pointer can still arrive here and
            // must not be dereferenced.
            return opReporter ? opReporter->GetCategoryUid() : kCustomReporterUid;
        }

        const orra::UniIdentity kOtherImplementation{
            orra::Guid{0x0C0570A1, 0x0002, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x02}}};
        orra::PlainElement* m_referencePlane = nullptr;
        orra::PlainElement* m_otherTemporary = nullptr;
    };

    TEST_F(KivElementPositionManager, OneManagerServesEveryCallerAndAnswersItsOwnNames)
    {
        Manager* pManager = Manager::Get();
        ASSERT_NE(pManager, nullptr);
        EXPECT_EQ(Manager::Get(), pManager);
        // The concrete class and the interface have to lead to the same object, or a factory set
        // through one would be unknown to the other.
        EXPECT_EQ(kiv::TemporaryDimensionElementPositionManager::GetInstance(), pManager);

        const char* ownName = kiv::TemporaryDimensionElementPositionManager::ClassType();
        EXPECT_STREQ(ownName, "TemporaryDimensionElementPositionManager");
        // EXPECT_EQ on two const char pointers compares addresses, unlike EXPECT_STREQ above. The
        // class name must be the interned string itself, not merely have the same characters.
        EXPECT_EQ(ownName, orra::UniqueString::Find("TemporaryDimensionElementPositionManager", false)->c_str());
        EXPECT_STREQ(Manager::ClassType(), "ITemporaryDimensionElementPositionManager");
        EXPECT_EQ(pManager->ObjectKind(), ownName);

        // Has its own buffer, so its address differs from the interned name although the
        // characters are equal. It serves the last case, which shows that QueryObject goes by
        // address.
        const std::string sameCharacters = "TemporaryDimensionElementPositionManager";
        struct Case
        {
            const char* Name;
            const char* ClassType;
            bool AnswersManager;
        };
        const Case cases[] = {
            {"null", nullptr, false},
            {"implementation", ownName, true},
            {"interface", Manager::ClassType(), true},
            {"another interned name", orra::UniqueString::Find("ITemporaryDimensionReference", true)->c_str(), false},
            {"same characters, not interned", sameCharacters.c_str(), false},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            // Both accepted names must yield the address of the interface object, because callers
            // cast the untyped result back to a pointer. Every other name, null included, yields
            // null.
            EXPECT_EQ(pManager->QueryObject(c.ClassType), c.AnswersManager ? static_cast<void*>(pManager) : nullptr);
        }
    }

    TEST_F(KivElementPositionManager, PicksTheReporterByCategoryOrByTheTemporaryElementsImplementation)
    {
        struct Case
        {
            const char* Name;
            const orra::IElement* Element;
            orra::UniIdentity Reporter; // the category the chosen reporter stands for
            bool Editable;
        };
        // The invalid identity stands for the general reporter, which is also the only one whose
        // points are editable here. The host wall gets that one, while the link proxy gets the
        // reporter that stands for the wall category, so the two wall rows differ on purpose.
        const Case cases[] = {
            {"grid", m_gridElement, kiv::BuiltInCategoryUniIdentities::BICU_NEW_GRID, false},
            {"reference plane", m_referencePlane, orra::BuiltInCategoryUniIdentities::BICU_REFERENCE_PLANE, false},
            {"link proxy", m_linkedWall.Proxy, orra::BuiltInCategoryUniIdentities::BICU_WALL, false},
            {"other temporary element", m_otherTemporary, orra::UniIdentity::InvalidUid, true},
            {"host wall", m_wall, orra::UniIdentity::InvalidUid, true},
        };
        Manager* pManager = Manager::Get();
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            EXPECT_EQ(ChosenReporterUid(c.Element), c.Reporter);
            EXPECT_EQ(pManager->IsPositionPointsEditable(m_planView, c.Element), c.Editable);
            // A new vector for each case: reporters append, so points left from the previous
            // element would hide a reporter that adds nothing.
            std::vector<orra::Vector3d> points;
            EXPECT_TRUE(pManager->GetPositionPoints(m_planView, c.Element, points));
            EXPECT_FALSE(points.empty());
        }
        // Checked once after the loop, so it covers each request made for all five elements.
        EXPECT_TRUE(kivtest::Messages().empty());
    }

    TEST_F(KivElementPositionManager, WithoutAReporterEveryForwardedRequestFailsWithBothWarnings)
    {
        m_document->SetNextElementWithoutBasicInformation(true);
        orra::PlainElement* pBare = m_document->CreatePlainElement(orra::BuiltInCategoryUniIdentities::BICU_WALL);
        // Guards the second case: if the element had basic information, a reporter would be found
        // and the case would no longer reach the failure it is meant for.
        ASSERT_EQ(pBare->GetBasicInformation(), nullptr);

        struct Case
        {
            const char* Name;
            const orra::IElement* Element;
            const wchar_t* FirstWarning;
        };
        const Case cases[] = {{"null element", nullptr, L"pElement为空"},
                              {"no basic information", pBare, L"pBasicInfo为空"}};
        Manager* pManager = Manager::Get();
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            // The order is part of the check. GetReporter warns first about what it lacks, then
            // the operation that called it warns that it got no reporter.
            const std::vector<std::wstring> expected = {c.FirstWarning, L"opReporter为空"};
            // Starts with one point so that a failing request which cleared or extended the vector
            // would be noticed.
            std::vector<orra::Vector3d> points = {orra::Vector3d(1, 2, 3)};
            // Messages accumulate, so they are cleared before each of the three calls; otherwise
            // the exact comparison would also see those of the call before.
            kivtest::ClearWarnings();
            EXPECT_FALSE(pManager->GetPositionPoints(m_planView, c.Element, points));
            EXPECT_EQ(kivtest::Messages(), expected);
            EXPECT_EQ(points, std::vector<orra::Vector3d>({orra::Vector3d(1, 2, 3)})) << "points untouched";

            kivtest::ClearWarnings();
            EXPECT_FALSE(pManager->IsPositionPointsEditable(m_planView, c.Element));
            EXPECT_EQ(kivtest::Messages(), expected);

            std::vector<RegenDataId> ids;
            kivtest::ClearWarnings();
            EXPECT_FALSE(pManager->GetReferenceRdId(c.Element, ids));
            EXPECT_EQ(kivtest::Messages(), expected);
            EXPECT_TRUE(ids.empty());
        }
        // Holds only the warnings of the last GetReferenceRdId call, made for the element without
        // basic information, as the list was cleared just before it.
        const auto& warnings = kivtest::Warnings();
        // Stops the test here if the count is wrong, since the next two lines index the list.
        ASSERT_EQ(warnings.size(), 2u);
        EXPECT_EQ(warnings[0].Function, L"kiv::TemporaryDimensionElementPositionManager::GetReporter");
        EXPECT_EQ(warnings[1].Function, L"kiv::TemporaryDimensionElementPositionManager::GetReferenceRdId");
    }

    TEST_F(KivElementPositionManager, ACustomFactoryOverridesOnlyTheIdentitiesItAnswers)
    {
        std::vector<orra::UniIdentity> asked;
        int destroyed = 0;
        Manager* pManager = Manager::Get();
        // The manager takes ownership of the factory, while the test keeps watching it through the
        // vector and the counter.
        pManager->SetCustomReporterFactory(orra::OwnerPtr<ReporterFactory>(
            new RecordingFactory(orra::BuiltInCategoryUniIdentities::BICU_WALL, &asked, &destroyed)));

        // The host wall now gets the custom reporter; everything else keeps the built-in one.
        std::vector<orra::Vector3d> points;
        EXPECT_TRUE(pManager->GetPositionPoints(m_planView, m_wall, points));
        // Exactly one point: the built-in reporter is replaced, not added to. If both had
        // answered, (0, 0, 0) and (10, 0, 0) would be here as well.
        EXPECT_EQ(points, std::vector<orra::Vector3d>({kCustomPoint}));
        EXPECT_FALSE(pManager->IsPositionPointsEditable(m_planView, m_wall));
        std::vector<RegenDataId> ids;
        EXPECT_TRUE(pManager->GetReferenceRdId(m_wall, ids));
        EXPECT_EQ(ids, std::vector<RegenDataId>({RegenDataId(orra::ElementId(99), 99, -1)}));

        EXPECT_EQ(ChosenReporterUid(m_gridElement), kiv::BuiltInCategoryUniIdentities::BICU_NEW_GRID);
        // The factory answers for the wall category and this proxy's reporter stands for that
        // category, yet the proxy keeps the built-in one, because the factory is asked with the
        // proxy's implementation identity.
        EXPECT_EQ(ChosenReporterUid(m_linkedWall.Proxy), orra::BuiltInCategoryUniIdentities::BICU_WALL);
        EXPECT_EQ(ChosenReporterUid(m_otherTemporary), orra::UniIdentity::InvalidUid);
        // A temporary element is asked for by its implementation identity, never by its category.
        const std::vector<orra::UniIdentity> expectedAsked = {
            orra::BuiltInCategoryUniIdentities::BICU_WALL,   orra::BuiltInCategoryUniIdentities::BICU_WALL,
            orra::BuiltInCategoryUniIdentities::BICU_WALL,   kiv::BuiltInCategoryUniIdentities::BICU_NEW_GRID,
            orra::ILinkElementProxy::GetImplementationUid(), kOtherImplementation};
        // Six requests give six entries in call order: three for the wall from the forwarded
        // operations, then the grid, the proxy and the other temporary element. A reporter kept
        // from an earlier request would make the list shorter.
        EXPECT_EQ(asked, expectedAsked);
        // Handing out reporters must leave the factory itself alive.
        EXPECT_EQ(destroyed, 0);

        // Replacing the factory destroys the one held before, once.
        std::vector<orra::UniIdentity> askedSecond;
        int destroyedSecond = 0;
        pManager->SetCustomReporterFactory(orra::OwnerPtr<ReporterFactory>(
            new RecordingFactory(kiv::BuiltInCategoryUniIdentities::BICU_NEW_GRID, &askedSecond, &destroyedSecond)));
        // The first factory must already be gone when the setter returns, not only when the
        // manager is released.
        EXPECT_EQ(destroyed, 1);
        // The second factory answers for the grid only, so grid and wall swap roles compared with
        // the first factory.
        EXPECT_EQ(ChosenReporterUid(m_gridElement), kCustomReporterUid);
        EXPECT_EQ(ChosenReporterUid(m_wall), orra::UniIdentity::InvalidUid);

        // An empty owner pointer removes it and restores the built-in choice for every identity.
        pManager->SetCustomReporterFactory(orra::OwnerPtr<ReporterFactory>());
        // Still 1, since the first factory was released by the earlier replacement and must not be
        // released again.
        EXPECT_EQ(destroyed, 1);
        EXPECT_EQ(destroyedSecond, 1);
        EXPECT_EQ(ChosenReporterUid(m_gridElement), kiv::BuiltInCategoryUniIdentities::BICU_NEW_GRID);
        // The vector still holds the custom point from the first request, and the reporter would
        // append to it.
        points.clear();
        EXPECT_TRUE(pManager->GetPositionPoints(m_planView, m_wall, points));
        EXPECT_EQ(points, std::vector<orra::Vector3d>({orra::Vector3d(0, 0, 0), orra::Vector3d(10, 0, 0)}));
        // Only the grid and wall lookups made while the second factory was installed count; the
        // requests after its removal must not reach it.
        EXPECT_EQ(askedSecond.size(), 2u);
    }

    TEST_F(KivElementPositionManager, ForwardedRequestsAppendToWhatTheVectorsHold)
    {
        Manager* pManager = Manager::Get();
        // A point that belongs to no element in the scene, so its place at the front shows that
        // the answer was added behind it.
        std::vector<orra::Vector3d> points = {orra::Vector3d(-1, -1, -1)};
        EXPECT_TRUE(pManager->GetPositionPoints(m_planView, m_wall, points));
        EXPECT_EQ(points, std::vector<orra::Vector3d>(
                              {orra::Vector3d(-1, -1, -1), orra::Vector3d(0, 0, 0), orra::Vector3d(10, 0, 0)}));
        const RegenDataId earlier(orra::ElementId(500), 1, -1);
        std::vector<RegenDataId> ids = {earlier};
        EXPECT_TRUE(pManager->GetReferenceRdId(m_gridElement, ids));
        // The grid contributes a single id, its own regeneration data id, and the id already held
        // keeps its place before it.
        EXPECT_EQ(ids, std::vector<RegenDataId>({earlier, m_grid->GetGridRdId()}));
    }

    // The clean-up registered at load: the manager through its deleter, then the custom factory,
    // then the built-in one; nothing is left for a second run, and a later Get starts afresh.
    TEST_F(KivElementPositionManager, TheUnloadCleanUpDestroysTheManagerAndItsFactoriesInOrder)
    {
        std::vector<orra::UniIdentity> asked;
        int destroyed = 0;
        // Installs a custom factory so that the clean-up has all three objects to destroy: the
        // manager, this factory and the built-in one.
        Manager::Get()->SetCustomReporterFactory(orra::OwnerPtr<ReporterFactory>(
            new RecordingFactory(orra::BuiltInCategoryUniIdentities::BICU_WALL, &asked, &destroyed)));

        // Cleared and enabled only after the installation, so the journal records nothing but what
        // ReleaseInstance destroys.
        orra::OwnerPtrDeleter::ClearDestroyJournal();
        orra::OwnerPtrDeleter::SetDestroyJournalEnabled(true);
        kiv::TemporaryDimensionElementPositionManager::ReleaseInstance();
        const std::vector<std::string> expected = {"kiv::TemporaryDimensionElementPositionManager",
                                                   "(anonymous namespace)::RecordingFactory",
                                                   "kiv::TemporaryDimensionElementPositionReporterFactory"};
        EXPECT_EQ(orra::OwnerPtrDeleter::GetDestroyJournal(), expected);
        // The factory's own count agrees with the journal: the release really ran its destructor,
        // and ran it once.
        EXPECT_EQ(destroyed, 1);

        orra::OwnerPtrDeleter::ClearDestroyJournal();
        kiv::TemporaryDimensionElementPositionManager::ReleaseInstance();
        EXPECT_TRUE(orra::OwnerPtrDeleter::GetDestroyJournal().empty()) << "a second run finds nothing to release";
        // Switched off before the manager is created again, so that the following lookups leave no
        // entries.
        orra::OwnerPtrDeleter::SetDestroyJournalEnabled(false);

        // A new manager, with the built-in factory and no custom one.
        ASSERT_NE(Manager::Get(), nullptr);
        EXPECT_EQ(ChosenReporterUid(m_wall), orra::UniIdentity::InvalidUid);
        // No request was made before the release, so an empty list means that the lookup on the
        // new manager did not reach the old factory, whose vector this was.
        EXPECT_TRUE(asked.empty());
    }

    // A factory that says so on standard error when it is destroyed.
    class AnnouncingFactory final : public ReporterFactory
    {
    public:
        // The message goes to standard error because that is the stream EXPECT_EXIT matches its
        // pattern against, and the only trace of the destructor that the parent process can see.
        ~AnnouncingFactory() { std::fprintf(stderr, "custom reporter factory destroyed\n"); }
        orra::OwnerPtr<Reporter> GetReporter(const orra::UniIdentity&) const override
        {
            return orra::OwnerPtr<Reporter>();
        }
    };

    // The library is unloaded when the process ends: the clean-up it registered while loading
    // runs then and releases a factory still installed.
    TEST(KivElementPositionManagerDeathTest, TheCleanUpRegisteredAtLoadRunsWhenTheLibraryIsUnloaded)
    {
        // EXPECT_EXIT runs the block in a child process, so the manager of the test process keeps
        // its state. std::exit, unlike an abort, still runs exit handlers and the destructors of
        // static objects, which gives the clean-up its chance to run. Without a fixture there is
        // no TearDown that could remove the factory first.
        EXPECT_EXIT(
            {
                Manager::Get()->SetCustomReporterFactory(orra::OwnerPtr<ReporterFactory>(new AnnouncingFactory()));
                std::exit(0);
            },
            ::testing::ExitedWithCode(0), "custom reporter factory destroyed");
    }
}
