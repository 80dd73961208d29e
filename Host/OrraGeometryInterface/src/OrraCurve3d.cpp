// Lines and arcs in model space.
#include <atomic>

#include "OrraFailureSwitch.h"
#include "OrraGeometryImpl.h"
#include "OrraMathUtils.h"

namespace orra
{
    namespace
    {
        std::atomic<bool> s_arcCreateFails{false};
        FailureSwitch s_lineCreateSwitch;
    }

    // ---- lines ------------------------------------------------------------------------------

    OwnerPtr<ILine3d> ILine3d::Create(const Vector3d& start, const Vector3d& end)
    {
        if (s_lineCreateSwitch.CountCall() || !start.IsFinite() || !end.IsFinite())
            return nullptr;
        Vector3d delta = end - start;
        double length = geometry::Length(delta);
        if (!std::isfinite(length))
            return nullptr;
        // Exact unit direction for every non-zero length; only start == end has none.
        Vector3d direction = length > 0.0 ? delta / length : Vector3d::Zero;
        return OwnerPtr<ILine3d>(new geometry::Line3d(start, direction, Intervald(0.0, length)));
    }

    void ILine3d::SetCreateFails(bool fails) { s_lineCreateSwitch.SetFails(fails); }
    bool ILine3d::GetCreateFails() { return s_lineCreateSwitch.GetFails(); }
    void ILine3d::SetCreateFailsAtCall(int callNumber) { s_lineCreateSwitch.SetFailsAtCall(callNumber); }

    namespace geometry
    {
        void Line3d::SetRange(const Intervald& range)
        {
            if (IsFinite(range))
                m_range = range;
        }

        void Line3d::SetOrigin(const Vector3d& origin)
        {
            if (origin.IsFinite())
                m_origin = origin;
        }

        bool Line3d::GetParameter(const Vector3d& point, double& t, bool& onCurve, double tolerance) const
        {
            if (!point.IsFinite())
                return false;
            double foot = (point - m_origin).Dot(m_direction);
            double low = std::fmin(m_range.GetMin(), m_range.GetMax());
            double high = std::fmax(m_range.GetMin(), m_range.GetMax());
            double nearest = std::fmin(std::fmax(foot, low), high);
            double distance = Length(point - GetPoint(nearest));
            if (!(distance <= tolerance))
                return false;
            t = foot;
            onCurve = true;
            return true;
        }
    }

    // ---- arcs -------------------------------------------------------------------------------

    OwnerPtr<IArc3d> IArc3d::Create(const Vector3d& p0, const Vector3d& p1, const Vector3d& p2)
    {
        if (GetCreateFails() || !p0.IsFinite() || !p1.IsFinite() || !p2.IsFinite())
            return nullptr;
        const double eps = Constants::DOUBLE_EPS;
        const Vector3d a = p1 - p0;
        const Vector3d b = p2 - p0;
        const double la = geometry::Length(a);
        const double lb = geometry::Length(b);
        if (la <= eps || lb <= eps || geometry::Length(p2 - p1) <= eps)
            return nullptr;
        const Vector3d axb = a.Cross(b);
        const double area = geometry::Length(axb);
        if (!(area > eps * la * lb))
            return nullptr;

        // Circumcentre: p0 + ((|a|^2 b - |b|^2 a) x (a x b)) / (2 |a x b|^2).
        const Vector3d centre = p0 + (b * a.SqrLength() - a * b.SqrLength()).Cross(axb) / (2.0 * area * area);
        const double radius = geometry::Length(p0 - centre);
        // Turning p0 -> p2 -> p1 counter-clockwise about n means the triangle (p0, p2, p1) is
        // counter-clockwise about n: n = unit((p2 - p0) x (p1 - p0)) = unit(-(a x b)).
        const Vector3d normal = (-axb) / area;
        const Vector3d x = (p0 - centre) / radius;
        const Vector3d y = normal.Cross(x).Normalized();
        // The sense is settled by the cross product above, so p2 comes before p1. Only when p1
        // lies a hair before p0 on a large circle can its angle round to 0 (or to a tiny value
        // below p2's): that arc is all but a full turn, so it ends at 2 pi.
        double endAngle = Vector3dUtils::GetAngle(x, p1 - centre, normal);
        const double throughAngle = Vector3dUtils::GetAngle(x, p2 - centre, normal);
        if (endAngle <= throughAngle)
            endAngle = Constants::MATH_2PI;
        if (!centre.IsFinite() || !std::isfinite(radius) || !x.IsFinite() || !y.IsFinite())
            return nullptr;
        return OwnerPtr<IArc3d>(new geometry::Arc3d(centre, x, y, normal, radius, Intervald(0.0, endAngle), false));
    }

    OwnerPtr<IArc3d> IArc3d::Create(const Vector3d& centre, const Vector3d& xAxis, const Vector3d& yAxis, double radius,
                                    double startAngle, double endAngle, bool flag)
    {
        if (GetCreateFails() || !centre.IsFinite() || !xAxis.IsFinite() || !yAxis.IsFinite() ||
            !std::isfinite(radius) || !std::isfinite(startAngle) || !std::isfinite(endAngle))
            return nullptr;
        const double eps = Constants::DOUBLE_EPS;
        if (geometry::Length(xAxis) <= eps || geometry::Length(yAxis) <= eps || !(radius > eps) ||
            endAngle < startAngle)
            return nullptr;
        const Vector3d x = xAxis / geometry::Length(xAxis);
        const Vector3d y = yAxis / geometry::Length(yAxis);
        if (std::fabs(x.Dot(y)) > eps)
            return nullptr;
        const Vector3d normal = x.Cross(y).Normalized();
        return OwnerPtr<IArc3d>(
            new geometry::Arc3d(centre, x, y, normal, radius, Intervald(startAngle, endAngle), flag));
    }

    void IArc3d::SetCreateFails(bool fails) { s_arcCreateFails.store(fails); }
    bool IArc3d::GetCreateFails() { return s_arcCreateFails.load(); }

    namespace geometry
    {
        void Arc3d::SetRange(const Intervald& range)
        {
            if (IsFinite(range))
                m_range = range;
        }

        bool Arc3d::GetParameter(const Vector3d& point, double& t, bool& onCurve, double tolerance) const
        {
            if (!point.IsFinite())
                return false;
            // Distance from the full circle: height over its plane and radial offset within it.
            const Vector3d d = point - m_centre;
            const double height = d.Dot(m_normal);
            const Vector3d inPlane = d - m_normal * height;
            const double radial = Length(inPlane) - m_radius;
            if (!(std::hypot(height, radial) <= tolerance))
                return false;

            // Angle of the point, moved by whole turns to the first value not below the range
            // start widened by the angular tolerance.
            const double slack = tolerance / m_radius;
            const double angle = std::atan2(inPlane.Dot(m_y), inPlane.Dot(m_x));
            const double low = m_range.GetMin() - slack;
            double turned = std::fmod(angle - low, Constants::MATH_2PI);
            if (turned < 0.0)
                turned += Constants::MATH_2PI;
            const double candidate = low + turned;
            if (!(candidate <= m_range.GetMax() + slack))
                return false;
            t = candidate;
            onCurve = true;
            return true;
        }
    }
}
