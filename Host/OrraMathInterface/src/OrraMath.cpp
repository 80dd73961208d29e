#include "OrraCoordinate3d.h"
#include "OrraMathUtils.h"
#include "OrraMatrix4d.h"

namespace orra
{
    double Vector3d::ScaledLength() const
    {
        // The zero vector (common: the cross product of parallel axes) needs no scaling.
        if (x == 0.0 && y == 0.0 && z == 0.0)
            return 0.0;
        const double ax = std::fabs(x), ay = std::fabs(y), az = std::fabs(z);
        if (std::isnan(ax) || std::isnan(ay) || std::isnan(az))
            return std::numeric_limits<double>::quiet_NaN();
        const double largest = std::fmax(ax, std::fmax(ay, az));
        if (largest == 0.0 || std::isinf(largest))
            return largest;
        // Each ratio lies in [0, 1]: their squares neither overflow nor lose the largest term.
        const double rx = ax / largest, ry = ay / largest, rz = az / largest;
        return largest * std::sqrt(rx * rx + ry * ry + rz * rz);
    }

    void Vector3d::NormalizeInfinite()
    {
        if (IsFinite())
        {
            // Finite components whose length lies beyond the largest double: scaled by the
            // largest first, the ratios normalise without overflow.
            const double largest = std::fmax(std::fabs(x), std::fmax(std::fabs(y), std::fabs(z)));
            x /= largest;
            y /= largest;
            z /= largest;
            const double length = std::sqrt(x * x + y * y + z * z);
            x /= length;
            y /= length;
            z /= length;
            return;
        }
        auto sign = [](double v) { return std::isinf(v) ? std::copysign(1.0, v) : 0.0; };
        x = sign(x);
        y = sign(y);
        z = sign(z);
        const double count = std::fabs(x) + std::fabs(y) + std::fabs(z);
        const double length = std::sqrt(count);
        x /= length;
        y /= length;
        z /= length;
    }

    namespace
    {
        // The unit vector along v, however short or long v is; zero for a zero or non-finite v.
        Vector3d UnitOrZero(const Vector3d& v)
        {
            if (!v.IsFinite())
                return Vector3d::Zero;
            const double length = v.Length();
            if (length == 0.0)
                return Vector3d::Zero;
            if (std::isinf(length))
                return v.Normalized(); // longer than the largest double
            return v / length;
        }
    }

    // The delegated default constructor sets the world axes first, so the early return leaves a
    // valid frame at the given origin. The x direction is kept; yDir only fixes the plane and the
    // side. For (2, 0, 0) and (1, 1, 0) the axes become (1, 0, 0), (0, 1, 0) and (0, 0, 1).
    Coordinate3d::Coordinate3d(const Vector3d& origin, const Vector3d& xDir, const Vector3d& yDir) : Coordinate3d()
    {
        m_origin = origin;
        // Directions only: the test for parallel axes compares unit vectors, so it does not
        // depend on how long the axes are.
        const Vector3d x = UnitOrZero(xDir);
        const Vector3d y = UnitOrZero(yDir);
        Vector3d z = x.Cross(y);
        if (x.IsZero() || y.IsZero() || z.Length() <= Constants::DOUBLE_EPS)
            return;
        z.Normalize();
        m_x = x;
        m_z = z;
        // Recomputed from z and x because the given y need not be perpendicular to x.
        m_y = z.Cross(x).Normalized();
    }

    Coordinate3d::Coordinate3d(const Vector3d& origin, const Vector3d& zDir) : Coordinate3d()
    {
        m_origin = origin;
        const Vector3d z = UnitOrZero(zDir);
        // UnitOrZero answers a unit vector or exactly zero.
        if (z.x == 0.0 && z.y == 0.0 && z.z == 0.0)
            return;
        // A Z axis along the global Z (a plan view's work plane) has no X or Y component, so its
        // cross product with the global Z is exactly zero: parallel without the test.
        const bool alongGlobalZ = (z.x == 0.0 && z.y == 0.0) || Vector3dUtils::IsParallel(z, Vector3d::UnitZ);
        Vector3d x = alongGlobalZ ? Vector3d::UnitX : Vector3d::UnitZ.Cross(z).Normalized();
        m_z = z;
        m_x = x;
        m_y = z.Cross(x).Normalized();
    }

    // Stores the axes exactly as given; unit length, perpendicularity and handedness are up to the
    // caller.
    Coordinate3d Coordinate3d::FromAxes(const Vector3d& origin, const Vector3d& x, const Vector3d& y, const Vector3d& z)
    {
        Coordinate3d c;
        c.m_origin = origin;
        c.m_x = x;
        c.m_y = y;
        c.m_z = z;
        return c;
    }

    bool Coordinate3d::IsEqual(const Coordinate3d& a, const Coordinate3d& b, double tolerance)
    {
        return Vector3dUtils::IsEqual(a.m_origin, b.m_origin, tolerance) &&
               Vector3dUtils::IsEqual(a.m_x, b.m_x, tolerance) && Vector3dUtils::IsEqual(a.m_y, b.m_y, tolerance) &&
               Vector3dUtils::IsEqual(a.m_z, b.m_z, tolerance);
    }

    bool Vector3dUtils::IsEqual(const Vector3d& a, const Vector3d& b, double tolerance)
    {
        // Bounds the distance between the two points, not each component's difference.
        return (a - b).Length() <= tolerance;
    }

    namespace
    {
        // v made unit length as Normalize() makes it, given its Length(): each component divided
        // by the length, or the infinite case as Normalize() takes it. A unit axis stays itself.
        Vector3d UnitGivenLength(const Vector3d& v, double length)
        {
            if (length == 1.0)
                return v;
            if (std::isinf(length))
                return v.Normalized();
            return v / length;
        }
    }

    // Each length is taken once (the unit vectors reuse it), as Normalized() would have found it.
    bool Vector3dUtils::IsParallel(const Vector3d& a, const Vector3d& b, double tolerance)
    {
        const double la = a.Length();
        const double lb = b.Length();
        if (la <= Constants::DOUBLE_EPS || lb <= Constants::DOUBLE_EPS)
            return false;
        return UnitGivenLength(a, la).Cross(UnitGivenLength(b, lb)).Length() <= tolerance;
    }

    bool Vector3dUtils::IsPerpendicular(const Vector3d& a, const Vector3d& b, double tolerance)
    {
        const double la = a.Length();
        const double lb = b.Length();
        if (la <= Constants::DOUBLE_EPS || lb <= Constants::DOUBLE_EPS)
            return false;
        return std::fabs(UnitGivenLength(a, la).Dot(UnitGivenLength(b, lb))) <= tolerance;
    }

    void Vector3dUtils::Decompose(const Vector3d& v, const Vector3d& axis, Vector3d& along, Vector3d& rest)
    {
        const double length = axis.Length();
        if (length <= Constants::DOUBLE_EPS)
        {
            along = Vector3d::Zero;
            rest = v;
            return;
        }
        // The unit axis from the length just taken (an axis with a NaN stays as it is, as
        // Normalized() leaves it).
        const Vector3d unit = std::isnan(length) ? axis : UnitGivenLength(axis, length);
        along = unit * v.Dot(unit);
        rest = v - along;
    }

    // Angle from one vector to the other, counter-clockwise about normal, in [0, 2 pi). Both are
    // first projected onto the plane across normal. UnitX to UnitY gives pi/2 about UnitZ but 3
    // pi/2 about NegaUnitZ.
    double Vector3dUtils::GetAngle(const Vector3d& from, const Vector3d& to, const Vector3d& normal)
    {
        Vector3d n = normal.Normalized();
        Vector3d f = from, t = to;
        if (!n.IsZero())
        {
            f = from - n * from.Dot(n);
            t = to - n * to.Dot(n);
        }
        if (f.IsZero() || t.IsZero())
            return 0.0;
        // Both arguments carry the same factor, the product of the two lengths, so no normalising
        // is needed. Without a normal the cross product's own direction is used, which keeps the
        // angle within [0, pi].
        double angle = std::atan2(f.Cross(t).Dot(n.IsZero() ? f.Cross(t).Normalized() : n), f.Dot(t));
        if (angle < 0.0)
            angle += Constants::MATH_2PI;
        // A tiny negative angle plus a full turn can round to the full turn itself, which lies
        // outside the range.
        if (angle >= Constants::MATH_2PI)
            angle = 0.0;
        return angle;
    }

    Vector3d Vector3dUtils::RotateVectorAroundAxis(const Vector3d& v, const Vector3d& axis, double angle)
    {
        Vector3d k = axis.Normalized();
        if (k.IsZero())
            return v;
        double c = std::cos(angle), s = std::sin(angle);
        // Rodrigues' formula, which needs a unit axis: UnitX about UnitZ by pi/2 gives UnitY.
        return v * c + k.Cross(v) * s + k * (k.Dot(v) * (1.0 - c));
    }

    Matrix4d::Matrix4d() : m_m{{1.0, 0.0, 0.0, 0.0}, {0.0, 1.0, 0.0, 0.0}, {0.0, 0.0, 1.0, 0.0}, {0.0, 0.0, 0.0, 1.0}}
    {
    }

    Matrix4d Matrix4d::Translation(const Vector3d& t)
    {
        Matrix4d m;
        m.m_m[0][3] = t.x;
        m.m_m[1][3] = t.y;
        m.m_m[2][3] = t.z;
        return m;
    }

    Matrix4d Matrix4d::Rotation(const Vector3d& origin, const Vector3d& axis, double angle)
    {
        Matrix4d r;
        // The columns of a rotation matrix are the images of the unit axes.
        const Vector3d columns[3] = {Vector3dUtils::RotateVectorAroundAxis(Vector3d::UnitX, axis, angle),
                                     Vector3dUtils::RotateVectorAroundAxis(Vector3d::UnitY, axis, angle),
                                     Vector3dUtils::RotateVectorAroundAxis(Vector3d::UnitZ, axis, angle)};
        for (int c = 0; c < 3; ++c)
        {
            r.m_m[0][c] = columns[c].x;
            r.m_m[1][c] = columns[c].y;
            r.m_m[2][c] = columns[c].z;
        }
        // The rightmost factor acts first: move origin to zero, rotate, move back. A quarter turn
        // about UnitZ at (1, 0, 0) takes (2, 0, 0) to (1, 1, 0).
        return Translation(origin) * r * Translation(-origin);
    }

    Matrix4d Matrix4d::operator*(const Matrix4d& o) const
    {
        Matrix4d result;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
            {
                double sum = 0.0;
                for (int k = 0; k < 4; ++k)
                    sum += m_m[r][k] * o.m_m[k][c];
                result.m_m[r][c] = sum;
            }
        return result;
    }

    Vector3d Matrix4d::TransformPoint(const Vector3d& p) const
    {
        // Treats the fourth coordinate as 1, so the last column is added; the bottom row is not
        // used.
        return Vector3d(m_m[0][0] * p.x + m_m[0][1] * p.y + m_m[0][2] * p.z + m_m[0][3],
                        m_m[1][0] * p.x + m_m[1][1] * p.y + m_m[1][2] * p.z + m_m[1][3],
                        m_m[2][0] * p.x + m_m[2][1] * p.y + m_m[2][2] * p.z + m_m[2][3]);
    }

    Vector3d Matrix4d::TransformVector(const Vector3d& v) const
    {
        // Leaves out the last column, because translation must not change a direction.
        return Vector3d(m_m[0][0] * v.x + m_m[0][1] * v.y + m_m[0][2] * v.z,
                        m_m[1][0] * v.x + m_m[1][1] * v.y + m_m[1][2] * v.z,
                        m_m[2][0] * v.x + m_m[2][1] * v.y + m_m[2][2] * v.z);
    }

    bool Matrix4d::IsIdentity(double tolerance) const
    {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if (std::fabs(m_m[r][c] - ((r == c) ? 1.0 : 0.0)) > tolerance)
                    return false;
        return true;
    }
}
