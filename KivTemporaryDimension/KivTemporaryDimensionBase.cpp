/*
 * Implements the common base of the temporary dimensions: it holds the owner element, view, target
 * and dimension data, and ties the dimension to the regeneration system. Its regeneration data id
 * serves as the output of the dimension's calculator, which asks ReportInputDataIds for the inputs
 * and calls UpdateByTargetElementChanged when it runs. The document, and through it the model view
 * and regenerator, are reached from the owner element, so SetOwnerElement has to come before these
 * calls can do anything.
 */
#include "KivTemporaryDimensionBase.h"

#include "KivTemporaryDimensionClassType.h"
#include "KivTemporaryDimensionDebug.h"
#include "KivTemporaryDimensionElementAccess.h"
#include "KivTemporaryDimensionSchemaRegistration.h"
#include "OrraDocument.h"
#include "OrraElement.h"
#include "OrraModelView.h"
#include "OrraRegenerator.h"

namespace kiv
{
    namespace
    {
        const char* const kFullName = "kiv::TemporaryDimensionBase";
    }

    // The last argument of each entry names the step for the next property, so the entries form a
    // chain that ends at KIV_NDB_NO_PROPERTY. A new property has to be linked into that chain, and
    // a change to the stored set also needs a migration step like the two below.
    KIV_NDB_CLASS_DEFINE(TemporaryDimensionBase, kFullName, orra::NdbObjectSchematic, "orra::NdbObjectSchematic",
                         L"BAC480A3 - 957A - 4938 - A03C - 66E74AA3F6F9", AddNdbpOwnerElementProperty)
    KIV_NDB_RAW_POINTER_PROPERTY(TemporaryDimensionBase, kFullName, pOwnerElement, L"orra::IElement*",
                                 AddNdbModelViewIdProperty)
    KIV_NDB_PROPERTY(TemporaryDimensionBase, kFullName, ModelViewId, L"ElementId", AddNdbDrivedTypeProperty)
    KIV_NDB_PROPERTY(TemporaryDimensionBase, kFullName, DrivedType, L"TemporaryDimensionDrivedType",
                     AddNdbTargetElementIdProperty)
    KIV_NDB_PROPERTY(TemporaryDimensionBase, kFullName, TargetElementId, L"ElementId", AddNdbDimensionDataProperty)
    KIV_NDB_PROPERTY(TemporaryDimensionBase, kFullName, DimensionData, L"orra::OwnerPtr<TemporaryDimensionData>",
                     AddNdbViewScaleProperty)
    KIV_NDB_PROPERTY(TemporaryDimensionBase, kFullName, ViewScale, L"double", KIV_NDB_NO_PROPERTY)

    void TemporaryDimensionBase::MigrateSchemaToV2(const orra::ClassId&, orra::NdbClassSchemaChange& change)
    {
        // Only the stored property goes away; the same name lives on below as the name of the
        // regeneration data id.
        NdbSchemaRegistration::AddDeletedProperty(change, L"TargetElementUpdate");
    }

    void TemporaryDimensionBase::MigrateSchemaToV3(const orra::ClassId& classId, orra::NdbClassSchemaChange& change)
    {
        NdbSchemaRegistration::AddAddedProperty(change, L"DimensionData", classId,
                                                NdbPropertyCodesOf<orra::OwnerPtr<TemporaryDimensionData>>::Value);
    }

    TemporaryDimensionBase::TemporaryDimensionBase()
        : pOwnerElement(nullptr), ModelViewId(orra::ElementId::InvalidID),
          DrivedType(TemporaryDimensionDrivedType::Default), TargetElementId(orra::ElementId::InvalidID), ViewScale(1.0)
    {
        NotifiedWrite(DrivedType, TemporaryDimensionDrivedType::Default);
        NotifiedWrite(ViewScale, 1.0);
    }

    TemporaryDimensionBase::~TemporaryDimensionBase() = default;

    const char* TemporaryDimensionBase::ObjectKind() const { return ClassType(); }

    void* TemporaryDimensionBase::QueryObject(const char* classType) const
    {
        // The fallbacks call the base versions by qualified name; an unqualified call would
        // dispatch back to this override and recurse without end. An own-name match returns the
        // address of the TemporaryDimensionBase part, so the caller must cast the result to
        // exactly that type.
        return detail::QueryObjectRule(
            classType, {{ClassType(), this}},
            [this](const char* name) { return orra::NdbObjectSchematic::QueryObject(name); },
            [this](const char* name) { return orra::IExternalObject::QueryObject(name); });
    }

    orra::NdbObject* TemporaryDimensionBase::GetTopOwnerObject() const
    {
        if (pOwnerElement == nullptr)
            return nullptr;
        return static_cast<orra::NdbObject*>(pOwnerElement->QueryObject(orra::NdbObject::ClassType()));
    }

    orra::ElementId TemporaryDimensionBase::GetOwnerElementId() const
    {
        const orra::IElement* pOwner = static_cast<const orra::IExternalObject*>(this)->GetOwnerElement();
        return pOwner == nullptr ? orra::ElementId::InvalidID : pOwner->GetElementId();
    }

    void TemporaryDimensionBase::UpdateByTargetElementChanged()
    {
        // Fallback for a subclass without its own override: it warns and leaves the dimension as
        // it was. The regeneration calculator's Execute ends up here.
        KIV_DEBUG_WARN(L"子类需要实现此方法", L"2020-09-08");
    }

    orra::OwnerPtr<orra::IGraphicsElementShape> TemporaryDimensionBase::GetElementShape() const
    {
        KIV_DEBUG_WARN(L"子类需要实现此方法", L"2020-09-08");
        return orra::OwnerPtr<orra::IGraphicsElementShape>();
    }

    void TemporaryDimensionBase::ReportInputDataIdsImp(orra::IDocument*, std::vector<RegenDataId>&) const
    {
        KIV_DEBUG_WARN(L"子类需要实现此方法", L"2020-09-08");
    }

    KIV_DB_OBJECT_BUILT_IN_ANSWERS(TemporaryDimensionBase)

    bool TemporaryDimensionBase::SetOwnerElement(orra::IElement* pOwner)
    {
        pOwnerElement = pOwner;
        return true;
    }

    orra::IElement* TemporaryDimensionBase::GetOwnerElement() { return pOwnerElement; }

    const orra::IElement* TemporaryDimensionBase::GetOwnerElement() const { return pOwnerElement; }

    void TemporaryDimensionBase::UpdateForHostNotification(int) {}

    void TemporaryDimensionBase::ReportReferencedElementIds(orra::IElementIdsReporter& reporter) const
    {
        // Negative ids count as unset and are not reported: -1 is skipped, while 0 is passed on.
        if (ModelViewId.AsInt64() >= 0)
            reporter.ReportElementId(ModelViewId);
        if (TargetElementId.AsInt64() >= 0)
            reporter.ReportElementId(TargetElementId);
    }

    bool TemporaryDimensionBase::IsExternalFlagSet(int) const { return false; }

    orra::IDocument* TemporaryDimensionBase::GetDocument() const
    {
        return pOwnerElement == nullptr ? nullptr : pOwnerElement->GetDocument();
    }

    // Looked up anew on each call from the stored id, so no view pointer is kept that could
    // outlive the view. The result is null without an owner, without a document, when the id finds
    // no element, or when that element is not a model view.
    orra::IModelView* TemporaryDimensionBase::GetModelView() const
    {
        orra::IDocument* pDoc = GetDocument();
        if (pDoc == nullptr)
            return nullptr;
        orra::IElement* pElement = pDoc->GetElement(ModelViewId);
        if (pElement == nullptr)
            return nullptr;
        return static_cast<orra::IModelView*>(pElement->QueryObject(orra::IModelView::ClassType()));
    }

    int TemporaryDimensionBase::GetTargetElementUpdateRegenDataId(const std::wstring& className)
    {
        static const int s_dataId =
            orra::IRegeneratorDataIdCreator::CreateRegenDataId(L"TargetElementUpdate", className);
        return s_dataId;
    }

    // Marking a change, logging a read and the calculator's output all use this id, which is how
    // the regenerator relates them. It contains the owner's element id, so it only identifies this
    // dimension once an owner is set.
    RegenDataId TemporaryDimensionBase::GetTargetElementUpdateRdId() const
    {
        static const std::wstring s_className = L"TemporaryDimensionBase";
        return RegenDataId(GetOwnerElementId(), GetTargetElementUpdateRegenDataId(s_className), -1);
    }

    void TemporaryDimensionBase::MarkTargetElementUpdateChanged()
    {
        orra::IDocument* pDoc = GetDocument();
        if (pDoc == nullptr)
            return;
        // A document without regenerator has nothing to re-run.
        if (orra::IRegenerator* pRegenerator = pDoc->GetRegenerator())
            pRegenerator->MarkRegenDataChanged(GetTargetElementUpdateRdId());
    }

    void TemporaryDimensionBase::LogTargetElementUpdateRead()
    {
        orra::IDocument* pDoc = GetDocument();
        if (pDoc == nullptr)
            return;
        if (orra::IRegenerator* pRegenerator = pDoc->GetRegenerator())
            pRegenerator->LogRegenDataRead(GetTargetElementUpdateRdId(), false);
    }

    void TemporaryDimensionBase::ReportInputDataIds(orra::IDocument* pDoc, std::vector<RegenDataId>& ids) const
    {
        orra::IModelView* pModelView = GetModelView();
        // Without a view nothing is added and the subclass hook is not asked either, so
        // ReportInputDataIdsImp can count on the view having been found.
        if (pModelView == nullptr)
        {
            KIV_DEBUG_WARN(L"invalid pModelView", L"2019-09-05");
            return;
        }
        ids.push_back(pModelView->GetFirstViewRdId());
        ids.push_back(pModelView->GetSecondViewRdId());
        ids.push_back(pModelView->GetThirdViewRdId());
        ids.push_back(pModelView->GetFourthViewRdId());
        ReportInputDataIdsImp(pDoc, ids);
    }

    void TemporaryDimensionBase::UpdateDimensionData()
    {
        // Init works on the held data in place and does not pass through NotifiedWrite, so the
        // object is marked for writing first. Empty data is left empty; nothing is created here.
        MarkForWrite(this);
        if (DimensionData)
            DimensionData->Init(this);
    }

    // Resets the owner, the drived type and the scale only. The view id, the target id and the
    // dimension data keep their values.
    void TemporaryDimensionBase::InitDefaultProperties()
    {
        pOwnerElement = nullptr;
        NotifiedWrite(DrivedType, TemporaryDimensionDrivedType::Default);
        NotifiedWrite(ViewScale, 1.0);
    }

    void TemporaryDimensionBase::SetModelViewId(const orra::ElementId& id) { NotifiedWrite(ModelViewId, id); }

    void TemporaryDimensionBase::SetViewScale(const double& viewScale) { NotifiedWrite(ViewScale, viewScale); }

    // Takes ownership of the data, which may be empty. Init is not run here; that is left to
    // UpdateDimensionData.
    void TemporaryDimensionBase::SetDimensionData(orra::OwnerPtr<TemporaryDimensionData> data)
    {
        NotifiedWrite(DimensionData, std::move(data));
    }
}
