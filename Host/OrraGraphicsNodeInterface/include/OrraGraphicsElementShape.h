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
        // Test switch: while on, Create answers empty. Off by default.
        static void SetCreateFails(bool fails);
        static bool GetCreateFails();

        virtual void SetElementId(const ElementId& elementId) = 0;
        virtual ElementId GetElementId() const = 0;
        virtual void SetOptionValue(int value) = 0;
        virtual int GetOptionValue() const = 0;
        virtual void SetRenderLayer(GraphicsRenderLayer renderLayer) = 0;
        virtual GraphicsRenderLayer GetRenderLayer() const = 0;

        static const char* ClassType(); // "orra::IGraphicsElementShape"
    };
}
