#include "OrraRegenerator.h"

#include <algorithm>
#include <unordered_set>

#include "OrraDebugMessage.h"
#include "OrraDocument.h"
#include "OrraRadixSort.h"

namespace orra
{
    namespace
    {
        // Lists longer than this give their storage back when they are emptied for reuse.
        constexpr size_t KeptCapacity = 64;

        template <class List>
        void ClearForReuse(List& list)
        {
            if (list.capacity() > KeptCapacity)
                list = List();
            else
                list.clear();
        }

        // A run's working lists keep their storage up to this many entries; what a run over
        // many elements needed beyond it goes back when the run ends.
        constexpr size_t KeptWorkingCapacity = 256;

        template <class List>
        void TrimWorkingList(List& list)
        {
            if (list.capacity() > KeptWorkingCapacity)
                list = List();
            else
                list.clear();
        }
    }

    Regenerator::Regenerator(IDocument* document) : m_document(document) {}

    Regenerator::~Regenerator() { ForgetAll(); }

    // ---- Marks and touches ----
    void Regenerator::MarkRegenDataChanged(const RegenDataId& id)
    {
        m_marks.Append(RegenMarkRecord{id, m_running});
        DataIdSlot& slot = SlotFor(id);
        if (m_running && slot.Entry() != nullptr)
        {
            // The readers still to come in this run see the change.
            for (const ReaderSlot& reader : slot.Entry()->Readers)
                if (reader.Record->LastRun != m_runCount)
                    reader.Record->DirtyRun = m_runCount;
        }
        if (slot.Pending())
            return;
        slot.SetPending(true);
        m_queue.push_back(id);
    }

    // Journal only: dependencies come from the ids a calculator reports at collection, so a read
    // logged here causes no rerun.
    void Regenerator::LogRegenDataRead(const RegenDataId& id, bool flag) { m_reads.Append(RegenReadRecord{id, flag}); }

    void Regenerator::InvalidateAll()
    {
        // With no document, or one that is not a Document, the cast gives null and nothing becomes
        // stale.
        Document* document = dynamic_cast<Document*>(m_document);
        if (document == nullptr)
            return;
        for (const ElementId& id : document->GetElementIds())
            MarkStale(id);
    }

    void Regenerator::TouchElement(const ElementId& elementId)
    {
        // MarkStale creates state on demand, so an id without an element is turned away first and
        // leaves nothing in m_elements.
        if (m_document == nullptr || m_document->GetElement(elementId) == nullptr)
            return;
        MarkStale(elementId);
    }

    void Regenerator::MarkStale(const ElementId& elementId)
    {
        // The flag keeps an id from being listed again while it is stale. ForgetElement does not
        // prune m_staleList, so an id there may have lost its state; Regenerate checks for that.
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
    Regenerator::DataIdSlots::iterator Regenerator::SlotPosition(DataIdSlots& slots, uint64_t key)
    {
        // An element has a handful of data ids; only long lists are searched by halves.
        if (slots.size() > 16)
            return std::lower_bound(slots.begin(), slots.end(), key,
                                    [](const DataIdSlot& slot, uint64_t k) { return slot.Key < k; });
        // Both searches stop at the first key not less than the wanted one: with keys 2, 5, 9,
        // asking for 4 or 5 gives the slot of 5. SlotFor inserts at that position, which keeps the
        // list sorted.
        auto it = slots.begin();
        while (it != slots.end() && it->Key < key)
            ++it;
        return it;
    }

    // The result is short-lived: adding or erasing a slot of the same object shifts its neighbours
    // in the list.
    Regenerator::DataIdSlot* Regenerator::FindSlot(const RegenDataId& id)
    {
        DataIdSlots* slots = m_dataIds.Find(id.ObjectId);
        if (slots == nullptr)
            return nullptr;
        const uint64_t key = SlotKey(id);
        auto it = SlotPosition(*slots, key);
        return it != slots->end() && it->Key == key ? &*it : nullptr;
    }

    Regenerator::DataIdSlot& Regenerator::SlotFor(const RegenDataId& id)
    {
        DataIdSlots& slots = m_dataIds[id.ObjectId];
        const uint64_t key = SlotKey(id);
        auto it = SlotPosition(slots, key);
        if (it != slots.end() && it->Key == key)
            return *it;
        return *slots.insert(it, DataIdSlot(key));
    }

    void Regenerator::EraseSlotIfIdle(const RegenDataId& id)
    {
        DataIdSlots* slots = m_dataIds.Find(id.ObjectId);
        if (slots == nullptr)
            return;
        const uint64_t key = SlotKey(id);
        auto it = SlotPosition(*slots, key);
        if (it == slots->end() || it->Key != key || it->Entry() != nullptr || it->Pending())
            return;
        slots->erase(it);
        if (slots->empty())
            m_dataIds.Erase(id.ObjectId);
    }

    const Regenerator::InputEntry* Regenerator::FindEntry(const RegenDataId& id) const
    {
        return const_cast<Regenerator*>(this)->FindEntry(id);
    }

    Regenerator::InputEntry* Regenerator::FindEntry(const RegenDataId& id)
    {
        const DataIdSlot* slot = FindSlot(id);
        return slot == nullptr ? nullptr : slot->Entry();
    }

    void Regenerator::Index(CalculatorRecord* record)
    {
        for (size_t i = 0; i < record->Inputs.size(); ++i)
        {
            InputLink& link = record->Inputs[i];
            const RegenDataId id = link.Id;
            DataIdSlot& slot = SlotFor(id);
            if (slot.Entry() == nullptr)
                slot.SetEntry(NewEntry(id));
            InputEntry* entry = slot.Entry();
            link.At = InputLink::Place{entry, static_cast<uint32_t>(entry->Readers.size())};
            entry->Readers.push_back(ReaderSlot{record, static_cast<uint32_t>(i)});
        }
        record->Indexed = true;
    }

    bool Regenerator::TakeOverPlaces(CalculatorRecord* old, CalculatorRecord* record)
    {
        if (!old->Indexed || old->Inputs.size() != record->Inputs.size())
            return false;
        for (size_t i = 0; i < record->Inputs.size(); ++i)
            if (old->Inputs[i].At.Entry->Id != record->Inputs[i].Id)
                return false;
        for (size_t i = 0; i < record->Inputs.size(); ++i)
        {
            const InputLink::Place place = old->Inputs[i].At;
            place.Entry->Readers[place.Slot].Record = record;
            record->Inputs[i].At = place;
        }
        old->Indexed = false;
        record->Indexed = true;
        return true;
    }

    void Regenerator::Unindex(CalculatorRecord* record)
    {
        if (!record->Indexed)
            return;
        record->Indexed = false;
        for (InputLink& link : record->Inputs)
        {
            InputEntry* entry = link.At.Entry;
            CompactList<ReaderSlot>& readers = entry->Readers;
            const size_t last = readers.size() - 1;
            if (last != 0)
            {
                ReaderSlot* slots = readers.begin();
                const ReaderSlot moved = slots[last];
                slots[link.At.Slot] = moved;
                moved.Record->Inputs[moved.InputIndex].At.Slot = link.At.Slot;
            }
            readers.pop_back();
            if (last == 0)
                RemoveEntry(entry);
        }
    }

    // A reused entry comes with an empty Readers list, because RemoveEntry cleared it before
    // putting it on the free list.
    Regenerator::InputEntry* Regenerator::NewEntry(const RegenDataId& id)
    {
        InputEntry* entry = m_freeEntries;
        if (entry != nullptr)
            m_freeEntries = entry->NextFree;
        else
            entry = m_entryPool.Add();
        entry->Id = id;
        ++m_entryCount;
        return entry;
    }

    void Regenerator::RemoveEntry(InputEntry* entry)
    {
        const RegenDataId id = entry->Id;
        if (DataIdSlot* slot = FindSlot(id))
            slot->SetEntry(nullptr);
        EraseSlotIfIdle(id);
        ClearForReuse(entry->Readers);
        entry->NextFree = m_freeEntries;
        m_freeEntries = entry;
        --m_entryCount;
    }

    // ---- Records ----
    Regenerator::CalculatorRecord* Regenerator::NewRecord()
    {
        CalculatorRecord* record = m_freeRecords;
        if (record != nullptr)
            m_freeRecords = record->NextFree;
        else
            record = m_recordPool.Add();
        record->LastRun = 0;
        record->DirtyRun = 0;
        record->GatherRound = 0;
        record->EmitRound = 0;
        record->InDegree = 0;
        record->Rank = 0;
        record->OutputReaders = nullptr;
        record->Alive = true;
        record->Indexed = false;
        return record;
    }

    // The record must already be out of the index and of the lists of a run, because the next
    // NewRecord may hand it out again.
    void Regenerator::ReleaseRecord(CalculatorRecord* record)
    {
        record->Calculator = OwnerPtr<ICalculator>();
        record->Alive = false;
        ClearForReuse(record->Inputs);
        record->NextFree = m_freeRecords;
        m_freeRecords = record;
    }

    void Regenerator::DropRecords(RecordList& records)
    {
        for (CalculatorRecord* record : records)
        {
            Unindex(record);
            record->Alive = false;
            if (!m_running)
            {
                ReleaseRecord(record);
                continue;
            }
            // The lists of this run may still point at the record: it goes back to the pool when
            // the run ends. Its calculator may be executing right now, unless the run is still
            // collecting.
            if (!m_executing)
                record->Calculator = OwnerPtr<ICalculator>();
            m_retired.push_back(record);
        }
        records.clear();
    }

    void Regenerator::ReleaseCollected(RecordList& records)
    {
        for (CalculatorRecord* record : records)
        {
            Unindex(record);
            ReleaseRecord(record);
        }
        records.clear();
    }

    void Regenerator::EraseIfIdle(const ElementId& elementId)
    {
        const ElementState* state = m_elements.Find(elementId);
        if (state != nullptr && state->Records.empty() && !state->Stale && !HasForcedOutputs(elementId))
            m_elements.Erase(elementId);
    }

    // ---- Deletion ----
    void Regenerator::ForceRerun(const ElementId& owner, const RegenDataId& output)
    {
        if (m_document == nullptr || m_document->GetElement(owner) == nullptr)
            return;
        HostList<RegenDataId>& forced = m_forcedOutputs[owner];
        if (std::find(forced.begin(), forced.end(), output) == forced.end())
            forced.push_back(output);
        MarkStale(owner);
    }

    void Regenerator::ForgetElement(const ElementId& elementId)
    {
        // The element's ids that calculators read, and its calculators' outputs read elsewhere.
        std::vector<RegenDataId> ids;
        if (const DataIdSlots* slots = m_dataIds.Find(elementId))
            for (const DataIdSlot& slot : *slots)
                if (slot.Entry() != nullptr)
                    ids.push_back(slot.Entry()->Id);
        if (ElementState* state = m_elements.Find(elementId))
        {
            for (const CalculatorRecord* record : state->Records)
                if (record->Output.ObjectId != elementId && FindEntry(record->Output) != nullptr)
                    ids.push_back(record->Output);
            // Its own calculators leave the index first, so they are neither forced nor run.
            RecordList records = std::move(state->Records);
            m_elements.Erase(elementId);
            DropRecords(records);
        }
        if (HasForcedOutputs(elementId))
            m_forcedOutputs.Erase(elementId);
        for (const RegenDataId& id : ids)
        {
            if (const InputEntry* entry = FindEntry(id))
                for (const ReaderSlot& slot : entry->Readers)
                    ForceRerun(slot.Record->Owner, slot.Record->Output);
            MarkRegenDataChanged(id);
        }
    }

    void Regenerator::ForgetAll()
    {
        ElementIdTable<ElementState> elements = std::move(m_elements);
        m_forcedOutputs.Clear();
        m_dataIds.Clear();
        m_entryCount = 0;
        m_freeEntries = nullptr;
        m_entryPool.Clear();
        m_staleList.clear();
        m_queue.clear();
        // The calculators die here, in element id order (or when the run ends, if one of them
        // may be executing).
        elements.ForEach(
            [this](const ElementId&, ElementState& state)
            {
                for (CalculatorRecord* record : state.Records)
                {
                    record->Indexed = false;
                    record->Alive = false;
                    if (!m_executing)
                        record->Calculator = OwnerPtr<ICalculator>();
                    if (m_running)
                        m_retired.push_back(record);
                }
                state.Records.clear();
            });
        elements.Clear();
        if (!m_running)
        {
            m_freeRecords = nullptr;
            m_recordPool.Clear();
        }
    }

    // ---- Collection ----
    void Regenerator::Collect(const ElementId& elementId)
    {
        m_forced.clear();
        if (HostList<RegenDataId>* forced = m_forcedOutputs.Empty() ? nullptr : m_forcedOutputs.Find(elementId))
        {
            m_forced.swap(*forced);
            m_forcedOutputs.Erase(elementId);
        }
        const IElement* element = static_cast<const IDocument*>(m_document)->GetElement(elementId);
        const IElementRegenerationComponent* component = element ? element->GetElementRegenerationComponent() : nullptr;
        if (component == nullptr || !component->CanHaveRegenData() || !component->CanHaveCalculators())
        {
            if (ElementState* state = m_elements.Find(elementId))
                ReleaseCollected(state->Records);
            EraseIfIdle(elementId);
            return;
        }

        component->GetCalculators(&m_collection);
        m_collection.TakeCalculators(m_taken);

        m_fresh.clear();
        for (size_t i = 0; i < m_taken.size(); ++i)
        {
            OwnerPtr<ICalculator>& calculator = m_taken[i];
            CalculatorRecord* record = NewRecord();
            record->Owner = elementId;
            record->Order = static_cast<uint32_t>(i);
            record->Output = calculator->GetRegenDataId();
            record->Name = InternName(calculator->GetCalculatorName());
            m_reported.clear();
            calculator->ReportInputDataIds(m_reported);
            // The ids in their first order, each once. Calculators report a handful of ids; a
            // set is built only for long lists.
            m_distinct.clear();
            if (m_reported.size() <= 32)
            {
                for (const RegenDataId& id : m_reported)
                    if (std::find(m_distinct.begin(), m_distinct.end(), id) == m_distinct.end())
                        m_distinct.push_back(id);
            }
            else
            {
                std::unordered_set<RegenDataId> seen;
                for (const RegenDataId& id : m_reported)
                    if (seen.insert(id).second)
                        m_distinct.push_back(id);
            }
            CompactList<InputLink>& inputs = record->Inputs;
            inputs.ReserveExactly(m_distinct.size());
            for (const RegenDataId& id : m_distinct)
                inputs.push_back(InputLink(id));
            record->Calculator = std::move(calculator);
            m_fresh.push_back(record);
        }
        m_taken.clear();
        m_collections.Append(RegenCollectionRecord{m_runCount, elementId, static_cast<int>(m_fresh.size())});

        // The element may have gone while its calculators were asked (its state with it).
        if (m_document->GetElement(elementId) == nullptr)
        {
            ReleaseCollected(m_fresh);
            return;
        }
        // The new calculators join the index before the old ones leave it, so that the entries
        // of the inputs they share stay where they are; a new calculator that reads what the old
        // one in its place read takes over the old one's places among the readers.
        ElementState& state = m_elements[elementId];
        for (size_t i = 0; i < m_fresh.size(); ++i)
        {
            CalculatorRecord* record = m_fresh[i];
            if (i >= state.Records.size() || !TakeOverPlaces(state.Records[i], record))
                Index(record);
            if (std::find(m_forced.begin(), m_forced.end(), record->Output) != m_forced.end())
                m_seeds.push_back(record);
        }
        ReleaseCollected(state.Records);
        state.Records.ReserveExactly(m_fresh.size());
        for (CalculatorRecord* record : m_fresh)
            state.Records.push_back(record);
        m_fresh.clear();
        EraseIfIdle(elementId);
    }

    // ---- Running ----
    void Regenerator::Gather(CalculatorRecord* record)
    {
        // The stamp replaces a search in m_gathered. Raising m_roundCount makes the stamps of
        // earlier rounds out of date without a reset.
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
            m_byKey.push_back(OrderKey{OrderedKey(record->Owner.AsInt64()), record->Order, record});
        }
        // An edge from each gathered calculator to each gathered reader of its output.
        size_t edges = 0;
        for (CalculatorRecord* record : m_gathered)
            if (const InputEntry* readers = record->OutputReaders)
                for (const ReaderSlot& slot : readers->Readers)
                    if (slot.Record != record && slot.Record->GatherRound == round)
                    {
                        ++slot.Record->InDegree;
                        ++edges;
                    }

        // The run order: element id, then collection order (two stable passes).
        RadixSort(m_byKey, m_keyScratch, [](const OrderKey& key) { return static_cast<uint64_t>(key.Order); });
        RadixSort(m_byKey, m_keyScratch, [](const OrderKey& key) { return key.Owner; });
        // When none waits for another, that is the order.
        if (edges == 0)
        {
            for (const OrderKey& key : m_byKey)
                m_ordered.push_back(key.Record);
            return;
        }
        // Otherwise the calculators whose writers all went wait in a queue by run order.
        m_ready.Reset(m_byKey.size());
        for (size_t rank = 0; rank < m_byKey.size(); ++rank)
        {
            m_byKey[rank].Record->Rank = static_cast<uint32_t>(rank);
            if (m_byKey[rank].Record->InDegree == 0)
                m_ready.Add(rank);
        }
        while (m_ordered.size() < m_gathered.size())
        {
            if (m_ready.Empty())
            {
                // Every calculator left waits for another: a cycle.
                AssertHelper::GetInstance()->Assert("!\"Regeneration: a cycle among calculators was broken\"", __FILE__,
                                                    __LINE__);
                m_ready.Add(CycleBreakRank(round));
            }
            CalculatorRecord* record = m_byKey[m_ready.TakeLeast()].Record;
            if (record->EmitRound == round)
                continue;
            record->EmitRound = round;
            m_ordered.push_back(record);
            if (const InputEntry* readers = record->OutputReaders)
            {
                for (const ReaderSlot& slot : readers->Readers)
                {
                    CalculatorRecord* reader = slot.Record;
                    if (reader == record || reader->GatherRound != round || reader->EmitRound == round ||
                        reader->InDegree == 0)
                        continue;
                    if (--reader->InDegree == 0)
                        m_ready.Add(reader->Rank);
                }
            }
        }
    }

    // Where to break into the calculators of the round not emitted yet, all of which wait for
    // another: the first in run order of a group of calculators that read each other's outputs
    // (a strongly connected component, found by Tarjan's algorithm) and that no calculator left
    // outside the group feeds. Linear in the calculators left and their readers; only reached
    // when a cycle exists.
    size_t Regenerator::CycleBreakRank(uint64_t round) const
    {
        const size_t count = m_byKey.size();
        const size_t unvisited = static_cast<size_t>(-1);
        auto isLeft = [round](const CalculatorRecord* record)
        { return record->GatherRound == round && record->EmitRound != round; };
        std::vector<size_t> index(count, unvisited);
        std::vector<size_t> low(count, 0);
        std::vector<size_t> component(count, unvisited);
        std::vector<size_t> stack;
        struct Frame
        {
            size_t Rank;
            size_t NextReader;
        };
        std::vector<Frame> frames;
        size_t visited = 0;
        size_t components = 0;
        auto visit = [&](size_t rank)
        {
            index[rank] = low[rank] = visited++;
            stack.push_back(rank);
            frames.push_back(Frame{rank, 0});
        };
        for (size_t root = 0; root < count; ++root)
        {
            if (!isLeft(m_byKey[root].Record) || index[root] != unvisited)
                continue;
            visit(root);
            while (!frames.empty())
            {
                const size_t rank = frames.back().Rank;
                const CalculatorRecord* record = m_byKey[rank].Record;
                const InputEntry* readers = record->OutputReaders;
                if (readers != nullptr && frames.back().NextReader < readers->Readers.size())
                {
                    const CalculatorRecord* reader = readers->Readers[frames.back().NextReader++].Record;
                    if (reader == record || !isLeft(reader))
                        continue;
                    if (index[reader->Rank] == unvisited)
                        visit(reader->Rank);
                    else if (component[reader->Rank] == unvisited)
                        low[rank] = std::min(low[rank], index[reader->Rank]);
                    continue;
                }
                frames.pop_back();
                if (!frames.empty())
                    low[frames.back().Rank] = std::min(low[frames.back().Rank], low[rank]);
                if (low[rank] != index[rank])
                    continue;
                size_t member;
                do
                {
                    member = stack.back();
                    stack.pop_back();
                    component[member] = components;
                } while (member != rank);
                ++components;
            }
        }
        // A group fed from outside must wait for its feeder.
        std::vector<bool> fed(components, false);
        for (size_t rank = 0; rank < count; ++rank)
        {
            const CalculatorRecord* record = m_byKey[rank].Record;
            if (component[rank] == unvisited || record->OutputReaders == nullptr)
                continue;
            for (const ReaderSlot& slot : record->OutputReaders->Readers)
                if (slot.Record != record && isLeft(slot.Record) && component[slot.Record->Rank] != component[rank])
                    fed[component[slot.Record->Rank]] = true;
        }
        for (size_t rank = 0; rank < count; ++rank)
            if (component[rank] != unvisited && !fed[component[rank]])
                return rank;
        return 0; // not reached: the groups left always include one nothing else feeds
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
            DataIdSlot* slot = FindSlot(id);
            if (slot == nullptr)
                continue;
            slot->SetPending(false);
            InputEntry* entry = slot->Entry();
            if (entry == nullptr)
            {
                EraseSlotIfIdle(id);
                continue;
            }
            for (const ReaderSlot& reader : entry->Readers)
            {
                if (reader.Record->LastRun == run)
                    continue;
                reader.Record->DirtyRun = run;
                Gather(reader.Record);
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
        m_executing = true;
        for (CalculatorRecord* record : m_ordered)
        {
            if (!record->Alive || record->LastRun == run || record->DirtyRun != run)
                continue;
            if (m_document->GetElement(record->Owner) == nullptr)
                continue;
            record->LastRun = run;
            m_executions.Append(RegenExecutionRecord{run, record->Owner, *record->Name, record->Output});
            record->Calculator->Execute();
        }
        m_executing = false;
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
            RadixSort(m_collecting, m_sortScratch, [](const ElementId& id) { return OrderedKey(id.AsInt64()); });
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

        // (3) Done; the records dropped during the run go back to the pool (the last dropped
        // is reused last), and calculators of elements deleted during the run die now.
        m_releasing.swap(m_retired);
        m_running = false;
        for (auto it = m_releasing.rbegin(); it != m_releasing.rend(); ++it)
            ReleaseRecord(*it);
        TrimWorkingLists();
    }

    void Regenerator::TrimWorkingLists()
    {
        TrimWorkingList(m_releasing);
        TrimWorkingList(m_collecting);
        TrimWorkingList(m_sortScratch);
        TrimWorkingList(m_taken);
        TrimWorkingList(m_fresh);
        TrimWorkingList(m_gathered);
        TrimWorkingList(m_byKey);
        TrimWorkingList(m_keyScratch);
        TrimWorkingList(m_ordered);
        TrimWorkingList(m_reported);
        TrimWorkingList(m_distinct);
        if (m_staleList.capacity() > KeptWorkingCapacity && m_staleList.empty())
            std::vector<ElementId>().swap(m_staleList);
    }

    const std::wstring* Regenerator::InternName(std::wstring name) { return &*m_names.insert(std::move(name)).first; }

    // ---- Reading ----
    std::vector<const ICalculator*> Regenerator::GetCalculatorsOf(const ElementId& elementId) const
    {
        std::vector<const ICalculator*> result;
        const ElementState* state = m_elements.Find(elementId);
        if (state == nullptr)
            return result;
        // In collection order. The records keep ownership, so a pointer is good only until the
        // element is re-collected or forgotten.
        for (const CalculatorRecord* record : state->Records)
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
        // Unindex fills gaps with the last reader, so the stored order depends on past removals;
        // sorting by owner and collection order gives a stable answer.
        std::sort(records.begin(), records.end(),
                  [](const CalculatorRecord* a, const CalculatorRecord* b)
                  { return a->Owner != b->Owner ? a->Owner < b->Owner : a->Order < b->Order; });
        for (const CalculatorRecord* record : records)
            result.push_back(record->Calculator.get());
        return result;
    }

    std::vector<RegenDataId> Regenerator::GetRecordedInputsOf(const ICalculator* calculator) const
    {
        std::vector<RegenDataId> inputs;
        m_elements.ForEach(
            [&](const ElementId&, const ElementState& state)
            {
                for (const CalculatorRecord* record : state.Records)
                    if (record->Calculator.get() == calculator)
                        for (const InputLink& link : record->Inputs)
                            inputs.push_back(link.At.Entry->Id);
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
