#pragma once
// References to one node of an element's drawn shape.
//
// A reference names an element and the ids of the nodes that lead, from the first level of the
// element's shape down, to the node meant (see IGraphicsNode::SetId). It does not hold the node:
// the node is looked up again whenever it is needed (IGraphicsNodePathCollector), so a reference
// stays meaningful across regenerations that rebuild the shape with the same ids.
//
// Persisted objects hold a reference in an OwnerPtr<IGraphicsNodeReference> property (schema kind
// NdbPropertySchemaType::GraphicsNodeReference); NdbObjectCopyUtils::CopyObject copies such a
// slot through a copier this module registers before the first reference exists.
#include <cstdint>
#include <vector>

#include "OrraElementId.h"
#include "OrraOwnerPtr.h"

namespace orra
{
    // Node ids from the shape's first level down; the last id names the node itself.
    using GraphicsNodeIdPath = std::vector<int64_t>;

    class IGraphicsNodeReference
    {
    public:
        virtual ~IGraphicsNodeReference();

        // A reference to the node at nodeIdPath in the shape of element elementId. Neither is
        // checked: the look-up answers nothing for an absent element or path.
        static OwnerPtr<IGraphicsNodeReference> Create(const ElementId& elementId, GraphicsNodeIdPath nodeIdPath);

        virtual ElementId GetElementId() const = 0;
        virtual const GraphicsNodeIdPath& GetGraphicsNodeIdPath() const = 0;
        // An independent reference with the same element id and path.
        virtual OwnerPtr<IGraphicsNodeReference> Clone() const = 0;

        static const char* ClassType(); // "orra::IGraphicsNodeReference"

    protected:
        // Both make sure the object database can copy reference slots: any reference that exists,
        // whoever implements it, has passed through one of them.
        IGraphicsNodeReference();
        IGraphicsNodeReference(const IGraphicsNodeReference&);
        IGraphicsNodeReference& operator=(const IGraphicsNodeReference&) = default;
    };
}
