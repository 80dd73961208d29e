#pragma once
// Reaching the plug-in's objects behind host elements.
#include <type_traits>

#include "OrraDbObjectUtils.h"
#include "OrraElement.h"
#include "OrraExternalObject.h"
#include "OrraGenericElement.h"

namespace kiv
{
    namespace detail
    {
        // The element as a generic element, or null.
        inline orra::IGenericElement* AsGenericElement(orra::IElement* pElement)
        {
            return pElement == nullptr
                       ? nullptr
                       : static_cast<orra::IGenericElement*>(pElement->QueryObject(orra::IGenericElement::ClassType()));
        }
        inline const orra::IGenericElement* AsGenericElement(const orra::IElement* pElement)
        {
            return pElement == nullptr ? nullptr
                                       : static_cast<const orra::IGenericElement*>(
                                             pElement->QueryObject(orra::IGenericElement::ClassType()));
        }

        // The external object behind a generic element, or null.
        template <class Element>
        auto ExternalObjectOf(Element* pElement)
        {
            auto* pGeneric = AsGenericElement(pElement);
            return pGeneric == nullptr ? nullptr : pGeneric->GetExternalObject();
        }

        // The named interface (or class) I of the external object behind an element, or null.
        template <class I, class Element>
        auto QueryExternalObject(Element* pElement, const char* classType = I::ClassType())
            -> std::conditional_t<std::is_const<Element>::value, const I*, I*>
        {
            using Result = std::conditional_t<std::is_const<Element>::value, const I*, I*>;
            auto* pExternal = ExternalObjectOf(pElement);
            return pExternal == nullptr ? nullptr : static_cast<Result>(pExternal->QueryObject(classType));
        }
    }
}

// The host's built-in class GUID, serialization and clone answers of a persisted class that
// implements one of the host's database-object interfaces.
#define KIV_DB_OBJECT_BUILT_IN_ANSWERS(Class)                                                                          \
    orra::Guid Class::GetClassGuid() const { return orra::DbObjectUtils::GetClassGuidThroughBuiltInMethod(this); }     \
    orra::DbSerializationBehavior Class::GetSerializationBehavior() const                                              \
    {                                                                                                                  \
        return orra::DbObjectUtils::GetBuiltInSerializationBehavior(this);                                             \
    }                                                                                                                  \
    orra::DbCloneBehavior Class::GetCloneBehavior() const { return orra::DbObjectUtils::GetBuiltInCloneBehavior(this); }
