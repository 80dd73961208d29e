#include "KivTemporaryArcDimensionUtils.h"

#include <string>
#include <utility>

#include "KivTemporaryArcDimensionData.h"
#include "KivTemporaryDimensionDebug.h"
#include "KivTemporaryDimensionDrawingUtils.h"
#include "KivTemporaryDimensionGraphicsUtils.h"
#include "OrraArc3d.h"
#include "OrraConstants.h"
#include "OrraDevUtils.h"
#include "OrraGraphicsCurve3d.h"
#include "OrraGraphicsElementShape.h"
#include "OrraGraphicsZoomFree.h"
#include "OrraMathUtils.h"
#include "OrraVector.h"

namespace kiv
{
    namespace
    {
        const wchar_t* const kDate = L"2020-11-23";

        orra::OwnerPtr<orra::IArc3d> CreateDimensionArc(const TemporaryArcDimensionData& data)
        {
            return orra::IArc3d::Create(data.GetDimensionLineTargetPt(), data.GetDimensionLineOtherPt(),
                                        data.GetDimensionLineMiddlePt());
        }

        double SweptDegrees(const orra::IArc3d& arc)
        {
            return (arc.GetEndAngle() - arc.GetStartAngle()) * 180.0 / orra::Constants::MATH_PI;
        }

        orra::OwnerPtr<orra::IGraphicsZoomFree> CreateZoomFreeText(const orra::IArc3d* pArc,
                                                                   const orra::Vector3d& viewDirection,
                                                                   const orra::Vector3d& rightDirection)
        {
            if (pArc == nullptr)
            {
                KIV_DEBUG_WARN(L"pDimArc为空", kDate);
                return orra::OwnerPtr<orra::IGraphicsZoomFree>();
            }
            const std::wstring text =
                orra::StringUtil::ToWString(SweptDegrees(*pArc),
                                            TemporaryDimensionGraphicsUtils::GetDimensionPrecision()) +
                L"°";
            const orra::Vector3d position = pArc->GetMiddlePoint();
            const orra::Vector3d normal = -viewDirection;
            // The arc's tangent at its middle, in the view plane, as it comes (not normalised).
            const orra::Vector3d direction = (position - pArc->GetCenter()).Cross(normal);
            return TemporaryDimensionDrawingUtils::CreateValueText(KIV_WARN_SITE(kDate), nullptr, text, position,
                                                                   direction, normal, rightDirection);
        }

        // A slash: the witness-line direction turned by -45 degrees about the negated view direction.
        orra::Vector3d SlashDirection(const orra::Vector3d& witnessDirection, const orra::Vector3d& viewDirection)
        {
            return orra::Vector3dUtils::RotateVectorAroundAxis(witnessDirection, -viewDirection,
                                                               -orra::Constants::MATH_PI_4)
                .Normalized();
        }

    }

    double TemporaryArcDimensionUtils::GetValue(const TemporaryArcDimensionData* pData)
    {
        if (pData == nullptr)
        {
            KIV_DEBUG_WARN(L"pDimensionData为空", kDate);
            return 0.0;
        }
        orra::OwnerPtr<orra::IArc3d> opDimArc = CreateDimensionArc(*pData);
        if (!opDimArc)
        {
            KIV_DEBUG_WARN(L"opDimArc创建失败", kDate);
            return 0.0;
        }
        return SweptDegrees(*opDimArc);
    }

    orra::OwnerPtr<orra::IGraphicsZoomFree> TemporaryArcDimensionUtils::CreateGraphicsText(
        const TemporaryArcDimensionData* pData)
    {
        if (pData == nullptr)
        {
            KIV_DEBUG_WARN(L"pDimensionData为空", kDate);
            return orra::OwnerPtr<orra::IGraphicsZoomFree>();
        }
        orra::OwnerPtr<orra::IArc3d> opDimArc = CreateDimensionArc(*pData);
        if (!opDimArc)
        {
            KIV_DEBUG_WARN(L"opDimArc创建失败", kDate);
            return orra::OwnerPtr<orra::IGraphicsZoomFree>();
        }
        return CreateZoomFreeText(opDimArc.get(), pData->GetViewDirection(), pData->GetRightDirection());
    }

    orra::OwnerPtr<orra::IGraphicsElementShape> TemporaryArcDimensionUtils::CreateGrep(
        orra::IDocument* pDoc, const TemporaryArcDimensionData* pData)
    {
        if (pData == nullptr)
        {
            KIV_DEBUG_WARN(L"pDimensionData为空", kDate);
            return orra::OwnerPtr<orra::IGraphicsElementShape>();
        }
        orra::OwnerPtr<orra::IGraphicsElementShape> opDimGrep =
            orra::IGraphicsElementShape::Create(orra::GraphicsRenderLayer::TransientAnnotation);
        if (!opDimGrep)
        {
            KIV_DEBUG_WARN(L"opDimGrep为空", kDate);
            return orra::OwnerPtr<orra::IGraphicsElementShape>();
        }
        const orra::Vector3d& target = pData->GetDimensionLineTargetPt();
        const orra::Vector3d& other = pData->GetDimensionLineOtherPt();
        const orra::Vector3d& targetDirection = pData->GetTargetWitnessLineDirection();
        const orra::Vector3d& otherDirection = pData->GetOtherWitnessLineDirection();
        const orra::Vector3d& viewDirection = pData->GetViewDirection();
        const orra::Vector3d targetSlash = SlashDirection(targetDirection, viewDirection);
        const orra::Vector3d otherSlash = SlashDirection(otherDirection, viewDirection);

        orra::OwnerPtr<orra::IArc3d> opDimArc = CreateDimensionArc(*pData);
        if (!opDimArc)
        {
            KIV_DEBUG_WARN(L"opDimArc创建失败", kDate);
            return orra::OwnerPtr<orra::IGraphicsElementShape>();
        }
        orra::OwnerPtr<orra::IGraphicsCurve3d> opArcNode = orra::IGraphicsCurve3d::Create(opDimArc.get());
        if (!opArcNode)
        {
            KIV_DEBUG_WARN(L"opDimensionLine创建失败", kDate);
            return orra::OwnerPtr<orra::IGraphicsElementShape>();
        }
        // The extensions keep their screen size: their length is not scaled with the view.
        const double extension = TemporaryDimensionGraphicsUtils::GetWitnessLineExtension();
        using Drawing = TemporaryDimensionDrawingUtils;
        opDimGrep->AddChild(std::move(opArcNode));
        opDimGrep->AddChild(Drawing::CreateLineNode(pData->GetTargetWitnessLineStartPt(), target));
        opDimGrep->AddChild(Drawing::CreateMark(target, target + targetDirection * extension, viewDirection));
        opDimGrep->AddChild(Drawing::CreateLineNode(pData->GetOtherWitnessLineStartPt(), other));
        opDimGrep->AddChild(Drawing::CreateMark(other, other + otherDirection * extension, viewDirection));
        opDimGrep->AddChild(Drawing::CreateSlash(pDoc, target, targetSlash, viewDirection));
        opDimGrep->AddChild(Drawing::CreateSlash(pDoc, other, otherSlash, viewDirection));
        opDimGrep->AddChild(CreateZoomFreeText(opDimArc.get(), viewDirection, pData->GetRightDirection()));

        opDimGrep->SetOptionB(false);
        opDimGrep->SetOptionC(false);
        opDimGrep->SetOptionA(false);
        return opDimGrep;
    }

    // ---- the arc kinds' answers ----------------------------------------------------------------
    double TemporaryArcDimensionUtils::GetDimensionValue(const DebugWarnSite& site,
                                                         const TemporaryArcDimensionData* pData)
    {
        return TemporaryDimensionDrawingUtils::HasData(site, pData) ? GetValue(pData) : 0.0;
    }

    orra::Coordinate3d TemporaryArcDimensionUtils::GetDimensionTextPosition(const DebugWarnSite& site,
                                                                            const TemporaryArcDimensionData* pData)
    {
        return TemporaryDimensionDrawingUtils::TextPositionOf(
            site, pData, L"opZoomFreeText创建失败",
            [](const TemporaryArcDimensionData& data) { return CreateGraphicsText(&data); });
    }

    orra::OwnerPtr<orra::IGraphicsElementShape> TemporaryArcDimensionUtils::GetDimensionShape(
        const DebugWarnSite& site, bool isValid, orra::IDocument* pDoc, const TemporaryArcDimensionData* pData)
    {
        if (!isValid || !TemporaryDimensionDrawingUtils::HasData(site, pData))
            return orra::OwnerPtr<orra::IGraphicsElementShape>();
        return CreateGrep(pDoc, pData);
    }
}
