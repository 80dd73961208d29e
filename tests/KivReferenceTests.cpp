// Direction and proxy references: creation, their coordinate system in any view, clones made
// through the host's schema-driven copy, notified writes; and the QueryObject answers of all
// four reference kinds.
#include <gtest/gtest.h>

#include "KivDimensionTestKit.h"
#include "KivTestFixtures.h"

#include <vector>

#include "ITemporaryDimensionReference.h"
#include "KivTemporaryDimensionBase.h"
#include "KivTemporaryDimensionCommonUtils.h"
#include "KivTemporaryDimensionDirectionReference.h"
#include "KivTemporaryDimensionGraphicsNodeReference.h"
#include "KivTemporaryDimensionPositioningReference.h"
#include "KivTemporaryDimensionProxyReference.h"
#include "KivTemporaryDimensionReference.h"
#include "OrraDebugMessage.h"
#include "OrraDocument.h"
#include "OrraGraphicsNodeReference.h"
#include "OrraHostElements.h"
#include "OrraNdbUtils.h"

namespace
{
    using kivtest::NotifiedWrites;

    // The second and third vectors are perpendicular unit vectors that differ from the world axes.
    // The clone test resets an original to the default Coordinate3d() and expects its copy still
    // to equal kFrame, so this value must stay different from the default.
    const orra::Coordinate3d kFrame(orra::Vector3d(1, 2, 3), orra::Vector3d(0, 1, 0), orra::Vector3d(-1, 0, 0));

    // Turns an interface pointer into the address of the persisted object behind it. Change
    // records are looked up by that address and QueryObject answers it for class names, while the
    // interface part may lie at another address in the same object.
    constexpr auto AsBase = kivtest::ReferenceObjectOf;

    class References : public kivtest::HostSceneTest
    {
    protected:
        orra::Document& Doc() { return *m_document; }
    };

    // Both kinds store a fixed coordinate system, so the view passed in must not influence the
    // answer.
    TEST_F(References, FixedReferencesAnswerTheirCoordinateSystemInEveryViewAndReportNoInput)
    {
        // The two factories return owners of different interfaces. Wrapping both in an owner of
        // the common interface lets one loop check them.
        orra::OwnerPtr<kiv::ITemporaryDimensionReference> references[] = {
            orra::OwnerPtr<kiv::ITemporaryDimensionReference>(
                kiv::ITemporaryDimensionDirectionReference::Create(kFrame)),
            orra::OwnerPtr<kiv::ITemporaryDimensionReference>(
                kiv::ITemporaryDimensionProxyReference::Create(kFrame, 3))};
        for (const auto& reference : references)
        {
            ASSERT_TRUE(reference);
            SCOPED_TRACE(reference->ObjectKind());
            // The null entry checks that a missing view is accepted. The casts give the braced
            // list a single element type, without which the range-for could not deduce it.
            for (const orra::IModelView* pView :
                 {static_cast<const orra::IModelView*>(m_planView),
                  static_cast<const orra::IModelView*>(m_elevationView), static_cast<const orra::IModelView*>(nullptr)})
                EXPECT_TRUE(orra::Coordinate3d::IsEqual(reference->GetReferenceCoordinate(pView), kFrame));
            EXPECT_EQ(reference->GetReferenceElementId(), orra::ElementId::InvalidID);
            EXPECT_EQ(reference->GetTemporaryDimensionId(), orra::ElementId::InvalidID);
            // One entry is put in beforehand, so a size of 1 afterwards shows both that nothing
            // was appended and that the caller's list was not cleared.
            std::vector<RegenDataId> ids = {RegenDataId(orra::ElementId(5), 1, -1)};
            reference->ReportInputDataIds(&Doc(), ids);
            EXPECT_EQ(ids.size(), 1u);
        }
        // Checked after the loop, so it also covers the calls made with a null view.
        EXPECT_TRUE(kivtest::Warnings().empty());
    }

    // Follows a proxy through Clone() and a direction reference through CopyDimensionReference(),
    // the helper that takes the reference as an argument.
    TEST_F(References, ACloneKeepsKindCoordinateIndexAndDimensionIdAndIsDistinct)
    {
        // Index 7 and, below, id 12 differ from the defaults 0 and InvalidID, so a copy that was
        // merely default-constructed would fail the checks.
        orra::OwnerPtr<kiv::ITemporaryDimensionProxyReference> proxy =
            kiv::ITemporaryDimensionProxyReference::Create(kFrame, 7);
        proxy->SetTemporaryDimensionId(orra::ElementId(12));
        orra::OwnerPtr<kiv::ITemporaryDimensionReference> clone = proxy->Clone();
        ASSERT_TRUE(clone);
        EXPECT_NE(static_cast<const void*>(clone.get()), static_cast<const void*>(proxy.get()));
        EXPECT_EQ(clone->ObjectKind(), kiv::TemporaryDimensionProxyReference::ClassType());
        // QueryObject answers an untyped address that belongs to the interface asked for, so the
        // cast must name exactly that interface.
        auto* pClonedProxy = static_cast<kiv::ITemporaryDimensionProxyReference*>(
            clone->QueryObject(kiv::ITemporaryDimensionProxyReference::ClassType()));
        ASSERT_NE(pClonedProxy, nullptr);
        EXPECT_EQ(pClonedProxy->GetPointIndex(), 7);
        EXPECT_EQ(clone->GetTemporaryDimensionId(), orra::ElementId(12)) << "the base's property travels with the copy";
        EXPECT_TRUE(orra::Coordinate3d::IsEqual(clone->GetReferenceCoordinate(nullptr), kFrame));

        // The copy is independent of the original.
        proxy->SetCoordinate(orra::Coordinate3d());
        // The original now holds the default system. If the two shared their data, the clone would
        // have changed with it.
        EXPECT_TRUE(orra::Coordinate3d::IsEqual(clone->GetReferenceCoordinate(nullptr), kFrame));

        orra::OwnerPtr<kiv::ITemporaryDimensionDirectionReference> direction =
            kiv::ITemporaryDimensionDirectionReference::Create(kFrame);
        orra::OwnerPtr<kiv::ITemporaryDimensionReference> directionClone =
            kiv::KivTemporaryDimensionCommonUtils::CopyDimensionReference(direction.get());
        ASSERT_TRUE(directionClone);
        EXPECT_EQ(directionClone->ObjectKind(), kiv::TemporaryDimensionDirectionReference::ClassType());
        EXPECT_TRUE(orra::Coordinate3d::IsEqual(directionClone->GetReferenceCoordinate(m_planView), kFrame));
    }

    // Serves as a substitute copy factory: it yields an object of the base reference class
    // whatever is being copied, so the result is not the class the caller expects.
    orra::OwnerPtr<orra::NdbObject> MakeBaseReference()
    {
        return kiv::TemporaryDimensionReference::CreateDefaultObject();
    }

    // Two ways for a copy to go wrong: the host delivers an object of another class, or delivers
    // none. Clone() answers an empty owner for both.
    TEST_F(References, ACopyOfAnotherClassIsReleasedAndTheCloneIsEmpty)
    {
        orra::OwnerPtr<kiv::ITemporaryDimensionDirectionReference> direction =
            kiv::ITemporaryDimensionDirectionReference::Create(kFrame);
        // Taken after the original is created. The original stays alive until the end of the test,
        // so the difference of one counts the rejected copy alone.
        uint64_t destroyedBefore = orra::OwnerPtrDeleter::GetDestroyCount();
        // The substitute factory is static state of the host. It is taken back right after the
        // clone, before any check, so that later copies are normal again.
        orra::NdbObjectCopyUtils::SetSubstituteFactory(&MakeBaseReference);
        orra::OwnerPtr<kiv::ITemporaryDimensionReference> clone = direction->Clone();
        orra::NdbObjectCopyUtils::SetSubstituteFactory(nullptr);
        EXPECT_FALSE(clone);
        EXPECT_EQ(orra::OwnerPtrDeleter::GetDestroyCount(), destroyedBefore + 1) << "the wrong copy was released";

        // This switch is static too and is turned back off after the single failed copy.
        orra::NdbObjectCopyUtils::SetFailCopies(true);
        EXPECT_FALSE(direction->Clone());
        orra::NdbObjectCopyUtils::SetFailCopies(false);
    }

    TEST_F(References, CopyOfANullReferenceIsEmptyWithItsWarning)
    {
        EXPECT_FALSE(kiv::KivTemporaryDimensionCommonUtils::CopyDimensionReference(nullptr));
        // Comparing the whole list demands exactly one message with this text; a second warning
        // would fail the test as well.
        EXPECT_EQ(kivtest::Messages(), std::vector<std::wstring>{L"originalRef,pDoc为空"});
    }

    // Writes are counted through the host's change records, which are cleared before each phase so
    // that earlier writes do not add to the count.
    TEST_F(References, CreationAndSettersAreNotifiedWritesEvenWhenNothingChanges)
    {
        orra::NdbDataChangeUtils::ClearRecords();
        orra::OwnerPtr<kiv::ITemporaryDimensionProxyReference> proxy =
            kiv::ITemporaryDimensionProxyReference::Create(kFrame, 1);
        const orra::NdbObject* pObject = AsBase(proxy.get());
        // Create() with a coordinate and an index makes two notified writes. The records are keyed
        // by the object's address, hence AsBase.
        EXPECT_EQ(orra::NdbDataChangeUtils::GetKindsFor(pObject), NotifiedWrites(2)) << "Coordinate, then PointIndex";
        orra::NdbDataChangeUtils::ClearRecords();
        // Both values equal those already stored: the id was never set and the frame came from
        // Create(). Two records must still appear, so a setter that returned early on equal values
        // would fail here.
        proxy->SetTemporaryDimensionId(orra::ElementId::InvalidID);
        proxy->SetCoordinate(kFrame);
        EXPECT_EQ(orra::NdbDataChangeUtils::GetKindsFor(pObject), NotifiedWrites(2));

        orra::NdbDataChangeUtils::ClearRecords();
        orra::OwnerPtr<kiv::ITemporaryDimensionDirectionReference> direction =
            kiv::ITemporaryDimensionDirectionReference::Create(kFrame);
        // A direction reference has one property of its own, hence one write instead of the
        // proxy's two.
        EXPECT_EQ(orra::NdbDataChangeUtils::GetKindsFor(AsBase(direction.get())), NotifiedWrites(1));
    }

    // The schema's factory hands out the general persisted type, so dynamic_cast is what proves
    // the real class. The values read afterwards are the defaults that a freshly made object
    // shows.
    TEST_F(References, SchemaFactoriesMakeConstructedObjects)
    {
        orra::OwnerPtr<orra::NdbObject> object = kiv::TemporaryDimensionProxyReference::CreateDefaultObject();
        auto* pProxy = dynamic_cast<kiv::TemporaryDimensionProxyReference*>(object.get());
        ASSERT_NE(pProxy, nullptr);
        EXPECT_EQ(pProxy->GetPointIndex(), 0);
        EXPECT_EQ(pProxy->GetTemporaryDimensionId(), orra::ElementId::InvalidID);
        EXPECT_TRUE(orra::Coordinate3d::IsEqual(pProxy->GetReferenceCoordinate(nullptr), orra::Coordinate3d()));
        orra::OwnerPtr<orra::NdbObject> base = kiv::TemporaryDimensionReference::CreateDefaultObject();
        EXPECT_NE(dynamic_cast<kiv::TemporaryDimensionReference*>(base.get()), nullptr);
    }

    // Checks each of the four kinds against the class names and interface names of all four, so no
    // kind may answer for a sibling.
    TEST_F(References, QueryObjectAnswersTheObjectForItsOwnAndTheBaseName)
    {
        orra::OwnerPtr<kiv::ITemporaryDimensionDirectionReference> direction =
            kiv::ITemporaryDimensionDirectionReference::Create(kFrame);
        orra::OwnerPtr<kiv::ITemporaryDimensionProxyReference> proxy =
            kiv::ITemporaryDimensionProxyReference::Create(kFrame, 0);
        orra::OwnerPtr<kiv::ITemporaryDimensionPositioningReference> positioning =
            kiv::ITemporaryDimensionPositioningReference::Create(
                m_wall, kiv::PositioningReferenceDirectionType::CurveTangent, 0.5);
        orra::OwnerPtr<kiv::ITemporaryDimensionGraphicsNodeReference> graphicsNode =
            kiv::ITemporaryDimensionGraphicsNodeReference::Create(
                orra::IGraphicsNodeReference::Create(m_wall->GetElementId(), {1}));
        // These are borrowed pointers; the four owners above keep the objects alive. The three
        // arrays run in parallel, so index i must mean the same kind in each, and a new kind needs
        // an entry in all three and in the loop bounds.
        const kiv::ITemporaryDimensionReference* references[] = {direction.get(), proxy.get(), positioning.get(),
                                                                 graphicsNode.get()};
        const char* classTypes[] = {kiv::TemporaryDimensionDirectionReference::ClassType(),
                                    kiv::TemporaryDimensionProxyReference::ClassType(),
                                    kiv::TemporaryDimensionPositioningReference::ClassType(),
                                    kiv::TemporaryDimensionGraphicsNodeReference::ClassType()};
        const char* interfaces[] = {kiv::ITemporaryDimensionDirectionReference::ClassType(),
                                    kiv::ITemporaryDimensionProxyReference::ClassType(),
                                    kiv::ITemporaryDimensionPositioningReference::ClassType(),
                                    kiv::ITemporaryDimensionGraphicsNodeReference::ClassType()};
        for (size_t i = 0; i < 4; ++i)
        {
            const kiv::ITemporaryDimensionReference* pReference = references[i];
            ASSERT_NE(pReference, nullptr);
            SCOPED_TRACE(classTypes[i]);
            // The expected answer for the class name and for the persisted-object base. The common
            // interface is checked separately below, because its answer is the interface pointer
            // itself.
            const void* object = AsBase(pReference);
            ASSERT_NE(object, nullptr);
            EXPECT_EQ(pReference->ObjectKind(), classTypes[i]) << "the class's name, not the interface's";
            EXPECT_EQ(pReference->QueryObject(classTypes[i]), object);
            EXPECT_EQ(pReference->QueryObject(orra::NdbObjectSchematic::ClassType()), object);
            EXPECT_EQ(pReference->QueryObject(kiv::ITemporaryDimensionReference::ClassType()),
                      static_cast<const void*>(pReference));
            for (size_t j = 0; j < 4; ++j)
            {
                // With four kinds this gives one match and three refusals per reference. For i =
                // 1, the proxy, only interfaces[1] gets an answer; entries 0, 2 and 3 must yield
                // null by interface name and by class name.
                if (j == i)
                {
                    EXPECT_NE(pReference->QueryObject(interfaces[j]), nullptr);
                }
                else
                {
                    EXPECT_EQ(pReference->QueryObject(interfaces[j]), nullptr);
                    EXPECT_EQ(pReference->QueryObject(classTypes[j]), nullptr);
                }
            }
            // A null name matches nothing and must not be read as a string.
            EXPECT_EQ(pReference->QueryObject(nullptr), nullptr);
            // The dimension base is a persisted class of the same plug-in but no ancestor of the
            // references, so its name is refused.
            EXPECT_EQ(pReference->QueryObject(kiv::TemporaryDimensionBase::ClassType()), nullptr);
        }
    }
}
