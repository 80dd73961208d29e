#pragma once
// Class schemas, property schemas, schema changes and the upgrade manager.
//
// Registration happens at library load, before any host initialiser may have run: every
// singleton here is created on first use and never destroyed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "OrraClassId.h"
#include "OrraOwnerPtr.h"

namespace orra
{
    class NdbObject;

    // Who a registration belongs to. Every class schema and schema change records the owner
    // that was current when it was registered: 0 outside any scope (a library linked into the
    // program, never removed), otherwise the token of the scope the add-in loader opens around
    // loading one library. Unloading a library removes what its token registered, so nothing
    // that points into unloaded code stays behind.
    using NdbRegistrationOwner = uint64_t;

    class NdbRegistrationScope
    {
    public:
        // A new owner token, current until the scope ends (scopes nest; the previous one comes back).
        NdbRegistrationScope();
        ~NdbRegistrationScope();
        NdbRegistrationScope(const NdbRegistrationScope&) = delete;
        NdbRegistrationScope& operator=(const NdbRegistrationScope&) = delete;

        NdbRegistrationOwner GetOwner() const { return m_owner; }
        static NdbRegistrationOwner GetCurrentOwner();
        // Every class schema and schema change registered under owner, removed.
        static void RemoveRegistrations(NdbRegistrationOwner owner);

    private:
        NdbRegistrationOwner m_owner;
        NdbRegistrationOwner m_previous;
    };

    // How a property is stored; drives NdbObjectCopyUtils.
    enum class NdbPropertySchemaType : uint8_t
    {
        None = 0,
        Value = 1,                // plain bytes: vectors, coordinate systems, numbers, flags, enumerations
        ElementId = 2,            // an orra::ElementId
        RawPointer = 7,           // "orra::IDocument*" or "orra::IElement*"
        OwnerPtr = 8,             // orra::OwnerPtr of a persisted object
        GraphicsNodeReference = 9 // orra::OwnerPtr<orra::IGraphicsNodeReference>
    };

    enum class IntOrFloatType : uint8_t
    {
        None = 0,
        Double = 2,
        Bool = 3,
        Pointer = 6,
        Compound = 9,
        ElementId = 10
    };

    enum class IntBaseType : uint8_t
    {
        None = 0,
        Default = 1,
        Pointer = 4
    };

    using NdbObjectFactory = OwnerPtr<NdbObject> (*)();

    // What the copy does with a raw-pointer property, by its type name: "orra::IDocument*" is
    // copied, "orra::IElement*" is left as the new object has it (an element owns one object
    // only), any other type is left with an assertion entry.
    enum class NdbRawPointerCopy : uint8_t
    {
        Unknown = 0,
        Copied = 1,
        Skipped = 2
    };

    struct NdbPropertySchema
    {
        NdbPropertySchemaType Kind = NdbPropertySchemaType::None;
        IntOrFloatType IntOrFloat = IntOrFloatType::None;
        IntBaseType IntBase = IntBaseType::None;
        uint32_t Size = 0;
        std::wstring Name;
        std::wstring TypeName;
        uint64_t Offset = 0;
        uint32_t Flags = 0;
        // Set from TypeName when the property is declared.
        NdbRawPointerCopy RawPointer = NdbRawPointerCopy::Unknown;
    };

    class NdbClassSchema
    {
    public:
        // Declares one property of schema; answers the kind recorded.
        static NdbPropertySchemaType AddPropertySchema(NdbPropertySchemaType kind, IntOrFloatType intOrFloat,
                                                       IntBaseType intBase, uint32_t size, NdbClassSchema* schema,
                                                       const std::wstring& name, const std::wstring& typeName,
                                                       uint64_t offset, uint32_t flags);

        const ClassId& GetParentClassId() const { return m_parentId; }
        const ClassId& GetClassId() const { return m_id; }
        const std::wstring& GetParentFullName() const { return m_parentFullName; }
        const std::wstring& GetName() const { return m_name; }
        NdbObjectFactory GetFactory() const { return m_factory; }
        const _GUID& GetModuleGuid() const { return m_moduleGuid; }
        const std::wstring& GetModuleName() const { return m_moduleName; }
        uint64_t GetObjectSize() const { return m_objectSize; }
        const std::vector<NdbPropertySchema>& GetProperties() const { return m_properties; }
        // Position of this registration among all schema and change registrations.
        uint64_t GetSequence() const { return m_sequence; }
        NdbRegistrationOwner GetOwner() const { return m_owner; }

        // The schemas whose properties an object of this class carries: its schema ancestors
        // from the root down, then this schema. The walk ends at the persisted-object base
        // (which has no properties) or at an id without schema. Kept ready and built again only
        // after the set of registered schemas changed.
        const std::vector<const NdbClassSchema*>& GetSchemaChain() const
        {
            return m_chainGeneration == *m_libraryGeneration ? m_chain : BuildSchemaChain();
        }

    private:
        friend class NdbClassSchemaLibraryOfCode;
        friend class NdbObjectCopyUtils;
        NdbClassSchema() = default;
        const std::vector<const NdbClassSchema*>& BuildSchemaChain() const;
        ClassId m_parentId;
        ClassId m_id;
        std::wstring m_parentFullName;
        std::wstring m_name;
        NdbObjectFactory m_factory = nullptr;
        _GUID m_moduleGuid{};
        std::wstring m_moduleName;
        uint64_t m_objectSize = 0;
        std::vector<NdbPropertySchema> m_properties;
        uint64_t m_sequence = 0;
        NdbRegistrationOwner m_owner = 0;

        mutable std::vector<const NdbClassSchema*> m_chain;
        mutable uint64_t m_chainGeneration = 0;
        // The library's generation (the library lives for the process).
        const uint64_t* m_libraryGeneration = nullptr;
        // The dynamic type the factory made last, and where its persisted-object-schematic part
        // lies in it (-1: none), so that a copy needs no run-time cast to reach it.
        mutable const std::type_info* m_copyType = nullptr;
        mutable std::ptrdiff_t m_copySchematicOffset = -1;
        // The dynamic type of the source copied last, its interned kind text, and whether its
        // persisted-object base lies at its start.
        mutable const std::type_info* m_kindType = nullptr;
        mutable const char* m_kind = "";
        mutable bool m_kindAtStart = false;
    };

    class NdbClassSchemaLibraryOfCode
    {
    public:
        static NdbClassSchemaLibraryOfCode* GetInstance();

        // Records a class schema; the parent is kept by id and may be registered later. A second
        // registration of one id answers the existing schema (with an assertion entry).
        NdbClassSchema* CreateClassSchema(const ClassId& parentId, const ClassId& id,
                                          const std::wstring& parentFullName, const std::wstring& ownName,
                                          NdbObjectFactory factory, const _GUID& moduleGuid,
                                          const std::wstring& moduleName, uint64_t objectSize);

        // By hash of the class id.
        const NdbClassSchema* FindClassSchema(const ClassId& id) const;
        // Changes whenever a schema is registered; chains built before are built again.
        uint64_t GetGeneration() const { return m_generation; }
        // Every schema in registration order.
        const std::vector<const NdbClassSchema*>& GetSchemas() const { return m_order; }
        // Removes (and destroys) every schema of owner; answers how many.
        size_t RemoveSchemasOf(NdbRegistrationOwner owner);

        // Failure switches for tests.
        void SetCreateFailsFor(const ClassId& id, bool fails);
        void SetPropertyKindOverride(const std::wstring& propertyName, bool answerRawPointer);
        bool IsPropertyKindOverridden(const std::wstring& propertyName) const;
        // Turns both switches off for every id and name.
        void ResetFailureSwitches();

    private:
        NdbClassSchemaLibraryOfCode() = default;
        struct ClassIdHash
        {
            size_t operator()(const ClassId& id) const noexcept;
        };
        std::vector<std::unique_ptr<NdbClassSchema>> m_schemas;
        std::vector<const NdbClassSchema*> m_order;
        std::unordered_map<ClassId, NdbClassSchema*, ClassIdHash> m_byId;
        uint64_t m_generation = 1;
        std::set<ClassId> m_failing;
        std::set<std::wstring> m_rawPointerOverrides;
    };

    // One record of a schema change.
    class NdbPropertyChange
    {
    public:
        virtual ~NdbPropertyChange() = default;
        // 0: a property was added; 1: a property was deleted.
        virtual int GetChangeKind() const = 0;
        virtual std::unique_ptr<NdbPropertyChange> Clone() const = 0;
        const std::wstring& GetPropertyName() const { return m_name; }

    protected:
        explicit NdbPropertyChange(const std::wstring& name) : m_name(name) {}

    private:
        std::wstring m_name;
    };

    class NdbAddPropertyChange : public NdbPropertyChange
    {
    public:
        NdbAddPropertyChange(const std::wstring& name, const ClassId& propertyClassId, const ClassId& classId,
                             NdbPropertySchemaType kind, uint32_t size, IntOrFloatType intOrFloat, IntBaseType intBase);
        int GetChangeKind() const override { return 0; }
        std::unique_ptr<NdbPropertyChange> Clone() const override;

        const ClassId& GetPropertyClassId() const { return m_propertyClassId; }
        const ClassId& GetClassId() const { return m_classId; }
        NdbPropertySchemaType GetKind() const { return m_kind; }
        uint32_t GetSize() const { return m_size; }
        IntOrFloatType GetIntOrFloatType() const { return m_intOrFloat; }
        IntBaseType GetIntBaseType() const { return m_intBase; }

    private:
        ClassId m_propertyClassId;
        ClassId m_classId;
        NdbPropertySchemaType m_kind;
        uint32_t m_size;
        IntOrFloatType m_intOrFloat;
        IntBaseType m_intBase;
    };

    class NdbDeletePropertyChange : public NdbPropertyChange
    {
    public:
        explicit NdbDeletePropertyChange(const std::wstring& name) : NdbPropertyChange(name) {}
        int GetChangeKind() const override { return 1; }
        std::unique_ptr<NdbPropertyChange> Clone() const override;
    };

    // The property changes of one schema version, in order.
    class NdbClassSchemaChange
    {
    public:
        explicit NdbClassSchemaChange(int32_t version) : m_version(version) {}
        NdbClassSchemaChange(const NdbClassSchemaChange& o);
        NdbClassSchemaChange& operator=(const NdbClassSchemaChange& o);
        NdbClassSchemaChange(NdbClassSchemaChange&&) = default;
        NdbClassSchemaChange& operator=(NdbClassSchemaChange&&) = default;

        // Stores a copy of the record.
        void AddPropertyChange(const NdbPropertyChange& change);

        int32_t GetVersion() const { return m_version; }
        size_t GetPropertyChangeCount() const { return m_changes.size(); }
        // The record at index, in order of addition; null for an index not below the count.
        const NdbPropertyChange* GetPropertyChange(size_t index) const
        {
            return index < m_changes.size() ? m_changes[index].get() : nullptr;
        }

    private:
        int32_t m_version;
        std::vector<std::unique_ptr<NdbPropertyChange>> m_changes;
    };

    class NdbUpgradeManager
    {
    public:
        struct Entry
        {
            ClassId Class;
            NdbClassSchemaChange Change;
            uint64_t Sequence;
            NdbRegistrationOwner Owner;
        };

        static NdbUpgradeManager* GetInstance();

        // Stores a copy of the change.
        void InsertClassSchemaChange(const ClassId& id, const NdbClassSchemaChange& change);

        const std::vector<Entry>& GetEntries() const { return m_entries; }
        std::vector<const NdbClassSchemaChange*> GetChanges(const ClassId& id) const;
        // The highest registered version of a class (1 without changes).
        int32_t GetCurrentVersion(const ClassId& id) const;
        // Removes every change of owner; answers how many.
        size_t RemoveChangesOf(NdbRegistrationOwner owner);

    private:
        NdbUpgradeManager() = default;
        std::vector<Entry> m_entries;
    };

    // Shared counter ordering schema and change registrations.
    uint64_t NextNdbRegistrationSequence();
}
