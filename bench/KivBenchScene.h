#pragma once
// The benchmarks' scenes, built from a dimension factory: one document with the temporary
// dimensions' styles, one plan view, N wall-like elements along X, 2 apart, and N dimensions of
// one kind, each following its own wall.
// A kind joins the benchmarks with its factory (a callable making one dimension on a wall in a
// view) and the bare arithmetic of its data computation; see KivBenchKinds.h.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "OrraDocument.h"

namespace kivbench
{
    // Makes one dimension on the wall, in the view; answers its element id (InvalidID on failure).
    using DimensionFactory = std::function<orra::ElementId(orra::ModelView* pView, const orra::PlainElement* pWall)>;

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
        // The style elements the scene started with (drawing may add more).
        size_t StyleCount = 0;
    };

    // A wall from (0, y, 0) to (10, y, 0) with a coordinate system at its start and an empty
    // model shape.
    orra::PlainElement* AddWall(orra::Document& document, double y);

    // Builds the scene; every element is left stale and every wall's data marked, as right after
    // loading a document. Settle() regenerates until nothing is stale or pending.
    std::unique_ptr<Scene> BuildScene(int64_t count, const DimensionFactory& factory);
    void Settle(Scene& scene);
    // Clears the host's journals (the regenerator's, the move driver's, the change and copy journals).
    void ClearJournals(orra::Document& document);
    // Keeps the journals of an endless loop small: clears them every 4,096 iterations.
    void TrimJournals(orra::Document& document, int64_t iteration);

    // The settled scene of that kind and size, built on first use and kept for the process; one
    // at a time, so that a large one does not weigh on the next.
    Scene& SharedScene(const std::string& kind, int64_t count, const DimensionFactory& factory);
    void ReleaseSharedScenes();
    // Hands the memory freed so far back, so that a benchmark after a large scene starts from a
    // heap like a fresh process's (called while timing is paused).
    void ReleaseFreedMemory();

    // Moves a wall by dy along Y (points and coordinate system) without regenerating.
    void MoveWall(orra::Document& document, const orra::ElementId& wall, double dy);
    // The wall the cold move cycle changes in its cycle-th cycle: every wall once in N cycles,
    // each far from the one before (a stride prime to every scale).
    size_t ColdWallIndex(int64_t cycle, size_t wallCount);
    // What one cycle of the cold walk moves the wall by: there and back in alternate passes.
    double ColdWallOffset(int64_t cycle, size_t wallCount);

    // The heap in use now (after giving back what is free), as the allocator counts it.
    size_t HeapInUse();

    // Registers fn once per scale; iterations fixed per scale when iterationsAt1000 > 0
    // (scaled down with the element count, at least 3), chosen by the library otherwise.
    void RegisterScaled(const std::string& name, std::function<void(benchmark::State&)> fn,
                        int64_t iterationsAt1000 = 0);

    // Pushes everything out of the processor caches (reads a buffer four times the last-level
    // cache, three times over). The whole-document benchmarks call it, paused, before each timed
    // operation, so that every scale starts cold, as such an operation on a large model does:
    // otherwise a small scene stays in the cache and its time per element says more about the
    // cache than about the work.
    void EvictCaches();

    // Reports the time per element of a run over `elements` elements.
    inline void CountPerElement(benchmark::State& state, int64_t elements)
    {
        state.counters["per_element"] = benchmark::Counter(
            static_cast<double>(elements), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }
}
