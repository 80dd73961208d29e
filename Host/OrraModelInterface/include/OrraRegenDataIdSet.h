#pragma once
// A set of regeneration data ids in one flat table (open addressing, linear probing,
// backward-shift deletion): no allocation per id, one probe sequence per question. The
// regenerator keeps its pending marks in one; a large document marks hundreds of thousands of
// ids at once.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "OrraRegenDataId.h"

namespace orra
{
    class RegenDataIdSet
    {
    public:
        // False when the id was already in the set.
        bool Insert(const RegenDataId& id);
        // False when the id was not in the set.
        bool Erase(const RegenDataId& id);
        bool Contains(const RegenDataId& id) const;
        size_t Size() const { return m_size; }
        bool Empty() const { return m_size == 0; }
        // Empties the set and gives its table back.
        void Clear();

    private:
        struct Slot
        {
            RegenDataId Id;
            bool Used = false;
        };
        size_t Home(const RegenDataId& id) const;
        // The slot holding the id, or the free slot where it would go.
        size_t Find(const RegenDataId& id) const;
        void Grow();

        std::vector<Slot> m_slots; // size 0 or a power of two
        size_t m_size = 0;
    };
}
