/*
 * Gathers the helpers with which the dimension code reads the host's model: they project points
 * onto a view's plane, turn an element's position into a curve, follow joins and host relations,
 * find graphics nodes and recognise dimension objects. Failure comes back as an ordinary value,
 * such as an empty pointer, an empty vector, false, a zero vector or the unchanged input, often
 * with a debug warning. Element curves come from two sources: the element's own control points,
 * used for joins, and the position service with a view, used for relative positions. The dimension
 * and grip-point tests share one query for the object an element holds.
 */
#include "KivTemporaryDimensionCommonUtils.h"

#include <algorithm>
#include <cmath>

#include "ITemporaryDimension.h"
#include "ITemporaryDimensionElementPositionManager.h"
#include "ITemporaryDimensionGripPoint.h"
#include "ITemporaryDimensionReference.h"
#include "KivTemporaryDimensionClassType.h"
#include "KivTemporaryDimensionDebug.h"
#include "KivTemporaryDimensionElementAccess.h"
#include "OrraAlgorithmProject.h"
#include "OrraArc3d.h"
#include "OrraConstants.h"
#include "OrraDocument.h"
#include "OrraElement.h"
#include "OrraElementJoin.h"
#include "OrraElementRoles.h"
#include "OrraGenericElement.h"
#include "OrraGraphicsNodeAndTransform.h"
#include "OrraGraphicsNodePath.h"
#include "OrraGraphicsNodeReference.h"
#include "OrraLine3d.h"
#include "OrraModelView.h"
#include "OrraPlane.h"

namespace kiv
{
    namespace
    {
        const wchar_t* const kDate = L"2021-03-15";

        // The return type is left to detail::QueryExternalObject, so one template serves const and
        // non-const elements, and both overloads of CastToTemporaryDimensionGripPoint can use it.
        // A null element is passed on unchecked; how null is answered is up to the helper.
        template <class I, class Element>
        auto CastExternalObject(Element* pElement)
        {
            return detail::QueryExternalObject<I>(pElement);
        }
    }

    // ---- work plane and projection -------------------------------------------------------------
    KivTemporaryDimensionCommonUtils& KivTemporaryDimensionCommonUtils::operator=(
        const KivTemporaryDimensionCommonUtils&)
    {
        // Takes nothing from the right-hand side: the object assigned to stays as it was. A field
        // added to the class would not be carried over unless it is copied here.
        return *this;
    }

    // As with copying, neither side changes; the source keeps its contents after the move.
    KivTemporaryDimensionCommonUtils& KivTemporaryDimensionCommonUtils::operator=(KivTemporaryDimensionCommonUtils&&)
    {
        return *this;
    }

    // The plane passes through the view's origin with the reversed view direction as its normal. A
    // missing view gives an empty pointer, which callers have to test for as GetProjectedPoint
    // does.
    orra::OwnerPtr<orra::IPlane> KivTemporaryDimensionCommonUtils::GetWorkPlane(const orra::IModelView* pModelView)
    {
        if (pModelView == nullptr)
        {
            KIV_DEBUG_WARN(L"pModelView为空", kDate);
            return orra::OwnerPtr<orra::IPlane>();
        }
        // Both parameter directions run from minus to plus infinity, so the plane has no edge that
        // the projection of a distant point could fall beyond.
        const orra::Intervald unbounded(orra::Constants::MATH_NEGINFINITY, orra::Constants::MATH_INFINITY);
        return orra::IPlane::Create(pModelView->GetOrigin(), -pModelView->GetViewDirection(), unbounded, unbounded);
    }

    // Each failure hands back the input point itself. The caller thus gets a usable point but
    // cannot tell from it whether a projection took place, since a point already on the work plane
    // looks the same.
    orra::Vector3d KivTemporaryDimensionCommonUtils::GetProjectedPoint(const orra::Vector3d& point,
                                                                       const orra::IModelView* pModelView)
    {
        if (pModelView == nullptr)
        {
            KIV_DEBUG_WARN(L"pModelView为空", kDate);
            return point;
        }
        orra::OwnerPtr<orra::IPlane> opWorkPlane = GetWorkPlane(pModelView);
        if (!opWorkPlane)
        {
            KIV_DEBUG_WARN(L"opWorkPlane为空", kDate);
            return point;
        }
        // uv receives the position in the plane's own parameters, which the projection call asks
        // for but nothing here reads; only the 3D point goes back.
        orra::Vector2d uv;
        orra::Vector3d projected;
        if (!orra::AlgorithmProject::Project(point, opWorkPlane.get(), uv, projected))
        {
            KIV_DEBUG_WARN(L"投影失败", kDate);
            return point;
        }
        return projected;
    }

    // ---- element control points and coordinate systems ----------------------------------------
    orra::OwnerPtr<orra::ICurve3d> KivTemporaryDimensionCommonUtils::CreatePositionCurveByControlPoint(
        const orra::IElement* pElement)
    {
        if (pElement == nullptr)
        {
            KIV_DEBUG_WARN(L"pElement is nullptr", kDate);
            return orra::OwnerPtr<orra::ICurve3d>();
        }
        // An element without a position is an ordinary case and gives an empty pointer with no
        // warning, whereas a null element is reported.
        const orra::IElementPosition* pPosition = pElement->GetElementPosition();
        if (pPosition == nullptr)
            return orra::OwnerPtr<orra::ICurve3d>();
        // The number of control points picks the curve: two give a line from point 0 to point 1,
        // three an arc from points 0, 1 and 2 in that order, and other numbers give nothing, so
        // callers must expect an empty pointer.
        switch (pPosition->GetControlPointCount())
        {
        case 2:
            return orra::OwnerPtr<orra::ICurve3d>(
                orra::ILine3d::Create(pPosition->GetControlPoint(0), pPosition->GetControlPoint(1)));
        case 3:
            return orra::OwnerPtr<orra::ICurve3d>(orra::IArc3d::Create(
                pPosition->GetControlPoint(0), pPosition->GetControlPoint(1), pPosition->GetControlPoint(2)));
        default:
            return orra::OwnerPtr<orra::ICurve3d>();
        }
    }

    // An empty vector can mean a null element, an element with no position or a position with no
    // coordinate systems; the first two also leave a warning.
    std::vector<orra::Coordinate3d> KivTemporaryDimensionCommonUtils::GetElementCoordinateSystems(
        const orra::IElement* pElement)
    {
        if (pElement == nullptr)
        {
            KIV_DEBUG_WARN(L"pElement为空", kDate);
            return std::vector<orra::Coordinate3d>();
        }
        const orra::IElementPosition* pPosition = pElement->GetElementPosition();
        if (pPosition == nullptr)
        {
            KIV_DEBUG_WARN(L"pPosition为空", kDate);
            return std::vector<orra::Coordinate3d>();
        }
        return pPosition->GetCoordinateSystems();
    }

    // ---- joins ---------------------------------------------------------------------------------
    bool KivTemporaryDimensionCommonUtils::GetJoinElement(const orra::IElement* pElement,
                                                          orra::JoinPosition joinPosition,
                                                          const orra::IElement** ppAnotherElement,
                                                          orra::JoinPosition* pAnotherJoinPosition)
    {
        // Both output pointers are optional, so a caller can ask for the element, for the position
        // or merely whether a join exists. On false neither output is written.
        if (pElement == nullptr)
        {
            KIV_DEBUG_WARN(L"pElement is nullptr", kDate);
            return false;
        }
        orra::IDocument* pDoc = pElement->GetDocument();
        if (pDoc == nullptr)
        {
            KIV_DEBUG_WARN(L"pDoc is nullptr", kDate);
            return false;
        }
        // Several joins may be listed for the same end, but only the first entry is followed, in
        // whatever order the join service gives them.
        std::vector<const orra::IElementJoin*> joins =
            orra::ElementJoinUtils::GetElementJoinByJoinPosition(pDoc, pElement->GetElementId(), joinPosition);
        if (joins.empty() || joins.front() == nullptr)
            return false;
        const orra::IElementJoin* pJoin = joins.front();
        // This element may be either side of the join, so the other side is found by comparing
        // with the second id. For a join of first 7 and second 9, asking for element 9 gives 7
        // with the first position, and asking for 7 gives 9 with the second position. An id that
        // equals neither would be treated as the first.
        bool elementIsSecond = pElement->GetElementId() == pJoin->GetSecondElementId();
        orra::ElementId anotherId = elementIsSecond ? pJoin->GetFirstElementId() : pJoin->GetSecondElementId();
        orra::JoinPosition anotherPosition =
            elementIsSecond ? pJoin->GetFirstJoinPosition() : pJoin->GetSecondJoinPosition();
        // Whatever the lookup yields is passed on, null included, and the answer is still true
        // because the join itself exists. Callers that use the element must therefore test the
        // pointer too.
        if (ppAnotherElement != nullptr)
            *ppAnotherElement = pDoc->GetElement(anotherId);
        if (pAnotherJoinPosition != nullptr)
            *pAnotherJoinPosition = anotherPosition;
        return true;
    }

    // Reads this element's end point and direction first, then gets the neighbour through
    // GetJoinElement and reads its direction. An end with no join is an ordinary false without a
    // warning.
    bool KivTemporaryDimensionCommonUtils::GetElementEdgeJoinPointAndDirection(const orra::IElement* pElement,
                                                                               orra::JoinPosition joinPosition,
                                                                               orra::Vector3d* pEndPoint,
                                                                               orra::Vector3d* pDirection,
                                                                               orra::Vector3d* pAnotherDirection)
    {
        if (pElement == nullptr)
        {
            KIV_DEBUG_WARN(L"pElement is nullptr", kDate);
            return false;
        }
        // The unsigned cast lets one comparison reject both sides of the range: 0 and 1 pass, 2
        // and above fail, and a negative value such as -1 becomes 4294967295 and fails as well.
        // The if/else below relies on just two values being left.
        if (static_cast<uint32_t>(joinPosition) > 1u)
        {
            KIV_DEBUG_WARN(L"JoinPosition非单向连接端", kDate);
            return false;
        }
        if (!orra::ElementJoinUtils::HasElementJoinByJoinPosition(pElement, joinPosition))
            return false;
        // The curve supplies the tangents and the position supplies the points, hence both are
        // needed. An element with other than two or three control points has no curve and ends the
        // call here.
        orra::OwnerPtr<orra::ICurve3d> opCurve = CreatePositionCurveByControlPoint(pElement);
        const orra::IElementPosition* pPosition = pElement->GetElementPosition();
        if (!opCurve || pPosition == nullptr)
            return false;

        orra::Vector3d endPoint;
        orra::Vector3d direction;
        // At either end the direction points from the joint into the element. For a line from
        // (0,0,0) to (10,0,0), Start gives the point (0,0,0) and a direction along +x; the other
        // end gives (10,0,0) and the tangent reversed, along -x.
        if (joinPosition == orra::JoinPosition::Start)
        {
            endPoint = pPosition->GetControlPoint(0);
            direction = opCurve->GetStartTangent();
        }
        else
        {
            endPoint = pPosition->GetControlPoint(1);
            direction = -opCurve->GetEndTangent();
        }

        const orra::IElement* pAnotherElement = nullptr;
        orra::JoinPosition anotherPosition = orra::JoinPosition::Start;
        // A join is known to exist by now, yet the neighbouring element itself can still be
        // missing, so the answer and the pointer are both tested.
        if (!GetJoinElement(pElement, joinPosition, &pAnotherElement, &anotherPosition) || pAnotherElement == nullptr)
        {
            KIV_DEBUG_WARN(L"pAnotherJoinElement is nullptr", kDate);
            return false;
        }
        orra::OwnerPtr<orra::ICurve3d> opAnotherCurve = CreatePositionCurveByControlPoint(pAnotherElement);
        if (!opAnotherCurve)
            return false;
        orra::Vector3d anotherDirection = anotherPosition == orra::JoinPosition::End
                                              ? -opAnotherCurve->GetStartTangent()
                                              : opAnotherCurve->GetEndTangent();

        // Results are written only here, after the last check, so a false answer leaves the
        // caller's variables untouched.
        if (pEndPoint != nullptr)
            *pEndPoint = endPoint;
        if (pDirection != nullptr)
            *pDirection = direction;
        if (pAnotherDirection != nullptr)
            *pAnotherDirection = anotherDirection;
        return true;
    }

    // ---- graphics nodes ------------------------------------------------------------------------
    bool KivTemporaryDimensionCommonUtils::GetGraphicsNodeAndTransform(const orra::IModelView* pModelView,
                                                                       const orra::IGraphicsNodeReference* pNodeRef,
                                                                       orra::GraphicsNodeAndTransform& nodeAndTransform)
    {
        // The search goes from the reference's element id to the element, its model shape, its
        // graphics shape and then the node path within that shape. The first broken link ends it
        // with a warning and false, and nodeAndTransform stays as it was.
        if (pNodeRef == nullptr)
        {
            KIV_DEBUG_WARN(L"pNodeRef为空", kDate);
            return false;
        }
        if (pModelView == nullptr)
        {
            KIV_DEBUG_WARN(L"pModelView为空", kDate);
            return false;
        }
        orra::IDocument* pDoc = pModelView->GetDocument();
        if (pDoc == nullptr)
        {
            KIV_DEBUG_WARN(L"pDoc为空", kDate);
            return false;
        }
        const orra::IElement* pTargetElement = pDoc->GetElement(pNodeRef->GetElementId());
        if (pTargetElement == nullptr)
        {
            KIV_DEBUG_WARN(L"pTargetElement为空", kDate);
            return false;
        }
        const orra::IElementModelShape* pElementModelShape = pTargetElement->GetElementModelShape();
        if (pElementModelShape == nullptr)
        {
            KIV_DEBUG_WARN(L"pElementModelShape为空", kDate);
            return false;
        }
        // An element that is no instance may only have the shape its view drew for it.
        const orra::IGraphicsElementShape* pShape = pElementModelShape->GetGraphicsElementShape();
        // For an instance the view is not asked, so an instance with no graphics shape of its own
        // ends in the warning below.
        if (pShape == nullptr && pTargetElement->QueryObject(orra::IInstance::ClassType()) == nullptr)
            pShape = pModelView->GetViewElementShape(pTargetElement->GetElementId());
        if (pShape == nullptr)
        {
            KIV_DEBUG_WARN(L"pShape为空", kDate);
            return false;
        }
        orra::OwnerPtr<orra::IGraphicsNodePathCollector> collecter =
            orra::IGraphicsNodePathCollector::Create(pDoc, pShape);
        if (!collecter)
        {
            KIV_DEBUG_WARN(L"collecter为空", kDate);
            return false;
        }
        orra::OwnerPtr<orra::IGraphicsNodePathCollection> opPaths =
            collecter->FindPaths(pNodeRef->GetGraphicsNodeIdPath());
        // The order of the three tests matters, as each relies on the one before: a collection,
        // then a non-empty list, then a non-null first entry. If the id path leads to several
        // places, the first one is taken.
        if (!opPaths || opPaths->GetPaths().empty() || opPaths->GetPaths().front() == nullptr)
        {
            KIV_DEBUG_WARN(L"查找节点失败", kDate);
            return false;
        }
        nodeAndTransform = opPaths->GetPaths().front()->GetGraphicsNodeAndTransform();
        return true;
    }

    // ---- dimensions and references -------------------------------------------------------------
    orra::OwnerPtr<ITemporaryDimensionReference> KivTemporaryDimensionCommonUtils::CopyDimensionReference(
        const ITemporaryDimensionReference* pReference)
    {
        if (pReference == nullptr)
        {
            KIV_DEBUG_WARN(L"originalRef,pDoc为空", kDate);
            return orra::OwnerPtr<ITemporaryDimensionReference>();
        }
        // Clone makes the copy, and ownership of it passes to the caller.
        return pReference->Clone();
    }

    orra::Vector3d KivTemporaryDimensionCommonUtils::GetLengthDimensionDirection(orra::IDocument* pDoc,
                                                                                 const orra::ElementId& dimensionId)
    {
        // This default-constructed vector is the answer on each failing path, so the result is a
        // real direction only if the id belongs to a length dimension.
        orra::Vector3d direction;
        if (pDoc == nullptr)
        {
            KIV_DEBUG_WARN(L"invalid pDoc", kDate);
            return direction;
        }
        orra::IElement* pElement = pDoc->GetElement(dimensionId);
        // Testing this apart from the cast below keeps two failures distinct in the warnings: the
        // element is not a generic one, or it is generic but holds something other than a length
        // dimension.
        if (detail::AsGenericElement(pElement) == nullptr)
        {
            KIV_DEBUG_WARN(L"invalid pGenericElement", kDate);
            return direction;
        }
        ITemporaryLengthDimension* pDimension = CastExternalObject<ITemporaryLengthDimension>(pElement);
        if (pDimension == nullptr)
        {
            KIV_DEBUG_WARN(L"invalid pDimension", kDate);
            return direction;
        }
        return pDimension->GetDirection();
    }

    // ---- type tests ----------------------------------------------------------------------------
    const ITemporaryDimension* KivTemporaryDimensionCommonUtils::IsTemporaryDimension(const orra::IElement* pElement)
    {
        // In spite of the name the answer is a pointer: null means no, and anything else is the
        // dimension ready for use, so callers need no second cast. The tests that follow work the
        // same way for other interfaces.
        return CastExternalObject<ITemporaryDimension>(pElement);
    }

    const ITemporaryLengthDimension* KivTemporaryDimensionCommonUtils::IsLengthTemporaryDimension(
        const orra::IElement* pElement)
    {
        return CastExternalObject<ITemporaryLengthDimension>(pElement);
    }

    const ITemporaryArcDimension* KivTemporaryDimensionCommonUtils::IsArcTemporaryDimension(
        const orra::IElement* pElement)
    {
        return CastExternalObject<ITemporaryArcDimension>(pElement);
    }

    const ITemporaryArcBy3PtsDimension* KivTemporaryDimensionCommonUtils::IsArc3PtsDimension(
        const orra::IElement* pElement)
    {
        return CastExternalObject<ITemporaryArcBy3PtsDimension>(pElement);
    }

    const ITemporaryRadiusDimension* KivTemporaryDimensionCommonUtils::IsRadiumsDimension(
        const orra::IElement* pElement)
    {
        return CastExternalObject<ITemporaryRadiusDimension>(pElement);
    }

    // Chosen for non-const elements and gives write access to the grip point; the const overload
    // below gives read access only.
    ITemporaryDimensionGripPoint* KivTemporaryDimensionCommonUtils::CastToTemporaryDimensionGripPoint(
        orra::IElement* pElement)
    {
        return CastExternalObject<ITemporaryDimensionGripPoint>(pElement);
    }

    const ITemporaryDimensionGripPoint* KivTemporaryDimensionCommonUtils::CastToTemporaryDimensionGripPoint(
        const orra::IElement* pElement)
    {
        return CastExternalObject<ITemporaryDimensionGripPoint>(pElement);
    }

    bool KivTemporaryDimensionCommonUtils::IsCollaborationObject(const orra::IElement* pElement)
    {
        if (pElement == nullptr)
        {
            KIV_DEBUG_WARN(L"pElement为空", kDate);
            return false;
        }
        // Here the element itself is asked, not the object it holds. One of the three link
        // interfaces is enough, and the asking stops at the first that answers.
        return pElement->QueryObject(orra::ILinkElementProxy::ClassType()) != nullptr ||
               pElement->QueryObject(orra::ILinkDocumentElement::ClassType()) != nullptr ||
               pElement->QueryObject(orra::ILinkDocumentType::ClassType()) != nullptr;
    }

    // ---- through the element position service -------------------------------------------------
    bool KivTemporaryDimensionCommonUtils::GetElementReferencePoints(const orra::IElement* pElement,
                                                                     std::vector<orra::Vector3d>& points,
                                                                     const orra::IModelView* pModelView)
    {
        // Null arguments and anything already in points are left to the service; the callers in
        // this file pass an empty vector.
        return ITemporaryDimensionElementPositionManager::Get()->GetPositionPoints(pModelView, pElement, points);
    }

    orra::OwnerPtr<orra::IGeometry> KivTemporaryDimensionCommonUtils::GetElementPositionGeometry(
        const orra::IElement* pElement, const orra::IModelView* pModelView)
    {
        // Only the points that arrived count, not the service's answer.
        std::vector<orra::Vector3d> points;
        GetElementReferencePoints(pElement, points, pModelView);
        // Two points give a line and three an arc, as in CreatePositionCurveByControlPoint, but
        // these points come from the position service, which is also given the view.
        switch (points.size())
        {
        case 2:
            return orra::OwnerPtr<orra::IGeometry>(orra::ILine3d::Create(points[0], points[1]));
        case 3:
            return orra::OwnerPtr<orra::IGeometry>(orra::IArc3d::Create(points[0], points[1], points[2]));
        default:
            return orra::OwnerPtr<orra::IGeometry>();
        }
    }

    // Gives the place of a point along the element as a fraction of the curve's parameter range, 0
    // at the start and 1 at the end. factor is written only on success.
    bool KivTemporaryDimensionCommonUtils::GetPositionPointFactorOnGeometry(const orra::IElement* pElement,
                                                                            const orra::IModelView* pModelView,
                                                                            orra::Vector3d point, double& factor)
    {
        orra::OwnerPtr<orra::IGeometry> opGeometry = GetElementPositionGeometry(pElement, pModelView);
        if (!opGeometry)
            return false;
        // The result is typed as general geometry, so it is queried for its curve interface.
        // pCurve does not own the curve, and opGeometry has to stay alive until its last use.
        const auto* pCurve = static_cast<const orra::ICurve3d*>(opGeometry->QueryObject(orra::ICurve3d::ClassType()));
        if (pCurve == nullptr)
            return false;
        double parameter = 0.0;
        bool isOnCurve = false;
        // Finding a parameter is not enough: the point must also be reported as on the curve,
        // within the host's iteration tolerance.
        if (!pCurve->GetParameter(point, parameter, isOnCurve, orra::Constants::DISTANCE_ITERATION_EPS) || !isOnCurve)
            return false;
        // Two coinciding position points make a curve of no extent, on which no point has a
        // relative position.
        const double width = pCurve->GetEndParameter() - pCurve->GetStartParameter();
        if (std::abs(width) <= orra::Constants::DOUBLE_EPS)
            return false;
        // With a range from 2 to 10, parameter 4 gives (4 - 2) / 8 = 0.25. A falling range works
        // too, because the signs cancel: from 10 to 2, parameter 4 gives -6 / -8 = 0.75.
        factor = (parameter - pCurve->GetStartParameter()) / width;
        return true;
    }

    // Returns the unit vector from the first position point to the second, taken from the element
    // or, if it does not have exactly two points, from the nearest host that does. A zero vector
    // stands for no direction, so callers must test for it. An element with three points is passed
    // over in favour of its host.
    orra::Vector3d KivTemporaryDimensionCommonUtils::GetElementDir(const orra::IElement* pElement,
                                                                   const orra::IModelView* pModelView)
    {
        // Followed from element to host element; each element is asked once, so a host
        // relation leading back to an element already asked ends the search.
        std::vector<orra::ElementId> visited;
        for (const orra::IElement* pCurrent = pElement;;)
        {
            // Covers a null argument in the first turn and, in later turns, a host id for which
            // the document gave no element.
            if (pCurrent == nullptr)
            {
                KIV_DEBUG_WARN(L"pElement 为空", kDate);
                return orra::Vector3d::Zero;
            }
            if (pModelView == nullptr)
            {
                KIV_DEBUG_WARN(L"pModelView 为空", kDate);
                return orra::Vector3d::Zero;
            }
            // Made anew in each turn, so the points of one element cannot be counted together with
            // those of its host.
            std::vector<orra::Vector3d> points;
            // A failing service ends the search at once; the host is tried only when the service
            // succeeded with a number of points other than two.
            if (!GetElementReferencePoints(pCurrent, points, pModelView))
            {
                KIV_DEBUG_WARN(L"获取定位点失败", kDate);
                return orra::Vector3d::Zero;
            }
            if (points.size() == 2)
            {
                // Points nearer each other than the host's tolerance give no direction, nor do
                // points that are not finite (the tolerance test would let a NaN through).
                if (!points[0].IsFinite() || !points[1].IsFinite())
                    return orra::Vector3d::Zero;
                orra::Vector3d direction = points[1] - points[0];
                // One call scales the vector in place and supplies the length to test: (3,4,0) has
                // length 5 and becomes (0.6,0.8,0).
                if (direction.Normalize() <= orra::Constants::DOUBLE_EPS)
                    return orra::Vector3d::Zero;
                return direction;
            }
            const orra::ElementId hostId = pCurrent->GetHostElementId();
            // An invalid host id is the ordinary end of the chain and gives zero without a
            // warning.
            if (!hostId.IsValid())
                return orra::Vector3d::Zero;
            orra::IDocument* pDoc = pModelView->GetDocument();
            if (pDoc == nullptr)
            {
                KIV_DEBUG_WARN(L"pDoc为空", kDate);
                return orra::Vector3d::Zero;
            }
            // The current id is stored before the search, so an element that names itself as host
            // is caught at once. In a longer ring, with 5 hosted by 8 and 8 by 5, the first turn
            // stores 5 and moves on to 8; the second stores 8, finds 5 in the list and stops.
            visited.push_back(pCurrent->GetElementId());
            if (std::find(visited.begin(), visited.end(), hostId) != visited.end())
            {
                KIV_DEBUG_WARN(L"宿主构件成环", kDate);
                return orra::Vector3d::Zero;
            }
            pCurrent = pDoc->GetElement(hostId);
        }
    }
}
