// The radius dimension: one update, and one update followed by a shape build, beside the bare
// arithmetic of its data computation; and the update of a different one of 100,000 radius
// dimensions each cycle, as an editing session meets them (cold caches).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "KivRadiusDimensionBenchScene.h"
#include "OrraGraphicsElementShape.h"

namespace
{
    using kivbench::RadiusScene;
    using orra::Vector3d;

    // Shapes kept between the untimed clean-ups, so that a pause does not weigh on every build.
    constexpr size_t kShapesPerCleanUp = 256;

    void RadiusUpdate(benchmark::State& state)
    {
        RadiusScene scene(1);
        int64_t iteration = 0;
        for (auto _ : state)
        {
            scene.Dimensions[0]->Update();
            if ((++iteration & 4095) == 0)
                scene.ClearJournals();
        }
    }

    void RadiusUpdateAndShapeBuild(benchmark::State& state)
    {
        RadiusScene scene(1);
        std::vector<orra::OwnerPtr<orra::IGraphicsElementShape>> shapes;
        shapes.reserve(kShapesPerCleanUp);
        for (auto _ : state)
        {
            scene.Dimensions[0]->Update();
            shapes.push_back(scene.Dimensions[0]->GetElementShape());
            if (shapes.size() == kShapesPerCleanUp)
            {
                state.PauseTiming();
                shapes.clear();
                scene.ClearJournals();
                state.ResumeTiming();
            }
        }
    }

    // A different dimension each cycle, striding through the document so that consecutive ones
    // lie far apart in memory.
    void RadiusUpdateEachCycleAnother(benchmark::State& state)
    {
        // Built once for the process (the family runs in a process of its own).
        static std::unique_ptr<RadiusScene> s_scene;
        if (!s_scene || static_cast<int64_t>(s_scene->Dimensions.size()) != state.range(0))
        {
            s_scene.reset();
            s_scene = std::make_unique<RadiusScene>(state.range(0));
        }
        RadiusScene& scene = *s_scene;
        const size_t count = scene.Dimensions.size();
        const size_t stride = 7919; // a prime: every dimension in turn
        size_t next = 0;
        int64_t iteration = 0;
        for (auto _ : state)
        {
            scene.Dimensions[next]->Update();
            next = (next + stride) % count;
            if ((++iteration & 4095) == 0)
                scene.ClearJournals();
        }
        scene.ClearJournals();
    }

    // What the data computation computes, as bare arithmetic on the same inputs: both origins
    // projected onto the work plane, the unit radial direction, the direction across it and the
    // arrow's two corners.
    void RadiusDataArithmetic(benchmark::State& state)
    {
        Vector3d targetOrigin = RadiusScene::OnArcOrigin(0);
        Vector3d otherOrigin = RadiusScene::CentreOrigin(0);
        Vector3d planeOrigin(0, 0, 0), viewDirection(0, 1, 0);
        double viewScale = 1.0;
        for (auto _ : state)
        {
            benchmark::DoNotOptimize(targetOrigin);
            benchmark::DoNotOptimize(otherOrigin);
            benchmark::DoNotOptimize(planeOrigin);
            benchmark::DoNotOptimize(viewDirection);
            benchmark::DoNotOptimize(viewScale);
            const Vector3d n = -viewDirection;
            const Vector3d p = targetOrigin - n * (targetOrigin - planeOrigin).Dot(n);
            const Vector3d c = otherOrigin - n * (otherOrigin - planeOrigin).Dot(n);
            const Vector3d d = (p - c).Normalized();
            const double s = viewScale * 10.0;
            const Vector3d b = d.Cross(n).Normalized();
            const Vector3d left = p - d * (2.0 * s) + b * (0.5 * s);
            const Vector3d right = p - d * (2.0 * s) - b * (0.5 * s);
            benchmark::DoNotOptimize(c);
            benchmark::DoNotOptimize(p);
            benchmark::DoNotOptimize(b);
            benchmark::DoNotOptimize(left);
            benchmark::DoNotOptimize(right);
        }
    }

    const bool s_registered = []
    {
        benchmark::RegisterBenchmark("RadiusUpdateAndShapeBuild", &RadiusUpdateAndShapeBuild)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("RadiusUpdate", &RadiusUpdate)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("RadiusUpdateEachCycleAnother", &RadiusUpdateEachCycleAnother)
            ->Arg(100000)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("RadiusDataArithmetic", &RadiusDataArithmetic);
        return true;
    }();
}
