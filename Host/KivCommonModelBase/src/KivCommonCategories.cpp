#include "KivCommonCategories.h"

// The categories are compile-time constants; this module has no code of its own.
namespace kiv
{
    static_assert(BuiltInCategoryUniIdentities::BICU_TEMPORARY_DIMENSION !=
                      BuiltInCategoryUniIdentities::BICU_TEMPORARY_DIMENSION_GRIP_POINT,
                  "each category has its own identity");
}
