#pragma once
// Exported drawing utilities of the temporary dimensions: the drawing constants every kind
// uses, the pieces that keep their size on screen at every zoom (value texts, short marks and
// grip symbols, each in a zoom-free node), and the line width of dimension lines.
//
// Constants in model units are multiplied by the dimension's view scale by the callers; the
// values used inside zoom-free nodes are screen units. Pieces inside a zoom-free node are given
// in the node's frame (see IGraphicsZoomFree): a mark lies along the frame's X axis, a grip
// symbol in the frame's XY plane.
#include "KivTemporaryDimensionExport.h"
#include "OrraOwnerPtr.h"
#include "OrraVector.h"

namespace orra
{
    class IDocument;
    class IGraphicsNode;
    class IGraphicsText;
    class IGraphicsZoomFree;
    class ILine3d;
}

namespace kiv
{
    class KIV_TEMPORARY_DIMENSION_EXPORT TemporaryDimensionGraphicsUtils
    {
    public:
        TemporaryDimensionGraphicsUtils() = delete;
        TemporaryDimensionGraphicsUtils& operator=(const TemporaryDimensionGraphicsUtils&);
        TemporaryDimensionGraphicsUtils& operator=(TemporaryDimensionGraphicsUtils&&);

        // Radius of an arc dimension whose target is a proxy reference (times the view scale): 200.
        static double GetArcRadiu();
        // Decimals of every value text: 2.
        static int GetDimensionPrecision();
        // Witness-line start to dimension line of a length dimension, and addition to the measured
        // radius of the arc kinds (times the view scale): 52.
        static double GetDimesionOffset();
        // Radius of the grip symbol: 3.5.
        static double GetGripPointRadius();
        // Half length of the slashes at the dimension-line ends: 4.
        static double GetSlashHalfLength();
        // Character size of the value text: 16.
        static double GetTextCharSize();
        // Height a value text is created with: 300.
        static double GetTextHeight();
        // Zoom-free witness-line extension beyond the dimension line: 8.
        static double GetWitnessLineExtension();
        // Witness-line length of the arc kinds (times the view scale): 36.
        static double GetWitnessLineLength();
        // Measured point to the start of its witness line (times the view scale): 16.
        static double GetWitnessLineOffset();

        // The text in a zoom-free frame at its position (X its direction, Y its up side), placed
        // 16 screen units towards its up side at character size 16; turned half a turn when its
        // direction points more than a quarter turn (up to three quarters) away from
        // referenceDirection about its normal. Takes the text over; empty on failure.
        static orra::OwnerPtr<orra::IGraphicsZoomFree> CreateZoomFree(orra::OwnerPtr<orra::IGraphicsText> opText,
                                                                      const orra::Vector3d& referenceDirection);
        // A short mark in a zoom-free frame at the line's middle point, X along the line, Y across
        // it in the view plane; the mark covers the parameters -0.5 L - 2 to L - 2 of the frame's X
        // axis, L being the line's length (-6 to 6 for the marks of length 8 the kinds draw).
        // Takes the line over; empty on failure.
        static orra::OwnerPtr<orra::IGraphicsZoomFree> CreateZoomFree(orra::OwnerPtr<orra::ILine3d> opLine,
                                                                      const orra::Vector3d& viewDirection);
        // The grip symbol at position, its frame's Z axis the negated normal: a circle of radius
        // 3.5 in the frame's XY plane through the frame's origin, centred 3.5 along direction (as
        // expressed in the frame's axes), and a disk extruded 100 along the frame's Z in the grip
        // filling style. Empty on failure.
        static orra::OwnerPtr<orra::IGraphicsZoomFree> CreateZoomFreeGripPoint(orra::IDocument* pDoc,
                                                                               const orra::Vector3d& position,
                                                                               const orra::Vector3d& direction,
                                                                               const orra::Vector3d& normal);
        // Gives the node a new graphics-style element of its own: the temporary-dimension
        // category's style data with the line width. Every successful call adds one style element
        // to the document; the category's style is never changed. False (the node keeps its
        // style) on failure.
        static bool SetDimensionLineWidth(orra::IDocument* pDoc, orra::IGraphicsNode* pNode, int width);
    };
}
