// One arc dimension's update, update then shape build, or the bare arithmetic of its data, run N
// times inside Measured() after a few unmeasured runs, so that an instruction counter sees those
// runs alone:
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*Measured*'
//            KivArcDimensionCounts arc|arc3pts update|shape|arithmetic N
// The instructions per run are the collected ones divided by N.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "KivArcDimensionBenchScene.h"

namespace
{
    __attribute__((noinline)) void Measured(const std::function<void()>& work) { work(); }

    constexpr int kWarmRuns = 16;
}

int main(int argc, char** argv)
{
    const std::string kindName = argc == 4 ? argv[1] : "";
    const std::string operation = argc == 4 ? argv[2] : "";
    const long count = argc == 4 ? std::atol(argv[3]) : 0;
    if ((kindName != "arc" && kindName != "arc3pts") ||
        (operation != "update" && operation != "shape" && operation != "arithmetic") || count <= 0)
    {
        std::fprintf(stderr, "usage: %s arc|arc3pts update|shape|arithmetic N\n", argv[0]);
        return 2;
    }
    const kivbench::ArcBenchKind kind =
        kindName == "arc" ? kivbench::ArcBenchKind::Arc : kivbench::ArcBenchKind::ThreePoints;
    kivbench::OneArcDimension scene(kind);
    const kivbench::ArcArithmeticInputs inputs = kivbench::ArithmeticInputsOf(kind);
    volatile double sink = 0.0;
    auto run = [&]
    {
        if (operation == "arithmetic")
            sink = sink + kivbench::ArithmeticOf(kind)(inputs).T.y;
        else
        {
            scene.Update();
            if (operation == "shape")
                sink = sink + (scene.BuildShape() ? 1.0 : 0.0);
        }
    };
    for (int i = 0; i < kWarmRuns; ++i)
        run();
    scene.ClearJournals();
    Measured(
        [&]
        {
            for (long i = 0; i < count; ++i)
                run();
        });
    std::printf("%s %s %ld runs, value %.6f\n", kindName.c_str(), operation.c_str(), count, scene.GetValue());
    return 0;
}
