#pragma once
// What the harness's plug-in kinds share: the references each document keeps in a pool (made,
// changed, copied and asked by the reference kinds, taken by the dimension kinds), and the
// checks of a reference and of a dimension's data. Public headers of the plug-in only.
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "ITemporaryDimensionReference.h"
#include "KivHarnessWorld.h"
#include "KivTemporaryDimensionBase.h"
#include "OrraCoordinate3d.h"

namespace kivharness
{
    // At most this many references of one kind in a document's pool.
    constexpr size_t kMaxPooledReferences = 6;
    constexpr size_t kMaxDimensions = 30;

    struct PooledReference
    {
        orra::OwnerPtr<kiv::ITemporaryDimensionReference> Reference;
        // The reference kind that made it.
        const HarnessKind* Kind = nullptr;
        // Whether a dimension may hold it: it names an element of the document or none (not one
        // of the linked document, nor an id the document never had), so what the dimension
        // reports as referenced stays the document's.
        bool ForDimensions = true;
    };

    // The pools of the documents, found by the documents' serial numbers (never by address).
    class ReferencePools
    {
    public:
        std::vector<PooledReference>& Of(const HarnessDocument& document)
        {
            for (Pool& pool : m_pools)
                if (pool.Serial == document.Serial)
                    return pool.References;
            m_pools.push_back(Pool{document.Serial, {}});
            return m_pools.back().References;
        }
        // Releases what a kind keeps in the document's pool.
        void Release(const HarnessDocument& document, const HarnessKind* kind)
        {
            std::vector<PooledReference>& references = Of(document);
            for (size_t i = references.size(); i-- > 0;)
                if (references[i].Kind == kind)
                    references.erase(references.begin() + static_cast<std::ptrdiff_t>(i));
        }
        void Release(const HarnessKind* kind)
        {
            for (Pool& pool : m_pools)
                for (size_t i = pool.References.size(); i-- > 0;)
                    if (pool.References[i].Kind == kind)
                        pool.References.erase(pool.References.begin() + static_cast<std::ptrdiff_t>(i));
        }
        // A reference of the document's pool, null when the pool is empty; with forDimensions, one
        // a dimension may hold.
        PooledReference* Pick(HarnessContext& context, const HarnessDocument& document, bool forDimensions = false)
        {
            std::vector<PooledReference*> candidates;
            for (PooledReference& pooled : Of(document))
                if (!forDimensions || pooled.ForDimensions)
                    candidates.push_back(&pooled);
            return candidates.empty() ? nullptr : candidates[context.Random.Below(candidates.size())];
        }

    private:
        struct Pool
        {
            uint64_t Serial;
            std::vector<PooledReference> References;
        };
        std::vector<Pool> m_pools;
    };

    // Tracks the grip points a length dimension's creation made.
    class GripPointTracker
    {
    public:
        virtual ~GripPointTracker() = default;
        // After the creation of the dimension: its grips are tracked; there must be two (for the
        // target end, then the other end) when expected, else none.
        virtual void TrackGripsOf(HarnessContext& context, HarnessDocument& document, const orra::ElementId& dimension,
                                  bool expected) = 0;
    };

    // Shared by the plug-in kinds of one load.
    struct PluginWorld
    {
        ReferencePools Pools;
        // The grip point kind, while there is one.
        GripPointTracker* GripPoints = nullptr;
    };

    // The same bits: what a byte copy keeps (a NaN is identical to its copy, not equal to it).
    template <class T>
    bool Identical(const T& a, const T& b)
    {
        static_assert(std::is_trivially_copyable<T>::value, "compared as bytes");
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }

    inline bool IsFinite(const orra::Coordinate3d& frame)
    {
        return frame.GetOrigin().IsFinite() && frame.GetX().IsFinite() && frame.GetY().IsFinite() &&
               frame.GetZ().IsFinite();
    }

    // Equal within a tolerance relative to the size of the model (frames hold model coordinates).
    inline bool SameFrame(const orra::Coordinate3d& a, const orra::Coordinate3d& b)
    {
        const double scale = 1.0 + a.GetOrigin().Length();
        return (a.GetOrigin() - b.GetOrigin()).Length() <= 1e-9 * scale && (a.GetX() - b.GetX()).Length() <= 1e-9 &&
               (a.GetY() - b.GetY()).Length() <= 1e-9 && (a.GetZ() - b.GetZ()).Length() <= 1e-9;
    }

    inline std::string FrameText(const orra::Coordinate3d& frame)
    {
        return Text("origin ", VectorText(frame.GetOrigin()), " X ", VectorText(frame.GetX()), " Z ",
                    VectorText(frame.GetZ()));
    }

    // A coordinate system at a random point, with axes that are now and then degenerate.
    inline orra::Coordinate3d RandomFrame(HarnessContext& context)
    {
        return orra::Coordinate3d(context.RandomPoint(), context.RandomDirection(), context.RandomDirection());
    }

    // The dimension behind an element of the document, null when there is none.
    inline kiv::TemporaryDimensionBase* FindDimension(const HarnessDocument& document, const orra::ElementId& id)
    {
        orra::GenericElement* element = document.Doc->GetGenericElement(id);
        orra::IExternalObject* object = element ? element->GetExternalObject() : nullptr;
        return object ? static_cast<kiv::TemporaryDimensionBase*>(
                            object->QueryObject(kiv::TemporaryDimensionBase::ClassType()))
                      : nullptr;
    }

    // A reference answers a finite coordinate system in every view of the document and without
    // one, and what it reports as read (appended after what the list held) names only elements
    // that exist.
    inline void CheckReference(HarnessContext& context, const HarnessDocument& document,
                               const kiv::ITemporaryDimensionReference& reference, const std::string& owner)
    {
        std::vector<const orra::IModelView*> views = {nullptr};
        for (const orra::ElementId& viewId : document.IdsOf(ElementRole::View))
            views.push_back(document.Doc->GetModelView(viewId));
        for (const orra::IModelView* view : views)
        {
            const orra::Coordinate3d frame = reference.GetReferenceCoordinate(view);
            if (!IsFinite(frame))
                context.Fail(Text(owner, " (", reference.ObjectKind(), ") answers the frame ", FrameText(frame),
                                  " in view ", view ? IdText(view->GetElementId()) : std::string("none")));
        }
        const RegenDataId sentinel(orra::ElementId(-7), -7, -7);
        std::vector<RegenDataId> ids = {sentinel};
        reference.ReportInputDataIds(document.Doc.get(), ids);
        if (ids.empty() || ids.front() != sentinel)
            context.Fail(Text(owner, " (", reference.ObjectKind(), ") did not append its inputs to the list"));
        for (size_t i = 1; i < ids.size(); ++i)
            if (!document.NamesLiveElement(ids[i]))
                context.Fail(Text(owner, " (", reference.ObjectKind(), ") reads ", IdText(ids[i]),
                                  " of an element that exists in neither document"));
    }
}
