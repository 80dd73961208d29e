#include "OrraNdbUtils.h"

#include <cstring>
#include <limits>
#include <typeinfo>

#include "OrraDebugMessage.h"
#include "OrraNdbObject.h"
#include "OrraNdbSchema.h"
#include "OrraUniqueString.h"

namespace orra
{
    namespace
    {
        using GraphicsNodeReferenceCopier = NdbObjectCopyUtils::GraphicsNodeReferenceCopier;

        struct ChangeJournal
        {
            Journal<NdbChangeRecord> Records;
            // Each object counts its own open pre-changes (so the count dies with it); clearing
            // the journal starts a new epoch, which sets every count back to 0.
            uint32_t Epoch = 1;
            size_t OpenObjects = 0;
            bool ValidateAnswer = true;
            NdbDataChangeUtils::Listener Listener = nullptr;
            // The kind text of the last record whose text was interned already (or null).
            const char* LastInternedKind = nullptr;
        };

        ChangeJournal& Changes()
        {
            static ChangeJournal* s_journal = new ChangeJournal();
            return *s_journal;
        }

        struct CopyState
        {
            Journal<NdbCopyRecord> Records;
            NdbObjectCopyUtils::GraphicsNodeReferenceCopier NodeReferenceCopier = nullptr;
            bool Fail = false;
            OwnerPtr<NdbObject> (*Substitute)() = nullptr;
        };

        CopyState& Copies()
        {
            static CopyState* s_state = new CopyState();
            return *s_state;
        }

        template <size_t Size>
        void CopyFixed(char* target, const char* source)
        {
            std::memcpy(target, source, Size);
        }

        // The sizes most properties have (numbers and ids, vectors, coordinate systems) copied in
        // place, any other through the library.
        void CopyBytes(char* target, const char* source, size_t size)
        {
            switch (size)
            {
            case 8:
                return CopyFixed<8>(target, source);
            case 24:
                return CopyFixed<24>(target, source);
            case 96:
                return CopyFixed<96>(target, source);
            default:
                std::memcpy(target, source, size);
            }
        }

        bool CopyProperty(const NdbPropertySchema& property, const char* source, char* target)
        {
            switch (property.Kind)
            {
            case NdbPropertySchemaType::Value:
            case NdbPropertySchemaType::ElementId:
                CopyBytes(target + property.Offset, source + property.Offset, property.Size);
                return true;
            case NdbPropertySchemaType::RawPointer:
                // What the pointer's type asks for was read once, at registration.
                if (property.RawPointer == NdbRawPointerCopy::Copied)
                    std::memcpy(target + property.Offset, source + property.Offset, sizeof(void*));
                else if (property.RawPointer == NdbRawPointerCopy::Unknown)
                    AssertHelper::GetInstance()->Assert("!\"Raw pointer property of unknown type not copied\"",
                                                        __FILE__, __LINE__);
                return true;
            case NdbPropertySchemaType::OwnerPtr:
            {
                const auto* sourceSlot = reinterpret_cast<const OwnerPtr<NdbObject>*>(source + property.Offset);
                auto* targetSlot = reinterpret_cast<OwnerPtr<NdbObject>*>(target + property.Offset);
                targetSlot->reset();
                if (!*sourceSlot)
                    return true;
                OwnerPtr<NdbObject> nested = NdbObjectCopyUtils::CopyObject(sourceSlot->get());
                if (!nested)
                    return false;
                *targetSlot = std::move(nested);
                return true;
            }
            case NdbPropertySchemaType::GraphicsNodeReference:
            {
                GraphicsNodeReferenceCopier copier = Copies().NodeReferenceCopier;
                if (copier == nullptr)
                {
                    // Nothing but an empty slot can exist before the graphics-node module registered.
                    return reinterpret_cast<const OwnerPtr<NdbObject>*>(source + property.Offset)->get() == nullptr;
                }
                return copier(source + property.Offset, target + property.Offset);
            }
            default:
                return true;
            }
        }
    }

    // The one path of every notification: a journal record, the object's own count of open
    // pre-changes, and the listener with the object's change owner. It asks the object its kind
    // text (a virtual call) and nothing else: no type search, no text comparison.
    bool NdbDataChangeUtils::Record(const NdbObject* object, NdbChangeKind kind)
    {
        ChangeJournal& journal = Changes();
        NdbChangeRecord& record = journal.Records.Extend();
        record.Kind = kind;
        record.Object = object;
        if (object == nullptr)
        {
            record.ObjectSerial = 0;
            record.ObjectKind = "";
            return journal.ValidateAnswer;
        }
        record.ObjectSerial = object->m_serial;
        // The writes of one object come in threes (validation, pre-change, post-change): the kind
        // text last found interned is taken again without asking the table. Only an interned
        // text is kept, and interned texts live for the process.
        const char* kindText = object->ObjectKind();
        if (kindText != journal.LastInternedKind)
        {
            const char* interned = UniqueString::Intern(kindText);
            if (interned == kindText)
                journal.LastInternedKind = kindText;
            kindText = interned;
        }
        record.ObjectKind = kindText;
        if (kind == NdbChangeKind::Validate)
            return journal.ValidateAnswer;
        // Counted per object since the journal was last cleared (a new epoch sets every count
        // back to 0).
        if (object->m_openPreChangeEpoch != journal.Epoch)
        {
            object->m_openPreChangeEpoch = journal.Epoch;
            object->m_openPreChanges = 0;
        }
        const int32_t before = object->m_openPreChanges;
        if (kind == NdbChangeKind::PreChange)
        {
            if (before < std::numeric_limits<int16_t>::max())
                object->m_openPreChanges = static_cast<int16_t>(before + 1);
            if (before == 0)
                ++journal.OpenObjects;
        }
        else if (before > 0)
        {
            object->m_openPreChanges = static_cast<int16_t>(before - 1);
            if (before == 1)
                --journal.OpenObjects;
        }
        if (journal.Listener != nullptr && object->m_changeOwner != nullptr)
            journal.Listener(object->m_changeOwner, kind);
        return journal.ValidateAnswer;
    }

    bool NdbDataChangeUtils::ValidatePropertyChange(const NdbObject* object)
    {
        return Record(object, NdbChangeKind::Validate);
    }

    void NdbDataChangeUtils::NotifyElementPreChange(const NdbObject* object)
    {
        Record(object, NdbChangeKind::PreChange);
    }

    void NdbDataChangeUtils::NotifyElementPostChange(const NdbObject* object)
    {
        Record(object, NdbChangeKind::PostChange);
    }

    const std::vector<NdbChangeRecord>& NdbDataChangeUtils::GetRecords() { return Changes().Records.Records(); }

    std::vector<NdbChangeKind> NdbDataChangeUtils::GetKindsFor(const NdbObject* object)
    {
        std::vector<NdbChangeKind> kinds;
        if (object == nullptr)
            return kinds;
        const uint64_t serial = object->GetObjectSerial();
        // The serial is compared as well as the address, because a new object can be placed where
        // a deleted one lay.
        for (const NdbChangeRecord& r : Changes().Records.Records())
            if (r.ObjectSerial == serial && r.Object == object)
                kinds.push_back(r.Kind);
        return kinds;
    }

    void NdbDataChangeUtils::ClearRecords()
    {
        ChangeJournal& journal = Changes();
        journal.Records.Clear();
        // Raising the epoch voids every object's count at once without visiting them; each one
        // resets itself at its next change.
        ++journal.Epoch;
        journal.OpenObjects = 0;
    }

    int NdbDataChangeUtils::GetOpenPreChangeCount(const NdbObject* object)
    {
        if (object == nullptr || object->m_openPreChangeEpoch != Changes().Epoch)
            return 0;
        return object->m_openPreChanges;
    }

    size_t NdbDataChangeUtils::GetOpenPreChangeObjectCount() { return Changes().OpenObjects; }

    void NdbDataChangeUtils::ForgetObject(const NdbObject* object)
    {
        // Called from the NdbObject destructor. The epoch test matters: after ClearRecords the
        // total no longer includes this object, and subtracting it could wrap the unsigned total
        // below 0.
        if (object != nullptr && object->m_openPreChanges > 0 && object->m_openPreChangeEpoch == Changes().Epoch)
            --Changes().OpenObjects;
    }

    void NdbDataChangeUtils::SetValidateAnswer(bool answer) { Changes().ValidateAnswer = answer; }

    void NdbDataChangeUtils::SetDataChangeListener(Listener listener) { Changes().Listener = listener; }

    OwnerPtr<NdbObject> NdbObjectCopyUtils::CopyObject(const NdbObject* source)
    {
        CopyState& state = Copies();
        const NdbClassSchema* schema = source != nullptr && !state.Fail ? source->GetClassSchema() : nullptr;
        // The source's kind text, interned; kept by the schema for the dynamic type it saw last,
        // so that copies of one class ask the table once.
        // Whether the persisted-object base lies at the start of the source is kept with it.
        const char* sourceKind = "";
        bool sourceAtStart = false;
        if (source != nullptr)
        {
            const std::type_info& sourceType = typeid(*source);
            if (schema != nullptr && schema->m_kindType == &sourceType)
            {
                sourceKind = schema->m_kind;
                sourceAtStart = schema->m_kindAtStart;
            }
            else
            {
                sourceKind = UniqueString::Intern(source->ObjectKind());
                sourceAtStart = dynamic_cast<const void*>(source) == static_cast<const void*>(source);
                if (schema != nullptr)
                {
                    schema->m_kindType = &sourceType;
                    schema->m_kind = sourceKind;
                    schema->m_kindAtStart = sourceAtStart;
                }
            }
        }
        auto finish = [&](OwnerPtr<NdbObject> result)
        {
            NdbCopyRecord& record = state.Records.Extend();
            record.SourceKind = sourceKind;
            record.Succeeded = static_cast<bool>(result);
            return result;
        };
        if (schema == nullptr || schema->GetFactory() == nullptr)
            return finish(OwnerPtr<NdbObject>());
        if (state.Substitute != nullptr)
            return finish(state.Substitute());

        OwnerPtr<NdbObject> copy = schema->GetFactory()();
        if (!copy)
            return finish(OwnerPtr<NdbObject>());
        // Offsets are measured from the start of the most derived object, which must be where
        // the persisted-object base lies (the dynamic type the factory made last was found so).
        const std::type_info& type = typeid(*copy);
        const bool copyAtStart = schema->m_copyType == &type ||
                                 dynamic_cast<const void*>(copy.get()) == static_cast<const void*>(copy.get());
        if (!sourceAtStart || !copyAtStart)
        {
            AssertHelper::GetInstance()->Assert("!\"Persisted object base is not at the object's start\"", __FILE__,
                                                __LINE__);
            return finish(OwnerPtr<NdbObject>());
        }
        const char* from = reinterpret_cast<const char*>(source);
        char* to = reinterpret_cast<char*>(copy.get());
        for (const NdbClassSchema* level : schema->GetSchemaChain())
            for (const NdbPropertySchema& property : level->GetProperties())
                if (!CopyProperty(property, from, to))
                    return finish(OwnerPtr<NdbObject>());
        // Where the persisted-object-schematic part lies is the same for every object of one
        // dynamic type: cast once per type, not once per copy.
        if (schema->m_copyType != &type)
        {
            NdbObjectSchematic* schematic = dynamic_cast<NdbObjectSchematic*>(copy.get());
            schema->m_copySchematicOffset = schematic == nullptr ? -1 : reinterpret_cast<char*>(schematic) - to;
            schema->m_copyType = &type;
        }
        if (schema->m_copySchematicOffset >= 0)
            reinterpret_cast<NdbObjectSchematic*>(to + schema->m_copySchematicOffset)->OnCloned();
        return finish(std::move(copy));
    }

    void NdbObjectCopyUtils::SetGraphicsNodeReferenceCopier(GraphicsNodeReferenceCopier copier)
    {
        Copies().NodeReferenceCopier = copier;
    }

    const std::vector<NdbCopyRecord>& NdbObjectCopyUtils::GetRecords() { return Copies().Records.Records(); }
    void NdbObjectCopyUtils::ClearRecords() { Copies().Records.Clear(); }
    void NdbObjectCopyUtils::SetFailCopies(bool fail) { Copies().Fail = fail; }
    void NdbObjectCopyUtils::SetSubstituteFactory(OwnerPtr<NdbObject> (*factory)()) { Copies().Substitute = factory; }
}
