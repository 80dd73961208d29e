#pragma once
// Categories of the maker's view-and-position library.
#include "OrraUniIdentity.h"

namespace kiv
{
    namespace BuiltInCategoryUniIdentities
    {
        // Grids (axis lines) of the view-and-position library.
        inline constexpr orra::UniIdentity BICU_NEW_GRID =
            orra::UniIdentity(orra::Guid{0x5D2C8E41, 0x73A9, 0x4B02, {0x9F, 0x61, 0x2E, 0x84, 0x0B, 0x00, 0x00, 0x01}});
    }
}
