// Instruction counts of the grip point benchmarks' steps: a batch of drag steps (through the
// host's move driver) or of the drag rule's bare arithmetic, run once inside Measured(), so that
// an instruction counter sees that batch alone:
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*Measured*'
//            KivGripPointCounts OPERATION [N]
// OPERATION: drag (one grip), across (a different grip each step among N dimensions, default
// 10000), arithmetic. tools/run-grip-counts.sh runs each and prints instructions per step.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "KivGripPointScene.h"

namespace
{
    constexpr int kSteps = 10000;

    __attribute__((noinline)) void Measured(const std::function<void()>& work) { work(); }

    orra::Vector3d TotalMove(int step) { return orra::Vector3d((step & 1) ? 300.0 : 1300.0, 40.0, 0.0); }

    // Steps of drags on the grips chosen by pick, after as many untimed ones (the journals reach
    // their working size).
    template <class Pick>
    void DragSteps(kivbench::GripScene& scene, Pick pick)
    {
        for (int step = 0; step < kSteps; ++step)
            scene.Document->MoveElement(pick(step), TotalMove(step));
        kivbench::ClearGripSceneJournals(*scene.Document);
        Measured(
            [&]
            {
                for (int step = 0; step < kSteps; ++step)
                    scene.Document->MoveElement(pick(step), TotalMove(step));
            });
    }
}

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3)
    {
        std::fprintf(stderr, "usage: %s drag|across|arithmetic [N]\n", argv[0]);
        return 2;
    }
    const std::string operation = argv[1];
    const int64_t count = argc == 3 ? std::atoll(argv[2]) : 10000;
    if (operation == "arithmetic")
    {
        kivbench::DragArithmetic arithmetic;
        volatile double sink = 0;
        Measured(
            [&]
            {
                for (int step = 0; step < kSteps; ++step)
                {
                    orra::Vector3d mouse;
                    const orra::Vector3d shadow = arithmetic.Shadow(arithmetic.Base + TotalMove(step), mouse);
                    sink = sink + shadow.x + mouse.y;
                }
            });
        std::printf("%s %d\n", operation.c_str(), kSteps);
        return 0;
    }
    std::unique_ptr<kivbench::GripScene> scene = kivbench::BuildGripScene(operation == "drag" ? 1 : count);
    if (!scene)
    {
        std::fprintf(stderr, "no grip points\n");
        return 1;
    }
    if (operation == "drag")
        DragSteps(*scene, [&](int) { return scene->TargetGrips[0]; });
    else if (operation == "across")
        DragSteps(*scene,
                  [&](int step)
                  {
                      const std::vector<orra::ElementId>& grips = (step & 1) ? scene->OtherGrips : scene->TargetGrips;
                      return grips[static_cast<size_t>((static_cast<int64_t>(step) * 7919) % count)];
                  });
    else
    {
        std::fprintf(stderr, "unknown operation %s\n", operation.c_str());
        return 2;
    }
    std::printf("%s %d\n", operation.c_str(), kSteps);
    return 0;
}
