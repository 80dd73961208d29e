#pragma once
// Reaching the plug-in's objects behind host elements.
#include <string>
#include <type_traits>
#include <vector>

#include "OrraDbObjectUtils.h"
#include "OrraElement.h"
#include "OrraExternalObject.h"
#include "OrraGenericElement.h"
#include "OrraUniIdentity.h"

namespace kiv
{
    namespace detail
    {
        // What an object owned by an element answers about that element: its category and name
        // (the invalid identity and an empty name without owner or basic information) and its host
        // element, when it has one.
        inline const orra::UniIdentity& OwnerCategoryUid(const orra::IElement* pOwner)
        {
            const orra::IElementBasicInformation* pInformation =
                pOwner == nullptr ? nullptr : pOwner->GetBasicInformation();
            return pInformation == nullptr ? orra::UniIdentity::InvalidUid : pInformation->GetCategoryUid();
        }
        inline const std::wstring& OwnerName(const orra::IElement* pOwner)
        {
            static const std::wstring s_emptyName;
            const orra::IElementBasicInformation* pInformation =
                pOwner == nullptr ? nullptr : pOwner->GetBasicInformation();
            return pInformation == nullptr ? s_emptyName : pInformation->GetName();
        }
        inline std::vector<orra::ElementId> OwnerHostElementIds(const orra::IElement* pOwner)
        {
            std::vector<orra::ElementId> ids;
            if (pOwner != nullptr && pOwner->GetHostElementId().AsInt64() >= 0)
                ids.push_back(pOwner->GetHostElementId());
            return ids;
        }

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
