#pragma once
// A straight line segment in model space.
//
// point(t) = origin + t * direction, with direction a unit vector; parameters are model
// lengths. Create(start, end) gives origin = start, direction = unit(end - start) and the
// range [0, |end - start|], so the length is the range width and every tangent is the
// direction. A zero-length line (start == end) is a valid line: direction zero, range [0, 0];
// any other length, however small, gets an exact unit direction.
#include "OrraCurve3d.h"

namespace orra
{
    class ILine3d : public ICurve3d
    {
    public:
        // The line from start to end; empty only for non-finite input (a length too large
        // to represent counts as non-finite) or while a test switch below says so.
        static OwnerPtr<ILine3d> Create(const Vector3d& start, const Vector3d& end);

        // Unit direction, the zero vector for a zero-length line.
        virtual Vector3d GetDirection() const = 0;
        virtual Vector3d GetOrigin() const = 0;
        // Moves the origin (the point of parameter 0) only: direction and range stay, so the
        // segment moves with it. A non-finite origin is ignored.
        virtual void SetOrigin(const Vector3d& origin) = 0;

        static const char* ClassType(); // "orra::ILine3d"

        // Test switches, off by default: while on, Create answers empty; armed, only the
        // callNumber-th Create from now answers empty (1: the next; 0 disarms). The lines the
        // host makes itself (a projected line) count as calls.
        static void SetCreateFails(bool fails);
        static bool GetCreateFails();
        static void SetCreateFailsAtCall(int callNumber);
    };
}
