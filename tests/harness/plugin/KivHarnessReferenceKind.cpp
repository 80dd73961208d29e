/*
 * Exercises pooled dimension references with random steps and compares their answers with what
 * they were given or copied from. Operations hands out weighted steps; each picks a random
 * document, works on that document's pool and returns false when there is no room or nothing to
 * act on. Kinds share a pool, so entries are told apart by their Kind pointer, set when a
 * reference is created or copied. Copy duplicates a reference in one of three ways and passes the
 * result to CompareWithSource, which ends in the kind's own CompareCopy. Check walks the pools and
 * inspects this kind's entries.
 */
#include "KivHarnessReferenceKind.h"

#include "KivTemporaryDimensionCommonUtils.h"
#include "KivTemporaryDimensionReference.h"
#include "OrraNdbUtils.h"

namespace kivharness
{
    namespace
    {
        const kiv::TemporaryDimensionReference* PersistedObjectOf(const kiv::ITemporaryDimensionReference& reference)
        {
            // static_cast verifies nothing at run time, so the class asked for in QueryObject and
            // the class cast to must stay the same. Copy handles a null answer.
            return static_cast<const kiv::TemporaryDimensionReference*>(
                reference.QueryObject(kiv::TemporaryDimensionReference::ClassType()));
        }

        std::vector<RegenDataId> InputsOf(const HarnessDocument& document,
                                          const kiv::ITemporaryDimensionReference& reference)
        {
            std::vector<RegenDataId> ids;
            reference.ReportInputDataIds(document.Doc.get(), ids);
            return ids;
        }
    }

    // Wraps an action so that it runs on one random reference of this kind. The returned lambda
    // keeps a copy of the action but only a raw pointer to the kind, so the kind must outlive its
    // operations.
    Operation ReferenceKind::OnOwn(std::string name, OperationClass operationClass, int weight, ReferenceAction act)
    {
        return {std::move(name), operationClass, weight,
                [this, act](HarnessContext& context)
                {
                    HarnessDocument* document = context.RandomDocument();
                    // These pointers lead into the pool's vector and hold only until it grows or
                    // shrinks, so they are gathered anew on each run.
                    std::vector<PooledReference*> own;
                    for (PooledReference& pooled : m_world->Pools.Of(*document))
                        if (pooled.Kind == this)
                            own.push_back(&pooled);
                    // The emptiness test comes first because there is no index to draw below zero;
                    // with no reference of this kind the step returns false.
                    return !own.empty() && act(context, *document, *own[context.Random.Below(own.size())]);
                }};
    }

    size_t ReferenceKind::CountOwn(const HarnessDocument& document)
    {
        size_t count = 0;
        for (const PooledReference& pooled : m_world->Pools.Of(document))
            count += pooled.Kind == this ? 1 : 0;
        return count;
    }

    std::vector<Operation> ReferenceKind::Operations()
    {
        const std::string name = Name();
        std::vector<Operation> operations = {
            {"create " + name, OperationClass::Create, 15,
             [this](HarnessContext& context)
             {
                 HarnessDocument* document = context.RandomDocument();
                 // The limit applies per kind and per document: entries of other kinds in the same
                 // pool do not use it up.
                 if (CountOwn(*document) >= kMaxPooledReferences)
                     return false;
                 PooledReference made = Make(context, *document);
                 // An empty result still counts as a step taken, but it is never pooled. The other
                 // operations dereference pooled references without a test and rely on this.
                 if (!made.Reference)
                     return true;
                 // Make leaves the kind unset. Without this line CountOwn, OnOwn, Check and the
                 // drop step would all pass over the new entry.
                 made.Kind = this;
                 context.Trace(Text("create ", Name(), " on ", IdText(made.Reference->GetReferenceElementId())));
                 m_world->Pools.Of(*document).push_back(std::move(made));
                 return true;
             }},
            OnOwn("give a dimension id to " + name, OperationClass::Move, 4,
                  [this](HarnessContext& context, HarnessDocument& document, PooledReference& pooled)
                  {
                      // One time in five the id is the invalid one, so clearing a dimension id is
                      // tried as well as setting one.
                      const orra::ElementId id = context.Random.Percent(20)
                                                     ? orra::ElementId::InvalidID
                                                     : context.RandomId(document, ElementRole::Dimension);
                      pooled.Reference->SetTemporaryDimensionId(id);
                      if (pooled.Reference->GetTemporaryDimensionId() != id)
                          context.Fail(Text("a ", Name(), " given the dimension id ", IdText(id), " answers ",
                                            IdText(pooled.Reference->GetTemporaryDimensionId())));
                      return true;
                  }),
            OnOwn("copy " + name, OperationClass::Copy, 15,
                  [this](HarnessContext& context, HarnessDocument& document, PooledReference& pooled)
                  { return Copy(context, document, pooled); }),
            OnOwn("ask " + name, OperationClass::Query, 8,
                  [this](HarnessContext& context, HarnessDocument& document, PooledReference& pooled)
                  {
                      // In a view of any document, the reference's own or another.
                      const orra::ModelView* view = context.RandomView(*context.RandomDocument());
                      const orra::Coordinate3d frame = pooled.Reference->GetReferenceCoordinate(view);
                      if (!IsFinite(frame))
                          context.Fail(Text("a ", Name(), " answers the frame ", FrameText(frame), " in view ",
                                            view ? IdText(view->GetElementId()) : std::string("none")));
                      Ask(context, document, *pooled.Reference);
                      return true;
                  }),
            {"drop " + name, OperationClass::Delete, 6,
             [this](HarnessContext& context)
             {
                 HarnessDocument* document = context.RandomDocument();
                 std::vector<PooledReference>& pool = m_world->Pools.Of(*document);
                 // Each own entry met has an even chance, so earlier ones go more often: the first
                 // with 1/2, the second with 1/4, the third with 1/8. With three entries, one run
                 // in eight drops nothing and returns false. Returning right after the erase keeps
                 // the shifted indexes from being used.
                 for (size_t i = 0; i < pool.size(); ++i)
                     if (pool[i].Kind == this && context.Random.Percent(50))
                     {
                         pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
                         return true;
                     }
                 return false;
             }},
        };
        if (HasSetters())
            operations.push_back(OnOwn("change " + name, OperationClass::Move, 10,
                                       [this](HarnessContext& context, HarnessDocument& document,
                                              PooledReference& pooled) { return Change(context, document, pooled); }));
        return operations;
    }

    bool ReferenceKind::Copy(HarnessContext& context, HarnessDocument& document, PooledReference& pooled)
    {
        const kiv::ITemporaryDimensionReference& source = *pooled.Reference;
        orra::OwnerPtr<kiv::ITemporaryDimensionReference> copy;
        // The first two ways leave an owned reference in copy, which may join the pool below. The
        // third returns from inside its case, as its result belongs to a local host object.
        switch (context.Random.Below(3))
        {
        case 0:
            copy = source.Clone();
            CompareWithSource(context, document, source, copy.get(), "its clone");
            break;
        case 1:
            copy = kiv::KivTemporaryDimensionCommonUtils::CopyDimensionReference(&source);
            CompareWithSource(context, document, source, copy.get(), "the library's copy");
            break;
        default:
        {
            // The host's schema-driven copy of the persisted object; it dies here.
            const kiv::TemporaryDimensionReference* persisted = PersistedObjectOf(source);
            if (persisted == nullptr)
            {
                context.Fail(Text("a ", Name(), " answers no persisted object"));
                return true;
            }
            orra::OwnerPtr<orra::NdbObject> copied = orra::NdbObjectCopyUtils::CopyObject(persisted);
            // This pointer looks into the object that copied owns, so it must not leave this
            // block. If the host made no copy it is null, which CompareWithSource reports or
            // excuses.
            const auto* asReference = copied ? static_cast<const kiv::ITemporaryDimensionReference*>(
                                                   copied->QueryObject(kiv::ITemporaryDimensionReference::ClassType()))
                                             : nullptr;
            CompareWithSource(context, document, source, asReference, "the host's copy");
            if (copied && copied->GetClassSchema() != persisted->GetClassSchema())
                context.Fail(Text("the host's copy of a ", Name(), " has another class schema"));
            return true;
        }
        }
        context.Trace(Text("copied a ", Name()));
        std::vector<PooledReference>& pool = m_world->Pools.Of(document);
        // The new entry is fully built, ForDimensions included, before push_back can move the
        // vector's storage. After that the pooled parameter may dangle and must not be used. A
        // copy that is not kept is destroyed on return.
        if (copy && CountOwn(document) < kMaxPooledReferences && context.Random.Percent(40))
            pool.push_back(PooledReference{std::move(copy), this, pooled.ForDimensions});
        return true;
    }

    void ReferenceKind::CompareWithSource(HarnessContext& context, const HarnessDocument& document,
                                          const kiv::ITemporaryDimensionReference& source,
                                          const kiv::ITemporaryDimensionReference* copy, const std::string& how)
    {
        const std::string what = how + " of a " + Name();
        if (copy == nullptr)
        {
            // An empty copy is excused only while host failures are switched on. Either way the
            // comparison stops here, since everything below dereferences the copy.
            if (!context.HostFailureOn)
                context.Fail(what + " is empty");
            return;
        }
        if (copy == &source)
            context.Fail(what + " is the source itself");
        if (copy->ObjectKind() != source.ObjectKind())
            context.Fail(Text(what, " is a ", copy->ObjectKind()));
        if (copy->GetReferenceElementId() != source.GetReferenceElementId() ||
            copy->GetTemporaryDimensionId() != source.GetTemporaryDimensionId())
            context.Fail(Text(what, " names the element ", IdText(copy->GetReferenceElementId()), " and dimension ",
                              IdText(copy->GetTemporaryDimensionId()), ", the source ",
                              IdText(source.GetReferenceElementId()), " and ",
                              IdText(source.GetTemporaryDimensionId())));
        // The leading null asks both references for their frame without a view; with three views
        // in the document, four frames are compared.
        std::vector<const orra::IModelView*> views = {nullptr};
        for (const orra::ElementId& viewId : document.IdsOf(ElementRole::View))
            views.push_back(document.Doc->GetModelView(viewId));
        for (const orra::IModelView* view : views)
        {
            const orra::Coordinate3d expected = source.GetReferenceCoordinate(view);
            const orra::Coordinate3d actual = copy->GetReferenceCoordinate(view);
            if (!SameFrame(expected, actual))
                context.Fail(
                    Text(what, " answers ", FrameText(actual), " where the source answers ", FrameText(expected)));
        }
        // The vectors are compared element by element, so the same ids reported in another order
        // also count as a difference.
        if (InputsOf(document, *copy) != InputsOf(document, source))
            context.Fail(what + " reads other data than its source");
        // Runs last, so an override can rely on a copy that is not null.
        CompareCopy(context, source, *copy, what);
    }

    void ReferenceKind::Check(HarnessContext& context)
    {
        // Each kind looks only at its own entries, so a reference in a shared pool is checked
        // under the name of the kind that owns it.
        for (const std::unique_ptr<HarnessDocument>& document : context.Documents)
            for (const PooledReference& pooled : m_world->Pools.Of(*document))
                if (pooled.Kind == this)
                    CheckReference(context, *document, *pooled.Reference, Text("a pooled ", Name()));
    }
}
