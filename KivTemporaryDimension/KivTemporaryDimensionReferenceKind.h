#pragma once
// The operations every reference kind shares: its own type name, the QueryObject rule, the
// schema-driven clone and the dimension id kept by the base. Used in the kinds' source files.
#include "KivTemporaryDimensionClassType.h"
#include "KivTemporaryDimensionReference.h"

#define KIV_REFERENCE_KIND_SHARED_OPERATIONS(Class, Interface)                                                         \
    const char* Class::ObjectKind() const { return ClassType(); }                                                      \
    void* Class::QueryObject(const char* classType) const                                                              \
    {                                                                                                                  \
        const TemporaryDimensionReference* pReference = this;                                                          \
        return ::kiv::detail::QueryObjectRule(                                                                         \
            classType, {{ClassType(), pReference}},                                                                    \
            [this](const char* name) { return TemporaryDimensionReference::QueryObject(name); },                       \
            [this](const char* name) { return Interface::QueryObject(name); });                                        \
    }                                                                                                                  \
    orra::OwnerPtr<ITemporaryDimensionReference> Class::Clone() const { return CloneKind(this); }                      \
    orra::ElementId Class::GetTemporaryDimensionId() const                                                             \
    {                                                                                                                  \
        return TemporaryDimensionReference::GetTemporaryDimensionId();                                                 \
    }                                                                                                                  \
    void Class::SetTemporaryDimensionId(const orra::ElementId& id)                                                     \
    {                                                                                                                  \
        TemporaryDimensionReference::SetTemporaryDimensionId(id);                                                      \
    }
