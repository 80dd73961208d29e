// Drawing and moving drivers of the host document, and the graphics-node core the drawn shapes
// are made of.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "KivTestFixtures.h"
#include "OrraDocument.h"
#include "OrraGraphicsElementShape.h"
#include "OrraGraphicsNode.h"
#include "OrraMathUtils.h"

namespace
{
    using orra::ElementId;
    using orra::Vector3d;

    // One question a view-specific shape component was asked.
    struct ShapeCall
    {
        std::string Question; // "visible" or "shape"
        ElementId Element;
        ElementId View;
        // Lets a whole log of calls be compared with the expected one in a single check, order
        // included.
        bool operator==(const ShapeCall& o) const
        {
            return Question == o.Question && Element == o.Element && View == o.View;
        }
    };

    // Visible in the views listed; its shape is a shape carrying the owner's id and one child.
    class TestViewComponent final : public kivtest::ComponentBase<orra::IElementViewSpecificShapeComponent>
    {
    public:
        // The call list belongs to the caller and is shared; the component appends to it and does
        // not own it.
        TestViewComponent(std::vector<ShapeCall>* calls, std::set<ElementId> visibleIn)
            : m_calls(calls), VisibleIn(std::move(visibleIn))
        {
        }

        bool IsVisibleInModelView(const orra::IModelView* view) const override
        {
            // Logged before the answer is worked out, so a refusal leaves a trace as well.
            m_calls->push_back({"visible", GetOwnerElement()->GetElementId(), view->GetElementId()});
            return VisibleIn.count(view->GetElementId()) != 0;
        }
        orra::OwnerPtr<orra::IGraphicsElementShape> CreateViewSpecificElementShape(
            const orra::IModelView* view) const override
        {
            m_calls->push_back({"shape", GetOwnerElement()->GetElementId(), view->GetElementId()});
            // The hook runs in the middle of a drawing pass, after the question is logged and
            // before the shape exists, so a test can change the document at that moment.
            if (OnShape)
                OnShape();
            orra::OwnerPtr<orra::IGraphicsElementShape> shape =
                orra::IGraphicsElementShape::Create(orra::GraphicsRenderLayer::TransientAnnotation);
            shape->SetElementId(GetOwnerElement()->GetElementId());
            // The one child gives the test a count to recognise the shape by once the view has
            // kept it.
            shape->AddChild(orra::IGraphicsNodeGroup::Create());
            return shape;
        }
        bool IsShapeFlagSet(int) const override { return false; }
        void ReceiveShapeNotification(int) override {}

    private:
        std::vector<ShapeCall>* m_calls;

    public:
        // Public, so that a test can change the visibility between two drawings.
        std::set<ElementId> VisibleIn;
        // Empty unless a test sets it, which is why it is tested before the call.
        std::function<void()> OnShape;
    };

    // Records the moves it is handed and answers as told. Movable and Answer are separate
    // switches, so a test can tell a move refused beforehand from one that was tried and failed.
    class TestTransformationComponent final : public kivtest::ComponentBase<orra::IElementTransformationComponent>
    {
    public:
        bool Translate(const orra::IElementMoveContext& context) override
        {
            // The move is recorded even when the answer is false, so the number of entries counts
            // the attempts.
            Moves.push_back(context.GetMoveVector());
            return Answer;
        }
        bool Rotate(const Vector3d&, const Vector3d&, double) override { return false; }
        bool Scale(const Vector3d&, double) override { return false; }
        bool Transform(const orra::Matrix4d&) override { return true; }
        bool CanBeMoved() const override { return Movable; }
        bool CanBeRotated() const override { return false; }
        bool CanBeScaled() const override { return false; }

        std::vector<Vector3d> Moves;
        bool Movable = true;
        bool Answer = true;
    };

    class HostDrawingTest : public kivtest::HostSceneTest
    {
    protected:
        // Adds an element whose visibility and shape are answered by a TestViewComponent. The
        // optional output gives the test access to the component after the element has taken it
        // over.
        orra::PlainElement* AddDrawnElement(std::set<ElementId> visibleIn, TestViewComponent** componentOut = nullptr)
        {
            orra::PlainElement* element =
                m_document->CreatePlainElement(orra::BuiltInCategoryUniIdentities::BICU_TEMPORARY_ELEMENT);
            // The plain pointer is kept beside the owner made below, because ownership moves into
            // the element and the caller may still want the component. It is valid as long as the
            // element keeps the component.
            auto* component = new TestViewComponent(&m_calls, std::move(visibleIn));
            element->SetElementViewSpecificShapeComponent(
                orra::OwnerPtr<orra::IElementViewSpecificShapeComponent>(component));
            if (componentOut)
                *componentOut = component;
            return element;
        }

        // One log for the components of a test, so the order of questions across elements can be
        // checked too.
        std::vector<ShapeCall> m_calls;
    };

    TEST_F(HostDrawingTest, DrawingAsksVisibilityFirstAndKeepsOnlyVisibleShapes)
    {
        const ElementId plan = m_planView->GetElementId();
        const ElementId elevation = m_elevationView->GetElementId();
        // The order of creation matters: the expected log below has the questions for this element
        // before those for the hidden one.
        const orra::PlainElement* shown = AddDrawnElement({plan});
        const orra::PlainElement* hidden = AddDrawnElement({elevation});

        m_document->Draw(m_planView);

        // The hidden element is asked for its visibility and then left alone; a "shape" entry for
        // it would mean that a shape was made for nothing.
        const std::vector<ShapeCall> expected = {
            {"visible", shown->GetElementId(), plan},
            {"shape", shown->GetElementId(), plan},
            {"visible", hidden->GetElementId(), plan},
        };
        EXPECT_EQ(m_calls, expected);

        const orra::IGraphicsElementShape* shape = m_planView->GetViewElementShape(shown->GetElementId());
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->GetElementId(), shown->GetElementId());
        EXPECT_EQ(shape->GetChildCount(), 1);
        EXPECT_EQ(m_planView->GetViewElementShape(hidden->GetElementId()), nullptr);
        // A null shape alone does not tell an invisible element from one that was not drawn; the
        // entry does. The hidden element has an entry without a shape, while the wall below has no
        // entry.
        EXPECT_TRUE(m_planView->HasViewElementEntry(hidden->GetElementId()))
            << "an invisible element's answer is kept empty";
        EXPECT_EQ(m_planView->GetViewElementShape(m_wall->GetElementId()), nullptr) << "the wall has no view component";
        EXPECT_FALSE(m_planView->HasViewElementEntry(m_wall->GetElementId()));
        EXPECT_EQ(m_elevationView->GetViewElementShape(shown->GetElementId()), nullptr) << "kept per view";

        const std::vector<orra::DrawRecord>& records = m_document->GetDrawRecords();
        // Two records, though the document also holds the wall: elements without a view component
        // are passed over without a record.
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0].Element, shown->GetElementId());
        EXPECT_TRUE(records[0].Visible);
        EXPECT_TRUE(records[0].ShapeCreated);
        EXPECT_EQ(records[1].ViewId, plan);
        EXPECT_FALSE(records[1].Visible);
        EXPECT_FALSE(records[1].ShapeCreated);
    }

    TEST_F(HostDrawingTest, RedrawingReplacesTheAnswersOfTheView)
    {
        TestViewComponent* component = nullptr;
        const orra::PlainElement* element = AddDrawnElement({m_planView->GetElementId()}, &component);
        m_document->Draw(m_planView);
        ASSERT_NE(m_planView->GetViewElementShape(element->GetElementId()), nullptr);

        // The view still holds the shape from the first pass, so the next drawing has to replace
        // it with an empty answer.
        component->VisibleIn.clear();
        m_document->Draw(m_planView);
        EXPECT_EQ(m_planView->GetViewElementShape(element->GetElementId()), nullptr);

        // Visibility now moves to the other view. Drawing the elevation fills that view's entry
        // and leaves the plan with the empty answer of its own last pass.
        component->VisibleIn = {m_elevationView->GetElementId()};
        m_document->Draw(m_elevationView);
        EXPECT_NE(m_elevationView->GetViewElementShape(element->GetElementId()), nullptr);
        EXPECT_EQ(m_planView->GetViewElementShape(element->GetElementId()), nullptr);
    }

    TEST_F(HostDrawingTest, ElementsCreatedWhileDrawingWaitForTheNextPass)
    {
        TestViewComponent* component = nullptr;
        const ElementId plan = m_planView->GetElementId();
        AddDrawnElement({plan}, &component);
        ElementId created;
        // The hook adds an element while the document is going through its elements. The id is
        // captured by reference so the test can read it afterwards, and the check for a valid id
        // limits the hook to one new element.
        component->OnShape = [this, plan, &created]
        {
            if (created.IsValid())
                return;
            created = AddDrawnElement({plan})->GetElementId();
        };

        m_document->Draw(m_planView);
        ASSERT_TRUE(created.IsValid());
        // Not even an empty entry: the new element was not asked in this pass, although it would
        // have been visible in this view.
        EXPECT_FALSE(m_planView->HasViewElementEntry(created));

        // Without the hook the second pass adds nothing, and the element from the first pass is
        // drawn like any other.
        component->OnShape = nullptr;
        m_document->Draw(m_planView);
        EXPECT_NE(m_planView->GetViewElementShape(created), nullptr);
    }

    TEST_F(HostDrawingTest, DeletingAnElementDropsItsDrawnShapes)
    {
        const orra::PlainElement* element = AddDrawnElement({m_planView->GetElementId()});
        // The id is copied first because the element pointer must not be used after the deletion.
        const ElementId id = element->GetElementId();
        m_document->Draw(m_planView);
        ASSERT_NE(m_planView->GetViewElementShape(id), nullptr);
        m_document->DeleteElement(id);
        EXPECT_FALSE(m_planView->HasViewElementEntry(id));
    }

    TEST_F(HostDrawingTest, AShapePutIntoAViewIsAnsweredUntilTheViewDrawsThatElement)
    {
        const ElementId wallId = m_wall->GetElementId();
        // The wall suits this test because it has no view component, so drawing the view does not
        // replace the shape put in here.
        ASSERT_TRUE(
            m_document->SetViewElementShape(m_planView->GetElementId(), wallId, kivtest::CreateModelShapeFor(wallId)));
        m_document->Draw(m_planView);
        const orra::IGraphicsElementShape* shape = m_planView->GetViewElementShape(wallId);
        ASSERT_NE(shape, nullptr) << "the wall is not drawn (no view component), so the shape stays";
        // The layer tells whose shape it is: the test component's shapes are made for
        // TransientAnnotation, not for Model.
        EXPECT_EQ(shape->GetRenderLayer(), orra::GraphicsRenderLayer::Model);
        // Here the wall's id is passed as the view; it names no view, so the shape is refused.
        EXPECT_FALSE(m_document->SetViewElementShape(wallId, wallId, kivtest::CreateModelShapeFor(wallId)));
    }

    TEST_F(HostDrawingTest, DrawingWithoutViewDoesNothing)
    {
        AddDrawnElement({m_planView->GetElementId()});
        m_document->Draw(nullptr);
        // No component is asked and no record is written, so a null view ends the call before the
        // first element.
        EXPECT_TRUE(m_calls.empty());
        EXPECT_TRUE(m_document->GetDrawRecords().empty());
    }

    // Goes through the outcomes of a move in turn: done, tried and failed, refused as not movable,
    // and no component at all. The records are compared with the same sequence at the end.
    TEST_F(HostDrawingTest, MovingHandsTheTotalMoveToMovableElementsOnly)
    {
        auto* component = new TestTransformationComponent();
        // The wall owns the component from here on; the plain pointer stays usable because the
        // wall keeps it.
        m_wall->SetElementTransformationComponent(orra::OwnerPtr<orra::IElementTransformationComponent>(component));
        const ElementId id = m_wall->GetElementId();

        EXPECT_TRUE(m_document->MoveElement(id, Vector3d(1, 2, 0)));
        EXPECT_TRUE(m_document->MoveElement(id, Vector3d(2, 4, 0)));
        ASSERT_EQ(component->Moves.size(), 2u);
        // After a first move of (1, 2, 0), an increment would be (1, 2, 0) again; the component
        // has to receive the (2, 4, 0) passed in.
        EXPECT_TRUE(orra::Vector3dUtils::IsEqual(component->Moves[1], Vector3d(2, 4, 0), 1e-12))
            << "the total, not an increment";

        // The component is still asked and logs the move, but its refusal becomes the result of
        // MoveElement.
        component->Answer = false;
        EXPECT_FALSE(m_document->MoveElement(id, Vector3d(3, 0, 0)));
        EXPECT_EQ(component->Moves.size(), 3u);

        // Now the document stops at CanBeMoved, so the count stays at 3 while the result is false
        // once more.
        component->Movable = false;
        EXPECT_FALSE(m_document->MoveElement(id, Vector3d(4, 0, 0)));
        EXPECT_EQ(component->Moves.size(), 3u) << "an element that cannot be moved is not asked to translate";

        // The view is an element too, but one without a transformation component, so the move
        // fails without anyone being asked.
        EXPECT_FALSE(m_document->MoveElement(m_planView->GetElementId(), Vector3d(1, 0, 0)));

        struct Expected
        {
            bool HasComponent, CanBeMoved, Result;
            double X;
        };
        // One row per call above, in order. X is the first coordinate of the move and ties each
        // row to its call; the last row is the attempt on the view, where CanBeMoved is false for
        // want of a component.
        const Expected expected[] = {{true, true, true, 1},
                                     {true, true, true, 2},
                                     {true, true, false, 3},
                                     {true, false, false, 4},
                                     {false, false, false, 1}};
        const std::vector<orra::MoveRecord>& records = m_document->GetMoveRecords();
        // Five records for five calls: refused moves are recorded as well, although the component
        // saw three of them.
        ASSERT_EQ(records.size(), 5u);
        for (size_t i = 0; i < records.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(records[i].HasComponent, expected[i].HasComponent);
            EXPECT_EQ(records[i].CanBeMoved, expected[i].CanBeMoved);
            EXPECT_EQ(records[i].Result, expected[i].Result);
            EXPECT_NEAR(records[i].TotalMove.x, expected[i].X, 1e-12);
        }
    }

    // ---- Graphics-node core ----

    TEST(HostGraphicsNode, GroupsKeepChildrenInOrderAndIgnoreEmptyOnes)
    {
        orra::OwnerPtr<orra::IGraphicsNodeGroup> group = orra::IGraphicsNodeGroup::Create();
        ASSERT_TRUE(group);
        // The ids are out of numerical order on purpose of the check: a group that sorted its
        // children would give 3, 5, 7 instead of 7, 3, 5.
        for (int64_t id : {7, 3, 5})
        {
            orra::OwnerPtr<orra::IGraphicsNodeGroup> child = orra::IGraphicsNodeGroup::Create();
            child->SetId(id);
            group->AddChild(std::move(child));
            // An empty owner follows each real child. If it took a place, the count would be 6 and
            // the indices below would shift.
            group->AddChild(orra::OwnerPtr<orra::IGraphicsNode>());
        }
        ASSERT_EQ(group->GetChildCount(), 3);
        EXPECT_EQ(group->GetChild(0)->GetId(), 7);
        EXPECT_EQ(group->GetChild(1)->GetId(), 3);
        EXPECT_EQ(group->GetChild(2)->GetId(), 5);
        // With three children the valid indices are 0 to 2; one past the end and a negative index
        // both answer null.
        EXPECT_EQ(group->GetChild(3), nullptr);
        EXPECT_EQ(group->GetChild(-1), nullptr);
    }

    TEST(HostGraphicsNode, NodesRecordStyleOptionsAndIds)
    {
        orra::OwnerPtr<orra::IGraphicsNodeGroup> node = orra::IGraphicsNodeGroup::Create();
        // A new node starts without a style, with id 0 and with its three options off.
        EXPECT_EQ(node->GetGraphicsStyleId(), ElementId::InvalidID);
        EXPECT_EQ(node->GetId(), 0);
        EXPECT_FALSE(node->GetOptionA() || node->GetOptionB() || node->GetOptionC());
        node->SetGraphicsStyleId(ElementId(12));
        // Setting just the middle option shows that the three are kept apart: A and C must stay
        // off.
        node->SetOptionB(true);
        EXPECT_EQ(node->GetGraphicsStyleId(), ElementId(12));
        EXPECT_FALSE(node->GetOptionA());
        EXPECT_TRUE(node->GetOptionB());
        EXPECT_FALSE(node->GetOptionC());
    }

    TEST(HostGraphicsNode, ElementShapesRecordLayerElementAndOptionValue)
    {
        // The layers are made straight from numbers; the shape must hand back the value it was
        // created with.
        const orra::GraphicsRenderLayer layers[] = {static_cast<orra::GraphicsRenderLayer>(6),
                                                    static_cast<orra::GraphicsRenderLayer>(9)};
        for (orra::GraphicsRenderLayer layer : layers)
        {
            orra::OwnerPtr<orra::IGraphicsElementShape> shape = orra::IGraphicsElementShape::Create(layer);
            ASSERT_TRUE(shape);
            EXPECT_EQ(shape->GetRenderLayer(), layer);
            // Before anything is set, a shape belongs to no element and its option value is 0.
            EXPECT_EQ(shape->GetElementId(), ElementId::InvalidID);
            EXPECT_EQ(shape->GetOptionValue(), 0);
            shape->SetElementId(ElementId(4));
            shape->SetOptionValue(9);
            EXPECT_EQ(shape->GetElementId(), ElementId(4));
            EXPECT_EQ(shape->GetOptionValue(), 9);
        }
    }

    TEST(HostGraphicsNode, QueryObjectAnswersTheInterfacesANodeImplements)
    {
        orra::OwnerPtr<orra::IGraphicsElementShape> shape =
            orra::IGraphicsElementShape::Create(orra::GraphicsRenderLayer::Model);
        orra::OwnerPtr<orra::IGraphicsNodeGroup> group = orra::IGraphicsNodeGroup::Create();
        // The same objects seen through their base interface, to check that the answer depends on
        // the object and not on the type of the pointer used to ask.
        const orra::IGraphicsNode* shapeNode = shape.get();
        const orra::IGraphicsNode* groupNode = group.get();

        EXPECT_EQ(shape->QueryObject(orra::IGraphicsElementShape::ClassType()), static_cast<void*>(shape.get()));
        // The cast to the group interface comes before the one to void*, because a base part of an
        // object can have an address of its own and the query answers with the address of the
        // interface asked for.
        EXPECT_EQ(shape->QueryObject(orra::IGraphicsNodeGroup::ClassType()),
                  static_cast<void*>(static_cast<orra::IGraphicsNodeGroup*>(shape.get())));
        EXPECT_EQ(shapeNode->QueryObject(orra::IGraphicsNode::ClassType()),
                  const_cast<orra::IGraphicsNode*>(shapeNode));
        // The relation runs one way: a shape is also a group, but a plain group is no element
        // shape.
        EXPECT_EQ(group->QueryObject(orra::IGraphicsElementShape::ClassType()), nullptr);
        EXPECT_EQ(groupNode->QueryObject(orra::IGraphicsNodeGroup::ClassType()), static_cast<void*>(group.get()));
        // A null type name is answered with null.
        EXPECT_EQ(groupNode->QueryObject(nullptr), nullptr);
        EXPECT_EQ(std::string(shape->ObjectKind()), "orra::IGraphicsElementShape");
        // Compares the two pointers, not their text: both calls must give the same string object.
        EXPECT_EQ(shape->ObjectKind(), orra::IGraphicsElementShape::ClassType());
    }

    TEST(HostGraphicsNode, NodesAreWeaklyReferenceable)
    {
        orra::OwnerPtr<orra::IGraphicsNodeGroup> group = orra::IGraphicsNodeGroup::Create();
        group->AddChild(orra::IGraphicsNodeGroup::Create());
        // The weak pointer watches the child without owning it; the group remains its owner.
        orra::WeakPtr<orra::IGraphicsNode> child(group->GetChild(0));
        // Shows that the pointer was set before the group goes, so the null below really comes
        // from the destruction.
        ASSERT_EQ(child.Get(), group->GetChild(0));
        // Destroys the group and with it the child; the weak pointer has to notice that by itself.
        group.reset();
        EXPECT_EQ(child.Get(), nullptr) << "children die with their group";
    }
}
