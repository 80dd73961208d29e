/*
 * Answers a dimension's general questions from its owner element and from the properties of
 * TemporaryDimensionBase, and gives derived kinds the steps for handling their references. A
 * reference arrives as an interface pointer, is stored as the implementation class, and is read
 * back through QueryObject. Replacing or refreshing references ends with recalculated dimension
 * data and a marked target element, in that order. Missing owners, references and data are
 * answered with invalid ids, empty values, null or false, so derived kinds can ask without
 * checking first.
 */
#pragma once
// Stand-in for the kinds' shared operations until they land in the dimension base: the eighteen
// operations every kind answers alike and the reference steps. Replaced by the framework's
// TemporaryDimensionKind; nothing but the arc kinds uses it.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "ITemporaryDimension.h"
#include "KivTemporaryDimensionBase.h"
#include "KivTemporaryDimensionClassType.h"
#include "KivTemporaryDimensionCommonUtils.h"
#include "KivTemporaryDimensionCreation.h"
#include "KivTemporaryDimensionDebug.h"
#include "KivTemporaryDimensionReference.h"
#include "OrraConstants.h"
#include "OrraCoordinate3d.h"
#include "OrraDbObjectUtils.h"
#include "OrraElement.h"
#include "OrraMathUtils.h"
#include "OrraModelView.h"

namespace kiv
{
    // Kind has to be the class that derives from this template, because QueryObject casts this
    // down to it with no check at run time. It also has to offer a static ClassType().
    template <class Kind, class Interface, TemporaryDimensionType KindType>
    class TemporaryDimensionKind : public TemporaryDimensionBase, public Interface
    {
    public:
        const char* ObjectKind() const override { return Kind::ClassType(); }
        void* QueryObject(const char* classType) const override
        {
            // Both lambdas qualify the call with a class name, which switches off virtual
            // dispatch; without that they would re-enter this override.
            return detail::QueryObjectRule(
                classType, {{Kind::ClassType(), static_cast<const Kind*>(this)}},
                [this](const char* name) { return TemporaryDimensionBase::QueryObject(name); },
                [this](const char* name) { return Interface::QueryObject(name); });
        }
        orra::Guid GetClassGuid() const override { return orra::DbObjectUtils::GetClassGuidThroughBuiltInMethod(this); }
        orra::DbSerializationBehavior GetSerializationBehavior() const override
        {
            return orra::DbObjectUtils::GetBuiltInSerializationBehavior(this);
        }
        orra::DbCloneBehavior GetCloneBehavior() const override
        {
            return orra::DbObjectUtils::GetBuiltInCloneBehavior(this);
        }

        orra::ElementId GetElementId() const override
        {
            const orra::IElement* pOwner = GetOwnerElement();
            // A dimension without an owner reports InvalidID, as there is no element to ask.
            return pOwner == nullptr ? orra::ElementId::InvalidID : pOwner->GetElementId();
        }
        const orra::UniIdentity& GetCategoryUid() const override
        {
            const orra::IElementBasicInformation* pInformation = BasicInformation();
            return pInformation == nullptr ? orra::UniIdentity::InvalidUid : pInformation->GetCategoryUid();
        }
        const std::wstring& GetName() const override
        {
            // The name is returned by reference, so the fallback must outlive the call; a local or
            // temporary empty string would dangle.
            static const std::wstring s_emptyName;
            const orra::IElementBasicInformation* pInformation = BasicInformation();
            return pInformation == nullptr ? s_emptyName : pInformation->GetName();
        }
        std::vector<orra::ElementId> GetHostElementIds() const override
        {
            std::vector<orra::ElementId> ids;
            const orra::IElement* pOwner = GetOwnerElement();
            // Negative ids count as no host and 0 is accepted: a host id of -1 gives an empty
            // list, a host id of 0 a list of one.
            if (pOwner != nullptr && pOwner->GetHostElementId().AsInt64() >= 0)
                ids.push_back(pOwner->GetHostElementId());
            return ids;
        }
        TemporaryDimensionType GetType() const override { return KindType; }
        TemporaryDimensionDrivedType GetDrivedType() const override { return DrivedType; }
        void SetDrivedType(TemporaryDimensionDrivedType drivedType) override { NotifiedWrite(DrivedType, drivedType); }
        orra::ElementId GetTargetElementId() const override { return TargetElementId; }
        void SetTargetElementId(const orra::ElementId& id) override { NotifiedWrite(TargetElementId, id); }
        orra::ElementId GetModelViewId() const override { return ModelViewId; }
        orra::IDocument* GetDocument() const override { return TemporaryDimensionBase::GetDocument(); }
        void Update() override { UpdateDimensionData(); }
        const orra::IElement* GetOwnerElement() const override { return TemporaryDimensionBase::GetOwnerElement(); }
        orra::IElement* GetOwnerElement() override { return TemporaryDimensionBase::GetOwnerElement(); }
        orra::ElementId GetOwnerElementId() const override { return TemporaryDimensionBase::GetOwnerElementId(); }

    protected:
        using ReferenceProperty = orra::OwnerPtr<TemporaryDimensionReference>;

        // Writes the property and stops there, so a kind can store several references and
        // recalculate once afterwards. The cast is needed because callers pass the interface while
        // the property holds the implementation class.
        void StoreReference(ReferenceProperty& property, orra::OwnerPtr<ITemporaryDimensionReference> reference)
        {
            NotifiedWrite(property, orra::DynamicOwnerCast<TemporaryDimensionReference>(reference));
        }
        void ReplaceReference(ReferenceProperty& property, orra::OwnerPtr<ITemporaryDimensionReference> reference)
        {
            // The property must be written first, since UpdateDimensionData is meant to see the
            // new reference and not the old one.
            StoreReference(property, std::move(reference));
            UpdateDimensionData();
            MarkTargetElementUpdateChanged();
        }
        static const ITemporaryDimensionReference* ReferenceOf(const ReferenceProperty& property)
        {
            // QueryObject returns void*, so the cast must name exactly the class that was asked
            // for. An empty property gives null, which lets callers test a single result.
            return property ? static_cast<const ITemporaryDimensionReference*>(
                                  property->QueryObject(ITemporaryDimensionReference::ClassType()))
                            : nullptr;
        }
        ITemporaryDimensionReference* ReferenceForWrite(const ReferenceProperty& property)
        {
            // Marking comes before the pointer is handed out, because the caller may then change
            // the reference without another notified write here. The const_cast only takes off the
            // const that ReferenceOf added; the property owns a non-const object.
            MarkForWrite(this);
            return const_cast<ITemporaryDimensionReference*>(ReferenceOf(property));
        }
        // Replaces each listed reference by a fresh copy, or none of them: copies are made and
        // checked before the first property is written. If the second of two copies comes back
        // empty, the first property keeps its old reference too.
        void RefreshReferences(const DebugWarnSite& site, std::initializer_list<ReferenceProperty*> properties)
        {
            if (TemporaryDimensionBase::GetDocument() == nullptr)
            {
                // The site comes from the caller, so the warning points to the kind's own method
                // and not to this shared step.
                DebugWarnUtils::Warn(site.File, site.Line, site.Function, L"pDoc为空", site.Date);
                return;
            }
            std::vector<ReferenceProperty> copies;
            for (ReferenceProperty* pProperty : properties)
            {
                orra::OwnerPtr<ITemporaryDimensionReference> opCopy =
                    KivTemporaryDimensionCommonUtils::CopyDimensionReference(ReferenceForWrite(*pProperty));
                // An empty copy is stored as well, which keeps copies[i] in step with the i-th
                // property.
                copies.push_back(orra::DynamicOwnerCast<TemporaryDimensionReference>(opCopy));
            }
            for (const ReferenceProperty& copy : copies)
                if (!copy)
                {
                    DebugWarnUtils::Warn(site.File, site.Line, site.Function, L"newRef为空", site.Date);
                    return;
                }
            size_t i = 0;
            for (ReferenceProperty* pProperty : properties)
                NotifiedWrite(*pProperty, std::move(copies[i++]));
            // One update after the last write, so the data is not calculated from a mix of old and
            // new references.
            UpdateDimensionData();
            MarkTargetElementUpdateChanged();
        }
        static void ReportReferenceInputs(orra::IDocument* pDoc, std::vector<RegenDataId>& ids,
                                          std::initializer_list<const ReferenceProperty*> properties)
        {
            // Properties without a reference are skipped without a warning.
            for (const ReferenceProperty* pProperty : properties)
                if (const ITemporaryDimensionReference* pReference = ReferenceOf(*pProperty))
                    pReference->ReportInputDataIds(pDoc, ids);
        }
        void ReportReferenceElementIds(orra::IElementIdsReporter& reporter,
                                       std::initializer_list<const ReferenceProperty*> properties) const
        {
            // The base's own ids come first. After them each reference with a non-negative id is
            // reported, and two references to one element report it twice.
            TemporaryDimensionBase::ReportReferencedElementIds(reporter);
            for (const ReferenceProperty* pProperty : properties)
                if (const ITemporaryDimensionReference* pReference = ReferenceOf(*pProperty))
                    if (pReference->GetReferenceElementId().AsInt64() >= 0)
                        reporter.ReportElementId(pReference->GetReferenceElementId());
        }
        // True only if both references exist and their origins differ by more than DOUBLE_EPS.
        // Directions are not compared, so two frames at one point count as not distinct even when
        // their axes differ. With a missing reference the output frames stay untouched; with
        // coinciding origins they are filled although the result is false.
        bool GetDistinctReferenceFrames(const ReferenceProperty& first, const ReferenceProperty& second,
                                        orra::Coordinate3d& firstFrame, orra::Coordinate3d& secondFrame) const
        {
            const ITemporaryDimensionReference* pFirst = ReferenceOf(first);
            const ITemporaryDimensionReference* pSecond = ReferenceOf(second);
            if (pFirst == nullptr || pSecond == nullptr)
                return false;
            const orra::IModelView* pModelView = GetModelView();
            firstFrame = pFirst->GetReferenceCoordinate(pModelView);
            secondFrame = pSecond->GetReferenceCoordinate(pModelView);
            return !orra::Vector3dUtils::IsEqual(firstFrame.GetOrigin(), secondFrame.GetOrigin(),
                                                 orra::Constants::DOUBLE_EPS);
        }
        bool IsDataValid() const
        {
            // Absent data counts as invalid, so a caller needs no null test of its own.
            const TemporaryDimensionData* pData = GetDimensionData();
            return pData != nullptr && pData->GetIsValid();
        }
        template <class Data>
        const Data* GetKindData() const
        {
            // The cast relies on QueryObject being asked for the same Data class by name. Without
            // dimension data the result is null.
            const TemporaryDimensionData* pData = GetDimensionData();
            return pData == nullptr ? nullptr : static_cast<const Data*>(pData->QueryObject(Data::ClassType()));
        }

    private:
        const orra::IElementBasicInformation* BasicInformation() const
        {
            // Null when there is no owner; GetCategoryUid and GetName then return their fallback
            // values.
            const orra::IElement* pOwner = GetOwnerElement();
            return pOwner == nullptr ? nullptr : pOwner->GetBasicInformation();
        }
    };
}
