#pragma once
// The regenerator: runs the calculators that read data marked changed.
//
// Per element it keeps the calculators the element's regeneration component gave, each with its
// output and inputs, and one index input id -> calculators reading it. An element is stale after
// it was created, got or lost a component, or was touched by a data-change notification; a run
// first re-collects the calculators of the stale elements, then works off the queue of marked
// ids in order of marking. Marks made while a calculator executes join the queue of the same run.
// Each calculator runs at most once per run; executing a calculator marks nothing by itself.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "OrraCalculator.h"
#include "OrraElementId.h"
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
        // Drops the element's calculators and index entries; its calculators are not run any more.
        void ForgetElement(const ElementId& elementId);
        // Drops every calculator (the document is going away).
        void ForgetAll();

        bool IsRunning() const { return m_running; }
        bool IsElementStale(const ElementId& elementId) const;
        size_t GetPendingMarkCount() const { return m_queue.size(); }
        // Number of runs so far.
        uint64_t GetRunCount() const { return m_runCount; }

        // The calculators kept for an element, in collection order.
        std::vector<const ICalculator*> GetCalculatorsOf(const ElementId& elementId) const;
        // The calculators that read an id, in the order they would run.
        std::vector<const ICalculator*> GetReadersOf(const RegenDataId& id) const;
        // The inputs recorded for a calculator (duplicates removed, order kept).
        std::vector<RegenDataId> GetRecordedInputsOf(const ICalculator* calculator) const;

        // Journals.
        const std::vector<RegenMarkRecord>& GetMarks() const { return m_marks; }
        const std::vector<RegenReadRecord>& GetReads() const { return m_reads; }
        const std::vector<RegenExecutionRecord>& GetExecutions() const { return m_executions; }
        const std::vector<RegenCollectionRecord>& GetCollections() const { return m_collections; }
        void ClearMarks() { m_marks.clear(); }
        void ClearReads() { m_reads.clear(); }
        void ClearExecutions() { m_executions.clear(); }
        void ClearCollections() { m_collections.clear(); }
        void ClearJournals();

    private:
        struct CalculatorRecord
        {
            OwnerPtr<ICalculator> Calculator;
            ElementId Owner;
            size_t Order = 0;
            RegenDataId Output;
            std::vector<RegenDataId> Inputs;
            uint64_t LastRun = 0;
            bool Alive = true;
        };
        using RecordList = std::vector<std::unique_ptr<CalculatorRecord>>;

        void Collect(const ElementId& elementId);
        void DropRecords(const ElementId& elementId);
        void Unindex(CalculatorRecord* record);
        static bool RunsBefore(const CalculatorRecord* a, const CalculatorRecord* b);

        IDocument* m_document;
        std::unordered_map<ElementId, RecordList> m_records;
        std::unordered_map<RegenDataId, std::vector<CalculatorRecord*>> m_index;
        std::unordered_set<ElementId> m_stale;
        std::deque<RegenDataId> m_queue;
        std::unordered_set<RegenDataId> m_pending;
        // Records dropped while a run executes calculators; freed when the run ends.
        RecordList m_retired;
        bool m_running = false;
        uint64_t m_runCount = 0;

        std::vector<RegenMarkRecord> m_marks;
        std::vector<RegenReadRecord> m_reads;
        std::vector<RegenExecutionRecord> m_executions;
        std::vector<RegenCollectionRecord> m_collections;
    };
}
