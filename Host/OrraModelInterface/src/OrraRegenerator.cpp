#include "OrraRegenerator.h"

#include <algorithm>

#include "OrraDocument.h"

namespace orra
{
    Regenerator::Regenerator(IDocument* document) : m_document(document) {}

    Regenerator::~Regenerator() { ForgetAll(); }

    void Regenerator::MarkRegenDataChanged(const RegenDataId& id)
    {
        m_marks.push_back(RegenMarkRecord{id, m_running});
        if (!m_pending.insert(id).second)
            return;
        m_queue.push_back(id);
    }

    void Regenerator::LogRegenDataRead(const RegenDataId& id, bool flag) { m_reads.push_back(RegenReadRecord{id, flag}); }

    void Regenerator::InvalidateAll()
    {
        Document* document = dynamic_cast<Document*>(m_document);
        if (document == nullptr)
            return;
        for (const ElementId& id : document->GetElementIds())
            m_stale.insert(id);
    }

    void Regenerator::TouchElement(const ElementId& elementId)
    {
        if (m_document == nullptr || m_document->GetElement(elementId) == nullptr)
            return;
        m_stale.insert(elementId);
    }

    void Regenerator::ForgetElement(const ElementId& elementId)
    {
        DropRecords(elementId);
        m_stale.erase(elementId);
    }

    void Regenerator::ForgetAll()
    {
        std::vector<ElementId> ids;
        ids.reserve(m_records.size());
        for (const auto& entry : m_records)
            ids.push_back(entry.first);
        for (const ElementId& id : ids)
            DropRecords(id);
        m_stale.clear();
        m_queue.clear();
        m_pending.clear();
    }

    bool Regenerator::IsElementStale(const ElementId& elementId) const { return m_stale.count(elementId) != 0; }

    bool Regenerator::RunsBefore(const CalculatorRecord* a, const CalculatorRecord* b)
    {
        if (a->Owner != b->Owner)
            return a->Owner < b->Owner;
        return a->Order < b->Order;
    }

    void Regenerator::Unindex(CalculatorRecord* record)
    {
        for (const RegenDataId& input : record->Inputs)
        {
            auto it = m_index.find(input);
            if (it == m_index.end())
                continue;
            std::vector<CalculatorRecord*>& readers = it->second;
            readers.erase(std::remove(readers.begin(), readers.end(), record), readers.end());
            if (readers.empty())
                m_index.erase(it);
        }
    }

    void Regenerator::DropRecords(const ElementId& elementId)
    {
        auto it = m_records.find(elementId);
        if (it == m_records.end())
            return;
        RecordList records = std::move(it->second);
        m_records.erase(it);
        for (std::unique_ptr<CalculatorRecord>& record : records)
        {
            Unindex(record.get());
            record->Alive = false;
        }
        if (m_running)
        {
            // A calculator of this element may be executing right now: keep the records alive
            // until the run ends.
            for (std::unique_ptr<CalculatorRecord>& record : records)
                m_retired.push_back(std::move(record));
        }
        // Otherwise the calculators die here, with the local list.
    }

    void Regenerator::Collect(const ElementId& elementId)
    {
        DropRecords(elementId);
        const IElement* element = static_cast<const IDocument*>(m_document)->GetElement(elementId);
        if (element == nullptr)
            return;
        const IElementRegenerationComponent* component = element->GetElementRegenerationComponent();
        if (component == nullptr || !component->CanHaveRegenData() || !component->CanHaveCalculators())
            return;

        CalculatorCollection collection;
        component->GetCalculators(&collection);
        std::vector<OwnerPtr<ICalculator>> calculators = collection.TakeCalculators();

        RecordList records;
        records.reserve(calculators.size());
        for (size_t i = 0; i < calculators.size(); ++i)
        {
            auto record = std::make_unique<CalculatorRecord>();
            record->Owner = elementId;
            record->Order = i;
            record->Output = calculators[i]->GetRegenDataId();
            std::vector<RegenDataId> inputs;
            calculators[i]->ReportInputDataIds(inputs);
            std::unordered_set<RegenDataId> seen;
            for (const RegenDataId& input : inputs)
                if (seen.insert(input).second)
                    record->Inputs.push_back(input);
            record->Calculator = std::move(calculators[i]);
            records.push_back(std::move(record));
        }
        m_collections.push_back(RegenCollectionRecord{m_runCount, elementId, static_cast<int>(records.size())});

        // The element may have gone while its calculators were asked.
        if (m_document->GetElement(elementId) == nullptr)
        {
            for (std::unique_ptr<CalculatorRecord>& record : records)
            {
                record->Alive = false;
                m_retired.push_back(std::move(record));
            }
            return;
        }
        // A re-entrant touch of this element during the questions above may have added records.
        DropRecords(elementId);
        for (std::unique_ptr<CalculatorRecord>& record : records)
        {
            for (const RegenDataId& input : record->Inputs)
            {
                std::vector<CalculatorRecord*>& readers = m_index[input];
                readers.insert(std::upper_bound(readers.begin(), readers.end(), record.get(), RunsBefore), record.get());
            }
        }
        m_records[elementId] = std::move(records);
    }

    void Regenerator::Regenerate()
    {
        if (m_running)
            return;
        m_running = true;
        const uint64_t run = ++m_runCount;

        // (1) Re-collect the stale elements, in id order. Elements touched from here on wait
        // for the next run.
        std::vector<ElementId> stale(m_stale.begin(), m_stale.end());
        m_stale.clear();
        std::sort(stale.begin(), stale.end());
        for (const ElementId& id : stale)
            Collect(id);

        // (2) Work off the marks in order; marks made meanwhile join the queue.
        while (!m_queue.empty())
        {
            RegenDataId id = m_queue.front();
            m_queue.pop_front();
            m_pending.erase(id);
            auto it = m_index.find(id);
            if (it == m_index.end())
                continue;
            // A copy: an Execute may delete elements, which changes the index.
            std::vector<CalculatorRecord*> readers = it->second;
            for (CalculatorRecord* record : readers)
            {
                if (!record->Alive || record->LastRun == run)
                    continue;
                if (m_document->GetElement(record->Owner) == nullptr)
                    continue;
                record->LastRun = run;
                m_executions.push_back(
                    RegenExecutionRecord{run, record->Owner, record->Calculator->GetCalculatorName(), record->Output});
                record->Calculator->Execute();
            }
        }

        // (3) Done; calculators of elements deleted during the run die now.
        RecordList retired = std::move(m_retired);
        m_retired.clear();
        m_running = false;
    }

    std::vector<const ICalculator*> Regenerator::GetCalculatorsOf(const ElementId& elementId) const
    {
        std::vector<const ICalculator*> result;
        auto it = m_records.find(elementId);
        if (it == m_records.end())
            return result;
        for (const std::unique_ptr<CalculatorRecord>& record : it->second)
            result.push_back(record->Calculator.get());
        return result;
    }

    std::vector<const ICalculator*> Regenerator::GetReadersOf(const RegenDataId& id) const
    {
        std::vector<const ICalculator*> result;
        auto it = m_index.find(id);
        if (it == m_index.end())
            return result;
        for (const CalculatorRecord* record : it->second)
            result.push_back(record->Calculator.get());
        return result;
    }

    std::vector<RegenDataId> Regenerator::GetRecordedInputsOf(const ICalculator* calculator) const
    {
        for (const auto& entry : m_records)
            for (const std::unique_ptr<CalculatorRecord>& record : entry.second)
                if (record->Calculator.get() == calculator)
                    return record->Inputs;
        return std::vector<RegenDataId>();
    }

    void Regenerator::ClearJournals()
    {
        m_marks.clear();
        m_reads.clear();
        m_executions.clear();
        m_collections.clear();
    }
}
