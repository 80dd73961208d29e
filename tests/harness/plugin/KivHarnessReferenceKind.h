#pragma once
// What every reference kind of the harness does with the references it keeps in the documents'
// pools: make them, change them through the kind's setters, give them a dimension id, copy them
// (their Clone, the library's reference copy and the host's schema-driven copy, each copy
// compared with its source), drop them; and after every step, check each one.
#include <memory>
#include <string>
#include <vector>

#include "KivHarnessPluginWorld.h"

namespace kivharness
{
    class ReferenceKind : public HarnessKind
    {
    public:
        explicit ReferenceKind(std::shared_ptr<PluginWorld> world) : m_world(std::move(world)) {}

        std::vector<Operation> Operations() override;
        void Check(HarnessContext& context) override;
        void ForgetDocument(HarnessContext&, HarnessDocument& document) override
        {
            m_world->Pools.Release(document, this);
        }
        void ReleaseAll(HarnessContext&) override { m_world->Pools.Release(this); }

    protected:
        // A new reference of the kind on something of the document. An empty reference only
        // where the kind's creation is to answer empty (the kind checks that it did).
        virtual PooledReference Make(HarnessContext& context, HarnessDocument& document) = 0;
        // Whether the kind has setters of its own, and a change through them.
        virtual bool HasSetters() const { return true; }
        virtual bool Change(HarnessContext&, HarnessDocument&, PooledReference&) { return false; }
        // The kind's own properties, compared between a reference and its copy.
        virtual void CompareCopy(HarnessContext&, const kiv::ITemporaryDimensionReference&,
                                 const kiv::ITemporaryDimensionReference&, const std::string&)
        {
        }
        // The kind's own questions, after the shared check of a reference.
        virtual void Ask(HarnessContext&, const HarnessDocument&, const kiv::ITemporaryDimensionReference&) {}

        std::shared_ptr<PluginWorld> m_world;

    private:
        // An operation on one of the kind's references in a random document's pool; it finds
        // nothing to act on when the pool holds none.
        using ReferenceAction = std::function<bool(HarnessContext&, HarnessDocument&, PooledReference&)>;
        Operation OnOwn(std::string name, OperationClass operationClass, int weight, ReferenceAction act);
        size_t CountOwn(const HarnessDocument& document);
        bool Copy(HarnessContext& context, HarnessDocument& document, PooledReference& pooled);
        void CompareWithSource(HarnessContext& context, const HarnessDocument& document,
                               const kiv::ITemporaryDimensionReference& source,
                               const kiv::ITemporaryDimensionReference* copy, const std::string& how);
    };
}
