// The library the harness loads beside the plug-in: the kinds that reach the plug-in through its
// exported interfaces. It is an add-in of its own (its entry points do nothing), so the harness
// loads and unloads it with the host's add-in loader, before the plug-in goes.
#include "KivHarnessPluginKinds.h"

#define KIV_HARNESS_EXPORT extern "C" __attribute__((visibility("default")))

namespace kivharness
{
    namespace
    {
        using KindFactory = std::unique_ptr<HarnessKind> (*)(const std::shared_ptr<PluginWorld>&);

        // One row per kind; a kind that joins the harness adds its file and its row here.
        // References come first: the dimension kinds take theirs from the pools.
        // clang-format off
        const KindFactory kPluginKinds[] = {
            MakeDirectionReferenceKind,     // KivHarnessReferenceKinds.cpp
            MakeProxyReferenceKind,
            MakePositioningReferenceKind,
            MakeGraphicsNodeReferenceKind,
            MakeTestDimensionKind,          // KivHarnessTestDimensionKind.cpp
            MakeLengthDimensionKind,        // KivHarnessLengthDimensionKind.cpp
            MakeRadiusDimensionKind,        // KivHarnessRadiusDimensionKind.cpp
            MakeGripPointKind,              // KivHarnessGripPointKind.cpp
            MakeArcDimensionKind,           // KivHarnessArcDimensionKinds.cpp
            MakeArc3PtsDimensionKind,
            MakePositionServiceKind,        // KivHarnessPositionServiceKind.cpp
        };
        // clang-format on
    }
}

KIV_HARNESS_EXPORT void InitializeAddin() {}
KIV_HARNESS_EXPORT void UnInitializeAddin() {}

KIV_HARNESS_EXPORT void KivHarnessAddPluginKinds(std::vector<std::unique_ptr<kivharness::HarnessKind>>& kinds)
{
    auto world = std::make_shared<kivharness::PluginWorld>();
    for (kivharness::KindFactory make : kivharness::kPluginKinds)
        kinds.push_back(make(world));
}
