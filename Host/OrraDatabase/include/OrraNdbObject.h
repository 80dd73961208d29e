#pragma once
// Persisted objects of the object database.
#include <cstdint>

#include "OrraClassId.h"
#include "OrraHostAllocated.h"

namespace orra
{
    class NdbClassSchema;

    // Base of everything the object database stores; its objects come from the host's storage
    // (OrraHostAllocated.h).
    class NdbObject : public HostAllocated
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

        // A number no other object of the process has, given at construction (a copy gets a new
        // one): journals tell apart objects that lived one after the other at one address.
        uint64_t GetObjectSerial() const { return m_serial; }

        // The element whose data this object's changes are: the element itself, or the element
        // that took the object over (its external object, its components), set by the element
        // model when the element is made or takes the object over, and kept while the object
        // lives (an element lets go of what it holds only by destroying it); null for any other
        // object. A change notification reaches its element through this link alone, without
        // asking the object anything. A copy starts without one.
        NdbObject* GetChangeOwner() const { return m_changeOwner; }
        void SetChangeOwner(NdbObject* owner) { m_changeOwner = owner; }

    protected:
        NdbObject() : m_serial(NextObjectSerial()) {}
        NdbObject(const NdbObject& o) : m_serial(NextObjectSerial()), m_isComplete(o.m_isComplete) {}
        NdbObject& operator=(const NdbObject& o)
        {
            m_isComplete = o.m_isComplete;
            return *this;
        }

    private:
        friend class NdbDataChangeUtils;
        static uint64_t NextObjectSerial();

        uint64_t m_serial;
        NdbObject* m_changeOwner = nullptr;
        // Pre-changes not yet followed by a post-change, counted since the change journal was
        // last cleared (its clear count then was m_openPreChangeEpoch), up to the largest count
        // the field holds. With the serial and the change owner, 32 bytes with the virtual-table
        // pointer.
        mutable uint32_t m_openPreChangeEpoch = 0;
        mutable int16_t m_openPreChanges = 0;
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
