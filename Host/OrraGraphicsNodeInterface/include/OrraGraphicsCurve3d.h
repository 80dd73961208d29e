#pragma once
// Curve and line nodes: model-space curves drawn as part of a shape.
//
// Both are leaves: their points are given in the coordinates of the group that holds them
// (model coordinates under a shape, screen units under a zoom-free node, see IGraphicsZoomFree).
#include "OrraCurve3d.h"
#include "OrraGraphicsNode.h"
#include "OrraVector.h"

namespace orra
{
    // A node drawing a curve of its own.
    class IGraphicsCurve3d : public IGraphicsNode
    {
    public:
        // A node holding a copy of curve (ICurve3d::Clone): the caller keeps its curve and may
        // change or release it afterwards. Empty for a null curve, a curve that cannot be copied,
        // or while the creation switch is on.
        static OwnerPtr<IGraphicsCurve3d> Create(const ICurve3d* curve);

        // The node's own copy, living as long as the node; null only while the switch below is on.
        virtual const ICurve3d* GetGeometry() const = 0;

        static const char* ClassType(); // "orra::IGraphicsCurve3d"

        // Test switches, all off by default. While on, Create answers empty / GetGeometry of
        // every curve node answers null; armed, only the callNumber-th Create from now answers
        // empty (1: the next; 0 disarms).
        static void SetCreateFails(bool fails);
        static bool GetCreateFails();
        static void SetCreateFailsAtCall(int callNumber);
        static void SetAnswerWithoutGeometry(bool without);
        static bool GetAnswerWithoutGeometry();
    };

    // A node drawing the straight segment between two points.
    class IGraphicsLine : public IGraphicsNode
    {
    public:
        // Empty for a non-finite point or while the creation switch is on; a zero-length line
        // (start == end) is accepted.
        static OwnerPtr<IGraphicsLine> Create(const Vector3d& start, const Vector3d& end);

        virtual Vector3d GetStartPoint() const = 0;
        virtual Vector3d GetEndPoint() const = 0;

        static const char* ClassType(); // "orra::IGraphicsLine"

        // Test switch: while on, Create answers empty. Off by default.
        static void SetCreateFails(bool fails);
        static bool GetCreateFails();
    };
}
