#include "OrraRegenerator.h"

#include <algorithm>
#include <functional>

#include "OrraDebugMessage.h"
#include "OrraDocument.h"

namespace orra
{
    namespace
    {
        // The ids in their first order, each once. Calculators report a handful of ids; a set is
        // built only for long lists.
        std::vector<RegenDataId> WithoutDuplicates(const std::vector<RegenDataId>& ids)
        {
            std::vector<RegenDataId> result;
            result.reserve(ids.size());
            if (ids.size() <= 16)
            {
                for (const RegenDataId& id : ids)
                    if (std::find(result.begin(), result.end(), id) == result.end())
                        result.push_back(id);
                return result;
            }
            std::unordered_set<RegenDataId> seen;
            for (const RegenDataId& id : ids)
                if (seen.insert(id).second)
                    result.push_back(id);
            return result;
        }
    }

    Regenerator::Regenerator(IDocument* document) : m_document(document) {}

    Regenerator::~Regenerator() { ForgetAll(); }

    bool Regenerator::RunsBefore(const CalculatorRecord* a, const CalculatorRecord* b)
    {
        if (a->Owner != b->Owner)
            return a->Owner < b->Owner;
        return a->Order < b->Order;
    }

    // ---- Marks and touches ----
    void Regenerator::MarkRegenDataChanged(const RegenDataId& id)
    {
        m_marks.Append(RegenMarkRecord{id, m_running});
        if (m_running)
        {
            // The readers still to come in this run see the change.
            if (InputEntry* entry = FindEntry(id))
                for (const ReaderSlot& slot : entry->Readers)
                    if (slot.Record->LastRun != m_runCount)
                        slot.Record->DirtyRun = m_runCount;
        }
        if (!m_pending.Emplace(id).second)
            return;
        m_queue.push_back(id);
    }

    void Regenerator::LogRegenDataRead(const RegenDataId& id, bool flag) { m_reads.Append(RegenReadRecord{id, flag}); }

    void Regenerator::InvalidateAll()
    {
        Document* document = dynamic_cast<Document*>(m_document);
        if (document == nullptr)
            return;
        for (const ElementId& id : document->GetElementIds())
            MarkStale(id);
    }

    void Regenerator::TouchElement(const ElementId& elementId)
    {
        if (m_document == nullptr || m_document->GetElement(elementId) == nullptr)
            return;
        MarkStale(elementId);
    }

    void Regenerator::MarkStale(const ElementId& elementId)
    {
        ElementState& state = m_elements[elementId];
        if (state.Stale)
            return;
        state.Stale = true;
        m_staleList.push_back(elementId);
    }

    bool Regenerator::IsElementStale(const ElementId& elementId) const
    {
        const ElementState* state = m_elements.Find(elementId);
        return state != nullptr && state->Stale;
    }

    // ---- The index ----
    const Regenerator::InputEntry* Regenerator::FindEntry(const RegenDataId& id) const
    {
        InputEntry* const* entry = m_index.Find(id);
        return entry == nullptr ? nullptr : *entry;
    }

    Regenerator::InputEntry* Regenerator::FindEntry(const RegenDataId& id)
    {
        InputEntry** entry = m_index.Find(id);
        return entry == nullptr ? nullptr : *entry;
    }

    void Regenerator::Index(CalculatorRecord* record)
    {
        record->Links.clear();
        record->Links.reserve(record->Inputs.size());
        for (size_t i = 0; i < record->Inputs.size(); ++i)
        {
            const RegenDataId& input = record->Inputs[i];
            std::pair<InputEntry**, bool> inserted = m_index.Emplace(input);
            if (inserted.second)
            {
                InputEntry* fresh = NewEntry(input);
                *inserted.first = fresh;
                std::vector<InputEntry*>& ids = m_idsByObject[input.ObjectId];
                fresh->ObjectSlot = ids.size();
                ids.push_back(fresh);
            }
            InputEntry& entry = **inserted.first;
            record->Links.push_back(InputLink{&entry, entry.Readers.size()});
            entry.Readers.push_back(ReaderSlot{record, static_cast<uint32_t>(i)});
        }
    }

    void Regenerator::Unindex(CalculatorRecord* record)
    {
        for (const InputLink& link : record->Links)
        {
            std::vector<ReaderSlot>& readers = link.Entry->Readers;
            const ReaderSlot moved = readers.back();
            readers[link.Slot] = moved;
            moved.Record->Links[moved.InputIndex].Slot = link.Slot;
            readers.pop_back();
            if (readers.empty())
                RemoveEntry(link.Entry);
        }
        record->Links.clear();
    }

    void Regenerator::RemoveEntry(InputEntry* entry)
    {
        const RegenDataId id = entry->Id;
        if (std::vector<InputEntry*>* ids = m_idsByObject.Find(id.ObjectId))
        {
            InputEntry* moved = ids->back();
            (*ids)[entry->ObjectSlot] = moved;
            moved->ObjectSlot = entry->ObjectSlot;
            ids->pop_back();
            if (ids->empty())
                m_idsByObject.Erase(id.ObjectId);
        }
        m_index.Erase(id);
        entry->Readers.clear();
        m_freeEntries.push_back(entry);
    }

    Regenerator::InputEntry* Regenerator::NewEntry(const RegenDataId& id)
    {
        InputEntry* entry = nullptr;
        if (!m_freeEntries.empty())
        {
            entry = m_freeEntries.back();
            m_freeEntries.pop_back();
        }
        else
        {
            m_entryPool.emplace_back();
            entry = &m_entryPool.back();
        }
        entry->Id = id;
        entry->ObjectSlot = 0;
        return entry;
    }

    void Regenerator::DropRecords(RecordList& records)
    {
        for (std::unique_ptr<CalculatorRecord>& record : records)
        {
            Unindex(record.get());
            record->Alive = false;
            // A calculator of this element may be executing right now: keep the records alive
            // until the run ends.
            if (m_running)
                m_retired.push_back(std::move(record));
        }
        records.clear();
    }

    void Regenerator::EraseIfIdle(const ElementId& elementId)
    {
        const ElementState* state = m_elements.Find(elementId);
        if (state != nullptr && state->Records.empty() && !state->Stale && state->ForcedOutputs.empty())
            m_elements.Erase(elementId);
    }

    // ---- Deletion ----
    void Regenerator::ForceRerun(const ElementId& owner, const RegenDataId& output)
    {
        if (m_document == nullptr || m_document->GetElement(owner) == nullptr)
            return;
        ElementState& state = m_elements[owner];
        if (std::find(state.ForcedOutputs.begin(), state.ForcedOutputs.end(), output) == state.ForcedOutputs.end())
            state.ForcedOutputs.push_back(output);
        MarkStale(owner);
    }

    void Regenerator::ForgetElement(const ElementId& elementId)
    {
        // The element's ids that calculators read, and its calculators' outputs read elsewhere.
        std::vector<RegenDataId> ids;
        if (const std::vector<InputEntry*>* read = m_idsByObject.Find(elementId))
            for (const InputEntry* entry : *read)
                ids.push_back(entry->Id);
        if (ElementState* state = m_elements.Find(elementId))
        {
            for (const std::unique_ptr<CalculatorRecord>& record : state->Records)
                if (record->Output.ObjectId != elementId && FindEntry(record->Output) != nullptr)
                    ids.push_back(record->Output);
            // Its own calculators leave the index first, so they are neither forced nor run.
            RecordList records = std::move(state->Records);
            m_elements.Erase(elementId);
            DropRecords(records);
        }
        for (const RegenDataId& id : ids)
        {
            if (const InputEntry* entry = FindEntry(id))
                for (const ReaderSlot& slot : entry->Readers)
                    ForceRerun(slot.Record->Owner, slot.Record->Output);
            MarkRegenDataChanged(id);
        }
    }

    void Regenerator::ForgetAll(const std::vector<ElementId>* order)
    {
        FlatHashMap<ElementId, ElementState> elements = std::move(m_elements);
        m_elements.Clear();
        m_index.Clear();
        m_idsByObject.Clear();
        m_freeEntries.clear();
        m_entryPool.clear();
        m_staleList.clear();
        m_queue.clear();
        m_pending.Clear();
        auto drop = [this](ElementState& state) {
            for (std::unique_ptr<CalculatorRecord>& record : state.Records)
            {
                record->Links.clear();
                record->Alive = false;
                if (m_running)
                    m_retired.push_back(std::move(record));
            }
            // The calculators die here (or when the run ends).
            state.Records.clear();
        };
        // In the order given (the order they were made in walks their memory once), then the rest.
        if (order != nullptr)
            for (const ElementId& id : *order)
                if (ElementState* state = elements.Find(id))
                    drop(*state);
        elements.ForEach([&drop](const ElementId&, ElementState& state) { drop(state); });
    }

    // ---- Collection ----
    void Regenerator::Collect(const ElementId& elementId)
    {
        std::vector<RegenDataId> forced;
        if (ElementState* state = m_elements.Find(elementId))
            forced.swap(state->ForcedOutputs);
        const IElement* element = static_cast<const IDocument*>(m_document)->GetElement(elementId);
        const IElementRegenerationComponent* component = element ? element->GetElementRegenerationComponent() : nullptr;
        if (component == nullptr || !component->CanHaveRegenData() || !component->CanHaveCalculators())
        {
            if (ElementState* state = m_elements.Find(elementId))
                DropRecords(state->Records);
            EraseIfIdle(elementId);
            return;
        }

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
            record->Name = calculators[i]->GetCalculatorName();
            m_reported.clear();
            calculators[i]->ReportInputDataIds(m_reported);
            record->Inputs = WithoutDuplicates(m_reported);
            record->Calculator = std::move(calculators[i]);
            records.push_back(std::move(record));
        }
        m_collections.Append(RegenCollectionRecord{m_runCount, elementId, static_cast<int>(records.size())});

        // The element may have gone while its calculators were asked (its state with it).
        if (m_document->GetElement(elementId) == nullptr)
        {
            for (std::unique_ptr<CalculatorRecord>& record : records)
            {
                record->Alive = false;
                m_retired.push_back(std::move(record));
            }
            return;
        }
        // The new calculators join the index before the old ones leave it, so that the entries
        // of the inputs they share stay where they are.
        ElementState& state = m_elements[elementId];
        for (std::unique_ptr<CalculatorRecord>& record : records)
        {
            Index(record.get());
            if (std::find(forced.begin(), forced.end(), record->Output) != forced.end())
                m_seeds.push_back(record.get());
        }
        DropRecords(state.Records);
        state.Records = std::move(records);
        EraseIfIdle(elementId);
    }

    // ---- Running ----
    void Regenerator::Gather(CalculatorRecord* record)
    {
        if (record->GatherRound == m_roundCount)
            return;
        record->GatherRound = m_roundCount;
        m_gathered.push_back(record);
    }

    void Regenerator::OrderGathered()
    {
        const uint64_t round = m_roundCount;
        m_ordered.clear();
        m_byKey.clear();
        for (CalculatorRecord* record : m_gathered)
        {
            record->InDegree = 0;
            m_byKey.push_back(OrderKey{record->Owner.AsInt64(), record->Order, record});
        }
        // An edge from each gathered calculator to each gathered reader of its output.
        for (CalculatorRecord* record : m_gathered)
            if (const InputEntry* readers = record->OutputReaders)
                for (const ReaderSlot& slot : readers->Readers)
                    if (slot.Record != record && slot.Record->GatherRound == round)
                        ++slot.Record->InDegree;

        std::sort(m_byKey.begin(), m_byKey.end());
        // A min-heap on the run order of the calculators whose writers all went; when none
        // waits for another, the sorted list is the order.
        auto later = [](const OrderKey& a, const OrderKey& b) { return b < a; };
        m_ready.clear();
        for (const OrderKey& key : m_byKey)
            if (key.Record->InDegree == 0)
                m_ready.push_back(key);
        if (m_ready.size() == m_byKey.size())
        {
            for (const OrderKey& key : m_byKey)
                m_ordered.push_back(key.Record);
            return;
        }
        std::make_heap(m_ready.begin(), m_ready.end(), later);
        size_t cursor = 0;
        while (m_ordered.size() < m_gathered.size())
        {
            if (m_ready.empty())
            {
                // Every calculator left waits for another: a cycle. Break it at the first left.
                while (m_byKey[cursor].Record->EmitRound == round)
                    ++cursor;
                AssertHelper::GetInstance()->Assert("!\"Regeneration: a cycle among calculators was broken\"", __FILE__,
                                                    __LINE__);
                m_ready.push_back(m_byKey[cursor]);
            }
            std::pop_heap(m_ready.begin(), m_ready.end(), later);
            CalculatorRecord* record = m_ready.back().Record;
            m_ready.pop_back();
            if (record->EmitRound == round)
                continue;
            record->EmitRound = round;
            m_ordered.push_back(record);
            if (const InputEntry* readers = record->OutputReaders)
            {
                for (const ReaderSlot& slot : readers->Readers)
                {
                    CalculatorRecord* reader = slot.Record;
                    if (reader == record || reader->GatherRound != round || reader->EmitRound == round || reader->InDegree == 0)
                        continue;
                    if (--reader->InDegree == 0)
                    {
                        m_ready.push_back(OrderKey{reader->Owner.AsInt64(), reader->Order, reader});
                        std::push_heap(m_ready.begin(), m_ready.end(), later);
                    }
                }
            }
        }
    }

    void Regenerator::RunRound(uint64_t run)
    {
        ++m_roundCount;
        m_gathered.clear();
        // Calculators that must rerun because an element they read died.
        for (CalculatorRecord* record : m_seeds)
        {
            if (!record->Alive || record->LastRun == run)
                continue;
            record->DirtyRun = run;
            Gather(record);
        }
        m_seeds.clear();
        // The readers of every id marked so far.
        while (!m_queue.empty())
        {
            const RegenDataId id = m_queue.front();
            m_queue.pop_front();
            m_pending.Erase(id);
            InputEntry* entry = FindEntry(id);
            if (entry == nullptr)
                continue;
            for (const ReaderSlot& slot : entry->Readers)
            {
                if (slot.Record->LastRun == run)
                    continue;
                slot.Record->DirtyRun = run;
                Gather(slot.Record);
            }
        }
        // And, through their outputs, every calculator that may see a change from them.
        for (size_t i = 0; i < m_gathered.size(); ++i)
        {
            CalculatorRecord* record = m_gathered[i];
            record->OutputReaders = FindEntry(record->Output);
            if (const InputEntry* readers = record->OutputReaders)
                for (const ReaderSlot& slot : readers->Readers)
                    if (slot.Record != record && slot.Record->LastRun != run)
                        Gather(slot.Record);
        }
        OrderGathered();

        // An Execute may delete elements: their records stay alive (retired) until the run ends.
        for (CalculatorRecord* record : m_ordered)
        {
            if (!record->Alive || record->LastRun == run || record->DirtyRun != run)
                continue;
            if (m_document->GetElement(record->Owner) == nullptr)
                continue;
            record->LastRun = run;
            m_executions.Append(RegenExecutionRecord{run, record->Owner, record->Name, record->Output});
            record->Calculator->Execute();
        }
    }

    void Regenerator::Regenerate()
    {
        if (m_running)
            return;
        m_running = true;
        const uint64_t run = ++m_runCount;

        // (1) Re-collect the stale elements, in id order. Elements touched from here on wait
        // for the next run.
        if (!m_staleList.empty())
        {
            m_collecting.swap(m_staleList);
            std::sort(m_collecting.begin(), m_collecting.end());
            for (const ElementId& id : m_collecting)
            {
                ElementState* state = m_elements.Find(id);
                if (state == nullptr || !state->Stale)
                    continue;
                state->Stale = false;
                Collect(id);
            }
            m_collecting.clear();
        }

        // (2) Rounds of gathering, ordering and executing, until no mark is left.
        while (!m_queue.empty() || !m_seeds.empty())
            RunRound(run);

        // (3) Done; calculators of elements deleted during the run die now.
        RecordList retired = std::move(m_retired);
        m_retired.clear();
        m_running = false;
    }

    // ---- Reading ----
    std::vector<const ICalculator*> Regenerator::GetCalculatorsOf(const ElementId& elementId) const
    {
        std::vector<const ICalculator*> result;
        const ElementState* state = m_elements.Find(elementId);
        if (state == nullptr)
            return result;
        for (const std::unique_ptr<CalculatorRecord>& record : state->Records)
            result.push_back(record->Calculator.get());
        return result;
    }

    std::vector<const ICalculator*> Regenerator::GetReadersOf(const RegenDataId& id) const
    {
        std::vector<const ICalculator*> result;
        const InputEntry* entry = FindEntry(id);
        if (entry == nullptr)
            return result;
        std::vector<const CalculatorRecord*> records;
        for (const ReaderSlot& slot : entry->Readers)
            records.push_back(slot.Record);
        std::sort(records.begin(), records.end(), RunsBefore);
        for (const CalculatorRecord* record : records)
            result.push_back(record->Calculator.get());
        return result;
    }

    std::vector<RegenDataId> Regenerator::GetRecordedInputsOf(const ICalculator* calculator) const
    {
        std::vector<RegenDataId> inputs;
        m_elements.ForEach([&](const ElementId&, const ElementState& state) {
            for (const std::unique_ptr<CalculatorRecord>& record : state.Records)
                if (record->Calculator.get() == calculator)
                    inputs = record->Inputs;
        });
        return inputs;
    }

    void Regenerator::ClearJournals()
    {
        m_marks.Clear();
        m_reads.Clear();
        m_executions.Clear();
        m_collections.Clear();
    }
}
