// The length dimension: one update and shape build beside the bare arithmetic of its data
// computation; one moved target wall among N length dimensions, each on its own wall; and the
// heap one length dimension holds.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "ITemporaryDimension.h"
#include "ITemporaryDimensionReference.h"
#include "KivBenchScene.h"
#include "KivCommonStyles.h"
#include "KivTemporaryLengthDimension.h"
#include "KivTemporaryLengthDimensionData.h"
#include "OrraCoordinate3d.h"
#include "OrraDocument.h"
#include "OrraGraphicsElementShape.h"
#include "OrraNdbUtils.h"
#include "OrraRegenerator.h"

namespace
{
    using orra::Vector3d;
    using RefPtr = orra::OwnerPtr<kiv::ITemporaryDimensionReference>;

    // N walls along X, 2 apart, each measured by a length dimension from a fixed point 20 west
    // of its start to the start itself, taken by a positioning reference on the wall's
    // coordinate system: the dimension follows its wall.
    struct LengthScene
    {
        std::unique_ptr<orra::Document> Document;
        orra::ModelView* PlanView = nullptr;
        std::vector<orra::ElementId> Walls;
        std::vector<kiv::ITemporaryLengthDimension*> Dimensions;
    };

    orra::PlainElement* AddWall(orra::Document& document, double y)
    {
        const Vector3d start(0, y, 0);
        const Vector3d end(10, y, 0);
        orra::PlainElement* pWall = document.CreatePlainElement(orra::BuiltInCategoryUniIdentities::BICU_WALL, L"Wall");
        document.SetElementPosition(pWall->GetElementId(), {start, end},
                                    {orra::Coordinate3d(start, end - start, Vector3d::UnitY)});
        document.SetElementModelShape(pWall->GetElementId(),
                                      orra::IGraphicsElementShape::Create(orra::GraphicsRenderLayer::Model));
        return pWall;
    }

    kiv::ITemporaryLengthDimension* AddDimension(orra::ModelView* pView, const orra::PlainElement* pWall, double y)
    {
        return kiv::ITemporaryLengthDimension::Create(
            pView,
            RefPtr(kiv::ITemporaryDimensionPositioningReference::Create(
                pWall, kiv::PositioningReferenceDirectionType::ElementCoordinateXAxis, Vector3d::Zero)),
            RefPtr(kiv::ITemporaryDimensionDirectionReference::Create(
                orra::Coordinate3d(Vector3d(-20, y, 0), Vector3d::UnitX))),
            1.0, kiv::TemporaryDimensionDrivedType::Default, pWall->GetElementId(), false);
    }

    void ClearJournals(orra::Document& document)
    {
        document.GetHostRegenerator()->ClearJournals();
        orra::NdbDataChangeUtils::ClearRecords();
        orra::NdbObjectCopyUtils::ClearRecords();
    }

    // Regenerates until every element is collected and no mark is pending.
    void Settle(orra::Document& document)
    {
        document.Regenerate();
        document.Regenerate();
        ClearJournals(document);
    }

    std::unique_ptr<LengthScene> BuildLengthScene(int64_t count)
    {
        auto scene = std::make_unique<LengthScene>();
        scene->Document = std::make_unique<orra::Document>();
        scene->PlanView = scene->Document->CreateModelView(Vector3d::Zero, Vector3d::NegaUnitZ, Vector3d::UnitX,
                                                           Vector3d::UnitY, L"Plan");
        kiv::CommonModelStyles::AddTemporaryDimensionStyles(*scene->Document);
        scene->Walls.reserve(static_cast<size_t>(count));
        scene->Dimensions.reserve(static_cast<size_t>(count));
        for (int64_t i = 0; i < count; ++i)
        {
            const double y = 2.0 * static_cast<double>(i);
            orra::PlainElement* pWall = AddWall(*scene->Document, y);
            scene->Walls.push_back(pWall->GetElementId());
            scene->Dimensions.push_back(AddDimension(scene->PlanView, pWall, y));
        }
        Settle(*scene->Document);
        return scene;
    }

    // The settled scene of that size, built on first use; one at a time, so that a large one
    // does not weigh on the next.
    LengthScene& SharedLengthScene(int64_t count)
    {
        static std::unique_ptr<LengthScene> s_scene;
        if (!s_scene || static_cast<int64_t>(s_scene->Walls.size()) != count)
        {
            kivbench::ReleaseSharedScenes();
            s_scene.reset();
            kivbench::ReleaseFreedMemory();
            s_scene = BuildLengthScene(count);
        }
        return *s_scene;
    }

    // The user moves one wall; its dimension follows in the next regeneration.
    void LengthMoveOneTargetCycle(benchmark::State& state)
    {
        LengthScene& scene = SharedLengthScene(state.range(0));
        orra::Document& document = *scene.Document;
        const size_t middle = scene.Walls.size() / 2;
        const orra::ElementId wall = scene.Walls[middle];
        const Vector3d start = document.GetElement(wall)->GetElementPosition()->GetControlPoint(0);
        const Vector3d end = document.GetElement(wall)->GetElementPosition()->GetControlPoint(1);
        // One cycle before timing: from then on every cycle finds the dimension the previous one
        // updated stale, as in an editing session.
        document.SetElementPosition(wall, {start, end});
        document.Regenerate();
        ClearJournals(document);
        orra::Regenerator& regenerator = *document.GetHostRegenerator();
        int64_t iteration = 0;
        size_t executed = 0;
        for (auto _ : state)
        {
            const Vector3d offset((iteration & 1) ? 0.0 : 0.5, 0, 0);
            const size_t executionsBefore = regenerator.GetExecutions().size();
            document.SetElementPosition(wall, {start + offset, end + offset},
                                        {orra::Coordinate3d(start + offset, end - start, Vector3d::UnitY)});
            document.Regenerate();
            executed += regenerator.GetExecutions().size() - executionsBefore;
            if ((++iteration & 4095) == 0)
                ClearJournals(document);
        }
        state.counters["calculators_executed"] =
            benchmark::Counter(static_cast<double>(executed), benchmark::Counter::kAvgIterations);
        ClearJournals(document);
    }

    // ---- one dimension --------------------------------------------------------------------------
    // The worked case in a plan view: target (0, 0, 0), other (100, 20, 0), Z axes along X.
    struct OneDimension
    {
        orra::Document Document;
        orra::ModelView* PlanView = nullptr;
        kiv::TemporaryLengthDimension* Dimension = nullptr;
        size_t StyleCount = 0;

        OneDimension()
        {
            PlanView = Document.CreateModelView(Vector3d::Zero, Vector3d::NegaUnitZ, Vector3d::UnitX, Vector3d::UnitY,
                                                L"Plan");
            kiv::CommonModelStyles::AddTemporaryDimensionStyles(Document);
            kiv::ITemporaryLengthDimension* pDimension = kiv::ITemporaryLengthDimension::Create(
                PlanView,
                RefPtr(kiv::ITemporaryDimensionDirectionReference::Create(
                    orra::Coordinate3d(Vector3d::Zero, Vector3d::UnitX))),
                RefPtr(kiv::ITemporaryDimensionDirectionReference::Create(
                    orra::Coordinate3d(Vector3d(100, 20, 0), Vector3d::UnitX))),
                1.0, kiv::TemporaryDimensionDrivedType::Default, orra::ElementId::InvalidID, false);
            pDimension->SetTextSideType(kiv::TemporaryLengthDimensionTextSideType::Left);
            Dimension = static_cast<kiv::TemporaryLengthDimension*>(
                pDimension->QueryObject(kiv::TemporaryLengthDimension::ClassType()));
            StyleCount = Document.GetGraphicsStyleIds().size();
            ClearJournals(Document);
        }

        // Removes the style elements the shape builds added.
        void RemoveNewStyles()
        {
            const std::vector<orra::ElementId> styles = Document.GetGraphicsStyleIds();
            for (size_t i = StyleCount; i < styles.size(); ++i)
                Document.DeleteElement(styles[i]);
            ClearJournals(Document);
        }
    };

    // Shapes kept between the untimed clean-ups, so that a pause does not weigh on every build.
    constexpr size_t kShapesPerCleanUp = 256;

    void LengthUpdateAndShapeBuild(benchmark::State& state)
    {
        OneDimension scene;
        std::vector<orra::OwnerPtr<orra::IGraphicsElementShape>> shapes;
        shapes.reserve(kShapesPerCleanUp);
        for (auto _ : state)
        {
            scene.Dimension->Update();
            shapes.push_back(scene.Dimension->GetElementShape());
            if (shapes.size() == kShapesPerCleanUp)
            {
                state.PauseTiming();
                shapes.clear();
                scene.RemoveNewStyles();
                state.ResumeTiming();
            }
        }
        shapes.clear();
        scene.RemoveNewStyles();
    }

    void LengthUpdate(benchmark::State& state)
    {
        OneDimension scene;
        int64_t iteration = 0;
        for (auto _ : state)
        {
            scene.Dimension->Update();
            if ((++iteration & 4095) == 0)
                ClearJournals(scene.Document);
        }
    }

    // What the data computation computes, as bare arithmetic on the same inputs: the two
    // origins projected onto the work plane, the measuring axis in it, the dimension points along
    // the witness direction and the other end by one more projection.
    void LengthDataArithmetic(benchmark::State& state)
    {
        Vector3d targetOrigin(0, 0, 0), otherOrigin(100, 20, 0), zAxis(1, 0, 0);
        Vector3d planeOrigin(0, 0, 0), viewDirection(0, 0, -1);
        double viewScale = 1.0;
        for (auto _ : state)
        {
            benchmark::DoNotOptimize(targetOrigin);
            benchmark::DoNotOptimize(otherOrigin);
            benchmark::DoNotOptimize(zAxis);
            benchmark::DoNotOptimize(planeOrigin);
            benchmark::DoNotOptimize(viewDirection);
            benchmark::DoNotOptimize(viewScale);
            const Vector3d n = -viewDirection;
            const Vector3d p = targetOrigin - n * (targetOrigin - planeOrigin).Dot(n);
            const Vector3d q = otherOrigin - n * (otherOrigin - planeOrigin).Dot(n);
            const Vector3d axis = (zAxis - n * zAxis.Dot(n)).Normalized();
            const Vector3d d = (axis * (q - p).Dot(axis)).Normalized();
            const Vector3d w = n.Cross(d).Normalized();
            const Vector3d a = p + w * (16.0 * viewScale);
            const Vector3d t = a + w * (52.0 * viewScale);
            const Vector3d o = t + d * (q - t).Dot(d);
            const Vector3d b = q + (o - q).Normalized() * (16.0 * viewScale);
            benchmark::DoNotOptimize(a);
            benchmark::DoNotOptimize(t);
            benchmark::DoNotOptimize(o);
            benchmark::DoNotOptimize(b);
            benchmark::DoNotOptimize(d);
        }
    }

    // ---- memory ---------------------------------------------------------------------------------
    size_t HeapInUse()
    {
        malloc_trim(0);
        return mallinfo2().uordblks;
    }

    // The heap one length dimension holds: its element with components, the dimension, its data
    // and its two references, with the host's bookkeeping for the element, measured over 1 000
    // dimensions once they are settled, and what deleting them hands back.
    void LengthDimensionHeapBytes(benchmark::State& state)
    {
        constexpr int64_t kCount = 1000;
        for (auto _ : state)
        {
            state.PauseTiming();
            orra::Document document;
            orra::ModelView* pView = document.CreateModelView(Vector3d::Zero, Vector3d::NegaUnitZ, Vector3d::UnitX,
                                                              Vector3d::UnitY, L"Plan");
            std::vector<orra::PlainElement*> walls;
            for (int64_t i = 0; i < kCount; ++i)
                walls.push_back(AddWall(document, 2.0 * static_cast<double>(i)));
            Settle(document);
            const size_t before = HeapInUse();
            std::vector<orra::ElementId> dimensions;
            for (int64_t i = 0; i < kCount; ++i)
                dimensions.push_back(AddDimension(pView, walls[i], 2.0 * static_cast<double>(i))->GetElementId());
            Settle(document);
            const size_t held = HeapInUse();
            for (const orra::ElementId& id : dimensions)
                document.DeleteElement(id);
            Settle(document);
            const size_t after = HeapInUse();
            state.counters["held_bytes_per_dimension"] =
                static_cast<double>(held - before) / static_cast<double>(kCount);
            state.counters["released_bytes_per_dimension"] =
                static_cast<double>(held - after) / static_cast<double>(kCount);
            state.ResumeTiming();
        }
        state.counters["sizeof_dimension"] = sizeof(kiv::TemporaryLengthDimension);
        state.counters["sizeof_data"] = sizeof(kiv::TemporaryLengthDimensionData);
    }

    const bool s_registered = []
    {
        for (int64_t count : {int64_t(1000), int64_t(100000)})
            benchmark::RegisterBenchmark("LengthMoveOneTargetCycle", &LengthMoveOneTargetCycle)
                ->Arg(count)
                ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("LengthUpdateAndShapeBuild", &LengthUpdateAndShapeBuild)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("LengthUpdate", &LengthUpdate)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("LengthDataArithmetic", &LengthDataArithmetic);
        benchmark::RegisterBenchmark("LengthDimensionHeapBytes", &LengthDimensionHeapBytes)->Iterations(1);
        return true;
    }();
}
