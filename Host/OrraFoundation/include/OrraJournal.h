#pragma once
// Journals: the ordered records of host calls that tests read and clear.
//
// Every journal of the host is bounded, so that a long editing session holds steady memory: a
// journal keeps at most JournalCapacity (65,536) records. When it is full and one more record
// arrives, its older half is dropped at once (a constant cost per record, amortised), so it then
// holds the newest 32,768 records and grows again. A test that clears a journal and then makes
// fewer records than the capacity reads every one of them, in order. Records hold values only,
// never the address of an object that may die as their key.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace orra
{
    constexpr size_t JournalCapacity = 65536;

    template <class T>
    class Journal
    {
    public:
        void Append(T record) { Extend() = std::move(record); }

        // A new record at the end, value-initialised, for the caller to fill in place.
        T& Extend()
        {
            if (m_records.size() >= JournalCapacity)
            {
                const size_t dropped = JournalCapacity / 2;
                m_records.erase(m_records.begin(), m_records.begin() + static_cast<std::ptrdiff_t>(dropped));
                m_droppedCount += dropped;
            }
            return m_records.emplace_back();
        }

        // The records kept, oldest first.
        const std::vector<T>& Records() const { return m_records; }
        void Clear()
        {
            m_records.clear();
            m_droppedCount = 0;
        }
        // Drops the records for which drop(record) is true (those naming a document that went).
        template <class Predicate>
        void RemoveIf(Predicate drop)
        {
            m_records.erase(std::remove_if(m_records.begin(), m_records.end(), drop), m_records.end());
        }
        // Records dropped to keep the bound since the journal was last cleared.
        uint64_t GetDroppedCount() const { return m_droppedCount; }

    private:
        std::vector<T> m_records;
        uint64_t m_droppedCount = 0;
    };
}
