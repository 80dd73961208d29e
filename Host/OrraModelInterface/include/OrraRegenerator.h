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
// first, then collection order. A cycle is broken at its calculator that this rule puts first,
// with the assertion entry "!\"Regeneration: a cycle among calculators was broken\"", and never
// loops. Only calculators an input of which was marked
// execute (executing marks nothing by itself); a mark made while a calculator executes reaches
// the calculators after it, and readers not gathered yet are gathered in a further round of the
// same run. Each calculator runs at most once per run.
//
// Deletion. Deleting an element marks every id of it that a calculator reads and the outputs of
// its own calculators; the readers are collected anew in the next run and then executed, whatever
// inputs they report then. The element's own calculators leave the index.
//
// Cost. Taking a reader out of an input's list and putting one in are O(1); a run with nothing
// stale and nothing marked is O(1); a run costs O(s log s + g log g + the inputs of the g
// calculators), s the stale elements and g the gathered calculators, whatever the document's
// size. Whole-document work (InvalidateAll, dropping everything) is linear.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "OrraCalculator.h"
#include "OrraElementId.h"
#include "OrraFlatHashMap.h"
#include "OrraJournal.h"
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
        // Drops every calculator and mark without marking anything (the document is going away);
        // the calculators of the elements listed in order first, in that order.
        void ForgetAll(const std::vector<ElementId>* order = nullptr);

        bool IsRunning() const { return m_running; }
        bool IsElementStale(const ElementId& elementId) const;
        size_t GetPendingMarkCount() const { return m_queue.size(); }
        // Number of runs so far.
        uint64_t GetRunCount() const { return m_runCount; }
        // Elements with calculators or waiting to be collected; input ids with readers.
        size_t GetTrackedElementCount() const { return m_elements.Size(); }
        size_t GetIndexedInputCount() const { return m_index.Size(); }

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
        using RecordList = std::vector<std::unique_ptr<CalculatorRecord>>;

        // One reader of an input: the calculator and which of its inputs this is.
        struct ReaderSlot
        {
            CalculatorRecord* Record;
            uint32_t InputIndex;
        };
        struct InputEntry
        {
            RegenDataId Id;
            std::vector<ReaderSlot> Readers;
            // Position in the list of ids of the element Id.ObjectId.
            size_t ObjectSlot = 0;
        };
        // Where one input of a calculator stands in the index.
        struct InputLink
        {
            InputEntry* Entry;
            size_t Slot;
        };
        struct CalculatorRecord
        {
            OwnerPtr<ICalculator> Calculator;
            ElementId Owner;
            size_t Order = 0;
            RegenDataId Output;
            std::wstring Name;
            std::vector<RegenDataId> Inputs;
            std::vector<InputLink> Links;
            // Stamps of the run or round that last ran, dirtied, gathered, emitted it.
            uint64_t LastRun = 0;
            uint64_t DirtyRun = 0;
            uint64_t GatherRound = 0;
            uint64_t EmitRound = 0;
            size_t InDegree = 0;
            // The readers of Output, looked up once per round while the index stays unchanged
            // (gathering and ordering); not used once calculators execute.
            const InputEntry* OutputReaders = nullptr;
            bool Alive = true;
        };
        struct ElementState
        {
            RecordList Records;
            bool Stale = false;
            // Outputs whose calculators execute after the next collection (a read element died).
            std::vector<RegenDataId> ForcedOutputs;
        };

        void MarkStale(const ElementId& elementId);
        void Collect(const ElementId& elementId);
        void DropRecords(RecordList& records);
        void Index(CalculatorRecord* record);
        void Unindex(CalculatorRecord* record);
        void RemoveEntry(InputEntry* entry);
        InputEntry* NewEntry(const RegenDataId& id);
        void ForceRerun(const ElementId& owner, const RegenDataId& output);
        void EraseIfIdle(const ElementId& elementId);
        void RunRound(uint64_t run);
        void Gather(CalculatorRecord* record);
        void OrderGathered();
        const InputEntry* FindEntry(const RegenDataId& id) const;
        InputEntry* FindEntry(const RegenDataId& id);
        static bool RunsBefore(const CalculatorRecord* a, const CalculatorRecord* b);

        IDocument* m_document;
        FlatHashMap<ElementId, ElementState> m_elements;
        // Input id -> its entry. Entries live in a pool, so that their addresses stay put.
        FlatHashMap<RegenDataId, InputEntry*> m_index;
        std::deque<InputEntry> m_entryPool;
        std::vector<InputEntry*> m_freeEntries;
        // Per element: the entries of its ids that calculators read.
        FlatHashMap<ElementId, std::vector<InputEntry*>> m_idsByObject;
        std::vector<ElementId> m_staleList;
        std::deque<RegenDataId> m_queue;
        FlatHashMap<RegenDataId, bool> m_pending;
        // Records dropped while a run executes calculators; freed when the run ends.
        RecordList m_retired;
        bool m_running = false;
        uint64_t m_runCount = 0;
        uint64_t m_roundCount = 0;

        // Working lists of a run, kept to reuse their storage.
        std::vector<ElementId> m_collecting;
        std::vector<CalculatorRecord*> m_seeds;
        std::vector<CalculatorRecord*> m_gathered;
        // A calculator with its run-order key, so that ordering compares without reaching the
        // record.
        struct OrderKey
        {
            int64_t Owner;
            size_t Order;
            CalculatorRecord* Record;
            bool operator<(const OrderKey& o) const { return Owner != o.Owner ? Owner < o.Owner : Order < o.Order; }
        };
        std::vector<OrderKey> m_byKey;
        std::vector<OrderKey> m_ready;
        std::vector<CalculatorRecord*> m_ordered;
        std::vector<RegenDataId> m_reported;

        Journal<RegenMarkRecord> m_marks;
        Journal<RegenReadRecord> m_reads;
        Journal<RegenExecutionRecord> m_executions;
        Journal<RegenCollectionRecord> m_collections;
    };
}
