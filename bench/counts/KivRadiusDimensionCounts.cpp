// The radius dimension's update, update then shape build, and the bare arithmetic of its data,
// each run N times inside Measured(), so that an instruction counter sees that work alone:
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*Measured*'
//            KivRadiusDimensionCounts update|shape|arithmetic N
// The instructions divided by N are those of one.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "KivRadiusDimensionBenchScene.h"
#include "OrraGraphicsElementShape.h"

namespace
{
    __attribute__((noinline)) void Measured(const std::function<void()>& work) { work(); }

    // The arithmetic of the data computation on the worked case (as in RadiusDataArithmetic).
    __attribute__((noinline)) double Arithmetic(const orra::Vector3d& targetOrigin, const orra::Vector3d& otherOrigin,
                                                const orra::Vector3d& planeOrigin, const orra::Vector3d& viewDirection,
                                                double viewScale)
    {
        const orra::Vector3d n = -viewDirection;
        const orra::Vector3d p = targetOrigin - n * (targetOrigin - planeOrigin).Dot(n);
        const orra::Vector3d c = otherOrigin - n * (otherOrigin - planeOrigin).Dot(n);
        const orra::Vector3d d = (p - c).Normalized();
        const double s = viewScale * 10.0;
        const orra::Vector3d b = d.Cross(n).Normalized();
        const orra::Vector3d left = p - d * (2.0 * s) + b * (0.5 * s);
        const orra::Vector3d right = p - d * (2.0 * s) - b * (0.5 * s);
        return c.x + p.y + b.z + left.x + right.z;
    }
}

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s update|shape|arithmetic N\n", argv[0]);
        return 2;
    }
    const std::string operation = argv[1];
    const int repeats = std::max(1, std::atoi(argv[2]));
    kivbench::RadiusScene scene(1);
    kiv::TemporaryRadiuDimension* pDimension = scene.Dimensions[0];
    // One of each before counting: first-use statics and lazily grown buffers are not the work.
    pDimension->Update();
    pDimension->GetElementShape();
    scene.ClearJournals();
    double sink = 0.0;
    if (operation == "update")
        Measured(
            [&]
            {
                for (int i = 0; i < repeats; ++i)
                    pDimension->Update();
            });
    else if (operation == "shape")
        Measured(
            [&]
            {
                for (int i = 0; i < repeats; ++i)
                {
                    pDimension->Update();
                    orra::OwnerPtr<orra::IGraphicsElementShape> opShape = pDimension->GetElementShape();
                    sink += opShape ? 1.0 : 0.0;
                }
            });
    else if (operation == "arithmetic")
    {
        volatile double scale = 1.0;
        Measured(
            [&]
            {
                for (int i = 0; i < repeats; ++i)
                    sink += Arithmetic(kivbench::RadiusScene::OnArcOrigin(0), kivbench::RadiusScene::CentreOrigin(0),
                                       orra::Vector3d::Zero, orra::Vector3d::UnitY, scale);
            });
    }
    else
    {
        std::fprintf(stderr, "unknown operation %s\n", operation.c_str());
        return 2;
    }
    std::printf("%s x %d (%g)\n", operation.c_str(), repeats, sink);
    return 0;
}
