#pragma once
// The pieces the dimension kinds draw their shapes with: model-space lines, zoom-free marks,
// slashes with their line width and the value text. Each kind puts them together in its own
// order; a piece the host could not build comes back empty.
#include <string>

#include "KivTemporaryDimensionWarnSite.h"
#include "OrraCoordinate3d.h"
#include "OrraOwnerPtr.h"
#include "OrraVector.h"

namespace orra
{
    class IDocument;
    class IGraphicsCurve3d;
    class IGraphicsZoomFree;
}

namespace kiv
{
    class TemporaryDimensionDrawingUtils
    {
    public:
        TemporaryDimensionDrawingUtils() = delete;

        // A curve node of the line from start to end, drawn in model space.
        static orra::OwnerPtr<orra::IGraphicsCurve3d> CreateLineNode(const orra::Vector3d& start,
                                                                     const orra::Vector3d& end);
        // A zoom-free mark from start to end (a witness-line extension, say), seen along
        // viewDirection.
        static orra::OwnerPtr<orra::IGraphicsZoomFree> CreateMark(const orra::Vector3d& start,
                                                                  const orra::Vector3d& end,
                                                                  const orra::Vector3d& viewDirection);
        // A slash across a dimension-line end: the zoom-free mark from centre - 4 direction to
        // centre + 4 direction, given line width 2 in the document (a style element of its own).
        static orra::OwnerPtr<orra::IGraphicsZoomFree> CreateSlash(orra::IDocument* pDoc, const orra::Vector3d& centre,
                                                                   const orra::Vector3d& direction,
                                                                   const orra::Vector3d& viewDirection);
        // The value text at position, reading along direction on the plane of normal, at the
        // dimensions' text height, turned and held at screen size along rightDirection. A text the
        // host does not create warns "opText为空" at the caller's site; a zoom-free node it does not
        // create warns zoomFreeMissing there, when given. Empty on failure.
        static orra::OwnerPtr<orra::IGraphicsZoomFree> CreateValueText(
            const DebugWarnSite& site, const wchar_t* zoomFreeMissing, const std::wstring& text,
            const orra::Vector3d& position, const orra::Vector3d& direction, const orra::Vector3d& normal,
            const orra::Vector3d& rightDirection);

        // Whether a kind has its data; without, warns "pDimensionData为空" at the caller's site.
        static bool HasData(const DebugWarnSite& site, const void* pData);
        // Where the value text makeText(data) builds for a kind's data stands. Without data, or
        // when no text is built (warning textMissing at the caller's site), the default frame.
        template <class Data, class MakeText>
        static orra::Coordinate3d TextPositionOf(const DebugWarnSite& site, const Data* pData,
                                                 const wchar_t* textMissing, MakeText makeText)
        {
            if (!HasData(site, pData))
                return orra::Coordinate3d();
            return TextPosition(site, textMissing, makeText(*pData).get());
        }

    private:
        static orra::Coordinate3d TextPosition(const DebugWarnSite& site, const wchar_t* textMissing,
                                               const orra::IGraphicsZoomFree* pText);
    };
}
