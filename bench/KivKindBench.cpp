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
//   <Kind>Update                one dimension's update, with the host's change tracking on
//   <Kind>UpdateAndShapeBuild   the same, then its shape built for its view
//   <Kind>Arithmetic            the bare arithmetic of its data computation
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

    // ---- one dimension -------------------------------------------------------------------------------
    struct OneDimension
    {
        std::unique_ptr<Scene> TheScene;
        kiv::ITemporaryDimension* Dimension = nullptr;
        const orra::IElementViewSpecificShapeComponent* ShapeComponent = nullptr;

        explicit OneDimension(const Kind& kind) : TheScene(kivbench::BuildScene(1, kind.Factory))
        {
            kivbench::Settle(*TheScene);
            orra::IElement* pElement = TheScene->Document->GetElement(TheScene->Dimensions.front());
            Dimension = kiv::ITemporaryDimension::Get(pElement);
            ShapeComponent = pElement == nullptr ? nullptr : pElement->GetElementViewSpecificShapeComponent();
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
        int64_t iteration = 0;
        for (auto _ : state)
        {
            one.Dimension->Update();
            kivbench::TrimJournals(*one.TheScene->Document, iteration++);
        }
    }

    // Shapes kept between the untimed clean-ups, so that a pause does not weigh on every build.
    constexpr size_t kShapesPerCleanUp = 256;

    void UpdateAndShapeBuild(benchmark::State& state, const Kind& kind)
    {
        OneDimension one(kind);
        std::vector<orra::OwnerPtr<orra::IGraphicsElementShape>> shapes;
        shapes.reserve(kShapesPerCleanUp);
        for (auto _ : state)
        {
            one.Dimension->Update();
            shapes.push_back(one.ShapeComponent->CreateViewSpecificElementShape(one.TheScene->PlanView));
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
                state.counters["released_bytes_per_dimension"] =
                    static_cast<double>(held - after) / static_cast<double>(kCount);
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
