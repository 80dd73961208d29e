#pragma once
// 2-D and 3-D vectors (points and directions), intervals.
#include <cmath>
#include <limits>

#include "OrraConstants.h"

namespace orra
{
    class Vector2d
    {
    public:
        constexpr Vector2d() : x(0.0), y(0.0) {}
        constexpr Vector2d(double ax, double ay) : x(ax), y(ay) {}
        constexpr double GetX() const { return x; }
        constexpr double GetY() const { return y; }
        void SetX(double v) { x = v; }
        void SetY(double v) { y = v; }
        constexpr bool operator==(const Vector2d& o) const { return x == o.x && y == o.y; }
        constexpr bool operator!=(const Vector2d& o) const { return !(*this == o); }

        double x;
        double y;
    };
    static_assert(sizeof(Vector2d) == 16, "Vector2d is two doubles");

    class Vector3d
    {
    public:
        constexpr Vector3d() : x(0.0), y(0.0), z(0.0) {}
        constexpr Vector3d(double ax, double ay, double az) : x(ax), y(ay), z(az) {}
        constexpr Vector3d(const Vector2d& v, double az) : x(v.x), y(v.y), z(az) {}

        static const Vector3d Zero;
        static const Vector3d UnitX;
        static const Vector3d UnitY;
        static const Vector3d UnitZ;
        static const Vector3d NegaUnitX;
        static const Vector3d NegaUnitY;
        static const Vector3d NegaUnitZ;

        constexpr double GetX() const { return x; }
        constexpr double GetY() const { return y; }
        constexpr double GetZ() const { return z; }
        void SetX(double v) { x = v; }
        void SetY(double v) { y = v; }
        void SetZ(double v) { z = v; }
        void Set(double ax, double ay, double az)
        {
            x = ax;
            y = ay;
            z = az;
        }

        constexpr Vector3d operator+(const Vector3d& o) const { return Vector3d(x + o.x, y + o.y, z + o.z); }
        constexpr Vector3d operator-(const Vector3d& o) const { return Vector3d(x - o.x, y - o.y, z - o.z); }
        constexpr Vector3d operator-() const { return Vector3d(-x, -y, -z); }
        constexpr Vector3d operator*(double s) const { return Vector3d(x * s, y * s, z * s); }
        constexpr Vector3d operator/(double s) const { return Vector3d(x / s, y / s, z / s); }
        Vector3d& operator+=(const Vector3d& o)
        {
            x += o.x;
            y += o.y;
            z += o.z;
            return *this;
        }
        Vector3d& operator-=(const Vector3d& o)
        {
            x -= o.x;
            y -= o.y;
            z -= o.z;
            return *this;
        }
        Vector3d& operator*=(double s)
        {
            x *= s;
            y *= s;
            z *= s;
            return *this;
        }

        // Exact, component-wise comparison; use Vector3dUtils::IsEqual for a tolerance.
        constexpr bool operator==(const Vector3d& o) const { return x == o.x && y == o.y && z == o.z; }
        constexpr bool operator!=(const Vector3d& o) const { return !(*this == o); }

        constexpr double Dot(const Vector3d& o) const { return x * o.x + y * o.y + z * o.z; }
        // Right-handed cross product: this x o.
        constexpr Vector3d Cross(const Vector3d& o) const
        {
            return Vector3d(y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x);
        }
        // Euclidean length, accurate to a few rounding errors over the whole range of doubles:
        // components up to the largest double do not overflow, down to the smallest they do not
        // vanish.
        // A vector with an infinite component (and no NaN) is +infinity long; one with a NaN
        // component answers NaN.
        double Length() const
        {
            // The plain sum of squares is accurate while it neither overflowed nor came close to
            // the range where squares underflow; the rare rest is scaled.
            const double squares = x * x + y * y + z * z;
            if (squares >= kPlainLengthMinimum && squares <= kPlainLengthMaximum)
                return std::sqrt(squares);
            return ScaledLength();
        }
        // The plain sum of squares: overflows above about 1e154 per component.
        constexpr double SqrLength() const { return x * x + y * y + z * z; }

        // Makes the vector unit length in place and answers its former length (Length()).
        //   - Not longer than DOUBLE_EPS, or with a NaN component: left as it is.
        //   - With an infinite component: the unit vector along its infinite components, each
        //     taken as +1 or -1 by its sign and every finite component as 0 (so (inf, 5, -inf)
        //     becomes (1, 0, -1) / sqrt(2)); the answer is +infinity.
        //   - Finite, but longer than the largest double: its unit vector; the answer is
        //     +infinity.
        // No NaN ever arises from a vector without one.
        double Normalize()
        {
            const double length = Length();
            if (!(length > Constants::DOUBLE_EPS))
                return length; // also NaN
            if (std::isinf(length))
            {
                NormalizeInfinite();
                return length;
            }
            x /= length;
            y /= length;
            z /= length;
            return length;
        }
        // A normalised copy (see Normalize for vectors left unchanged).
        Vector3d Normalized() const
        {
            Vector3d v(*this);
            v.Normalize();
            return v;
        }
        bool IsZero(double tolerance = Constants::DOUBLE_EPS) const { return Length() <= tolerance; }
        bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

        double x;
        double y;
        double z;

    private:
        static constexpr double kPlainLengthMinimum = 1e-290;
        static constexpr double kPlainLengthMaximum = std::numeric_limits<double>::max();
        double ScaledLength() const;
        void NormalizeInfinite();
    };
    static_assert(sizeof(Vector3d) == 24, "Vector3d is persisted as 24 bytes");

    constexpr Vector3d operator*(double s, const Vector3d& v) { return v * s; }

    inline constexpr Vector3d Vector3d::Zero = Vector3d(0.0, 0.0, 0.0);
    inline constexpr Vector3d Vector3d::UnitX = Vector3d(1.0, 0.0, 0.0);
    inline constexpr Vector3d Vector3d::UnitY = Vector3d(0.0, 1.0, 0.0);
    inline constexpr Vector3d Vector3d::UnitZ = Vector3d(0.0, 0.0, 1.0);
    inline constexpr Vector3d Vector3d::NegaUnitX = Vector3d(-1.0, 0.0, 0.0);
    inline constexpr Vector3d Vector3d::NegaUnitY = Vector3d(0.0, -1.0, 0.0);
    inline constexpr Vector3d Vector3d::NegaUnitZ = Vector3d(0.0, 0.0, -1.0);

    class Intervald
    {
    public:
        constexpr Intervald() : m_min(0.0), m_max(0.0) {}
        constexpr Intervald(double min, double max) : m_min(min), m_max(max) {}
        constexpr double GetMin() const { return m_min; }
        constexpr double GetMax() const { return m_max; }
        constexpr double Length() const { return m_max - m_min; }
        void Set(double min, double max)
        {
            m_min = min;
            m_max = max;
        }
        constexpr bool operator==(const Intervald& o) const { return m_min == o.m_min && m_max == o.m_max; }

    private:
        double m_min;
        double m_max;
    };
}
