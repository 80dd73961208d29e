/*
 * Keeps process-wide registries of class schemas and of versioned property changes, each entry
 * stamped with an owner token and a sequence number. A registration scope sets the current token,
 * the registration calls read it, and removal by token later takes out what was registered under
 * it in both registries. Schema chains are cached per schema and checked against the library's
 * generation counter, so a change to the set of schemas must advance that counter.
 */
#include "OrraNdbSchema.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <iterator>

#include "OrraDebugMessage.h"
#include "OrraNdbObject.h"

namespace orra
{
    uint64_t NextNdbRegistrationSequence()
    {
        // Numbering starts at 1, so a registered entry never carries the 0 a schema is
        // default-initialised with.
        static std::atomic<uint64_t>* s_next = new std::atomic<uint64_t>(1);
        return s_next->fetch_add(1);
    }

    namespace
    {
        NdbRegistrationOwner& CurrentOwner()
        {
            // A function-local static, so a registration made during another file's static
            // initialisation already finds it set to 0.
            static NdbRegistrationOwner s_current = 0;
            return s_current;
        }
    }

    // The previous token is saved in the initialiser list, before the body overwrites the current
    // one. Tokens start at 1 because 0 means outside any scope. Example: an outer scope takes 1
    // and a nested one 2; ending the nested scope brings back 1, ending the outer one 0.
    NdbRegistrationScope::NdbRegistrationScope() : m_previous(CurrentOwner())
    {
        static std::atomic<NdbRegistrationOwner>* s_next = new std::atomic<NdbRegistrationOwner>(1);
        m_owner = s_next->fetch_add(1);
        CurrentOwner() = m_owner;
    }

    // Restores blindly, so scopes have to end in the reverse order of their creation.
    NdbRegistrationScope::~NdbRegistrationScope() { CurrentOwner() = m_previous; }

    NdbRegistrationOwner NdbRegistrationScope::GetCurrentOwner() { return CurrentOwner(); }

    void NdbRegistrationScope::RemoveRegistrations(NdbRegistrationOwner owner)
    {
        // Owner 0 marks what is linked into the program; those registrations stay.
        if (owner == 0)
            return;
        NdbClassSchemaLibraryOfCode::GetInstance()->RemoveSchemasOf(owner);
        NdbUpgradeManager::GetInstance()->RemoveChangesOf(owner);
    }

    NdbPropertySchemaType NdbClassSchema::AddPropertySchema(NdbPropertySchemaType kind, IntOrFloatType intOrFloat,
                                                            IntBaseType intBase, uint32_t size, NdbClassSchema* schema,
                                                            const std::wstring& name, const std::wstring& typeName,
                                                            uint64_t offset, uint32_t flags)
    {
        // The override comes before the null test, so the answered kind reflects it even when
        // there is no schema to record into.
        if (NdbClassSchemaLibraryOfCode::GetInstance()->IsPropertyKindOverridden(name))
            kind = NdbPropertySchemaType::RawPointer;
        if (schema == nullptr)
            return kind;
        // Depends on the exact type-name text, whatever the kind is: L"orra::IElement*" gives
        // Skipped, while a different spelling or an added space gives Unknown.
        const NdbRawPointerCopy rawPointer = typeName == L"orra::IDocument*"  ? NdbRawPointerCopy::Copied
                                             : typeName == L"orra::IElement*" ? NdbRawPointerCopy::Skipped
                                                                              : NdbRawPointerCopy::Unknown;
        // Properties keep their declaration order. The library generation need not move here,
        // since cached chains hold schema pointers, not property lists.
        schema->m_properties.push_back(
            NdbPropertySchema{kind, intOrFloat, intBase, size, name, typeName, offset, flags, rawPointer});
        return kind;
    }

    NdbClassSchemaLibraryOfCode* NdbClassSchemaLibraryOfCode::GetInstance()
    {
        static NdbClassSchemaLibraryOfCode* s_library = new NdbClassSchemaLibraryOfCode();
        return s_library;
    }

    NdbClassSchema* NdbClassSchemaLibraryOfCode::CreateClassSchema(const ClassId& parentId, const ClassId& id,
                                                                   const std::wstring& parentFullName,
                                                                   const std::wstring& ownName,
                                                                   NdbObjectFactory factory, const _GUID& moduleGuid,
                                                                   const std::wstring& moduleName, uint64_t objectSize)
    {
        // Tested before the duplicate lookup, so a switched-off id answers null even when it is
        // already registered.
        if (m_failing.count(id) != 0)
            return nullptr;
        auto existing = m_byId.find(id);
        if (existing != m_byId.end())
        {
            // The first registration wins; the other arguments of the second call are dropped.
            AssertHelper::GetInstance()->Assert("!\"Class schema registered twice\"", __FILE__, __LINE__);
            return existing->second;
        }
        std::unique_ptr<NdbClassSchema> schema(new NdbClassSchema());
        schema->m_parentId = parentId;
        schema->m_id = id;
        schema->m_parentFullName = parentFullName;
        schema->m_name = ownName;
        schema->m_factory = factory;
        schema->m_moduleGuid = moduleGuid;
        schema->m_moduleName = moduleName;
        schema->m_objectSize = objectSize;
        schema->m_sequence = NextNdbRegistrationSequence();
        schema->m_owner = CurrentOwner();
        schema->m_libraryGeneration = &m_generation;
        // Taken before the move below empties the unique_ptr. The schema stays at its heap address
        // when m_schemas grows, which lets m_order and m_byId hold plain pointers.
        NdbClassSchema* result = schema.get();
        m_schemas.push_back(std::move(schema));
        m_order.push_back(result);
        m_byId.emplace(id, result);
        // The new schema may be the parent at which an earlier chain stopped. Example: a child
        // registered first has the chain {child}; once its parent is registered, the new
        // generation makes the next request build {parent, child}.
        ++m_generation;
        return result;
    }

    size_t NdbClassSchemaLibraryOfCode::RemoveSchemasOf(NdbRegistrationOwner owner)
    {
        auto ofOwner = [owner](const NdbClassSchema* schema) { return schema->m_owner == owner; };
        // The order and id tables go first: their filter reads the owner through the schema
        // pointers, which dangle once m_schemas destroys the objects. Pointers to these schemas
        // held by callers end here too.
        m_order.erase(std::remove_if(m_order.begin(), m_order.end(), ofOwner), m_order.end());
        for (auto it = m_byId.begin(); it != m_byId.end();)
            it = ofOwner(it->second) ? m_byId.erase(it) : std::next(it);
        // Chains that led through a removed schema are built again.
        ++m_generation;
        const size_t before = m_schemas.size();
        m_schemas.erase(std::remove_if(m_schemas.begin(), m_schemas.end(),
                                       [&](const std::unique_ptr<NdbClassSchema>& schema)
                                       { return ofOwner(schema.get()); }),
                        m_schemas.end());
        return before - m_schemas.size();
    }

    const NdbClassSchema* NdbClassSchemaLibraryOfCode::FindClassSchema(const ClassId& id) const
    {
        auto it = m_byId.find(id);
        return it == m_byId.end() ? nullptr : it->second;
    }

    size_t NdbClassSchemaLibraryOfCode::ClassIdHash::operator()(const ClassId& id) const noexcept
    {
        const Guid guid = id.GetGuid();
        uint64_t halves[2];
        static_assert(sizeof(Guid) == sizeof(halves), "a GUID is 16 bytes");
        std::memcpy(halves, &guid, sizeof(halves));
        // Multiplying one half first keeps ids with two equal halves from all hashing to 0, as a
        // bare XOR would.
        return static_cast<size_t>(halves[0] * 0x9E3779B97F4A7C15ULL ^ halves[1]);
    }

    const std::vector<const NdbClassSchema*>& NdbClassSchema::BuildSchemaChain() const
    {
        const NdbClassSchemaLibraryOfCode* library = NdbClassSchemaLibraryOfCode::GetInstance();
        m_chain.clear();
        const NdbClassSchema* schema = this;
        // The limit of 64 ends the walk when parent ids form a cycle. An unregistered parent ends
        // it through the null lookup.
        while (schema != nullptr && m_chain.size() < 64)
        {
            m_chain.push_back(schema);
            // Stops before looking the base up, so the base never enters the chain.
            if (schema->GetParentClassId() == NdbObjectSchematic::GetClassId())
                break;
            schema = library->FindClassSchema(schema->GetParentClassId());
        }
        // The walk collects from the class upwards. Example: C derived from B derived from A gives
        // C, B, A, turned here into A, B, C.
        std::reverse(m_chain.begin(), m_chain.end());
        m_chainGeneration = library->GetGeneration();
        return m_chain;
    }

    void NdbClassSchemaLibraryOfCode::SetCreateFailsFor(const ClassId& id, bool fails)
    {
        if (fails)
            m_failing.insert(id);
        else
            m_failing.erase(id);
    }

    // Matches by property name alone, in whichever class, and affects only properties declared
    // afterwards.
    void NdbClassSchemaLibraryOfCode::SetPropertyKindOverride(const std::wstring& propertyName, bool answerRawPointer)
    {
        if (answerRawPointer)
            m_rawPointerOverrides.insert(propertyName);
        else
            m_rawPointerOverrides.erase(propertyName);
    }

    void NdbClassSchemaLibraryOfCode::ResetFailureSwitches()
    {
        m_failing.clear();
        m_rawPointerOverrides.clear();
    }

    bool NdbClassSchemaLibraryOfCode::IsPropertyKindOverridden(const std::wstring& propertyName) const
    {
        return m_rawPointerOverrides.count(propertyName) != 0;
    }

    NdbAddPropertyChange::NdbAddPropertyChange(const std::wstring& name, const ClassId& propertyClassId,
                                               const ClassId& classId, NdbPropertySchemaType kind, uint32_t size,
                                               IntOrFloatType intOrFloat, IntBaseType intBase)
        : NdbPropertyChange(name), m_propertyClassId(propertyClassId), m_classId(classId), m_kind(kind), m_size(size),
          m_intOrFloat(intOrFloat), m_intBase(intBase)
    {
    }

    std::unique_ptr<NdbPropertyChange> NdbAddPropertyChange::Clone() const
    {
        return std::make_unique<NdbAddPropertyChange>(*this);
    }

    std::unique_ptr<NdbPropertyChange> NdbDeletePropertyChange::Clone() const
    {
        return std::make_unique<NdbDeletePropertyChange>(*this);
    }

    NdbClassSchemaChange::NdbClassSchemaChange(const NdbClassSchemaChange& o) : m_version(o.m_version)
    {
        // The records are uniquely owned, so each is cloned; Clone keeps its dynamic type.
        for (const std::unique_ptr<NdbPropertyChange>& c : o.m_changes)
            m_changes.push_back(c->Clone());
    }

    NdbClassSchemaChange& NdbClassSchemaChange::operator=(const NdbClassSchemaChange& o)
    {
        if (this != &o)
        {
            NdbClassSchemaChange copy(o);
            *this = std::move(copy);
        }
        return *this;
    }

    void NdbClassSchemaChange::AddPropertyChange(const NdbPropertyChange& change)
    {
        m_changes.push_back(change.Clone());
    }

    NdbUpgradeManager* NdbUpgradeManager::GetInstance()
    {
        static NdbUpgradeManager* s_manager = new NdbUpgradeManager();
        return s_manager;
    }

    void NdbUpgradeManager::InsertClassSchemaChange(const ClassId& id, const NdbClassSchemaChange& change)
    {
        m_entries.push_back(Entry{id, change, NextNdbRegistrationSequence(), CurrentOwner()});
    }

    std::vector<const NdbClassSchemaChange*> NdbUpgradeManager::GetChanges(const ClassId& id) const
    {
        std::vector<const NdbClassSchemaChange*> result;
        for (const Entry& e : m_entries)
            if (e.Class == id)
                result.push_back(&e.Change);
        return result;
    }

    int32_t NdbUpgradeManager::GetCurrentVersion(const ClassId& id) const
    {
        // Registration order doesn't matter: versions 2, 4, 3 answer 4. Versions below 1 never
        // lower the answer.
        int32_t version = 1;
        for (const Entry& e : m_entries)
            if (e.Class == id && e.Change.GetVersion() > version)
                version = e.Change.GetVersion();
        return version;
    }

    size_t NdbUpgradeManager::RemoveChangesOf(NdbRegistrationOwner owner)
    {
        const size_t before = m_entries.size();
        // The remaining entries keep their relative order. A class's current version can drop when
        // its highest change is removed.
        m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                       [owner](const Entry& entry) { return entry.Owner == owner; }),
                        m_entries.end());
        return before - m_entries.size();
    }
}
