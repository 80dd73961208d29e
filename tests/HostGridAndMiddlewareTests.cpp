// The maker's grids (a generic element whose grid object shows curves per view) and the product
// line's middleware that describes linked walls.
#include <gtest/gtest.h>

#include "KivGridNew.h"
#include "KivTestFixtures.h"
#include "OrraArc3d.h"
#include "OrraLine3d.h"
#include "TuloMWAPWall.h"

namespace
{
    using kivtest::HostSceneTest;

    // Adds nothing to the shared scene; it only gives the grid tests a suite name of their own
    // over the fixture's document, views and regenerator.
    class HostGrid : public HostSceneTest
    {
    };

    TEST_F(HostGrid, AGridIsAGenericElementOfTheNewGridCategoryAnsweringItsGrid)
    {
        // Create answers a raw pointer that the test never deletes. Everything below starts from
        // this one pointer: first out to the element that owns the grid, then back to the grid
        // through the element's interfaces.
        kiv::GridObject* pGrid = kiv::GridObject::Create(m_document.get(), L"Grid 1");
        ASSERT_NE(pGrid, nullptr);
        orra::IElement* pElement = pGrid->GetOwnerElement();
        ASSERT_NE(pElement, nullptr);
        EXPECT_EQ(pElement->GetBasicInformation()->GetCategoryUid(), kiv::BuiltInCategoryUniIdentities::BICU_NEW_GRID);
        EXPECT_EQ(pElement->GetBasicInformation()->GetName(), L"Grid 1");

        // QueryObject finds an interface by its class type, so the cast is right only while its
        // target is the very interface named in the query.
        auto* pGeneric = static_cast<orra::IGenericElement*>(pElement->QueryObject(orra::IGenericElement::ClassType()));
        ASSERT_NE(pGeneric, nullptr);
        const orra::IExternalObject* pExternal = pGeneric->GetExternalObject();
        // The grid is converted to the queried interface before the addresses are compared,
        // because a base part of an object can sit at another address than the object itself.
        EXPECT_EQ(pExternal->QueryObject(kiv::IGridNew::ClassType()), static_cast<kiv::IGridNew*>(pGrid));
        EXPECT_STREQ(kiv::IGridNew::ClassType(), "kiv::IGridNew");
        EXPECT_EQ(pExternal->QueryObject(orra::IExternalObject::ClassType()),
                  static_cast<const orra::IExternalObject*>(pGrid));
        // A null class type has to be answered with null, not compared as a string.
        EXPECT_EQ(pExternal->QueryObject(nullptr), nullptr);

        // The regeneration id ties three things together: the owning element, an extra id of -1,
        // and a data id that the creator's registry can turn back into the name "Grid".
        const RegenDataId id = pGrid->GetGridRdId();
        EXPECT_EQ(id.ObjectId, pElement->GetElementId());
        EXPECT_EQ(id.ExtraId, -1);
        const orra::IRegeneratorDataIdCreator::Entry* pEntry = orra::IRegeneratorDataIdCreator::FindEntry(id.DataId);
        ASSERT_NE(pEntry, nullptr);
        EXPECT_EQ(pEntry->DataName, L"Grid");

        // Both ways to fail answer null: no document at all, and a document that refuses to create
        // the generic element. Callers therefore have to check the result of Create.
        EXPECT_EQ(kiv::GridObject::Create(nullptr), nullptr);
        m_document->SetGenericElementCreationFails(true);
        EXPECT_EQ(kiv::GridObject::Create(m_document.get()), nullptr);
        // The switch stays on until it is turned off, so the document is put back to normal before
        // the fixture takes over.
        m_document->SetGenericElementCreationFails(false);
    }

    TEST_F(HostGrid, CurvesAreKeptPerViewAndAnsweredAsCopies)
    {
        kiv::GridObject* pGrid = kiv::GridObject::Create(m_document.get());
        const orra::ElementId plan = m_planView->GetElementId();
        const orra::ElementId elevation = m_elevationView->GetElementId();
        orra::OwnerPtr<orra::ILine3d> line = orra::ILine3d::Create(orra::Vector3d(0, 0, 0), orra::Vector3d(4, 0, 0));
        // A quarter circle of radius 4 about the origin, from (4, 0, 0) to (0, 4, 0). The third
        // point lies on it halfway, at 45 degrees, since 4 * sqrt(0.5) is about 2.8284.
        orra::OwnerPtr<orra::IArc3d> arc =
            orra::IArc3d::Create(orra::Vector3d(4, 0, 0), orra::Vector3d(0, 4, 0), orra::Vector3d(2.8284, 2.8284, 0));
        ASSERT_TRUE(arc);

        // Marks journaled before this point must not count, or the check for exactly one mark
        // would say nothing about SetCurvesInView.
        Regenerator().ClearJournals();
        // The test keeps ownership and passes bare pointers. The arc goes first so that the checks
        // below can tell the order of the curves by their type.
        pGrid->SetCurvesInView(plan, {arc.get(), line.get()});
        ASSERT_EQ(Regenerator().GetMarks().size(), 1u);
        EXPECT_EQ(Regenerator().GetMarks()[0].Id, pGrid->GetGridRdId()) << "a changed grid marks its data";

        std::vector<orra::OwnerPtr<orra::ICurve3d>> curves = pGrid->GetCurvesInView(plan);
        ASSERT_EQ(curves.size(), 2u);
        EXPECT_NE(curves[0]->QueryObject(orra::IArc3d::ClassType()), nullptr);
        // The two pointers have different static types, so both are cast to void to compare plain
        // addresses.
        EXPECT_NE(static_cast<const void*>(curves[0].get()), static_cast<const void*>(arc.get())) << "a copy";
        EXPECT_NE(curves[1]->QueryObject(orra::ILine3d::ClassType()), nullptr);
        orra::OwnerPtr<orra::ICurve3d> first = pGrid->GetCurveInView(plan);
        ASSERT_TRUE(first);
        EXPECT_NE(first->QueryObject(orra::IArc3d::ClassType()), nullptr) << "the first curve of the view";

        // Changing the curve the grid was given changes nothing in the grid.
        line->SetOrigin(orra::Vector3d(0, 9, 0));
        // The copy is made on the way in as well: a grid that had kept the pointer would now
        // answer a line moved to the new origin.
        EXPECT_EQ(pGrid->GetCurvesInView(plan)[1]->GetStartPoint(), orra::Vector3d(0, 0, 0));

        // A view that was never given curves, a view given an empty list and a removed view all
        // read alike: an empty list, or a null first curve.
        EXPECT_TRUE(pGrid->GetCurvesInView(elevation).empty());
        EXPECT_FALSE(pGrid->GetCurveInView(elevation));
        pGrid->SetCurvesInView(elevation, {});
        EXPECT_FALSE(pGrid->GetCurveInView(elevation)) << "a view with an empty list";
        pGrid->RemoveView(plan);
        EXPECT_TRUE(pGrid->GetCurvesInView(plan).empty());

        // The four list calls are the two for the plan while it had curves, one for the elevation
        // and one after RemoveView; the three single calls are one for the plan and two for the
        // elevation. Calls that found nothing count too, so adding a query above changes these
        // numbers.
        EXPECT_EQ(pGrid->GetCurvesInViewCallCount(), 4);
        EXPECT_EQ(pGrid->GetCurveInViewCallCount(), 3);
        pGrid->ClearCallCounts();
        EXPECT_EQ(pGrid->GetCurvesInViewCallCount(), 0);
        EXPECT_EQ(pGrid->GetCurveInViewCallCount(), 0);
    }

    class HostMiddleware : public HostSceneTest
    {
    protected:
        // The call journal is static and outlives a test, so it is emptied for each one, after the
        // base has built the scene. The table of wall infos is not emptied here, which is why the
        // tests below remove their own records or count from a starting value.
        void SetUp() override
        {
            HostSceneTest::SetUp();
            ITULOMWAPWall::ClearCalls();
        }
    };

    TEST_F(HostMiddleware, WallInfoIsAnsweredFromTheTableKeyedByDocumentAndElement)
    {
        TULOMWAPWallInfo fresh;
        EXPECT_FALSE(fresh.HasThirdPoint);
        EXPECT_EQ(fresh.FirstPoint, orra::Vector2d());
        EXPECT_EQ(fresh.ThirdPoint, orra::Vector2d());

        const orra::ElementId id = m_wall->GetElementId();
        // A second document without records, used with the same element id to show that the id
        // alone is not the key.
        orra::Document other;
        const TULOMWAPWallInfo recorded =
            kivtest::MakeWallInfo(orra::Vector2d(1, 2), orra::Vector2d(3, 4), orra::Vector2d(5, 6));
        ITULOMWAPWall::SetWallInfo(m_document.get(), id, recorded);

        struct Case
        {
            const char* Name;
            const orra::IDocument* Document;
            orra::ElementId Element;
            bool Answered;
        };
        // The first row is the recorded key; each other row changes just one part of it. These
        // rows serve twice, as the queries and as the expected journal.
        const Case cases[] = {{"recorded", m_document.get(), id, true},
                              {"another document, same id", &other, id, false},
                              {"another element", m_document.get(), orra::ElementId(id.AsInt64() + 1), false},
                              {"null document", nullptr, id, false}};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            // Filled with values that occur nowhere in the record, so that a query without an
            // answer is seen to leave the caller's info untouched.
            TULOMWAPWallInfo info = kivtest::MakeWallInfo(orra::Vector2d(-1, -1), orra::Vector2d(-2, -2));
            EXPECT_EQ(ITULOMWAPWall::GetWallInfo(c.Document, c.Element, info), c.Answered);
            // One arm is a temporary, so the conditional yields a new object, and the const
            // reference keeps that object alive to the end of the loop body.
            const TULOMWAPWallInfo& expected =
                c.Answered ? recorded : kivtest::MakeWallInfo(orra::Vector2d(-1, -1), orra::Vector2d(-2, -2));
            EXPECT_EQ(info.HasThirdPoint, expected.HasThirdPoint);
            EXPECT_EQ(info.FirstPoint, expected.FirstPoint);
            EXPECT_EQ(info.SecondPoint, expected.SecondPoint);
            EXPECT_EQ(info.ThirdPoint, expected.ThirdPoint);
        }

        // Every call is journaled in order.
        const std::vector<TULOMWAPWallInfoCall>& calls = ITULOMWAPWall::GetCalls();
        // One journal entry for each row, including the three that were not answered. Storing a
        // wall info adds no entry, or there would be five.
        ASSERT_EQ(calls.size(), 4u);
        for (size_t i = 0; i < calls.size(); ++i)
        {
            EXPECT_EQ(calls[i].Document, cases[i].Document);
            EXPECT_EQ(calls[i].ElementId, cases[i].Element);
            EXPECT_EQ(calls[i].Answered, cases[i].Answered);
        }
        // Removal answers whether there was a record to remove, so the second call on the same key
        // is false.
        EXPECT_TRUE(ITULOMWAPWall::RemoveWallInfo(m_document.get(), id));
        EXPECT_FALSE(ITULOMWAPWall::RemoveWallInfo(m_document.get(), id));
        TULOMWAPWallInfo info;
        EXPECT_FALSE(ITULOMWAPWall::GetWallInfo(m_document.get(), id, info));
    }

    TEST_F(HostMiddleware, ADocumentsRecordsAndCallsGoAwayWithIt)
    {
        // The table is shared by the whole process, so the test counts from what is already there
        // instead of from zero.
        const size_t before = ITULOMWAPWall::GetWallInfoCount();
        // Held by a pointer so that it can be destroyed in the middle of the test.
        auto pGone = std::make_unique<orra::Document>();
        // Both documents use element id 1, so only the document tells the two records apart.
        ITULOMWAPWall::SetWallInfo(pGone.get(), orra::ElementId(1), kivtest::MakeWallInfo({0, 0}, {1, 0}));
        ITULOMWAPWall::SetWallInfo(m_document.get(), orra::ElementId(1), kivtest::MakeWallInfo({0, 0}, {2, 0}));
        TULOMWAPWallInfo info;
        EXPECT_TRUE(ITULOMWAPWall::GetWallInfo(pGone.get(), orra::ElementId(1), info));
        EXPECT_TRUE(ITULOMWAPWall::GetWallInfo(m_document.get(), orra::ElementId(1), info));
        EXPECT_EQ(ITULOMWAPWall::GetWallInfoCount(), before + 2);

        // Destroying the document takes its record and its journaled call along: two new records
        // become one, and two calls become one. Otherwise a later document at the same address
        // could be answered with a dead one's walls.
        pGone.reset();
        EXPECT_EQ(ITULOMWAPWall::GetWallInfoCount(), before + 1);
        ASSERT_EQ(ITULOMWAPWall::GetCalls().size(), 1u) << "nothing stays keyed by the address of a dead document";
        EXPECT_EQ(ITULOMWAPWall::GetCalls()[0].Document, m_document.get());
        ITULOMWAPWall::RemoveWallInfo(m_document.get(), orra::ElementId(1));
    }
}
