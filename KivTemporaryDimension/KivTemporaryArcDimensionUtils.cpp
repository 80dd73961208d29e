#include "KivTemporaryArcDimensionUtils.h"

#include <string>
#include <utility>

#include "KivTemporaryArcDimensionData.h"
#include "KivTemporaryDimensionDebug.h"
#include "KivTemporaryDimensionGraphicsUtils.h"
#include "OrraArc3d.h"
#include "OrraConstants.h"
#include "OrraDevUtils.h"
#include "OrraGraphicsCurve3d.h"
#include "OrraGraphicsElementShape.h"
#include "OrraGraphicsText.h"
#include "OrraGraphicsZoomFree.h"
#include "OrraLine3d.h"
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
            // The arc's tangent at its middle, in the view plane (not normalised).
            const orra::Vector3d direction = (position - pArc->GetCenter()).Cross(normal);
            orra::OwnerPtr<orra::IGraphicsText> opText =
                orra::IGraphicsText::Create(std::wstring(), position, direction, normal,
                                            static_cast<float>(TemporaryDimensionGraphicsUtils::GetTextHeight()), text,
                                            orra::AnchorAlignmentType::CenterMiddle, 1.0f);
            if (!opText)
            {
                KIV_DEBUG_WARN(L"opText为空", kDate);
                return orra::OwnerPtr<orra::IGraphicsZoomFree>();
            }
            opText->SetOptionD(false);
            return TemporaryDimensionGraphicsUtils::CreateZoomFree(std::move(opText), rightDirection);
        }

        orra::OwnerPtr<orra::IGraphicsCurve3d> CreateLineNode(const orra::Vector3d& start, const orra::Vector3d& end)
        {
            orra::OwnerPtr<orra::ILine3d> opLine = orra::ILine3d::Create(start, end);
            return orra::IGraphicsCurve3d::Create(opLine.get());
        }

        orra::OwnerPtr<orra::IGraphicsZoomFree> CreateMark(const orra::Vector3d& start, const orra::Vector3d& end,
                                                           const orra::Vector3d& viewDirection)
        {
            return TemporaryDimensionGraphicsUtils::CreateZoomFree(orra::ILine3d::Create(start, end), viewDirection);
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
        // The slashes: the witness-line directions turned by -45 degrees about the negated view
        // direction.
        const orra::Vector3d targetSlash =
            orra::Vector3dUtils::RotateVectorAroundAxis(targetDirection, -viewDirection, -orra::Constants::MATH_PI_4)
                .Normalized();
        const orra::Vector3d otherSlash =
            orra::Vector3dUtils::RotateVectorAroundAxis(otherDirection, -viewDirection, -orra::Constants::MATH_PI_4)
                .Normalized();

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
        const double extension = TemporaryDimensionGraphicsUtils::GetWitnessLineExtension();
        const double slashHalfLength = TemporaryDimensionGraphicsUtils::GetSlashHalfLength();
        opDimGrep->AddChild(std::move(opArcNode));
        opDimGrep->AddChild(CreateLineNode(pData->GetTargetWitnessLineStartPt(), target));
        opDimGrep->AddChild(CreateMark(target, target + targetDirection * extension, viewDirection));
        opDimGrep->AddChild(CreateLineNode(pData->GetOtherWitnessLineStartPt(), other));
        opDimGrep->AddChild(CreateMark(other, other + otherDirection * extension, viewDirection));
        for (const auto& slash : {std::make_pair(target, targetSlash), std::make_pair(other, otherSlash)})
        {
            orra::OwnerPtr<orra::IGraphicsZoomFree> opSlash =
                CreateMark(slash.first - slash.second * slashHalfLength, slash.first + slash.second * slashHalfLength,
                           viewDirection);
            if (opSlash)
                TemporaryDimensionGraphicsUtils::SetDimensionLineWidth(pDoc, opSlash.get(), 2);
            opDimGrep->AddChild(std::move(opSlash));
        }
        opDimGrep->AddChild(CreateZoomFreeText(opDimArc.get(), viewDirection, pData->GetRightDirection()));

        opDimGrep->SetOptionB(false);
        opDimGrep->SetOptionC(false);
        opDimGrep->SetOptionA(false);
        return opDimGrep;
    }

    // ---- the arc kinds' answers ----------------------------------------------------------------
    namespace
    {
        bool HasData(const DebugWarnSite& site, const TemporaryArcDimensionData* pData)
        {
            if (pData != nullptr)
                return true;
            DebugWarnUtils::Warn(site.File, site.Line, site.Function, L"pDimensionData为空", site.Date);
            return false;
        }
    }

    double TemporaryArcDimensionUtils::GetDimensionValue(const DebugWarnSite& site,
                                                         const TemporaryArcDimensionData* pData)
    {
        return HasData(site, pData) ? GetValue(pData) : 0.0;
    }

    orra::Coordinate3d TemporaryArcDimensionUtils::GetDimensionTextPosition(const DebugWarnSite& site,
                                                                            const TemporaryArcDimensionData* pData)
    {
        if (!HasData(site, pData))
            return orra::Coordinate3d();
        orra::OwnerPtr<orra::IGraphicsZoomFree> opText = CreateGraphicsText(pData);
        if (!opText)
        {
            DebugWarnUtils::Warn(site.File, site.Line, site.Function, L"opZoomFreeText创建失败", site.Date);
            return orra::Coordinate3d();
        }
        return opText->GetCoordinate();
    }

    orra::OwnerPtr<orra::IGraphicsElementShape> TemporaryArcDimensionUtils::GetDimensionShape(
        const DebugWarnSite& site, orra::IDocument* pDoc, const TemporaryArcDimensionData* pData)
    {
        if (!HasData(site, pData))
            return orra::OwnerPtr<orra::IGraphicsElementShape>();
        return CreateGrep(pDoc, pData);
    }
}
