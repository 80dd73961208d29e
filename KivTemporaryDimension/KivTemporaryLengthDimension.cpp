#include "KivTemporaryLengthDimension.h"

#include <utility>

#include "ITemporaryDimensionGripPoint.h"
#include "KivTemporaryDimensionCreation.h"
#include "KivTemporaryDimensionDebug.h"
#include "KivTemporaryDimensionDrawingUtils.h"
#include "KivTemporaryDimensionGraphicsUtils.h"
#include "KivTemporaryDimensionKindOperations.h"
#include "KivTemporaryDimensionSchemaRegistration.h"
#include "KivTemporaryLengthDimensionData.h"
#include "OrraDevUtils.h"
#include "OrraGenericElement.h"
#include "OrraGraphicsCurve3d.h"
#include "OrraGraphicsElementShape.h"
#include "OrraGraphicsZoomFree.h"
#include "OrraMathUtils.h"

namespace kiv
{
    template class TemporaryDimensionKind<TemporaryLengthDimension, ITemporaryLengthDimension,
                                          TemporaryDimensionType::Length>;
    template class TemporaryDimensionTwoReferenceKind<TemporaryLengthDimension, ITemporaryLengthDimension,
                                                      TemporaryDimensionType::Length>;

    namespace
    {
        // Shared by the class definition and its property entries below, so that they are
        // registered under one and the same class name.
        const char* const kFullName = "kiv::TemporaryLengthDimension";
        const wchar_t* const kDate = L"2020-11-23";

        // The value text, turned to read along the view's right direction in its zoom-free frame.
        orra::OwnerPtr<orra::IGraphicsZoomFree> CreateGraphicsText(const orra::Vector3d& lineTarget,
                                                                   const orra::Vector3d& lineOther,
                                                                   const orra::Vector3d& witnessDirection,
                                                                   const orra::Vector3d& viewDirection,
                                                                   const orra::Vector3d& rightDirection)
        {
            const std::wstring text =
                orra::StringUtil::ToWString(orra::Vector3dUtils::Distance(lineTarget, lineOther),
                                            TemporaryDimensionGraphicsUtils::GetDimensionPrecision());
            const orra::Vector3d normal = -viewDirection;
            return TemporaryDimensionDrawingUtils::CreateValueText(
                KIV_WARN_SITE(kDate), L"opZoomFreeText为空", text, lineTarget * 0.5 + lineOther * 0.5,
                witnessDirection.Cross(normal), normal, rightDirection);
        }

        orra::OwnerPtr<orra::IGraphicsZoomFree> CreateGraphicsText(const TemporaryLengthDimensionData& data)
        {
            return CreateGraphicsText(data.GetDimensionLineTargetPt(), data.GetDimensionLineOtherPt(),
                                      data.GetWitnessLineDirection(), data.GetViewDirection(),
                                      data.GetRightDirection());
        }
    }

    // The last argument of an entry names the registration of the next property, so the entries
    // form a chain: TargetRef, OtherRef, TextSideType, IsSingleSide, where KIV_NDB_NO_PROPERTY
    // ends it. A new property has to be linked into this chain, and data stored before it existed
    // needs a schema change like the one below.
    KIV_NDB_CLASS_DEFINE(TemporaryLengthDimension, kFullName, TemporaryDimensionBase, "kiv::TemporaryDimensionBase",
                         L"96FFE437 - 22A7 - 4056 - 9699 - 745E9FE6BB72", AddNdbTargetRefProperty)
    KIV_NDB_PROPERTY(TemporaryLengthDimension, kFullName, TargetRef, L"orra::OwnerPtr<TemporaryDimensionReference>",
                     AddNdbOtherRefProperty)
    KIV_NDB_PROPERTY(TemporaryLengthDimension, kFullName, OtherRef, L"orra::OwnerPtr<TemporaryDimensionReference>",
                     AddNdbTextSideTypeProperty)
    KIV_NDB_PROPERTY(TemporaryLengthDimension, kFullName, TextSideType, L"TemporaryLengthDimensionTextSideType",
                     AddNdbIsSingleSideProperty)
    KIV_NDB_PROPERTY(TemporaryLengthDimension, kFullName, IsSingleSide, L"Bool", KIV_NDB_NO_PROPERTY)

    void TemporaryLengthDimension::MigrateSchemaToV2(const orra::ClassId& classId, orra::NdbClassSchemaChange& change)
    {
        // Version 2 of the class gained IsSingleSide. The name given here must match the property
        // entry above, and the start-up table registers this change before the class schema.
        NdbSchemaRegistration::AddAddedProperty(change, L"IsSingleSide", classId,
                                                NdbPropertyCodesOf<orra::Bool>::Value);
    }

    TemporaryLengthDimension::TemporaryLengthDimension()
        : TextSideType(TemporaryLengthDimensionTextSideType::Auto), IsSingleSide(false)
    {
        // The initialiser list has already set the value; this sends it once more through
        // NotifiedWrite, the path that SetTextSideType also uses. Both references are still empty
        // here, so a newly constructed object is not valid until they are stored.
        NotifiedWrite(TextSideType, TemporaryLengthDimensionTextSideType::Auto);
    }

    // Members go in reverse order: OtherRef, then TargetRef, then the base's parts.
    TemporaryLengthDimension::~TemporaryLengthDimension() = default;

    // ---- creation ------------------------------------------------------------------------------
    // The framework's creation steps with the length dimension's own: its references, driven
    // type, target element id and single-side flag as properties, and after the components its
    // element id written into the references it holds.
    class TemporaryLengthDimension::Creation final
        : public TemporaryDimensionKindCreation<TemporaryLengthDimension, TemporaryLengthDimensionData>
    {
    public:
        Creation(const DebugWarnSite& site, orra::OwnerPtr<ITemporaryDimensionReference>& targetRef,
                 orra::OwnerPtr<ITemporaryDimensionReference>& otherRef, const TemporaryDimensionDrivedType& drivedType,
                 orra::ElementId targetElementId, bool isSingleSide)
            : TemporaryDimensionKindCreation(
                  site, {L"创建TemporaryLengthDimension失败", L"pBasicInformation无效", L"opDimensionData无效"}),
              m_targetRef(targetRef), m_otherRef(otherRef), m_drivedType(drivedType),
              m_targetElementId(targetElementId), m_isSingleSide(isSingleSide)
        {
        }

    protected:
        void WriteProperties(TemporaryLengthDimension& dimension) override
        {
            // StoreReference is used instead of SetTargetRef and SetOtherRef, because those would
            // also recompute the data and mark a target change after each reference, the first
            // time with the other one still missing.
            dimension.StoreReference(dimension.TargetRef, std::move(m_targetRef));
            dimension.StoreReference(dimension.OtherRef, std::move(m_otherRef));
            dimension.SetDrivedType(m_drivedType);
            dimension.SetTargetElementId(m_targetElementId);
            dimension.NotifiedWrite(dimension.IsSingleSide, orra::Bool(m_isSingleSide));
        }

        bool AfterComponentsInstalled(TemporaryDimensionBase& dimension, orra::IGenericElement& element,
                                      orra::IDocument& document) override
        {
            const orra::ElementId dimensionId = element.GetElementId();
            if (dimensionId.AsInt64() < 0)
            {
                Warn(L"dimensionId为什么无效");
                return false;
            }
            // The references the dimension holds carry its id; a reference it could not take over
            // left its property empty.
            auto& length = static_cast<TemporaryLengthDimension&>(dimension);
            for (TemporaryDimensionReference* pReference : {length.TargetRef.get(), length.OtherRef.get()})
                if (pReference != nullptr)
                    pReference->SetTemporaryDimensionId(dimensionId);

            // A dimension created with driven type 2 and a valid target element id gets its two grip
            // points, before its data exists; what their creation answers is not examined.
            if (m_drivedType == TemporaryDimensionDrivedType::WithGripPoints && m_targetElementId.AsInt64() >= 0)
                for (TemporaryDimensionGripPointType type :
                     {TemporaryDimensionGripPointType::TargetEnd, TemporaryDimensionGripPointType::OtherEnd})
                    ITemporaryDimensionGripPoint::Create(&document, &length, type);
            return true;
        }

    private:
        // These two refer to the parameters of TemporaryLengthDimension::Create and do not own
        // anything themselves. The null checks listed there and the move in WriteProperties
        // therefore act on the same pointers, and a Creation object must not outlive that call.
        orra::OwnerPtr<ITemporaryDimensionReference>& m_targetRef;
        orra::OwnerPtr<ITemporaryDimensionReference>& m_otherRef;
        TemporaryDimensionDrivedType m_drivedType;
        orra::ElementId m_targetElementId;
        bool m_isSingleSide;
    };

    TemporaryLengthDimension* TemporaryLengthDimension::Create(orra::IModelView* pModelView,
                                                               orra::OwnerPtr<ITemporaryDimensionReference> targetRef,
                                                               orra::OwnerPtr<ITemporaryDimensionReference> otherRef,
                                                               double viewScale,
                                                               const TemporaryDimensionDrivedType& drivedType,
                                                               orra::ElementId targetElementId, bool isSingleSide)
    {
        Creation creation(KIV_WARN_SITE(kDate), targetRef, otherRef, drivedType, targetElementId, isSingleSide);
        return creation.Create(pModelView, {{targetRef, L"targetRef为空"}, {otherRef, L"otherRef为空"}}, viewScale);
    }

    // ---- the kind's own operations -------------------------------------------------------------
    void TemporaryLengthDimension::UpdateByTargetElementChanged()
    {
        RefreshReferences(KIV_WARN_SITE(kDate), {&TargetRef, &OtherRef});
    }

    orra::OwnerPtr<orra::IGraphicsElementShape> TemporaryLengthDimension::GetElementShape() const
    {
        ReleaseShapeStyles();
        if (!IsValid())
            return orra::OwnerPtr<orra::IGraphicsElementShape>();
        orra::OwnerPtr<orra::IGraphicsElementShape> opDimGrep =
            orra::IGraphicsElementShape::Create(orra::GraphicsRenderLayer::TransientAnnotation);
        if (!opDimGrep)
        {
            KIV_DEBUG_WARN(L"opDimGrep为空", kDate);
            return orra::OwnerPtr<orra::IGraphicsElementShape>();
        }
        orra::IDocument* pDoc = TemporaryDimensionBase::GetDocument();
        if (pDoc == nullptr)
        {
            KIV_DEBUG_WARN(L"pDoc为空", kDate);
            return orra::OwnerPtr<orra::IGraphicsElementShape>();
        }
        const TemporaryLengthDimensionData* pData = GetKindData<TemporaryLengthDimensionData>();
        if (pData == nullptr)
        {
            KIV_DEBUG_WARN(L"pDimensionData为空", kDate);
            return orra::OwnerPtr<orra::IGraphicsElementShape>();
        }
        const orra::Vector3d& lineTarget = pData->GetDimensionLineTargetPt();
        const orra::Vector3d& lineOther = pData->GetDimensionLineOtherPt();
        const orra::Vector3d& otherWitnessStart = pData->GetOtherWitnessLineStartPt();
        const orra::Vector3d& witnessDirection = pData->GetWitnessLineDirection();
        const orra::Vector3d& viewDirection = pData->GetViewDirection();
        // The slashes run along the bisector of W and its perpendicular in the view plane.
        const orra::Vector3d slashDirection =
            (viewDirection.Cross(witnessDirection).Normalized() + witnessDirection).Normalized();
        const double extension = TemporaryDimensionGraphicsUtils::GetWitnessLineExtension();
        orra::Vector3d otherExtensionDirection = (lineOther - otherWitnessStart).Normalized();
        if (otherExtensionDirection.IsZero())
            otherExtensionDirection = witnessDirection;

        using Drawing = TemporaryDimensionDrawingUtils;
        opDimGrep->AddChild(Drawing::CreateLineNode(lineTarget, lineOther));
        opDimGrep->AddChild(Drawing::CreateLineNode(pData->GetTargetWitnessLineStartPt(), lineTarget));
        opDimGrep->AddChild(Drawing::CreateMark(lineTarget, lineTarget + witnessDirection * extension, viewDirection));
        opDimGrep->AddChild(Drawing::CreateLineNode(otherWitnessStart, lineOther));
        opDimGrep->AddChild(
            Drawing::CreateMark(lineOther, lineOther + otherExtensionDirection * extension, viewDirection));
        opDimGrep->AddChild(Drawing::CreateSlash(pDoc, lineTarget, slashDirection, viewDirection));
        opDimGrep->AddChild(Drawing::CreateSlash(pDoc, lineOther, slashDirection, viewDirection));
        opDimGrep->AddChild(CreateGraphicsText(*pData));

        opDimGrep->SetOptionB(false);
        opDimGrep->SetOptionC(false);
        opDimGrep->SetOptionA(false);
        return AdoptShapeStyles(std::move(opDimGrep));
    }

    // ---- ITemporaryDimension -------------------------------------------------------------------
    bool TemporaryLengthDimension::IsValid() const
    {
        orra::Coordinate3d targetCoordinate;
        orra::Coordinate3d otherCoordinate;
        if (!GetDistinctReferenceFrames(TargetRef, OtherRef, targetCoordinate, otherCoordinate))
            return false;
        if (!orra::Vector3dUtils::IsParallel(targetCoordinate.GetZ(), otherCoordinate.GetZ(),
                                             orra::Constants::DOUBLE_EPS))
            return false;
        return IsDataValid();
    }

    orra::Coordinate3d TemporaryLengthDimension::GetTextPosition() const
    {
        return TemporaryDimensionDrawingUtils::TextPositionOf(
            KIV_WARN_SITE(kDate), GetKindData<TemporaryLengthDimensionData>(), L"opZoomFreeText为空",
            [](const TemporaryLengthDimensionData& data) { return CreateGraphicsText(data); });
    }

    double TemporaryLengthDimension::GetValue() const
    {
        const TemporaryLengthDimensionData* pData = GetKindData<TemporaryLengthDimensionData>();
        if (!TemporaryDimensionDrawingUtils::HasData(KIV_WARN_SITE(kDate), pData))
            return 0.0;
        return orra::Vector3dUtils::Distance(pData->GetDimensionLineTargetPt(), pData->GetDimensionLineOtherPt());
    }

    // ---- ITemporaryLengthDimension -------------------------------------------------------------
    void TemporaryLengthDimension::SetTextSideType(TemporaryLengthDimensionTextSideType type)
    {
        // The data is recomputed for the new side, but no target change is marked, since the
        // references stay the same.
        NotifiedWrite(TextSideType, type);
        UpdateDimensionData();
    }

    TemporaryLengthDimensionTextSideType TemporaryLengthDimension::GetTextSideType() const { return TextSideType; }

    bool TemporaryLengthDimension::GetIsSingleSide() const { return IsSingleSide; }

    void TemporaryLengthDimension::SetIsSingleSide(bool isSingleSide)
    {
        // Stores the flag and nothing more; unlike SetTextSideType it starts no recomputation, so
        // a caller who wants one has to call Update.
        NotifiedWrite(IsSingleSide, orra::Bool(isSingleSide));
    }

    bool TemporaryLengthDimension::GetGripPoints(orra::Vector3d& firstPosition, orra::Vector3d& firstDirection,
                                                 orra::Vector3d& secondPosition, orra::Vector3d& secondDirection) const
    {
        const TemporaryLengthDimensionData* pData = GetKindData<TemporaryLengthDimensionData>();
        if (pData == nullptr)
        {
            KIV_DEBUG_WARN(L"pDimensionData为空", kDate);
            return false;
        }
        // Cleared data places nothing.
        if (!pData->GetIsValid())
            return false;
        const orra::Vector3d& targetWitnessStart = pData->GetTargetWitnessLineStartPt();
        const orra::Vector3d& otherWitnessStart = pData->GetOtherWitnessLineStartPt();
        const orra::Vector3d& lineOther = pData->GetDimensionLineOtherPt();
        const double targetWitnessLength =
            orra::Vector3dUtils::Distance(targetWitnessStart, pData->GetDimensionLineTargetPt());
        orra::Vector3d otherWitness = lineOther - otherWitnessStart;
        const double otherWitnessLength = otherWitness.Length();
        otherWitness.Normalize();

        firstPosition = targetWitnessStart;
        firstDirection = -pData->GetWitnessLineDirection();
        secondPosition =
            orra::MathUtils::IsGreaterThan(otherWitnessLength, targetWitnessLength, orra::Constants::DOUBLE_EPS)
                ? lineOther - otherWitness * targetWitnessLength
                : otherWitnessStart;
        secondDirection = -otherWitness;
        return true;
    }

    orra::Vector3d TemporaryLengthDimension::GetDirection() const
    {
        const TemporaryLengthDimensionData* pData = GetKindData<TemporaryLengthDimensionData>();
        if (pData == nullptr)
        {
            KIV_DEBUG_WARN(L"pDimensionData为空", kDate);
            return orra::Vector3d::Zero;
        }
        return pData->GetDimensionDirection();
    }
}
