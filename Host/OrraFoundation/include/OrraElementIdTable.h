#pragma once
// A table of values by element id, without hashing.
//
// A document numbers its elements from 1 upwards and never reuses an id, so the ids it holds lie
// close together. The table keeps them in pages of consecutive ids and finds a value by the id
// itself: a look-up reads one page pointer and one slot. Values of elements made one after the
// other lie side by side, and walking the ids in order walks memory in order, so work over a whole
// document streams through memory instead of missing the cache on every element.
//
// Any other id (negative, or past the paged range) lives in a node map beside the pages. A page
// is given back when its last value is erased: a document that deleted most of its elements holds
// the pages of the living ones only. The last page given back is kept aside, emptied, and taken
// first when a new page is needed: elements made and deleted in turn (the styles of a shape built
// again and again) do not make and free a page each time.
//
// Values never move: a pointer to a value stays valid until that value is erased or the table is
// cleared.
#include <algorithm>
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "OrraElementId.h"

namespace orra
{
    template <class V>
    class ElementIdTable
    {
    public:
        static constexpr size_t PageBits = 8;
        static constexpr size_t PageSize = size_t(1) << PageBits;
        // Ids in [0, PagedLimit) are paged (at most 64K page pointers).
        static constexpr int64_t PagedLimit = int64_t(1) << 24;

        ElementIdTable() = default;
        ElementIdTable(const ElementIdTable&) = delete;
        ElementIdTable& operator=(const ElementIdTable&) = delete;
        // The source is left empty and usable.
        ElementIdTable(ElementIdTable&& o) noexcept
            : m_pages(std::move(o.m_pages)), m_spare(std::move(o.m_spare)), m_others(std::move(o.m_others)),
              m_size(o.m_size)
        {
            o.m_pages.clear();
            o.m_others.clear();
            o.m_size = 0;
        }
        ElementIdTable& operator=(ElementIdTable&& o) noexcept
        {
            if (this != &o)
            {
                m_pages = std::move(o.m_pages);
                m_spare = std::move(o.m_spare);
                m_others = std::move(o.m_others);
                m_size = o.m_size;
                o.m_pages.clear();
                o.m_others.clear();
                o.m_size = 0;
            }
            return *this;
        }

        V* Find(const ElementId& id)
        {
            const int64_t key = id.AsInt64();
            if (IsPaged(key))
            {
                const size_t page = static_cast<size_t>(key) >> PageBits;
                if (page >= m_pages.size() || !m_pages[page])
                    return nullptr;
                Page& p = *m_pages[page];
                const size_t slot = static_cast<size_t>(key) & (PageSize - 1);
                return p.Used[slot] ? &p.Values[slot] : nullptr;
            }
            if (m_others.empty())
                return nullptr;
            auto it = m_others.find(key);
            return it == m_others.end() ? nullptr : &it->second;
        }
        const V* Find(const ElementId& id) const { return const_cast<ElementIdTable*>(this)->Find(id); }
        bool Contains(const ElementId& id) const { return Find(id) != nullptr; }

        // The id's value, value-initialised when the id is new (second: it was inserted).
        std::pair<V*, bool> Emplace(const ElementId& id)
        {
            const int64_t key = id.AsInt64();
            if (!IsPaged(key))
            {
                auto inserted = m_others.try_emplace(key);
                if (inserted.second)
                    ++m_size;
                return {&inserted.first->second, inserted.second};
            }
            const size_t page = static_cast<size_t>(key) >> PageBits;
            if (page >= m_pages.size())
                m_pages.resize(page + 1);
            if (!m_pages[page])
                m_pages[page] = m_spare ? std::move(m_spare) : std::make_unique<Page>();
            Page& p = *m_pages[page];
            const size_t slot = static_cast<size_t>(key) & (PageSize - 1);
            if (p.Used[slot])
                return {&p.Values[slot], false};
            p.Used[slot] = true;
            ++p.Count;
            ++m_size;
            return {&p.Values[slot], true};
        }
        V& operator[](const ElementId& id) { return *Emplace(id).first; }

        // Destroys the id's value; false when the id was not there.
        bool Erase(const ElementId& id)
        {
            const int64_t key = id.AsInt64();
            if (!IsPaged(key))
            {
                if (m_others.erase(key) == 0)
                    return false;
                --m_size;
                return true;
            }
            const size_t page = static_cast<size_t>(key) >> PageBits;
            if (page >= m_pages.size() || !m_pages[page])
                return false;
            Page& p = *m_pages[page];
            const size_t slot = static_cast<size_t>(key) & (PageSize - 1);
            if (!p.Used[slot])
                return false;
            --m_size;
            p.Used[slot] = false;
            p.Values[slot] = V();
            if (--p.Count == 0)
            {
                // Every slot is empty and value-initialised again: the page is as new.
                m_spare = std::move(m_pages[page]);
                while (!m_pages.empty() && !m_pages.back())
                    m_pages.pop_back();
            }
            return true;
        }

        size_t Size() const { return m_size; }
        bool Empty() const { return m_size == 0; }
        // Destroys every value and gives the memory back.
        void Clear()
        {
            std::vector<std::unique_ptr<Page>>().swap(m_pages);
            m_spare.reset();
            m_others.clear();
            m_size = 0;
        }

        // f(id, value) for every entry, in ascending id order. f must not insert or erase.
        template <class F>
        void ForEach(F f)
        {
            ForEachIn(*this, f);
        }
        template <class F>
        void ForEach(F f) const
        {
            ForEachIn(*this, f);
        }

    private:
        struct Page
        {
            std::array<V, PageSize> Values{};
            std::bitset<PageSize> Used;
            size_t Count = 0;
        };

        static bool IsPaged(int64_t key) { return key >= 0 && key < PagedLimit; }

        template <class Self, class F>
        static void ForEachIn(Self& self, F& f)
        {
            // The ids beside the pages are few: they are put in order here.
            std::vector<int64_t> others;
            others.reserve(self.m_others.size());
            for (const auto& entry : self.m_others)
                others.push_back(entry.first);
            std::sort(others.begin(), others.end());
            auto other = others.begin();
            for (; other != others.end() && *other < 0; ++other)
                f(ElementId(*other), self.m_others.find(*other)->second);
            for (size_t page = 0; page < self.m_pages.size(); ++page)
            {
                if (!self.m_pages[page])
                    continue;
                auto& p = *self.m_pages[page];
                for (size_t slot = 0; slot < PageSize; ++slot)
                    if (p.Used[slot])
                        f(ElementId(static_cast<int64_t>((page << PageBits) | slot)), p.Values[slot]);
            }
            for (; other != others.end(); ++other)
                f(ElementId(*other), self.m_others.find(*other)->second);
        }

        std::vector<std::unique_ptr<Page>> m_pages;
        // The last page emptied, kept for the next new page (or null).
        std::unique_ptr<Page> m_spare;
        std::unordered_map<int64_t, V> m_others;
        size_t m_size = 0;
    };
}
