#pragma once
// The harness's own operations as kinds: regenerating and drawing, deleting any element
// (regeneration-heavy bursts among them), and the plug-in's unload and reload.
#include <memory>
#include <vector>

#include "KivHarnessWorld.h"

namespace kivharness
{
    class Harness;

    void AddRunKinds(std::vector<std::unique_ptr<HarnessKind>>& kinds, Harness& harness);
}
