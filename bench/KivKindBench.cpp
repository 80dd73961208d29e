// Every kind of KivBenchKinds.h at building scale and alone:
//   <Kind>MoveOneTargetWarm/N   the user moves one wall, always the same, among N; its dimension
//                               follows in the next regeneration
//   <Kind>MoveOneTargetCold/N   the same with a different wall every cycle, far from the last
//   <Kind>ViewChange/N          the plan view's frame changes: every dimension follows
//   <Kind>InvalidateAll/N       every element stale and re-collected, nothing marked
//   <Kind>FirstRegeneration/N   as after loading: every element stale, every wall's and the
//                               view's data marked
//   <Kind>DeleteAll/N           every dimension deleted
//   <Kind>DestroyDocument/N     the document destroyed
//   <Kind>UpdateCold/N          the kind's step (below) on a different dimension of N each cycle
//   <Kind>Update                one dimension's update, with the host's change tracking on (for
//                               the grip drag: one drag step of its target end's grip through
//                               the host's move driver)
//   <Kind>UpdateAndShapeBuild   the same, then the shape of what it acted on built for its view
//   <Kind>Arithmetic            the bare arithmetic of that step
//   <Kind>HeapBytes             what one dimension holds once settled, and what deleting it
//                               hands back (counters)
// Before each timed whole-document operation a different wall has moved (untimed) and the caches
// were emptied, so that every scale starts cold, as such an operation on a large model does.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "ITemporaryDimension.h"
#include "KivBenchKinds.h"
#include "KivBenchScene.h"
#include "OrraComponents.h"
#include "OrraRegenerator.h"

namespace
{
    using kivbench::Kind;
    using kivbench::Scene;

    Scene& SharedSceneOf(const Kind& kind, benchmark::State& state)
    {
        return kivbench::SharedScene(kind.Name, state.range(0), kind.Factory);
    }

    // ---- one change at scale ---------------------------------------------------------------------
    // wallOf(cycle) is the wall the cycle moves, offsetOf(cycle) by how much.
    template <class WallOf, class OffsetOf>
    void MoveCycles(benchmark::State& state, Scene& scene, WallOf wallOf, OffsetOf offsetOf)
    {
        orra::Document& document = *scene.Document;
        orra::Regenerator& regenerator = *document.GetHostRegenerator();
        // One cycle before timing: from then on every cycle finds the dimension the previous one
        // updated (and so touched) stale, as in an editing session.
        kivbench::MoveWall(document, scene.Walls[wallOf(0)], 0.0);
        document.Regenerate();
        kivbench::ClearJournals(document);
        int64_t cycle = 0;
        size_t executed = 0;
        for (auto _ : state)
        {
            const size_t executionsBefore = regenerator.GetExecutions().size();
            kivbench::MoveWall(document, scene.Walls[wallOf(cycle)], offsetOf(cycle));
            document.Regenerate();
            executed += regenerator.GetExecutions().size() - executionsBefore;
            kivbench::TrimJournals(document, cycle++);
        }
        state.counters["calculators_executed"] =
            benchmark::Counter(static_cast<double>(executed), benchmark::Counter::kAvgIterations);
        kivbench::ClearJournals(document);
    }

    void MoveOneTargetWarm(benchmark::State& state, const Kind& kind)
    {
        Scene& scene = SharedSceneOf(kind, state);
        const size_t middle = scene.Walls.size() / 2;
        MoveCycles(
            state, scene, [middle](int64_t) { return middle; }, [](int64_t cycle) { return (cycle & 1) ? -0.5 : 0.5; });
    }

    void MoveOneTargetCold(benchmark::State& state, const Kind& kind)
    {
        Scene& scene = SharedSceneOf(kind, state);
        const size_t count = scene.Walls.size();
        MoveCycles(
            state, scene, [count](int64_t cycle) { return kivbench::ColdWallIndex(cycle, count); },
            [count](int64_t cycle) { return kivbench::ColdWallOffset(cycle, count); });
    }

    // ---- whole-document operations -----------------------------------------------------------------
    // Untimed: a different wall moves and the document regenerates, then the caches are emptied.
    void PrepareCold(Scene& scene, int64_t iteration)
    {
        const size_t count = scene.Walls.size();
        kivbench::MoveWall(*scene.Document, scene.Walls[kivbench::ColdWallIndex(iteration, count)],
                           kivbench::ColdWallOffset(iteration, count));
        scene.Document->Regenerate();
        kivbench::ClearJournals(*scene.Document);
        kivbench::EvictCaches();
    }

    void ViewChange(benchmark::State& state, const Kind& kind)
    {
        Scene& scene = SharedSceneOf(kind, state);
        int64_t iteration = 0;
        for (auto _ : state)
        {
            state.PauseTiming();
            PrepareCold(scene, iteration);
            const double x = (iteration++ & 1) ? 0.0 : 1.0;
            state.ResumeTiming();
            scene.Document->SetModelViewFrame(scene.PlanView->GetElementId(), orra::Vector3d(x, 0, 0),
                                              orra::Vector3d::NegaUnitZ, orra::Vector3d::UnitX, orra::Vector3d::UnitY);
            scene.Document->Regenerate();
        }
        kivbench::CountPerElement(state, state.range(0));
    }

    void InvalidateAll(benchmark::State& state, const Kind& kind)
    {
        Scene& scene = SharedSceneOf(kind, state);
        int64_t iteration = 0;
        for (auto _ : state)
        {
            state.PauseTiming();
            PrepareCold(scene, iteration++);
            state.ResumeTiming();
            scene.Document->GetRegenerator()->InvalidateAll();
            scene.Document->Regenerate();
        }
        kivbench::CountPerElement(state, state.range(0));
    }

    // Times `timed` on a scene built for each iteration, after `prepare` and with cold caches.
    template <class Prepare, class Timed>
    void OnFreshScenes(benchmark::State& state, const Kind& kind, Prepare prepare, Timed timed)
    {
        kivbench::ReleaseSharedScenes();
        for (auto _ : state)
        {
            state.PauseTiming();
            std::unique_ptr<Scene> scene = kivbench::BuildScene(state.range(0), kind.Factory);
            prepare(*scene);
            kivbench::EvictCaches();
            state.ResumeTiming();
            timed(*scene);
            state.PauseTiming();
            scene.reset();
            kivbench::ReleaseFreedMemory();
            state.ResumeTiming();
        }
        kivbench::CountPerElement(state, state.range(0));
    }

    void MarkEverything(Scene& scene)
    {
        orra::IRegenerator* regenerator = scene.Document->GetRegenerator();
        regenerator->InvalidateAll();
        regenerator->MarkRegenDataChanged(scene.PlanView->GetFirstViewRdId());
        regenerator->MarkRegenDataChanged(scene.PlanView->GetSecondViewRdId());
        regenerator->MarkRegenDataChanged(scene.PlanView->GetThirdViewRdId());
        regenerator->MarkRegenDataChanged(scene.PlanView->GetFourthViewRdId());
    }

    void FirstRegeneration(benchmark::State& state, const Kind& kind)
    {
        OnFreshScenes(state, kind, &MarkEverything, [](Scene& scene) { scene.Document->Regenerate(); });
    }

    void DeleteAll(benchmark::State& state, const Kind& kind)
    {
        OnFreshScenes(state, kind, &kivbench::Settle,
                      [](Scene& scene)
                      {
                          for (const orra::ElementId& dimension : scene.Dimensions)
                              scene.Document->DeleteElement(dimension);
                      });
    }

    void DestroyDocument(benchmark::State& state, const Kind& kind)
    {
        OnFreshScenes(state, kind, &kivbench::Settle, [](Scene& scene) { scene.Document.reset(); });
    }

    // ---- one dimension ---------------------------------------------------------------------------------
    struct OneDimension
    {
        std::unique_ptr<Scene> TheScene;
        kivbench::DimensionStep Step;

        explicit OneDimension(const Kind& kind)
            : TheScene(Settled(kivbench::BuildScene(1, kind.Factory))),
              Step(kind, *TheScene->Document, TheScene->Dimensions.front())
        {
        }

        static std::unique_ptr<Scene> Settled(std::unique_ptr<Scene> scene)
        {
            kivbench::Settle(*scene);
            return scene;
        }

        // Removes the style elements the shape builds added.
        void RemoveNewStyles()
        {
            const std::vector<orra::ElementId> styles = TheScene->Document->GetGraphicsStyleIds();
            for (size_t i = TheScene->StyleCount; i < styles.size(); ++i)
                TheScene->Document->DeleteElement(styles[i]);
            kivbench::ClearJournals(*TheScene->Document);
        }
    };

    void Update(benchmark::State& state, const Kind& kind)
    {
        OneDimension one(kind);
        if (!one.Step.IsValid())
            return state.SkipWithError("the kind made no dimension");
        int64_t iteration = 0;
        int64_t done = 0;
        for (auto _ : state)
        {
            done += one.Step.Run(iteration) ? 1 : 0;
            kivbench::TrimJournals(*one.TheScene->Document, iteration++);
        }
        // What the steps did: a dimension that measures nothing, or a drag that places nothing,
        // would cost little.
        state.counters["steps_done"] =
            benchmark::Counter(static_cast<double>(done), benchmark::Counter::kAvgIterations);
        if (const kiv::ITemporaryDimension* pDimension = one.Step.Dimension())
        {
            state.counters["valid"] = pDimension->IsValid() ? 1 : 0;
            state.counters["value"] = pDimension->GetValue();
        }
    }

    // Shapes kept between the untimed clean-ups, so that a pause does not weigh on every build.
    constexpr size_t kShapesPerCleanUp = 256;

    void UpdateAndShapeBuild(benchmark::State& state, const Kind& kind)
    {
        OneDimension one(kind);
        if (!one.Step.IsValid())
            return state.SkipWithError("the kind made no dimension");
        std::vector<orra::OwnerPtr<orra::IGraphicsElementShape>> shapes;
        shapes.reserve(kShapesPerCleanUp);
        int64_t iteration = 0;
        for (auto _ : state)
        {
            one.Step.Run(iteration++);
            shapes.push_back(one.Step.BuildShape(one.TheScene->PlanView));
            if (shapes.size() == kShapesPerCleanUp)
            {
                state.PauseTiming();
                shapes.clear();
                one.RemoveNewStyles();
                state.ResumeTiming();
            }
        }
        shapes.clear();
        one.RemoveNewStyles();
    }

    // The step on a different dimension of N every cycle, 7,919 on from the last, with no
    // regeneration between: what it reads is seldom in the caches.
    void UpdateCold(benchmark::State& state, const Kind& kind)
    {
        Scene& scene = SharedSceneOf(kind, state);
        orra::Document& document = *scene.Document;
        std::vector<kivbench::DimensionStep> steps;
        steps.reserve(scene.Dimensions.size());
        for (const orra::ElementId& dimension : scene.Dimensions)
            steps.emplace_back(kind, document, dimension);
        int64_t cycle = 0;
        for (auto _ : state)
        {
            steps[kivbench::ColdWallIndex(cycle, steps.size())].Run(cycle);
            kivbench::TrimJournals(document, cycle++);
        }
        // The next benchmark on this scene finds it settled.
        kivbench::Settle(scene);
    }

    void Arithmetic(benchmark::State& state, const Kind& kind)
    {
        for (auto _ : state)
            kind.Arithmetic();
    }

    // ---- memory ----------------------------------------------------------------------------------------
    // Over 1,000 dimensions on walls that were there before, once settled; and what deleting them
    // hands back.
    void HeapBytes(benchmark::State& state, const Kind& kind)
    {
        constexpr int64_t kCount = 1000;
        kivbench::ReleaseSharedScenes();
        for (auto _ : state)
        {
            state.PauseTiming();
            {
                std::unique_ptr<Scene> scene = kivbench::BuildScene(0, kind.Factory);
                std::vector<const orra::PlainElement*> walls;
                for (int64_t i = 0; i < kCount; ++i)
                    walls.push_back(kivbench::AddWall(*scene->Document, 2.0 * static_cast<double>(i)));
                kivbench::Settle(*scene);
                const size_t before = kivbench::HeapInUse();
                for (const orra::PlainElement* pWall : walls)
                    scene->Dimensions.push_back(kind.Factory(scene->PlanView, pWall));
                kivbench::Settle(*scene);
                const size_t held = kivbench::HeapInUse();
                for (const orra::ElementId& id : scene->Dimensions)
                    scene->Document->DeleteElement(id);
                kivbench::Settle(*scene);
                const size_t after = kivbench::HeapInUse();
                state.counters["held_bytes_per_dimension"] =
                    static_cast<double>(held - before) / static_cast<double>(kCount);
                // Signed: what a deletion leaves behind (a grip's element) can outweigh what it frees.
                state.counters["released_bytes_per_dimension"] =
                    (static_cast<double>(held) - static_cast<double>(after)) / static_cast<double>(kCount);
            }
            kivbench::ReleaseFreedMemory();
            state.ResumeTiming();
        }
    }

    const bool s_registered = []
    {
        for (const Kind& kind : kivbench::Kinds())
        {
            const Kind* k = &kind;
            auto scaled = [k](const char* family, void (*fn)(benchmark::State&, const Kind&), int64_t iterations)
            {
                kivbench::RegisterScaled(
                    k->Name + family, [k, fn](benchmark::State& s) { fn(s, *k); }, iterations);
            };
            scaled("MoveOneTargetWarm", &MoveOneTargetWarm, 0);
            scaled("MoveOneTargetCold", &MoveOneTargetCold, 0);
            scaled("ViewChange", &ViewChange, 20);
            scaled("InvalidateAll", &InvalidateAll, 20);
            scaled("FirstRegeneration", &FirstRegeneration, 20);
            scaled("DeleteAll", &DeleteAll, 20);
            scaled("DestroyDocument", &DestroyDocument, 20);
            if (kind.Arithmetic != nullptr)
                scaled("UpdateCold", &UpdateCold, 0);
            auto single = [k](const char* family, void (*fn)(benchmark::State&, const Kind&)) {
                return benchmark::RegisterBenchmark((k->Name + family).c_str(),
                                                    [k, fn](benchmark::State& s) { fn(s, *k); });
            };
            single("HeapBytes", &HeapBytes)->Iterations(1);
            if (kind.Arithmetic == nullptr)
                continue;
            single("Update", &Update)->Unit(benchmark::kMicrosecond);
            single("UpdateAndShapeBuild", &UpdateAndShapeBuild)->Unit(benchmark::kMicrosecond);
            single("Arithmetic", &Arithmetic);
        }
        return true;
    }();
}
