// A dimension follows what its references measure: the test-only dimension kind holding a
// positioning reference re-runs when the measured element's position changes, one holding a
// graphics-node reference when the measured element's model shape changes, and neither when
// another element changes.
#include <gtest/gtest.h>

#include "KivTestFixtures.h"

#include <functional>
#include <vector>

#include "ITemporaryDimensionReference.h"
#include "KivDimensionTestKit.h"
#include "OrraGraphicsCurve3d.h"
#include "OrraGraphicsNodeReference.h"
#include "OrraHostElements.h"
#include "OrraLine3d.h"

namespace
{
    using orra::Vector3d;

    // A model shape holding one curve node (id 1) along the given line.
    orra::OwnerPtr<orra::IGraphicsElementShape> ShapeWithCurve(const orra::ElementId& id, const Vector3d& start,
                                                               const Vector3d& end)
    {
        orra::OwnerPtr<orra::IGraphicsElementShape> shape = kivtest::CreateModelShapeFor(id);
        orra::OwnerPtr<orra::ILine3d> line = orra::ILine3d::Create(start, end);
        orra::OwnerPtr<orra::IGraphicsCurve3d> curve = orra::IGraphicsCurve3d::Create(line.get());
        curve->SetId(1);
        shape->AddChild(orra::OwnerPtr<orra::IGraphicsNode>(std::move(curve)));
        return shape;
    }

    // The scene's wall (0,0,0)->(10,0,0), drawn as one curve node, is the measured element; the
    // dimension's target is another wall, and a third wall stands by.
    class ReferenceRegeneration : public kivtest::HostSceneTest
    {
    protected:
        void SetUp() override
        {
            kivtest::HostSceneTest::SetUp();
            m_document->SetElementModelShape(
                m_wall->GetElementId(), ShapeWithCurve(m_wall->GetElementId(), Vector3d(0, 0, 0), Vector3d(10, 0, 0)));
            m_target = kivtest::CreateWallLikeElement(*m_document, Vector3d(0, 5, 0), Vector3d(10, 5, 0), L"Target");
            m_other = kivtest::CreateWallLikeElement(*m_document, Vector3d(0, 9, 0), Vector3d(10, 9, 0), L"Other");
            m_document->Regenerate();
        }

        orra::PlainElement* m_target = nullptr;
        orra::PlainElement* m_other = nullptr;
    };

    TEST_F(ReferenceRegeneration, TheDimensionReRunsWhenWhatItsReferenceMeasuresChangesAndOnlyThen)
    {
        using MakeReference = std::function<orra::OwnerPtr<kiv::ITemporaryDimensionReference>()>;
        using Change = std::function<void(orra::PlainElement*)>;
        const Change move = [this](orra::PlainElement* pElement)
        {
            orra::Vector3d start = pElement->GetElementPosition()->GetControlPoint(0);
            m_document->SetElementPosition(pElement->GetElementId(), {start, start + Vector3d(20, 0, 0)});
        };
        const Change reshape = [this](orra::PlainElement* pElement)
        {
            m_document->SetElementModelShape(
                pElement->GetElementId(),
                ShapeWithCurve(pElement->GetElementId(), Vector3d(0, 0, 0), Vector3d(20, 0, 0)));
        };
        struct Case
        {
            const char* Name;
            MakeReference Make;
            Change ChangeElement;
            Vector3d OriginAfter; // the reference's origin in the plan once the measured element changed
        };
        const Case cases[] = {
            {"positioning reference, position changes",
             [this]
             {
                 return orra::OwnerPtr<kiv::ITemporaryDimensionReference>(
                     kiv::ITemporaryDimensionPositioningReference::Create(
                         m_wall, kiv::PositioningReferenceDirectionType::CurveTangent, 0.5));
             },
             move, Vector3d(10, 0, 0)},
            {"graphics-node reference, model shape changes",
             [this]
             {
                 return orra::OwnerPtr<kiv::ITemporaryDimensionReference>(
                     kiv::ITemporaryDimensionGraphicsNodeReference::Create(
                         orra::IGraphicsNodeReference::Create(m_wall->GetElementId(), {1})));
             },
             reshape, Vector3d(0, 0, 0)},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            kivtest::TestDimension* pDimension = kivtest::InstallTestDimension(m_planView, m_target->GetElementId());
            ASSERT_NE(pDimension, nullptr);
            pDimension->HeldReference = c.Make();
            m_document->Regenerate(); // collects the new dimension's calculator and its inputs
            ASSERT_EQ(pDimension->UpdateCalls, 0);

            c.ChangeElement(m_other);
            m_document->Regenerate();
            EXPECT_EQ(pDimension->UpdateCalls, 0) << "another element changed";

            c.ChangeElement(m_wall);
            m_document->Regenerate();
            EXPECT_EQ(pDimension->UpdateCalls, 1) << "the measured element changed";
            const orra::Coordinate3d frame = pDimension->HeldReference->GetReferenceCoordinate(m_planView);
            EXPECT_TRUE(kivtest::VectorNear(frame.GetOrigin(), c.OriginAfter));
            EXPECT_TRUE(kivtest::VectorNear(frame.GetX(), Vector3d(1, 0, 0)));

            m_document->DeleteElement(pDimension->GetOwnerElementId());
            m_document->Regenerate();
        }
        EXPECT_TRUE(kivtest::Messages().empty());
    }
}
