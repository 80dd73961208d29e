#pragma once
// Persisted objects of the object database.
#include "OrraClassId.h"

namespace orra
{
    class NdbClassSchema;

    // Base of everything the object database stores.
    class NdbObject
    {
    public:
        virtual const char* ObjectKind() const;
        virtual void* QueryObject(const char* classType) const;
        // The element that owns this object, if any (null by default).
        virtual NdbObject* GetTopOwnerObject() const;
        // The registered class schema (null by default: no schema).
        virtual const NdbClassSchema* GetClassSchema() const;
        virtual bool CanUseSchema() const;
        virtual bool IsComplete() const;
        virtual void SetIsComplete(bool complete);
        virtual const void* GetContaineeData() const;
        virtual ~NdbObject();

        static const char* ClassType(); // "orra::NdbObject"

    protected:
        NdbObject() = default;
        NdbObject(const NdbObject&) = default;
        NdbObject& operator=(const NdbObject&) = default;

    private:
        bool m_isComplete = true;
    };

    // First base of every persisted class whose properties are declared by schema.
    class NdbObjectSchematic : public NdbObject
    {
    public:
        NdbObjectSchematic() = default;
        const char* ObjectKind() const override;
        void* QueryObject(const char* classType) const override;
        // Called on a copy made by NdbObjectCopyUtils, after all its properties were copied.
        virtual void OnCloned();
        // Called after an object was read from a document.
        virtual void OnUnserialized();

        static const char* ClassType(); // "orra::NdbObjectSchematic"
        static const ClassId& GetClassId();
    };
}
