#pragma once
// The host's built-in answers to the IDbObject questions, for objects that have none of their own.
#include "OrraGuid.h"
#include "OrraObject.h"

namespace orra
{
    class NdbObject;

    class DbObjectUtils
    {
    public:
        // The GUID of the class id of the object's schema; the invalid GUID without schema.
        static Guid GetClassGuidThroughBuiltInMethod(const NdbObject* object);
        static DbSerializationBehavior GetBuiltInSerializationBehavior(const NdbObject* object);
        static DbCloneBehavior GetBuiltInCloneBehavior(const NdbObject* object);
    };
}
