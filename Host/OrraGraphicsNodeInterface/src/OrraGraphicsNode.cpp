/*
 * Creates plain groups and element shapes, and lets creation be made to fail on demand. Both
 * concrete classes stay hidden here and take children, transform, style and type queries from
 * GraphicsNodeGroupBase, so callers see just the interfaces. Each Create consults its own
 * process-wide switch before allocating and answers null when told to fail.
 */
#include "OrraGraphicsNode.h"

#include <atomic>

#include "OrraClassType.h"
#include "OrraFailureSwitch.h"
#include "OrraGraphicsElementShape.h"
#include "OrraGraphicsNodeImpl.h"

namespace orra
{
    namespace
    {
        // Atomic, so one thread may set it while another creates groups. Shape creation doesn't
        // consult it.
        std::atomic<bool> s_groupCreateFails{false};
        FailureSwitch s_shapeCreateSwitch;

        class GraphicsNodeGroup final : public GraphicsNodeGroupBase<IGraphicsNodeGroup>
        {
        };

        class GraphicsElementShape final : public GraphicsNodeGroupBase<IGraphicsElementShape>
        {
        public:
            // Just the layer is needed up front; the element id stays InvalidID and the option
            // value 0 until set.
            explicit GraphicsElementShape(GraphicsRenderLayer renderLayer) : m_renderLayer(renderLayer) {}

            void SetElementId(const ElementId& elementId) override { m_elementId = elementId; }
            ElementId GetElementId() const override { return m_elementId; }
            void SetOptionValue(int value) override { m_optionValue = value; }
            int GetOptionValue() const override { return m_optionValue; }
            void SetRenderLayer(GraphicsRenderLayer renderLayer) override { m_renderLayer = renderLayer; }
            GraphicsRenderLayer GetRenderLayer() const override { return m_renderLayer; }

        private:
            GraphicsRenderLayer m_renderLayer;
            ElementId m_elementId = ElementId::InvalidID;
            int m_optionValue = 0;
        };
    }

    // QueryObject compares these answers by address, not by text, so a query should pass the
    // pointer ClassType() returns.
    const char* IGraphicsNode::ClassType() { ORRA_INTERN_CLASS_TYPE("orra::IGraphicsNode"); }
    const char* IGraphicsNodeGroup::ClassType() { ORRA_INTERN_CLASS_TYPE("orra::IGraphicsNodeGroup"); }
    const char* IGraphicsElementShape::ClassType() { ORRA_INTERN_CLASS_TYPE("orra::IGraphicsElementShape"); }

    OwnerPtr<IGraphicsNodeGroup> IGraphicsNodeGroup::Create()
    {
        if (GetCreateFails())
            return nullptr;
        return OwnerPtr<IGraphicsNodeGroup>(new GraphicsNodeGroup());
    }

    void IGraphicsNodeGroup::SetCreateFails(bool fails) { s_groupCreateFails.store(fails); }
    bool IGraphicsNodeGroup::GetCreateFails() { return s_groupCreateFails.load(); }

    OwnerPtr<IGraphicsElementShape> IGraphicsElementShape::Create(GraphicsRenderLayer renderLayer)
    {
        // Asked exactly once per call, since the switch is told of the creation here; a second
        // query would upset SetCreateFailsAtCall.
        if (s_shapeCreateSwitch.CountCall())
            return nullptr;
        return OwnerPtr<IGraphicsElementShape>(new GraphicsElementShape(renderLayer));
    }

    void IGraphicsElementShape::SetCreateFails(bool fails) { s_shapeCreateSwitch.SetFails(fails); }
    bool IGraphicsElementShape::GetCreateFails() { return s_shapeCreateSwitch.GetFails(); }
    void IGraphicsElementShape::SetCreateFailsAtCall(int callNumber) { s_shapeCreateSwitch.SetFailsAtCall(callNumber); }
}
