// One whole-document operation (or a batch of move cycles) on a scene of N dimensions, run once
// inside Measured(), so that an instruction counter sees that operation alone:
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*Measured*'
//            KivRegenerationCounts OPERATION N
// OPERATION: cycle, view, invalidate, first, delete, destroy. tools/run-counts.sh runs every
// operation at every scale and prints instructions per element. An optional third argument
// repeats the view change, InvalidateAll or the cycles that many times (for a sampling profiler).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "KivBenchScene.h"
#include "OrraRegenerator.h"

namespace
{
    using kivbench::Scene;

    constexpr int kCycles = 100;

    __attribute__((noinline)) void Measured(const std::function<void()>& work) { work(); }

    void SetViewOrigin(Scene& scene, double x)
    {
        scene.Document->SetModelViewFrame(scene.PlanView->GetElementId(), orra::Vector3d(x, 0, 0),
                                          orra::Vector3d::NegaUnitZ, orra::Vector3d::UnitX, orra::Vector3d::UnitY);
        scene.Document->Regenerate();
    }

    void MoveWall(Scene& scene, const orra::ElementId& wall, double dy)
    {
        const orra::IElementPosition* position = scene.Document->GetElement(wall)->GetElementPosition();
        const orra::Vector3d start = position->GetControlPoint(0);
        const orra::Vector3d end = position->GetControlPoint(1);
        const orra::Vector3d offset(0, dy, 0);
        scene.Document->SetElementPosition(wall, {start + offset, end + offset});
        scene.Document->Regenerate();
    }
}

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4)
    {
        std::fprintf(stderr, "usage: %s cycle|view|invalidate|first|delete|destroy N [REPEATS]\n", argv[0]);
        return 2;
    }
    const std::string operation = argv[1];
    const int64_t count = std::atoll(argv[2]);
    const int repeats = argc == 4 ? std::max(1, std::atoi(argv[3])) : 1;
    std::unique_ptr<Scene> scene = kivbench::BuildScene(count);
    if (operation != "first")
        kivbench::Settle(*scene);

    if (operation == "cycle")
    {
        const orra::ElementId wall = scene->Walls[scene->Walls.size() / 2];
        // Warm: the journals reach their working size and the heap settles after the first
        // collection of everything.
        for (int i = 0; i < kCycles; ++i)
            MoveWall(*scene, wall, (i & 1) ? 0.5 : -0.5);
        Measured(
            [&]
            {
                for (int i = 0; i < kCycles * repeats; ++i)
                    MoveWall(*scene, wall, (i & 1) ? 0.5 : -0.5);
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
    else
    {
        std::fprintf(stderr, "unknown operation %s\n", operation.c_str());
        return 2;
    }
    scene.reset();
    kivbench::ReleaseFreedMemory();
    return 0;
}
