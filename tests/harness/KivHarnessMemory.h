#pragma once
// The heap the process holds: the bytes handed out and not given back.
//
// Under AddressSanitizer its allocator answers. Otherwise this program counts what every
// operator new of the process hands out (its own, the host's, the plug-in's: the program's
// replacement of the global operator new and delete serves them all), as the allocator's usable
// size of each block. malloc's own statistics would count the blocks its per-thread caches keep
// after they were freed, which come and go with the order of frees, not with what is held.
#include <cstddef>

namespace kivharness
{
    size_t HeapInUse();
}
