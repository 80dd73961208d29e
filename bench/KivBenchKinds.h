#pragma once
// The dimension kinds the benchmarks measure. A kind is a row of Kinds(): its name (the prefix
// of its benchmarks), its factory and, for a kind of the plug-in, the bare arithmetic of its data
// computation on inputs like the factory's. A later kind (arc, three-point arc, radius) adds its
// row; every benchmark of KivKindBench.cpp and every operation of the instruction counts then
// runs for it too.
#include <string>
#include <vector>

#include "KivBenchScene.h"

namespace kivbench
{
    struct Kind
    {
        std::string Name;
        DimensionFactory Factory;
        // One evaluation of what the kind's data computation computes, as bare arithmetic; null
        // for the test kind, which computes nothing (it measures the host alone).
        void (*Arithmetic)() = nullptr;
    };

    const std::vector<Kind>& Kinds();
    // Null for a name that is no kind.
    const Kind* FindKind(const std::string& name);
}
