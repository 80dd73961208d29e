#pragma once
// Exported toolbox: work planes and projections, element curves, coordinate systems and joins,
// graphics-node look-up, reference copies, the length dimension's direction, type tests that
// turn host elements into the plug-in's interfaces, and questions about an element's position
// points answered through the element position service.
#include <vector>

#include "KivTemporaryDimensionExport.h"
#include "OrraCoordinate3d.h"
#include "OrraElementId.h"
#include "OrraOwnerPtr.h"
#include "OrraVector.h"

namespace orra
{
    class IDocument;
    class IElement;
    class IModelView;
    class IPlane;
    class ICurve3d;
    class IGeometry;
    class IGraphicsNodeReference;
    struct GraphicsNodeAndTransform;
    enum class JoinPosition : int32_t;
}

namespace kiv
{
    class ITemporaryDimension;
    class ITemporaryLengthDimension;
    class ITemporaryArcDimension;
    class ITemporaryArcBy3PtsDimension;
    class ITemporaryRadiusDimension;
    class ITemporaryDimensionGripPoint;
    class ITemporaryDimensionReference;

    class KIV_TEMPORARY_DIMENSION_EXPORT KivTemporaryDimensionCommonUtils
    {
    public:
        // Stateless: the assignments only answer the object.
        KivTemporaryDimensionCommonUtils& operator=(const KivTemporaryDimensionCommonUtils& other);
        KivTemporaryDimensionCommonUtils& operator=(KivTemporaryDimensionCommonUtils&& other);

        // The view's work plane: through the view's origin, normal the negated view direction,
        // unbounded; built anew on every call. Empty for a null view.
        static orra::OwnerPtr<orra::IPlane> GetWorkPlane(const orra::IModelView* pModelView);
        // The point projected onto the view's work plane; the point itself on failure.
        static orra::Vector3d GetProjectedPoint(const orra::Vector3d& point, const orra::IModelView* pModelView);

        // The line (two control points) or arc (three: start, end, through) of an element.
        static orra::OwnerPtr<orra::ICurve3d> CreatePositionCurveByControlPoint(const orra::IElement* pElement);
        static std::vector<orra::Coordinate3d> GetElementCoordinateSystems(const orra::IElement* pElement);

        // The element joined to pElement at one of its ends (the first join there).
        static bool GetJoinElement(const orra::IElement* pElement, orra::JoinPosition joinPosition,
                                   const orra::IElement** ppAnotherElement, orra::JoinPosition* pAnotherJoinPosition);
        // The joined end point, the direction from it into the element and the joined element's
        // direction; each output only where its pointer is not null, none on failure.
        static bool GetElementEdgeJoinPointAndDirection(const orra::IElement* pElement, orra::JoinPosition joinPosition,
                                                        orra::Vector3d* pEndPoint, orra::Vector3d* pDirection,
                                                        orra::Vector3d* pAnotherDirection);

        // The graphics node a node reference stands for, with its accumulated transform.
        static bool GetGraphicsNodeAndTransform(const orra::IModelView* pModelView,
                                                const orra::IGraphicsNodeReference* pNodeRef,
                                                orra::GraphicsNodeAndTransform& nodeAndTransform);

        // An independent copy; empty for a null reference.
        static orra::OwnerPtr<ITemporaryDimensionReference> CopyDimensionReference(
            const ITemporaryDimensionReference* pReference);
        // The measuring direction of the length dimension with that element id.
        static orra::Vector3d GetLengthDimensionDirection(orra::IDocument* pDoc, const orra::ElementId& dimensionId);

        // Type tests: the interface behind a host element, or null.
        static const ITemporaryDimension* IsTemporaryDimension(const orra::IElement* pElement);
        static const ITemporaryLengthDimension* IsLengthTemporaryDimension(const orra::IElement* pElement);
        static const ITemporaryArcDimension* IsArcTemporaryDimension(const orra::IElement* pElement);
        static const ITemporaryArcBy3PtsDimension* IsArc3PtsDimension(const orra::IElement* pElement);
        static const ITemporaryRadiusDimension* IsRadiumsDimension(const orra::IElement* pElement);
        static ITemporaryDimensionGripPoint* CastToTemporaryDimensionGripPoint(orra::IElement* pElement);
        static const ITemporaryDimensionGripPoint* CastToTemporaryDimensionGripPoint(const orra::IElement* pElement);
        // Whether the element is a linked-element proxy, a linked-document element or a linked-document type.
        static bool IsCollaborationObject(const orra::IElement* pElement);

        // ---- through the element position service ----
        // Appends the element's position points in the view; the service's answer.
        static bool GetElementReferencePoints(const orra::IElement* pElement, std::vector<orra::Vector3d>& points,
                                              const orra::IModelView* pModelView);
        // The line (two position points) or arc (three: start, end, through) through the
        // element's position points; empty for any other number of points.
        static orra::OwnerPtr<orra::IGeometry> GetElementPositionGeometry(const orra::IElement* pElement,
                                                                          const orra::IModelView* pModelView);
        // Where the point lies on the element's position curve, 0 at its start and 1 at its end
        // (not clamped). False, with factor untouched, for a point off the curve or a curve of
        // no extent.
        static bool GetPositionPointFactorOnGeometry(const orra::IElement* pElement, const orra::IModelView* pModelView,
                                                     orra::Vector3d point, double& factor);
        // The unit direction from the element's first to its second position point; for an
        // element without exactly two, its host element's direction. Zero on failure.
        static orra::Vector3d GetElementDir(const orra::IElement* pElement, const orra::IModelView* pModelView);
    };
}
