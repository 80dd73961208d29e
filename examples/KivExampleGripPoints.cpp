// Example section: grip points. A length dimension made with driven type 2 on its target wall
// gets two grip elements; one in each view is dragged through the host's move driver (each step
// hands over the total move since the drag began) and shows where its end would go. The
// pictures are drawn while they are dragged; then the target wall changes, and regeneration
// clears both shadows.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ITemporaryDimension.h"
#include "ITemporaryDimensionGripPoint.h"
#include "ITemporaryDimensionReference.h"
#include "KivExampleScene.h"
#include "KivTemporaryDimensionCommonUtils.h"
#include "OrraCoordinate3d.h"
#include "OrraNdbSchema.h"
#include "OrraRegenerator.h"

#ifndef KIV_EXAMPLE_PICTURE_DIR
#define KIV_EXAMPLE_PICTURE_DIR "example-pictures"
#endif

namespace example
{
    namespace
    {
        constexpr double kViewScale = 20.0;
        using Direction = kiv::PositioningReferenceDirectionType;
        using RefPtr = orra::OwnerPtr<kiv::ITemporaryDimensionReference>;

        // What a grip persists, read through its class schema as the host's object database reads
        // it (the grip's interface offers no getter of its shadow).
        struct Persisted
        {
            orra::Vector3d Shadow;
            orra::Vector3d Mouse;
            bool HasShadow = false;
        };

        Persisted ReadPersisted(orra::Document& doc, const orra::ElementId& gripId)
        {
            Persisted persisted;
            const orra::GenericElement* pElement = doc.GetGenericElement(gripId);
            const orra::IExternalObject* pObject = pElement ? pElement->GetExternalObject() : nullptr;
            const auto* pPersisted = pObject ? static_cast<const orra::NdbObjectSchematic*>(
                                                   pObject->QueryObject(orra::NdbObjectSchematic::ClassType()))
                                             : nullptr;
            const orra::NdbClassSchema* pSchema = pPersisted ? pPersisted->GetClassSchema() : nullptr;
            if (pSchema == nullptr)
                return persisted;
            const char* base = reinterpret_cast<const char*>(pPersisted);
            for (const orra::NdbPropertySchema& property : pSchema->GetProperties())
            {
                if (property.Name == L"ShadowPosition")
                    std::memcpy(&persisted.Shadow, base + property.Offset, sizeof(orra::Vector3d));
                else if (property.Name == L"MousePosition")
                    std::memcpy(&persisted.Mouse, base + property.Offset, sizeof(orra::Vector3d));
                else if (property.Name == L"HasShadow")
                    std::memcpy(&persisted.HasShadow, base + property.Offset, sizeof(bool));
            }
            return persisted;
        }

        // The grip elements of a dimension, in order of their ids (the target end's first).
        std::vector<kiv::ITemporaryDimensionGripPoint*> GripsOf(orra::Document& doc,
                                                                const kiv::ITemporaryLengthDimension& dimension)
        {
            std::vector<kiv::ITemporaryDimensionGripPoint*> grips;
            for (const orra::ElementId& id : doc.GetElementIds())
                if (kiv::ITemporaryDimensionGripPoint* pGrip =
                        kiv::KivTemporaryDimensionCommonUtils::CastToTemporaryDimensionGripPoint(doc.GetElement(id)))
                    if (pGrip->GetTemporaryDimensionId() == dimension.GetElementId())
                        grips.push_back(pGrip);
            return grips;
        }

        const char* EndName(kiv::TemporaryDimensionGripPointType type)
        {
            return type == kiv::TemporaryDimensionGripPointType::TargetEnd ? "target end" : "other end";
        }

        orra::Vector3d ReferencePosition(const kiv::ITemporaryLengthDimension& dimension,
                                         const kiv::ITemporaryDimensionGripPoint& grip)
        {
            orra::Vector3d p1, d1, p2, d2;
            dimension.GetGripPoints(p1, d1, p2, d2);
            return grip.GetGripPointType() == kiv::TemporaryDimensionGripPointType::TargetEnd ? p1 : p2;
        }

        void PrintGrip(orra::Document& doc, const kiv::ITemporaryLengthDimension& dimension,
                       const kiv::ITemporaryDimensionGripPoint& grip)
        {
            const Persisted persisted = ReadPersisted(doc, grip.GetElementId());
            std::printf("      reference %s, mouse %s, shadow %s%s\n", Text(ReferencePosition(dimension, grip)).c_str(),
                        Text(persisted.Mouse).c_str(), Text(persisted.Shadow).c_str(),
                        persisted.HasShadow ? ", shadow drawn" : ", no shadow");
        }

        struct Dragged
        {
            const char* Name;
            kiv::ITemporaryLengthDimension* Dimension;
            kiv::ITemporaryDimensionGripPoint* Grip;
        };

        // One drag of a grip: each step gives the host the total move since the drag began.
        void Drag(orra::Document& doc, const Dragged& dragged, const std::vector<orra::Vector3d>& totals)
        {
            std::printf("    %s: drag the %s grip #%lld\n", dragged.Name, EndName(dragged.Grip->GetGripPointType()),
                        static_cast<long long>(dragged.Grip->GetElementId().AsInt64()));
            for (const orra::Vector3d& total : totals)
            {
                const bool moved = doc.MoveElement(dragged.Grip->GetElementId(), total);
                std::printf("      total move %s: %s\n", Text(total).c_str(), moved ? "shadow placed" : "refused");
                PrintGrip(doc, *dragged.Dimension, *dragged.Grip);
            }
        }
    }

    void ShowGripPoints(Scene& scene)
    {
        orra::Document& doc = scene.Doc;
        std::printf("\nGrip points (length dimensions on the south wall made with driven type 2, view scale %g)\n",
                    kViewScale);
        const Direction along = Direction::LineDirectionOrArcRadial;
        auto onSouth = [&scene, along](double factor)
        { return RefPtr(kiv::ITemporaryDimensionPositioningReference::Create(scene.pSouth, along, factor)); };

        struct Planned
        {
            const char* Name;
            orra::ModelView* pView;
            bool SingleSide;
        };
        const Planned planned[] = {{"plan, single-sided", scene.pPlan, true},
                                   {"elevation, both sides", scene.pElevation, false}};
        std::vector<Dragged> dragged;
        for (const Planned& p : planned)
        {
            kiv::ITemporaryLengthDimension* pDimension = kiv::ITemporaryLengthDimension::Create(
                p.pView, onSouth(0.0), onSouth(1.0), kViewScale, kiv::TemporaryDimensionDrivedType::WithGripPoints,
                scene.pSouth->GetElementId(), p.SingleSide);
            if (pDimension == nullptr)
            {
                std::printf("    %s: not created\n", p.Name);
                return;
            }
            pDimension->SetTextSideType(kiv::TemporaryLengthDimensionTextSideType::Left);
            const std::vector<kiv::ITemporaryDimensionGripPoint*> grips = GripsOf(doc, *pDimension);
            std::printf("    %s: dimension #%lld, value %.3f, with %zu grip points\n", p.Name,
                        static_cast<long long>(pDimension->GetElementId().AsInt64()), pDimension->GetValue(),
                        grips.size());
            for (const kiv::ITemporaryDimensionGripPoint* pGrip : grips)
            {
                std::printf("      grip #%lld, %s, %s\n", static_cast<long long>(pGrip->GetElementId().AsInt64()),
                            EndName(pGrip->GetGripPointType()), pGrip->IsValid() ? "valid" : "invalid");
                PrintGrip(doc, *pDimension, *pGrip);
            }
            if (grips.size() != 2)
                return;
            // The plan's grip of the target end, the elevation's of the other end.
            dragged.push_back({p.Name, pDimension, grips[p.pView == scene.pPlan ? 0 : 1]});
        }
        doc.Regenerate();

        // In the plan: along the wall, past the other end, where the single-sided dimension stops
        // the shadow 0.01 short, and back. In the elevation the drag also goes along the view
        // direction (+Y), which the dragged point loses, and up, which only the guide line shows.
        Drag(doc, dragged[0], {{1500, 400, 0}, {7000, 650, 0}, {3800, 900, 0}});
        Drag(doc, dragged[1], {{-1200, 1500, 300}, {-2000, 3000, 500}});

        // The pictures, while both grips are dragged.
        WriteViewPictures(scene);

        // The south wall grows 500 mm; regeneration updates its dimensions, and their grips'
        // calculators, which read each dimension's update, clear the shadows and keep the positions.
        const orra::IElementPosition* pSouth = scene.pSouth->GetElementPosition();
        const orra::Vector3d start = pSouth->GetControlPoint(0);
        const orra::Vector3d end = pSouth->GetControlPoint(1) + orra::Vector3d(500, 0, 0);
        const size_t executionsBefore = doc.GetHostRegenerator()->GetExecutions().size();
        doc.SetElementPosition(scene.pSouth->GetElementId(), {start, end},
                               {orra::Coordinate3d(start, end - start, orra::Vector3d::UnitZ)});
        doc.Regenerate();
        const std::vector<orra::RegenExecutionRecord>& executions = doc.GetHostRegenerator()->GetExecutions();
        size_t gripCalculators = 0;
        for (size_t i = executionsBefore; i < executions.size(); ++i)
            gripCalculators +=
                executions[i].CalculatorName == L"TemporaryDimensionGripPointRegenerationCalculator" ? 1 : 0;
        std::printf("  south wall now ends at %s; regeneration ran %zu calculators, %zu of them grip calculators:\n",
                    Text(end).c_str(), executions.size() - executionsBefore, gripCalculators);
        for (const Dragged& d : dragged)
        {
            std::printf("    %s: value %.3f, the %s grip\n", d.Name, d.Dimension->GetValue(),
                        EndName(d.Grip->GetGripPointType()));
            PrintGrip(doc, *d.Dimension, *d.Grip);
        }
    }
}
