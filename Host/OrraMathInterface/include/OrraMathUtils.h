#pragma once
// Comparisons and vector operations with tolerances.
//
// Angles are counter-clockwise about the given normal (right-hand rule) and lie in [0, 2*pi).
// IsParallel / IsPerpendicular need both vectors longer than DOUBLE_EPS: a zero vector is
// parallel and perpendicular to nothing. Opposite directions count as parallel.
#include "OrraVector.h"

namespace orra
{
    class Vector3dUtils
    {
    public:
        static double Distance(const Vector3d& a, const Vector3d& b) { return (a - b).Length(); }
        // |a - b| <= tolerance
        static bool IsEqual(const Vector3d& a, const Vector3d& b, double tolerance = Constants::DOUBLE_EPS);
        // |unit(a) x unit(b)| <= tolerance
        static bool IsParallel(const Vector3d& a, const Vector3d& b, double tolerance = Constants::DOUBLE_EPS);
        // |unit(a) . unit(b)| <= tolerance
        static bool IsPerpendicular(const Vector3d& a, const Vector3d& b, double tolerance = Constants::DOUBLE_EPS);
        // along = (v . unit(axis)) unit(axis), rest = v - along; a zero axis gives along = 0, rest = v.
        static void Decompose(const Vector3d& v, const Vector3d& axis, Vector3d& along, Vector3d& rest);
        // The angle turning from into to, counter-clockwise about normal, in [0, 2*pi); 0 for a zero vector.
        static double GetAngle(const Vector3d& from, const Vector3d& to, const Vector3d& normal);
        // Rodrigues rotation about the normalised axis; positive is counter-clockwise seen from the axis tip.
        static Vector3d RotateVectorAroundAxis(const Vector3d& v, const Vector3d& axis, double angle);
    };

    class MathUtils
    {
    public:
        // |a - b| <= tolerance
        static bool IsEqual(double a, double b, double tolerance = Constants::DOUBLE_EPS)
        {
            return std::fabs(a - b) <= tolerance;
        }
        // a > b + tolerance
        static bool IsGreaterThan(double a, double b, double tolerance = Constants::DOUBLE_EPS)
        {
            return a > b + tolerance;
        }
        // a < b - tolerance
        static bool IsLessThan(double a, double b, double tolerance = Constants::DOUBLE_EPS)
        {
            return a < b - tolerance;
        }
    };
}
