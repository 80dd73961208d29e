#include "OrraGraphicsNode.h"

#include "OrraClassType.h"
#include "OrraGraphicsElementShape.h"
#include "OrraGraphicsNodeImpl.h"

namespace orra
{
    namespace
    {
        class GraphicsNodeGroup final : public GraphicsNodeGroupBase<IGraphicsNodeGroup>
        {
        };

        class GraphicsElementShape final : public GraphicsNodeGroupBase<IGraphicsElementShape>
        {
        public:
            explicit GraphicsElementShape(GraphicsRenderLayer renderLayer) : m_renderLayer(renderLayer) {}

            void SetElementId(const ElementId& elementId) override { m_elementId = elementId; }
            ElementId GetElementId() const override { return m_elementId; }
            void SetOptionValue(int value) override { m_optionValue = value; }
            int GetOptionValue() const override { return m_optionValue; }
            void SetRenderLayer(GraphicsRenderLayer renderLayer) override { m_renderLayer = renderLayer; }
            GraphicsRenderLayer GetRenderLayer() const override { return m_renderLayer; }

            void* QueryObject(const char* classType) const override
            {
                if (classType != nullptr && classType == IGraphicsElementShape::ClassType())
                    return static_cast<IGraphicsElementShape*>(const_cast<GraphicsElementShape*>(this));
                return GraphicsNodeGroupBase<IGraphicsElementShape>::QueryObject(classType);
            }

        private:
            GraphicsRenderLayer m_renderLayer;
            ElementId m_elementId = ElementId::InvalidID;
            int m_optionValue = 0;
        };
    }

    const char* IGraphicsNode::ClassType() { ORRA_INTERN_CLASS_TYPE("orra::IGraphicsNode"); }
    const char* IGraphicsNodeGroup::ClassType() { ORRA_INTERN_CLASS_TYPE("orra::IGraphicsNodeGroup"); }
    const char* IGraphicsElementShape::ClassType() { ORRA_INTERN_CLASS_TYPE("orra::IGraphicsElementShape"); }

    OwnerPtr<IGraphicsNodeGroup> IGraphicsNodeGroup::Create() { return OwnerPtr<IGraphicsNodeGroup>(new GraphicsNodeGroup()); }

    OwnerPtr<IGraphicsElementShape> IGraphicsElementShape::Create(GraphicsRenderLayer renderLayer)
    {
        return OwnerPtr<IGraphicsElementShape>(new GraphicsElementShape(renderLayer));
    }
}
