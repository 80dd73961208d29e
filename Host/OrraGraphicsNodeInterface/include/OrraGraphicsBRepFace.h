#pragma once
// A planar face node of a boundary representation: a polygon in a plane.
#include <vector>

#include "OrraGraphicsNode.h"
#include "OrraGraphicsPlane.h"
#include "OrraVector.h"

namespace orra
{
    class IGraphicsBRepFace : public IGraphicsNode
    {
    public:
        // The face bounded by the closed polygon through the boundary points, which are given in
        // the parameters (u, v) of the plane through origin along uDirection and vDirection
        // (IGraphicsPlane: model point = origin + u * unit(uDirection) + v * unit(vDirection)),
        // in the coordinates of the group holding the face. For scenes.
        // Empty for fewer than three boundary points, non-finite input, a zero direction,
        // directions parallel within DOUBLE_EPS, or while the creation switch is on.
        static OwnerPtr<IGraphicsBRepFace> Create(const Vector3d& origin, const Vector3d& uDirection,
                                                  const Vector3d& vDirection, const std::vector<Vector2d>& boundary);

        // A new plane, the face's own with its ranges set to the face's bounding rectangle: u from
        // the smallest to the largest boundary u, v likewise. Empty while the switch below is on.
        virtual OwnerPtr<IGraphicsPlane> GetPlane() const = 0;
        virtual const std::vector<Vector2d>& GetBoundary() const = 0;

        static const char* ClassType(); // "orra::IGraphicsBRepFace"

        // Test switches, both off by default. While on, Create answers empty / GetPlane of every
        // face answers empty.
        static void SetCreateFails(bool fails);
        static bool GetCreateFails();
        static void SetAnswerWithoutPlane(bool without);
        static bool GetAnswerWithoutPlane();
    };
}
