// Example section: length dimensions on the walls in the plan and in the elevation, made
// through the exported interfaces with each of the three text sides; drawn, the wall moved and
// the model regenerated, drawn again. (The pictures of the views follow in the grip section.)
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
        // The offsets are 16 and 52 model units at view scale 1: at 20 the witness lines start 320 mm
        // from the references and the dimension lines lie 1040 mm further, against walls some
        // metres long.
        constexpr double kViewScale = 20.0;

        const char* SideName(kiv::TemporaryLengthDimensionTextSideType side)
        {
            switch (side)
            {
            case kiv::TemporaryLengthDimensionTextSideType::Auto:
                return "0 (auto)";
            case kiv::TemporaryLengthDimensionTextSideType::Left:
                return "1 (left)";
            case kiv::TemporaryLengthDimensionTextSideType::Right:
                return "2 (right)";
            }
            return "?";
        }

        using Direction = kiv::PositioningReferenceDirectionType;
        using RefPtr = orra::OwnerPtr<kiv::ITemporaryDimensionReference>;

        // A reference on a wall's position: at the point of the factor along its position line
        // (0 its start, 1 its end), or at the origin of its coordinate system.
        struct OnWall
        {
            const orra::PlainElement* pWall;
            Direction Type;
            double Factor;

            RefPtr Create() const
            {
                if (Type == Direction::ElementCoordinateXAxis)
                    return RefPtr(
                        kiv::ITemporaryDimensionPositioningReference::Create(pWall, Type, orra::Vector3d::Zero));
                return RefPtr(kiv::ITemporaryDimensionPositioningReference::Create(pWall, Type, Factor));
            }
        };

        struct Planned
        {
            const char* Name;
            orra::ModelView* pView;
            OnWall Target; // on the wall measured and followed
            OnWall Other;
            kiv::TemporaryLengthDimensionTextSideType Side;
        };

        void Print(const char* name, const kiv::ITemporaryLengthDimension* pDimension)
        {
            orra::Vector3d p1, d1, p2, d2;
            const bool grips = pDimension->GetGripPoints(p1, d1, p2, d2);
            std::printf("    %-26s side %-9s value %8.3f  %s\n", name, SideName(pDimension->GetTextSideType()),
                        pDimension->GetValue(), pDimension->IsValid() ? "valid" : "invalid");
            std::printf("    %-26s direction %s, text at %s\n", "", Text(pDimension->GetDirection()).c_str(),
                        Text(pDimension->GetTextPosition().GetOrigin()).c_str());
            if (grips)
                std::printf("    %-26s grip positions %s and %s\n", "", Text(p1).c_str(), Text(p2).c_str());
        }
    }

    void ShowLengthDimensions(Scene& scene)
    {
        using Side = kiv::TemporaryLengthDimensionTextSideType;
        orra::Document& doc = scene.Doc;
        std::printf("\nLength dimensions (view scale %g; references: positioning references on the walls)\n",
                    kViewScale);

        const Direction along = Direction::LineDirectionOrArcRadial;
        const Planned planned[] = {
            {"plan: south wall", scene.pPlan, {scene.pSouth, along, 0.0}, {scene.pSouth, along, 1.0}, Side::Auto},
            // The east wall rises: its direction is measured where it shows in the plan.
            {"plan: east wall", scene.pPlan, {scene.pEast, along, 0.0}, {scene.pEast, along, 1.0}, Side::Right},
            {"plan: south start to east",
             scene.pPlan,
             {scene.pEast, Direction::CurveTangent, 1.0},
             {scene.pSouth, Direction::ElementCoordinateXAxis, 0.0},
             Side::Right},
            {"elevation: south wall",
             scene.pElevation,
             {scene.pSouth, along, 0.0},
             {scene.pSouth, along, 1.0},
             Side::Auto},
            {"elevation: east wall rise",
             scene.pElevation,
             {scene.pEast, along, 0.0},
             {scene.pEast, along, 1.0},
             Side::Left},
        };
        std::vector<kiv::ITemporaryLengthDimension*> dimensions;
        for (const Planned& p : planned)
        {
            kiv::ITemporaryLengthDimension* pDimension = kiv::ITemporaryLengthDimension::Create(
                p.pView, p.Target.Create(), p.Other.Create(), kViewScale, kiv::TemporaryDimensionDrivedType::Default,
                p.Target.pWall->GetElementId(), false);
            if (pDimension == nullptr)
            {
                std::printf("    %s: not created\n", p.Name);
                return;
            }
            pDimension->SetTextSideType(p.Side);
            dimensions.push_back(pDimension);
            Print(p.Name, pDimension);
        }
        doc.Regenerate();
        std::printf("  drawn: %zu shapes in the plan, %zu in the elevation\n", ShapesDrawn(doc, scene.pPlan),
                    ShapesDrawn(doc, scene.pElevation));

        // The east wall moves 1000 mm east; regeneration runs the update of every dimension on it,
        // which copies its references and recomputes its data from the moved wall.
        const orra::IElementPosition* pEast = scene.pEast->GetElementPosition();
        const orra::Vector3d eastStart = pEast->GetControlPoint(0) + orra::Vector3d(1000, 0, 0);
        const orra::Vector3d eastEnd = pEast->GetControlPoint(1) + orra::Vector3d(1000, 0, 0);
        const size_t executionsBefore = doc.GetHostRegenerator()->GetExecutions().size();
        doc.SetElementPosition(scene.pEast->GetElementId(), {eastStart, eastEnd},
                               {orra::Coordinate3d(eastStart, eastEnd - eastStart, orra::Vector3d::UnitZ)});
        doc.Regenerate();
        std::printf("  east wall moved to %s - %s; regeneration ran %zu calculators:\n", Text(eastStart).c_str(),
                    Text(eastEnd).c_str(), doc.GetHostRegenerator()->GetExecutions().size() - executionsBefore);
        for (size_t i = 0; i < dimensions.size(); ++i)
            Print(planned[i].Name, dimensions[i]);
        std::printf("  drawn again: %zu shapes in the plan, %zu in the elevation\n", ShapesDrawn(doc, scene.pPlan),
                    ShapesDrawn(doc, scene.pElevation));
    }
}
