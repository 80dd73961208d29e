#pragma once
// The definitions of TemporaryDimensionKind. A kind's source file includes this header and
// instantiates the template for the kind once:
//
//     template class TemporaryDimensionKind<TemporaryLengthDimension, ITemporaryLengthDimension,
//                                           TemporaryDimensionType::Length>;
#include "KivTemporaryDimensionClassType.h"
#include "KivTemporaryDimensionElementAccess.h"
#include "KivTemporaryDimensionKind.h"
#include "OrraElement.h"
#include "OrraUniIdentity.h"

namespace kiv
{
    namespace detail
    {
        // The owner's basic information, or null.
        inline const orra::IElementBasicInformation* BasicInformationOf(const orra::IElement* pOwner)
        {
            return pOwner == nullptr ? nullptr : pOwner->GetBasicInformation();
        }
    }

    template <class Kind, class Interface, TemporaryDimensionType Type>
    const char* TemporaryDimensionKind<Kind, Interface, Type>::ObjectKind() const
    {
        return Kind::ClassType();
    }

    template <class Kind, class Interface, TemporaryDimensionType Type>
    void* TemporaryDimensionKind<Kind, Interface, Type>::QueryObject(const char* classType) const
    {
        return detail::QueryObjectRule(
            classType, {{Kind::ClassType(), static_cast<const Kind*>(this)}},
            [this](const char* name) { return TemporaryDimensionBase::QueryObject(name); },
            [this](const char* name) { return Interface::QueryObject(name); });
    }

    template <class Kind, class Interface, TemporaryDimensionType Type>
    orra::ElementId TemporaryDimensionKind<Kind, Interface, Type>::GetElementId() const
    {
        return TemporaryDimensionBase::GetOwnerElementId();
    }

    template <class Kind, class Interface, TemporaryDimensionType Type>
    const orra::UniIdentity& TemporaryDimensionKind<Kind, Interface, Type>::GetCategoryUid() const
    {
        const orra::IElementBasicInformation* pBasicInformation = detail::BasicInformationOf(GetOwnerElement());
        return pBasicInformation == nullptr ? orra::UniIdentity::InvalidUid : pBasicInformation->GetCategoryUid();
    }

    template <class Kind, class Interface, TemporaryDimensionType Type>
    const std::wstring& TemporaryDimensionKind<Kind, Interface, Type>::GetName() const
    {
        static const std::wstring s_emptyName;
        const orra::IElementBasicInformation* pBasicInformation = detail::BasicInformationOf(GetOwnerElement());
        return pBasicInformation == nullptr ? s_emptyName : pBasicInformation->GetName();
    }

    template <class Kind, class Interface, TemporaryDimensionType Type>
    std::vector<orra::ElementId> TemporaryDimensionKind<Kind, Interface, Type>::GetHostElementIds() const
    {
        std::vector<orra::ElementId> ids;
        const orra::IElement* pOwner = GetOwnerElement();
        if (pOwner != nullptr && pOwner->GetHostElementId().AsInt64() >= 0)
            ids.push_back(pOwner->GetHostElementId());
        return ids;
    }

    template <class Kind, class Interface, TemporaryDimensionType Type>
    TemporaryDimensionType TemporaryDimensionKind<Kind, Interface, Type>::GetType() const
    {
        return Type;
    }

    template <class Kind, class Interface, TemporaryDimensionType Type>
    TemporaryDimensionDrivedType TemporaryDimensionKind<Kind, Interface, Type>::GetDrivedType() const
    {
        return DrivedType;
    }

    template <class Kind, class Interface, TemporaryDimensionType Type>
    void TemporaryDimensionKind<Kind, Interface, Type>::SetDrivedType(TemporaryDimensionDrivedType type)
    {
        NotifiedWrite(DrivedType, type);
    }

    template <class Kind, class Interface, TemporaryDimensionType Type>
    orra::ElementId TemporaryDimensionKind<Kind, Interface, Type>::GetTargetElementId() const
    {
        return TargetElementId;
    }

    template <class Kind, class Interface, TemporaryDimensionType Type>
    void TemporaryDimensionKind<Kind, Interface, Type>::SetTargetElementId(const orra::ElementId& id)
    {
        NotifiedWrite(TargetElementId, id);
    }

    template <class Kind, class Interface, TemporaryDimensionType Type>
    orra::ElementId TemporaryDimensionKind<Kind, Interface, Type>::GetModelViewId() const
    {
        return ModelViewId;
    }

    template <class Kind, class Interface, TemporaryDimensionType Type>
    orra::IDocument* TemporaryDimensionKind<Kind, Interface, Type>::GetDocument() const
    {
        return TemporaryDimensionBase::GetDocument();
    }

    template <class Kind, class Interface, TemporaryDimensionType Type>
    void TemporaryDimensionKind<Kind, Interface, Type>::Update()
    {
        UpdateDimensionData();
    }

    template <class Kind, class Interface, TemporaryDimensionType Type>
    const orra::IElement* TemporaryDimensionKind<Kind, Interface, Type>::GetOwnerElement() const
    {
        return TemporaryDimensionBase::GetOwnerElement();
    }

    template <class Kind, class Interface, TemporaryDimensionType Type>
    orra::IElement* TemporaryDimensionKind<Kind, Interface, Type>::GetOwnerElement()
    {
        return TemporaryDimensionBase::GetOwnerElement();
    }

    template <class Kind, class Interface, TemporaryDimensionType Type>
    orra::ElementId TemporaryDimensionKind<Kind, Interface, Type>::GetOwnerElementId() const
    {
        return TemporaryDimensionBase::GetOwnerElementId();
    }
}
