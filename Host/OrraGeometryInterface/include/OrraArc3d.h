#pragma once
// A circular arc in model space.
//
// point(a) = centre + radius * (cos(a) * X + sin(a) * Y), X and Y orthonormal, normal = X x Y.
// Parameters are angles in radians, counter-clockwise about the normal; the arc runs from
// the start angle to the end angle (start <= end at creation; the span may reach a full
// turn). Length = radius * (end - start); tangents are unit, d point / d a normalised.
#include "OrraCurve3d.h"

namespace orra
{
    class IArc3d : public ICurve3d
    {
    public:
        // The arc that starts at p0, ends at p1 and passes through p2.
        // Empty when two of the points lie within DOUBLE_EPS of each other, when the three are
        // collinear (|(p1 - p0) x (p2 - p0)| <= DOUBLE_EPS * |p1 - p0| * |p2 - p0|), for
        // non-finite input, or while the creation failure switch is on.
        // Otherwise: centre and radius of the circle through the points; the normal is chosen
        // so that the arc turns counter-clockwise from p0 through p2 to p1; X = unit(p0 - centre),
        // Y = normal x X; start angle 0, end angle the angle of p1, in (0, 2*pi) (exactly 2*pi
        // only when p1 lies so little before p0 that its angle cannot be told from a full
        // turn). The arc may exceed half a turn. The flag is false.
        static OwnerPtr<IArc3d> Create(const Vector3d& p0, const Vector3d& p1, const Vector3d& p2);

        // The arc with the given centre, axes (normalised here), radius and angles.
        // Empty for non-finite input, an axis not longer than DOUBLE_EPS, axes not
        // perpendicular (|unit(X) . unit(Y)| > DOUBLE_EPS), a radius not greater than
        // DOUBLE_EPS, endAngle < startAngle, or while the creation failure switch is on.
        // The flag is kept and answered by GetFlag; it changes nothing else.
        static OwnerPtr<IArc3d> Create(const Vector3d& centre, const Vector3d& xAxis, const Vector3d& yAxis,
                                       double radius, double startAngle, double endAngle, bool flag);

        virtual Vector3d GetCenter() const = 0;
        virtual double GetRadius() const = 0;
        virtual double GetStartAngle() const = 0; // same as GetStartParameter
        virtual double GetEndAngle() const = 0;   // same as GetEndParameter
        virtual Vector3d GetNormal() const = 0;   // X x Y, unit
        virtual Vector3d GetXAxis() const = 0;    // direction of angle 0
        virtual Vector3d GetYAxis() const = 0;    // direction of angle pi/2
        virtual bool GetFlag() const = 0;

        // Test switch: while on, both Create functions answer empty. Off by default.
        static void SetCreateFails(bool fails);
        static bool GetCreateFails();

        static const char* ClassType(); // "orra::IArc3d"
    };
}
