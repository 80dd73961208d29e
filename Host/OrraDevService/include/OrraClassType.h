/*
 * Provides the whole body of a ClassType function, so that asking a class for its name costs a
 * table lookup only once.
 */
#pragma once
// Interned class-type names: each call site keeps the pointer in a function-local static.
#include "OrraUniqueString.h"

// Expands to a return, so nothing after it in the function runs. The text must convert to
// std::string.
#define ORRA_INTERN_CLASS_TYPE(text)                                                                                   \
    do                                                                                                                 \
    {                                                                                                                  \
        static const char* s_classType = ::orra::UniqueString::Find(text, true)->c_str();                              \
        return s_classType;                                                                                            \
    } while (false)
