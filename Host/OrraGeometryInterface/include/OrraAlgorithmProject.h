#pragma once
// Projection of points and curves onto planes.
//
// Point projections answer false and leave both outputs untouched when they fail; uv are the
// plane parameters of the projected point (see IPlane). The plane's ranges clip nothing.
#include "OrraCurve2d.h"
#include "OrraCurve3d.h"
#include "OrraPlane.h"

namespace orra
{
    class AlgorithmProject
    {
    public:
        // Orthogonal projection: out = p - ((p - origin) . n) n.
        // Fails for a null plane, non-finite input or a non-finite result, or while the point
        // projection failure switch is on.
        static bool Project(const Vector3d& point, const IPlane* plane, Vector2d& uv, Vector3d& out);

        // Projection along a direction: out = p + s * d with s chosen so that out lies in the
        // plane. The direction is normalised first; fails when |unit(d) . n| <= DOUBLE_EPS
        // (the direction is parallel to the plane, or zero), for a null plane, non-finite
        // input or result, or while the point projection failure switch is on.
        static bool Project(const Vector3d& point, const Vector3d& direction, const IPlane* plane, Vector2d& uv,
                            Vector3d& out);

        // A curve projected orthogonally into the plane's parameters.
        // Lines: the 2-D line between the projected end points, empty when its length is not
        // greater than DOUBLE_EPS (a line along the normal). Arcs: only when the arc's normal
        // is parallel to the plane's (within DOUBLE_EPS, either sense); the 2-D arc keeps
        // radius and angles, so it has the same parameters as the arc and point(t) projects to
        // point(t); it is clockwise in (u, v) when the arc's normal opposes the plane's.
        // Anything else (a tilted arc, another curve kind, a null argument) gives empty, and
        // so does everything while the curve projection failure switch is on.
        static OwnerPtr<ICurve2d> Project(const ICurve3d* curve, const IPlane* plane);

        // The same projection kept in model space: a line between the projected end points
        // (range [0, projected length]), or an arc in the plane with the same radius, angles,
        // normal sense and flag. Same empty cases as above; the arc creation failure switch
        // does not apply here.
        static OwnerPtr<ICurve3d> ProjectReturnCurve3d(const ICurve3d* curve, const IPlane* plane);

        // Test switch: while on, both point projections fail. Off by default.
        static void SetPointProjectionFails(bool fails);
        static bool GetPointProjectionFails();
        // Test switch: while on, both curve projections answer empty. Off by default.
        static void SetCurveProjectionFails(bool fails);
        static bool GetCurveProjectionFails();
    };
}
