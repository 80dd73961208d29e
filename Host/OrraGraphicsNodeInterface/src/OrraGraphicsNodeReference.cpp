#include "OrraGraphicsNodeReference.h"

#include <utility>

#include "OrraClassType.h"
#include "OrraNdbUtils.h"

namespace orra
{
    namespace
    {
        class GraphicsNodeReference final : public IGraphicsNodeReference
        {
        public:
            GraphicsNodeReference(const ElementId& elementId, GraphicsNodeIdPath nodeIdPath)
                : m_elementId(elementId), m_nodeIdPath(std::move(nodeIdPath))
            {
            }

            ElementId GetElementId() const override { return m_elementId; }
            const GraphicsNodeIdPath& GetGraphicsNodeIdPath() const override { return m_nodeIdPath; }
            OwnerPtr<IGraphicsNodeReference> Clone() const override
            {
                return OwnerPtr<IGraphicsNodeReference>(new GraphicsNodeReference(*this));
            }

        private:
            ElementId m_elementId;
            GraphicsNodeIdPath m_nodeIdPath;
        };

        // Copies one OwnerPtr<IGraphicsNodeReference> slot of a persisted object into the same
        // slot of its copy. An empty source leaves the target empty (whatever the copy's factory
        // put there is destroyed); otherwise the target receives a clone. A reference that cannot
        // be cloned fails the copy, as a failed nested object copy does.
        bool CopyGraphicsNodeReferenceSlot(const void* sourceSlot, void* targetSlot)
        {
            const auto& source = *static_cast<const OwnerPtr<IGraphicsNodeReference>*>(sourceSlot);
            auto& target = *static_cast<OwnerPtr<IGraphicsNodeReference>*>(targetSlot);
            if (!source)
            {
                target.reset();
                return true;
            }
            target = source->Clone();
            return static_cast<bool>(target);
        }

        // Registers the copier with the object database once per process. Thread-safe through the
        // guarded initialisation of the local static.
        void RegisterCopierOnce()
        {
            static const bool s_registered = []
            {
                NdbObjectCopyUtils::SetGraphicsNodeReferenceCopier(&CopyGraphicsNodeReferenceSlot);
                return true;
            }();
            (void)s_registered;
        }
    }

    IGraphicsNodeReference::IGraphicsNodeReference() { RegisterCopierOnce(); }

    IGraphicsNodeReference::IGraphicsNodeReference(const IGraphicsNodeReference&) { RegisterCopierOnce(); }

    IGraphicsNodeReference::~IGraphicsNodeReference() = default;

    OwnerPtr<IGraphicsNodeReference> IGraphicsNodeReference::Create(const ElementId& elementId,
                                                                    GraphicsNodeIdPath nodeIdPath)
    {
        return OwnerPtr<IGraphicsNodeReference>(new GraphicsNodeReference(elementId, std::move(nodeIdPath)));
    }

    const char* IGraphicsNodeReference::ClassType() { ORRA_INTERN_CLASS_TYPE("orra::IGraphicsNodeReference"); }
}
