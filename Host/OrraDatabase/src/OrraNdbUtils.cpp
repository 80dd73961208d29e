#include "OrraNdbUtils.h"

#include <cstring>
#include <map>

#include "OrraDebugMessage.h"
#include "OrraNdbObject.h"
#include "OrraNdbSchema.h"

namespace orra
{
    namespace
    {
        using GraphicsNodeReferenceCopier = NdbObjectCopyUtils::GraphicsNodeReferenceCopier;

        struct ChangeJournal
        {
            std::vector<NdbChangeRecord> Records;
            std::map<const NdbObject*, int> OpenPreChanges;
            bool ValidateAnswer = true;
            NdbDataChangeUtils::Listener Listener;
        };

        ChangeJournal& Journal()
        {
            static ChangeJournal* s_journal = new ChangeJournal();
            return *s_journal;
        }

        void Record(const NdbObject* object, NdbChangeKind kind)
        {
            ChangeJournal& journal = Journal();
            journal.Records.push_back(NdbChangeRecord{kind, object, object ? object->ObjectKind() : ""});
            if (kind == NdbChangeKind::PreChange)
                ++journal.OpenPreChanges[object];
            else if (kind == NdbChangeKind::PostChange)
            {
                auto it = journal.OpenPreChanges.find(object);
                if (it != journal.OpenPreChanges.end() && --it->second <= 0)
                    journal.OpenPreChanges.erase(it);
            }
            if (journal.Listener && object != nullptr)
                journal.Listener(object, kind);
        }

        struct CopyState
        {
            std::vector<NdbCopyRecord> Records;
            NdbObjectCopyUtils::GraphicsNodeReferenceCopier NodeReferenceCopier = nullptr;
            bool Fail = false;
            OwnerPtr<NdbObject> (*Substitute)() = nullptr;
        };

        CopyState& Copies()
        {
            static CopyState* s_state = new CopyState();
            return *s_state;
        }

        // The schemas of a class and its schema ancestors, root first. The walk ends at the
        // persisted-object base (which has no properties) or at an id without schema.
        std::vector<const NdbClassSchema*> SchemaChain(const NdbClassSchema* schema)
        {
            std::vector<const NdbClassSchema*> chain;
            const NdbClassSchemaLibraryOfCode* library = NdbClassSchemaLibraryOfCode::GetInstance();
            while (schema != nullptr && chain.size() < 64)
            {
                chain.insert(chain.begin(), schema);
                const ClassId& parent = schema->GetParentClassId();
                if (parent == NdbObjectSchematic::GetClassId())
                    break;
                schema = library->FindClassSchema(parent);
            }
            return chain;
        }

        bool CopyProperty(const NdbPropertySchema& property, const char* source, char* target)
        {
            switch (property.Kind)
            {
            case NdbPropertySchemaType::Value:
            case NdbPropertySchemaType::ElementId:
                std::memcpy(target + property.Offset, source + property.Offset, property.Size);
                return true;
            case NdbPropertySchemaType::RawPointer:
                if (property.TypeName == L"orra::IDocument*")
                    std::memcpy(target + property.Offset, source + property.Offset, sizeof(void*));
                else if (property.TypeName != L"orra::IElement*")
                    AssertHelper::GetInstance()->Assert("!\"Raw pointer property of unknown type not copied\"", __FILE__,
                                                        __LINE__);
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

    bool NdbDataChangeUtils::ValidatePropertyChange(const NdbObject* object)
    {
        Record(object, NdbChangeKind::Validate);
        return Journal().ValidateAnswer;
    }

    void NdbDataChangeUtils::NotifyElementPreChange(const NdbObject* object) { Record(object, NdbChangeKind::PreChange); }

    void NdbDataChangeUtils::NotifyElementPostChange(const NdbObject* object) { Record(object, NdbChangeKind::PostChange); }

    const std::vector<NdbChangeRecord>& NdbDataChangeUtils::GetRecords() { return Journal().Records; }

    std::vector<NdbChangeKind> NdbDataChangeUtils::GetKindsFor(const NdbObject* object)
    {
        std::vector<NdbChangeKind> kinds;
        for (const NdbChangeRecord& r : Journal().Records)
            if (r.Object == object)
                kinds.push_back(r.Kind);
        return kinds;
    }

    void NdbDataChangeUtils::ClearRecords()
    {
        Journal().Records.clear();
        Journal().OpenPreChanges.clear();
    }

    int NdbDataChangeUtils::GetOpenPreChangeCount(const NdbObject* object)
    {
        auto it = Journal().OpenPreChanges.find(object);
        return it == Journal().OpenPreChanges.end() ? 0 : it->second;
    }

    void NdbDataChangeUtils::SetValidateAnswer(bool answer) { Journal().ValidateAnswer = answer; }

    void NdbDataChangeUtils::SetDataChangeListener(Listener listener) { Journal().Listener = std::move(listener); }

    OwnerPtr<NdbObject> NdbObjectCopyUtils::CopyObject(const NdbObject* source)
    {
        CopyState& state = Copies();
        auto finish = [&](OwnerPtr<NdbObject> result) {
            state.Records.push_back(NdbCopyRecord{source ? source->ObjectKind() : "", static_cast<bool>(result)});
            return result;
        };
        if (source == nullptr || state.Fail)
            return finish(OwnerPtr<NdbObject>());
        const NdbClassSchema* schema = source->GetClassSchema();
        if (schema == nullptr || schema->GetFactory() == nullptr)
            return finish(OwnerPtr<NdbObject>());
        if (state.Substitute != nullptr)
            return finish(state.Substitute());

        OwnerPtr<NdbObject> copy = schema->GetFactory()();
        if (!copy)
            return finish(OwnerPtr<NdbObject>());
        // Offsets are measured from the start of the most derived object, which must be where
        // the persisted-object base lies.
        if (dynamic_cast<const void*>(source) != static_cast<const void*>(source) ||
            dynamic_cast<const void*>(copy.get()) != static_cast<const void*>(copy.get()))
        {
            AssertHelper::GetInstance()->Assert("!\"Persisted object base is not at the object's start\"", __FILE__,
                                                __LINE__);
            return finish(OwnerPtr<NdbObject>());
        }
        const char* from = reinterpret_cast<const char*>(source);
        char* to = reinterpret_cast<char*>(copy.get());
        for (const NdbClassSchema* level : SchemaChain(schema))
            for (const NdbPropertySchema& property : level->GetProperties())
                if (!CopyProperty(property, from, to))
                    return finish(OwnerPtr<NdbObject>());
        if (auto* schematic = dynamic_cast<NdbObjectSchematic*>(copy.get()))
            schematic->OnCloned();
        return finish(std::move(copy));
    }

    void NdbObjectCopyUtils::SetGraphicsNodeReferenceCopier(GraphicsNodeReferenceCopier copier)
    {
        Copies().NodeReferenceCopier = copier;
    }

    const std::vector<NdbCopyRecord>& NdbObjectCopyUtils::GetRecords() { return Copies().Records; }
    void NdbObjectCopyUtils::ClearRecords() { Copies().Records.clear(); }
    void NdbObjectCopyUtils::SetFailCopies(bool fail) { Copies().Fail = fail; }
    void NdbObjectCopyUtils::SetSubstituteFactory(OwnerPtr<NdbObject> (*factory)()) { Copies().Substitute = factory; }
}
