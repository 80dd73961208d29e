#include "KivBenchKinds.h"

#include <cmath>

#include "ITemporaryDimension.h"
#include "ITemporaryDimensionGripPoint.h"
#include "ITemporaryDimensionReference.h"
#include "KivDimensionTestKit.h"
#include "KivTemporaryDimensionCommonUtils.h"
#include "OrraCoordinate3d.h"

namespace kivbench
{
    namespace
    {
        using orra::Vector3d;
        using RefPtr = orra::OwnerPtr<kiv::ITemporaryDimensionReference>;

        // The same values, kept from the optimiser: the arithmetic reads them as inputs it cannot
        // know and its results as outputs somebody reads.
        template <class... T>
        void Opaque(T&... values)
        {
            (benchmark::DoNotOptimize(values), ...);
        }

        // ---- the dimensions on a wall -----------------------------------------------------------
        // The wall's start, taken by a positioning reference on the wall's coordinate system (its
        // X axis along the wall): a dimension with it follows its wall.
        RefPtr OnWallStart(const orra::PlainElement* pWall)
        {
            return RefPtr(kiv::ITemporaryDimensionPositioningReference::Create(
                pWall, kiv::PositioningReferenceDirectionType::ElementCoordinateXAxis, Vector3d::Zero));
        }

        // A fixed point at an offset from the wall's start, its frame's Z axis along zAxis.
        RefPtr Fixed(const orra::PlainElement* pWall, const Vector3d& offset, const Vector3d& zAxis = Vector3d::UnitX)
        {
            const Vector3d start = pWall->GetElementPosition()->GetControlPoint(0);
            return RefPtr(
                kiv::ITemporaryDimensionDirectionReference::Create(orra::Coordinate3d(start + offset, zAxis)));
        }

        // The dimension's element id; its target element is the wall, set through the kind's own
        // interface where its creation takes none.
        orra::ElementId Made(kiv::ITemporaryDimension* pDimension, const orra::PlainElement* pWall)
        {
            if (pDimension == nullptr)
                return orra::ElementId::InvalidID;
            if (pDimension->GetTargetElementId() != pWall->GetElementId())
                pDimension->SetTargetElementId(pWall->GetElementId());
            return pDimension->GetOwnerElementId();
        }

        // The test kind of the tests: a dimension whose update computes nothing, so its figures
        // are those of the host and of the dimension framework alone.
        orra::ElementId MakeTestDimension(orra::ModelView* pView, const orra::PlainElement* pWall)
        {
            kivtest::TestDimension* pDimension = kivtest::InstallTestDimension(pView, pWall->GetElementId());
            return pDimension == nullptr ? orra::ElementId::InvalidID : pDimension->GetOwnerElementId();
        }

        // From a fixed point 20 west of the wall's start to the start itself.
        orra::ElementId MakeLength(orra::ModelView* pView, const orra::PlainElement* pWall,
                                   kiv::TemporaryDimensionDrivedType drivedType)
        {
            return Made(kiv::ITemporaryLengthDimension::Create(pView, OnWallStart(pWall),
                                                               Fixed(pWall, Vector3d(-20, 0, 0)), 1.0, drivedType,
                                                               pWall->GetElementId(), false),
                        pWall);
        }
        orra::ElementId MakeLengthDimension(orra::ModelView* pView, const orra::PlainElement* pWall)
        {
            return MakeLength(pView, pWall, kiv::TemporaryDimensionDrivedType::Default);
        }

        // The angle at the wall's start, from the vertex's X axis (the positioning reference's
        // frame has its Z along the wall, so its X across it, along Y) to a fixed point 100 east
        // of the start, its Z axis across the wall's: 90 degrees.
        orra::ElementId MakeArcDimension(orra::ModelView* pView, const orra::PlainElement* pWall)
        {
            return Made(kiv::ITemporaryArcDimension::Create(pView, Fixed(pWall, Vector3d(100, 0, 0), Vector3d::UnitY),
                                                            OnWallStart(pWall), 1.0),
                        pWall);
        }

        // The arc of the circle of radius 100 about a point 100 west of the wall's start, from the
        // start through the point at 45 degrees to the point 100 north of the centre.
        const double kHalfRoot2 = std::sqrt(0.5);
        orra::ElementId MakeArc3PtsDimension(orra::ModelView* pView, const orra::PlainElement* pWall)
        {
            return Made(kiv::ITemporaryArcBy3PtsDimension::Create(
                            pView, OnWallStart(pWall), Fixed(pWall, Vector3d(-100, 100, 0)),
                            Fixed(pWall, Vector3d(-100 + 100 * kHalfRoot2, 100 * kHalfRoot2, 0)), 1.0),
                        pWall);
        }

        // The radius from a fixed centre 100 west of the wall's start to the start, on the arc.
        orra::ElementId MakeRadiusDimension(orra::ModelView* pView, const orra::PlainElement* pWall)
        {
            return Made(kiv::ITemporaryRadiusDimension::Create(pView, OnWallStart(pWall),
                                                               Fixed(pWall, Vector3d(-100, 0, 0)), 1.0),
                        pWall);
        }

        // The length dimension with its two grip points (driven type 2 with the wall as target).
        orra::ElementId MakeLengthDimensionWithGrips(orra::ModelView* pView, const orra::PlainElement* pWall)
        {
            return MakeLength(pView, pWall, kiv::TemporaryDimensionDrivedType::WithGripPoints);
        }

        // The creation makes the dimension's element, then its target end's grip, then its other
        // end's: the target end's grip, or InvalidID.
        orra::ElementId TargetGripOf(const orra::Document& document, const orra::ElementId& dimension)
        {
            const orra::ElementId grip(dimension.AsInt64() + 1);
            const kiv::ITemporaryDimensionGripPoint* pGrip =
                kiv::KivTemporaryDimensionCommonUtils::CastToTemporaryDimensionGripPoint(document.GetElement(grip));
            return pGrip != nullptr && pGrip->GetTemporaryDimensionId() == dimension &&
                           pGrip->GetGripPointType() == kiv::TemporaryDimensionGripPointType::TargetEnd
                       ? grip
                       : orra::ElementId::InvalidID;
        }

        // The total move since the drag began, alternating between two: each step of a drag hands
        // the host's move driver the whole move so far.
        Vector3d TotalDragMove(int64_t iteration) { return Vector3d((iteration & 1) ? -3.0 : -8.0, 1.0, 0.0); }

        bool DragStep(orra::Document& document, const orra::ElementId& grip, int64_t iteration)
        {
            return document.MoveElement(grip, TotalDragMove(iteration));
        }

        // ---- the bare arithmetic ----------------------------------------------------------------
        // The plan view's work plane: through the origin, looking down.
        const Vector3d kPlaneOrigin(0, 0, 0), kViewDirection(0, 0, -1);

        Vector3d ToPlane(const Vector3d& p, const Vector3d& n, const Vector3d& planeOrigin)
        {
            return p - n * (p - planeOrigin).Dot(n);
        }

        // The length data: the two origins projected onto the work plane, the measuring axis in
        // it, the dimension points along the witness direction and the other end by one more
        // projection.
        void LengthArithmetic()
        {
            Vector3d targetOrigin(0, 0, 0), otherOrigin(-20, 0, 0), zAxis(1, 0, 0);
            Vector3d planeOrigin = kPlaneOrigin, viewDirection = kViewDirection;
            double viewScale = 1.0;
            Opaque(targetOrigin, otherOrigin, zAxis, planeOrigin, viewDirection, viewScale);
            const Vector3d n = -viewDirection;
            const Vector3d p = ToPlane(targetOrigin, n, planeOrigin);
            const Vector3d q = ToPlane(otherOrigin, n, planeOrigin);
            const Vector3d axis = (zAxis - n * zAxis.Dot(n)).Normalized();
            Vector3d d = (axis * (q - p).Dot(axis)).Normalized();
            const Vector3d w = n.Cross(d).Normalized();
            Vector3d a = p + w * (16.0 * viewScale);
            Vector3d t = a + w * (52.0 * viewScale);
            Vector3d o = t + d * (q - t).Dot(d);
            Vector3d b = q + (o - q).Normalized() * (16.0 * viewScale);
            Opaque(a, t, o, b, d);
        }

        // The points of a dimension arc and its witness lines, as the arc kinds' data stores them.
        struct ArcPoints
        {
            Vector3d T, O, M, Mid, C, Tws, Twe, Ows, Owe, Dt, Do;
        };

        void WitnessLines(ArcPoints& r, double radius, double s, bool otherFromCentre)
        {
            r.T = r.C + r.Dt * radius;
            r.O = r.C + r.Do * radius;
            r.Mid = r.C + r.M * radius;
            r.Tws = r.T - r.Dt * (36.0 * s);
            r.Twe = r.T + r.Dt * (8.0 * s);
            r.Ows = otherFromCentre ? r.C : r.O - r.Do * (36.0 * s);
            r.Owe = r.O + r.Do * (8.0 * s);
        }

        // The arc data: the vertex and the target projected, the target's direction and distance,
        // the radius, the middle direction (the bisector), the ends and the witness lines.
        void ArcArithmetic()
        {
            Vector3d target(100, 0, 0), vertex(0, 0, 0), xAxis(0, 1, 0);
            Vector3d planeOrigin = kPlaneOrigin, viewDirection = kViewDirection;
            double viewScale = 1.0;
            Opaque(target, vertex, xAxis, planeOrigin, viewDirection, viewScale);
            const Vector3d n = -viewDirection;
            ArcPoints r;
            const Vector3d t = ToPlane(target, n, planeOrigin);
            r.C = ToPlane(vertex, n, planeOrigin);
            const Vector3d d = t - r.C;
            const double distance = d.Length();
            r.Dt = d / distance;
            r.Do = xAxis;
            r.M = (r.Do + r.Dt).Normalized();
            WitnessLines(r, distance + 52.0 * viewScale, viewScale, true);
            Opaque(r);
        }

        // The three-point arc data: the three points projected, the centre of their circle and
        // its radius, the middle of the arc from the start through the on-arc point to the end (by
        // its angles about the normal), the directions, the ends and the witness lines.
        void Arc3PtsArithmetic()
        {
            Vector3d start(0, 0, 0), end(-100, 100, 0), onArc(-100 + 100 * kHalfRoot2, 100 * kHalfRoot2, 0);
            Vector3d planeOrigin = kPlaneOrigin, viewDirection = kViewDirection;
            double viewScale = 1.0;
            Opaque(start, end, onArc, planeOrigin, viewDirection, viewScale);
            const Vector3d normal = -viewDirection;
            ArcPoints r;
            const Vector3d p0 = ToPlane(start, normal, planeOrigin), p1 = ToPlane(end, normal, planeOrigin),
                           p2 = ToPlane(onArc, normal, planeOrigin);
            const Vector3d a = p1 - p0, b = p2 - p0, axb = a.Cross(b);
            r.C = p0 + (b * a.SqrLength() - a * b.SqrLength()).Cross(axb) / (2.0 * axb.SqrLength());
            const Vector3d n = -axb / axb.Length();
            const double radius = (p0 - r.C).Length();
            const Vector3d x = (p0 - r.C) / radius, y = n.Cross(x);
            const Vector3d v = p1 - r.C;
            double angle = std::atan2(v.Dot(y), v.Dot(x));
            if (angle < 0)
                angle += 2.0 * 3.14159265358979323846;
            r.M = x * std::cos(0.5 * angle) + y * std::sin(0.5 * angle);
            r.Dt = x;
            r.Do = v / radius;
            WitnessLines(r, radius + 52.0 * viewScale, viewScale, false);
            Opaque(r);
        }

        // The radius data: both origins projected onto the work plane, the unit radial direction,
        // the direction across it and the arrow's two corners.
        void RadiusArithmetic()
        {
            Vector3d onArc(0, 0, 0), centre(-100, 0, 0);
            Vector3d planeOrigin = kPlaneOrigin, viewDirection = kViewDirection;
            double viewScale = 1.0;
            Opaque(onArc, centre, planeOrigin, viewDirection, viewScale);
            const Vector3d n = -viewDirection;
            Vector3d p = ToPlane(onArc, n, planeOrigin);
            Vector3d c = ToPlane(centre, n, planeOrigin);
            const Vector3d d = (p - c).Normalized();
            const double s = viewScale * 10.0;
            Vector3d b = d.Cross(n).Normalized();
            Vector3d left = p - d * (2.0 * s) + b * (0.5 * s);
            Vector3d right = p - d * (2.0 * s) - b * (0.5 * s);
            Opaque(c, p, b, left, right);
        }

        // The drag rule: the dragged point projected onto the work plane along the view
        // direction; the target axis taken into the plane; the measured part of the grips' span
        // and the drag's part along the measured direction (two decompositions).
        void DragArithmetic()
        {
            static int64_t s_iteration = 0;
            Vector3d base(0, 16, 0), other(-20, 16, 0), targetAxis(1, 0, 0);
            Vector3d planeOrigin = kPlaneOrigin, viewDirection = kViewDirection;
            Opaque(base, other, targetAxis, planeOrigin, viewDirection);
            const Vector3d point = base + TotalDragMove(s_iteration++);
            const Vector3d n = -viewDirection;
            const double s = (planeOrigin - point).Dot(n) / viewDirection.Dot(n);
            Vector3d mouse = point + viewDirection * s;
            const Vector3d axis = (targetAxis - n * targetAxis.Dot(n)).Normalized();
            const Vector3d measured = axis * (other - base).Dot(axis);
            const double length = measured.Length();
            const Vector3d unit = measured / length;
            const double along = (mouse - base).Dot(unit);
            Vector3d shadow = base + unit * along;
            Opaque(mouse, shadow);
        }
    }

    DimensionStep::DimensionStep(const Kind& kind, orra::Document& document, const orra::ElementId& dimension)
        : m_kind(&kind), m_pDocument(&document),
          m_element(kind.StepElement != nullptr ? kind.StepElement(document, dimension) : dimension)
    {
        orra::IElement* pElement = document.GetElement(m_element);
        m_pDimension = kiv::ITemporaryDimension::Get(pElement);
        m_pShapes = pElement == nullptr ? nullptr : pElement->GetElementViewSpecificShapeComponent();
    }

    const std::vector<Kind>& Kinds()
    {
        static const std::vector<Kind> s_kinds = {
            {"Test", &MakeTestDimension, nullptr},
            {"Length", &MakeLengthDimension, &LengthArithmetic},
            {"Arc", &MakeArcDimension, &ArcArithmetic},
            {"Arc3Pts", &MakeArc3PtsDimension, &Arc3PtsArithmetic},
            {"Radius", &MakeRadiusDimension, &RadiusArithmetic},
            // The step is a drag of the target end's grip through the host's move driver.
            {"GripDrag", &MakeLengthDimensionWithGrips, &DragArithmetic, &TargetGripOf, &DragStep},
        };
        return s_kinds;
    }

    const Kind* FindKind(const std::string& name)
    {
        for (const Kind& kind : Kinds())
            if (kind.Name == name)
                return &kind;
        return nullptr;
    }
}
