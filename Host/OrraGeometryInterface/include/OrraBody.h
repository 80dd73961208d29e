#pragma once
// Solid bodies. The platform does no solid modelling: an extrusion body keeps what it was
// made from (frame, a copy of the profile, direction and distance range) for display.
#include "OrraCoordinate3d.h"
#include "OrraGeometry.h"
#include "OrraOwnerPtr.h"
#include "OrraPolygon.h"

namespace orra
{
    // Correspondence of an extrusion's faces to its profile curves. Opaque: callers only own
    // and release it.
    class ExtrudeFaceMap;

    class IBody : public IGeometry
    {
    public:
        // The profile's plane: its X and Y axes carry the profile's u and v parameters.
        virtual Coordinate3d GetFrame() const = 0;
        virtual const IPolygon* GetProfile() const = 0;
        // Unit extrusion direction.
        virtual Vector3d GetDirection() const = 0;
        // The profile is swept from GetStartDistance() to GetEndDistance() along the direction
        // (model lengths, start < end).
        virtual double GetStartDistance() const = 0;
        virtual double GetEndDistance() const = 0;

        // A deep copy.
        virtual OwnerPtr<IBody> Clone() const = 0;

        static const char* ClassType(); // "orra::IBody"
    };

    class GmBodyBuilder
    {
    public:
        // The body swept by profile (placed in frame) along direction from start to end.
        // The body keeps frame, a copy of the profile, unit(direction), start and end.
        // Empty, with faceMap untouched, when the profile is null or has no poly-curve, the
        // direction is not longer than DOUBLE_EPS, any input is non-finite, end <= start, the
        // profile cannot be copied, or while the failure switch is on. On success faceMap
        // receives a new face map (a map it held before is released).
        static OwnerPtr<IBody> CreateExtrudeBody(const Coordinate3d& frame, const IPolygon* profile,
                                                 const Vector3d& direction, double start, double end,
                                                 OwnerPtr<ExtrudeFaceMap>& faceMap);

        // Test switch: while on, CreateExtrudeBody answers empty. Off by default.
        static void SetCreateExtrudeBodyFails(bool fails);
        static bool GetCreateExtrudeBodyFails();
    };
}
