// Projection of points and curves onto planes.
#include <atomic>

#include "OrraGeometryImpl.h"
#include "OrraMathUtils.h"

namespace orra
{
    namespace
    {
        // Process-wide state, atomic so that one thread may flip a switch while another projects.
        // Each public entry point reads its switch once on entry; the helpers below never look at
        // it.
        std::atomic<bool> s_pointProjectionFails{false};
        std::atomic<bool> s_curveProjectionFails{false};

        // The plane's frame, read once per projection.
        struct PlaneFrame
        {
            // The origin and in-plane axes give the parameters, the normal gives the height to
            // remove. The arithmetic below relies on X, Y and Normal being unit length and
            // perpendicular to one another.
            Vector3d Origin;
            Vector3d X;
            Vector3d Y;
            Vector3d Normal;
        };

        PlaneFrame GetFrame(const IPlane& plane)
        {
            Coordinate3d c = plane.GetCoordinate();
            return PlaneFrame{c.GetOrigin(), c.GetX(), c.GetY(), plane.GetNormal()};
        }

        // Reads each parameter as a dot product with a unit axis, so an offset along the normal
        // would drop out. With origin (1,2,0), X (1,0,0) and Y (0,1,0), the point (4,6,0) gives
        // (3,4).
        Vector2d ToParameters(const PlaneFrame& f, const Vector3d& inPlane)
        {
            Vector3d d = inPlane - f.Origin;
            return Vector2d(d.Dot(f.X), d.Dot(f.Y));
        }

        // Orthogonal projection without the test switch (curve projections use it too).
        bool ProjectOrthogonal(const Vector3d& point, const PlaneFrame& f, Vector2d& uv, Vector3d& out)
        {
            if (!point.IsFinite())
                return false;
            // Subtracts the signed height over the plane. For origin (0,0,0) and normal (0,0,1),
            // the point (3,4,5) has height 5 and lands on (3,4,0).
            Vector3d projected = point - f.Normal * (point - f.Origin).Dot(f.Normal);
            Vector2d parameters = ToParameters(f, projected);
            // Finite input can still overflow in the products above. The outputs are written after
            // this test, so a failed call leaves the caller's values as they were.
            if (!projected.IsFinite() || !geometry::IsFinite(parameters))
                return false;
            uv = parameters;
            out = projected;
            return true;
        }

        // A line in a plane, in model space and in plane parameters.
        struct ProjectedLine
        {
            Vector3d Start, End;
            Vector2d StartUv, EndUv;
        };

        // False when an end point cannot be projected or the line collapses to a point.
        bool ProjectLine(const ICurve3d& line, const PlaneFrame& f, ProjectedLine& result)
        {
            // The start is stored before the end is tried, so on failure the result may be half
            // filled and must not be used.
            if (!ProjectOrthogonal(line.GetStartPoint(), f, result.StartUv, result.Start) ||
                !ProjectOrthogonal(line.GetEndPoint(), f, result.EndUv, result.End))
                return false;
            // A line along the normal ends here: (0,0,0) to (0,0,5) on the plane z = 0 gives two
            // equal points and length 0.
            return geometry::Length(result.End - result.Start) > Constants::DOUBLE_EPS;
        }

        // An arc in a plane parallel to its own, in model space and in plane parameters.
        struct ProjectedArc
        {
            Vector3d Centre, X, Y, Normal;
            Vector2d CentreUv, XUv, YUv;
        };

        // False unless the arc's normal is parallel to the plane's (either sense). The axes are
        // made exactly parallel to the plane; the normal keeps the arc's sense.
        bool ProjectArc(const IArc3d& arc, const PlaneFrame& f, ProjectedArc& result)
        {
            const Vector3d arcNormal = arc.GetNormal();
            // A tilted circle projects to an ellipse, which an arc with a single radius cannot
            // hold, so tilted arcs are refused.
            if (!Vector3dUtils::IsParallel(arcNormal, f.Normal, Constants::DOUBLE_EPS))
                return false;
            if (!ProjectOrthogonal(arc.GetCenter(), f, result.CentreUv, result.Centre))
                return false;
            const Vector3d xAxis = arc.GetXAxis();
            // Replaces the nearly parallel normal by the plane's exact one, keeping the side. An
            // arc normal of (0,0,-1) on a plane with normal (0,0,1) has a dot product of -1 and
            // takes the negated normal.
            result.Normal = arcNormal.Dot(f.Normal) > 0.0 ? f.Normal : -f.Normal;
            result.X = (xAxis - f.Normal * xAxis.Dot(f.Normal)).Normalized();
            // Y is rebuilt from the normal and X, which keeps the frame right-handed. With normal
            // (0,0,-1) and X (1,0,0) it becomes (0,-1,0), so in the parameters of a plane facing
            // (0,0,1) the arc runs clockwise.
            result.Y = result.Normal.Cross(result.X).Normalized();
            const Vector2d xUv(result.X.Dot(f.X), result.X.Dot(f.Y));
            const Vector2d yUv(result.Y.Dot(f.X), result.Y.Dot(f.Y));
            const double lx = geometry::Length(xUv);
            const double ly = geometry::Length(yUv);
            // The comparisons are negated so that a NaN length fails them too; this must precede
            // the divisions below.
            if (!(lx > Constants::DOUBLE_EPS) || !(ly > Constants::DOUBLE_EPS) || !result.X.IsFinite() ||
                !result.Y.IsFinite())
                return false;
            result.XUv = geometry::Scale(xUv, 1.0 / lx);
            result.YUv = geometry::Scale(yUv, 1.0 / ly);
            // Radius and range are not copied into the result. A parallel projection leaves them
            // unchanged, so the callers take them from the source arc once this has checked that
            // they are finite.
            return std::isfinite(arc.GetRadius()) && geometry::IsFinite(arc.GetRange());
        }

        const ILine3d* AsLine(const ICurve3d& curve)
        {
            // QueryObject answers an untyped address of the interface asked for, so the cast
            // target and the class type passed must name the same interface. Null means another
            // kind of curve.
            return static_cast<const ILine3d*>(curve.QueryObject(ILine3d::ClassType()));
        }

        const IArc3d* AsArc(const ICurve3d& curve)
        {
            return static_cast<const IArc3d*>(curve.QueryObject(IArc3d::ClassType()));
        }
    }

    bool AlgorithmProject::Project(const Vector3d& point, const IPlane* plane, Vector2d& uv, Vector3d& out)
    {
        if (GetPointProjectionFails() || plane == nullptr)
            return false;
        return ProjectOrthogonal(point, GetFrame(*plane), uv, out);
    }

    bool AlgorithmProject::Project(const Vector3d& point, const Vector3d& direction, const IPlane* plane, Vector2d& uv,
                                   Vector3d& out)
    {
        // uv and out stay untouched on each failing path, as in the orthogonal overload.
        if (GetPointProjectionFails() || plane == nullptr || !point.IsFinite() || !direction.IsFinite())
            return false;
        const PlaneFrame f = GetFrame(*plane);
        const Vector3d d = direction.Normalized();
        const double along = d.Dot(f.Normal);
        // With both vectors of unit length this is the cosine of the angle between them. Near zero
        // the ray runs along the plane and the division below would blow up; the negated test
        // catches NaN as well.
        if (!(std::fabs(along) > Constants::DOUBLE_EPS))
            return false;
        // Solves for the distance s at which point + d * s has no height over the plane. From
        // (0,0,5) along (1,0,-1) to z = 0, s is -5 / -0.707 = 7.07 and the result is (5,0,0). A
        // negative s is accepted, so the plane may lie behind the point.
        const Vector3d projected = point + d * ((f.Origin - point).Dot(f.Normal) / along);
        const Vector2d parameters = ToParameters(f, projected);
        if (!projected.IsFinite() || !geometry::IsFinite(parameters))
            return false;
        uv = parameters;
        out = projected;
        return true;
    }

    OwnerPtr<ICurve2d> AlgorithmProject::Project(const ICurve3d* curve, const IPlane* plane)
    {
        if (GetCurveProjectionFails() || curve == nullptr || plane == nullptr)
            return nullptr;
        const PlaneFrame f = GetFrame(*plane);
        if (const ILine3d* line = AsLine(*curve))
        {
            ProjectedLine projected;
            if (!ProjectLine(*line, f, projected))
                return nullptr;
            return ILine2d::Create(projected.StartUv, projected.EndUv);
        }
        if (const IArc3d* arc = AsArc(*curve))
        {
            ProjectedArc projected;
            if (!ProjectArc(*arc, f, projected))
                return nullptr;
            // The range carries over because the projected axes keep the angle of each point:
            // angle a on the source arc is angle a here.
            return OwnerPtr<ICurve2d>(new geometry::Arc2d(projected.CentreUv, projected.XUv, projected.YUv,
                                                          arc->GetRadius(), arc->GetRange()));
        }
        // Curves that are neither lines nor arcs are not projected and give an empty result.
        return nullptr;
    }

    OwnerPtr<ICurve3d> AlgorithmProject::ProjectReturnCurve3d(const ICurve3d* curve, const IPlane* plane)
    {
        if (GetCurveProjectionFails() || curve == nullptr || plane == nullptr)
            return nullptr;
        const PlaneFrame f = GetFrame(*plane);
        if (const ILine3d* line = AsLine(*curve))
        {
            ProjectedLine projected;
            if (!ProjectLine(*line, f, projected))
                return nullptr;
            return ILine3d::Create(projected.Start, projected.End);
        }
        if (const IArc3d* arc = AsArc(*curve))
        {
            ProjectedArc projected;
            if (!ProjectArc(*arc, f, projected))
                return nullptr;
            // IArc3d::Create would answer empty while its own failure switch is on; building the
            // arc directly leaves this path under the curve projection switch. The flag is passed
            // on unchanged.
            return OwnerPtr<ICurve3d>(new geometry::Arc3d(projected.Centre, projected.X, projected.Y, projected.Normal,
                                                          arc->GetRadius(), arc->GetRange(), arc->GetFlag()));
        }
        return nullptr;
    }

    void AlgorithmProject::SetPointProjectionFails(bool fails) { s_pointProjectionFails.store(fails); }
    bool AlgorithmProject::GetPointProjectionFails() { return s_pointProjectionFails.load(); }
    void AlgorithmProject::SetCurveProjectionFails(bool fails) { s_curveProjectionFails.store(fails); }
    bool AlgorithmProject::GetCurveProjectionFails() { return s_curveProjectionFails.load(); }
}
