#pragma once
// Identities of categories and implementations: a GUID, compared by value.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "OrraGuid.h"

namespace orra
{
    class UniIdentity
    {
    public:
        constexpr UniIdentity() : m_guid{0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}} {}
        constexpr explicit UniIdentity(const Guid& guid) : m_guid(guid) {}

        // The identity of no category or implementation (the zero GUID).
        static const UniIdentity InvalidUid;

        constexpr const Guid& GetGuid() const { return m_guid; }
        // Tests only for the zero GUID; a nonzero one passes whether or not a category uses it.
        constexpr bool IsValid() const { return !(*this == UniIdentity()); }

        // From the last byte back: identities of one family share all but their last bytes, so
        // two of them are told apart at the first byte compared.
        constexpr bool operator==(const UniIdentity& o) const
        {
            for (int i = 7; i >= 0; --i)
                if (m_guid.Data4[i] != o.m_guid.Data4[i])
                    return false;
            return m_guid.Data1 == o.m_guid.Data1 && m_guid.Data2 == o.m_guid.Data2 && m_guid.Data3 == o.m_guid.Data3;
        }
        constexpr bool operator!=(const UniIdentity& o) const { return !(*this == o); }
        bool operator<(const UniIdentity& o) const { return m_guid < o.m_guid; }

    private:
        Guid m_guid;
    };

    // Defined outside the class because a constexpr object needs the complete type; inline lets
    // many sources include it.
    inline constexpr UniIdentity UniIdentity::InvalidUid = UniIdentity();

    // The host's own categories. Other modules add theirs to their own namespaces.
    namespace BuiltInCategoryUniIdentities
    {
        // These identities differ only in their last byte, so a repeated byte would make two
        // categories equal.
        inline constexpr UniIdentity BICU_TEMPORARY_ELEMENT =
            UniIdentity(Guid{0x6A3E0C11, 0x2B47, 0x4C1D, {0x9E, 0x10, 0x51, 0x7F, 0x3A, 0x00, 0x00, 0x01}});
        inline constexpr UniIdentity BICU_REFERENCE_PLANE =
            UniIdentity(Guid{0x6A3E0C11, 0x2B47, 0x4C1D, {0x9E, 0x10, 0x51, 0x7F, 0x3A, 0x00, 0x00, 0x02}});
        inline constexpr UniIdentity BICU_WALL =
            UniIdentity(Guid{0x6A3E0C11, 0x2B47, 0x4C1D, {0x9E, 0x10, 0x51, 0x7F, 0x3A, 0x00, 0x00, 0x03}});
    }
}

template <>
struct std::hash<orra::UniIdentity>
{
    size_t operator()(const orra::UniIdentity& uid) const noexcept
    {
        const orra::Guid& g = uid.GetGuid();
        size_t h = std::hash<uint32_t>()(g.Data1);
        h = h * 31 + g.Data2;
        h = h * 31 + g.Data3;
        // The last byte is added unmultiplied, so the built-in identities ending in 1, 2 and 3 get
        // consecutive hashes.
        for (uint8_t b : g.Data4)
            h = h * 31 + b;
        return h;
    }
};
