#pragma once
// Class-type names and the QueryObject rule every class of the plug-in follows.
#include <initializer_list>

#include "OrraUniqueString.h"

namespace kiv
{
    // The interned class-type name of a text: the same pointer for the same text for the life of
    // the process. Callers keep the answer in a function-local static.
    inline const char* InternClassType(const char* name) { return orra::UniqueString::Find(name, true)->c_str(); }

    namespace detail
    {
        // One of an object's own class-type names and the part of the object it answers.
        struct OwnClassType
        {
            const char* ClassType;
            const void* Part;
        };

        // The QueryObject rule: a null name answers null; a name that is, by pointer, one of the
        // object's own names answers the part that goes with it; any other name goes to the
        // fallbacks in order (each a callable taking the name), the first non-null answer winning.
        template <class... Fallbacks>
        void* QueryObjectRule(const char* classType, std::initializer_list<OwnClassType> ownClassTypes,
                              const Fallbacks&... fallbacks)
        {
            if (classType == nullptr)
                return nullptr;
            for (const OwnClassType& own : ownClassTypes)
                if (classType == own.ClassType)
                    return const_cast<void*>(own.Part);
            void* result = nullptr;
            ((result = result != nullptr ? result : fallbacks(classType)), ...);
            return result;
        }
    }
}
