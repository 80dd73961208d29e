#pragma once
// A building-scale scene for the benchmarks: one document, one plan view, N wall-like elements
// and N test dimensions, each following its own wall.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "KivDimensionTestKit.h"
#include "OrraDocument.h"

namespace kivbench
{
    // The element counts every scale benchmark runs at, in one process.
    inline const std::vector<int64_t>& Scales()
    {
        static const std::vector<int64_t> s_scales = {1000, 10000, 100000};
        return s_scales;
    }

    struct Scene
    {
        std::unique_ptr<orra::Document> Document;
        orra::ModelView* PlanView = nullptr;
        std::vector<orra::ElementId> Walls;
        std::vector<orra::ElementId> Dimensions;
    };

    // Builds the scene; every element is left stale and every wall's data marked, as right after
    // loading a document. Settle() regenerates until nothing is stale or pending.
    std::unique_ptr<Scene> BuildScene(int64_t count);
    void Settle(Scene& scene);

    // The settled scene of that size, built on first use and kept for the process.
    Scene& SharedScene(int64_t count);
    void ReleaseSharedScenes();
    // Hands the memory freed so far back, so that a benchmark after a large scene starts from a
    // heap like a fresh process's (called while timing is paused).
    void ReleaseFreedMemory();

    // Registers fn once per scale; iterations fixed per scale when iterationsAt1000 > 0
    // (scaled down with the element count, at least 3), chosen by the library otherwise.
    void RegisterScaled(const char* name, void (*fn)(benchmark::State&), int64_t iterationsAt1000 = 0);

    // Pushes everything out of the processor caches (writes a buffer larger than the last-level
    // cache). The whole-document benchmarks call it, paused, before each timed operation, so that
    // every scale starts cold, as such an operation on a large model does: otherwise a small
    // scene stays in the cache and its time per element says more about the cache than about
    // the work.
    void EvictCaches();

    // Reports the time per element of a run over `elements` elements.
    inline void CountPerElement(benchmark::State& state, int64_t elements)
    {
        state.counters["per_element"] = benchmark::Counter(
            static_cast<double>(elements), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }
}
