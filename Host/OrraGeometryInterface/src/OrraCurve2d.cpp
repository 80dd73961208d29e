// Lines and arcs in plane parameters.
#include "OrraGeometryImpl.h"

namespace orra
{
    OwnerPtr<ILine2d> ILine2d::Create(const Vector2d& start, const Vector2d& end)
    {
        if (!geometry::IsFinite(start) || !geometry::IsFinite(end))
            return nullptr;
        Vector2d delta = geometry::Sub(end, start);
        double length = geometry::Length(delta);
        // Two finite points far enough apart can still overflow the difference or its length.
        if (!std::isfinite(length))
            return nullptr;
        // From (1,1) to (4,5) the length is 5, the direction (0.6,0.8) and the range 0 to 5. Equal
        // points get a zero direction and the range 0 to 0, which avoids dividing by zero.
        Vector2d direction = length > 0.0 ? geometry::Scale(delta, 1.0 / length) : Vector2d();
        return OwnerPtr<ILine2d>(new geometry::Line2d(start, direction, Intervald(0.0, length)));
    }

    OwnerPtr<IArc2d> IArc2d::Create(const Vector2d& centre, const Vector2d& xAxis, const Vector2d& yAxis, double radius,
                                    double startAngle, double endAngle)
    {
        using geometry::IsFinite;
        if (!IsFinite(centre) || !IsFinite(xAxis) || !IsFinite(yAxis) || !IsFinite(radius) || !IsFinite(startAngle) ||
            !IsFinite(endAngle))
            return nullptr;
        const double eps = Constants::DOUBLE_EPS;
        const double lx = geometry::Length(xAxis);
        const double ly = geometry::Length(yAxis);
        // Equal angles pass and give an arc of zero length; a range that runs backwards is
        // refused.
        if (lx <= eps || ly <= eps || !(radius > eps) || endAngle < startAngle)
            return nullptr;
        const Vector2d x = geometry::Scale(xAxis, 1.0 / lx);
        const Vector2d y = geometry::Scale(yAxis, 1.0 / ly);
        // With unit axes the dot product is the cosine between them, so this demands a right
        // angle. Y may lie on either side of X, which is how clockwise arcs arise.
        if (std::fabs(geometry::Dot(x, y)) > eps)
            return nullptr;
        return OwnerPtr<IArc2d>(new geometry::Arc2d(centre, x, y, radius, Intervald(startAngle, endAngle)));
    }
}
