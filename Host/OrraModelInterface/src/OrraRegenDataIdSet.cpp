/*
 * Implements a hash set of regeneration data ids with open addressing. Insert, Contains and Erase
 * share Find, which walks from an id's home slot to the id or the first free slot. The slot count
 * is zero or a power of two, so masking can replace a modulo.
 */
#include "OrraRegenDataIdSet.h"

#include <functional>
#include <utility>

namespace orra
{
    size_t RegenDataIdSet::Home(const RegenDataId& id) const
    {
        // The id hash keeps the element id in its low bits; spread it before masking.
        uint64_t h = std::hash<RegenDataId>()(id);
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdULL;
        h ^= h >> 33;
        return static_cast<size_t>(h) & (m_slots.size() - 1);
    }

    // Needs at least one free slot, or the loop would not end for an absent id.
    size_t RegenDataIdSet::Find(const RegenDataId& id) const
    {
        const size_t mask = m_slots.size() - 1;
        size_t i = Home(id);
        while (m_slots[i].Used && m_slots[i].Id != id)
            i = (i + 1) & mask;
        return i;
    }

    bool RegenDataIdSet::Contains(const RegenDataId& id) const
    {
        return m_size != 0 && m_slots[Find(id)].Used;
    }

    bool RegenDataIdSet::Insert(const RegenDataId& id)
    {
        // At most half full, so that probe sequences stay short.
        if ((m_size + 1) * 2 > m_slots.size())
            Grow();
        // Searched after growing, because Grow moves the slots.
        Slot& slot = m_slots[Find(id)];
        if (slot.Used)
            return false;
        slot.Id = id;
        slot.Used = true;
        ++m_size;
        return true;
    }

    bool RegenDataIdSet::Erase(const RegenDataId& id)
    {
        if (m_size == 0)
            return false;
        const size_t mask = m_slots.size() - 1;
        size_t hole = Find(id);
        if (!m_slots[hole].Used)
            return false;
        // Move back every later id of the run whose home does not lie between the hole and it.
        for (size_t next = (hole + 1) & mask; m_slots[next].Used; next = (next + 1) & mask)
        {
            const size_t home = Home(m_slots[next].Id);
            // Runs may wrap round: with hole 15 and next 1 of 16 slots, home 0 stays and home 15
            // moves.
            const bool homeInside = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
            if (homeInside)
                continue;
            m_slots[hole] = m_slots[next];
            hole = next;
        }
        m_slots[hole].Used = false;
        --m_size;
        return true;
    }

    void RegenDataIdSet::Clear()
    {
        // Swapping frees the storage, which clear() would keep.
        std::vector<Slot>().swap(m_slots);
        m_size = 0;
    }

    void RegenDataIdSet::Grow()
    {
        std::vector<Slot> old(m_slots.empty() ? 16 : m_slots.size() * 2);
        old.swap(m_slots);
        m_size = 0;
        for (const Slot& slot : old)
        {
            if (!slot.Used)
                continue;
            // Homes depend on the slot count, so each id is placed anew.
            m_slots[Find(slot.Id)] = slot;
            ++m_size;
        }
    }
}
