#pragma once
// The radius dimensions the radius benchmarks and instruction counts run on: in an elevation view
// (looking along +Y), N dimensions side by side, each the worked case moved 3 along X: the point
// on the arc at (3 i, 40, 300), the centre at (3 i, -10, 0), both direction references; radius 300.
#include <cstdint>
#include <memory>
#include <vector>

#include "ITemporaryDimension.h"
#include "ITemporaryDimensionReference.h"
#include "KivTemporaryRadiuDimension.h"
#include "OrraCoordinate3d.h"
#include "OrraDocument.h"
#include "OrraNdbUtils.h"
#include "OrraRegenerator.h"

namespace kivbench
{
    struct RadiusScene
    {
        std::unique_ptr<orra::Document> Document = std::make_unique<orra::Document>();
        orra::ModelView* ElevationView = nullptr;
        std::vector<kiv::TemporaryRadiuDimension*> Dimensions;

        static orra::Vector3d OnArcOrigin(int64_t i) { return orra::Vector3d(3.0 * static_cast<double>(i), 40, 300); }
        static orra::Vector3d CentreOrigin(int64_t i) { return orra::Vector3d(3.0 * static_cast<double>(i), -10, 0); }

        explicit RadiusScene(int64_t count)
        {
            using RefPtr = orra::OwnerPtr<kiv::ITemporaryDimensionReference>;
            ElevationView = Document->CreateModelView(orra::Vector3d::Zero, orra::Vector3d::UnitY,
                                                      orra::Vector3d::UnitX, orra::Vector3d::UnitZ, L"Elevation");
            Dimensions.reserve(static_cast<size_t>(count));
            for (int64_t i = 0; i < count; ++i)
            {
                kiv::ITemporaryRadiusDimension* pDimension = kiv::ITemporaryRadiusDimension::Create(
                    ElevationView,
                    RefPtr(kiv::ITemporaryDimensionDirectionReference::Create(
                        orra::Coordinate3d(OnArcOrigin(i), orra::Vector3d::UnitZ))),
                    RefPtr(kiv::ITemporaryDimensionDirectionReference::Create(
                        orra::Coordinate3d(CentreOrigin(i), orra::Vector3d::UnitZ))),
                    1.0);
                Dimensions.push_back(static_cast<kiv::TemporaryRadiuDimension*>(
                    pDimension->QueryObject(kiv::TemporaryRadiuDimension::ClassType())));
            }
            Document->Regenerate();
            Document->Regenerate();
            ClearJournals();
        }

        // The host's journals, which every write and regeneration adds to.
        void ClearJournals()
        {
            Document->GetHostRegenerator()->ClearJournals();
            orra::NdbDataChangeUtils::ClearRecords();
            orra::NdbObjectCopyUtils::ClearRecords();
        }
    };
}
