#pragma once
// The host's scene elements as harness kinds: views, walls, grids, reference planes and linked
// walls (a wall of the linked document, its proxy and the middleware's record). Host only.
#include <memory>
#include <vector>

#include "KivHarnessWorld.h"

namespace kivharness
{
    constexpr size_t kMaxViews = 6;

    // Appends one kind per scene element, in a fixed order.
    void AddSceneKinds(std::vector<std::unique_ptr<HarnessKind>>& kinds);

    // What a fresh document starts with: a plan view, an elevation view, the temporary-dimension
    // styles and two walls, all tracked.
    void PopulateDocument(HarnessContext& context, HarnessDocument& document,
                          const std::vector<HarnessKind*>& sceneKinds);
}
