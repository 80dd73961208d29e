#pragma once
// Categories of the maker's common model base.
#include "OrraUniIdentity.h"

namespace kiv
{
    namespace BuiltInCategoryUniIdentities
    {
        // Temporary dimension elements.
        inline constexpr orra::UniIdentity BICU_TEMPORARY_DIMENSION =
            orra::UniIdentity(orra::Guid{0x3C5B7A20, 0x91D4, 0x4E6F, {0xA8, 0x2B, 0x6D, 0x10, 0x44, 0x00, 0x00, 0x01}});
        // Grip points of temporary dimensions.
        inline constexpr orra::UniIdentity BICU_TEMPORARY_DIMENSION_GRIP_POINT =
            orra::UniIdentity(orra::Guid{0x3C5B7A20, 0x91D4, 0x4E6F, {0xA8, 0x2B, 0x6D, 0x10, 0x44, 0x00, 0x00, 0x02}});
    }
}
