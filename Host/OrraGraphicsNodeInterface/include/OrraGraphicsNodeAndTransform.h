#pragma once
// A graphics node found in a shape, weakly held, with the transform that places it.
#include "OrraGraphicsNode.h"
#include "OrraMatrix4d.h"
#include "OrraWeakReference.h"

namespace orra
{
    struct GraphicsNodeAndTransform
    {
        // Empty, or the proxy of the node found: test IsValid on the proxy (or Get for null)
        // before use, the node dies with its shape.
        WeakPtr<IGraphicsNode> m_wpGraphicsNode;

        // The transform from the node's own coordinates to the model's (the product of the group
        // transforms along the node's path, see IGraphicsNodePath); null when the record has none.
        const Matrix4d* GetTransform() const { return m_hasTransform ? &m_transform : nullptr; }
        void SetTransform(const Matrix4d& transform)
        {
            m_transform = transform;
            m_hasTransform = true;
        }
        void ClearTransform() { m_hasTransform = false; }

    private:
        Matrix4d m_transform;
        bool m_hasTransform = false;
    };
}
