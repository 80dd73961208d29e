#pragma once
// Zoom-free nodes: pieces that keep their size on screen at every zoom.
//
// Layout of the children: every coordinate of every child (text positions and sizes, curve
// points and radii, line ends, bodies, nested groups) is read in screen units, in the node's
// frame. A child point (x, y, z) is shown at the model point
//     origin + (x * X + y * Y + z * Z) * k,
// origin, X, Y, Z being the frame's and k the model length of one screen unit at the current
// zoom (ToModel below). Only the frame's origin is a model point: it moves with the model,
// while everything inside keeps its screen size. A piece meant to lie along a model direction d
// is therefore given along the frame's axes, d expressed in them (Coordinate3d::
// ToLocalDirection); a child given in model coordinates would be drawn elsewhere.
//
// The frame is not one of the group transforms that node paths multiply (IGraphicsNodePath):
// those map model coordinates, the frame maps screen units. The platform draws nothing itself.
#include "OrraCoordinate3d.h"
#include "OrraGraphicsNode.h"

namespace orra
{
    class IGraphicsZoomFree : public IGraphicsNodeGroup
    {
    public:
        // An empty node whose frame is the default Coordinate3d (origin 0, world axes); empty
        // while the creation switch is on.
        static OwnerPtr<IGraphicsZoomFree> Create();

        // The frame is kept as given; a frame with a non-finite origin or axis is ignored.
        virtual void SetCoordinate(const Coordinate3d& coordinate) = 0;
        virtual Coordinate3d GetCoordinate() const = 0;

        // Where a child point given in screen units is shown, for a zoom at which one screen
        // unit is modelUnitsPerScreenUnit model units long.
        Vector3d ToModel(const Vector3d& screenPoint, double modelUnitsPerScreenUnit) const
        {
            const Coordinate3d frame = GetCoordinate();
            return frame.GetOrigin() + frame.ToWorldDirection(screenPoint) * modelUnitsPerScreenUnit;
        }

        static const char* ClassType(); // "orra::IGraphicsZoomFree"

        // Test switch: while on, Create answers empty. Off by default.
        static void SetCreateFails(bool fails);
        static bool GetCreateFails();
    };
}
