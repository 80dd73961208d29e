/*
 * Gives the member functions of the dimension kinds their bodies, so that a kind itself supplies
 * little more than its class name and its type value. Questions about identity, document and owner
 * go to TemporaryDimensionBase or, with the owner element as argument, to the detail helpers.
 * Setters for plain values go through NotifiedWrite. The two-reference kind adds a target and an
 * other reference, and sends their reads, replacements and reports through the reference steps it
 * inherits, so both properties are treated alike.
 */
#pragma once
// The definitions of TemporaryDimensionKind and TemporaryDimensionTwoReferenceKind. A kind's source
// file includes this header and instantiates the templates it derives from for the kind once:
//
//     template class TemporaryDimensionKind<TemporaryLengthDimension, ITemporaryLengthDimension,
//                                           TemporaryDimensionType::Length>;
#include "KivTemporaryDimensionClassType.h"
#include "KivTemporaryDimensionElementAccess.h"
#include "KivTemporaryDimensionKind.h"

namespace kiv
{
    template <class Kind, class Interface, TemporaryDimensionType Type>
    const char* TemporaryDimensionKind<Kind, Interface, Type>::ObjectKind() const
    {
        // The same string is the key under which QueryObject below offers the Kind pointer, so the
        // name an object reports can also be used to query it.
        return Kind::ClassType();
    }

    template <class Kind, class Interface, TemporaryDimensionType Type>
    void* TemporaryDimensionKind<Kind, Interface, Type>::QueryObject(const char* classType) const
    {
        // The result travels as void*, which forgets its type, so this is first cast to Kind; with
        // several base classes the address of a base part may differ from that of the whole
        // object. The lambdas name their class explicitly because an unqualified QueryObject would
        // dispatch back to this override and never end.
        return detail::QueryObjectRule(
            classType, {{Kind::ClassType(), static_cast<const Kind*>(this)}},
            [this](const char* name) { return TemporaryDimensionBase::QueryObject(name); },
            [this](const char* name) { return Interface::QueryObject(name); });
    }

    template <class Kind, class Interface, TemporaryDimensionType Type>
    orra::ElementId TemporaryDimensionKind<Kind, Interface, Type>::GetElementId() const
    {
        // A dimension answers with its owner's id, so GetElementId and GetOwnerElementId agree.
        return TemporaryDimensionBase::GetOwnerElementId();
    }

    template <class Kind, class Interface, TemporaryDimensionType Type>
    const orra::UniIdentity& TemporaryDimensionKind<Kind, Interface, Type>::GetCategoryUid() const
    {
        // In a const method this call picks the const overload of GetOwnerElement. The result is a
        // reference, so it is valid only as long as the object the helper takes it from.
        return detail::OwnerCategoryUid(GetOwnerElement());
    }

    template <class Kind, class Interface, TemporaryDimensionType Type>
    const std::wstring& TemporaryDimensionKind<Kind, Interface, Type>::GetName() const
    {
        return detail::OwnerName(GetOwnerElement());
    }

    template <class Kind, class Interface, TemporaryDimensionType Type>
    std::vector<orra::ElementId> TemporaryDimensionKind<Kind, Interface, Type>::GetHostElementIds() const
    {
        return detail::OwnerHostElementIds(GetOwnerElement());
    }

    template <class Kind, class Interface, TemporaryDimensionType Type>
    TemporaryDimensionType TemporaryDimensionKind<Kind, Interface, Type>::GetType() const
    {
        // The value is a template argument and not a stored property, so it is fixed for the class
        // and cannot change during an object's life.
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
        // Only the property is written here. Recalculating the dimension data is a separate step,
        // reached through Update().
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
        // The class name in front is needed: a plain GetDocument() would find this function again
        // and recurse. The owner getters below are qualified for the same reason.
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

    template <class Kind, class Interface, TemporaryDimensionType Type>
    ITemporaryDimensionReference* TemporaryDimensionTwoReferenceKind<Kind, Interface, Type>::GetTargetRef()
    {
        // The base class depends on the template parameters, so this-> is needed to delay the
        // lookup of ReferenceForWrite until instantiation. The const overload below uses
        // ReferenceOf instead, which only reads.
        return this->ReferenceForWrite(TargetRef);
    }

    template <class Kind, class Interface, TemporaryDimensionType Type>
    const ITemporaryDimensionReference* TemporaryDimensionTwoReferenceKind<Kind, Interface, Type>::GetTargetRef() const
    {
        return TemporaryDimensionBase::ReferenceOf(TargetRef);
    }

    template <class Kind, class Interface, TemporaryDimensionType Type>
    void TemporaryDimensionTwoReferenceKind<Kind, Interface, Type>::SetTargetRef(
        orra::OwnerPtr<ITemporaryDimensionReference> reference)
    {
        // The parameter is taken by value, so the caller gives up ownership at the call and the
        // move hands it on to the property.
        this->ReplaceReference(TargetRef, std::move(reference));
    }

    template <class Kind, class Interface, TemporaryDimensionType Type>
    ITemporaryDimensionReference* TemporaryDimensionTwoReferenceKind<Kind, Interface, Type>::GetOtherRef()
    {
        return this->ReferenceForWrite(OtherRef);
    }

    template <class Kind, class Interface, TemporaryDimensionType Type>
    const ITemporaryDimensionReference* TemporaryDimensionTwoReferenceKind<Kind, Interface, Type>::GetOtherRef() const
    {
        return TemporaryDimensionBase::ReferenceOf(OtherRef);
    }

    template <class Kind, class Interface, TemporaryDimensionType Type>
    void TemporaryDimensionTwoReferenceKind<Kind, Interface, Type>::SetOtherRef(
        orra::OwnerPtr<ITemporaryDimensionReference> reference)
    {
        this->ReplaceReference(OtherRef, std::move(reference));
    }

    template <class Kind, class Interface, TemporaryDimensionType Type>
    void TemporaryDimensionTwoReferenceKind<Kind, Interface, Type>::ReportReferencedElementIds(
        orra::IElementIdsReporter& reporter) const
    {
        // Addresses are listed because an initializer_list copies its elements, and the owning
        // pointers have to stay where they are.
        this->ReportReferenceElementIds(reporter, {&TargetRef, &OtherRef});
    }

    template <class Kind, class Interface, TemporaryDimensionType Type>
    void TemporaryDimensionTwoReferenceKind<Kind, Interface, Type>::ReportInputDataIdsImp(
        orra::IDocument* pDoc, std::vector<RegenDataId>& ids) const
    {
        // Takes the same two references as ReportReferencedElementIds, target first, but collects
        // regeneration data ids in place of element ids.
        this->ReportReferenceInputs(pDoc, ids, {&TargetRef, &OtherRef});
    }
}
