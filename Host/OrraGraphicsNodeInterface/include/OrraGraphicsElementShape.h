#pragma once
// The root node of an element's drawn shape.
#include "OrraGraphicsNode.h"
#include "OrraGraphicsRenderLayer.h"

namespace orra
{
    class IGraphicsElementShape : public IGraphicsNodeGroup
    {
    public:
        // A shape on the given layer, without element (InvalidID) and with option value 0; empty
        // while the creation switch is on.
        static OwnerPtr<IGraphicsElementShape> Create(GraphicsRenderLayer renderLayer);
        // Test switches, off by default: while on, Create answers empty; armed, only the
        // callNumber-th Create from now answers empty (1: the next; 0 disarms).
        static void SetCreateFails(bool fails);
        static bool GetCreateFails();
        static void SetCreateFailsAtCall(int callNumber);

        virtual void SetElementId(const ElementId& elementId) = 0;
        virtual ElementId GetElementId() const = 0;
        virtual void SetOptionValue(int value) = 0;
        virtual int GetOptionValue() const = 0;
        virtual void SetRenderLayer(GraphicsRenderLayer renderLayer) = 0;
        virtual GraphicsRenderLayer GetRenderLayer() const = 0;

        static const char* ClassType(); // "orra::IGraphicsElementShape"
    };
}
