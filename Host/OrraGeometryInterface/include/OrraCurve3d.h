#pragma once
// A bounded curve in model space.
//
// A curve is a map from a parameter range [start, end] to points. What a parameter means
// depends on the kind: model lengths along a line (ILine3d), angles in radians for an arc
// (IArc3d). Tangents are unit vectors pointing towards increasing parameters (a zero-length
// line has the zero vector as tangent).
#include "OrraGeometry.h"
#include "OrraOwnerPtr.h"
#include "OrraVector.h"

namespace orra
{
    class ICurve3d : public IGeometry
    {
    public:
        virtual Vector3d GetStartPoint() const = 0;  // GetPoint(GetStartParameter())
        virtual Vector3d GetEndPoint() const = 0;    // GetPoint(GetEndParameter())
        virtual Vector3d GetMiddlePoint() const = 0; // the point at the middle of the parameter range
        // Length of the bounded curve: range width for lines, radius times range width for arcs.
        virtual double GetLength() const = 0;

        virtual double GetStartParameter() const = 0;
        virtual double GetEndParameter() const = 0;
        virtual Intervald GetRange() const = 0;
        // Replaces the parameter range, nothing else. The interval is taken as it is (a
        // reversed interval gives a negative length); a non-finite interval is ignored.
        virtual void SetRange(const Intervald& range) = 0;

        // Point and unit tangent at parameter t; t may lie outside the range.
        virtual Vector3d GetPoint(double t) const = 0;
        virtual Vector3d GetTangent(double t) const = 0;
        virtual Vector3d GetStartTangent() const = 0;
        virtual Vector3d GetEndTangent() const = 0;

        // Finds the parameter of a point on the curve.
        // Answers false and leaves t and onCurve untouched when the point is non-finite or
        // lies farther than tolerance from the bounded curve. Otherwise writes to t the
        // parameter of the point's foot on the unbounded carrier (line, or circle), which may
        // lie outside the range by at most the tolerance (lines: tolerance; arcs:
        // tolerance / radius), sets onCurve to true and answers true.
        virtual bool GetParameter(const Vector3d& point, double& t, bool& onCurve, double tolerance) const = 0;

        // An independent copy of the same kind.
        virtual OwnerPtr<ICurve3d> Clone() const = 0;

        static const char* ClassType(); // "orra::ICurve3d"
    };
}
