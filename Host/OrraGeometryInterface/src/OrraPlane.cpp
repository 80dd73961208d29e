// Planes.
#include <atomic>

#include "OrraGeometryImpl.h"

namespace orra
{
    namespace
    {
        // Process-wide and atomic, so a test may flip it on one thread while another creates
        // planes.
        std::atomic<bool> s_planeCreateFails{false};
    }

    void IPlane::SetCreateFails(bool fails) { s_planeCreateFails.store(fails); }
    bool IPlane::GetCreateFails() { return s_planeCreateFails.load(); }

    OwnerPtr<IPlane> IPlane::Create(const Vector3d& origin, const Vector3d& xAxis, const Vector3d& yAxis,
                                    const Intervald& uRange, const Intervald& vRange)
    {
        using geometry::IsFinite;
        // Non-finite input has to go first: a NaN length compares false with eps and would pass
        // every test below.
        if (GetCreateFails() || !IsFinite(origin) || !IsFinite(xAxis) || !IsFinite(yAxis) || !IsFinite(uRange) ||
            !IsFinite(vRange))
            return nullptr;
        const double eps = Constants::DOUBLE_EPS;
        const double lx = geometry::Length(xAxis);
        const double ly = geometry::Length(yAxis);
        if (lx <= eps || ly <= eps)
            return nullptr;
        const Vector3d x = xAxis / lx;
        const Vector3d y = yAxis / ly;
        // Both vectors have unit length here, so the dot product is the cosine of their angle and
        // the tolerance does not depend on input lengths. Axes (2,0,0) and (0,3,0) give 0 and
        // pass; (1,0,0) and (1,1,0) give about 0.707 and are refused.
        if (std::fabs(x.Dot(y)) > eps)
            return nullptr;
        // The order matters: swapping x and y would flip the normal.
        const Vector3d normal = x.Cross(y).Normalized();
        return OwnerPtr<IPlane>(new geometry::Plane(Coordinate3d::FromAxes(origin, x, y, normal), uRange, vRange));
    }

    OwnerPtr<IPlane> IPlane::Create(const Vector3d& origin, const Vector3d& normal, const Intervald& uRange,
                                    const Intervald& vRange)
    {
        using geometry::IsFinite;
        if (GetCreateFails() || !IsFinite(origin) || !IsFinite(normal) || !IsFinite(uRange) || !IsFinite(vRange))
            return nullptr;
        // A vector this short gives no reliable direction to build the frame from.
        if (normal.Length() <= Constants::DOUBLE_EPS)
            return nullptr;
        return OwnerPtr<IPlane>(new geometry::Plane(Coordinate3d(origin, normal), uRange, vRange));
    }
}
