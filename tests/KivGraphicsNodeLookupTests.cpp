// Finding the graphics node behind a host graphics-node reference: in the element's model
// shape, or for an element that is no instance in the shape its view drew, with the transform
// accumulated along the path; and every failure with its message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KivTemporaryDimensionCommonUtils.h"
#include "KivTestFixtures.h"
#include "OrraGraphicsNodeAndTransform.h"
#include "OrraGraphicsNodePath.h"
#include "OrraGraphicsNodeReference.h"
#include "OrraHostElements.h"
#include "OrraMatrix4d.h"

namespace
{
    using Utils = kiv::KivTemporaryDimensionCommonUtils;

    using kivtest::Messages;

    // A shape: group 1 (moved by (0, 0, 3)) holding node 2, and a loose node 2 at the top level.
    orra::OwnerPtr<orra::IGraphicsElementShape> NestedShape(const orra::ElementId& id, orra::IGraphicsNode** ppInner)
    {
        // Ids repeat across levels here: the node inside group 1 and the loose top-level node both
        // carry 2. The paths {1, 2} and {2} therefore name different nodes, and the nested one
        // alone lies under a translation.
        orra::OwnerPtr<orra::IGraphicsElementShape> shape = kivtest::CreateModelShapeFor(id);
        orra::OwnerPtr<orra::IGraphicsNodeGroup> group = orra::IGraphicsNodeGroup::Create();
        group->SetId(1);
        group->SetTransform(orra::Matrix4d::Translation(orra::Vector3d(0, 0, 3)));
        orra::OwnerPtr<orra::IGraphicsNodeGroup> inner = orra::IGraphicsNodeGroup::Create();
        inner->SetId(2);
        *ppInner = inner.get();
        // The raw pointer for the caller was taken before this move, which leaves inner empty. The
        // group owns the node from here on, so *ppInner is valid only while the returned shape
        // lives.
        group->AddChild(std::move(inner));
        shape->AddChild(std::move(group));
        orra::OwnerPtr<orra::IGraphicsNodeGroup> loose = orra::IGraphicsNodeGroup::Create();
        loose->SetId(2);
        shape->AddChild(std::move(loose));
        return shape;
    }

    class GraphicsNodeLookup : public kivtest::HostSceneTest
    {
    protected:
        // The collector's failure switch is static and would carry over into later tests if one
        // ended while it was on. It is put back before the base fixture is torn down.
        void TearDown() override
        {
            orra::IGraphicsNodePathCollector::ResetSwitches();
            kivtest::HostSceneTest::TearDown();
        }
        orra::OwnerPtr<orra::IGraphicsNodeReference> ReferenceTo(const orra::IElement* pElement,
                                                                 orra::GraphicsNodeIdPath path)
        {
            return orra::IGraphicsNodeReference::Create(pElement->GetElementId(), std::move(path));
        }
    };

    TEST_F(GraphicsNodeLookup, FindsTheNodeInTheModelShapeWithItsAccumulatedTransform)
    {
        orra::IGraphicsNode* pInner = nullptr;
        m_document->SetElementModelShape(m_wall->GetElementId(), NestedShape(m_wall->GetElementId(), &pInner));
        orra::OwnerPtr<orra::IGraphicsNodeReference> reference = ReferenceTo(m_wall, {1, 2});

        orra::GraphicsNodeAndTransform found;
        ASSERT_TRUE(Utils::GetGraphicsNodeAndTransform(m_planView, reference.get(), found));
        EXPECT_EQ(found.m_wpGraphicsNode.Get(), pInner);
        ASSERT_NE(found.GetTransform(), nullptr);
        // Only group 1 has a transform, so the accumulated matrix is its translation by (0, 0, 3)
        // and the point (1, 1, 1) lands on (1, 1, 4). An identity matrix would leave z at 1.
        orra::Vector3d moved = found.GetTransform()->TransformPoint(orra::Vector3d(1, 1, 1));
        EXPECT_NEAR(moved.x, 1.0, 1e-12);
        EXPECT_NEAR(moved.y, 1.0, 1e-12);
        EXPECT_NEAR(moved.z, 4.0, 1e-12);
        EXPECT_TRUE(Messages().empty());

        // The node is held weakly: it dies with its shape.
        m_document->SetElementModelShape(m_wall->GetElementId(), kivtest::CreateModelShapeFor(m_wall->GetElementId()));
        // Setting the new model shape destroyed the old one together with its nodes. pInner
        // dangles from here on, so the weak pointer is compared with null and not with pInner.
        EXPECT_EQ(found.m_wpGraphicsNode.Get(), nullptr);
    }

    TEST_F(GraphicsNodeLookup, WithoutModelGraphicsOnlyANonInstanceFallsBackToTheViewsShape)
    {
        struct Case
        {
            const char* Name;
            bool Instance;
            bool Found;
            std::vector<std::wstring> Warnings;
        };
        const Case cases[] = {{"plain element", false, true, {}}, {"instance", true, false, {L"pShape为空"}}};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            orra::PlainElement* pElement =
                kivtest::CreateWallLikeElement(*m_document, orra::Vector3d(0, 5, 0), orra::Vector3d(5, 5, 0));
            if (c.Instance)
                pElement->AddRole(orra::ElementRole::Instance);
            // An empty shape put in place is told apart from a removed one. Here the lookup goes
            // on to the view's shape or warns pShape为空, whereas after RemoveElementModelShape the
            // last test expects pElementModelShape为空.
            m_document->SetElementModelShape(pElement->GetElementId(), orra::OwnerPtr<orra::IGraphicsElementShape>());
            orra::IGraphicsNode* pInner = nullptr;
            // Both cases get the same view shape with a matching node at {1, 2}. The instance
            // therefore fails because of its role and not because there was nothing to find.
            m_document->SetViewElementShape(m_planView->GetElementId(), pElement->GetElementId(),
                                            NestedShape(pElement->GetElementId(), &pInner));
            orra::OwnerPtr<orra::IGraphicsNodeReference> reference = ReferenceTo(pElement, {1, 2});
            // Cleared after the scene is arranged, so that the list compared below holds what the
            // lookup itself warned.
            kivtest::ClearWarnings();
            orra::GraphicsNodeAndTransform found;
            EXPECT_EQ(Utils::GetGraphicsNodeAndTransform(m_planView, reference.get(), found), c.Found);
            EXPECT_EQ(found.m_wpGraphicsNode.Get(), c.Found ? pInner : nullptr);
            EXPECT_EQ(Messages(), c.Warnings);
        }
    }

    TEST_F(GraphicsNodeLookup, OnlyTheFirstOfSeveralMatchingPathsIsAnswered)
    {
        orra::IGraphicsNode* pInner = nullptr;
        orra::OwnerPtr<orra::IGraphicsElementShape> shape = NestedShape(m_wall->GetElementId(), &pInner);
        orra::OwnerPtr<orra::IGraphicsNodeGroup> second = orra::IGraphicsNodeGroup::Create();
        second->SetId(2);
        // Kept before the move below empties second; it identifies the node that must not be the
        // answer.
        orra::IGraphicsNode* pSecond = second.get();
        shape->AddChild(std::move(second)); // a second top-level node with id 2
        m_document->SetElementModelShape(m_wall->GetElementId(), std::move(shape));
        orra::OwnerPtr<orra::IGraphicsNodeReference> reference = ReferenceTo(m_wall, {2});
        orra::GraphicsNodeAndTransform found;
        ASSERT_TRUE(Utils::GetGraphicsNodeAndTransform(m_planView, reference.get(), found));
        // The test has no pointer to the loose node that NestedShape added first, so it proves the
        // choice by exclusion: some node was found, and it is not the one added last.
        EXPECT_NE(found.m_wpGraphicsNode.Get(), nullptr);
        EXPECT_NE(found.m_wpGraphicsNode.Get(), pSecond) << "the first match in depth-first order";
    }

    TEST_F(GraphicsNodeLookup, EachFailureGivesItsMessageAndLeavesTheOutput)
    {
        orra::IGraphicsNode* pInner = nullptr;
        m_document->SetElementModelShape(m_wall->GetElementId(), NestedShape(m_wall->GetElementId(), &pInner));
        orra::PlainElement* pShapeless =
            kivtest::CreateWallLikeElement(*m_document, orra::Vector3d(0, 5, 0), orra::Vector3d(5, 5, 0));
        m_document->RemoveElementModelShape(pShapeless->GetElementId());
        orra::OwnerPtr<orra::IGraphicsNodeReference> good = ReferenceTo(m_wall, {1, 2});
        orra::OwnerPtr<orra::IGraphicsNodeReference> missingNode = ReferenceTo(m_wall, {1, 7});
        // The reference itself can be made for an id that no element has; the failure shows only
        // when the lookup resolves the element.
        orra::OwnerPtr<orra::IGraphicsNodeReference> missingElement =
            orra::IGraphicsNodeReference::Create(orra::ElementId(999), {1});
        orra::OwnerPtr<orra::IGraphicsNodeReference> noModelShape = ReferenceTo(pShapeless, {1});

        struct Case
        {
            const char* Name;
            const orra::IModelView* View;
            const orra::IGraphicsNodeReference* Reference;
            bool CollectorFails;
            const wchar_t* Message;
        };
        // Each row has one thing wrong and is otherwise valid, so one message is expected. The
        // collector row uses the good reference, which would succeed without the switch, so its
        // failure can come from nothing else.
        const Case cases[] = {
            {"null reference", m_planView, nullptr, false, L"pNodeRef为空"},
            {"null view", nullptr, good.get(), false, L"pModelView为空"},
            {"missing element", m_planView, missingElement.get(), false, L"pTargetElement为空"},
            {"no model shape", m_planView, noModelShape.get(), false, L"pElementModelShape为空"},
            {"no collector", m_planView, good.get(), true, L"collecter为空"},
            {"no such node", m_planView, missingNode.get(), false, L"查找节点失败"},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            orra::IGraphicsNodePathCollector::SetCreateFails(c.CollectorFails);
            kivtest::ClearWarnings();
            // A fresh output for each case, so IsEmpty below shows that the failed call put
            // nothing into it.
            orra::GraphicsNodeAndTransform found;
            EXPECT_FALSE(Utils::GetGraphicsNodeAndTransform(c.View, c.Reference, found));
            EXPECT_TRUE(found.m_wpGraphicsNode.IsEmpty());
            // The whole list is compared, so a second warning or one from a later step fails the
            // case as well.
            EXPECT_EQ(Messages(), std::vector<std::wstring>{c.Message});
            // Switched off within the loop, because the row after the collector failure needs a
            // working collector to reach its own message.
            orra::IGraphicsNodePathCollector::SetCreateFails(false);
        }
    }
}
