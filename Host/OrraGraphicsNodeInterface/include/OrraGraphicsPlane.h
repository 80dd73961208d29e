#pragma once
// Graphics planes: the plane of a face node, or one built around a curve, with a parameter
// rectangle.
//
// A plane holds an origin, unit u and v directions and a u and a v range:
//   GetPoint(u, v)   = origin + u * u-direction + v * v-direction (the directions need not be
//                      perpendicular: the parameters are read along them as they are);
//   GetCoordinate()  = Coordinate3d(origin, u-direction, v-direction): X = u-direction,
//                      Z = unit(u-direction x v-direction), Y = Z x X;
//   GetNormal()      = the Z axis of GetCoordinate();
//   first corner     = (u range minimum, v range minimum), second corner = (u maximum, v maximum).
// Degenerate directions (a zero direction, u parallel to v within DOUBLE_EPS) are stored as
// they are (a zero direction stays zero) and give the finite fall-back frame of Coordinate3d:
// world axes at the origin, so the normal is UnitZ. No value is ever a NaN: Set and Transform
// ignore non-finite input, and ranges are finite (an unbounded range is
// Constants::MATH_NEGINFINITY..MATH_INFINITY), so corners and their points stay finite.
// Ranges are stored and read back; nothing is clipped by them.
#include "OrraCoordinate3d.h"
#include "OrraMatrix4d.h"
#include "OrraOwnerPtr.h"
#include "OrraVector.h"

namespace orra
{
    class IGraphicsPlane
    {
    public:
        virtual ~IGraphicsPlane() = default;

        // The plane through the world origin with u = UnitX, v = UnitY and both ranges
        // unbounded; empty while the creation switch is on.
        static OwnerPtr<IGraphicsPlane> Create();

        // Stores origin, the unit u and v directions (a zero direction stays zero) and both
        // ranges. Answers false and changes nothing when any value is non-finite.
        virtual bool Set(const Vector3d& origin, const Vector3d& uDirection, const Vector3d& vDirection,
                         const Intervald& uRange, const Intervald& vRange) = 0;

        // Moves the plane: the origin as a point, both directions as vectors (renormalised; one
        // that the matrix collapses, to no longer than DOUBLE_EPS, becomes zero). The ranges stay as they are, so under
        // a scaling transform parameters no longer measure model lengths. Answers false and changes nothing when the
        // result would be non-finite.
        virtual bool Transform(const Matrix4d& transform) = 0;

        virtual Coordinate3d GetCoordinate() const = 0;
        virtual Vector3d GetNormal() const = 0;
        virtual Vector3d GetPoint(double u, double v) const = 0;
        virtual double GetFirstCornerU() const = 0;
        virtual double GetFirstCornerV() const = 0;
        virtual double GetSecondCornerU() const = 0;
        virtual double GetSecondCornerV() const = 0;

        virtual Vector3d GetOrigin() const = 0;
        virtual Vector3d GetUDirection() const = 0;
        virtual Vector3d GetVDirection() const = 0;
        virtual Intervald GetURange() const = 0;
        virtual Intervald GetVRange() const = 0;

        // An independent copy (never affected by the creation switch).
        virtual OwnerPtr<IGraphicsPlane> Clone() const = 0;

        static const char* ClassType(); // "orra::IGraphicsPlane"

        // Test switch: while on, Create answers empty. Off by default.
        static void SetCreateFails(bool fails);
        static bool GetCreateFails();
    };
}
