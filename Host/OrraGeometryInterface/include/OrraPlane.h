#pragma once
// A plane in model space with an orthonormal, right-handed coordinate system.
//
// Plane parameters (u, v) of a point are its coordinates along the plane's X and Y axes
// measured from the origin: GetPoint(u, v) = origin + u * X + v * Y. The normal is the Z
// axis, X x Y. The u and v ranges are stored and read back; nothing is clipped by them
// (an unbounded plane uses Constants::MATH_NEGINFINITY..MATH_INFINITY).
#include "OrraCoordinate3d.h"
#include "OrraGeometry.h"
#include "OrraOwnerPtr.h"
#include "OrraVector.h"

namespace orra
{
    class IPlane : public IGeometry
    {
    public:
        // The plane through origin spanned by the given axes: X = unit(xAxis),
        // Y = unit(yAxis), normal = unit(xAxis x yAxis).
        // Empty for non-finite input, an axis not longer than DOUBLE_EPS, axes that are not
        // perpendicular (|unit(xAxis) . unit(yAxis)| > DOUBLE_EPS), or while the creation
        // failure switch is on.
        static OwnerPtr<IPlane> Create(const Vector3d& origin, const Vector3d& xAxis, const Vector3d& yAxis,
                                       const Intervald& uRange, const Intervald& vRange);

        // The plane through origin with the given normal: normal = unit(normal), axes by the
        // Coordinate3d(origin, normal) rule (X = UnitX when the normal is parallel to UnitZ,
        // else unit(UnitZ x normal); Y = normal x X).
        // Empty for non-finite input, a normal not longer than DOUBLE_EPS, or while the creation
        // failure switch is on.
        static OwnerPtr<IPlane> Create(const Vector3d& origin, const Vector3d& normal, const Intervald& uRange,
                                       const Intervald& vRange);

        virtual Vector3d GetOrigin() const = 0;
        virtual Vector3d GetNormal() const = 0;         // unit
        virtual Coordinate3d GetCoordinate() const = 0; // origin, X, Y, Z = normal
        virtual Intervald GetURange() const = 0;
        virtual Intervald GetVRange() const = 0;
        virtual Vector3d GetPoint(const Vector2d& uv) const = 0;

        virtual OwnerPtr<IPlane> Clone() const = 0;

        // Test switch: while on, both Create functions answer empty (Clone is not affected).
        // Off by default.
        static void SetCreateFails(bool fails);
        static bool GetCreateFails();

        static const char* ClassType(); // "orra::IPlane"
    };
}
