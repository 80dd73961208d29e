#pragma once
// A hash map in one flat table (open addressing, linear probing, backward-shift deletion): no
// allocation per entry and one probe run per question, so a look-up in a table of a large
// document costs about one cache miss. The host keeps its per-element and per-data-id tables in
// them.
//
// Values live in the table: inserting may move every value (when the table grows) and erasing
// may move others, so a pointer to a value stays valid only until the next insertion or erasure.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace orra
{
    template <class K, class V, class Hash = std::hash<K>>
    class FlatHashMap
    {
    public:
        FlatHashMap() = default;
        FlatHashMap(const FlatHashMap&) = default;
        FlatHashMap& operator=(const FlatHashMap&) = default;
        // The source is left empty and usable.
        FlatHashMap(FlatHashMap&& o) noexcept : m_slots(std::move(o.m_slots)), m_size(o.m_size)
        {
            o.m_slots.clear();
            o.m_size = 0;
        }
        FlatHashMap& operator=(FlatHashMap&& o) noexcept
        {
            if (this != &o)
            {
                m_slots = std::move(o.m_slots);
                m_size = o.m_size;
                o.m_slots.clear();
                o.m_size = 0;
            }
            return *this;
        }

        V* Find(const K& key)
        {
            if (m_size == 0)
                return nullptr;
            Slot& slot = m_slots[Probe(key)];
            return slot.Used ? &slot.Value : nullptr;
        }
        const V* Find(const K& key) const { return const_cast<FlatHashMap*>(this)->Find(key); }
        bool Contains(const K& key) const { return Find(key) != nullptr; }

        // The value of key, value-initialised when the key is new (second: it was inserted).
        std::pair<V*, bool> Emplace(const K& key)
        {
            if (V* present = Find(key))
                return {present, false};
            // At most half full, so that probe runs stay short.
            if ((m_size + 1) * 2 > m_slots.size())
                Grow();
            Slot& slot = m_slots[Probe(key)];
            slot.Key = key;
            slot.Value = V();
            slot.Used = true;
            ++m_size;
            return {&slot.Value, true};
        }
        V& operator[](const K& key) { return *Emplace(key).first; }

        // Destroys the key's value; false when the key was not there.
        bool Erase(const K& key)
        {
            if (m_size == 0)
                return false;
            const size_t mask = m_slots.size() - 1;
            size_t hole = Probe(key);
            if (!m_slots[hole].Used)
                return false;
            // Move back every later entry of the run whose home does not lie between the hole
            // and it.
            for (size_t next = (hole + 1) & mask; m_slots[next].Used; next = (next + 1) & mask)
            {
                const size_t home = Home(m_slots[next].Key);
                const bool homeBetween = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
                if (homeBetween)
                    continue;
                m_slots[hole].Key = m_slots[next].Key;
                m_slots[hole].Value = std::move(m_slots[next].Value);
                hole = next;
            }
            m_slots[hole].Used = false;
            m_slots[hole].Value = V();
            --m_size;
            return true;
        }

        size_t Size() const { return m_size; }
        bool Empty() const { return m_size == 0; }
        // Destroys every value and gives the table back.
        void Clear()
        {
            std::vector<Slot>().swap(m_slots);
            m_size = 0;
        }

        // f(key, value) for every entry, in table order. f must not insert or erase.
        template <class F>
        void ForEach(F f)
        {
            for (Slot& slot : m_slots)
                if (slot.Used)
                    f(static_cast<const K&>(slot.Key), slot.Value);
        }
        template <class F>
        void ForEach(F f) const
        {
            for (const Slot& slot : m_slots)
                if (slot.Used)
                    f(slot.Key, slot.Value);
        }

    private:
        struct Slot
        {
            K Key{};
            V Value{};
            bool Used = false;
        };

        size_t Home(const K& key) const
        {
            // Spread the hash (element ids hash to themselves) before masking.
            uint64_t h = static_cast<uint64_t>(Hash()(key));
            h ^= h >> 33;
            h *= 0xff51afd7ed558ccdULL;
            h ^= h >> 33;
            return static_cast<size_t>(h) & (m_slots.size() - 1);
        }

        // The slot holding the key, or the free slot where it would go.
        size_t Probe(const K& key) const
        {
            const size_t mask = m_slots.size() - 1;
            size_t i = Home(key);
            while (m_slots[i].Used && !(m_slots[i].Key == key))
                i = (i + 1) & mask;
            return i;
        }

        void Grow()
        {
            std::vector<Slot> old(m_slots.empty() ? 16 : m_slots.size() * 2);
            old.swap(m_slots);
            for (Slot& slot : old)
            {
                if (!slot.Used)
                    continue;
                Slot& target = m_slots[Probe(slot.Key)];
                target.Key = slot.Key;
                target.Value = std::move(slot.Value);
                target.Used = true;
            }
        }

        std::vector<Slot> m_slots; // empty or a power of two long
        size_t m_size = 0;
    };
}
