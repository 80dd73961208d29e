// Regeneration at building scale: one change among N dimensions, and the operations that touch
// every element of the document.
#include <benchmark/benchmark.h>

#include "KivBenchScene.h"
#include "OrraNdbUtils.h"
#include "OrraRegenerator.h"

namespace
{
    using kivbench::Scene;

    // Keeps the journals of an endless loop small, whatever bound the host sets.
    void TrimJournals(Scene& scene, int64_t iteration)
    {
        if ((iteration & 4095) != 4095)
            return;
        scene.Document->GetHostRegenerator()->ClearJournals();
        orra::NdbDataChangeUtils::ClearRecords();
        orra::NdbObjectCopyUtils::ClearRecords();
    }

    // The user moves one wall; its dimension follows in the next regeneration.
    void MoveOneTargetCycle(benchmark::State& state)
    {
        Scene& scene = kivbench::SharedScene(state.range(0));
        orra::Regenerator& regenerator = *scene.Document->GetHostRegenerator();
        const orra::ElementId wall = scene.Walls[scene.Walls.size() / 2];
        const orra::Vector3d start = scene.Document->GetElement(wall)->GetElementPosition()->GetControlPoint(0);
        const orra::Vector3d end = scene.Document->GetElement(wall)->GetElementPosition()->GetControlPoint(1);
        // One cycle before timing: from then on every cycle finds the dimension the previous one
        // updated (and so touched) stale, as in an editing session.
        scene.Document->SetElementPosition(wall, {start, end});
        scene.Document->Regenerate();
        regenerator.ClearJournals();
        int64_t iteration = 0;
        size_t executed = 0;
        size_t collected = 0;
        for (auto _ : state)
        {
            const orra::Vector3d offset(0, (iteration & 1) ? 0.0 : 0.5, 0);
            const size_t executionsBefore = regenerator.GetExecutions().size();
            const size_t collectionsBefore = regenerator.GetCollections().size();
            scene.Document->SetElementPosition(wall, {start + offset, end + offset});
            scene.Document->Regenerate();
            executed += regenerator.GetExecutions().size() - executionsBefore;
            collected += regenerator.GetCollections().size() - collectionsBefore;
            TrimJournals(scene, iteration++);
        }
        state.counters["calculators_executed"] =
            benchmark::Counter(static_cast<double>(executed), benchmark::Counter::kAvgIterations);
        state.counters["elements_recollected"] =
            benchmark::Counter(static_cast<double>(collected), benchmark::Counter::kAvgIterations);
        regenerator.ClearJournals();
    }

    // The plan view's frame changes: every dimension follows.
    void ViewChange(benchmark::State& state)
    {
        Scene& scene = kivbench::SharedScene(state.range(0));
        // Every timed change finds the dimensions the previous one updated stale.
        auto change = [&scene](double x)
        {
            scene.Document->SetModelViewFrame(scene.PlanView->GetElementId(), orra::Vector3d(x, 0, 0),
                                              orra::Vector3d::NegaUnitZ, orra::Vector3d::UnitX, orra::Vector3d::UnitY);
            scene.Document->Regenerate();
        };
        change(0.5);
        int64_t iteration = 0;
        for (auto _ : state)
        {
            state.PauseTiming();
            scene.Document->GetHostRegenerator()->ClearJournals();
            orra::NdbDataChangeUtils::ClearRecords();
            orra::NdbObjectCopyUtils::ClearRecords();
            kivbench::EvictCaches();
            state.ResumeTiming();
            change((iteration++ & 1) ? 0.0 : 1.0);
        }
        kivbench::CountPerElement(state, state.range(0));
    }

    // Every element stale and re-collected, nothing marked.
    void InvalidateAll(benchmark::State& state)
    {
        Scene& scene = kivbench::SharedScene(state.range(0));
        kivbench::Settle(scene);
        for (auto _ : state)
        {
            state.PauseTiming();
            scene.Document->GetHostRegenerator()->ClearJournals();
            kivbench::EvictCaches();
            state.ResumeTiming();
            scene.Document->GetRegenerator()->InvalidateAll();
            scene.Document->Regenerate();
        }
        kivbench::CountPerElement(state, state.range(0));
    }

    // Times `timed` on a scene built for each iteration, after `prepare` and with cold caches.
    template <class Prepare, class Timed>
    void OnFreshScenes(benchmark::State& state, Prepare prepare, Timed timed)
    {
        kivbench::ReleaseSharedScenes();
        for (auto _ : state)
        {
            state.PauseTiming();
            std::unique_ptr<Scene> scene = kivbench::BuildScene(state.range(0));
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

    // As after loading: every element stale, every wall's and the view's data marked.
    void FirstRegenerationAllMarked(benchmark::State& state)
    {
        OnFreshScenes(
            state,
            [](Scene& scene)
            {
                orra::IRegenerator* regenerator = scene.Document->GetRegenerator();
                regenerator->InvalidateAll();
                regenerator->MarkRegenDataChanged(scene.PlanView->GetFirstViewRdId());
                regenerator->MarkRegenDataChanged(scene.PlanView->GetSecondViewRdId());
                regenerator->MarkRegenDataChanged(scene.PlanView->GetThirdViewRdId());
                regenerator->MarkRegenDataChanged(scene.PlanView->GetFourthViewRdId());
            },
            [](Scene& scene) { scene.Document->Regenerate(); });
    }

    void DeleteAllDimensions(benchmark::State& state)
    {
        OnFreshScenes(state, &kivbench::Settle,
                      [](Scene& scene)
                      {
                          for (const orra::ElementId& dimension : scene.Dimensions)
                              scene.Document->DeleteElement(dimension);
                      });
    }

    void DestroyDocument(benchmark::State& state)
    {
        OnFreshScenes(state, &kivbench::Settle, [](Scene& scene) { scene.Document.reset(); });
    }

    const bool s_registered = []
    {
        kivbench::RegisterScaled("MoveOneTargetCycle", &MoveOneTargetCycle);
        kivbench::RegisterScaled("ViewChange", &ViewChange, 20);
        kivbench::RegisterScaled("InvalidateAll", &InvalidateAll, 20);
        kivbench::RegisterScaled("FirstRegenerationAllMarked", &FirstRegenerationAllMarked, 20);
        kivbench::RegisterScaled("DeleteAllDimensions", &DeleteAllDimensions, 20);
        kivbench::RegisterScaled("DestroyDocument", &DestroyDocument, 20);
        return true;
    }();
}
