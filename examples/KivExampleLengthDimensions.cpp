// Example section: length dimensions on the walls in the plan and in the elevation, made
// through the exported interfaces with each of the three text sides; drawn, the wall moved and
// the model regenerated, drawn again; one SVG picture per view.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ITemporaryDimension.h"
#include "ITemporaryDimensionReference.h"
#include "KivExampleScene.h"
#include "OrraCoordinate3d.h"

#ifndef KIV_EXAMPLE_PICTURE_DIR
#define KIV_EXAMPLE_PICTURE_DIR "example-pictures"
#endif

namespace example
{
    namespace
    {
        // The offsets are 16 and 52 model units at view scale 1; the walls are a few units long.
        constexpr double kViewScale = 0.05;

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

        // A fixed point standing for one end of a wall (the index of that end), measuring along zAxis.
        orra::OwnerPtr<kiv::ITemporaryDimensionReference> WallEnd(const orra::IElement* pWall, int end,
                                                                  const orra::Vector3d& zAxis)
        {
            const orra::Vector3d point = pWall->GetElementPosition()->GetControlPoint(end);
            return orra::OwnerPtr<kiv::ITemporaryDimensionReference>(
                kiv::ITemporaryDimensionProxyReference::Create(orra::Coordinate3d(point, zAxis), end));
        }

        struct Planned
        {
            const char* Name;
            orra::ModelView* pView;
            orra::PlainElement* pTarget; // the wall measured and followed
            int TargetEnd;
            orra::PlainElement* pOther;
            int OtherEnd;
            orra::Vector3d Axis;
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

        size_t ShapesDrawn(orra::Document& doc, const orra::ModelView* pView)
        {
            doc.ClearDrawRecords();
            doc.Draw(pView);
            size_t shapes = 0;
            for (const orra::DrawRecord& record : doc.GetDrawRecords())
                shapes += record.ShapeCreated ? 1 : 0;
            return shapes;
        }
    }

    void ShowLengthDimensions(Scene& scene)
    {
        using Side = kiv::TemporaryLengthDimensionTextSideType;
        orra::Document& doc = scene.Doc;
        std::printf("\nLength dimensions (view scale %.2f; references: fixed proxy points at the wall ends)\n",
                    kViewScale);

        const Planned planned[] = {
            {"plan: south wall", scene.pPlan, scene.pSouth, 0, scene.pSouth, 1, orra::Vector3d::UnitX, Side::Auto},
            {"plan: east wall across", scene.pPlan, scene.pEast, 0, scene.pEast, 1, orra::Vector3d::UnitY, Side::Right},
            {"plan: corner to east end", scene.pPlan, scene.pEast, 1, scene.pSouth, 0, orra::Vector3d::UnitX, Side::Left},
            {"elevation: south wall", scene.pElevation, scene.pSouth, 0, scene.pSouth, 1, orra::Vector3d::UnitX,
             Side::Auto},
            {"elevation: east wall rise", scene.pElevation, scene.pEast, 0, scene.pEast, 1, orra::Vector3d::UnitZ,
             Side::Right},
        };
        std::vector<kiv::ITemporaryLengthDimension*> dimensions;
        for (const Planned& p : planned)
        {
            kiv::ITemporaryLengthDimension* pDimension = kiv::ITemporaryLengthDimension::Create(
                p.pView, WallEnd(p.pTarget, p.TargetEnd, p.Axis), WallEnd(p.pOther, p.OtherEnd, p.Axis), kViewScale,
                kiv::TemporaryDimensionDrivedType::Default, p.pTarget->GetElementId(), false);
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

        // The east wall moves one unit east. Regeneration runs the update of every dimension that
        // follows it: the references are copied and the data recomputed. A proxy reference is a
        // fixed point, so those values stay; a reference on the wall's position would follow it.
        const orra::ElementId eastId = scene.pEast->GetElementId();
        const orra::IElementPosition* pEast = scene.pEast->GetElementPosition();
        const orra::Vector3d eastStart = pEast->GetControlPoint(0) + orra::Vector3d(1, 0, 0);
        const orra::Vector3d eastEnd = pEast->GetControlPoint(1) + orra::Vector3d(1, 0, 0);
        const size_t executionsBefore = doc.GetHostRegenerator()->GetExecutions().size();
        doc.SetElementPosition(eastId, {eastStart, eastEnd},
                               {orra::Coordinate3d(eastStart, eastEnd - eastStart, orra::Vector3d::UnitZ)});
        doc.Regenerate();
        std::printf("  east wall moved to %s - %s; regeneration ran %zu calculators\n", Text(eastStart).c_str(),
                    Text(eastEnd).c_str(), doc.GetHostRegenerator()->GetExecutions().size() - executionsBefore);

        // What the dimensions measure once their points on the east wall sit on the moved wall.
        auto moveOnEastWall = [&](kiv::ITemporaryDimensionReference* pRef, const orra::PlainElement* pWall, int end,
                                  const orra::Vector3d& axis) {
            auto* pProxy = pRef ? static_cast<kiv::ITemporaryDimensionProxyReference*>(
                                      pRef->QueryObject(kiv::ITemporaryDimensionProxyReference::ClassType()))
                                : nullptr;
            if (pProxy != nullptr && pWall == scene.pEast)
                pProxy->SetCoordinate(orra::Coordinate3d(end == 0 ? eastStart : eastEnd, axis));
        };
        for (size_t i = 0; i < dimensions.size(); ++i)
        {
            const Planned& p = planned[i];
            moveOnEastWall(dimensions[i]->GetTargetRef(), p.pTarget, p.TargetEnd, p.Axis);
            moveOnEastWall(dimensions[i]->GetOtherRef(), p.pOther, p.OtherEnd, p.Axis);
            dimensions[i]->Update();
        }
        std::printf("  with the east wall's points moved along:\n");
        for (size_t i = 0; i < dimensions.size(); ++i)
            Print(planned[i].Name, dimensions[i]);
        std::printf("  drawn again: %zu shapes in the plan, %zu in the elevation\n", ShapesDrawn(doc, scene.pPlan),
                    ShapesDrawn(doc, scene.pElevation));

        // One picture per view, of what it drew last.
        const std::filesystem::path folder = KIV_EXAMPLE_PICTURE_DIR;
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        const std::pair<const char*, orra::ModelView*> views[] = {{"plan.svg", scene.pPlan},
                                                                   {"elevation.svg", scene.pElevation}};
        for (const auto& [file, pView] : views)
        {
            doc.Draw(pView);
            const std::string path = (folder / file).string();
            std::printf("  picture %s: %s\n", path.c_str(), WriteViewPicture(scene, *pView, path) ? "written" : "not written");
        }
    }
}
