#pragma once
// The regenerator: runs the calculators that read data marked changed.
//
// Per element it keeps the calculators the element's regeneration component gave, each with its
// output and inputs, and one index input id -> calculators reading it. An element is stale after
// it was created, got or lost a component, or was touched by a data-change notification; a run
// first re-collects the calculators of the stale elements (in element id order), then works off
// the marked ids. Elements touched while the run executes calculators wait for the next run.
//
// Order. A run gathers every calculator that the marked ids reach, directly or through the
// output of a gathered calculator, and orders the gathered calculators so that each comes after
// every gathered calculator whose output it reads; among those free to go, the lower element id
// first, then collection order. When every calculator left waits for another, the calculators
// that wait only on each other (a cycle and what it reaches within itself, that no other
// calculator left feeds) are broken into at the one this rule puts first, with the assertion
// entry "!\"Regeneration: a cycle among calculators was broken\"", so a calculator that reads a
// cycle still comes after it; it never loops. Only calculators an input of which was marked
// execute (executing marks nothing by itself); a mark made while a calculator executes reaches
// the calculators after it, and readers not gathered yet are gathered in a further round of the
// same run. Each calculator runs at most once per run.
//
// Deletion. Deleting an element marks every id of it that a calculator reads and the outputs of
// its own calculators; the readers are collected anew in the next run and then executed, whatever
// inputs they report then. The element's own calculators leave the index.
//
// Cost. Taking a reader out of an input's list and putting one in are O(1); a run with nothing
// stale and nothing marked is O(1); a run costs O(s + g + the inputs of the g calculators), s the
// stale elements and g the gathered calculators, whatever the document's size: both are put in
// order by radix sorts on element ids, and the calculators free to go wait in a rank queue.
// Whole-document work (InvalidateAll, dropping everything) is linear.
//
// Memory. The state of each element and the index (input id -> readers, found through the id's
// element) are kept in tables by element id, without hashing, so work over many elements in id
// order walks memory in order; calculator records and index entries come from pools and keep
// their storage when reused; the lists per element, per input and per calculator come from the
// host's storage (OrraHostAllocated.h), each as long as what it holds or a little more (the
// readers of an input, an element's calculators and a calculator's inputs keep one in place), and
// a run's working lists give back what a run over many elements needed. The records an element's
// collection replaces go back to the pool at once; a calculator collected again with the inputs
// of the one it replaces takes over that one's places among the readers.
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "OrraCalculator.h"
#include "OrraElementId.h"
#include "OrraElementIdTable.h"
#include "OrraHostAllocated.h"
#include "OrraJournal.h"
#include "OrraRankQueue.h"
#include "OrraRegenDataId.h"

namespace orra
{
    class IDocument;

    class IRegenerator
    {
    public:
        virtual ~IRegenerator() = default;
        // Queues the id (once while pending); allowed at any time, also inside Execute.
        virtual void MarkRegenDataChanged(const RegenDataId& id) = 0;
        // Records a read; nothing else.
        virtual void LogRegenDataRead(const RegenDataId& id, bool flag) = 0;
        // Re-collects the stale elements, then runs the readers of every queued id.
        virtual void Regenerate() = 0;
        // Makes every element of the document stale.
        virtual void InvalidateAll() = 0;
    };

    struct RegenMarkRecord
    {
        RegenDataId Id;
        bool InsideRun;
    };

    struct RegenReadRecord
    {
        RegenDataId Id;
        bool Flag;
    };

    struct RegenExecutionRecord
    {
        uint64_t Run;
        ElementId Element;
        std::wstring CalculatorName;
        RegenDataId OutputId;
    };

    // One element's calculators collected in a run.
    struct RegenCollectionRecord
    {
        uint64_t Run;
        ElementId Element;
        int CalculatorCount;
    };

    class Regenerator : public IRegenerator
    {
    public:
        explicit Regenerator(IDocument* document);
        ~Regenerator() override;
        Regenerator(const Regenerator&) = delete;
        Regenerator& operator=(const Regenerator&) = delete;

        void MarkRegenDataChanged(const RegenDataId& id) override;
        void LogRegenDataRead(const RegenDataId& id, bool flag) override;
        void Regenerate() override;
        void InvalidateAll() override;

        // The element's calculators are collected anew in the next run (ignored while the
        // document does not hold the element).
        void TouchElement(const ElementId& elementId);
        // The element was deleted: marks its ids that calculators read and its calculators'
        // outputs, makes their readers rerun, and drops its own calculators.
        void ForgetElement(const ElementId& elementId);
        // Drops every calculator and mark without marking anything (the document is going away),
        // in element id order.
        void ForgetAll();

        bool IsRunning() const { return m_running; }
        bool IsElementStale(const ElementId& elementId) const;
        size_t GetPendingMarkCount() const { return m_queue.size(); }
        // Number of runs so far.
        uint64_t GetRunCount() const { return m_runCount; }
        // Elements with calculators or waiting to be collected; input ids with readers.
        size_t GetTrackedElementCount() const { return m_elements.Size(); }
        size_t GetIndexedInputCount() const { return m_entryCount; }

        // The calculators kept for an element, in collection order.
        std::vector<const ICalculator*> GetCalculatorsOf(const ElementId& elementId) const;
        // The calculators that read an id, in element id order, then collection order.
        std::vector<const ICalculator*> GetReadersOf(const RegenDataId& id) const;
        // The inputs recorded for a calculator (duplicates removed, order kept).
        std::vector<RegenDataId> GetRecordedInputsOf(const ICalculator* calculator) const;

        // Journals (bounded, see OrraJournal.h; they die with the document).
        const std::vector<RegenMarkRecord>& GetMarks() const { return m_marks.Records(); }
        const std::vector<RegenReadRecord>& GetReads() const { return m_reads.Records(); }
        const std::vector<RegenExecutionRecord>& GetExecutions() const { return m_executions.Records(); }
        const std::vector<RegenCollectionRecord>& GetCollections() const { return m_collections.Records(); }
        void ClearMarks() { m_marks.Clear(); }
        void ClearReads() { m_reads.Clear(); }
        void ClearExecutions() { m_executions.Clear(); }
        void ClearCollections() { m_collections.Clear(); }
        void ClearJournals();

    private:
        struct CalculatorRecord;
        struct InputEntry;
        // The lists kept per element, per input and per calculator, from the host's storage.
        template <class T>
        using HostList = std::vector<T, HostStdAllocator<T>>;
        // A list with room for one value in place, for the lists that mostly hold one: the
        // readers of an input, an element's calculators, a calculator's inputs. A longer list
        // comes from the host's storage, grown twofold; the list itself is the room for one value
        // and 8 bytes.
        template <class T>
        class CompactList
        {
            static_assert(std::is_trivially_copyable<T>::value, "the values move as bytes");

        public:
            CompactList() noexcept : m_storage{} {}
            ~CompactList() { Reset(); }
            CompactList(const CompactList&) = delete;
            CompactList& operator=(const CompactList&) = delete;
            CompactList(CompactList&& o) noexcept : m_storage{} { Take(o); }
            CompactList& operator=(CompactList&& o) noexcept
            {
                if (this != &o)
                {
                    Reset();
                    Take(o);
                }
                return *this;
            }

            T* begin() { return Data(); }
            T* end() { return Data() + m_size; }
            const T* begin() const { return Data(); }
            const T* end() const { return Data() + m_size; }
            size_t size() const { return m_size; }
            size_t capacity() const { return m_capacity; }
            bool empty() const { return m_size == 0; }
            T& operator[](size_t i) { return Data()[i]; }
            const T& operator[](size_t i) const { return Data()[i]; }
            T& back() { return Data()[m_size - 1]; }

            void push_back(const T& value)
            {
                if (m_size == m_capacity)
                    Grow(size_t(m_capacity) * 2);
                Data()[m_size++] = value;
            }
            void pop_back() { --m_size; }
            void clear() { m_size = 0; }
            // Empty, with room for exactly count values.
            void ReserveExactly(size_t count)
            {
                m_size = 0;
                if (m_capacity == (count > 1 ? count : 1))
                    return;
                Reset();
                if (count > 1)
                    Grow(count);
            }
            // Empty, its storage given back.
            void Reset() noexcept
            {
                if (m_capacity > 1)
                    HostStdAllocator<T>().deallocate(m_storage.Heap, m_capacity);
                m_capacity = 1;
                m_size = 0;
            }

        private:
            T* Data() { return m_capacity > 1 ? m_storage.Heap : reinterpret_cast<T*>(m_storage.One); }
            const T* Data() const
            {
                return m_capacity > 1 ? m_storage.Heap : reinterpret_cast<const T*>(m_storage.One);
            }
            void Grow(size_t capacity)
            {
                T* block = HostStdAllocator<T>().allocate(capacity);
                if (m_size != 0)
                    std::memcpy(static_cast<void*>(block), Data(), m_size * sizeof(T));
                if (m_capacity > 1)
                    HostStdAllocator<T>().deallocate(m_storage.Heap, m_capacity);
                m_storage.Heap = block;
                m_capacity = static_cast<uint32_t>(capacity);
            }
            void Take(CompactList& o) noexcept
            {
                if (o.m_capacity > 1)
                    m_storage.Heap = o.m_storage.Heap;
                else if (o.m_size != 0)
                    std::memcpy(m_storage.One, o.m_storage.One, sizeof(T));
                m_size = o.m_size;
                m_capacity = o.m_capacity;
                o.m_size = 0;
                o.m_capacity = 1;
            }

            union Storage
            {
                T* Heap;
                alignas(T) unsigned char One[sizeof(T)];
            } m_storage;
            uint32_t m_size = 0;
            uint32_t m_capacity = 1;
        };

        // One reader of an input: the calculator and which of its inputs this is.
        struct ReaderSlot
        {
            CalculatorRecord* Record;
            uint32_t InputIndex;
        };
        // The readers of one input id, 40 bytes. Entries live in a pool, so that their addresses
        // stay put.
        struct InputEntry
        {
            InputEntry() : Id() {}
            union
            {
                RegenDataId Id;
                // The next free entry while this one is free.
                InputEntry* NextFree;
            };
            CompactList<ReaderSlot> Readers;
        };
        // One input of a calculator, 16 bytes: until the calculator joins the index, the input
        // id; from then on the entry of the id's readers (which holds the id) and where the
        // calculator stands among them.
        struct InputLink
        {
            struct Place
            {
                InputEntry* Entry;
                uint32_t Slot;
            };
            explicit InputLink(const RegenDataId& id) : Id(id) {}
            union
            {
                RegenDataId Id;
                Place At;
            };
        };
        // Records live in a pool and are reused with the storage of their lists, so that a
        // collection allocates nothing of its own once the pool is warm.
        struct CalculatorRecord
        {
            OwnerPtr<ICalculator> Calculator;
            ElementId Owner;
            RegenDataId Output;
            // The calculator's name, kept once per document for every calculator of that name.
            const std::wstring* Name = nullptr;
            // Duplicates removed, order kept; as long as it holds (a reused record keeps its
            // storage only when its new calculator has as many inputs).
            CompactList<InputLink> Inputs;
            // Stamps of the run or round that last ran, dirtied, gathered, emitted it.
            uint64_t LastRun = 0;
            uint64_t DirtyRun = 0;
            uint64_t GatherRound = 0;
            uint64_t EmitRound = 0;
            union
            {
                // The readers of Output, looked up once per round while the index stays
                // unchanged (gathering and ordering); not used once calculators execute.
                const InputEntry* OutputReaders = nullptr;
                // The next free record while this one is free.
                CalculatorRecord* NextFree;
            };
            // Its place among its element's calculators.
            uint32_t Order = 0;
            uint32_t InDegree = 0;
            // Its place in the run order of the round (ordering only).
            uint32_t Rank = 0;
            bool Alive = false;
            // Its inputs are in the index (their links hold places, no longer ids).
            bool Indexed = false;
        };
        using RecordList = CompactList<CalculatorRecord*>;
        // 24 bytes per element id in the table.
        struct ElementState
        {
            // In collection order.
            RecordList Records;
            bool Stale = false;
        };
        // One data id of an element, 16 bytes: the entry of its readers (null without readers),
        // and whether a mark of it waits in the queue (the lowest bit of the entry's address,
        // which is always clear).
        struct DataIdSlot
        {
            DataIdSlot(uint64_t key) : Key(key) {}
            InputEntry* Entry() const { return reinterpret_cast<InputEntry*>(m_entry & ~uintptr_t(1)); }
            void SetEntry(InputEntry* entry) { m_entry = reinterpret_cast<uintptr_t>(entry) | (m_entry & 1); }
            bool Pending() const { return (m_entry & 1) != 0; }
            void SetPending(bool pending) { m_entry = (m_entry & ~uintptr_t(1)) | (pending ? 1 : 0); }

            // The data id and the extra id in one word (SlotKey).
            uint64_t Key;

        private:
            uintptr_t m_entry = 0;
        };
        // Per element, its data ids that calculators read or that are marked, ordered by key.
        using DataIdSlots = HostList<DataIdSlot>;
        // Members of one kind in blocks, never moved; a cleared pool gives its blocks back. Few
        // large blocks instead of one allocation per member keep a document's records together
        // and make them quick to give back.
        template <class T>
        class BlockPool
        {
        public:
            T* Add()
            {
                if (m_used == m_blocks.size() * BlockSize)
                    m_blocks.push_back(std::make_unique<T[]>(BlockSize));
                T* member = &m_blocks[m_used / BlockSize][m_used % BlockSize];
                ++m_used;
                return member;
            }
            void Clear()
            {
                m_blocks.clear();
                m_used = 0;
            }

        private:
            static constexpr size_t BlockSize = 256;
            std::vector<std::unique_ptr<T[]>> m_blocks;
            size_t m_used = 0;
        };
        // A calculator with its run-order key, so that ordering reads no record.
        struct OrderKey
        {
            uint64_t Owner;
            size_t Order;
            CalculatorRecord* Record;
        };

        void MarkStale(const ElementId& elementId);
        void Collect(const ElementId& elementId);
        void DropRecords(RecordList& records);
        // Drops the records an element's collection replaces, which no list of the run holds
        // (an element is collected once per run, and nothing executes while the run collects):
        // they go back to the pool at once, so that the next collection reuses them and their
        // storage.
        void ReleaseCollected(RecordList& records);
        CalculatorRecord* NewRecord();
        void ReleaseRecord(CalculatorRecord* record);
        void Index(CalculatorRecord* record);
        void Unindex(CalculatorRecord* record);
        // Puts record in old's places among the readers when both read the same ids in the same
        // order (old then reads nothing); false otherwise.
        bool TakeOverPlaces(CalculatorRecord* old, CalculatorRecord* record);
        static uint64_t SlotKey(const RegenDataId& id)
        {
            return (static_cast<uint64_t>(static_cast<uint32_t>(id.DataId)) << 32) | static_cast<uint32_t>(id.ExtraId);
        }
        // The first slot of the list whose key is not below key.
        static DataIdSlots::iterator SlotPosition(DataIdSlots& slots, uint64_t key);
        DataIdSlot* FindSlot(const RegenDataId& id);
        DataIdSlot& SlotFor(const RegenDataId& id);
        void EraseSlotIfIdle(const RegenDataId& id);
        InputEntry* NewEntry(const RegenDataId& id);
        void RemoveEntry(InputEntry* entry);
        void ForceRerun(const ElementId& owner, const RegenDataId& output);
        void EraseIfIdle(const ElementId& elementId);
        bool HasForcedOutputs(const ElementId& elementId) const
        {
            return !m_forcedOutputs.Empty() && m_forcedOutputs.Contains(elementId);
        }
        void RunRound(uint64_t run);
        void Gather(CalculatorRecord* record);
        void OrderGathered();
        size_t CycleBreakRank(uint64_t round) const;
        const InputEntry* FindEntry(const RegenDataId& id) const;
        InputEntry* FindEntry(const RegenDataId& id);
        const std::wstring* InternName(std::wstring name);
        void TrimWorkingLists();

        IDocument* m_document;
        ElementIdTable<ElementState> m_elements;
        // Per element, the outputs whose calculators execute after its next collection (an
        // element they read died); only elements with such outputs have a list.
        ElementIdTable<HostList<RegenDataId>> m_forcedOutputs;
        // The index: input id -> the entry of its readers, found through the id's element.
        ElementIdTable<DataIdSlots> m_dataIds;
        size_t m_entryCount = 0;
        // The pools, with their free members in lists through the members themselves (freeing
        // allocates nothing).
        BlockPool<InputEntry> m_entryPool;
        InputEntry* m_freeEntries = nullptr;
        BlockPool<CalculatorRecord> m_recordPool;
        CalculatorRecord* m_freeRecords = nullptr;
        std::vector<ElementId> m_staleList;
        std::deque<RegenDataId> m_queue;
        // Records dropped during a run; back to the pool when the run ends. Their calculators
        // die at once, except while calculators execute (one of them may be running).
        std::vector<CalculatorRecord*> m_retired;
        std::vector<CalculatorRecord*> m_releasing;
        bool m_running = false;
        bool m_executing = false;
        uint64_t m_runCount = 0;
        uint64_t m_roundCount = 0;

        // Working lists of a run, kept to reuse their storage.
        std::vector<ElementId> m_collecting;
        std::vector<ElementId> m_sortScratch;
        CalculatorCollection m_collection;
        std::vector<OwnerPtr<ICalculator>> m_taken;
        RecordList m_fresh;
        HostList<RegenDataId> m_forced;
        std::vector<CalculatorRecord*> m_seeds;
        std::vector<CalculatorRecord*> m_gathered;
        std::vector<OrderKey> m_byKey;
        std::vector<OrderKey> m_keyScratch;
        RankQueue m_ready;
        std::vector<CalculatorRecord*> m_ordered;
        std::vector<RegenDataId> m_reported;
        std::vector<RegenDataId> m_distinct;
        // Every calculator name met, once (a handful per document).
        std::unordered_set<std::wstring> m_names;

        Journal<RegenMarkRecord> m_marks;
        Journal<RegenReadRecord> m_reads;
        Journal<RegenExecutionRecord> m_executions;
        Journal<RegenCollectionRecord> m_collections;
    };
}
