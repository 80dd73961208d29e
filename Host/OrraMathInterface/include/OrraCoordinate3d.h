#pragma once
// A coordinate system: origin and three unit axes, right-handed.
//
// Construction rules:
//   Coordinate3d()               origin 0, world axes.
//   Coordinate3d(origin, X, Y)   X' = unit X, Z' = unit(X x Y), Y' = Z' x X'.
//   Coordinate3d(origin, Z)      Z' = unit Z; X' = UnitX when Z' is parallel to UnitZ
//                                (within DOUBLE_EPS), else unit(UnitZ x Z'); Y' = Z' x X'.
// Only the directions of the given axes count, never their lengths: an axis of any non-zero
// finite length is usable (1e-12 as well as 1e12), and X counts as parallel to Y when
// |unit(X) x unit(Y)| <= DOUBLE_EPS, a tolerance relative to the axes' lengths.
// Degenerate input (a zero or non-finite axis, X parallel to Y) keeps the world axes at the
// given origin, so the axes are always finite and unit.
#include "OrraVector.h"

namespace orra
{
    class Coordinate3d
    {
    public:
        constexpr Coordinate3d() : m_origin(), m_x(1.0, 0.0, 0.0), m_y(0.0, 1.0, 0.0), m_z(0.0, 0.0, 1.0) {}
        Coordinate3d(const Vector3d& origin, const Vector3d& xDir, const Vector3d& yDir);
        Coordinate3d(const Vector3d& origin, const Vector3d& zDir);
        // All four given as they are, without any normalisation.
        static Coordinate3d FromAxes(const Vector3d& origin, const Vector3d& x, const Vector3d& y, const Vector3d& z);

        const Vector3d& GetOrigin() const { return m_origin; }
        const Vector3d& GetX() const { return m_x; }
        const Vector3d& GetY() const { return m_y; }
        const Vector3d& GetZ() const { return m_z; }
        void SetOrigin(const Vector3d& origin) { m_origin = origin; }

        // A point given in this system's coordinates, in world coordinates.
        Vector3d ToWorld(const Vector3d& local) const
        {
            return m_origin + m_x * local.x + m_y * local.y + m_z * local.z;
        }
        // A direction given along this system's axes, in world coordinates (the origin plays no part).
        Vector3d ToWorldDirection(const Vector3d& local) const { return m_x * local.x + m_y * local.y + m_z * local.z; }
        // A world direction along this system's axes.
        Vector3d ToLocalDirection(const Vector3d& world) const
        {
            return Vector3d(world.Dot(m_x), world.Dot(m_y), world.Dot(m_z));
        }
        // A world point in this system's coordinates.
        Vector3d ToLocal(const Vector3d& world) const
        {
            Vector3d d = world - m_origin;
            return Vector3d(d.Dot(m_x), d.Dot(m_y), d.Dot(m_z));
        }

        static bool IsEqual(const Coordinate3d& a, const Coordinate3d& b, double tolerance = Constants::DOUBLE_EPS);
        bool operator==(const Coordinate3d& o) const
        {
            return m_origin == o.m_origin && m_x == o.m_x && m_y == o.m_y && m_z == o.m_z;
        }

    private:
        Vector3d m_origin;
        Vector3d m_x;
        Vector3d m_y;
        Vector3d m_z;
    };
    static_assert(sizeof(Coordinate3d) == 96, "Coordinate3d is persisted as 96 bytes");
}
