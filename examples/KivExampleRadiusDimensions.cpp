// Example section: radius dimensions. In the plan, one on the curved wall: a positioning
// reference at the middle of its arc, the centre a direction reference, the wall given as the
// dimension's target element; drawn, the wall made wider about the same centre and the model
// regenerated, drawn again. In the elevation, one between two direction references.
#include <cstdio>

#include "ITemporaryDimension.h"
#include "ITemporaryDimensionReference.h"
#include "KivExampleScene.h"
#include "OrraCoordinate3d.h"
#include "OrraGraphicsCurve3d.h"
#include "OrraGraphicsElementShape.h"
#include "OrraRegenerator.h"

namespace example
{
    namespace
    {
        // The arrow is 20 model units long and 10 wide at view scale 1: at 20 it is 400 mm long
        // and 200 mm wide against a radius of some metres.
        constexpr double kViewScale = 20.0;

        using RefPtr = orra::OwnerPtr<kiv::ITemporaryDimensionReference>;

        RefPtr DirectionRef(const orra::Vector3d& origin)
        {
            return RefPtr(
                kiv::ITemporaryDimensionDirectionReference::Create(orra::Coordinate3d(origin, orra::Vector3d::UnitZ)));
        }

        void Print(const char* name, const kiv::ITemporaryRadiusDimension* pDimension)
        {
            std::printf("    %-22s radius %9.3f  %s, text at %s\n", name, pDimension->GetValue(),
                        pDimension->IsValid() ? "valid" : "invalid",
                        Text(pDimension->GetTextPosition().GetOrigin()).c_str());
        }

        // The pieces the view drew for the dimension: the radius line and the arrow's two lines,
        // each from where it starts to the point on the arc, then the text.
        void PrintDrawn(const orra::ModelView& view, const kiv::ITemporaryRadiusDimension* pDimension)
        {
            const orra::IGraphicsElementShape* pShape = view.GetViewElementShape(pDimension->GetElementId());
            if (pShape == nullptr)
            {
                std::printf("    %-22s not drawn\n", "");
                return;
            }
            const char* names[] = {"line", "arrow", "arrow"};
            for (int i = 0; i < 3 && i < pShape->GetChildCount(); ++i)
            {
                const auto* pNode = dynamic_cast<const orra::IGraphicsCurve3d*>(pShape->GetChild(i));
                const orra::ICurve3d* pLine = pNode ? pNode->GetGeometry() : nullptr;
                if (pLine != nullptr)
                    std::printf("    %-22s %-5s %s - %s\n", "", names[i], Text(pLine->GetStartPoint()).c_str(),
                                Text(pLine->GetEndPoint()).c_str());
            }
            std::printf("    %-22s %d pieces in the view's shape\n", "", pShape->GetChildCount());
        }
    }

    void ShowRadiusDimensions(Scene& scene)
    {
        orra::Document& doc = scene.Doc;
        std::printf("\nRadius dimensions (view scale %g)\n", kViewScale);

        // The curved wall's arc, from its three control points: the centre of the dimension.
        const orra::IElementPosition* pCurved = scene.pCurved->GetElementPosition();
        const orra::Vector3d centre = (pCurved->GetControlPoint(0) + pCurved->GetControlPoint(1)) / 2.0;
        kiv::ITemporaryRadiusDimension* pOnWall = kiv::ITemporaryRadiusDimension::Create(
            scene.pPlan,
            RefPtr(kiv::ITemporaryDimensionPositioningReference::Create(
                scene.pCurved, kiv::PositioningReferenceDirectionType::LineDirectionOrArcRadial, 0.5)),
            DirectionRef(centre), kViewScale);
        // The elevation: from a point 1600 above the floor and 1200 east of the curved wall's
        // centre (behind the view's plane) to that centre (in front of it).
        kiv::ITemporaryRadiusDimension* pUpright = kiv::ITemporaryRadiusDimension::Create(
            scene.pElevation, DirectionRef(centre + orra::Vector3d(1200, 500, 1600)),
            DirectionRef(centre + orra::Vector3d(0, -300, 0)), kViewScale);
        if (pOnWall == nullptr || pUpright == nullptr)
        {
            std::printf("    not created\n");
            return;
        }
        // Creation sets no target element: the plan dimension follows the curved wall once given it.
        std::printf("  target element after creation: %lld; given the curved wall %lld\n",
                    static_cast<long long>(pOnWall->GetTargetElementId().AsInt64()),
                    static_cast<long long>(scene.pCurved->GetElementId().AsInt64()));
        pOnWall->SetTargetElementId(scene.pCurved->GetElementId());
        doc.Regenerate();
        doc.Draw(scene.pPlan);
        doc.Draw(scene.pElevation);
        Print("plan: curved wall", pOnWall);
        PrintDrawn(*scene.pPlan, pOnWall);
        Print("elevation: upright", pUpright);
        PrintDrawn(*scene.pElevation, pUpright);

        // The curved wall takes a radius of 2500 about the same centre; regeneration runs the plan
        // dimension's update, which copies its references and recomputes the point on the arc.
        const orra::Vector3d widened[] = {centre - orra::Vector3d(2500, 0, 0), centre + orra::Vector3d(2500, 0, 0),
                                          centre + orra::Vector3d(0, 2500, 0)};
        const size_t executionsBefore = doc.GetHostRegenerator()->GetExecutions().size();
        MoveArcWall(doc, *scene.pCurved, widened[0], widened[1], widened[2]);
        doc.Regenerate();
        std::printf("  curved wall now %s - %s - %s; regeneration ran %zu calculators:\n", Text(widened[0]).c_str(),
                    Text(widened[2]).c_str(), Text(widened[1]).c_str(),
                    doc.GetHostRegenerator()->GetExecutions().size() - executionsBefore);
        doc.Draw(scene.pPlan);
        Print("plan: curved wall", pOnWall);
        PrintDrawn(*scene.pPlan, pOnWall);
        Print("elevation: upright", pUpright);
    }
}
