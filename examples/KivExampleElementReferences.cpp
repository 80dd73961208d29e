// Example section: references that follow the model. A positioning reference on the south wall
// (its middle, with the wall's tangent; and its coordinate system's axis shifted by offsets) and
// a graphics-node reference to the east wall's drawn axis and to its outer face, made
// through the exported interfaces; their frames in the plan and the elevation; then the south
// wall moves and the positioning reference follows it.
#include <cstdio>
#include <string>
#include <vector>

#include "ITemporaryDimensionReference.h"
#include "KivExampleScene.h"
#include "OrraGraphicsBRepFace.h"
#include "OrraGraphicsCurve3d.h"
#include "OrraGraphicsElementShape.h"
#include "OrraGraphicsNodeReference.h"
#include "OrraLine3d.h"

namespace example
{
    namespace
    {
        const int64_t kAxisNode = 1;
        const int64_t kFaceNode = 2;

        // The east wall drawn as its axis and its outer face (a 4000 long, 3000 high face in
        // the plane x = 6100).
        void DrawEastWall(Scene& scene)
        {
            const orra::ElementId id = scene.pEast->GetElementId();
            orra::OwnerPtr<orra::IGraphicsElementShape> shape =
                orra::IGraphicsElementShape::Create(orra::GraphicsRenderLayer::Model);
            shape->SetElementId(id);
            orra::OwnerPtr<orra::ILine3d> axis =
                orra::ILine3d::Create(orra::Vector3d(6000, 0, 0), orra::Vector3d(6000, 4000, 3000));
            orra::OwnerPtr<orra::IGraphicsCurve3d> axisNode = orra::IGraphicsCurve3d::Create(axis.get());
            axisNode->SetId(kAxisNode);
            shape->AddChild(orra::OwnerPtr<orra::IGraphicsNode>(std::move(axisNode)));
            orra::OwnerPtr<orra::IGraphicsBRepFace> face = orra::IGraphicsBRepFace::Create(
                orra::Vector3d(6100, 0, 0), orra::Vector3d(0, 1, 0), orra::Vector3d(0, 0, 1),
                {orra::Vector2d(0, 0), orra::Vector2d(4000, 0), orra::Vector2d(4000, 3000), orra::Vector2d(0, 3000)});
            face->SetId(kFaceNode);
            shape->AddChild(orra::OwnerPtr<orra::IGraphicsNode>(std::move(face)));
            scene.Doc.SetElementModelShape(id, std::move(shape));
        }

        std::string Frame(const orra::Coordinate3d& frame)
        {
            return "origin " + Text(frame.GetOrigin()) + " X " + Text(frame.GetX()) + " Z " + Text(frame.GetZ());
        }

        void ShowFrames(const Scene& scene, const char* name, const kiv::ITemporaryDimensionReference& reference)
        {
            std::printf("  %s\n", name);
            for (const orra::ModelView* pView : {static_cast<const orra::ModelView*>(scene.pPlan),
                                                 static_cast<const orra::ModelView*>(scene.pElevation)})
                std::printf("    %-16s %s\n", Narrow(pView->GetBasicInformation()->GetName()).c_str(),
                            Frame(reference.GetReferenceCoordinate(pView)).c_str());
        }
    }

    void ShowElementReferences(Scene& scene)
    {
        std::printf("\nReferences that follow the model\n");
        DrawEastWall(scene);
        using Type = kiv::PositioningReferenceDirectionType;
        orra::OwnerPtr<kiv::ITemporaryDimensionPositioningReference> middle =
            kiv::ITemporaryDimensionPositioningReference::Create(scene.pSouth, Type::CurveTangent, 0.5);
        orra::OwnerPtr<kiv::ITemporaryDimensionPositioningReference> shifted =
            kiv::ITemporaryDimensionPositioningReference::Create(scene.pSouth, Type::ElementCoordinateXAxis,
                                                                 orra::Vector3d(-1000, 500, 0));
        orra::OwnerPtr<kiv::ITemporaryDimensionGraphicsNodeReference> axis =
            kiv::ITemporaryDimensionGraphicsNodeReference::Create(
                orra::IGraphicsNodeReference::Create(scene.pEast->GetElementId(), {kAxisNode}));
        orra::OwnerPtr<kiv::ITemporaryDimensionGraphicsNodeReference> face =
            kiv::ITemporaryDimensionGraphicsNodeReference::Create(
                orra::IGraphicsNodeReference::Create(scene.pEast->GetElementId(), {kFaceNode}));

        ShowFrames(scene, "south wall, middle, along the wall (positioning, type 2, factor 0.5)", *middle);
        ShowFrames(scene, "south wall, start shifted by (-1000, 500, 0), against its X axis (positioning, type 0)",
                   *shifted);
        ShowFrames(scene, "east wall's drawn axis, projected into the view (graphics node)", *axis);
        ShowFrames(scene, "east wall's outer face (graphics node)", *face);

        const orra::IElementPosition* pPosition = scene.pSouth->GetElementPosition();
        const orra::Vector3d start = pPosition->GetControlPoint(0);
        const orra::Vector3d end = pPosition->GetControlPoint(1);
        const std::vector<orra::Coordinate3d> systems = pPosition->GetCoordinateSystems();
        const orra::Vector3d movedStart = start + orra::Vector3d(0, -2000, 0);
        scene.Doc.SetElementPosition(scene.pSouth->GetElementId(), {movedStart, end},
                                     {orra::Coordinate3d(movedStart, end - movedStart, orra::Vector3d::UnitZ)});
        std::printf("  the south wall now runs from %s to %s\n", Text(movedStart).c_str(), Text(end).c_str());
        ShowFrames(scene, "south wall, middle, along the wall", *middle);
        ShowFrames(scene, "south wall, start shifted", *shifted);
        // The wall goes back where it was for the sections after this one.
        scene.Doc.SetElementPosition(scene.pSouth->GetElementId(), {start, end}, systems);
        scene.Doc.Regenerate();
    }
}
