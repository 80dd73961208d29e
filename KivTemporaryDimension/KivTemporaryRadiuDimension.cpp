#include "KivTemporaryRadiuDimension.h"

#include <utility>

#include "KivTemporaryDimensionClassType.h"
#include "KivTemporaryDimensionCommonUtils.h"
#include "KivTemporaryDimensionCreation.h"
#include "KivTemporaryDimensionDebug.h"
#include "KivTemporaryDimensionElementAccess.h"
#include "KivTemporaryDimensionGraphicsUtils.h"
#include "KivTemporaryDimensionSchemaRegistration.h"
#include "KivTemporaryRadiuDimensionData.h"
#include "OrraConstants.h"
#include "OrraDevUtils.h"
#include "OrraDocument.h"
#include "OrraElement.h"
#include "OrraGraphicsCurve3d.h"
#include "OrraGraphicsElementShape.h"
#include "OrraGraphicsText.h"
#include "OrraGraphicsZoomFree.h"
#include "OrraLine3d.h"
#include "OrraMathUtils.h"
#include "OrraModelView.h"

namespace kiv
{
    namespace
    {
        const char* const kFullName = "kiv::TemporaryRadiuDimension";
        const wchar_t* const kDate = L"2020-11-23";

        // The radius as text at the middle of the line from the centre to the point on the arc,
        // reading along it, zoom-free along the view's right direction.
        orra::OwnerPtr<orra::IGraphicsZoomFree> CreateGraphicsText(const orra::Vector3d& onArc,
                                                                   const orra::Vector3d& center,
                                                                   const orra::Vector3d& viewDirection,
                                                                   const orra::Vector3d& rightDirection)
        {
            orra::Vector3d direction = onArc - center;
            const double length = direction.Normalize();
            const orra::Vector3d position = (onArc + center) / 2.0;
            const std::wstring text =
                orra::StringUtil::ToWString(length, TemporaryDimensionGraphicsUtils::GetDimensionPrecision());
            orra::OwnerPtr<orra::IGraphicsText> opText =
                orra::IGraphicsText::Create(std::wstring(), position, direction, -viewDirection,
                                            static_cast<float>(TemporaryDimensionGraphicsUtils::GetTextHeight()), text,
                                            orra::AnchorAlignmentType::CenterMiddle, 1.0f);
            if (!opText)
            {
                DebugWarnUtils::Warn(__FILE__, __LINE__, "CreateGraphicsText", L"opText为空", kDate);
                return orra::OwnerPtr<orra::IGraphicsZoomFree>();
            }
            opText->SetOptionD(false);
            orra::OwnerPtr<orra::IGraphicsZoomFree> opZoomFreeText =
                TemporaryDimensionGraphicsUtils::CreateZoomFree(std::move(opText), rightDirection);
            if (!opZoomFreeText)
            {
                DebugWarnUtils::Warn(__FILE__, __LINE__, "CreateGraphicsText", L"opZoomFreeText为空", kDate);
                return orra::OwnerPtr<orra::IGraphicsZoomFree>();
            }
            return opZoomFreeText;
        }

        orra::OwnerPtr<orra::IGraphicsCurve3d> CreateLineNode(const orra::Vector3d& start, const orra::Vector3d& end)
        {
            orra::OwnerPtr<orra::ILine3d> opLine = orra::ILine3d::Create(start, end);
            return orra::IGraphicsCurve3d::Create(opLine.get());
        }
    }

    KIV_NDB_CLASS_DEFINE(TemporaryRadiuDimension, kFullName, TemporaryDimensionBase, "kiv::TemporaryDimensionBase",
                         L"4B265503 - 3F04 - 40FB - B93F - EE78D4E5065D", AddNdbTargetRefProperty)
    KIV_NDB_PROPERTY(TemporaryRadiuDimension, kFullName, TargetRef, L"orra::OwnerPtr<TemporaryDimensionReference>",
                     AddNdbOtherRefProperty)
    KIV_NDB_PROPERTY(TemporaryRadiuDimension, kFullName, OtherRef, L"orra::OwnerPtr<TemporaryDimensionReference>",
                     KIV_NDB_NO_PROPERTY)

    TemporaryRadiuDimension::TemporaryRadiuDimension() = default;

    // Members go in reverse order: OtherRef, then TargetRef, then the base's parts.
    TemporaryRadiuDimension::~TemporaryRadiuDimension() = default;

    // ---- creation ------------------------------------------------------------------------------
    // The framework's creation steps with the radius dimension's own properties: its two
    // references. Nothing else is written: no driven type, no target element id, and the
    // references do not learn the dimension's id.
    class TemporaryRadiuDimension::Creation final
        : public TemporaryDimensionKindCreation<TemporaryRadiuDimension, TemporaryRadiuDimensionData>
    {
    public:
        Creation(const DebugWarnSite& site, orra::OwnerPtr<ITemporaryDimensionReference>& targetRef,
                 orra::OwnerPtr<ITemporaryDimensionReference>& otherRef)
            : TemporaryDimensionKindCreation(
                  site, {L"创建TemporaryRadiuDimension失败", L"pBasicInformation无效", L"opDimensionData无效"}),
              m_targetRef(targetRef), m_otherRef(otherRef)
        {
        }

    protected:
        void WriteProperties(TemporaryRadiuDimension& dimension) override
        {
            dimension.StoreReference(dimension.TargetRef, std::move(m_targetRef));
            dimension.StoreReference(dimension.OtherRef, std::move(m_otherRef));
        }

    private:
        orra::OwnerPtr<ITemporaryDimensionReference>& m_targetRef;
        orra::OwnerPtr<ITemporaryDimensionReference>& m_otherRef;
    };

    TemporaryRadiuDimension* TemporaryRadiuDimension::Create(orra::IModelView* pModelView,
                                                             orra::OwnerPtr<ITemporaryDimensionReference> targetRef,
                                                             orra::OwnerPtr<ITemporaryDimensionReference> otherRef,
                                                             double viewScale)
    {
        Creation creation({__FILE__, __LINE__, __PRETTY_FUNCTION__, kDate}, targetRef, otherRef);
        return creation.Create(pModelView, {{targetRef, L"targetRef为空"}, {otherRef, L"otherRef为空"}}, viewScale);
    }

    // ---- persisted object and external object ---------------------------------------------------
    const char* TemporaryRadiuDimension::ObjectKind() const { return ClassType(); }

    void* TemporaryRadiuDimension::QueryObject(const char* classType) const
    {
        return detail::QueryObjectRule(
            classType, {{ClassType(), this}},
            [this](const char* name) { return TemporaryDimensionBase::QueryObject(name); },
            [this](const char* name) { return ITemporaryRadiusDimension::QueryObject(name); });
    }

    KIV_DB_OBJECT_BUILT_IN_ANSWERS(TemporaryRadiuDimension)

    void TemporaryRadiuDimension::ReportReferencedElementIds(orra::IElementIdsReporter& reporter) const
    {
        TemporaryDimensionBase::ReportReferencedElementIds(reporter);
        for (const ITemporaryDimensionReference* pReference : {GetTargetRef(), GetOtherRef()})
            if (pReference != nullptr && pReference->GetReferenceElementId().AsInt64() >= 0)
                reporter.ReportElementId(pReference->GetReferenceElementId());
    }

    // ---- the kind's own operations -------------------------------------------------------------
    void TemporaryRadiuDimension::UpdateByTargetElementChanged()
    {
        if (TemporaryDimensionBase::GetDocument() == nullptr)
        {
            KIV_DEBUG_WARN(L"pDoc为空", kDate);
            return;
        }
        orra::OwnerPtr<ITemporaryDimensionReference> opNewTarget =
            KivTemporaryDimensionCommonUtils::CopyDimensionReference(GetTargetRef());
        orra::OwnerPtr<ITemporaryDimensionReference> opNewOther =
            KivTemporaryDimensionCommonUtils::CopyDimensionReference(GetOtherRef());
        orra::OwnerPtr<TemporaryDimensionReference> opTarget =
            orra::DynamicOwnerCast<TemporaryDimensionReference>(opNewTarget);
        orra::OwnerPtr<TemporaryDimensionReference> opOther =
            orra::DynamicOwnerCast<TemporaryDimensionReference>(opNewOther);
        if (!opTarget || !opOther)
        {
            KIV_DEBUG_WARN(L"newRef为空", kDate);
            return;
        }
        NotifiedWrite(TargetRef, std::move(opTarget));
        NotifiedWrite(OtherRef, std::move(opOther));
        UpdateDimensionData();
        MarkTargetElementUpdateChanged();
    }

    orra::OwnerPtr<orra::IGraphicsElementShape> TemporaryRadiuDimension::GetElementShape() const
    {
        using ShapePtr = orra::OwnerPtr<orra::IGraphicsElementShape>;
        if (!IsValid())
            return ShapePtr();
        const TemporaryRadiuDimensionData* pData = GetRadiusData();
        if (pData == nullptr)
        {
            KIV_DEBUG_WARN(L"pDimensionData为空", kDate);
            return ShapePtr();
        }
        ShapePtr opRadiusGrep = orra::IGraphicsElementShape::Create(orra::GraphicsRenderLayer::TransientAnnotation);
        if (!opRadiusGrep)
        {
            KIV_DEBUG_WARN(L"opRadiusGrep为空", kDate);
            return ShapePtr();
        }
        const orra::Vector3d& onArc = pData->GetOnArcPt();
        orra::OwnerPtr<orra::IGraphicsCurve3d> opLine = CreateLineNode(pData->GetCenterPt(), onArc);
        if (!opLine)
        {
            KIV_DEBUG_WARN(L"opLine为空", kDate);
            return ShapePtr();
        }
        opRadiusGrep->AddChild(std::move(opLine));
        orra::OwnerPtr<orra::IGraphicsCurve3d> opArrow1 = CreateLineNode(pData->GetLeftCornerPt(), onArc);
        orra::OwnerPtr<orra::IGraphicsCurve3d> opArrow2 = CreateLineNode(pData->GetRightCornerPt(), onArc);
        if (!opArrow1)
        {
            KIV_DEBUG_WARN(L"opArrow1为空", kDate);
            return ShapePtr();
        }
        if (!opArrow2)
        {
            KIV_DEBUG_WARN(L"opArrow2为空", kDate);
            return ShapePtr();
        }
        opRadiusGrep->AddChild(std::move(opArrow1));
        opRadiusGrep->AddChild(std::move(opArrow2));
        orra::OwnerPtr<orra::IGraphicsZoomFree> opText =
            CreateGraphicsText(onArc, pData->GetCenterPt(), pData->GetViewDirection(), pData->GetRightDirection());
        if (!opText)
        {
            KIV_DEBUG_WARN(L"opZoomFreeText为空", kDate);
            return ShapePtr();
        }
        opRadiusGrep->AddChild(std::move(opText));
        opRadiusGrep->SetOptionB(false);
        opRadiusGrep->SetOptionC(false);
        opRadiusGrep->SetOptionA(false);
        return opRadiusGrep;
    }

    void TemporaryRadiuDimension::ReportInputDataIdsImp(orra::IDocument* pDoc, std::vector<RegenDataId>& ids) const
    {
        for (const ITemporaryDimensionReference* pReference : {GetTargetRef(), GetOtherRef()})
            if (pReference != nullptr)
                pReference->ReportInputDataIds(pDoc, ids);
    }

    bool TemporaryRadiuDimension::IsValid() const
    {
        const ITemporaryDimensionReference* pTargetRef = GetTargetRef();
        const ITemporaryDimensionReference* pOtherRef = GetOtherRef();
        if (pTargetRef == nullptr || pOtherRef == nullptr)
            return false;
        const orra::IModelView* pModelView = GetModelView();
        if (orra::Vector3dUtils::IsEqual(pOtherRef->GetReferenceCoordinate(pModelView).GetOrigin(),
                                         pTargetRef->GetReferenceCoordinate(pModelView).GetOrigin(),
                                         orra::Constants::DOUBLE_EPS))
            return false;
        const TemporaryDimensionData* pData = GetDimensionData();
        return pData != nullptr && pData->GetIsValid();
    }

    orra::Coordinate3d TemporaryRadiuDimension::GetTextPosition() const
    {
        const TemporaryRadiuDimensionData* pData = GetRadiusData();
        if (pData == nullptr)
        {
            KIV_DEBUG_WARN(L"pDimensionData为空", kDate);
            return orra::Coordinate3d();
        }
        orra::OwnerPtr<orra::IGraphicsZoomFree> opText = CreateGraphicsText(
            pData->GetOnArcPt(), pData->GetCenterPt(), pData->GetViewDirection(), pData->GetRightDirection());
        if (!opText)
        {
            KIV_DEBUG_WARN(L"opZoomFreeText为空", kDate);
            return orra::Coordinate3d();
        }
        return opText->GetCoordinate();
    }

    double TemporaryRadiuDimension::GetValue() const
    {
        const TemporaryRadiuDimensionData* pData = GetRadiusData();
        if (pData == nullptr)
        {
            KIV_DEBUG_WARN(L"pDimensionData为空", kDate);
            return 0.0;
        }
        return orra::Vector3dUtils::Distance(pData->GetCenterPt(), pData->GetOnArcPt());
    }

    // ---- ITemporaryDimension (until the kinds share these) --------------------------------------
    orra::ElementId TemporaryRadiuDimension::GetElementId() const
    {
        const orra::IElement* pOwner = GetOwnerElement();
        return pOwner == nullptr ? orra::ElementId::InvalidID : pOwner->GetElementId();
    }

    const orra::IElementBasicInformation* TemporaryRadiuDimension::GetBasicInformation() const
    {
        const orra::IElement* pOwner = GetOwnerElement();
        return pOwner == nullptr ? nullptr : pOwner->GetBasicInformation();
    }

    const orra::UniIdentity& TemporaryRadiuDimension::GetCategoryUid() const
    {
        const orra::IElementBasicInformation* pBasicInformation = GetBasicInformation();
        return pBasicInformation == nullptr ? orra::UniIdentity::InvalidUid : pBasicInformation->GetCategoryUid();
    }

    const std::wstring& TemporaryRadiuDimension::GetName() const
    {
        static const std::wstring s_emptyName;
        const orra::IElementBasicInformation* pBasicInformation = GetBasicInformation();
        return pBasicInformation == nullptr ? s_emptyName : pBasicInformation->GetName();
    }

    std::vector<orra::ElementId> TemporaryRadiuDimension::GetHostElementIds() const
    {
        std::vector<orra::ElementId> ids;
        const orra::IElement* pOwner = GetOwnerElement();
        if (pOwner != nullptr && pOwner->GetHostElementId().AsInt64() >= 0)
            ids.push_back(pOwner->GetHostElementId());
        return ids;
    }

    TemporaryDimensionType TemporaryRadiuDimension::GetType() const { return TemporaryDimensionType::Radius; }
    TemporaryDimensionDrivedType TemporaryRadiuDimension::GetDrivedType() const { return DrivedType; }
    void TemporaryRadiuDimension::SetDrivedType(TemporaryDimensionDrivedType type) { NotifiedWrite(DrivedType, type); }
    orra::ElementId TemporaryRadiuDimension::GetTargetElementId() const { return TargetElementId; }
    void TemporaryRadiuDimension::SetTargetElementId(const orra::ElementId& id) { NotifiedWrite(TargetElementId, id); }
    orra::ElementId TemporaryRadiuDimension::GetModelViewId() const { return ModelViewId; }
    orra::IDocument* TemporaryRadiuDimension::GetDocument() const { return TemporaryDimensionBase::GetDocument(); }
    void TemporaryRadiuDimension::Update() { UpdateDimensionData(); }
    const orra::IElement* TemporaryRadiuDimension::GetOwnerElement() const
    {
        return TemporaryDimensionBase::GetOwnerElement();
    }
    orra::IElement* TemporaryRadiuDimension::GetOwnerElement() { return TemporaryDimensionBase::GetOwnerElement(); }
    orra::ElementId TemporaryRadiuDimension::GetOwnerElementId() const
    {
        return TemporaryDimensionBase::GetOwnerElementId();
    }

    // ---- ITemporaryRadiusDimension -------------------------------------------------------------
    namespace
    {
        const ITemporaryDimensionReference* ReferenceInterface(const TemporaryDimensionReference* pReference)
        {
            return pReference == nullptr ? nullptr
                                         : static_cast<const ITemporaryDimensionReference*>(
                                               pReference->QueryObject(ITemporaryDimensionReference::ClassType()));
        }
    }

    ITemporaryDimensionReference* TemporaryRadiuDimension::GetTargetRef()
    {
        MarkForWrite(this);
        return const_cast<ITemporaryDimensionReference*>(ReferenceInterface(TargetRef.get()));
    }
    const ITemporaryDimensionReference* TemporaryRadiuDimension::GetTargetRef() const
    {
        return ReferenceInterface(TargetRef.get());
    }
    ITemporaryDimensionReference* TemporaryRadiuDimension::GetOtherRef()
    {
        MarkForWrite(this);
        return const_cast<ITemporaryDimensionReference*>(ReferenceInterface(OtherRef.get()));
    }
    const ITemporaryDimensionReference* TemporaryRadiuDimension::GetOtherRef() const
    {
        return ReferenceInterface(OtherRef.get());
    }

    void TemporaryRadiuDimension::StoreReference(orra::OwnerPtr<TemporaryDimensionReference>& property,
                                                 orra::OwnerPtr<ITemporaryDimensionReference> reference)
    {
        NotifiedWrite(property, orra::DynamicOwnerCast<TemporaryDimensionReference>(reference));
    }

    void TemporaryRadiuDimension::SetTargetRef(orra::OwnerPtr<ITemporaryDimensionReference> reference)
    {
        StoreReference(TargetRef, std::move(reference));
        UpdateDimensionData();
        MarkTargetElementUpdateChanged();
    }

    void TemporaryRadiuDimension::SetOtherRef(orra::OwnerPtr<ITemporaryDimensionReference> reference)
    {
        StoreReference(OtherRef, std::move(reference));
        UpdateDimensionData();
        MarkTargetElementUpdateChanged();
    }

    const TemporaryRadiuDimensionData* TemporaryRadiuDimension::GetRadiusData() const
    {
        const TemporaryDimensionData* pData = GetDimensionData();
        return pData == nullptr ? nullptr
                                : static_cast<const TemporaryRadiuDimensionData*>(
                                      pData->QueryObject(TemporaryRadiuDimensionData::ClassType()));
    }
}
