#pragma once
// Bounded curves in the (u, v) parameter space of a plane.
//
// The 2-D kinds mirror the 3-D ones: ILine2d has model-length parameters, IArc2d has angles
// in radians. Coordinates are plane parameters, so lengths are model lengths.
#include "OrraGeometry.h"
#include "OrraOwnerPtr.h"
#include "OrraVector.h"

namespace orra
{
    class ICurve2d : public IGeometry
    {
    public:
        virtual Vector2d GetStartPoint() const = 0;
        virtual Vector2d GetEndPoint() const = 0;
        virtual Vector2d GetMiddlePoint() const = 0; // the point at the middle of the parameter range
        virtual double GetLength() const = 0;
        virtual double GetStartParameter() const = 0;
        virtual double GetEndParameter() const = 0;
        virtual Vector2d GetPoint(double t) const = 0;
        virtual Vector2d GetTangent(double t) const = 0; // unit, towards increasing parameters

        virtual OwnerPtr<ICurve2d> Clone() const = 0;

        static const char* ClassType(); // "orra::ICurve2d"
    };

    // point(t) = origin + t * direction; Create(start, end) gives origin = start,
    // direction = unit(end - start), range [0, |end - start|]. Zero length is allowed.
    class ILine2d : public ICurve2d
    {
    public:
        // Empty only for non-finite input (including a length too large to represent).
        static OwnerPtr<ILine2d> Create(const Vector2d& start, const Vector2d& end);

        virtual Vector2d GetOrigin() const = 0;
        virtual Vector2d GetDirection() const = 0; // unit, zero for a zero-length line

        static const char* ClassType(); // "orra::ILine2d"
    };

    // point(a) = centre + radius * (cos(a) * X + sin(a) * Y) with X, Y orthonormal; angles in
    // radians from start to end. Y is X turned a quarter turn counter-clockwise (from the u
    // towards the v axis) for a counter-clockwise arc, clockwise otherwise.
    class IArc2d : public ICurve2d
    {
    public:
        // Empty for non-finite input, an axis not longer than DOUBLE_EPS, axes not
        // perpendicular (|unit(X) . unit(Y)| > DOUBLE_EPS), a radius not greater than
        // DOUBLE_EPS, or endAngle < startAngle. The axes are normalised.
        static OwnerPtr<IArc2d> Create(const Vector2d& centre, const Vector2d& xAxis, const Vector2d& yAxis,
                                       double radius, double startAngle, double endAngle);

        virtual Vector2d GetCenter() const = 0;
        virtual double GetRadius() const = 0;
        virtual double GetStartAngle() const = 0;
        virtual double GetEndAngle() const = 0;
        virtual Vector2d GetXAxis() const = 0;
        virtual Vector2d GetYAxis() const = 0;
        // True when the angle grows from the u axis towards the v axis (X cross Y > 0).
        virtual bool IsCounterClockwise() const = 0;

        static const char* ClassType(); // "orra::IArc2d"
    };
}
