/*
 * Computes and stores the geometry that both angle dimensions are drawn and measured from: three
 * points on the dimension arc, its centre, two witness lines and the view's directions. InitData
 * recognises the kind and calls the matching Init method, which reduces the references to a
 * DimensionArc; StoreDimensionArc then places the points, checks them and writes them. A
 * computation that fails writes no geometry, so earlier points stay behind with the validity flag
 * cleared, and readers have to ask for validity first.
 */
#include "KivTemporaryArcDimensionData.h"

#include <cmath>

#include "ITemporaryDimensionReference.h"
#include "KivTemporaryArc3PtsDimension.h"
#include "KivTemporaryArcDimension.h"
#include "KivTemporaryDimensionClassType.h"
#include "KivTemporaryDimensionCommonUtils.h"
#include "KivTemporaryDimensionDebug.h"
#include "KivTemporaryDimensionGraphicsUtils.h"
#include "KivTemporaryDimensionNotifiedWrite.h"
#include "KivTemporaryDimensionProxyReference.h"
#include "KivTemporaryDimensionSchemaRegistration.h"
#include "OrraAlgorithmProject.h"
#include "OrraArc3d.h"
#include "OrraConstants.h"
#include "OrraCoordinate3d.h"
#include "OrraMathUtils.h"
#include "OrraModelView.h"
#include "OrraPlane.h"

namespace kiv
{
    namespace
    {
        const char* const kFullName = "kiv::TemporaryArcDimensionData";
        const wchar_t* const kDate = L"2020-11-23";
        // By how much (radians) the arc kind's arc may exceed half a turn.
        const double kSweepTolerance = 1e-9;

        // The distance of the middle point from the line through the two ends (from the first end
        // when they coincide).
        double ChordOffset(const orra::Vector3d& start, const orra::Vector3d& end, const orra::Vector3d& middle)
        {
            const orra::Vector3d chord = end - start;
            const double length = chord.Length();
            const orra::Vector3d toMiddle = middle - start;
            // The cross product's length is the area of the parallelogram on the two vectors, and
            // dividing it by the chord leaves its height. For ends (0, 0) and (10, 0) and middle
            // (5, 2) that is 20 / 10 = 2. The length test keeps coinciding ends from dividing by
            // zero.
            return length > 0.0 ? toMiddle.Cross(chord).Length() / length : toMiddle.Length();
        }

        bool ProjectOntoPlane(const orra::Vector3d& point, const orra::IPlane* pPlane, orra::Vector3d& projected)
        {
            // The projection call also yields plane coordinates, which are not needed here and are
            // dropped.
            orra::Vector2d uv;
            return orra::AlgorithmProject::Project(point, pPlane, uv, projected);
        }

        // The centre (second's origin in the work plane), second's X axis as given, the unit
        // direction from the centre towards first's origin in the work plane (first's X axis when
        // the two meet), the work plane's normal and the distance of the two projected origins.
        // Outputs are written only on success.
        bool CalcDirsByArc(const orra::Coordinate3d& first, const orra::Coordinate3d& second,
                           const orra::IModelView* pModelView, orra::Vector3d& centre, orra::Vector3d& secondAxis,
                           orra::Vector3d& firstDirection, orra::Vector3d& normal, double& radius)
        {
            if (pModelView == nullptr)
            {
                KIV_DEBUG_WARN(L"pModelView为空", kDate);
                return false;
            }
            orra::OwnerPtr<orra::IPlane> opWorkPlane = KivTemporaryDimensionCommonUtils::GetWorkPlane(pModelView);
            if (!opWorkPlane)
            {
                KIV_DEBUG_WARN(L"opWorkPlane为空", kDate);
                return false;
            }
            orra::Vector3d firstPoint;
            if (!ProjectOntoPlane(first.GetOrigin(), opWorkPlane.get(), firstPoint))
            {
                KIV_DEBUG_WARN(L"投影失败", kDate);
                return false;
            }
            orra::Vector3d secondPoint;
            if (!ProjectOntoPlane(second.GetOrigin(), opWorkPlane.get(), secondPoint))
            {
                KIV_DEBUG_WARN(L"投影失败", kDate);
                return false;
            }
            // Every step that can fail lies above this line, which is what keeps the outputs
            // untouched on failure. A new check has to go before it.
            centre = secondPoint;
            // Measured between the projected points, so height above the work plane does not
            // count. In the plane z = 0, origins (3, 4, 7) and (0, 0, 2) are 5 apart, not 7.07.
            radius = orra::Vector3dUtils::Distance(firstPoint, secondPoint);
            normal = opWorkPlane->GetNormal();
            // The comparison keeps a zero vector out of Normalized. When the points meet exactly
            // the distance is zero and InitByArcDimension gives up, so the fallback only keeps the
            // output defined.
            firstDirection = firstPoint != secondPoint ? (firstPoint - secondPoint).Normalized() : first.GetX();
            // StoreDimensionArc multiplies this axis by the radius to find the arc's other end, so
            // it counts as being of unit length.
            secondAxis = second.GetX();
            return true;
        }

        // Two sides point the same way: their angle is zero within the tolerance, the first as
        // given, whatever its length.
        bool IsSameDirection(const orra::Vector3d& first, const orra::Vector3d& second)
        {
            // IsParallel also holds for opposite vectors, and the sign of the dot product tells
            // the two cases apart. (1, 0) and (-1, 0) are parallel with a dot product of -1, so
            // half a turn is kept as a real angle.
            return orra::Vector3dUtils::IsParallel(first, second, orra::Constants::DOUBLE_EPS) &&
                   first.Dot(second) > 0.0;
        }
    }

    // Fourteen vectors are registered in a chain, each entry naming the adder of the next. A new
    // one needs a link here, a setter, a write in StoreDimensionArc and a zero in Clear, or a
    // cleared object would keep its old value.
    KIV_NDB_CLASS_DEFINE(TemporaryArcDimensionData, kFullName, orra::NdbObjectSchematic, "orra::NdbObjectSchematic",
                         L"ACA7F177 - 088A - 4D34 - 89D0 - 89A8A79BF8A1", AddNdbDimensionLineTargetPtProperty)
    KIV_NDB_PROPERTY(TemporaryArcDimensionData, kFullName, DimensionLineTargetPt, L"orra::Vector3d",
                     AddNdbDimensionLineOtherPtProperty)
    KIV_NDB_PROPERTY(TemporaryArcDimensionData, kFullName, DimensionLineOtherPt, L"orra::Vector3d",
                     AddNdbDimensionLineMiddlePtProperty)
    KIV_NDB_PROPERTY(TemporaryArcDimensionData, kFullName, DimensionLineMiddlePt, L"orra::Vector3d",
                     AddNdbDimensionLineMiddleDirectionProperty)
    KIV_NDB_PROPERTY(TemporaryArcDimensionData, kFullName, DimensionLineMiddleDirection, L"orra::Vector3d",
                     AddNdbDimensionCenterPtProperty)
    KIV_NDB_PROPERTY(TemporaryArcDimensionData, kFullName, DimensionCenterPt, L"orra::Vector3d",
                     AddNdbTargetWitnessLineStartPtProperty)
    KIV_NDB_PROPERTY(TemporaryArcDimensionData, kFullName, TargetWitnessLineStartPt, L"orra::Vector3d",
                     AddNdbTargetWitnessLineEndPtProperty)
    KIV_NDB_PROPERTY(TemporaryArcDimensionData, kFullName, TargetWitnessLineEndPt, L"orra::Vector3d",
                     AddNdbOtherWitnessLineStartPtProperty)
    KIV_NDB_PROPERTY(TemporaryArcDimensionData, kFullName, OtherWitnessLineStartPt, L"orra::Vector3d",
                     AddNdbOtherWitnessLineEndPtProperty)
    KIV_NDB_PROPERTY(TemporaryArcDimensionData, kFullName, OtherWitnessLineEndPt, L"orra::Vector3d",
                     AddNdbTargetWitnessLineDirectionProperty)
    KIV_NDB_PROPERTY(TemporaryArcDimensionData, kFullName, TargetWitnessLineDirection, L"orra::Vector3d",
                     AddNdbOtherWitnessLineDirectionProperty)
    KIV_NDB_PROPERTY(TemporaryArcDimensionData, kFullName, OtherWitnessLineDirection, L"orra::Vector3d",
                     AddNdbViewDirectionProperty)
    KIV_NDB_PROPERTY(TemporaryArcDimensionData, kFullName, ViewDirection, L"orra::Vector3d",
                     AddNdbRightDirectionProperty)
    KIV_NDB_PROPERTY(TemporaryArcDimensionData, kFullName, RightDirection, L"orra::Vector3d", AddNdbUpDirectionProperty)
    KIV_NDB_PROPERTY(TemporaryArcDimensionData, kFullName, UpDirection, L"orra::Vector3d", KIV_NDB_NO_PROPERTY)

    TemporaryArcDimensionData::TemporaryArcDimensionData() = default;

    TemporaryArcDimensionData::~TemporaryArcDimensionData() = default;

    // The setters from here on each store one property with notification; they neither check the
    // value nor touch the validity flag. The values depend on one another, so they should be
    // changed as a set, as StoreDimensionArc and Clear do.
    void TemporaryArcDimensionData::SetDimensionLineTargetPt(const orra::Vector3d& point)
    {
        NotifiedWrite(this, DimensionLineTargetPt, point);
    }
    void TemporaryArcDimensionData::SetDimensionLineOtherPt(const orra::Vector3d& point)
    {
        NotifiedWrite(this, DimensionLineOtherPt, point);
    }
    void TemporaryArcDimensionData::SetDimensionLineMiddlePt(const orra::Vector3d& point)
    {
        NotifiedWrite(this, DimensionLineMiddlePt, point);
    }
    void TemporaryArcDimensionData::SetDimensionLineMiddleDirection(const orra::Vector3d& direction)
    {
        NotifiedWrite(this, DimensionLineMiddleDirection, direction);
    }
    void TemporaryArcDimensionData::SetDimensionCenterPt(const orra::Vector3d& point)
    {
        NotifiedWrite(this, DimensionCenterPt, point);
    }
    void TemporaryArcDimensionData::SetTargetWitnessLineStartPt(const orra::Vector3d& point)
    {
        NotifiedWrite(this, TargetWitnessLineStartPt, point);
    }
    void TemporaryArcDimensionData::SetTargetWitnessLineEndPt(const orra::Vector3d& point)
    {
        NotifiedWrite(this, TargetWitnessLineEndPt, point);
    }
    void TemporaryArcDimensionData::SetOtherWitnessLineStartPt(const orra::Vector3d& point)
    {
        NotifiedWrite(this, OtherWitnessLineStartPt, point);
    }
    void TemporaryArcDimensionData::SetOtherWitnessLineEndPt(const orra::Vector3d& point)
    {
        NotifiedWrite(this, OtherWitnessLineEndPt, point);
    }
    void TemporaryArcDimensionData::SetTargetWitnessLineDirection(const orra::Vector3d& direction)
    {
        NotifiedWrite(this, TargetWitnessLineDirection, direction);
    }
    void TemporaryArcDimensionData::SetOtherWitnessLineDirection(const orra::Vector3d& direction)
    {
        NotifiedWrite(this, OtherWitnessLineDirection, direction);
    }
    void TemporaryArcDimensionData::SetViewDirection(const orra::Vector3d& direction)
    {
        NotifiedWrite(this, ViewDirection, direction);
    }
    void TemporaryArcDimensionData::SetRightDirection(const orra::Vector3d& direction)
    {
        NotifiedWrite(this, RightDirection, direction);
    }
    void TemporaryArcDimensionData::SetUpDirection(const orra::Vector3d& direction)
    {
        NotifiedWrite(this, UpDirection, direction);
    }

    // The dimension arc's centre and radius, the directions from the centre towards its two ends
    // and its middle, and where the other witness line starts.
    struct TemporaryArcDimensionData::DimensionArc
    {
        // For the arc kind this is the other reference's origin in the work plane, for the
        // three-point kind the centre of the circle through the three projected origins.
        orra::Vector3d Centre;
        // The radius at which the arc is drawn, which is generally not the distance of the
        // references from the centre.
        double Radius = 0.0;
        // Expected to be of unit length, like the next two, since each is multiplied by the
        // radius. In the three-point kind the start reference takes the target's part and the end
        // reference the other's.
        orra::Vector3d TargetDirection;
        orra::Vector3d OtherDirection;
        // Decides which of the two arcs between the ends is meant. With ends towards (1, 0) and
        // (0, 1), a middle towards (0.71, 0.71) means 90 degrees and one towards (-0.71, -0.71)
        // means 270.
        orra::Vector3d MiddleDirection;
        // The arc kind's other witness line starts at the centre, the three-point kind's inside
        // the arc like the target one.
        bool OtherWitnessFromCentre = false;
        // The arc kind spans the angle between its sides: at most half a turn.
        bool AtMostHalfTurn = false;
    };

    bool TemporaryArcDimensionData::StoreDimensionArc(const DimensionArc& arc, const orra::IModelView& modelView,
                                                      double viewScale)
    {
        const double extension = TemporaryDimensionGraphicsUtils::GetWitnessLineExtension() * viewScale;
        const double length = TemporaryDimensionGraphicsUtils::GetWitnessLineLength() * viewScale;
        const orra::Vector3d& centre = arc.Centre;
        // The ends and the middle are all laid at the same radius, so that the circle rebuilt from
        // them further down is the one intended.
        const orra::Vector3d target = centre + arc.TargetDirection * arc.Radius;
        const orra::Vector3d other = centre + arc.OtherDirection * arc.Radius;
        const orra::Vector3d middle = centre + arc.MiddleDirection * arc.Radius;
        // The witness line crosses the arc: it starts inside and ends outside. With centre (0, 0),
        // direction (1, 0), radius 12, a scaled length of 3 and a scaled extension of 1, it runs
        // from (9, 0) to (13, 0), with the arc's end at (12, 0).
        const orra::Vector3d targetWitnessStart = target - arc.TargetDirection * length;
        const orra::Vector3d targetWitnessEnd = target + arc.TargetDirection * extension;
        const orra::Vector3d otherWitnessStart =
            arc.OtherWitnessFromCentre ? centre : other - arc.OtherDirection * length;
        const orra::Vector3d otherWitnessEnd = other + arc.OtherDirection * extension;
        // The view's directions as they are at this moment; the stored copies change only with the
        // next computation or with Clear.
        const orra::Vector3d viewDirection = modelView.GetViewDirection();
        const orra::Vector3d rightDirection = modelView.GetRightDirection();
        const orra::Vector3d upDirection = modelView.GetUpDirection();

        // All values are checked before the first one is written, so an infinite radius or a NaN
        // direction cannot leave half-replaced geometry. The comparisons further down are negated
        // as a whole for a like reason: a NaN makes them refuse the arc rather than let it
        // through.
        if (!AreFinite({target, other, middle, arc.MiddleDirection, centre, targetWitnessStart, targetWitnessEnd,
                        otherWitnessStart, otherWitnessEnd, arc.TargetDirection, arc.OtherDirection, viewDirection,
                        rightDirection, upDirection},
                       {arc.Radius}))
            return false;
        // An arc of no size, or ends and middle on one line, would draw and measure nothing. What is
        // drawn and measured is the arc rebuilt from the three stored points, so the middle point
        // must stand off the chord by more than the rounding of the coordinates: far from the
        // origin, a tiny angle's middle point is rounded by more than the arc bends, and the points
        // would rebuild into another circle. The arc kind spans at most half a turn.
        if (!(ChordOffset(target, other, middle) > RoundingOf({target, other, middle})))
            return false;
        // At radius 10, an angle of 90 degrees puts the middle about 2.93 off the chord. An angle
        // of 1e-6 radians puts it only about 1.25e-12 off, far below the spacing of doubles near
        // 1e6, about 1.2e-10. The arc is rebuilt with the middle as the last argument, the same
        // order as in InitByArc3PtsDimension.
        const orra::OwnerPtr<orra::IArc3d> opRebuilt = orra::IArc3d::Create(target, other, middle);
        if (!opRebuilt)
            return false;
        // The arc kind's middle lies within the smaller angle, so a larger sweep means that
        // rounding has turned the points into another arc. Opposite sides sweep exactly half a
        // turn, which the tolerance lets pass. For the three-point kind the flag is false and a
        // sweep of 270 degrees is accepted.
        if (arc.AtMostHalfTurn &&
            !(opRebuilt->GetEndAngle() - opRebuilt->GetStartAngle() <= orra::Constants::MATH_PI + kSweepTolerance))
            return false;

        // Nothing from here on returns false, so a refused arc leaves the previous set complete
        // and an accepted one replaces all of it.
        SetDimensionLineTargetPt(target);
        SetDimensionLineOtherPt(other);
        SetDimensionLineMiddlePt(middle);
        SetDimensionLineMiddleDirection(arc.MiddleDirection);
        SetDimensionCenterPt(centre);
        SetTargetWitnessLineStartPt(targetWitnessStart);
        SetTargetWitnessLineEndPt(targetWitnessEnd);
        SetOtherWitnessLineStartPt(otherWitnessStart);
        SetOtherWitnessLineEndPt(otherWitnessEnd);
        SetTargetWitnessLineDirection(arc.TargetDirection);
        SetOtherWitnessLineDirection(arc.OtherDirection);
        SetViewDirection(viewDirection);
        SetRightDirection(rightDirection);
        SetUpDirection(upDirection);
        return true;
    }

    // Goes further than a failed computation, which keeps the old vectors and only loses the flag:
    // here the geometry is zeroed too. The answer is true in every case.
    bool TemporaryArcDimensionData::Clear()
    {
        SetDimensionLineTargetPt(orra::Vector3d::Zero);
        SetDimensionLineOtherPt(orra::Vector3d::Zero);
        SetDimensionLineMiddlePt(orra::Vector3d::Zero);
        SetDimensionLineMiddleDirection(orra::Vector3d::Zero);
        SetDimensionCenterPt(orra::Vector3d::Zero);
        SetTargetWitnessLineStartPt(orra::Vector3d::Zero);
        SetTargetWitnessLineEndPt(orra::Vector3d::Zero);
        SetOtherWitnessLineStartPt(orra::Vector3d::Zero);
        SetOtherWitnessLineEndPt(orra::Vector3d::Zero);
        SetTargetWitnessLineDirection(orra::Vector3d::Zero);
        SetOtherWitnessLineDirection(orra::Vector3d::Zero);
        SetViewDirection(orra::Vector3d::Zero);
        SetRightDirection(orra::Vector3d::Zero);
        SetUpDirection(orra::Vector3d::Zero);
        // Zero vectors are no usable directions, so the flag must go together with them.
        SetIsValid(false);
        return true;
    }

    bool TemporaryArcDimensionData::InitData(TemporaryDimensionBase* pDimension)
    {
        if (pDimension == nullptr)
        {
            KIV_DEBUG_WARN(L"异常标注类型", kDate);
            return false;
        }
        bool computed = false;
        // QueryObject hands back an untyped pointer, which is cast straight to the class whose
        // type was asked for, so the type in the query and the type in the cast must be changed
        // together. Casting to const makes the Init methods pick the const getters of the
        // references.
        if (const void* pArc = pDimension->QueryObject(TemporaryArcDimension::ClassType()))
            computed = InitByArcDimension(static_cast<const TemporaryArcDimension*>(pArc));
        else if (const void* pArc3pts = pDimension->QueryObject(TemporaryArc3PtsDimension::ClassType()))
            computed = InitByArc3PtsDimension(static_cast<const TemporaryArc3PtsDimension*>(pArc3pts));
        else
        {
            KIV_DEBUG_WARN(L"异常标注类型", kDate);
            return false;
        }
        // Reached only for the two known kinds; a null dimension or another kind has returned
        // already and leaves the flag as it was. Setting it after failures too matters, because
        // the old arc is still stored and would otherwise go on counting as valid.
        SetIsValid(computed);
        return computed;
    }

    bool TemporaryArcDimensionData::InitByArcDimension(const TemporaryArcDimension* pArcDimension)
    {
        if (pArcDimension == nullptr)
        {
            KIV_DEBUG_WARN(L"pArcDimension为空", kDate);
            return false;
        }
        // The view and both references are needed before any geometry, and each one missing gives
        // a warning and false. No member has been written by then.
        const orra::IModelView* pModelView = pArcDimension->GetModelView();
        if (pModelView == nullptr)
        {
            KIV_DEBUG_WARN(L"pModelView为空", kDate);
            return false;
        }
        const ITemporaryDimensionReference* pTargetRef = pArcDimension->GetTargetRef();
        if (pTargetRef == nullptr)
        {
            KIV_DEBUG_WARN(L"pTargetRef为空", kDate);
            return false;
        }
        const ITemporaryDimensionReference* pOtherRef = pArcDimension->GetOtherRef();
        if (pOtherRef == nullptr)
        {
            KIV_DEBUG_WARN(L"pOtherRef为空", kDate);
            return false;
        }
        const orra::Coordinate3d otherCoordinate = pOtherRef->GetReferenceCoordinate(pModelView);
        const orra::Coordinate3d targetCoordinate = pTargetRef->GetReferenceCoordinate(pModelView);

        DimensionArc arc{};
        orra::Vector3d normal;
        double distance = 0.0;
        // The order of the arguments decides the geometry: the target goes in as first and the
        // other reference as second, so the centre is the other's origin and the first side its X
        // axis. The distance received here is not yet the radius to draw.
        if (!CalcDirsByArc(targetCoordinate, otherCoordinate, pModelView, arc.Centre, arc.OtherDirection,
                           arc.TargetDirection, normal, distance))
        {
            KIV_DEBUG_WARN(L"圆心计算失败", kDate);
            return false;
        }
        // Without a distance there is no direction from the vertex to the target. This and the
        // zero angle below answer false without a warning, unlike missing inputs or failed
        // projections.
        if (orra::MathUtils::IsEqual(distance, 0.0, orra::Constants::DOUBLE_EPS))
            return false;
        // A zero angle, the other side's X axis taken as given (not as it shows in the view).
        if (IsSameDirection(arc.OtherDirection, arc.TargetDirection))
            return false;

        const double viewScale = pArcDimension->GetViewScale();
        // A proxy target gets a radius that depends on the view scale alone, however far away its
        // origin is. For another target the arc lies beyond its origin: at distance 10, with an
        // offset of 2 and scale 1, the radius is 12.
        const bool isProxyTarget = pTargetRef->QueryObject(TemporaryDimensionProxyReference::ClassType()) != nullptr;
        arc.Radius = isProxyTarget ? TemporaryDimensionGraphicsUtils::GetArcRadiu() * viewScale
                                   : distance + TemporaryDimensionGraphicsUtils::GetDimesionOffset() * viewScale;
        // Opposite sides have no bisector: the middle lies a quarter turn from the other side.
        orra::Vector3d middleDirection = arc.OtherDirection + arc.TargetDirection;
        // The sum of two unit vectors points into the smaller angle between them: (1, 0) and (0,
        // 1) give (1, 1), the bisector once normalised. (1, 0, 0) and (-1, 0, 0) cancel out, and
        // with the normal (0, 0, 1) the cross product gives (0, 1, 0).
        if (middleDirection.IsZero(orra::Constants::DOUBLE_EPS))
            middleDirection = normal.Cross(arc.OtherDirection);
        arc.MiddleDirection = middleDirection.Normalized();
        arc.OtherWitnessFromCentre = true;
        arc.AtMostHalfTurn = true;
        return StoreDimensionArc(arc, *pModelView, viewScale);
    }

    bool TemporaryArcDimensionData::InitByArc3PtsDimension(const TemporaryArc3PtsDimension* pArc3ptsDimension)
    {
        if (pArc3ptsDimension == nullptr)
        {
            KIV_DEBUG_WARN(L"pArc3ptsDimension为空", kDate);
            return false;
        }
        const orra::IModelView* pModelView = nullptr;
        // The call also fills in pModelView, which starts out null. It may be used only once a
        // plane has come back, and the dereference in the last line rests on this check.
        const orra::OwnerPtr<orra::IPlane> opWorkPlane =
            GetComputationWorkPlane(*pArc3ptsDimension, KIV_WARN_SITE(kDate), pModelView);
        if (!opWorkPlane)
            return false;
        const ITemporaryDimensionReference* pStartRef = pArc3ptsDimension->GetStartRef();
        if (pStartRef == nullptr)
        {
            KIV_DEBUG_WARN(L"pStartRef为空", kDate);
            return false;
        }
        const ITemporaryDimensionReference* pEndRef = pArc3ptsDimension->GetEndRef();
        if (pEndRef == nullptr)
        {
            KIV_DEBUG_WARN(L"pEndRef为空", kDate);
            return false;
        }
        const ITemporaryDimensionReference* pOnArcRef = pArc3ptsDimension->GetOnArcRef();
        if (pOnArcRef == nullptr)
        {
            KIV_DEBUG_WARN(L"pOnArcRef为空", kDate);
            return false;
        }
        orra::Vector3d points[3];
        // Start, end, on-arc is the order in which IArc3d::Create takes its points below, the one
        // between the ends last.
        const ITemporaryDimensionReference* references[3] = {pStartRef, pEndRef, pOnArcRef};
        for (int i = 0; i < 3; ++i)
        {
            // Projecting before the arc is built makes it the arc as seen in the view; a reference
            // above or below the work plane counts by its projected point.
            if (!ProjectOntoPlane(references[i]->GetReferenceCoordinate(pModelView).GetOrigin(), opWorkPlane.get(),
                                  points[i]))
            {
                KIV_DEBUG_WARN(L"投影失败", kDate);
                return false;
            }
        }
        const orra::Vector3d& start = points[0];
        const orra::Vector3d& end = points[1];
        // Has to come before the arc is built: with start and end in one place at most two
        // distinct points are left, and endlessly many circles pass through them.
        if (orra::Vector3dUtils::IsEqual(start, end, orra::Constants::DOUBLE_EPS))
            return false;
        orra::OwnerPtr<orra::IArc3d> opArc = orra::IArc3d::Create(start, end, points[2]);
        if (!opArc)
        {
            KIV_DEBUG_WARN(L"生成圆弧失败", kDate);
            return false;
        }

        DimensionArc arc{};
        arc.Centre = opArc->GetCenter();
        arc.TargetDirection = (start - arc.Centre).Normalized();
        arc.OtherDirection = (end - arc.Centre).Normalized();
        // Taken from the arc and not from the on-arc reference, which may sit near one end: on an
        // arc from 0 to 90 degrees with that reference at 10, the middle is still at 45. Adding
        // the two end directions would not do either, as for a sweep of 270 degrees the sum points
        // into the gap of 90.
        arc.MiddleDirection = (opArc->GetMiddlePoint() - arc.Centre).Normalized();
        const double viewScale = pArc3ptsDimension->GetViewScale();
        // Only the radius grows by the offset, while the centre and directions stay, so the angle
        // is unchanged. An arc of radius 10 with a scaled offset of 2 is drawn at 12 with the same
        // sweep.
        arc.Radius = opArc->GetRadius() + TemporaryDimensionGraphicsUtils::GetDimesionOffset() * viewScale;
        // AtMostHalfTurn is left at its default of false, so that sweeps beyond half a turn are
        // stored.
        arc.OtherWitnessFromCentre = false;
        return StoreDimensionArc(arc, *pModelView, viewScale);
    }
}
