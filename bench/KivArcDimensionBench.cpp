// The arc kinds: one dimension's update, and its update then shape build (the style elements
// each build adds leave with the next one), beside the bare arithmetic of its data computation.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>

#include "KivArcDimensionBenchScene.h"

namespace
{
    using kivbench::ArcBenchKind;

    // The scene is built before the loop, so creating the document, view and dimension stays out
    // of the timing.
    void Update(benchmark::State& state, ArcBenchKind kind)
    {
        kivbench::OneArcDimension scene(kind);
        int64_t iteration = 0;
        for (auto _ : state)
        {
            scene.Update();
            // True at iterations 4096, 8192 and so on: the journals are emptied inside the timed
            // loop, their cost spread over 4096 updates, so records cannot pile up through a long
            // run.
            if ((++iteration & 4095) == 0)
                scene.ClearJournals();
        }
        benchmark::DoNotOptimize(scene.GetValue());
    }

    void UpdateAndShapeBuild(benchmark::State& state, ArcBenchKind kind)
    {
        kivbench::OneArcDimension scene(kind);
        int64_t iteration = 0;
        for (auto _ : state)
        {
            scene.Update();
            // The returned shape is a temporary owner, so its release is timed along with its
            // build.
            benchmark::DoNotOptimize(scene.BuildShape());
            if ((++iteration & 4095) == 0)
                scene.ClearJournals();
        }
    }

    using Arithmetic = kivbench::ArcArithmeticResult (*)(const kivbench::ArcArithmeticInputs&);

    void DataArithmetic(benchmark::State& state, ArcBenchKind kind)
    {
        kivbench::ArcArithmeticInputs inputs = kivbench::ArithmeticInputsOf(kind);
        const Arithmetic arithmetic = kivbench::ArithmeticOf(kind);
        for (auto _ : state)
        {
            // Needs inputs to be non-const: the compiler must then assume they change on each pass
            // and cannot fold the arithmetic or move it out of the loop.
            benchmark::DoNotOptimize(inputs);
            kivbench::ArcArithmeticResult result = arithmetic(inputs);
            benchmark::DoNotOptimize(result);
        }
    }

    // Initialising this constant runs the lambda during static initialisation, which registers the
    // benchmarks before main starts.
    const bool s_registered = []
    {
        for (const auto& [prefix, kind] :
             {std::make_pair("Arc", ArcBenchKind::Arc), std::make_pair("Arc3Pts", ArcBenchKind::ThreePoints)})
        {
            // The kind is passed on after the state; the first pass registers "ArcUpdate".
            benchmark::RegisterBenchmark((std::string(prefix) + "Update").c_str(), &Update, kind)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark((std::string(prefix) + "UpdateAndShapeBuild").c_str(), &UpdateAndShapeBuild,
                                         kind)
                ->Unit(benchmark::kMicrosecond);
            // Without a Unit call this one reports in the library's default, nanoseconds.
            benchmark::RegisterBenchmark((std::string(prefix) + "DataArithmetic").c_str(), &DataArithmetic, kind);
        }
        return true;
    }();
}
