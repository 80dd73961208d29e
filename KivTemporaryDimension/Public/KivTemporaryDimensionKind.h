#pragma once
// What every dimension kind answers alike, written once. A kind derives from
//
//     TemporaryDimensionKind<Kind, Interface, Type>
//
// (itself a TemporaryDimensionBase first and the kind's exported Interface second) and writes only
// its own operations (see KivTemporaryDimensionBase.h). Its schema parent stays the dimension
// base. The operations are defined in the library (KivTemporaryDimensionKindOperations.h), which
// instantiates them once for each kind.
#include <string>
#include <vector>

#include "ITemporaryDimensionReference.h"
#include "KivTemporaryDimensionBase.h"
#include "KivTemporaryDimensionExport.h"
#include "KivTemporaryDimensionTypes.h"
#include "OrraCoordinate3d.h"
#include "OrraElementId.h"
#include "OrraOwnerPtr.h"
#include "OrraRegenDataId.h"

namespace orra
{
    class UniIdentity;
}

namespace kiv
{
    template <class Kind, class Interface, TemporaryDimensionType Type>
    class TemporaryDimensionKind : public TemporaryDimensionBase, public Interface
    {
    public:
        // Persisted object and external object: the kind's own class-type name answers the kind,
        // then the base's rule, then the interface's. (The class GUID, serialization and clone
        // answers are the base's, which ask the object's own schema.)
        const char* ObjectKind() const override;
        void* QueryObject(const char* classType) const override;

        // ITemporaryDimension. The owner's id, category and name; InvalidID, the invalid identity
        // and an empty name without owner or basic information.
        orra::ElementId GetElementId() const override;
        const orra::UniIdentity& GetCategoryUid() const override;
        const std::wstring& GetName() const override;
        // The owner's host element, when it has one.
        std::vector<orra::ElementId> GetHostElementIds() const override;
        TemporaryDimensionType GetType() const override;
        TemporaryDimensionDrivedType GetDrivedType() const override;
        // Notified; nothing is recomputed or marked.
        void SetDrivedType(TemporaryDimensionDrivedType type) override;
        orra::ElementId GetTargetElementId() const override;
        // Notified; nothing is recomputed or marked.
        void SetTargetElementId(const orra::ElementId& id) override;
        orra::ElementId GetModelViewId() const override;
        orra::IDocument* GetDocument() const override;
        // Recomputes the data.
        void Update() override;
        const orra::IElement* GetOwnerElement() const override;
        orra::IElement* GetOwnerElement() override;
        orra::ElementId GetOwnerElementId() const override;

    protected:
        TemporaryDimensionKind() = default;
        ~TemporaryDimensionKind() override = default;
    };

    // A kind whose references are a target reference, on the measured element, and an other
    // reference: the two properties, their getters (the non-const ones a write mark) and setters
    // (recompute, then mark "TargetElementUpdate"), and what the kind reports of them, in that order.
    template <class Kind, class Interface, TemporaryDimensionType Type>
    class TemporaryDimensionTwoReferenceKind : public TemporaryDimensionKind<Kind, Interface, Type>
    {
    public:
        ITemporaryDimensionReference* GetTargetRef() override;
        const ITemporaryDimensionReference* GetTargetRef() const override;
        void SetTargetRef(orra::OwnerPtr<ITemporaryDimensionReference> reference) override;
        ITemporaryDimensionReference* GetOtherRef() override;
        const ITemporaryDimensionReference* GetOtherRef() const override;
        void SetOtherRef(orra::OwnerPtr<ITemporaryDimensionReference> reference) override;

        // The base's ids, then the target's and the other reference's elements.
        void ReportReferencedElementIds(orra::IElementIdsReporter& reporter) const override;
        // What the target, then the other reference report.
        void ReportInputDataIdsImp(orra::IDocument* pDoc, std::vector<RegenDataId>& ids) const override;

    protected:
        TemporaryDimensionTwoReferenceKind() = default;
        // Members go in reverse order: OtherRef, then TargetRef, then the base's parts.
        ~TemporaryDimensionTwoReferenceKind() override = default;

        // Persisted by the kind, in this order.
        typename TemporaryDimensionBase::ReferenceProperty TargetRef;
        typename TemporaryDimensionBase::ReferenceProperty OtherRef;
    };
}
