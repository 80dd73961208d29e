/*
 * Wraps a 64-bit number in its own type, so that ids compare, sort and hash by that number alone.
 * The explicit constructor keeps plain integers from silently becoming ids.
 */
#pragma once
// Identity of an element inside its document. Any negative value means "no element".
#include <cstddef>
#include <cstdint>
#include <functional>

namespace orra
{
    class ElementId
    {
    public:
        constexpr ElementId() : m_id(-1) {}
        constexpr explicit ElementId(int64_t id) : m_id(id) {}

        static const ElementId InvalidID;

        constexpr int64_t AsInt64() const { return m_id; }
        // Zero counts as valid.
        constexpr bool IsValid() const { return m_id >= 0; }

        // Compares raw numbers: -1 and -2 are both invalid yet unequal, so test for "no element"
        // with IsValid.
        constexpr bool operator==(const ElementId& o) const { return m_id == o.m_id; }
        constexpr bool operator!=(const ElementId& o) const { return m_id != o.m_id; }
        constexpr bool operator<(const ElementId& o) const { return m_id < o.m_id; }
        constexpr bool operator<=(const ElementId& o) const { return m_id <= o.m_id; }
        constexpr bool operator>(const ElementId& o) const { return m_id > o.m_id; }
        constexpr bool operator>=(const ElementId& o) const { return m_id >= o.m_id; }

    private:
        int64_t m_id;
    };

    // Defined out here because ElementId is still incomplete inside its own body.
    inline constexpr ElementId ElementId::InvalidID = ElementId(-1);

    static_assert(sizeof(ElementId) == 8, "ElementId is persisted as 8 bytes");
}

template <>
struct std::hash<orra::ElementId>
{
    size_t operator()(const orra::ElementId& id) const noexcept { return std::hash<int64_t>()(id.AsInt64()); }
};
