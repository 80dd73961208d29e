// Grip points: one drag step through the host's move driver (the transformation component's
// Translate, the drag rule, three notified writes) on one grip, and on a different grip each
// cycle among N dimensions; beside it the bare arithmetic of the drag rule; and the heap one
// settled length dimension holds with its two grips, against the same dimension without them.
// Instruction counts of the same steps: counts/KivGripPointCounts.cpp.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "KivGripPointScene.h"
#include "KivTemporaryDimensionGripPoint.h"
#include "KivTemporaryLengthDimension.h"

namespace
{
    using orra::Vector3d;

    // The total moves of a drag, alternating: each step hands over the total since the drag began.
    Vector3d TotalMove(int64_t iteration) { return Vector3d((iteration & 1) ? 300.0 : 1300.0, 40.0, 0.0); }

    void GripDragStep(benchmark::State& state)
    {
        std::unique_ptr<kivbench::GripScene> scene = kivbench::BuildGripScene(1);
        if (!scene)
        {
            state.SkipWithError("no grip points");
            return;
        }
        orra::Document& document = *scene->Document;
        const orra::ElementId grip = scene->TargetGrips[0];
        int64_t iteration = 0;
        int64_t placed = 0;
        for (auto _ : state)
        {
            placed += document.MoveElement(grip, TotalMove(iteration)) ? 1 : 0;
            if ((++iteration & 4095) == 0)
                kivbench::ClearGripSceneJournals(document);
        }
        state.counters["shadows_placed"] =
            benchmark::Counter(static_cast<double>(placed), benchmark::Counter::kAvgIterations);
    }

    // A different grip each cycle, stepping through the dimensions far apart, so that what it
    // reads is seldom in the caches.
    void GripDragStepAcrossDimensions(benchmark::State& state)
    {
        const int64_t count = state.range(0);
        std::unique_ptr<kivbench::GripScene> scene = kivbench::BuildGripScene(count);
        if (!scene)
        {
            state.SkipWithError("no grip points");
            return;
        }
        orra::Document& document = *scene->Document;
        // A stride with no common divisor with any count used here.
        constexpr int64_t kStride = 7919;
        int64_t iteration = 0;
        int64_t index = 0;
        for (auto _ : state)
        {
            const std::vector<orra::ElementId>& grips = (iteration & 1) ? scene->OtherGrips : scene->TargetGrips;
            benchmark::DoNotOptimize(document.MoveElement(grips[static_cast<size_t>(index)], TotalMove(iteration)));
            index = (index + kStride) % count;
            if ((++iteration & 4095) == 0)
                kivbench::ClearGripSceneJournals(document);
        }
    }

    void GripDragArithmetic(benchmark::State& state)
    {
        kivbench::DragArithmetic arithmetic;
        int64_t iteration = 0;
        for (auto _ : state)
        {
            benchmark::DoNotOptimize(arithmetic);
            Vector3d point = arithmetic.Base + TotalMove(iteration++);
            benchmark::DoNotOptimize(point);
            Vector3d mouse;
            const Vector3d shadow = arithmetic.Shadow(point, mouse);
            benchmark::DoNotOptimize(shadow);
            benchmark::DoNotOptimize(mouse);
        }
    }

    size_t HeapInUse()
    {
        malloc_trim(0);
        return mallinfo2().uordblks;
    }

    // The heap 1 000 settled length dimensions hold, with and without their grips (each grip an
    // element with its grip object and three components, and the host's bookkeeping for it), and
    // what deleting the dimensions with their grips hands back.
    void GripPointHeapBytes(benchmark::State& state)
    {
        constexpr int64_t kCount = 1000;
        for (auto _ : state)
        {
            state.PauseTiming();
            double held[2] = {0, 0};
            double released = 0;
            for (int withGrips = 0; withGrips < 2; ++withGrips)
            {
                std::unique_ptr<kivbench::GripScene> scene = kivbench::BuildEmptyGripScene();
                kivbench::SettleGripScene(*scene);
                const size_t before = HeapInUse();
                for (int64_t i = 0; i < kCount; ++i)
                    kivbench::AddGripDimension(*scene, i, withGrips != 0);
                kivbench::SettleGripScene(*scene);
                const size_t after = HeapInUse();
                held[withGrips] = static_cast<double>(after - before) / static_cast<double>(kCount);
                if (withGrips == 0)
                    continue;
                for (const orra::ElementId& id : scene->Document->GetElementIds())
                    if (kiv::KivTemporaryDimensionCommonUtils::CastToTemporaryDimensionGripPoint(
                            scene->Document->GetElement(id)) != nullptr ||
                        kiv::ITemporaryLengthDimension::Get(scene->Document->GetElement(id)) != nullptr)
                        scene->Document->DeleteElement(id);
                kivbench::SettleGripScene(*scene);
                released = static_cast<double>(after - HeapInUse()) / static_cast<double>(kCount);
            }
            state.counters["held_bytes_per_dimension_without_grips"] = held[0];
            state.counters["held_bytes_per_dimension_with_grips"] = held[1];
            state.counters["held_bytes_per_grip"] = (held[1] - held[0]) / 2.0;
            state.counters["released_bytes_per_dimension_with_grips"] = released;
            state.ResumeTiming();
        }
        state.counters["sizeof_grip"] = sizeof(kiv::TemporaryDimensionGripPoint);
    }

    const bool s_registered = []
    {
        benchmark::RegisterBenchmark("GripDragStep", &GripDragStep)->Unit(benchmark::kNanosecond);
        for (int64_t count : {int64_t(1000), int64_t(10000)})
            benchmark::RegisterBenchmark("GripDragStepAcrossDimensions", &GripDragStepAcrossDimensions)
                ->Arg(count)
                ->Unit(benchmark::kNanosecond);
        benchmark::RegisterBenchmark("GripDragArithmetic", &GripDragArithmetic);
        benchmark::RegisterBenchmark("GripPointHeapBytes", &GripPointHeapBytes)->Iterations(1);
        return true;
    }();
}
