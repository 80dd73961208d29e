#pragma once
// What the two arc kinds show and report, rebuilt from their data at each call: the angle in
// degrees, the zoom-free value text, and the whole shape of the dimension.
//
// The dimension arc is rebuilt from the data as the arc from DimensionLineTargetPt through
// DimensionLineMiddlePt to DimensionLineOtherPt; its swept angle is the value (at most 180
// degrees for the arc kind, anything short of a full turn for the three-point kind).
#include "KivTemporaryDimensionExport.h"
#include "KivTemporaryDimensionWarnSite.h"
#include "OrraCoordinate3d.h"
#include "OrraOwnerPtr.h"

namespace orra
{
    class IDocument;
    class IGraphicsElementShape;
    class IGraphicsZoomFree;
}

namespace kiv
{
    class TemporaryArcDimensionData;

    class KIV_TEMPORARY_DIMENSION_EXPORT TemporaryArcDimensionUtils
    {
    public:
        TemporaryArcDimensionUtils() = delete;

        // The swept angle of the dimension arc in degrees; 0.0 when it cannot be rebuilt (warned).
        static double GetValue(const TemporaryArcDimensionData* pData);
        // The value with two decimals and a degree sign at the arc's middle, reading along its
        // tangent, in a zoom-free frame turned towards the view's right; empty on failure.
        static orra::OwnerPtr<orra::IGraphicsZoomFree> CreateGraphicsText(const TemporaryArcDimensionData* pData);
        // The dimension arc, the two witness lines with their zoom-free extensions, the two
        // zoom-free slashes with line width 2 (each a new style element in the document) and the
        // value text, in this order; a piece the host does not build is left out. Empty when the
        // shape, the arc or its node cannot be built.
        static orra::OwnerPtr<orra::IGraphicsElementShape> CreateGrep(orra::IDocument* pDoc,
                                                                      const TemporaryArcDimensionData* pData);

        // What both arc kinds answer from their data object, the kind's warnings at its site:
        // without data "pDimensionData为空" and 0.0, the default frame or no shape.
        static double GetDimensionValue(const DebugWarnSite& site, const TemporaryArcDimensionData* pData);
        // The value text's frame, built anew; the default frame, warned, when no text is built.
        static orra::Coordinate3d GetDimensionTextPosition(const DebugWarnSite& site,
                                                           const TemporaryArcDimensionData* pData);
        // The shape of a valid dimension; nothing, without a warning, for an invalid one.
        static orra::OwnerPtr<orra::IGraphicsElementShape> GetDimensionShape(const DebugWarnSite& site, bool isValid,
                                                                             orra::IDocument* pDoc,
                                                                             const TemporaryArcDimensionData* pData);
    };
}
