// The grip element's components and calculator: the host's moves through the transformation
// component, the calculators the regeneration component adds and what the grip calculator
// reads and clears, drawing only in the dimension's view, and every failure with its warning.
#include <gtest/gtest.h>

#include "KivGripPointTestKit.h"

#include <functional>
#include <string>
#include <vector>

#include "KivDimensionTestKit.h"
#include "KivTemporaryDimensionGripPointBehaviors.h"
#include "OrraCalculator.h"
#include "OrraComponents.h"
#include "OrraMatrix4d.h"
#include "OrraNdbUtils.h"
#include "OrraWeakReference.h"

namespace
{
    using kivtest::HasShadowOf;
    using kivtest::Messages;
    using kivtest::MouseOf;
    using kivtest::ShadowOf;
    using orra::Vector3d;
    using GripType = kiv::TemporaryDimensionGripPointType;
    using Grip = kiv::TemporaryDimensionGripPoint;
    using Transformation = kiv::TemporaryDimensionGripPointTransformationComponent;
    using Regeneration = kiv::TemporaryDimensionGripPointRegenerationBehavior;
    using ShapeComponent = kiv::TemporaryDimensionGripPointViewSpecificShapeComponent;
    using Calculator = kiv::TemporaryDimensionGripPointRegenerationCalculator;
    using Warnings = std::vector<std::wstring>;
    using RefPtr = orra::OwnerPtr<kiv::ITemporaryDimensionReference>;

    // A generic element without external object, in a document of its own that answers it for
    // every id: what no host element is, but what a look-up through a generic element meets when
    // the element has lost its object.
    class BareGenericElement final : public orra::IGenericElement, public orra::IDocument
    {
    public:
        // The object is its own document, so the regenerator it carries is built on the object
        // itself.
        BareGenericElement() : m_regenerator(this) {}

        // IObject
        void* QueryObject(const char* classType) const override
        {
            // Names are compared by address, not by text, so a caller has to pass the pointer that
            // ClassType() returns. The inner static_cast picks the interface's own subobject
            // before the pointer becomes void*; with two bases, the address of the whole object
            // need not be the one the caller expects.
            if (classType == orra::IGenericElement::ClassType())
                return const_cast<orra::IGenericElement*>(static_cast<const orra::IGenericElement*>(this));
            if (classType == orra::IElement::ClassType())
                return const_cast<orra::IElement*>(static_cast<const orra::IElement*>(this));
            // Other names get null, the document interface included: the document role is reached
            // through GetDocument, never through QueryObject.
            return nullptr;
        }
        // IGenericElement
        orra::IExternalObject* GetExternalObject() override { return nullptr; }
        const orra::IExternalObject* GetExternalObject() const override { return nullptr; }
        // IElement
        orra::ElementId GetElementId() const override { return orra::ElementId(1); }
        // The const_cast is needed because a const method must hand out a mutable document, and
        // that document is this very object.
        orra::IDocument* GetDocument() const override { return const_cast<BareGenericElement*>(this); }
        const orra::IElementBasicInformation* GetBasicInformation() const override { return nullptr; }
        orra::IElementBasicInformation* GetBasicInformation() override { return nullptr; }
        const orra::IElementModelShape* GetElementModelShape() const override { return nullptr; }
        orra::IElementModelShape* GetElementModelShape() override { return nullptr; }
        const orra::IElementPosition* GetElementPosition() const override { return nullptr; }
        const orra::IElementPositionBehavior* GetElementPositionBehavior() const override { return nullptr; }
        orra::ElementId GetHostElementId() const override { return orra::ElementId::InvalidID; }
        bool SetElementRegenerationComponent(orra::OwnerPtr<orra::IElementRegenerationComponent>) override
        {
            // The component arrives by value and is not kept, so none of the three setters changes
            // what the getters below answer, which stays null.
            return false;
        }
        bool SetElementViewSpecificShapeComponent(orra::OwnerPtr<orra::IElementViewSpecificShapeComponent>) override
        {
            return false;
        }
        bool SetElementTransformationComponent(orra::OwnerPtr<orra::IElementTransformationComponent>) override
        {
            return false;
        }
        const orra::IElementRegenerationComponent* GetElementRegenerationComponent() const override { return nullptr; }
        orra::IElementRegenerationComponent* GetElementRegenerationComponent() override { return nullptr; }
        const orra::IElementViewSpecificShapeComponent* GetElementViewSpecificShapeComponent() const override
        {
            return nullptr;
        }
        orra::IElementViewSpecificShapeComponent* GetElementViewSpecificShapeComponent() override { return nullptr; }
        const orra::IElementTransformationComponent* GetElementTransformationComponent() const override
        {
            return nullptr;
        }
        orra::IElementTransformationComponent* GetElementTransformationComponent() override { return nullptr; }
        // IDocument
        orra::IElement* GetElement(const orra::ElementId&) override { return this; }
        // The id is ignored, so even an id that belongs to nothing leads back to this element. A
        // look-up therefore gets past the "element found" and "element is generic" tests and stops
        // at the missing external object.
        const orra::IElement* GetElement(const orra::ElementId&) const override { return this; }
        orra::IRegenerator* GetRegenerator() override { return &m_regenerator; }
        orra::IGraphicsStyleManager* GetGraphicsStyleManager() override { return nullptr; }
        bool DeleteElement(const orra::ElementId&) override { return false; }

    private:
        orra::Regenerator m_regenerator;
    };

    // The helpers walk from a grip to its owner element and on to the component installed there,
    // so the tests reach the same component objects that the document uses when it moves,
    // regenerates or draws the element.
    class GripComponents : public kivtest::GripPointTest
    {
    protected:
        orra::IElement* ElementOf(Grip* pGrip) { return pGrip->GetOwnerElement(); }

        Transformation* TransformationOf(Grip* pGrip)
        {
            // The cast gives null when the element carries no component or one of another class,
            // so tests check the result before they use it. The grip itself must have an owner
            // element, which is dereferenced unchecked.
            return dynamic_cast<Transformation*>(ElementOf(pGrip)->GetElementTransformationComponent());
        }
        const Regeneration* RegenerationOf(Grip* pGrip)
        {
            return dynamic_cast<const Regeneration*>(ElementOf(pGrip)->GetElementRegenerationComponent());
        }
        const ShapeComponent* ShapeComponentOf(Grip* pGrip)
        {
            return dynamic_cast<const ShapeComponent*>(ElementOf(pGrip)->GetElementViewSpecificShapeComponent());
        }

        // A reference that follows the first control point of an element, Z along X.
        RefPtr Following(const orra::ElementId& element)
        {
            // The reference starts at the origin and is tied to the element's control point with
            // index 0, so moving that element later changes what a dimension built on the
            // reference measures.
            return RefPtr(kivtest::PositioningReferenceDouble::Create(
                orra::Coordinate3d(Vector3d::Zero, Vector3d::UnitX), kiv::PositioningReferenceDirectionType::Invalid,
                element, m_document.get(), 0));
        }
    };

    // ---- transformation component --------------------------------------------------------------
    TEST_F(GripComponents, TheMoveDriverDragsTheGripFromItsReferencePositionByTheTotalMove)
    {
        Grip* pGrip = CreateGrip(m_planView, GripType::TargetEnd, true);
        ASSERT_NE(pGrip, nullptr);
        Vector3d position, direction;
        // Read before the first move, because every expected shadow and mouse position below is
        // worked out from this point.
        pGrip->GetReferencePosition(position, direction);
        const orra::ElementId id = pGrip->GetElementId();

        // Each step of one drag hands over the total move since the drag began: the shadow
        // follows the reference position plus that total, never the last shadow plus it.
        ASSERT_TRUE(m_document->MoveElement(id, Vector3d(300, 40, 0)));
        // The move was (300, 40, 0) and the shadow shows (300, 0, 0): the part across the
        // dimension is dropped.
        EXPECT_TRUE(kivtest::VectorNear(ShadowOf(*pGrip), position + Vector3d(300, 0, 0)));
        ASSERT_TRUE(m_document->MoveElement(id, Vector3d(500, -20, 0)));
        // This step tells a total from an increment. Adding the second move to the last shadow
        // would give 300 + 500 = 800, while the expected offset is 500.
        EXPECT_TRUE(kivtest::VectorNear(ShadowOf(*pGrip), position + Vector3d(500, 0, 0)));
        // The mouse position keeps the part across the dimension, here -20, which the shadow
        // loses. The two stored points must not be taken for one another.
        EXPECT_TRUE(kivtest::VectorNear(MouseOf(*pGrip), position + Vector3d(500, -20, 0)));
        // Past the other end of the single-sided dimension: what the rule answers.
        ASSERT_TRUE(m_document->MoveElement(id, Vector3d(1700, 0, 0)));
        // A move of 1700 along the dimension is answered with 999.99, so the rule limits the
        // shadow rather than refusing the move, and the move still counts as a success.
        EXPECT_TRUE(kivtest::VectorNear(ShadowOf(*pGrip), position + Vector3d(999.99, 0, 0)));
        // The grip element itself does not move.
        Vector3d after, afterDirection;
        pGrip->GetReferencePosition(after, afterDirection);
        EXPECT_TRUE(kivtest::VectorNear(after, position));

        // A rule that fails is what Translate answers, and nothing is written.
        kiv::ITemporaryLengthDimension* pDimension =
            kiv::ITemporaryLengthDimension::Get(m_document->GetElement(pGrip->GetTemporaryDimensionId()));
        // The number 7 is cast in to make the position rule fail. It is set on the dimension, not
        // on the grip, since the rule consults the dimension when the grip is dragged.
        pDimension->SetTextSideType(static_cast<kiv::TemporaryLengthDimensionTextSideType>(7));
        kivtest::ClearWarnings();
        // Cleared after the text side has been changed, so that whatever is recorded from here on
        // comes from the failing move alone.
        orra::NdbDataChangeUtils::ClearRecords();
        EXPECT_FALSE(m_document->MoveElement(id, Vector3d(100, 0, 0)));
        EXPECT_TRUE(orra::NdbDataChangeUtils::GetKindsFor(pGrip).empty());
        // One failed move leaves the same text twice. The whole list is compared, so losing one of
        // the two warnings or adding a third fails the test.
        EXPECT_EQ(Messages(), (Warnings{L"无法获得夹点坐标", L"无法获得夹点坐标"}));

        // The document logged four moves: 300, 500, 1700 and 100 along X. Indices 0 to 2 succeeded
        // and index 3 failed, hence the test i < 3 below. The failing move still found a component
        // that allows moving; its failure comes from Translate.
        const std::vector<orra::MoveRecord>& moves = m_document->GetMoveRecords();
        ASSERT_EQ(moves.size(), 4u);
        for (size_t i = 0; i < moves.size(); ++i)
        {
            EXPECT_TRUE(moves[i].HasComponent);
            EXPECT_TRUE(moves[i].CanBeMoved);
            EXPECT_EQ(moves[i].Result, i < 3);
        }
    }

    TEST_F(GripComponents, TheOtherTransformationsHaveFixedAnswersAndChangeNothing)
    {
        Grip* pGrip = CreateGrip(m_planView, GripType::OtherEnd);
        Transformation* pComponent = TransformationOf(pGrip);
        ASSERT_NE(pComponent, nullptr);
        // Creating the grip writes data too, so the records are emptied here; otherwise the check
        // for no records at the end could not hold.
        orra::NdbDataChangeUtils::ClearRecords();
        EXPECT_TRUE(pComponent->CanBeMoved());
        EXPECT_FALSE(pComponent->CanBeRotated());
        EXPECT_FALSE(pComponent->CanBeScaled());
        // The angle 0 is included on purpose: a rotation that would change nothing is refused like
        // the others and is not passed off as a success.
        for (double angle : {0.0, 1.0, -3.0})
            EXPECT_FALSE(pComponent->Rotate(Vector3d(1, 2, 3), Vector3d::UnitZ, angle));
        // The factor 1 plays the same part for scaling, and -0.5 covers a mirrored scale.
        for (double factor : {1.0, 2.0, -0.5})
            EXPECT_FALSE(pComponent->Scale(Vector3d(1, 2, 3), factor));
        // Transform differs from Rotate and Scale: it answers true although nothing happens. The
        // translation by 10 in the next line shows this, as no record is written and no shadow
        // appears afterwards.
        EXPECT_TRUE(pComponent->Transform(orra::Matrix4d()));
        EXPECT_TRUE(pComponent->Transform(orra::Matrix4d::Translation(Vector3d(10, 0, 0))));
        EXPECT_TRUE(orra::NdbDataChangeUtils::GetRecords().empty());
        EXPECT_FALSE(HasShadowOf(*pGrip));
        EXPECT_TRUE(Messages().empty());
    }

    TEST_F(GripComponents, ATransformationComponentWithoutGripAnswersFalse)
    {
        struct Case
        {
            const char* Name;
            // Answers the component to move.
            std::function<orra::IElementTransformationComponent*()> Arrange;
            Warnings Expected;
        };
        // Static, so that a lambda without captures can return its address. It never gets an owner
        // in this test.
        static Transformation s_unowned;
        // Owns the free-standing component of the second case. It is declared outside the lambda
        // because the component must outlive the call to Arrange and still exist when Translate is
        // called on it.
        std::vector<orra::OwnerPtr<Transformation>> kept;
        const Case cases[] = {
            {"no owner", [] { return &s_unowned; }, {L"invalid pGripPoint", L"Invalid pGripPoints"}},
            // Free-standing, its owner set by hand, and that element deleted: it holds it weakly.
            {"its element died",
             [this, &kept]
             {
                 // The order matters here: the owner is set and seen to be there, then the element
                 // is deleted, then the owner must read as null. Without the first check, an owner
                 // that was never set would look the same as one that died.
                 Grip* pGrip = CreateGrip(m_planView, GripType::TargetEnd);
                 kept.emplace_back(new Transformation());
                 kept.back()->SetOwnerElement(ElementOf(pGrip));
                 EXPECT_EQ(kept.back()->GetOwnerElement(), ElementOf(pGrip));
                 m_document->DeleteElement(pGrip->GetElementId());
                 EXPECT_EQ(kept.back()->GetOwnerElement(), nullptr);
                 return kept.back().get();
             },
             {L"invalid pGripPoint", L"Invalid pGripPoints"}},
            {"on a wall",
             [this]
             {
                 // The wall takes over the component, so the test keeps no pointer of its own and
                 // asks the element for it again. A wall is not a generic element, so the look-up
                 // itself warns first and Translate warns after it.
                 m_wall->SetElementTransformationComponent(
                     orra::OwnerPtr<orra::IElementTransformationComponent>(new Transformation()));
                 return m_wall->GetElementTransformationComponent();
             },
             {L"invalid pGenericElement", L"Invalid pGripPoints"}},
            {"on a dimension",
             [this]
             {
                 // A dimension's element is generic and has an external object, just not a grip.
                 // The look-up then returns nothing without a warning of its own, which is why
                 // this case expects one message and the others two.
                 orra::IElement* pElement = CreateMeasured(m_planView)->GetOwnerElement();
                 pElement->SetElementTransformationComponent(
                     orra::OwnerPtr<orra::IElementTransformationComponent>(new Transformation()));
                 return pElement->GetElementTransformationComponent();
             },
             {L"Invalid pGripPoints"}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            // Arrange runs before the warnings are cleared, so that messages from creating or
            // deleting elements are not counted as Translate's.
            orra::IElementTransformationComponent* pComponent = c.Arrange();
            kivtest::ClearWarnings();
            EXPECT_FALSE(pComponent->Translate(orra::ElementMoveContext(Vector3d(10, 0, 0))));
            EXPECT_EQ(Messages(), c.Expected);
            // The size is asserted before back() and front() are used, because calling them on an
            // empty list is undefined.
            ASSERT_EQ(kivtest::Warnings().size(), c.Expected.size());
            EXPECT_EQ(kivtest::Warnings().back().Function,
                      L"kiv::TemporaryDimensionGripPointTransformationComponent::Translate");
            // Two messages mean that the look-up has warned before Translate did, so the first
            // must carry the look-up's function name. With one message, front() and back() are the
            // same entry and there is nothing more to test.
            if (c.Expected.size() == 2)
            {
                EXPECT_EQ(kivtest::Warnings().front().Function, L"GetTemporaryDimensionGripPointByOwnerElement");
            }
        }
    }

    TEST_F(GripComponents, InitDefaultPropertiesReleasesTheOwnerProxyOnceForGood)
    {
        Grip* pGrip = CreateGrip(m_planView, GripType::TargetEnd);
        orra::IElement* pElement = ElementOf(pGrip);
        // The proxy is fetched before counting, so that it surely exists and its creation does not
        // disturb the count taken in the next line.
        orra::WeakReferenceable::Proxy* pProxy = pElement->GetOrCreateProxy();
        const int countBefore = pProxy->GetRefCount();
        {
            Transformation component;
            component.SetOwnerElement(pElement);
            component.SetOwnerElement(pElement);
            // Two calls with one owner raise the count by one, not two. A second reference taken
            // here would never be given back, since the component releases its proxy once.
            EXPECT_EQ(pProxy->GetRefCount(), countBefore + 1) << "the same owner keeps the same proxy";
            // The call drops the owner as well as the reference: the owner reads as null and the
            // count is back at the baseline while the component is still alive.
            component.InitDefaultProperties();
            EXPECT_EQ(component.GetOwnerElement(), nullptr);
            EXPECT_EQ(pProxy->GetRefCount(), countBefore);
        }
        // The destructor found no proxy left to release.
        EXPECT_EQ(pProxy->GetRefCount(), countBefore);
        // The component installed on the same element holds its own reference, so it must still
        // find its owner after the temporary one has let go.
        EXPECT_EQ(TransformationOf(pGrip)->GetOwnerElement(), pElement);
    }

    // ---- QueryObject of the components ---------------------------------------------------------
    TEST_F(GripComponents, QueryObjectOfTheComponents)
    {
        // The three components live on the stack without any owner, which is enough here:
        // QueryObject depends on the name alone.
        Transformation transformation;
        Regeneration regeneration;
        ShapeComponent shape;
        struct Case
        {
            const char* Name;
            const orra::IObject* Component;
            const char* ClassType;
            const void* Expected;
        };
        // The queries go through interface pointers, as a caller holding an installed component
        // would make them. It also keeps the interface's own address at hand for the rows that
        // expect it.
        const orra::IElementTransformationComponent* pTransformation = &transformation;
        const orra::IElementRegenerationComponent* pRegeneration = &regeneration;
        const orra::IElementViewSpecificShapeComponent* pShape = &shape;
        // Expected holds the exact address for each name. The static_cast to the persisted base
        // matters because the conversion to void* would otherwise keep the address of the whole
        // component, which can differ from that of the base.
        const Case cases[] = {
            {"transformation, own name", pTransformation, Transformation::ClassType(), &transformation},
            {"transformation, persisted object", pTransformation, orra::NdbObjectSchematic::ClassType(),
             static_cast<const orra::NdbObjectSchematic*>(&transformation)},
            // No third step: its interface's name is not answered.
            {"transformation, interface", pTransformation, orra::IElementTransformationComponent::ClassType(), nullptr},
            {"transformation, no name", pTransformation, nullptr, nullptr},
            {"regeneration, own name", pRegeneration, Regeneration::ClassType(), &regeneration},
            {"regeneration, persisted object", pRegeneration, orra::NdbObjectSchematic::ClassType(),
             static_cast<const orra::NdbObjectSchematic*>(&regeneration)},
            {"regeneration, interface", pRegeneration, orra::IElementRegenerationComponent::ClassType(), pRegeneration},
            {"shape, own name", pShape, ShapeComponent::ClassType(), &shape},
            {"shape, persisted object", pShape, orra::NdbObjectSchematic::ClassType(),
             static_cast<const orra::NdbObjectSchematic*>(&shape)},
            {"shape, interface", pShape, orra::IElementViewSpecificShapeComponent::ClassType(), pShape},
            {"shape, another component's name", pShape, Transformation::ClassType(), nullptr},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            // Both sides are compared as plain void*, so an answer that points into the right
            // object but at the wrong base fails.
            EXPECT_EQ(c.Component->QueryObject(c.ClassType), c.Expected);
        }
        EXPECT_STREQ(pTransformation->ObjectKind(), "kiv::TemporaryDimensionGripPointTransformationComponent");
        EXPECT_STREQ(pRegeneration->ObjectKind(), "kiv::TemporaryDimensionGripPointRegenerationBehavior");
        EXPECT_STREQ(pShape->ObjectKind(), "kiv::TemporaryDimensionGripPointViewSpecificShapeComponent");
        // The flag query has a fixed expectation on a component without an owner, and the
        // notification in the next line just has to return, as nothing is checked after it.
        EXPECT_FALSE(shape.IsShapeFlagSet(1));
        shape.ReceiveShapeNotification(1);
    }

    // ---- regeneration component ----------------------------------------------------------------
    TEST_F(GripComponents, TheDefaultCalculatorsFirstThenANewGripCalculatorEachTime)
    {
        Grip* pGrip = CreateGrip(m_planView, GripType::OtherEnd);
        const Regeneration* pComponent = RegenerationOf(pGrip);
        ASSERT_NE(pComponent, nullptr);
        EXPECT_TRUE(pComponent->CanHaveRegenData());
        EXPECT_TRUE(pComponent->CanHaveCalculators());
        // The switch is static and so reaches every default component. It is turned off again
        // before the first assertion below, because a failing ASSERT leaves the test at once and
        // would carry the switch into later tests.
        orra::DefaultRegenerationComponent::SetAddsCalculator(true);
        orra::CalculatorCollection first;
        // The second collection is filled from the same component, to see whether the grip
        // calculator is shared or made anew.
        orra::CalculatorCollection second;
        pComponent->GetCalculators(&first);
        pComponent->GetCalculators(&second);
        orra::DefaultRegenerationComponent::SetAddsCalculator(false);
        // Each collection holds the default component's calculator at index 0 and the grip's at
        // index 1. The indices used below rest on this order.
        ASSERT_EQ(first.GetCalculatorCount(), 2);
        ASSERT_EQ(second.GetCalculatorCount(), 2);
        // The default component was told the owner the host installed the component on.
        EXPECT_EQ(first.GetCalculator(0)->GetCalculatorName(), orra::DefaultRegenerationComponent::GetCalculatorName());
        EXPECT_EQ(first.GetCalculator(0)->GetRegenDataId().ObjectId, pGrip->GetElementId());
        const orra::ICalculator* pCalculator = first.GetCalculator(1);
        EXPECT_EQ(pCalculator->GetCalculatorName(), L"TemporaryDimensionGripPointRegenerationCalculator");
        // The calculator's output is the grip's shadow flag data, the same data that its Execute
        // clears, so the regenerator can order it by what it really changes.
        EXPECT_EQ(pCalculator->GetRegenDataId(), pGrip->GetHasShadowRdId());
        EXPECT_EQ(pCalculator->GetDocument(), m_document.get());
        EXPECT_FALSE(first.GetFlag(1));
        // Two calls give two distinct objects. Handing out one shared calculator would put the
        // same pointer into both collections.
        EXPECT_NE(second.GetCalculator(1), pCalculator);
        EXPECT_TRUE(Messages().empty());
    }

    TEST_F(GripComponents, RegenerationComponentFailures)
    {
        struct Case
        {
            const char* Name;
            std::function<const orra::IElementRegenerationComponent*()> Arrange;
            bool Answers;
            Warnings Expected;
            // Calculators added with the default component's switch on.
            int Calculators;
        };
        // Static for the lambda without captures, as with the transformation component. It is
        // built without an element and stays so.
        static Regeneration s_unowned;
        const Case cases[] = {
            {"no owner", [] { return &s_unowned; }, true, {L"invalid pGripPoint", L"Invalid pGripPoints"}, 1},
            {"on a wall",
             [this]
             {
                 // The owner is given to the constructor here, while the dimension case below
                 // leaves it out.
                 m_wall->SetElementRegenerationComponent(
                     orra::OwnerPtr<orra::IElementRegenerationComponent>(new Regeneration(m_wall)));
                 return m_wall->GetElementRegenerationComponent();
             },
             true,
             {L"invalid pGenericElement", L"Invalid pGripPoints"},
             1},
            {"on a dimension",
             [this]
             {
                 // The component is built without an owner, yet the expected list lacks the
                 // "invalid pGripPoint" message of the ownerless case. Installing it on the
                 // element is thus what tells it its owner.
                 orra::IElement* pElement = CreateMeasured(m_planView)->GetOwnerElement();
                 pElement->SetElementRegenerationComponent(
                     orra::OwnerPtr<orra::IElementRegenerationComponent>(new Regeneration()));
                 return pElement->GetElementRegenerationComponent();
             },
             true,
             {L"Invalid pGripPoints"},
             1},
            {"no default component",
             [this]
             {
                 // The failure has to be on while the grip is created, since that is when its
                 // component gets its default component. It is turned off straight after, so that
                 // later cases get a working one.
                 orra::DefaultRegenerationComponent::SetCreationFails(true);
                 Grip* pGrip = CreateGrip(m_planView, GripType::TargetEnd);
                 orra::DefaultRegenerationComponent::SetCreationFails(false);
                 return pGrip->GetOwnerElement()->GetElementRegenerationComponent();
             },
             false,
             {L"m_ElementRegenerationBehavior无效"},
             0},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            const orra::IElementRegenerationComponent* pComponent = c.Arrange();
            kivtest::ClearWarnings();
            EXPECT_EQ(pComponent->CanHaveRegenData(), c.Answers);
            EXPECT_EQ(pComponent->CanHaveCalculators(), c.Answers);
            // A missing default component draws one warning per question. CanHaveRegenData and
            // CanHaveCalculators were both asked, which gives two equal messages; with a default
            // component there are none.
            EXPECT_EQ(Messages(), c.Answers ? Warnings() : Warnings(2, L"m_ElementRegenerationBehavior无效"));
            if (!c.Answers)
            {
                // The two texts are identical, so the function names are what shows that each
                // method reported for itself, in the order of the calls.
                EXPECT_EQ(kivtest::Warnings()[0].Function,
                          L"kiv::TemporaryDimensionGripPointRegenerationBehavior::CanHaveRegenData");
                EXPECT_EQ(kivtest::Warnings()[1].Function,
                          L"kiv::TemporaryDimensionGripPointRegenerationBehavior::CanHaveCalculators");
            }
            kivtest::ClearWarnings();
            // With the switch on, the default component's calculator becomes countable, which
            // separates "default calculators but no grip calculator" (1) from "nothing at all"
            // (0).
            orra::DefaultRegenerationComponent::SetAddsCalculator(true);
            orra::CalculatorCollection collection;
            pComponent->GetCalculators(&collection);
            orra::DefaultRegenerationComponent::SetAddsCalculator(false);
            // A component that finds no grip still passes on the default calculator and leaves out
            // its own. Without a default component GetCalculators stops earlier: the count is 0
            // and the grip look-up adds no message.
            EXPECT_EQ(collection.GetCalculatorCount(), c.Calculators);
            EXPECT_EQ(Messages(), c.Expected);
            // The component's own warnings name its GetCalculators (the grip look-up names itself).
            ASSERT_FALSE(kivtest::Warnings().empty());
            EXPECT_EQ(kivtest::Warnings().back().Function,
                      L"kiv::TemporaryDimensionGripPointRegenerationBehavior::GetCalculators");
        }
    }

    // ---- the grip calculator -------------------------------------------------------------------
    TEST_F(GripComponents, TheCalculatorReadsTheDimensionsUpdateAndClearsOnlyTheShadowFlag)
    {
        kiv::ITemporaryLengthDimension* pDimension = CreateMeasured(m_planView);
        Grip* pGrip = GripsOf(pDimension).at(0);
        Vector3d position, direction;
        pGrip->GetReferencePosition(position, direction);
        // A shadow is needed first, or the flag would already be down and Execute would have
        // nothing to show. The part of 30 across the dimension is there for the mouse position.
        ASSERT_TRUE(pGrip->SetShadowPosition(position + Vector3d(200, 30, 0)));
        const Vector3d shadow = ShadowOf(*pGrip);
        const Vector3d mouse = MouseOf(*pGrip);

        // The calculator is built by hand from the document and the id of the grip's flag data;
        // from that id it finds the grip again. No regeneration runs in this test.
        Calculator calculator(m_document.get(), pGrip->GetHasShadowRdId());
        std::vector<RegenDataId> ids;
        calculator.ReportInputDataIds(ids);
        // The whole list is compared, so the dimension's update data must be the single input. It
        // is this dependency that makes the calculator run after the dimension's own.
        EXPECT_EQ(ids, std::vector<RegenDataId>{Implementation(pDimension)->GetTargetElementUpdateRdId()});

        // Marks and change records are emptied after the grip has been set up, so that the checks
        // below see what Execute did and nothing else.
        Regenerator().ClearMarks();
        orra::NdbDataChangeUtils::ClearRecords();
        calculator.Execute();
        EXPECT_FALSE(HasShadowOf(*pGrip));
        // The last shadow and mouse positions stay stored with the flag down. Code that reads them
        // must therefore look at the flag first, since the old values do not mean that a drag is
        // going on.
        EXPECT_EQ(ShadowOf(*pGrip), shadow);
        EXPECT_EQ(MouseOf(*pGrip), mouse);
        // Exactly one write is expected on the grip. Rewriting the positions, even with their old
        // values, would add records and fail here.
        EXPECT_EQ(orra::NdbDataChangeUtils::GetKindsFor(pGrip), kivtest::NotifiedWrites(1));
        EXPECT_TRUE(Regenerator().GetMarks().empty()) << "the library marks no HasShadow change";
        EXPECT_EQ(calculator.GetCalculatorName(), L"TemporaryDimensionGripPointRegenerationCalculator");

        // Any dimension kind answers with its own update data.
        kivtest::TestDimension* pOther = kivtest::InstallTestDimension(m_planView);
        // The same calculator object is asked again after the grip has been pointed at another
        // dimension. It answers with the new dimension's data, so it looks the dimension up on
        // every request and keeps nothing from the first.
        pGrip->SetTemporaryDimensionId(pOther->GetOwnerElementId());
        // Emptied so that the comparison covers the second answer alone.
        ids.clear();
        calculator.ReportInputDataIds(ids);
        EXPECT_EQ(ids, std::vector<RegenDataId>{pOther->GetTargetElementUpdateRdId()});
        EXPECT_TRUE(Messages().empty());
    }

    TEST_F(GripComponents, CalculatorFailuresReportNothingAndChangeNothing)
    {
        struct Case
        {
            const char* Name;
            // Answers the output id of the calculator to ask.
            std::function<RegenDataId()> Arrange;
            Warnings ReportWarnings;
            Warnings ExecuteWarnings;
        };
        // The target comes as a function, not as an id, because the elements it names must be
        // created when the case runs and not while the table is being built. The returned lambda
        // keeps its own copy of that function.
        auto gripPointedAt = [this](std::function<orra::ElementId()> target)
        {
            return [this, target]
            {
                Grip* pGrip = CreateGrip(m_planView, GripType::TargetEnd);
                // The grip is a sound one up to this line; what breaks it is the id of its
                // dimension, so these cases reach the checks on the dimension and not those on the
                // grip.
                pGrip->SetTemporaryDimensionId(target());
                return pGrip->GetHasShadowRdId();
            };
        };
        // The first three cases warn in both methods, as both need the grip. The rest expect an
        // empty list for Execute: clearing the flag needs neither the grip's document nor its
        // dimension, so a grip with a lost dimension can still be cleared.
        const Case cases[] = {
            {"element of the calculator not found",
             [] { return RegenDataId(orra::ElementId(9999), 1, -1); },
             {L"invalid pOwnerElement"},
             {L"invalid pOwnerElement"}},
            {"element of the calculator not generic",
             [this] { return RegenDataId(m_wall->GetElementId(), 1, -1); },
             {L"invalid pOwnerElement"},
             {L"invalid pOwnerElement"}},
            {"no grip",
             [this] { return RegenDataId(CreateMeasured(m_planView)->GetElementId(), 1, -1); },
             {L"Invalid pGripPoints"},
             {L"Invalid pGripPoints"}},
            {"no document",
             [this]
             {
                 Grip* pGrip = CreateGrip(m_planView, GripType::TargetEnd);
                 // Switched on after the grip has been created, since creation needs elements that
                 // know their document. The loop turns it off again at the end of each pass.
                 m_document->SetElementsAnswerWithoutDocument(true);
                 return pGrip->GetHasShadowRdId();
             },
             {L"Invalid pDoc"},
             {}},
            {"dimension element not generic",
             gripPointedAt([this] { return m_wall->GetElementId(); }),
             {L"Invalid pDimensionGeneric"},
             {}},
            {"dimension element missing",
             gripPointedAt([] { return orra::ElementId(9999); }),
             {L"Invalid pDimensionGeneric"},
             {}},
            {"not a dimension",
             gripPointedAt([this] { return kivtest::CreateForeignElement(*m_document)->GetElementId(); }),
             {L"Invalid pDimension"},
             {}},
            {"another grip",
             gripPointedAt([this] { return CreateGrip(m_planView, GripType::OtherEnd)->GetElementId(); }),
             {L"Invalid pDimension"},
             {}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            // Arrange comes before the calculator, because the calculator needs the id it answers,
            // and before the clearing, because creating elements may warn.
            const RegenDataId output = c.Arrange();
            Calculator calculator(m_document.get(), output);
            kivtest::ClearWarnings();
            std::vector<RegenDataId> ids;
            calculator.ReportInputDataIds(ids);
            // An input is reported only once the whole chain from element to grip to dimension has
            // been found, so a failure leaves the list untouched.
            EXPECT_TRUE(ids.empty());
            EXPECT_EQ(Messages(), c.ReportWarnings);
            ASSERT_FALSE(kivtest::Warnings().empty());
            EXPECT_EQ(kivtest::Warnings().back().Function,
                      L"kiv::TemporaryDimensionGripPointRegenerationCalculator::ReportInputDataIds");
            kivtest::ClearWarnings();
            calculator.Execute();
            EXPECT_EQ(Messages(), c.ExecuteWarnings);
            m_document->SetElementsAnswerWithoutDocument(false);
        }
    }

    // After the target wall moves and the host regenerates, the dimension is recomputed and both
    // grips lose their shadow flag, keeping their last drag.
    TEST_F(GripComponents, RegeneratingAfterTheTargetMovedClearsBothShadows)
    {
        const orra::ElementId wallId = m_wall->GetElementId();
        // The near end follows the wall at X = 0 and the other reference lies at X = 1000, so the
        // dimension measures 1000 before the wall moves.
        kiv::ITemporaryLengthDimension* pDimension = kiv::ITemporaryLengthDimension::Create(
            m_planView, Following(wallId), DirectionRef(Vector3d(1000, 0, 0)), 1.0,
            kiv::TemporaryDimensionDrivedType::WithGripPoints, wallId, false);
        ASSERT_NE(pDimension, nullptr);
        const std::vector<Grip*> grips = GripsOf(pDimension);
        ASSERT_EQ(grips.size(), 2u);
        // This first run settles what the creation left open. The regeneration after the wall's
        // move then starts from a settled state, and the drags below are not undone by leftovers.
        m_document->Regenerate();
        for (Grip* pGrip : grips)
            ASSERT_TRUE(m_document->MoveElement(pGrip->GetElementId(), Vector3d(100, 50, 0)));
        std::vector<Vector3d> shadows, mice;
        // The flag is asserted for both grips before the wall moves; otherwise the later check
        // that it is down would prove nothing. The positions are kept to show that regenerating
        // leaves them alone.
        for (Grip* pGrip : grips)
        {
            ASSERT_TRUE(HasShadowOf(*pGrip));
            shadows.push_back(ShadowOf(*pGrip));
            mice.push_back(MouseOf(*pGrip));
        }
        // Drops what the first run recorded, so that the list of executions below holds the second
        // run only.
        Regenerator().ClearJournals();

        // Moves the wall's first control point from X = 0 to X = 200, the point that the
        // dimension's reference follows.
        m_document->SetElementPosition(wallId, {{200, 0, 0}, {200, 100, 0}});
        m_document->Regenerate();

        // The far end stays at 1000 and the near end is now at 200, so the value is 1000 - 200 =
        // 800.
        EXPECT_NEAR(pDimension->GetValue(), 800.0, 1e-9);
        for (size_t i = 0; i < grips.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_FALSE(HasShadowOf(*grips[i]));
            EXPECT_EQ(ShadowOf(*grips[i]), shadows[i]);
            EXPECT_EQ(MouseOf(*grips[i]), mice[i]);
        }
        // The dimension's calculator first, then each grip's.
        std::vector<std::pair<orra::ElementId, std::wstring>> executions;
        // The records are reduced to element and calculator name, in the order in which they were
        // run.
        for (const orra::RegenExecutionRecord& r : Regenerator().GetExecutions())
            executions.emplace_back(r.Element, r.CalculatorName);
        // The exact list fixes three things at once: which calculators ran, that each ran once,
        // and that the dimension's came before those of the grips that depend on it.
        EXPECT_EQ(executions, (std::vector<std::pair<orra::ElementId, std::wstring>>{
                                  {pDimension->GetElementId(), L"TemporaryDimensionRegenerationCalculator"},
                                  {grips[0]->GetElementId(), L"TemporaryDimensionGripPointRegenerationCalculator"},
                                  {grips[1]->GetElementId(), L"TemporaryDimensionGripPointRegenerationCalculator"}}));
        EXPECT_TRUE(Messages().empty());
    }

    // ---- view-specific shape component ---------------------------------------------------------
    TEST_F(GripComponents, AGripIsDrawnOnlyInItsDimensionsViewAndNowhereOnceTheDimensionIsGone)
    {
        // The grip belongs to the elevation view, not to the plan view most tests use, so an
        // answer that simply favours the plan view would be noticed.
        Grip* pGrip = CreateGrip(m_elevationView, GripType::TargetEnd);
        const orra::ElementId id = pGrip->GetElementId();
        const ShapeComponent* pComponent = ShapeComponentOf(pGrip);
        ASSERT_NE(pComponent, nullptr);
        EXPECT_TRUE(pComponent->IsVisibleInModelView(m_elevationView));
        EXPECT_FALSE(pComponent->IsVisibleInModelView(m_planView));
        // The component is asked directly first and through the document's drawing further down,
        // so a failure shows which of the two is at fault.
        orra::OwnerPtr<orra::IGraphicsElementShape> opShape =
            pComponent->CreateViewSpecificElementShape(m_elevationView);
        ASSERT_TRUE(opShape);
        EXPECT_EQ(opShape->GetElementId(), id);

        for (orra::ModelView* pView : {m_planView, m_elevationView})
            m_document->Draw(pView);
        EXPECT_EQ(m_elevationView->GetViewElementShape(id) != nullptr, true);
        EXPECT_EQ(m_planView->GetViewElementShape(id), nullptr);
        EXPECT_TRUE(Messages().empty());

        // Deleting the dimension leaves its grips in the document: they are still asked for their
        // visibility below, but can no longer find a view to be drawn in.
        m_document->DeleteElement(pGrip->GetTemporaryDimensionId());
        m_document->ClearDrawRecords();
        kivtest::ClearWarnings();
        for (orra::ModelView* pView : {m_planView, m_elevationView})
            m_document->Draw(pView);
        // Counts how often this grip was asked. Without the count, the loop would also pass if the
        // grip had vanished and no record matched.
        int asked = 0;
        for (const orra::DrawRecord& r : m_document->GetDrawRecords())
        {
            if (r.Element != id)
                continue;
            ++asked;
            EXPECT_FALSE(r.Visible);
        }
        // One question for each of the two views drawn.
        EXPECT_EQ(asked, 2);
        EXPECT_EQ(m_elevationView->GetViewElementShape(id), nullptr);
        // Both grips of the dimension, asked in both views.
        Warnings expected;
        // Two grips in two views make four questions, and each leaves three messages in this
        // order: the generic element, the dimension, then the view. That makes twelve in all.
        for (int i = 0; i < 4; ++i)
            expected.insert(expected.end(),
                            {L"invalid pGenericElement", L"invalid pDimension", L"Invalid pOwnerModelView"});
        EXPECT_EQ(Messages(), expected);
    }

    TEST_F(GripComponents, AGripWhoseDimensionLostItsViewIsVisibleNowhere)
    {
        // The test makes a view of its own to delete, and leaves the plan view of the fixture in
        // place to ask about.
        orra::ModelView* pView = kivtest::CreatePlanView(*m_document);
        Grip* pGrip = CreateGrip(pView, GripType::TargetEnd);
        m_document->DeleteElement(pView->GetElementId());
        kivtest::ClearWarnings();
        EXPECT_FALSE(ShapeComponentOf(pGrip)->IsVisibleInModelView(m_planView));
        // The dimension still exists here and just its view is missing, so there is one message,
        // against three when the dimension itself is gone.
        EXPECT_EQ(Messages(), Warnings{L"Invalid pOwnerModelView"});
        EXPECT_EQ(kivtest::Warnings()[0].Function,
                  L"kiv::TemporaryDimensionGripPointViewSpecificShapeComponent::IsVisibleInModelView");
    }

    TEST_F(GripComponents, ShapeComponentFailures)
    {
        struct Case
        {
            const char* Name;
            std::function<const orra::IElementViewSpecificShapeComponent*()> Arrange;
            bool NullView;
            Warnings Visible;
            Warnings Shape;
        };
        static ShapeComponent s_unowned;
        // The null view is paired with a sound grip, and the two broken components with a real
        // view, so each case has one thing wrong and its messages can be traced to it.
        const Case cases[] = {
            {"null view",
             [this] { return ShapeComponentOf(CreateGrip(m_planView, GripType::TargetEnd)); },
             true,
             {L"Invalid pModelView"},
             {L"Invalid pModelView"}},
            {"no owner",
             [] { return &s_unowned; },
             false,
             {L"invalid pGripPoint", L"Invalid pGripPoints"},
             {L"invalid pGripPoint", L"Invalid pGripPoints"}},
            {"on a wall",
             [this]
             {
                 // The wall owns the component from here on, and the pointer to test is fetched
                 // back from it. The look-up warns that the element is not generic, then the
                 // component warns that it has no grip.
                 m_wall->SetElementViewSpecificShapeComponent(
                     orra::OwnerPtr<orra::IElementViewSpecificShapeComponent>(new ShapeComponent()));
                 return m_wall->GetElementViewSpecificShapeComponent();
             },
             false,
             {L"invalid pGenericElement", L"Invalid pGripPoints"},
             {L"invalid pGenericElement", L"Invalid pGripPoints"}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            const orra::IElementViewSpecificShapeComponent* pComponent = c.Arrange();
            const orra::IModelView* pView = c.NullView ? nullptr : m_planView;
            kivtest::ClearWarnings();
            EXPECT_FALSE(pComponent->IsVisibleInModelView(pView));
            EXPECT_EQ(Messages(), c.Visible);
            // Cleared between the two calls, so that the messages of the visibility question are
            // not counted for the shape.
            kivtest::ClearWarnings();
            // The answer is an owning pointer, so false means that no shape was made at all, not
            // that an empty one was returned.
            EXPECT_FALSE(pComponent->CreateViewSpecificElementShape(pView));
            EXPECT_EQ(Messages(), c.Shape);
        }
    }

    // ---- a generic element without external object ---------------------------------------------
    // Every look-up through a generic element's external object tests it before asking it: the
    // grip finds no dimension, the components and the calculator no grip, and nothing crashes.
    TEST_F(GripComponents, LookUpsThroughAGenericElementWithoutExternalObjectFindNothing)
    {
        // Declared before the grip, the components and the calculator, so it is destroyed after
        // them; they all refer to it.
        BareGenericElement bare;
        struct Case
        {
            const char* Name;
            std::function<void()> Run;
            Warnings Expected;
        };
        Grip grip;
        grip.SetOwnerElement(&bare);
        Transformation transformation;
        transformation.SetOwnerElement(&bare);
        ShapeComponent shape;
        shape.SetOwnerElement(&bare);
        // The owner goes in through the constructor here, whereas the grip and the two components
        // above receive it through SetOwnerElement.
        Regeneration regeneration(&bare);
        // The bare element serves as the calculator's document too. Whatever id the calculator
        // looks up, it gets the same element back and goes on to ask it for an external object.
        Calculator calculator(&bare, RegenDataId(bare.GetElementId(), 1, -1));
        // Each look-up expects one message less than on a wall or without an owner: the generic
        // element is found, so just the caller complains that nothing came of it. The lambdas
        // capture by reference and run while all the objects above are alive.
        const Case cases[] = {
            {"the grip's dimension", [&] { EXPECT_FALSE(grip.IsValid()); }, {L"invalid pDimension"}},
            {"the grip of a transformation component",
             [&] { EXPECT_FALSE(transformation.Translate(orra::ElementMoveContext(Vector3d(1, 0, 0)))); },
             {L"Invalid pGripPoints"}},
            {"the grip of a shape component",
             [&] { EXPECT_FALSE(shape.IsVisibleInModelView(m_planView)); },
             {L"Invalid pGripPoints"}},
            {"the grip of a regeneration component",
             [&]
             {
                 orra::CalculatorCollection collection;
                 regeneration.GetCalculators(&collection);
                 // The default component's switch is not turned on in this test, so a count of 0
                 // says that no grip calculator was added.
                 EXPECT_EQ(collection.GetCalculatorCount(), 0);
             },
             {L"Invalid pGripPoints"}},
            {"the grip of a calculator",
             [&]
             {
                 // Both calculator methods run in this one case. Each looks the grip up for itself
                 // and warns once, hence the same message twice in the expected list.
                 std::vector<RegenDataId> ids;
                 calculator.ReportInputDataIds(ids);
                 calculator.Execute();
                 EXPECT_TRUE(ids.empty());
             },
             {L"Invalid pGripPoints", L"Invalid pGripPoints"}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            // The objects are shared by all cases and were set up before the loop, so clearing
            // here is what keeps one case's messages out of the next.
            kivtest::ClearWarnings();
            c.Run();
            EXPECT_EQ(Messages(), c.Expected);
        }
    }
}
