/*
 * Gives the table in KivHarnessPluginKinds.cpp its entries: functions of one signature, so that
 * they fit its KindFactory pointer. KivHarnessAddPluginKinds makes a single PluginWorld and hands
 * it to them in table order, so kinds share the same reference pools and grip point tracker. The
 * caller owns the returned kind.
 */
#pragma once
// The harness's kinds that reach the plug-in, one factory each. The table of
// KivHarnessPluginKinds.cpp lists them in the order the harness offers their operations.
#include <memory>

#include "KivHarnessPluginWorld.h"

namespace kivharness
{
    std::unique_ptr<HarnessKind> MakeDirectionReferenceKind(const std::shared_ptr<PluginWorld>& world);
    std::unique_ptr<HarnessKind> MakeProxyReferenceKind(const std::shared_ptr<PluginWorld>& world);
    std::unique_ptr<HarnessKind> MakePositioningReferenceKind(const std::shared_ptr<PluginWorld>& world);
    std::unique_ptr<HarnessKind> MakeGraphicsNodeReferenceKind(const std::shared_ptr<PluginWorld>& world);
    std::unique_ptr<HarnessKind> MakeTestDimensionKind(const std::shared_ptr<PluginWorld>& world);
    std::unique_ptr<HarnessKind> MakeLengthDimensionKind(const std::shared_ptr<PluginWorld>& world);
    std::unique_ptr<HarnessKind> MakeRadiusDimensionKind(const std::shared_ptr<PluginWorld>& world);
    std::unique_ptr<HarnessKind> MakeGripPointKind(const std::shared_ptr<PluginWorld>& world);
    std::unique_ptr<HarnessKind> MakeArcDimensionKind(const std::shared_ptr<PluginWorld>& world);
    std::unique_ptr<HarnessKind> MakeArc3PtsDimensionKind(const std::shared_ptr<PluginWorld>& world);
    // The position service kind copies the shared pointer, so the world lives at least as long as
    // the kind.
    std::unique_ptr<HarnessKind> MakePositionServiceKind(const std::shared_ptr<PluginWorld>& world);
}
