// Example section: arc dimensions through the exported interfaces. In the plan an arc dimension
// at the joint of the two walls (the vertex at the south wall's end, the first side back along
// it, the second towards the east wall's end) and a three-point arc dimension along the curved
// wall, both on positioning references and given their wall as target element; drawn, the walls
// moved and the model regenerated, drawn again. In the elevation one of each on direction
// references, which stay where they are.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ITemporaryDimension.h"
#include "ITemporaryDimensionReference.h"
#include "KivExampleScene.h"
#include "OrraCoordinate3d.h"
#include "OrraRegenerator.h"

namespace example
{
    namespace
    {
        // As for the length dimensions: offsets of 52 and witness lines of 36 model units at view
        // scale 1 are 1040 mm and 720 mm at 20.
        constexpr double kViewScale = 20.0;

        using Direction = kiv::PositioningReferenceDirectionType;
        using RefPtr = orra::OwnerPtr<kiv::ITemporaryDimensionReference>;

        RefPtr OnWall(const orra::PlainElement* pWall, Direction type, double factor)
        {
            return RefPtr(kiv::ITemporaryDimensionPositioningReference::Create(pWall, type, factor));
        }

        // A vertex: a fixed system at a point, its X axis (the first side) along x and its Z axis
        // across x and up.
        RefPtr Vertex(const orra::Vector3d& origin, const orra::Vector3d& x)
        {
            return RefPtr(kiv::ITemporaryDimensionDirectionReference::Create(
                orra::Coordinate3d(origin, x, orra::Vector3d::UnitZ)));
        }

        // A fixed system at a point, its Z axis up.
        RefPtr Point(const orra::Vector3d& origin)
        {
            return RefPtr(
                kiv::ITemporaryDimensionDirectionReference::Create(orra::Coordinate3d(origin, orra::Vector3d::UnitZ)));
        }

        void Print(const char* name, const kiv::ITemporaryDimension* pDimension)
        {
            std::printf("    %-34s %7.2f degrees  %-7s text at %s\n", name, pDimension->GetValue(),
                        pDimension->IsValid() ? "valid" : "invalid",
                        Text(pDimension->GetTextPosition().GetOrigin()).c_str());
        }
    }

    void ShowArcDimensions(Scene& scene)
    {
        orra::Document& doc = scene.Doc;
        std::printf("\nArc dimensions (view scale %g)\n", kViewScale);

        struct Shown
        {
            const char* Name;
            kiv::ITemporaryDimension* pDimension;
        };
        std::vector<Shown> shown;
        // The joint: the vertex and first side from the south wall's end looking back along it,
        // the second side towards the east wall's end as it shows in the plan.
        kiv::ITemporaryArcDimension* pJoint =
            kiv::ITemporaryArcDimension::Create(scene.pPlan, OnWall(scene.pEast, Direction::CurveTangent, 1.0),
                                                OnWall(scene.pSouth, Direction::CurveReversedTangent, 1.0), kViewScale);
        // The curved wall, from its start through its middle to its end.
        kiv::ITemporaryArcBy3PtsDimension* pCurved = kiv::ITemporaryArcBy3PtsDimension::Create(
            scene.pPlan, OnWall(scene.pCurved, Direction::LineDirectionOrArcRadial, 0.0),
            OnWall(scene.pCurved, Direction::LineDirectionOrArcRadial, 1.0),
            OnWall(scene.pCurved, Direction::LineDirectionOrArcRadial, 0.5), kViewScale);
        // The elevation: the east wall's top seen from the south wall's start, and an arch over the
        // south wall, 1500 mm high.
        kiv::ITemporaryArcDimension* pRise =
            kiv::ITemporaryArcDimension::Create(scene.pElevation, Point(orra::Vector3d(7000, 4000, 3000)),
                                                Vertex(orra::Vector3d::Zero, orra::Vector3d::UnitX), kViewScale);
        kiv::ITemporaryArcBy3PtsDimension* pArch = kiv::ITemporaryArcBy3PtsDimension::Create(
            scene.pElevation, Point(orra::Vector3d::Zero), Point(orra::Vector3d(6000, 0, 0)),
            Point(orra::Vector3d(3000, 0, 1500)), kViewScale);
        if (pJoint == nullptr || pCurved == nullptr || pRise == nullptr || pArch == nullptr)
        {
            std::printf("    not created\n");
            return;
        }
        // Their creation sets no target element: the plan's two follow their walls once given one.
        pJoint->SetTargetElementId(scene.pEast->GetElementId());
        pCurved->SetTargetElementId(scene.pCurved->GetElementId());
        shown = {{"plan: joint of south and east wall", pJoint},
                 {"plan: curved wall, three points", pCurved},
                 {"elevation: east wall top", pRise},
                 {"elevation: arch over the south wall", pArch}};
        for (const Shown& s : shown)
            Print(s.Name, s.pDimension);
        doc.Regenerate();
        std::printf("  drawn: %zu shapes in the plan, %zu in the elevation\n", ShapesDrawn(doc, scene.pPlan),
                    ShapesDrawn(doc, scene.pElevation));

        // The east wall moves 1000 mm west, back to the joint, and the curved wall opens to a half
        // circle; regeneration runs the update of every dimension on them.
        const orra::IElementPosition* pEast = scene.pEast->GetElementPosition();
        const orra::Vector3d eastStart = pEast->GetControlPoint(0) - orra::Vector3d(1000, 0, 0);
        const orra::Vector3d eastEnd = pEast->GetControlPoint(1) - orra::Vector3d(1000, 0, 0);
        const size_t executionsBefore = doc.GetHostRegenerator()->GetExecutions().size();
        doc.SetElementPosition(scene.pEast->GetElementId(), {eastStart, eastEnd},
                               {orra::Coordinate3d(eastStart, eastEnd - eastStart, orra::Vector3d::UnitZ)});
        MoveArcWall(doc, *scene.pCurved, orra::Vector3d(0, 4000, 0), orra::Vector3d(6000, 4000, 0),
                    orra::Vector3d(3000, 7000, 0));
        doc.Regenerate();
        std::printf("  east wall moved to %s - %s, curved wall now through (3000, 7000, 0) to (6000, 4000, 0); "
                    "regeneration ran %zu calculators:\n",
                    Text(eastStart).c_str(), Text(eastEnd).c_str(),
                    doc.GetHostRegenerator()->GetExecutions().size() - executionsBefore);
        for (const Shown& s : shown)
            Print(s.Name, s.pDimension);
        std::printf("  drawn again: %zu shapes in the plan, %zu in the elevation\n", ShapesDrawn(doc, scene.pPlan),
                    ShapesDrawn(doc, scene.pElevation));
    }
}
