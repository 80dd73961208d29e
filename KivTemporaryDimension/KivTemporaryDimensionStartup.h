#pragma once
// The plug-in's start-up: what it registers with the host while it loads, in order.
#include <string>
#include <vector>

#include "KivTemporaryDimensionExport.h"

namespace kiv
{
    class KIV_TEMPORARY_DIMENSION_EXPORT TemporaryDimensionStartup
    {
    public:
        // The names of the start-up steps, in the order they run while the library loads
        // ("kiv::TemporaryDimensionBase change 2", "kiv::TemporaryDimensionBase schema",
        // "element position manager clean-up", ...).
        static std::vector<std::string> GetStepNames();
    };
}
