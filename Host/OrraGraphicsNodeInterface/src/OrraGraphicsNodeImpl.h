#pragma once
// Shared implementation of the node interfaces: each concrete node class derives from one of
// these templates with its own interface.
#include <vector>

#include "OrraGraphicsNode.h"

namespace orra
{
    // The state every node has, joined to the node interface I.
    template <class I>
    class GraphicsNodeBase : public I
    {
    public:
        void SetGraphicsStyleId(const ElementId& styleId) override { m_styleId = styleId; }
        ElementId GetGraphicsStyleId() const override { return m_styleId; }
        void SetOptionA(bool value) override { m_optionA = value; }
        void SetOptionB(bool value) override { m_optionB = value; }
        void SetOptionC(bool value) override { m_optionC = value; }
        bool GetOptionA() const override { return m_optionA; }
        bool GetOptionB() const override { return m_optionB; }
        bool GetOptionC() const override { return m_optionC; }
        void SetId(int64_t id) override { m_id = id; }
        int64_t GetId() const override { return m_id; }

        // The kind is the node's own interface I; QueryObject answers I, every interface between
        // I and IGraphicsNode that a base template adds, IGraphicsNode and IObject.
        const char* ObjectKind() const override { return I::ClassType(); }
        void* QueryObject(const char* classType) const override
        {
            if (classType == nullptr)
                return nullptr;
            if (classType == I::ClassType())
                return static_cast<I*>(const_cast<GraphicsNodeBase*>(this));
            if (classType == IGraphicsNode::ClassType())
                return static_cast<IGraphicsNode*>(const_cast<GraphicsNodeBase*>(this));
            if (classType == IObject::ClassType())
                return static_cast<IObject*>(const_cast<GraphicsNodeBase*>(this));
            return nullptr;
        }

    private:
        ElementId m_styleId = ElementId::InvalidID;
        bool m_optionA = false;
        bool m_optionB = false;
        bool m_optionC = false;
        int64_t m_id = 0;
    };

    // Children in order of addition, joined to the group interface I.
    template <class I>
    class GraphicsNodeGroupBase : public GraphicsNodeBase<I>
    {
    public:
        void AddChild(OwnerPtr<IGraphicsNode> child) override
        {
            if (!child)
                return;
            // Groups hold a few children (a mark's lines, a dimension's pieces): room for the
            // usual number at once, instead of growing one by one.
            if (m_children.capacity() == 0)
                m_children.reserve(kFirstChildCapacity);
            m_children.push_back(std::move(child));
        }
        int GetChildCount() const override { return static_cast<int>(m_children.size()); }
        const IGraphicsNode* GetChild(int index) const override
        {
            if (index < 0 || index >= GetChildCount())
                return nullptr;
            return m_children[static_cast<size_t>(index)].get();
        }
        IGraphicsNode* GetChild(int index) override
        {
            if (index < 0 || index >= GetChildCount())
                return nullptr;
            return m_children[static_cast<size_t>(index)].get();
        }

        void SetTransform(const Matrix4d& transform) override
        {
            m_transform = transform;
            m_hasTransform = true;
        }
        void ClearTransform() override { m_hasTransform = false; }
        const Matrix4d* GetTransform() const override { return m_hasTransform ? &m_transform : nullptr; }

        void* QueryObject(const char* classType) const override
        {
            if (classType != nullptr && classType == IGraphicsNodeGroup::ClassType())
                return static_cast<IGraphicsNodeGroup*>(const_cast<GraphicsNodeGroupBase*>(this));
            return GraphicsNodeBase<I>::QueryObject(classType);
        }

    private:
        static constexpr size_t kFirstChildCapacity = 8;
        // From the host's storage, like the nodes themselves.
        std::vector<OwnerPtr<IGraphicsNode>, HostStdAllocator<OwnerPtr<IGraphicsNode>>> m_children;
        Matrix4d m_transform;
        bool m_hasTransform = false;
    };
}
