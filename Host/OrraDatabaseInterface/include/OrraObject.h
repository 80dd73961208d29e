#pragma once
// Bases of the host's object interfaces.
//
// Every host base that has them declares exactly
//     virtual const char* ObjectKind() const;
//     virtual void* QueryObject(const char* classType) const;
// so one override in a derived class serves all its bases. QueryObject answers the address of
// the sub-object of the type named (as void*), null for a null or unknown name; names are
// interned class-type names compared by pointer only.
#include "OrraGuid.h"
#include "OrraWeakReference.h"

namespace orra
{
    class IObject : public WeakReferenceable
    {
    public:
        virtual ~IObject() = default;
        virtual const char* ObjectKind() const;
        virtual void* QueryObject(const char* classType) const;
        static const char* ClassType(); // "orra::IObject"
    };

    enum class DbSerializationBehavior : int32_t
    {
        BuiltIn = 0
    };

    enum class DbCloneBehavior : int32_t
    {
        BuiltIn = 0
    };

    class IDbObject : public IObject
    {
    public:
        virtual Guid GetClassGuid() const = 0;
        virtual DbSerializationBehavior GetSerializationBehavior() const = 0;
        virtual DbCloneBehavior GetCloneBehavior() const = 0;
        static const char* ClassType(); // "orra::IDbObject"
    };
}
