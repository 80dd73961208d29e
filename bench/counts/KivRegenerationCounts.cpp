// One operation of the benchmarks on a scene of one kind, run inside Measured(), so that an
// instruction counter sees that operation alone:
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*Measured*'
//            KivRegenerationCounts KIND OPERATION N
// KIND: a row of kivbench::Kinds() (Test, Length, ...). OPERATION, on a settled scene of N
// dimensions:
//   warm        100 move cycles of one wall, always the same
//   cold        100 move cycles, a different wall each
//   updatecold  1,000 of the kind's one-dimension steps (below), a different dimension each
//               (kinds with an arithmetic only)
//   view, invalidate, first, delete, destroy
//               the whole-document operations of KivKindBench.cpp
//   hold        nothing: the program ends at once, the settled scene still held (for a heap
//               profiler: valgrind --tool=massif shows what the scene holds, by allocation site,
//               at its peak)
// or, on one dimension, N times (kinds with an arithmetic only):
//   update      the kind's step: the dimension's update (the grip drag: a drag step of its
//               target end's grip through the host's move driver)
//   shape       the step, then the shape of what it acted on built for its view
//   arithmetic  the bare arithmetic of its data computation
// or, whatever the kind, N times:
//   clone       the clone of a direction reference, then its destruction
//   plaincopy   a plain heap copy of the same fields, then its destruction
// An optional fourth argument repeats the view change, InvalidateAll, the cycles or the
// one-dimension operations that many times (for a sampling profiler). tools/run-counts.sh runs
// every operation at every scale and prints instructions per element, per cycle or per
// operation. `KivRegenerationCounts --kinds` lists the kinds, those with an arithmetic marked.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ITemporaryDimension.h"
#include "ITemporaryDimensionReference.h"
#include "KivBenchKinds.h"
#include "KivBenchScene.h"
#include "OrraComponents.h"
#include "OrraHostAllocated.h"
#include "OrraNdbUtils.h"
#include "OrraRegenerator.h"

namespace
{
    using kivbench::Scene;

    constexpr int kCycles = 100;
    // Steps of the cold walk of one-dimension steps (updatecold).
    constexpr int kColdSteps = 1000;

    __attribute__((noinline)) void Measured(const std::function<void()>& work) { work(); }

    void SetViewOrigin(Scene& scene, double x)
    {
        scene.Document->SetModelViewFrame(scene.PlanView->GetElementId(), orra::Vector3d(x, 0, 0),
                                          orra::Vector3d::NegaUnitZ, orra::Vector3d::UnitX, orra::Vector3d::UnitY);
        scene.Document->Regenerate();
    }

    void MoveAndRegenerate(Scene& scene, size_t wall, double dy)
    {
        kivbench::MoveWall(*scene.Document, scene.Walls[wall], dy);
        scene.Document->Regenerate();
        kivbench::TrimJournals(*scene.Document, 0);
    }

    // What a direction reference holds, copied as a plain heap object.
    struct DirectionReferenceFields
    {
        orra::ElementId TemporaryDimensionId;
        orra::Coordinate3d Coordinate;
    };

    void Copies(const std::string& operation, int64_t count)
    {
        const orra::Coordinate3d coordinate(orra::Vector3d(1, 2, 3), orra::Vector3d::UnitX, orra::Vector3d::UnitY);
        orra::OwnerPtr<kiv::ITemporaryDimensionDirectionReference> source =
            kiv::ITemporaryDimensionDirectionReference::Create(coordinate);
        source->SetTemporaryDimensionId(orra::ElementId(7));
        const DirectionReferenceFields fields{orra::ElementId(7), coordinate};
        const bool clone = operation == "clone";
        auto once = [&]
        {
            if (clone)
                benchmark::DoNotOptimize(source->Clone().get());
            else
                benchmark::DoNotOptimize(std::make_unique<DirectionReferenceFields>(fields).get());
        };
        // Warm: the copy journal reaches its working size.
        for (int64_t i = 0; i < count; ++i)
            once();
        orra::NdbObjectCopyUtils::ClearRecords();
        Measured(
            [&]
            {
                for (int64_t i = 0; i < count; ++i)
                    once();
            });
        orra::NdbObjectCopyUtils::ClearRecords();
        orra::NdbDataChangeUtils::ClearRecords();
    }

    int OneDimension(const kivbench::Kind& kind, const std::string& operation, int64_t count, int repeats)
    {
        if (operation == "arithmetic")
        {
            kind.Arithmetic();
            Measured(
                [&]
                {
                    for (int64_t i = 0; i < count * repeats; ++i)
                        kind.Arithmetic();
                });
            return 0;
        }
        std::unique_ptr<Scene> scene = kivbench::BuildScene(1, kind.Factory);
        kivbench::Settle(*scene);
        kivbench::DimensionStep step(kind, *scene->Document, scene->Dimensions.front());
        if (!step.IsValid())
        {
            std::fprintf(stderr, "the kind %s made no dimension\n", kind.Name.c_str());
            return 1;
        }
        const bool withShape = operation == "shape";
        if (!withShape && operation != "update")
        {
            std::fprintf(stderr, "unknown operation %s\n", operation.c_str());
            return 2;
        }
        // Warm: the journals (which keep their storage when cleared) and the heap reach their
        // working size.
        for (int64_t i = 0; i < count * repeats; ++i)
            step.Run(i);
        std::vector<orra::OwnerPtr<orra::IGraphicsElementShape>> shapes;
        shapes.reserve(static_cast<size_t>(count * repeats));
        kivbench::ClearJournals(*scene->Document);
        Measured(
            [&]
            {
                for (int64_t i = 0; i < count * repeats; ++i)
                {
                    step.Run(i);
                    if (withShape)
                        shapes.push_back(step.BuildShape(scene->PlanView));
                }
            });
        shapes.clear();
        return 0;
    }
}

int main(int argc, char** argv)
{
    if (argc == 2 && std::string(argv[1]) == "--kinds")
    {
        for (const kivbench::Kind& kind : kivbench::Kinds())
            std::printf("%s%s\n", kind.Name.c_str(), kind.Arithmetic ? " arithmetic" : "");
        return 0;
    }
    if (argc != 4 && argc != 5)
    {
        std::fprintf(
            stderr,
            "usage: %s KIND "
            "warm|cold|updatecold|view|invalidate|first|delete|destroy|hold|update|shape|arithmetic|clone|plaincopy "
            "N "
            "[REPEATS]\n       %s --kinds\n",
            argv[0], argv[0]);
        return 2;
    }
    const kivbench::Kind* kind = kivbench::FindKind(argv[1]);
    if (kind == nullptr)
    {
        std::fprintf(stderr, "unknown kind %s\n", argv[1]);
        return 2;
    }
    const std::string operation = argv[2];
    const int64_t count = std::atoll(argv[3]);
    const int repeats = argc == 5 ? std::max(1, std::atoi(argv[4])) : 1;
    if (operation == "clone" || operation == "plaincopy")
    {
        Copies(operation, count * repeats);
        return 0;
    }
    if (operation == "update" || operation == "shape" || operation == "arithmetic" || operation == "updatecold")
    {
        if (kind->Arithmetic == nullptr)
        {
            std::fprintf(stderr, "the kind %s has no arithmetic\n", kind->Name.c_str());
            return 2;
        }
    }
    if (operation == "update" || operation == "shape" || operation == "arithmetic")
    {
        const int result = OneDimension(*kind, operation, count, repeats);
        kivbench::ReleaseFreedMemory();
        return result;
    }

    std::unique_ptr<Scene> scene = kivbench::BuildScene(count, kind->Factory);
    if (operation != "first")
        kivbench::Settle(*scene);
    const size_t walls = scene->Walls.size();
    if (operation == "warm" || operation == "cold")
    {
        const bool cold = operation == "cold";
        auto cycle = [&](int64_t i)
        {
            if (cold)
                MoveAndRegenerate(*scene, kivbench::ColdWallIndex(i, walls), kivbench::ColdWallOffset(i, walls));
            else
                MoveAndRegenerate(*scene, walls / 2, (i & 1) ? -0.5 : 0.5);
        };
        // Warm: the journals reach their working size and the heap settles after the first
        // collection of everything. The cold walk starts where these cycles left it.
        for (int64_t i = 0; i < kCycles; ++i)
            cycle(i);
        Measured(
            [&]
            {
                for (int64_t i = kCycles; i < kCycles * (1 + repeats); ++i)
                    cycle(i);
            });
    }
    else if (operation == "updatecold")
    {
        std::vector<kivbench::DimensionStep> steps;
        steps.reserve(scene->Dimensions.size());
        for (const orra::ElementId& dimension : scene->Dimensions)
            steps.emplace_back(*kind, *scene->Document, dimension);
        auto step = [&](int64_t i) { steps[kivbench::ColdWallIndex(i, steps.size())].Run(i); };
        for (int64_t i = 0; i < kColdSteps; ++i)
            step(i);
        kivbench::ClearJournals(*scene->Document);
        Measured(
            [&]
            {
                for (int64_t i = kColdSteps; i < kColdSteps * (1 + repeats); ++i)
                    step(i);
            });
    }
    else if (operation == "view")
    {
        SetViewOrigin(*scene, 0.5);
        Measured(
            [&]
            {
                for (int i = 0; i < repeats; ++i)
                    SetViewOrigin(*scene, (i & 1) ? 0.5 : 1.0);
            });
    }
    else if (operation == "invalidate")
    {
        Measured(
            [&]
            {
                for (int i = 0; i < repeats; ++i)
                {
                    scene->Document->GetRegenerator()->InvalidateAll();
                    scene->Document->Regenerate();
                }
            });
    }
    else if (operation == "first")
    {
        orra::IRegenerator* regenerator = scene->Document->GetRegenerator();
        regenerator->InvalidateAll();
        regenerator->MarkRegenDataChanged(scene->PlanView->GetFirstViewRdId());
        regenerator->MarkRegenDataChanged(scene->PlanView->GetSecondViewRdId());
        regenerator->MarkRegenDataChanged(scene->PlanView->GetThirdViewRdId());
        regenerator->MarkRegenDataChanged(scene->PlanView->GetFourthViewRdId());
        Measured([&] { scene->Document->Regenerate(); });
    }
    else if (operation == "delete")
    {
        Measured(
            [&]
            {
                for (const orra::ElementId& dimension : scene->Dimensions)
                    scene->Document->DeleteElement(dimension);
            });
    }
    else if (operation == "destroy")
    {
        Measured([&] { scene->Document.reset(); });
    }
    else if (operation == "hold")
    {
        // Heap churn past everything the scene made, so that a heap profiler's last snapshot
        // (massif takes them as bytes come and go) shows the settled scene.
        for (int i = 0; i < 64; ++i)
            benchmark::DoNotOptimize(std::vector<char>(size_t(1) << 20).data());
        std::printf("host storage: %zu chunks of %zu bytes, %zu blocks handed out\n",
                    orra::HostAllocator::GetChunkCount(), orra::HostAllocator::ChunkSize,
                    orra::HostAllocator::GetPooledBlockCount());
        std::fflush(nullptr);
        std::_Exit(0);
    }
    else
    {
        std::fprintf(stderr, "unknown operation %s\n", operation.c_str());
        return 2;
    }
    scene.reset();
    kivbench::ReleaseFreedMemory();
    return 0;
}
