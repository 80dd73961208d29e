#pragma once
// Graphics nodes: the parts an element's shape is built from.
//
// Every node carries a graphics style (the id of a style element, InvalidID when none), three
// display options and a node id. Node ids are chosen by whoever builds a shape (default 0); a
// node-id path follows them from a shape's first level down.
#include <cstdint>

#include "OrraElementId.h"
#include "OrraMatrix4d.h"
#include "OrraObject.h"
#include "OrraOwnerPtr.h"

namespace orra
{
    class IGraphicsNode : public IObject
    {
    public:
        virtual ~IGraphicsNode() = default;

        virtual void SetGraphicsStyleId(const ElementId& styleId) = 0;
        virtual ElementId GetGraphicsStyleId() const = 0;

        virtual void SetOptionA(bool value) = 0;
        virtual void SetOptionB(bool value) = 0;
        virtual void SetOptionC(bool value) = 0;
        virtual bool GetOptionA() const = 0;
        virtual bool GetOptionB() const = 0;
        virtual bool GetOptionC() const = 0;

        virtual void SetId(int64_t id) = 0;
        virtual int64_t GetId() const = 0;

        static const char* ClassType(); // "orra::IGraphicsNode"
    };

    // A node holding child nodes, in order of addition.
    class IGraphicsNodeGroup : public IGraphicsNode
    {
    public:
        // An empty group; empty while the creation switch is on.
        static OwnerPtr<IGraphicsNodeGroup> Create();
        // Test switch: while on, Create answers empty (the groups other nodes are built on,
        // such as zoom-free nodes and shapes, are not affected). Off by default.
        static void SetCreateFails(bool fails);
        static bool GetCreateFails();

        // Takes the child over; an empty pointer is ignored.
        virtual void AddChild(OwnerPtr<IGraphicsNode> child) = 0;
        virtual int GetChildCount() const = 0;
        // The child at index, null outside [0, GetChildCount()).
        virtual const IGraphicsNode* GetChild(int index) const = 0;
        virtual IGraphicsNode* GetChild(int index) = 0;

        // An optional transform from the group's own coordinates (those its children are given
        // in) to its parent's, set when a scene is built. A group starts without one; GetTransform
        // answers null while there is none (read as the identity).
        virtual void SetTransform(const Matrix4d& transform) = 0;
        virtual void ClearTransform() = 0;
        virtual const Matrix4d* GetTransform() const = 0;

        static const char* ClassType(); // "orra::IGraphicsNodeGroup"
    };
}
