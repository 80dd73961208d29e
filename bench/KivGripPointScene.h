#pragma once
// The scene of the grip point benchmarks: one document with a plan view and one wall, and N
// single-sided length dimensions of 1000 along X, 2 apart, each made with driven type 2 on the
// wall and so with its two grip points; and the bare arithmetic of the drag rule.
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "ITemporaryDimension.h"
#include "ITemporaryDimensionGripPoint.h"
#include "ITemporaryDimensionReference.h"
#include "KivCommonStyles.h"
#include "KivTemporaryDimensionCommonUtils.h"
#include "OrraCoordinate3d.h"
#include "OrraDocument.h"
#include "OrraGraphicsElementShape.h"
#include "OrraNdbUtils.h"
#include "OrraRegenerator.h"

namespace kivbench
{
    struct GripScene
    {
        std::unique_ptr<orra::Document> Document;
        orra::ModelView* PlanView = nullptr;
        orra::ElementId Wall;
        std::vector<orra::ElementId> Dimensions;
        // The target end's grip of each dimension, then the other end's, in dimension order.
        std::vector<orra::ElementId> TargetGrips;
        std::vector<orra::ElementId> OtherGrips;
    };

    inline void ClearGripSceneJournals(orra::Document& document)
    {
        document.GetHostRegenerator()->ClearJournals();
        document.ClearMoveRecords();
        orra::NdbDataChangeUtils::ClearRecords();
    }

    // The dimension of index i; with grips when withGrips.
    inline kiv::ITemporaryLengthDimension* AddGripDimension(GripScene& scene, int64_t i, bool withGrips)
    {
        using RefPtr = orra::OwnerPtr<kiv::ITemporaryDimensionReference>;
        const double y = 2.0 * static_cast<double>(i);
        return kiv::ITemporaryLengthDimension::Create(
            scene.PlanView,
            RefPtr(kiv::ITemporaryDimensionDirectionReference::Create(
                orra::Coordinate3d(orra::Vector3d(0, y, 0), orra::Vector3d::UnitX))),
            RefPtr(kiv::ITemporaryDimensionDirectionReference::Create(
                orra::Coordinate3d(orra::Vector3d(1000, y, 0), orra::Vector3d::UnitX))),
            1.0,
            withGrips ? kiv::TemporaryDimensionDrivedType::WithGripPoints : kiv::TemporaryDimensionDrivedType::Default,
            scene.Wall, true);
    }

    // The view and the wall, without dimensions.
    inline std::unique_ptr<GripScene> BuildEmptyGripScene()
    {
        auto scene = std::make_unique<GripScene>();
        scene->Document = std::make_unique<orra::Document>();
        orra::Document& document = *scene->Document;
        scene->PlanView = document.CreateModelView(orra::Vector3d::Zero, orra::Vector3d::NegaUnitZ,
                                                   orra::Vector3d::UnitX, orra::Vector3d::UnitY, L"Plan");
        kiv::CommonModelStyles::AddTemporaryDimensionStyles(document);
        orra::PlainElement* pWall = document.CreatePlainElement(orra::BuiltInCategoryUniIdentities::BICU_WALL, L"Wall");
        document.SetElementPosition(pWall->GetElementId(), {orra::Vector3d(0, -10, 0), orra::Vector3d(1000, -10, 0)});
        document.SetElementModelShape(pWall->GetElementId(),
                                      orra::IGraphicsElementShape::Create(orra::GraphicsRenderLayer::Model));
        scene->Wall = pWall->GetElementId();
        return scene;
    }

    // Regenerates until every element is collected and no mark is pending.
    inline void SettleGripScene(GripScene& scene)
    {
        scene.Document->Regenerate();
        scene.Document->Regenerate();
        ClearGripSceneJournals(*scene.Document);
    }

    inline std::unique_ptr<GripScene> BuildGripScene(int64_t count)
    {
        std::unique_ptr<GripScene> scene = BuildEmptyGripScene();
        orra::Document& document = *scene->Document;
        for (int64_t i = 0; i < count; ++i)
        {
            kiv::ITemporaryLengthDimension* pDimension = AddGripDimension(*scene, i, true);
            const int64_t id = pDimension->GetElementId().AsInt64();
            scene->Dimensions.push_back(pDimension->GetElementId());
            // The creation makes the dimension's element, then its target end's grip, then its
            // other end's.
            scene->TargetGrips.push_back(orra::ElementId(id + 1));
            scene->OtherGrips.push_back(orra::ElementId(id + 2));
        }
        for (const std::vector<orra::ElementId>* grips : {&scene->TargetGrips, &scene->OtherGrips})
            for (const orra::ElementId& grip : *grips)
                if (kiv::KivTemporaryDimensionCommonUtils::CastToTemporaryDimensionGripPoint(
                        document.GetElement(grip)) == nullptr)
                    return nullptr;
        SettleGripScene(*scene);
        return scene;
    }

    // The drag rule as bare arithmetic on the same inputs: the dragged point projected onto the
    // work plane along the view direction; the target axis taken into the plane; the measured part
    // of the grips' span and the drag's part along the measured direction (two decompositions);
    // the stop of a single-sided dimension.
    struct DragArithmetic
    {
        orra::Vector3d Base{0, -16, 0};
        orra::Vector3d Other{1000, -16, 0};
        orra::Vector3d TargetAxis{1, 0, 0};
        orra::Vector3d PlaneOrigin{0, 0, 0};
        orra::Vector3d ViewDirection{0, 0, -1};

        orra::Vector3d Shadow(const orra::Vector3d& point, orra::Vector3d& mouse) const
        {
            const orra::Vector3d n = -ViewDirection;
            const double s = (PlaneOrigin - point).Dot(n) / ViewDirection.Dot(n);
            mouse = point + ViewDirection * s;
            const orra::Vector3d axis = (TargetAxis - n * TargetAxis.Dot(n)).Normalized();
            const orra::Vector3d measured = axis * (Other - Base).Dot(axis);
            const double length = measured.Length();
            const orra::Vector3d unit = measured / length;
            const orra::Vector3d drag = mouse - Base;
            const double along = drag.Dot(unit);
            orra::Vector3d move = unit * along;
            if (along > 1e-9 && std::fabs(along) > length + 1e-6)
                move = unit * (length - 0.01);
            return Base + move;
        }
    };
}
