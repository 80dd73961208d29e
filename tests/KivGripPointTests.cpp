// The grip point: what it persists and writes when made, its QueryObject answers, its creation
// and identity answers, the dimension it finds, its reference position, the drag rule in the
// plan and the elevation view, its shape, resetting the shadow, its regeneration data id and
// every failure with its warning.
#include <gtest/gtest.h>

#include "KivGripPointTestKit.h"

#include <functional>
#include <string>
#include <vector>

#include "KivCommonCategories.h"
#include "KivDimensionTestKit.h"
#include "KivTemporaryDimensionCommonUtils.h"
#include "KivTemporaryDimensionGripPointBehaviors.h"
#include "OrraDevUtils.h"
#include "OrraGraphicsCurve3d.h"
#include "OrraGraphicsElementShape.h"
#include "OrraGraphicsZoomFree.h"
#include "OrraNdbUtils.h"
#include "OrraRegenDataId.h"

namespace
{
    using kivtest::HasShadowOf;
    using kivtest::Messages;
    using kivtest::MouseOf;
    using kivtest::ShadowOf;
    using orra::Vector3d;
    using GripType = kiv::TemporaryDimensionGripPointType;
    using Grip = kiv::TemporaryDimensionGripPoint;
    using Warnings = std::vector<std::wstring>;
    using RefPtr = orra::OwnerPtr<kiv::ITemporaryDimensionReference>;

    // The two real ends, in the order in which a dimension's creation makes their grips. The
    // creation test compares the grip at index i with the entry at index i here, so the target end
    // has to stay first.
    const GripType kTypes[] = {GripType::TargetEnd, GripType::OtherEnd};

    // A positioning reference whose reference interface can be hidden, so that a dimension with
    // valid data answers no reference.
    class HideableReference : public kivtest::PositioningReferenceDouble
    {
    public:
        // While hidden, the double answers null for the reference interface only; each other class
        // name still gets the base double's answer. The dimension therefore keeps a reference
        // object with a usable coordinate, and just the step that asks for the interface fails.
        void* QueryObject(const char* classType) const override
        {
            // The class name is compared as a pointer, not as text, so this hits only for the very
            // pointer that ClassType() returns.
            if (Hidden && classType == kiv::ITemporaryDimensionReference::ClassType())
                return nullptr;
            return PositioningReferenceDouble::QueryObject(classType);
        }
        // False at first, so that a dimension can be created with both references visible. The
        // tests set it once the dimension and its grip exist.
        bool Hidden = false;
    };

    class GripPoint : public kivtest::GripPointTest
    {
    protected:
        // Translations sit in a manager shared by the whole process and would outlive the test
        // that adds them. Without the clearing, the test that expects the untranslated name could
        // get the English one, depending on the order in which the tests run.
        void TearDown() override
        {
            orra::TranslatorManager::Get()->Clear();
            GripPointTest::TearDown();
        }

        // Change records are looked up by persisted object. This leads from the dimension's
        // interface to that object, so that a test can check which write marks an operation left
        // on the dimension.
        static orra::NdbObject* DimensionObject(kiv::ITemporaryLengthDimension* pDimension)
        {
            return Implementation(pDimension);
        }

        // The end of the dimension the grip belongs to and the direction pointing to the other end.
        struct Frame
        {
            // The position the dimension itself reports for this end. Offsets in the tests are
            // added to it, so they need not assume where the dimension places its ends in a view.
            Vector3d Base;
            // Unit vector that points at the opposite end whichever end the grip has: +X for the
            // target end and -X for the other end of a dimension that runs along +X. A positive
            // distance along it thus means towards the other end in both cases.
            Vector3d Axis;
            // Unit vector in the work plane, at right angles to the measured line. It is the same
            // for both ends, because it is built from the unreversed direction.
            Vector3d Across;
            Vector3d ViewDirection;
            double Length = 0.0;
        };
        // Builds the frame from what the dimension answers, not from the coordinates its
        // references were given. The two ends must be apart: the measured vector is divided by its
        // own length.
        static Frame FrameOf(const kiv::ITemporaryLengthDimension* pDimension, GripType type,
                             const orra::IModelView* pView)
        {
            Vector3d p1, d1, p2, d2;
            // A failure here is recorded but does not stop the helper, as a fatal assertion can't
            // be used in a function that returns a value. The rest then works on vectors that were
            // never filled, so later failures of the same test follow from this one.
            EXPECT_TRUE(pDimension->GetGripPoints(p1, d1, p2, d2));
            Frame frame;
            const Vector3d measured = p2 - p1;
            frame.Length = measured.Length();
            const Vector3d unit = measured / frame.Length;
            frame.Base = type == GripType::TargetEnd ? p1 : p2;
            // With p1 at x = 0 and p2 at x = 1000, the target end gets (1, 0, 0) and the other end
            // (-1, 0, 0). A drag of 1200 along it passes the opposite end by 200 in both cases.
            frame.Axis = type == GripType::TargetEnd ? unit : -unit;
            frame.ViewDirection = pView->GetViewDirection();
            // The cross product takes the unit vector and not the reversed axis, so the sign of a
            // distance across does not flip with the end. For a view direction of (0, 0, -1) and a
            // measured direction of (1, 0, 0) it gives (0, -1, 0).
            frame.Across = frame.ViewDirection.Cross(unit).Normalized();
            return frame;
        }
    };

    // ---- what a new grip holds -----------------------------------------------------------------
    TEST_F(GripPoint, TheConstructorWritesTheDimensionIdAndTheShadowFlagNotified)
    {
        // Cleared right before the construction, so that what is counted next are the
        // constructor's own writes.
        orra::NdbDataChangeUtils::ClearRecords();
        Grip grip;
        EXPECT_EQ(orra::NdbDataChangeUtils::GetKindsFor(&grip), kivtest::NotifiedWrites(2));
        EXPECT_EQ(grip.GetOwnerElement(), nullptr);
        EXPECT_EQ(grip.GetTemporaryDimensionId(), orra::ElementId::InvalidID);
        // The type has its default as well, yet it adds no third write to the two counted above:
        // it is not among the persisted properties.
        EXPECT_EQ(grip.GetGripPointType(), GripType::TargetEnd);
        EXPECT_FALSE(HasShadowOf(grip));
        EXPECT_EQ(ShadowOf(grip), Vector3d());
        EXPECT_EQ(MouseOf(grip), Vector3d());
        // The schema factory's object is the same.
        orra::OwnerPtr<orra::NdbObject> opDefault = Grip::CreateDefaultObject();
        // The cast borrows the object; opDefault keeps owning it and has to live until the last
        // check.
        const auto* pDefault = dynamic_cast<const Grip*>(opDefault.get());
        ASSERT_NE(pDefault, nullptr);
        EXPECT_EQ(pDefault->GetGripPointType(), GripType::TargetEnd);
        EXPECT_EQ(pDefault->GetTemporaryDimensionId(), orra::ElementId::InvalidID);
    }

    TEST_F(GripPoint, QueryObjectAnswersItsOwnNameThenItsBasesInOrder)
    {
        Grip grip;
        // A class with several bases can hold each base at its own address, so this pointer may
        // differ from the grip's address as a number. The test asks through both pointers and
        // expects the same answers.
        const kiv::ITemporaryDimensionGripPoint* pInterface = &grip;
        struct Case
        {
            const char* Name;
            const char* ClassType;
            // Compared as a bare address, which is why the table first casts the grip to the base
            // in question. Without the cast, the address of the whole object would be expected
            // where QueryObject has to answer the address of one base.
            const void* Expected;
        };
        const Case cases[] = {
            {"own name", Grip::ClassType(), &grip},
            {"persisted object", orra::NdbObjectSchematic::ClassType(),
             static_cast<const orra::NdbObjectSchematic*>(&grip)},
            {"external object", orra::IExternalObject::ClassType(), static_cast<const orra::IExternalObject*>(&grip)},
            {"exported interface", kiv::ITemporaryDimensionGripPoint::ClassType(), pInterface},
            // The entity base begins the interface.
            {"entity", kiv::IEntity::ClassType(), pInterface},
            {"a dimension", kiv::TemporaryLengthDimension::ClassType(), nullptr},
            {"no name", nullptr, nullptr},
        };
        // Besides the names the grip knows, the table asks for a class it is not and for a null
        // name. Both have to answer null.
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            EXPECT_EQ(grip.QueryObject(c.ClassType), c.Expected);
            EXPECT_EQ(pInterface->QueryObject(c.ClassType), c.Expected);
        }
        EXPECT_STREQ(grip.ObjectKind(), "kiv::TemporaryDimensionGripPoint");
        EXPECT_STREQ(pInterface->ObjectKind(), "kiv::TemporaryDimensionGripPoint");
    }

    // ---- creation ------------------------------------------------------------------------------
    // The length dimension's creation makes the grips: for driven type 2 with a valid target
    // element id, the target end's grip and then the other end's, before the dimension's data.
    TEST_F(GripPoint, TheLengthDimensionsCreationMakesBothGripsOnlyForDrivenTypeTwoWithATarget)
    {
        // Registered ahead of the creations, so that the name checked further down is the
        // translated one. TearDown takes it out again.
        orra::TranslatorManager::Get()->AddTranslation(L"KivTemporaryDimension", L"临时尺寸标注夹点",
                                                       L"Temporary dimension grip point");
        struct Case
        {
            const char* Name;
            kiv::TemporaryDimensionDrivedType DrivedType;
            // When true, the wall's id is passed as the target and InvalidTarget is ignored.
            bool ValidTarget;
            // The id passed when the target is not valid. Two different ones are tried: a creation
            // that compared the target with InvalidID alone would still make grips for -7 and fail
            // that row.
            orra::ElementId InvalidTarget;
            size_t Grips;
        };
        const Case cases[] = {
            {"driven type 2, valid target", kiv::TemporaryDimensionDrivedType::WithGripPoints, true,
             orra::ElementId::InvalidID, 2},
            {"driven type 2, target -1", kiv::TemporaryDimensionDrivedType::WithGripPoints, false,
             orra::ElementId::InvalidID, 0},
            {"driven type 2, target -7", kiv::TemporaryDimensionDrivedType::WithGripPoints, false, orra::ElementId(-7),
             0},
            {"driven type 0, valid target", kiv::TemporaryDimensionDrivedType::Default, true,
             orra::ElementId::InvalidID, 0},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            // Document and change recorder serve all rows, so both logs are emptied for each one.
            // Otherwise the index 0 used for the dimension's creation would point at a record of
            // the first row.
            m_document->ClearGenericElementCreations();
            orra::NdbDataChangeUtils::ClearRecords();
            // Taken anew in each row, because the dimensions and grips of earlier rows stay in the
            // document.
            const size_t elementsBefore = m_document->GetElementCount();
            kiv::ITemporaryLengthDimension* pDimension = kiv::ITemporaryLengthDimension::Create(
                m_planView, DirectionRef(Vector3d::Zero), DirectionRef(Vector3d(1000, 0, 0)), 1.0, c.DrivedType,
                c.ValidTarget ? m_wall->GetElementId() : c.InvalidTarget, false);
            ASSERT_NE(pDimension, nullptr);
            EXPECT_TRUE(Messages().empty());
            // One element for the dimension and one for each grip: three more with a valid target
            // and driven type 2, one more in the other rows.
            EXPECT_EQ(m_document->GetElementCount(), elementsBefore + 1 + c.Grips);
            // Picks grips by the id of their dimension, so those left by an earlier row do not
            // count here.
            const std::vector<Grip*> grips = GripsOf(pDimension);
            ASSERT_EQ(grips.size(), c.Grips);

            // The dimension's element first, then one element per grip, in end order.
            const std::vector<orra::GenericElementCreationRecord>& creations = m_document->GetGenericElementCreations();
            // The size is asserted before the loop, which reads the record at 1 + i for the grip
            // at index i: record 1 for the target end and record 2 for the other end.
            ASSERT_EQ(creations.size(), 1 + c.Grips);
            EXPECT_EQ(creations[0].Element, pDimension->GetElementId());
            for (size_t i = 0; i < grips.size(); ++i)
            {
                SCOPED_TRACE(i);
                Grip* pGrip = grips[i];
                orra::IElement* pElement = pGrip->GetOwnerElement();
                ASSERT_NE(pElement, nullptr);
                EXPECT_EQ(pGrip->GetGripPointType(), kTypes[i]);
                EXPECT_EQ(pGrip->GetTemporaryDimensionId(), pDimension->GetElementId());
                // The element is all the cast gets; it has to find the way back to the same grip.
                // The static_cast brings the expected pointer to the interface type, so that like
                // is compared with like.
                EXPECT_EQ(kiv::KivTemporaryDimensionCommonUtils::CastToTemporaryDimensionGripPoint(pElement),
                          static_cast<kiv::ITemporaryDimensionGripPoint*>(pGrip));
                EXPECT_EQ(pGrip->GetCategoryUid(),
                          kiv::BuiltInCategoryUniIdentities::BICU_TEMPORARY_DIMENSION_GRIP_POINT);
                // The element names its implementation by the grip's class id, the same GUID that
                // the creation record must carry.
                EXPECT_EQ(pElement->GetBasicInformation()->GetImplementationUid(),
                          orra::UniIdentity(Grip::GetClassId().GetGuid()));
                EXPECT_EQ(pGrip->GetName(), L"Temporary dimension grip point");

                const orra::GenericElementCreationRecord& creation = creations[1 + i];
                EXPECT_EQ(creation.Element, pGrip->GetElementId());
                EXPECT_TRUE(creation.Succeeded);
                EXPECT_EQ(creation.Creation.ClassGuid, Grip::GetClassId().GetGuid());
                EXPECT_EQ(creation.Creation.Options, orra::ElementCreationOptions::Normal);
                EXPECT_EQ(creation.Creation.ImplementationGuid, orra::GuidUtils::GetInvalid());
                EXPECT_FALSE(creation.Creation.Flag);

                // The element hands out its components by their base types. The dynamic casts
                // prove that the grip's own classes were installed, and each component must also
                // answer this element as its owner.
                const auto* pTransformation =
                    dynamic_cast<const kiv::TemporaryDimensionGripPointTransformationComponent*>(
                        pElement->GetElementTransformationComponent());
                const auto* pRegeneration = dynamic_cast<const kiv::TemporaryDimensionGripPointRegenerationBehavior*>(
                    pElement->GetElementRegenerationComponent());
                const auto* pShape = dynamic_cast<const kiv::TemporaryDimensionGripPointViewSpecificShapeComponent*>(
                    pElement->GetElementViewSpecificShapeComponent());
                ASSERT_NE(pTransformation, nullptr);
                ASSERT_NE(pRegeneration, nullptr);
                ASSERT_NE(pShape, nullptr);
                EXPECT_EQ(pTransformation->GetOwnerElement(), pElement);
                EXPECT_EQ(pRegeneration->GetOwnerElement(), pElement);
                EXPECT_EQ(pShape->GetOwnerElement(), pElement);
                // The grip was made before the dimension had its data, yet it is valid by now: it
                // keeps only the dimension's id and looks the dimension up when it is asked.
                EXPECT_TRUE(pGrip->IsValid());
            }
            // Without grips there are no grip writes whose order could be compared.
            if (c.Grips == 0)
                continue;
            // Both grips were made before the dimension's data object was first written.
            const std::vector<orra::NdbChangeRecord>& records = orra::NdbDataChangeUtils::GetRecords();
            // Index of the first record of a kind, or the number of records when there is none,
            // which is larger than every real index. The kinds are compared as text by way of
            // std::string, not as pointers.
            auto firstOf = [&records](const char* kind)
            {
                for (size_t i = 0; i < records.size(); ++i)
                    if (std::string(records[i].ObjectKind) == kind)
                        return i;
                return records.size();
            };
            // Overwritten by each match, so after the loop it holds the last write to either grip.
            // Checking the last one as well as the first proves that both grips were complete:
            // with grip writes from 4 to 9 and the first data write at 12, both 4 < 12 and 9 < 12
            // have to hold.
            size_t lastGripWrite = 0;
            for (size_t i = 0; i < records.size(); ++i)
                if (std::string(records[i].ObjectKind) == "kiv::TemporaryDimensionGripPoint")
                    lastGripWrite = i;
            EXPECT_LT(firstOf("kiv::TemporaryDimensionGripPoint"), firstOf("kiv::TemporaryLengthDimensionData"));
            EXPECT_LT(lastGripWrite, firstOf("kiv::TemporaryLengthDimensionData"));
        }
    }

    TEST_F(GripPoint, TheExportedCreationForwardsToTheGrip)
    {
        // The default driven type makes no grips of its own, so the one created below is the
        // dimension's only grip.
        kiv::ITemporaryLengthDimension* pDimension =
            CreateMeasured(m_planView, false, kiv::TemporaryDimensionDrivedType::Default);
        ASSERT_NE(pDimension, nullptr);
        kiv::ITemporaryDimensionGripPoint* pCreated =
            kiv::ITemporaryDimensionGripPoint::Create(m_document.get(), pDimension, GripType::OtherEnd);
        ASSERT_NE(pCreated, nullptr);
        // The grip is reached again through the document's element rather than by casting the
        // answer, which shows that the answer belongs to an element the document really holds.
        Grip* pGrip = kivtest::GripOf(m_document->GetElement(pCreated->GetElementId()));
        EXPECT_EQ(static_cast<kiv::ITemporaryDimensionGripPoint*>(pGrip), pCreated);
        EXPECT_EQ(pCreated->GetGripPointType(), GripType::OtherEnd);
        // The failure passes through the exported function as well: null, and exactly one warning,
        // so the forwarding adds none.
        EXPECT_EQ(kiv::ITemporaryDimensionGripPoint::Create(nullptr, pDimension, GripType::TargetEnd), nullptr);
        EXPECT_EQ(Messages(), Warnings{L"invalid pDoc"});
    }

    TEST_F(GripPoint, WithoutTranslationTheNameIsTheTextItself)
    {
        Grip* pGrip = CreateGrip(m_planView, GripType::TargetEnd);
        ASSERT_NE(pGrip, nullptr);
        // No translation is registered in this test, and the lookup falls back to the source text.
        // It relies on TearDown having cleared what other tests added.
        EXPECT_EQ(pGrip->GetName(), L"临时尺寸标注夹点");
    }

    TEST_F(GripPoint, CreationFailuresWarnAndAnswerNull)
    {
        // Created before any failure is switched on, since the switches act on the document and
        // would hit the dimension's creation too.
        kiv::ITemporaryLengthDimension* pDimension =
            CreateMeasured(m_planView, false, kiv::TemporaryDimensionDrivedType::Default);
        ASSERT_NE(pDimension, nullptr);
        struct Case
        {
            const char* Name;
            // Puts the document into the failing state of the row. The rows for null arguments
            // leave it alone, as there the arguments are the failure.
            std::function<void(orra::Document&)> Arrange;
            bool NullDocument;
            bool NullDimension;
            std::wstring Message;
            // How many elements the failed creation leaves behind. It is 1 only for missing basic
            // information, which is noticed when the element already exists; the other checks stop
            // before there is one.
            size_t ElementsLeft;
        };
        const Case cases[] = {
            {"no document", [](orra::Document&) {}, true, false, L"invalid pDoc", 0},
            {"no dimension", [](orra::Document&) {}, false, true, L"invalid pDimension", 0},
            {"no generic element", [](orra::Document& doc) { doc.SetGenericElementCreationFails(true); }, false, false,
             L"invalid pGenericElement", 0},
            {"no basic information", [](orra::Document& doc) { doc.SetNextElementWithoutBasicInformation(true); },
             false, false, L"invalid pBasicInfo", 1},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            c.Arrange(*m_document);
            // Cleared after the arrangement, so that the single warning checked below comes from
            // the creation under test.
            kivtest::ClearWarnings();
            const size_t elementsBefore = m_document->GetElementCount();
            EXPECT_EQ(Grip::Create(c.NullDocument ? nullptr : m_document.get(), c.NullDimension ? nullptr : pDimension,
                                   GripType::OtherEnd),
                      nullptr);
            EXPECT_EQ(Messages(), Warnings{c.Message});
            ASSERT_EQ(kivtest::Warnings().size(), 1u);
            EXPECT_EQ(kivtest::Warnings()[0].Function, L"kiv::TemporaryDimensionGripPoint::Create");
            EXPECT_EQ(m_document->GetElementCount(), elementsBefore + c.ElementsLeft);
            // Left on, it would also stop the next row's creation, which has to get past the
            // generic element to reach the basic information.
            m_document->SetGenericElementCreationFails(false);
        }
        // Without basic information the element stays, with the grip and its three components.
        orra::IElement* pLeft = m_document->GetElement(m_document->GetElementIds().back());
        // The row that leaves an element is the last of the table, so the last id in the document
        // is that element's.
        const Grip* pGrip = kivtest::GripOf(pLeft);
        ASSERT_NE(pGrip, nullptr);
        EXPECT_EQ(pGrip->GetGripPointType(), GripType::OtherEnd);
        EXPECT_NE(pLeft->GetElementTransformationComponent(), nullptr);
        EXPECT_NE(pLeft->GetElementRegenerationComponent(), nullptr);
        EXPECT_NE(pLeft->GetElementViewSpecificShapeComponent(), nullptr);
        // Category and name are empty here because the element has no basic information to take
        // them from, although the grip itself is in place.
        EXPECT_EQ(pGrip->GetCategoryUid(), orra::UniIdentity::InvalidUid);
        EXPECT_EQ(pGrip->GetName(), L"");
    }

    // ---- identity answers and the external object ---------------------------------------------
    TEST_F(GripPoint, IdentityAnswersComeFromTheOwnerElement)
    {
        Grip* pGrip = CreateGrip(m_planView, GripType::TargetEnd);
        ASSERT_NE(pGrip, nullptr);
        orra::IElement* pElement = pGrip->GetOwnerElement();
        EXPECT_EQ(pGrip->GetElementId(), pElement->GetElementId());
        EXPECT_EQ(pGrip->GetOwnerElementId(), pElement->GetElementId());
        // The expected object is asked from the element under the persisted base's class name, as
        // the top owner is answered as a persisted object and not as an element.
        EXPECT_EQ(pGrip->GetTopOwnerObject(), pElement->QueryObject(orra::NdbObject::ClassType()));
        EXPECT_EQ(pGrip->GetClassGuid(), Grip::GetClassId().GetGuid());
        EXPECT_EQ(pGrip->GetSerializationBehavior(), orra::DbSerializationBehavior::BuiltIn);
        EXPECT_EQ(pGrip->GetCloneBehavior(), orra::DbCloneBehavior::BuiltIn);
        EXPECT_FALSE(pGrip->IsExternalFlagSet(0));
        EXPECT_TRUE(pGrip->GetHostElementIds().empty());
        // The host is a property of the element, set through the document. The grip must pick up
        // the change on its next answer, so it can't keep a list of its own.
        m_document->SetElementHostId(pElement->GetElementId(), m_wall->GetElementId());
        EXPECT_EQ(pGrip->GetHostElementIds(), std::vector<orra::ElementId>{m_wall->GetElementId()});

        orra::ElementIdsCollector collector;
        // The dimension's id is the only one reported. The host element set just before must not
        // show up in the list.
        pGrip->ReportReferencedElementIds(collector);
        EXPECT_EQ(collector.GetElementIds(), std::vector<orra::ElementId>{pGrip->GetTemporaryDimensionId()});

        // Without owner.
        Grip unowned;
        // A grip without an owner answers invalid ids, null and empty values. It does so without a
        // warning, as the check at the end of the test shows, unlike the operations that need the
        // dimension.
        EXPECT_EQ(unowned.GetElementId(), orra::ElementId::InvalidID);
        EXPECT_EQ(unowned.GetOwnerElementId(), orra::ElementId::InvalidID);
        EXPECT_EQ(unowned.GetTopOwnerObject(), nullptr);
        EXPECT_EQ(unowned.GetCategoryUid(), orra::UniIdentity::InvalidUid);
        EXPECT_EQ(unowned.GetName(), L"");
        EXPECT_TRUE(unowned.GetHostElementIds().empty());
        EXPECT_TRUE(Messages().empty());
    }

    TEST_F(GripPoint, TheDimensionIdIsANotifiedWrite)
    {
        Grip grip;
        // Cleared after the construction, whose two writes would otherwise be counted with the one
        // under test.
        orra::NdbDataChangeUtils::ClearRecords();
        // No element has this id and the grip has no owner. The setter stores the id without
        // looking it up, so a wrong id shows only when the dimension is needed.
        EXPECT_TRUE(grip.SetTemporaryDimensionId(orra::ElementId(42)));
        EXPECT_EQ(grip.GetTemporaryDimensionId(), orra::ElementId(42));
        EXPECT_EQ(orra::NdbDataChangeUtils::GetKindsFor(&grip), kivtest::NotifiedWrites(1));
    }

    TEST_F(GripPoint, ReferencesOfTheDimensionByEnd)
    {
        // A second wall, so that the two references name different elements and a mix-up of the
        // ends can be told from the ids.
        orra::PlainElement* pOtherWall =
            kivtest::CreateWallLikeElement(*m_document, Vector3d(1000, -500, 0), Vector3d(1000, 500, 0));
        // Makes a reference at the given origin with its Z axis along X that names the given
        // element. The length is measured along that axis.
        auto reference = [this](const Vector3d& origin, const orra::ElementId& element)
        {
            return RefPtr(kivtest::PositioningReferenceDouble::Create(orra::Coordinate3d(origin, Vector3d::UnitX),
                                                                      kiv::PositioningReferenceDirectionType::Invalid,
                                                                      element, m_document.get()));
        };
        kiv::ITemporaryLengthDimension* pDimension = kiv::ITemporaryLengthDimension::Create(
            m_planView, reference(Vector3d::Zero, m_wall->GetElementId()),
            reference(Vector3d(1000, 0, 0), pOtherWall->GetElementId()), 1.0,
            kiv::TemporaryDimensionDrivedType::Default, m_wall->GetElementId(), false);
        ASSERT_NE(pDimension, nullptr);
        // Through the const pointer the expected side picks the getters that leave no write mark.
        // The non-const ones would add marks to the dimension, and the check of its records right
        // after allows for just one.
        const kiv::ITemporaryLengthDimension* pConst = pDimension;
        for (GripType type : kTypes)
        {
            SCOPED_TRACE(static_cast<int>(type));
            Grip* pGrip = Grip::Create(m_document.get(), pDimension, type);
            ASSERT_NE(pGrip, nullptr);
            // Cleared after the grip's creation and directly before the one call whose write mark
            // is checked.
            orra::NdbDataChangeUtils::ClearRecords();
            EXPECT_EQ(pGrip->GetTemporaryDimensionReference(),
                      type == GripType::TargetEnd ? pConst->GetTargetRef() : pConst->GetOtherRef());
            // Read through the dimension's for-write getter: its write mark.
            EXPECT_EQ(
                orra::NdbDataChangeUtils::GetKindsFor(DimensionObject(pDimension)),
                (std::vector<orra::NdbChangeKind>{orra::NdbChangeKind::Validate, orra::NdbChangeKind::PreChange}));
            // The target reference's element whatever the end; the other one's by its own member.
            EXPECT_EQ(pGrip->GetTemporaryDimensionTargetRefernceElementId(), m_wall->GetElementId());
            // Asked on grips of both ends: the two element id members go by reference and not by
            // the grip's own end, so both grips give the same pair of answers.
            EXPECT_EQ(pGrip->GetTemporaryDimensionOtherRefernceElementId(), pOtherWall->GetElementId());
        }
        EXPECT_TRUE(Messages().empty());

        // A grip type that names no end has no reference; the target reference's element it
        // still answers.
        Grip* pNoEnd = Grip::Create(m_document.get(), pDimension, static_cast<GripType>(5));
        // Creation accepts a type outside the enumeration. The error shows only later, in the
        // members that have to choose an end.
        ASSERT_NE(pNoEnd, nullptr);
        EXPECT_EQ(pNoEnd->GetTemporaryDimensionReference(), nullptr);
        EXPECT_EQ(Messages(), Warnings{L"未知的夹点类型"});
        EXPECT_EQ(kivtest::Warnings()[0].Function, L"kiv::TemporaryDimensionGripPoint::GetTemporaryDimensionReference");
        EXPECT_EQ(pNoEnd->GetTemporaryDimensionTargetRefernceElementId(), m_wall->GetElementId());
    }

    // ---- without a dimension -----------------------------------------------------------------
    // What every operation warns and answers when the grip finds no dimension, by the reason it
    // finds none: the look-up's own warning (if any) comes before the operation's.
    TEST_F(GripPoint, WithoutDimensionEveryOperationWarnsAndAnswersNothing)
    {
        struct Case
        {
            const char* Name;
            // Makes the grip's dimension unfindable; answers the grip.
            std::function<Grip*()> Arrange;
            // The look-up's warning; empty when it finds an element that is no length dimension.
            std::wstring LookupWarning;
            // The owner has no document: the operations that test it first stop there.
            bool NoDocument;
        };
        // Static, so that a lambda without captures can hand out its address and the grip outlives
        // the row that uses it.
        static Grip s_unowned;
        // Takes a function instead of an id, because several targets are elements that must first
        // be made. They are made when the row runs and not while the table is built.
        auto pointedAt = [this](std::function<orra::ElementId()> target)
        {
            // Both captures are copies. The parameter is gone once the outer lambda returns, so a
            // reference to it would dangle when the row runs.
            return [this, target]
            {
                Grip* pGrip = CreateGrip(m_planView, GripType::TargetEnd);
                pGrip->SetTemporaryDimensionId(target());
                return pGrip;
            };
        };
        // The wall is an element but not a generic one, so the look-up warns just as it does for
        // an id without an element. The last three rows point at generic elements that hold
        // something other than a length dimension, and for those the look-up itself is silent.
        const Case cases[] = {
            {"no owner", [] { return &s_unowned; }, L"invalid pDoc", true},
            {"owner without document",
             [this]
             {
                 Grip* pGrip = CreateGrip(m_planView, GripType::TargetEnd);
                 m_document->SetElementsAnswerWithoutDocument(true);
                 return pGrip;
             },
             L"invalid pDoc", true},
            {"id of no element", pointedAt([] { return orra::ElementId(9999); }), L"invalid pGenericElement", false},
            {"id of a wall", pointedAt([this] { return m_wall->GetElementId(); }), L"invalid pGenericElement", false},
            {"id of another generic element",
             pointedAt([this] { return kivtest::CreateForeignElement(*m_document)->GetElementId(); }), L"", false},
            {"id of a dimension of another kind",
             pointedAt([this] { return kivtest::InstallTestDimension(m_planView)->GetOwnerElementId(); }), L"", false},
            {"id of a grip element",
             pointedAt([this] { return CreateGrip(m_planView, GripType::OtherEnd)->GetElementId(); }), L"", false},
        };
        // A value that no call in this test would produce. An output that was reset to zero would
        // show, as well as one that was filled.
        const Vector3d marker(7, 7, 7);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            Grip* pGrip = c.Arrange();
            ASSERT_NE(pGrip, nullptr);
            Warnings lookup;
            if (!c.LookupWarning.empty())
                lookup.push_back(c.LookupWarning);
            // For the id 9999 the look-up gives "invalid pGenericElement", so viaLookup holds that
            // and then "invalid pDimension", and own is the same list. For a grip without owner
            // viaLookup is "invalid pDoc" and "invalid pDimension", while own is "invalid pDoc"
            // alone.
            Warnings viaLookup = lookup;
            viaLookup.push_back(L"invalid pDimension");
            // The operations that test the document themselves.
            const Warnings own = c.NoDocument ? Warnings{L"invalid pDoc"} : viaLookup;

            kivtest::ClearWarnings();
            EXPECT_FALSE(pGrip->IsValid());
            EXPECT_EQ(Messages(), own);

            kivtest::ClearWarnings();
            Vector3d position = marker, direction = marker;
            pGrip->GetReferencePosition(position, direction);
            EXPECT_EQ(position, marker);
            EXPECT_EQ(direction, marker);
            EXPECT_EQ(Messages(), own);

            kivtest::ClearWarnings();
            orra::NdbDataChangeUtils::ClearRecords();
            EXPECT_FALSE(pGrip->SetShadowPosition(Vector3d(10, 20, 0)));
            EXPECT_EQ(Messages(), own);
            // The failure has to come before the first write; a drag that can't be placed leaves
            // no change record on the grip.
            EXPECT_TRUE(orra::NdbDataChangeUtils::GetKindsFor(pGrip).empty());

            kivtest::ClearWarnings();
            EXPECT_FALSE(pGrip->CreateViewSpecificElementShape(m_planView));
            EXPECT_EQ(Messages(), own) << "no warning of its own";

            kivtest::ClearWarnings();
            // Unlike the operations above, this one goes straight to the look-up without testing
            // the document itself. With no document it therefore gives two warnings where they
            // give one.
            EXPECT_EQ(pGrip->GetModelView(), nullptr);
            EXPECT_EQ(Messages(), viaLookup);
            // The look-up warns under its own name, the member under its qualified one.
            ASSERT_EQ(kivtest::Warnings().size(), viaLookup.size());
            // With an empty look-up list the first warning is already the member's own, so there
            // is no look-up name to check.
            if (!lookup.empty())
            {
                EXPECT_EQ(kivtest::Warnings().front().Function, L"GetDimension");
            }
            EXPECT_EQ(kivtest::Warnings().back().Function, L"kiv::TemporaryDimensionGripPoint::GetModelView");

            kivtest::ClearWarnings();
            EXPECT_EQ(pGrip->GetTemporaryDimensionReference(), nullptr);
            EXPECT_EQ(Messages(), viaLookup);

            kivtest::ClearWarnings();
            // The members that answer an id report the failure with -1 as their value, next to the
            // warnings.
            EXPECT_EQ(pGrip->GetTemporaryDimensionTargetRefernceElementId(), orra::ElementId(-1));
            EXPECT_EQ(Messages(), viaLookup);
            kivtest::ClearWarnings();
            EXPECT_EQ(pGrip->GetTemporaryDimensionOtherRefernceElementId(), orra::ElementId(-1));
            EXPECT_EQ(Messages(), viaLookup);

            // Resetting still answers true: the mouse goes to the fresh default vector, the
            // shadow stays, and there is no shadow.
            kivtest::ClearWarnings();
            EXPECT_TRUE(pGrip->ResetShadow());
            // Resetting asks for the reference position and then runs the drag rule, and each of
            // them fails with the full list. That makes two warnings without a document and four
            // for the id 9999.
            Warnings twice = own;
            twice.insert(twice.end(), own.begin(), own.end());
            EXPECT_EQ(Messages(), twice);
            EXPECT_EQ(MouseOf(*pGrip), Vector3d());
            EXPECT_FALSE(HasShadowOf(*pGrip));

            // Set back for each row, since the next one creates a grip and needs elements that
            // answer their document. For rows that never switched it on this changes nothing.
            m_document->SetElementsAnswerWithoutDocument(false);
        }
    }

    // ---- reference position --------------------------------------------------------------------
    TEST_F(GripPoint, TheReferencePositionIsTheDimensionsGripPairOfItsEnd)
    {
        // Both views are used because the dimension's grip points depend on the view it is made
        // for.
        for (orra::ModelView* pView : {m_planView, m_elevationView})
        {
            SCOPED_TRACE(pView->GetBasicInformation()->GetName());
            kiv::ITemporaryLengthDimension* pDimension =
                CreateMeasured(pView, false, kiv::TemporaryDimensionDrivedType::Default);
            Vector3d p1, d1, p2, d2;
            ASSERT_TRUE(pDimension->GetGripPoints(p1, d1, p2, d2));
            for (GripType type : kTypes)
            {
                Grip* pGrip = Grip::Create(m_document.get(), pDimension, type);
                Vector3d position, direction;
                pGrip->GetReferencePosition(position, direction);
                // The grip answers the first pair for the target end and the second pair for the
                // other end, position and direction together. Taking the position of one end with
                // the direction of the other would fail here.
                EXPECT_TRUE(kivtest::VectorNear(position, type == GripType::TargetEnd ? p1 : p2));
                EXPECT_TRUE(kivtest::VectorNear(direction, type == GripType::TargetEnd ? d1 : d2));
            }
        }
        EXPECT_TRUE(Messages().empty());
    }

    TEST_F(GripPoint, ReferencePositionFailuresLeaveTheOutputs)
    {
        struct Case
        {
            const char* Name;
            std::function<Grip*()> Arrange;
            Warnings Expected;
        };
        const Case cases[] = {
            {"dimension without valid data",
             [this]
             {
                 // The dimension is made valid and spoiled only after the grip exists: a text side
                 // type of 7 is out of range and makes its data invalid. The grip still finds the
                 // dimension, so the warning is about the grip points and not about the look-up.
                 kiv::ITemporaryLengthDimension* pDimension = CreateMeasured(m_planView);
                 Grip* pGrip = Grip::Create(m_document.get(), pDimension, GripType::TargetEnd);
                 pDimension->SetTextSideType(static_cast<kiv::TemporaryLengthDimensionTextSideType>(7));
                 return pGrip;
             },
             {L"无法获得夹点坐标"}},
            {"grip type out of range",
             [this] { return CreateGrip(m_planView, static_cast<GripType>(5)); },
             {L"未知的控制点index"}},
        };
        const Vector3d marker(7, 7, 7);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            Grip* pGrip = c.Arrange();
            ASSERT_NE(pGrip, nullptr);
            // Cleared after the arrangement, so that the one warning expected is from the call
            // under test.
            kivtest::ClearWarnings();
            Vector3d position = marker, direction = marker;
            pGrip->GetReferencePosition(position, direction);
            EXPECT_EQ(position, marker);
            EXPECT_EQ(direction, marker);
            EXPECT_EQ(Messages(), c.Expected);
            ASSERT_EQ(kivtest::Warnings().size(), 1u);
            EXPECT_EQ(kivtest::Warnings()[0].Function, L"kiv::TemporaryDimensionGripPoint::GetReferencePosition");
        }
    }

    // ---- the drag rule -------------------------------------------------------------------------
    // A drag given by its parts from the grip's end: along the measured direction towards the
    // other end, across it in the work plane, and along the view direction. The shadow keeps
    // only the part along (a single-sided dimension stops 0.01 before the other end, measured
    // 1000 away); the mouse keeps the parts along and across.
    struct DragCase
    {
        const char* Name;
        GripType Type;
        bool SingleSide;
        // Positive towards the opposite end, negative away from it, and allowed to exceed the
        // measured length of 1000.
        double Along;
        double Across;
        // Part of the dragged point along the view direction. Neither shadow nor mouse keeps it,
        // so the cases vary it freely and the expected positions never mention it.
        double Depth;
        // Where the shadow should end up along the axis. Across and depth always vanish from it.
        double ShadowAlong;
    };
    // The limit acts only beyond the opposite end of a single-sided dimension: 1200 becomes 1000 -
    // 0.01 = 999.99, while exactly 1000 is not beyond it and stays 1000. Dragging away has no
    // limit, so -1200 stays, and a two-sided dimension keeps 1200 as well.
    const DragCase kDragCases[] = {
        {"target end, single-sided, 1200 towards the other end", GripType::TargetEnd, true, 1200, 0, 0, 999.99},
        {"target end, single-sided, exactly to the other end", GripType::TargetEnd, true, 1000, 0, 0, 1000},
        {"target end, single-sided, 1200 away from the other end", GripType::TargetEnd, true, -1200, 0, 0, -1200},
        {"target end, both sides, 1200 towards the other end", GripType::TargetEnd, false, 1200, 0, 0, 1200},
        {"other end, single-sided, 1200 towards the target end", GripType::OtherEnd, true, 1200, 0, 0, 999.99},
        {"other end, single-sided, exactly to the target end", GripType::OtherEnd, true, 1000, 0, 0, 1000},
        {"other end, single-sided, 1200 away from the target end", GripType::OtherEnd, true, -1200, 0, 0, -1200},
        {"other end, both sides, 1200 towards the target end", GripType::OtherEnd, false, 1200, 0, 0, 1200},
        {"target end, single-sided, across and along the view", GripType::TargetEnd, true, 300, 250, 400, 300},
        {"target end, single-sided, past the end across and along the view", GripType::TargetEnd, true, 1500, -80, -60,
         999.99},
        {"other end, both sides, across and along the view", GripType::OtherEnd, false, 1500, -250, -400, 1500},
        {"other end, single-sided, only across and along the view", GripType::OtherEnd, true, 0, 120, 900, 0},
    };

    TEST_F(GripPoint, TheDragRuleInThePlanAndTheElevationView)
    {
        for (orra::ModelView* pView : {m_planView, m_elevationView})
        {
            for (const DragCase& c : kDragCases)
            {
                SCOPED_TRACE(std::string(c.Name) + (pView == m_planView ? ", plan" : ", elevation"));
                kiv::ITemporaryLengthDimension* pDimension =
                    CreateMeasured(pView, c.SingleSide, kiv::TemporaryDimensionDrivedType::Default);
                ASSERT_NE(pDimension, nullptr);
                Grip* pGrip = Grip::Create(m_document.get(), pDimension, c.Type);
                ASSERT_NE(pGrip, nullptr);
                // Taken from the dimension of this row, so the same table serves both views and
                // both ends.
                const Frame frame = FrameOf(pDimension, c.Type, pView);
                // The expected values of the table hold for this length only. The row is given up
                // if the dimension measures anything else.
                ASSERT_NEAR(frame.Length, 1000.0, 1e-9);
                const double valueBefore = pDimension->GetValue();

                // The creation of dimension and grip wrote records too; from here on only the drag
                // counts.
                orra::NdbDataChangeUtils::ClearRecords();
                // For the row 1500 along, -80 across and -60 deep, the shadow belongs at 999.99
                // along the axis, and the mouse at 1500 along and -80 across. The -60 is gone from
                // both.
                const Vector3d point =
                    frame.Base + frame.Axis * c.Along + frame.Across * c.Across + frame.ViewDirection * c.Depth;
                ASSERT_TRUE(pGrip->SetShadowPosition(point));
                EXPECT_TRUE(kivtest::VectorNear(ShadowOf(*pGrip), frame.Base + frame.Axis * c.ShadowAlong));
                EXPECT_TRUE(
                    kivtest::VectorNear(MouseOf(*pGrip), frame.Base + frame.Axis * c.Along + frame.Across * c.Across));
                EXPECT_TRUE(HasShadowOf(*pGrip));
                // Three notified writes on the grip; the dimension is only marked for writing, by
                // its two for-write reference getters, and its data and value stay.
                EXPECT_EQ(orra::NdbDataChangeUtils::GetKindsFor(pGrip), kivtest::NotifiedWrites(3));
                EXPECT_EQ(
                    orra::NdbDataChangeUtils::GetKindsFor(DimensionObject(pDimension)),
                    (std::vector<orra::NdbChangeKind>{orra::NdbChangeKind::Validate, orra::NdbChangeKind::PreChange,
                                                      orra::NdbChangeKind::Validate, orra::NdbChangeKind::PreChange}));
                EXPECT_TRUE(orra::NdbDataChangeUtils::GetKindsFor(Data(pDimension)).empty());
                // Compared for exact equality, as a drag is not supposed to touch the value at
                // all, not even by rounding.
                EXPECT_EQ(pDimension->GetValue(), valueBefore);
                // The grip itself does not move.
                Vector3d position, direction;
                // The reference position comes from the dimension and not from the shadow, so it
                // still is the frame's base after the drag.
                pGrip->GetReferencePosition(position, direction);
                EXPECT_TRUE(kivtest::VectorNear(position, frame.Base));
            }
        }
        EXPECT_TRUE(Messages().empty());
    }

    // The dimension measures along the target's Z axis as it lies in the work plane; so does the
    // drag rule, also when that axis leaves the plane.
    TEST_F(GripPoint, TheDragRuleMeasuresAlongTheTargetAxisInTheWorkPlane)
    {
        struct Case
        {
            const char* Name;
            orra::ModelView* View;
            // Each axis has one part in the work plane, along X, and an equal part out of it. Laid
            // into the plane, both become plain X.
            Vector3d TargetAxis;
        };
        const Case cases[] = {
            {"elevation, axis turned towards the view direction", m_elevationView, Vector3d(1, 1, 0)},
            {"plan, axis lifted out of the plan", m_planView, Vector3d(1, 0, 1)},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            kiv::ITemporaryLengthDimension* pDimension = kiv::ITemporaryLengthDimension::Create(
                c.View, DirectionRef(Vector3d::Zero, c.TargetAxis), DirectionRef(Vector3d(1000, 0, 0), c.TargetAxis),
                1.0, kiv::TemporaryDimensionDrivedType::Default, m_wall->GetElementId(), true);
            ASSERT_NE(pDimension, nullptr);
            ASSERT_TRUE(pDimension->IsValid());
            // Measured along the tilted axis itself, the 1000 between the references would come
            // out as 1000 / sqrt(2), about 707.1. The full 1000 shows that the axis is laid into
            // the plane first.
            EXPECT_NEAR(pDimension->GetValue(), 1000.0, 1e-9);
            Grip* pGrip = Grip::Create(m_document.get(), pDimension, GripType::TargetEnd);
            const Frame frame = FrameOf(pDimension, GripType::TargetEnd, c.View);
            EXPECT_TRUE(kivtest::VectorNear(frame.Axis, Vector3d::UnitX));
            // The dimension is single-sided, so 1200 is held at 999.99. With the limit taken along
            // the tilted axis, the shadow would stop somewhere else.
            ASSERT_TRUE(pGrip->SetShadowPosition(frame.Base + Vector3d(1200, 0, 0)));
            EXPECT_TRUE(kivtest::VectorNear(ShadowOf(*pGrip), frame.Base + Vector3d(999.99, 0, 0)));
            // A second drag on the same grip replaces the first one. At 600 it stays short of the
            // limit, so the shadow goes exactly where it was dragged.
            ASSERT_TRUE(pGrip->SetShadowPosition(frame.Base + Vector3d(600, 0, 0)));
            EXPECT_TRUE(kivtest::VectorNear(ShadowOf(*pGrip), frame.Base + Vector3d(600, 0, 0)));
        }
    }

    TEST_F(GripPoint, DragRuleFailuresWriteNothing)
    {
        struct Case
        {
            const char* Name;
            // Makes the rule fail; answers the grip.
            std::function<Grip*()> Arrange;
            // Exactly one warning in each row: the rule stops at the first thing that is missing.
            Warnings Expected;
            // Write marks the dimension got from its for-write getters before the failure.
            size_t DimensionMarks;
        };
        auto withHidden = [this](bool hideTarget)
        {
            return [this, hideTarget]
            {
                // The raw pointers are kept to hide a reference later, while ownership goes into
                // the RefPtr arguments of the creation. They can be used only as long as the
                // dimension keeps these objects.
                auto* pTarget = new HideableReference();
                pTarget->Coordinate = orra::Coordinate3d(Vector3d::Zero, Vector3d::UnitX);
                auto* pOther = new HideableReference();
                pOther->Coordinate = orra::Coordinate3d(Vector3d(1000, 0, 0), Vector3d::UnitX);
                kiv::ITemporaryLengthDimension* pDimension = kiv::ITemporaryLengthDimension::Create(
                    m_planView, RefPtr(pTarget), RefPtr(pOther), 1.0, kiv::TemporaryDimensionDrivedType::Default,
                    m_wall->GetElementId(), false);
                // The grip is made while both references are still visible; only then is one of
                // them hidden, so neither creation is affected.
                Grip* pGrip = Grip::Create(m_document.get(), pDimension, GripType::TargetEnd);
                (hideTarget ? pTarget : pOther)->Hidden = true;
                return pGrip;
            };
        };
        // The mark counts show the order of the rule's steps. View, work plane and grip points are
        // tested before any reference is fetched, so those rows leave no mark. A missing target
        // reference stops after the first getter, a missing other reference after the second, and
        // the grip type is looked at only after both.
        const Case cases[] = {
            {"the dimension's view is gone",
             [this]
             {
                 // A view of its own is made for this row, since it gets deleted and the fixture's
                 // plan view is needed by the rows after it.
                 orra::ModelView* pView = kivtest::CreatePlanView(*m_document);
                 Grip* pGrip = CreateGrip(pView, GripType::TargetEnd);
                 m_document->DeleteElement(pView->GetElementId());
                 return pGrip;
             },
             {L"invalid pModelView"},
             0},
            {"no work plane",
             [this]
             {
                 Grip* pGrip = CreateGrip(m_planView, GripType::TargetEnd);
                 // Switched on after the grip's creation, so that the drag is the first to need a
                 // plane and not get one.
                 orra::IPlane::SetCreateFails(true);
                 return pGrip;
             },
             {L"invalid opPlane"},
             0},
            // Dragging a grip of an invalid dimension fails: its grip points are not obtained.
            {"the dimension is invalid",
             [this]
             {
                 kiv::ITemporaryLengthDimension* pDimension = CreateMeasured(m_planView);
                 Grip* pGrip = Grip::Create(m_document.get(), pDimension, GripType::TargetEnd);
                 pDimension->SetTextSideType(static_cast<kiv::TemporaryLengthDimensionTextSideType>(7));
                 return pGrip;
             },
             {L"无法获得夹点坐标"},
             0},
            {"no target reference", withHidden(true), {L"invalid pTargetRef"}, 1},
            {"no other reference", withHidden(false), {L"invalid pOtherRef"}, 2},
            {"grip type out of range",
             [this] { return CreateGrip(m_planView, static_cast<GripType>(5)); },
             {L"未知的控制点index"},
             2},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            Grip* pGrip = c.Arrange();
            ASSERT_NE(pGrip, nullptr);
            // The arrangement hands back the grip alone, so its dimension is found again by the
            // stored id. In all these rows the dimension itself can be found.
            kiv::ITemporaryLengthDimension* pDimension =
                kiv::ITemporaryLengthDimension::Get(m_document->GetElement(pGrip->GetTemporaryDimensionId()));
            ASSERT_NE(pDimension, nullptr);
            kivtest::ClearWarnings();
            orra::NdbDataChangeUtils::ClearRecords();
            EXPECT_FALSE(pGrip->SetShadowPosition(Vector3d(300, 40, 0)));
            EXPECT_EQ(Messages(), c.Expected);
            ASSERT_EQ(kivtest::Warnings().size(), 1u);
            EXPECT_EQ(kivtest::Warnings()[0].Function, L"kiv::TemporaryDimensionGripPoint::SetShadowPosition");
            EXPECT_TRUE(orra::NdbDataChangeUtils::GetKindsFor(pGrip).empty());
            // One mark consists of two records, Validate and PreChange, so a count of 1 means two
            // records and a count of 2 means four.
            EXPECT_EQ(orra::NdbDataChangeUtils::GetKindsFor(DimensionObject(pDimension)).size(), 2 * c.DimensionMarks);
            EXPECT_FALSE(HasShadowOf(*pGrip));
            // Turns the plane failure off again before the next row creates its own dimension and
            // grip.
            kivtest::ResetHostFailureSwitches();
        }
    }

    // A dragged point that is no number has no place in the view: the rule fails silently and
    // writes nothing, where the projection left alone would have put the shadow at the origin.
    TEST_F(GripPoint, ADraggedPointThatIsNoNumberPlacesNoShadow)
    {
        Grip* pGrip = CreateGrip(m_planView, GripType::TargetEnd, true);
        ASSERT_NE(pGrip, nullptr);
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        // One bad component at a time, each on another axis. The last one lies along the plan's
        // view direction, a part the drag rule drops from ordinary points; the point must be
        // refused all the same.
        for (const Vector3d& point : {Vector3d(nan, 0, 0), Vector3d(0, inf, 0), Vector3d(0, 0, -inf)})
        {
            SCOPED_TRACE(::testing::Message() << point.x << ", " << point.y << ", " << point.z);
            orra::NdbDataChangeUtils::ClearRecords();
            EXPECT_FALSE(pGrip->SetShadowPosition(point));
            EXPECT_TRUE(orra::NdbDataChangeUtils::GetKindsFor(pGrip).empty());
            EXPECT_FALSE(HasShadowOf(*pGrip));
        }
        // The refusal is silent, unlike the failures in the test before, so the caller learns of
        // it from the false answer alone.
        EXPECT_TRUE(Messages().empty());
    }

    // ---- the shape -----------------------------------------------------------------------------
    // The origin of a zoom-free child's frame: where its symbol stands.
    Vector3d SymbolAt(const orra::IGraphicsNode* pNode)
    {
        // A child of another kind fails the check without ending the helper, which then answers
        // the zero vector instead of using a null pointer.
        const auto* pZoomFree = dynamic_cast<const orra::IGraphicsZoomFree*>(pNode);
        EXPECT_NE(pZoomFree, nullptr);
        return pZoomFree == nullptr ? Vector3d() : pZoomFree->GetCoordinate().GetOrigin();
    }

    // Start and end are compared in order, so a line drawn the other way round fails. The helper
    // returns nothing because ASSERT_NE needs a void function; when it fires it leaves this helper
    // only, and the calling test goes on.
    void ExpectLine(const orra::IGraphicsNode* pNode, const Vector3d& start, const Vector3d& end)
    {
        const auto* pLine = dynamic_cast<const orra::IGraphicsLine*>(pNode);
        ASSERT_NE(pLine, nullptr);
        EXPECT_TRUE(kivtest::VectorNear(pLine->GetStartPoint(), start));
        EXPECT_TRUE(kivtest::VectorNear(pLine->GetEndPoint(), end));
    }

    TEST_F(GripPoint, TheShapeIsTheGripSymbolAndWhileDraggedTheShadowWithItsTwoLines)
    {
        for (orra::ModelView* pView : {m_planView, m_elevationView})
        {
            for (GripType type : kTypes)
            {
                SCOPED_TRACE(std::string(pView == m_planView ? "plan, " : "elevation, ") +
                             (type == GripType::TargetEnd ? "target end" : "other end"));
                kiv::ITemporaryLengthDimension* pDimension =
                    CreateMeasured(pView, true, kiv::TemporaryDimensionDrivedType::Default);
                Grip* pGrip = Grip::Create(m_document.get(), pDimension, type);
                ASSERT_NE(pGrip, nullptr);
                const Frame frame = FrameOf(pDimension, type, pView);
                // Fetched before the reads are cleared, so that nothing done to obtain the id can
                // mix with the reads of the shape.
                const RegenDataId hasShadowId = pGrip->GetHasShadowRdId();

                Regenerator().ClearReads();
                orra::OwnerPtr<orra::IGraphicsElementShape> opShape = pGrip->CreateViewSpecificElementShape(pView);
                ASSERT_TRUE(opShape);
                EXPECT_EQ(opShape->GetRenderLayer(), orra::GraphicsRenderLayer::Handles);
                // The layer is checked by name and by number, so a change to the numbers of the
                // enumeration shows here too.
                EXPECT_EQ(static_cast<int>(opShape->GetRenderLayer()), 6);
                EXPECT_EQ(opShape->GetElementId(), pGrip->GetElementId());
                EXPECT_EQ(opShape->GetOptionValue(), 9);
                // No drag has happened yet, so the shape holds the grip's symbol alone. After the
                // drag below it has four children.
                ASSERT_EQ(opShape->GetChildCount(), 1);
                EXPECT_TRUE(kivtest::VectorNear(SymbolAt(opShape->GetChild(0)), frame.Base));
                const auto* pSymbol = dynamic_cast<const orra::IGraphicsZoomFree*>(opShape->GetChild(0));
                ASSERT_NE(pSymbol, nullptr);
                // The symbol's Z axis points against the view direction, that is towards the
                // viewer, in both views.
                EXPECT_TRUE(kivtest::VectorNear(pSymbol->GetCoordinate().GetZ(), -frame.ViewDirection));
                // Making the shape reads regeneration data exactly once, and that read is for this
                // grip's shadow flag.
                ASSERT_EQ(Regenerator().GetReads().size(), 1u);
                EXPECT_EQ(Regenerator().GetReads()[0].Id, hasShadowId);
                EXPECT_FALSE(Regenerator().GetReads()[0].Flag);

                // Dragged past the other end, off to the side and along the view direction.
                const Vector3d across = frame.Across * 140.0;
                // 1300 along is past the single-sided limit, so the shadow is held at 999.99,
                // while the 140 across goes to the mouse and the 75 along the view is dropped.
                ASSERT_TRUE(
                    pGrip->SetShadowPosition(frame.Base + frame.Axis * 1300.0 + across + frame.ViewDirection * 75.0));
                const Vector3d shadow = frame.Base + frame.Axis * 999.99;
                opShape = pGrip->CreateViewSpecificElementShape(pView);
                ASSERT_TRUE(opShape);
                // The order of the children is checked too: the grip's symbol, the shadow's
                // symbol, the line from the grip to the shadow and the guide line. The guide
                // starts level with the shadow, at 999.99 along and 140 across, and not at the
                // mouse, which is at 1300 along.
                ASSERT_EQ(opShape->GetChildCount(), 4);
                EXPECT_TRUE(kivtest::VectorNear(SymbolAt(opShape->GetChild(0)), frame.Base));
                EXPECT_TRUE(kivtest::VectorNear(SymbolAt(opShape->GetChild(1)), shadow));
                ExpectLine(opShape->GetChild(2), frame.Base, shadow);
                // The guide line from the dragged point's distance across the measured line back
                // to the shadow.
                ExpectLine(opShape->GetChild(3), shadow + across, shadow);
            }
        }
        EXPECT_TRUE(Messages().empty());
    }

    TEST_F(GripPoint, ShapeFailuresAnswerNoShape)
    {
        struct Case
        {
            const char* Name;
            std::function<void()> Arrange;
            bool NullView;
            Warnings Expected;
        };
        const Case cases[] = {
            {"null view", [] {}, true, {L"invalid pModelView"}},
            {"no root", [] { orra::IGraphicsElementShape::SetCreateFails(true); }, false, {L"invalid opGGrepNodeRoot"}},
            {"no work plane", [] { orra::IPlane::SetCreateFails(true); }, false, {L"invalid opWorkPlane"}},
        };
        // One grip serves all rows and is made before any failure is switched on, so only the
        // making of the shape can fail.
        Grip* pGrip = CreateGrip(m_planView, GripType::OtherEnd);
        ASSERT_NE(pGrip, nullptr);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            c.Arrange();
            kivtest::ClearWarnings();
            EXPECT_FALSE(pGrip->CreateViewSpecificElementShape(c.NullView ? nullptr : m_planView));
            EXPECT_EQ(Messages(), c.Expected);
            ASSERT_EQ(kivtest::Warnings().size(), 1u);
            EXPECT_EQ(kivtest::Warnings()[0].Function,
                      L"kiv::TemporaryDimensionGripPoint::CreateViewSpecificElementShape");
            // Without the reset, the root's failure would still be on in the next row and hide the
            // missing work plane behind the earlier warning.
            kivtest::ResetHostFailureSwitches();
        }
        // A grip whose dimension is invalid draws nothing, with no warning of its own.
        kiv::ITemporaryLengthDimension* pDimension =
            kiv::ITemporaryLengthDimension::Get(m_document->GetElement(pGrip->GetTemporaryDimensionId()));
        // The grip still finds this dimension, so there is no look-up warning either. The shape is
        // refused because the grip answers that it is not valid.
        pDimension->SetTextSideType(static_cast<kiv::TemporaryLengthDimensionTextSideType>(7));
        kivtest::ClearWarnings();
        EXPECT_FALSE(pGrip->IsValid());
        EXPECT_FALSE(pGrip->CreateViewSpecificElementShape(m_planView));
        EXPECT_TRUE(Messages().empty());
    }

    // ---- resetting the shadow ------------------------------------------------------------------
    TEST_F(GripPoint, ResetShadowPutsShadowAndMouseAtTheReferencePositionAndClearsTheFlag)
    {
        for (GripType type : kTypes)
        {
            SCOPED_TRACE(static_cast<int>(type));
            Grip* pGrip = CreateGrip(m_elevationView, type, true);
            ASSERT_NE(pGrip, nullptr);
            Vector3d position, direction;
            // Read before the drag to have the expected place. The reference position does not
            // depend on the shadow, so it would be the same afterwards.
            pGrip->GetReferencePosition(position, direction);
            // In the elevation view X runs along the measured line and Z across it, so both shadow
            // and mouse leave the reference position and the reset has something to undo.
            ASSERT_TRUE(pGrip->SetShadowPosition(position + Vector3d(300, 0, 200)));
            orra::NdbDataChangeUtils::ClearRecords();
            EXPECT_TRUE(pGrip->ResetShadow());
            EXPECT_TRUE(kivtest::VectorNear(ShadowOf(*pGrip), position));
            EXPECT_TRUE(kivtest::VectorNear(MouseOf(*pGrip), position));
            // The reset runs the drag rule on the reference position, and the rule sets the flag.
            // The flag must therefore be cleared after it; the other way round the grip would keep
            // a shadow.
            EXPECT_FALSE(HasShadowOf(*pGrip));
            // The drag rule's three writes, then the mouse and the flag.
            EXPECT_EQ(orra::NdbDataChangeUtils::GetKindsFor(pGrip), kivtest::NotifiedWrites(5));
            // Back to the grip's symbol alone, as before any drag: the shape follows the flag and
            // not the stored positions.
            EXPECT_EQ(pGrip->CreateViewSpecificElementShape(m_elevationView)->GetChildCount(), 1);
        }
        EXPECT_TRUE(Messages().empty());
    }

    // ---- regeneration data and the members for other modules -----------------------------------
    TEST_F(GripPoint, TheHasShadowIdIsMadeOncePerProcess)
    {
        Grip* pGrip = CreateGrip(m_planView, GripType::TargetEnd);
        // Made on first use, from the data name and the class name.
        const RegenDataId id = pGrip->GetHasShadowRdId();
        const int dataId =
            orra::IRegeneratorDataIdCreator::FindRegenDataId(L"HasShadow", L"TemporaryDimensionGripPoint");
        // The search finds an id that has already been registered. A negative answer would mean
        // that the call above had registered nothing under these two names.
        ASSERT_GE(dataId, 0);
        EXPECT_EQ(id, RegenDataId(pGrip->GetElementId(), dataId, -1));
        // From then on kept, for every grip.
        const uint64_t callsBefore = orra::IRegeneratorDataIdCreator::GetCallCount();
        // Two more requests, one from a grip without owner, must not reach the creator. Only calls
        // after the first use are counted, as an earlier test in the same process may already have
        // made the id.
        EXPECT_EQ(pGrip->GetHasShadowRdId(), id);
        Grip unowned;
        // The data part is shared by all grips; only the element part differs, and it is the
        // invalid id for a grip without owner.
        EXPECT_EQ(unowned.GetHasShadowRdId(), RegenDataId(orra::ElementId::InvalidID, dataId, -1));
        EXPECT_EQ(orra::IRegeneratorDataIdCreator::GetCallCount(), callsBefore);
        EXPECT_NE(dataId,
                  orra::IRegeneratorDataIdCreator::FindRegenDataId(L"TargetElementUpdate", L"TemporaryDimensionBase"));
    }

    TEST_F(GripPoint, MarkHasShadowChangedMarksTheGripsDataWhenItHasADocument)
    {
        Grip* pGrip = CreateGrip(m_planView, GripType::TargetEnd);
        // The creation of dimension and grip may have left marks of its own, so the list is
        // emptied before the one call under test.
        Regenerator().ClearMarks();
        pGrip->MarkHasShadowChanged();
        ASSERT_EQ(Regenerator().GetMarks().size(), 1u);
        EXPECT_EQ(Regenerator().GetMarks()[0].Id, pGrip->GetHasShadowRdId());

        Regenerator().ClearMarks();
        // The two quiet cases are an owner that answers no document and no owner at all. Neither
        // may mark anything or warn.
        m_document->SetElementsAnswerWithoutDocument(true);
        pGrip->MarkHasShadowChanged();
        // Switched back before the test ends, so that the remaining steps and the tear-down see a
        // normal document.
        m_document->SetElementsAnswerWithoutDocument(false);
        Grip unowned;
        unowned.MarkHasShadowChanged();
        EXPECT_TRUE(Regenerator().GetMarks().empty());
        EXPECT_TRUE(Messages().empty());
    }

    TEST_F(GripPoint, InitDefaultPropertiesRepeatsTheConstructorsDefaults)
    {
        Grip grip;
        // The wall merely serves as some owner that is not null. Owner and id both get values
        // other than the defaults, so that the reset can be seen.
        grip.SetOwnerElement(m_wall);
        grip.SetTemporaryDimensionId(orra::ElementId(12));
        orra::NdbDataChangeUtils::ClearRecords();
        grip.InitDefaultProperties();
        // The defaults include having no owner. Calling this on a grip that is in use cuts it off
        // from its element until an owner is set again.
        EXPECT_EQ(grip.GetOwnerElement(), nullptr);
        EXPECT_EQ(grip.GetTemporaryDimensionId(), orra::ElementId::InvalidID);
        EXPECT_FALSE(HasShadowOf(grip));
        // The same two notified writes as in the constructor, for the dimension id and the shadow
        // flag; dropping the owner adds none.
        EXPECT_EQ(orra::NdbDataChangeUtils::GetKindsFor(&grip), kivtest::NotifiedWrites(2));
    }

    // ---- the host's copy -----------------------------------------------------------------------
    // The grip type is no persisted property: a copy answers the target end, whatever end its
    // source was made for.
    TEST_F(GripPoint, AHostCopyKeepsThePersistedPropertiesAndAnswersTheTargetEnd)
    {
        Grip* pGrip = CreateGrip(m_planView, GripType::OtherEnd, true);
        ASSERT_NE(pGrip, nullptr);
        Vector3d position, direction;
        pGrip->GetReferencePosition(position, direction);
        // From the other end, -250 along X leads towards the target end and stays inside the
        // length. The 30 across goes to the mouse only, so shadow and mouse differ and a copy that
        // swapped them would fail.
        ASSERT_TRUE(pGrip->SetShadowPosition(position + Vector3d(-250, 30, 0)));

        orra::OwnerPtr<orra::NdbObject> opCopy = orra::NdbObjectCopyUtils::CopyObject(pGrip);
        const auto* pCopy = dynamic_cast<const Grip*>(opCopy.get());
        ASSERT_NE(pCopy, nullptr);
        EXPECT_NE(pCopy, pGrip);
        // The copy belongs to no element until it is given an owner, while the dimension's id
        // below comes over with the persisted properties.
        EXPECT_EQ(pCopy->GetOwnerElement(), nullptr);
        EXPECT_EQ(pCopy->GetTemporaryDimensionId(), pGrip->GetTemporaryDimensionId());
        // Compared exactly and not within a tolerance, since a copied value has to be the same
        // number.
        EXPECT_EQ(ShadowOf(*pCopy), ShadowOf(*pGrip));
        EXPECT_EQ(MouseOf(*pCopy), MouseOf(*pGrip));
        EXPECT_TRUE(HasShadowOf(*pCopy));
        // The source still answers the other end after the copying, so the target end answered by
        // the copy is the default of a fresh grip and not a value taken over.
        EXPECT_EQ(pGrip->GetGripPointType(), GripType::OtherEnd);
        EXPECT_EQ(pCopy->GetGripPointType(), GripType::TargetEnd);
    }
}
