#include "KivTemporaryDimensionDrawingUtils.h"

#include "KivTemporaryDimensionDebug.h"
#include "KivTemporaryDimensionGraphicsUtils.h"
#include "OrraAnchorAlignmentType.h"
#include "OrraGraphicsCurve3d.h"
#include "OrraGraphicsText.h"
#include "OrraGraphicsZoomFree.h"
#include "OrraLine3d.h"

namespace kiv
{
    namespace
    {
        // The width every slash is drawn with.
        const int kSlashLineWidth = 2;
    }

    orra::OwnerPtr<orra::IGraphicsCurve3d> TemporaryDimensionDrawingUtils::CreateLineNode(const orra::Vector3d& start,
                                                                                          const orra::Vector3d& end)
    {
        orra::OwnerPtr<orra::ILine3d> opLine = orra::ILine3d::Create(start, end);
        return orra::IGraphicsCurve3d::Create(opLine.get());
    }

    orra::OwnerPtr<orra::IGraphicsZoomFree> TemporaryDimensionDrawingUtils::CreateMark(
        const orra::Vector3d& start, const orra::Vector3d& end, const orra::Vector3d& viewDirection)
    {
        return TemporaryDimensionGraphicsUtils::CreateZoomFree(orra::ILine3d::Create(start, end), viewDirection);
    }

    orra::OwnerPtr<orra::IGraphicsZoomFree> TemporaryDimensionDrawingUtils::CreateSlash(
        orra::IDocument* pDoc, const orra::Vector3d& centre, const orra::Vector3d& direction,
        const orra::Vector3d& viewDirection)
    {
        const double halfLength = TemporaryDimensionGraphicsUtils::GetSlashHalfLength();
        orra::OwnerPtr<orra::IGraphicsZoomFree> opSlash =
            CreateMark(centre - direction * halfLength, centre + direction * halfLength, viewDirection);
        // Its result is not needed: without a style of its own the slash is drawn all the same.
        if (opSlash)
            TemporaryDimensionGraphicsUtils::SetDimensionLineWidth(pDoc, opSlash.get(), kSlashLineWidth);
        return opSlash;
    }

    orra::OwnerPtr<orra::IGraphicsZoomFree> TemporaryDimensionDrawingUtils::CreateValueText(
        const DebugWarnSite& site, const wchar_t* zoomFreeMissing, const std::wstring& text,
        const orra::Vector3d& position, const orra::Vector3d& direction, const orra::Vector3d& normal,
        const orra::Vector3d& rightDirection)
    {
        orra::OwnerPtr<orra::IGraphicsText> opText =
            orra::IGraphicsText::Create(std::wstring(), position, direction, normal,
                                        static_cast<float>(TemporaryDimensionGraphicsUtils::GetTextHeight()), text,
                                        orra::AnchorAlignmentType::CenterMiddle, 1.0f);
        if (!opText)
        {
            DebugWarnUtils::Warn(site, L"opText为空");
            return orra::OwnerPtr<orra::IGraphicsZoomFree>();
        }
        opText->SetOptionD(false);
        orra::OwnerPtr<orra::IGraphicsZoomFree> opZoomFreeText =
            TemporaryDimensionGraphicsUtils::CreateZoomFree(std::move(opText), rightDirection);
        if (!opZoomFreeText && zoomFreeMissing != nullptr)
            DebugWarnUtils::Warn(site, zoomFreeMissing);
        return opZoomFreeText;
    }

    bool TemporaryDimensionDrawingUtils::HasData(const DebugWarnSite& site, const void* pData)
    {
        if (pData != nullptr)
            return true;
        DebugWarnUtils::Warn(site, L"pDimensionData为空");
        return false;
    }

    orra::Coordinate3d TemporaryDimensionDrawingUtils::TextPosition(const DebugWarnSite& site,
                                                                    const wchar_t* textMissing,
                                                                    const orra::IGraphicsZoomFree* pText)
    {
        if (pText == nullptr)
        {
            DebugWarnUtils::Warn(site, textMissing);
            return orra::Coordinate3d();
        }
        return pText->GetCoordinate();
    }
}
