// Graphics planes.
#include "OrraGraphicsPlane.h"

#include <atomic>
#include <cmath>

#include "OrraClassType.h"
#include "OrraGraphicsPlaneImpl.h"

namespace orra
{
    namespace
    {
        std::atomic<bool> s_planeCreateFails{false};

        // Both ends have to be finite; a single infinite or NaN end rejects the range.
        bool IsFinite(const Intervald& range) { return std::isfinite(range.GetMin()) && std::isfinite(range.GetMax()); }

        // The unit vector along v, however short v is; zero stays zero.
        Vector3d Unit(const Vector3d& v)
        {
            // The test for zero avoids a division by zero. For example (0, 3, 4) has length 5 and
            // becomes (0, 0.6, 0.8).
            const double length = v.Length();
            return length > 0.0 ? v / length : Vector3d::Zero;
        }

        // A unit direction after a transform: the matrix collapsed it when it is no longer than
        // DOUBLE_EPS (relative to its unit length before), and what rounding left is no direction.
        Vector3d TransformedUnit(const Vector3d& v)
        {
            const double length = v.Length();
            return length > Constants::DOUBLE_EPS ? v / length : Vector3d::Zero;
        }

        // Keeps the two directions as they were given, apart from their length: they need not be
        // perpendicular and may be zero. The frame from GetCoordinate is derived from them on
        // demand and can therefore differ from the stored directions.
        class GraphicsPlane final : public IGraphicsPlane
        {
        public:
            bool Set(const Vector3d& origin, const Vector3d& uDirection, const Vector3d& vDirection,
                     const Intervald& uRange, const Intervald& vRange) override
            {
                // Everything is checked before the first assignment, so a rejected call leaves the
                // plane exactly as it was.
                if (!origin.IsFinite() || !uDirection.IsFinite() || !vDirection.IsFinite() || !IsFinite(uRange) ||
                    !IsFinite(vRange))
                    return false;
                m_origin = origin;
                // A zero direction is not refused: it is stored as zero, and GetPoint then does
                // not move along that parameter.
                m_u = Unit(uDirection);
                m_v = Unit(vDirection);
                m_uRange = uRange;
                m_vRange = vRange;
                return true;
            }

            bool Transform(const Matrix4d& transform) override
            {
                // The results go into locals first, so an overflowing or non-finite transform
                // returns false with the old plane intact. The directions go through
                // TransformVector, apart from the origin, which is a point.
                const Vector3d origin = transform.TransformPoint(m_origin);
                const Vector3d u = transform.TransformVector(m_u);
                const Vector3d v = transform.TransformVector(m_v);
                if (!origin.IsFinite() || !u.IsFinite() || !v.IsFinite())
                    return false;
                m_origin = origin;
                // Lengths are brought back to one and the ranges are left alone. With a uniform
                // scale of 2, u = (1, 0, 0) becomes (2, 0, 0) and is stored as (1, 0, 0) again, so
                // one unit of u still covers a distance of 1.
                m_u = TransformedUnit(u);
                m_v = TransformedUnit(v);
                return true;
            }

            // The constructor keeps u as X and derives a perpendicular Y. For u = (1, 0, 0) and v
            // = (0.6, 0.8, 0) the frame has Y = (0, 1, 0), while GetVDirection still answers (0.6,
            // 0.8, 0). Zero or parallel directions give the world axes at the origin of the plane.
            Coordinate3d GetCoordinate() const override { return Coordinate3d(m_origin, m_u, m_v); }
            // Follows u x v, so swapping the two directions flips the normal.
            Vector3d GetNormal() const override { return GetCoordinate().GetZ(); }
            // Uses the stored directions, not the frame, and does not clamp to the ranges. With
            // origin 0, u = (1, 0, 0) and v = (0.6, 0.8, 0), GetPoint(2, 5) is (5, 4, 0).
            Vector3d GetPoint(double u, double v) const override { return m_origin + m_u * u + m_v * v; }
            double GetFirstCornerU() const override { return m_uRange.GetMin(); }
            double GetFirstCornerV() const override { return m_vRange.GetMin(); }
            double GetSecondCornerU() const override { return m_uRange.GetMax(); }
            double GetSecondCornerV() const override { return m_vRange.GetMax(); }

            Vector3d GetOrigin() const override { return m_origin; }
            Vector3d GetUDirection() const override { return m_u; }
            Vector3d GetVDirection() const override { return m_v; }
            Intervald GetURange() const override { return m_uRange; }
            Intervald GetVRange() const override { return m_vRange; }

            // Copies directly, so cloning works even while the creation switch is on.
            OwnerPtr<IGraphicsPlane> Clone() const override
            {
                return OwnerPtr<IGraphicsPlane>(new GraphicsPlane(*this));
            }

        private:
            Vector3d m_origin = Vector3d::Zero;
            Vector3d m_u = Vector3d::UnitX;
            Vector3d m_v = Vector3d::UnitY;
            Intervald m_uRange = Intervald(Constants::MATH_NEGINFINITY, Constants::MATH_INFINITY);
            Intervald m_vRange = Intervald(Constants::MATH_NEGINFINITY, Constants::MATH_INFINITY);
        };
    }

    // Defined here because GraphicsPlane is visible in this source file alone.
    OwnerPtr<IGraphicsPlane> graphics::MakeDefaultPlane() { return OwnerPtr<IGraphicsPlane>(new GraphicsPlane()); }

    OwnerPtr<IGraphicsPlane> IGraphicsPlane::Create()
    {
        if (GetCreateFails())
            return nullptr;
        return graphics::MakeDefaultPlane();
    }

    const char* IGraphicsPlane::ClassType() { ORRA_INTERN_CLASS_TYPE("orra::IGraphicsPlane"); }
    void IGraphicsPlane::SetCreateFails(bool fails) { s_planeCreateFails.store(fails); }
    bool IGraphicsPlane::GetCreateFails() { return s_planeCreateFails.load(); }
}
