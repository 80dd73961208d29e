/*
 * Gives GUIDs equality and a strict ordering, so they can serve as keys in sorted containers. The
 * operators are global, like _GUID itself, so argument-dependent look-up finds them.
 */
#pragma once
// Globally unique identifiers as the platform stores them.
#include <cstdint>
#include <cstring>

#ifndef _WIN32
struct _GUID
{
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
};
#endif

inline bool operator==(const _GUID& a, const _GUID& b)
{
    return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
           std::memcmp(a.Data4, b.Data4, sizeof(a.Data4)) == 0;
}
inline bool operator!=(const _GUID& a, const _GUID& b) { return !(a == b); }
// Fields are compared in order, the first difference deciding; Data4 compares as unsigned bytes.
inline bool operator<(const _GUID& a, const _GUID& b)
{
    if (a.Data1 != b.Data1)
        return a.Data1 < b.Data1;
    if (a.Data2 != b.Data2)
        return a.Data2 < b.Data2;
    if (a.Data3 != b.Data3)
        return a.Data3 < b.Data3;
    return std::memcmp(a.Data4, b.Data4, sizeof(a.Data4)) < 0;
}

namespace orra
{
    using Guid = _GUID;
}
