/*
 * Carries the steps that the harness's dimension kinds share, with context.Fail as the one way to
 * report a broken rule. A kind creates a dimension and hands the result to AcceptCreated, which
 * tracks it; from then on MadeBy finds it for Check, for the operations built by OnOwn and for
 * ReleaseAll. A creation that had to be refused ends in ExpectRefused instead and is never
 * tracked. Copy and CheckCommon compare the shared properties, then leave the rest to CompareCopy
 * and CheckDimension of the derived kind.
 */
#include "KivHarnessDimensionKind.h"

#include <cmath>

#include "OrraDebugMessage.h"
#include "OrraNdbUtils.h"

namespace kivharness
{
    void DimensionKind::Check(HarnessContext& context)
    {
        for (const std::unique_ptr<HarnessDocument>& document : context.Documents)
            for (const TrackedElement* tracked : document->MadeBy(this))
                CheckDimension(context, *document, *tracked);
    }

    void DimensionKind::ReleaseAll(HarnessContext& context) { context.DeleteMadeBy(this); }

    // The returned operation holds this kind by pointer and the action by copy, so the kind must
    // outlive the operation. A false answer means that nothing was done.
    Operation DimensionKind::OnOwn(std::string name, OperationClass operationClass, int weight, DimensionAction act)
    {
        return {std::move(name), operationClass, weight,
                [this, act](HarnessContext& context)
                {
                    HarnessDocument* document = context.RandomDocument();
                    std::vector<const TrackedElement*> own = document->MadeBy(this);
                    // Leaves before the random pick, which needs at least one dimension to index.
                    if (own.empty())
                        return false;
                    // MadeBy gives const elements while an action may change what is tracked, so
                    // the pick goes through Find by id to get the mutable one. With three
                    // dimensions the index is 0, 1 or 2.
                    return act(context, *document, *document->Find(own[context.Random.Below(own.size())]->Id));
                }};
    }

    bool DimensionKind::HasRoomFor(const HarnessDocument& document) const
    {
        // Two limits hold together: the document's own and the one for this kind. The strict
        // comparison lets the count reach kMaxDimensions by one more creation, but not pass it.
        return document.HasRoom() && document.MadeBy(this).size() < kMaxDimensions;
    }

    void DimensionKind::ExpectRefused(HarnessContext& context, const HarnessDocument& document, bool made,
                                      size_t elementsBefore, const wchar_t* expectedWarning)
    {
        // Only the last warning is compared below, so this has to run right after the creation,
        // before another step can add a warning.
        const std::vector<orra::DebugWarning>& warnings = orra::DebugMessageMgr::GetDebugMessageMgr()->GetWarnings();
        // The element count is tested besides the result, because a creation can answer nothing
        // and still leave an element behind. The count must have been taken just before the
        // creation.
        if (made || document.Doc->GetElementCount() != elementsBefore)
            context.Fail("a dimension was made, or an element left, by a creation to be refused at its first checks");
        if (warnings.empty() || warnings.back().Message != expectedWarning)
            context.Fail("a dimension's creation refused at its first checks did not warn as it should");
    }

    orra::ElementId DimensionKind::AcceptCreated(HarnessContext& context, HarnessDocument& document,
                                                 const Creation& creation, const kiv::ITemporaryDimension* made,
                                                 kiv::TemporaryDimensionType type)
    {
        // InvalidID is returned for a proper refusal and for a failed one alike; the caller only
        // learns that there is no dimension to go on with.
        if (creation.MustFail)
        {
            ExpectRefused(context, document, made != nullptr, creation.ElementsBefore, creation.ExpectedWarning);
            return orra::ElementId::InvalidID;
        }
        if (made == nullptr || !document.IsLive(made->GetElementId()))
        {
            context.Fail(Text("no ", Name(), " was made in view ", IdText(creation.View->GetElementId()), " on ",
                              IdText(creation.Target)));
            return orra::ElementId::InvalidID;
        }
        const orra::ElementId id = made->GetElementId();
        // Tracking comes before the type check, so a dimension that answers the wrong type is
        // still checked and deleted in later steps.
        context.Track(document,
                      TrackedElement{id, ElementRole::Dimension, this, creation.View->GetElementId(), creation.Target});
        context.Trace(Text("create ", Name(), " ", IdText(id), " in view ", IdText(creation.View->GetElementId()),
                           " on ", IdText(creation.Target)));
        if (made->GetType() != type)
            context.Fail(Text(Name(), " ", IdText(id), " answers the type ", static_cast<int>(made->GetType())));
        return id;
    }

    orra::OwnerPtr<kiv::ITemporaryDimensionReference> DimensionKind::TakeReference(HarnessContext& context,
                                                                                   const HarnessDocument& document,
                                                                                   int percent)
    {
        PooledReference* pooled = m_world->Pools.Pick(context, document, true);
        if (pooled == nullptr || !context.Random.Percent(percent))
            return orra::OwnerPtr<kiv::ITemporaryDimensionReference>();
        // The pool keeps its own reference and the caller owns the clone, so a dimension can take
        // it over without emptying the pool.
        return pooled->Reference->Clone();
    }

    orra::ElementId DimensionKind::ChooseTarget(HarnessContext& context, const HarnessDocument& document,
                                                const kiv::ITemporaryDimensionReference* firstRef)
    {
        // The remaining 30 percent, and a reference that does not stand on a tracked wall, fall
        // through to the random choice below.
        if (firstRef != nullptr && context.Random.Percent(70))
        {
            const TrackedElement* measured = document.Find(firstRef->GetReferenceElementId());
            if (measured != nullptr && measured->Role == ElementRole::Wall)
                return measured->Id;
        }
        // Of ten cases, 0 to 4 give a wall, 5 and 6 any tracked element and 7 to 9 none. With a
        // first reference on a wall, no target is thus chosen in about 30 percent of 30 percent,
        // or 9 of 100 cases.
        return RandomTarget(context, document, 5, 2);
    }

    std::vector<orra::ElementId> DimensionKind::ElementsOf(
        const std::vector<const kiv::ITemporaryDimensionReference*>& references)
    {
        std::vector<orra::ElementId> elements;
        // Missing references are skipped without a placeholder, and an element that carries both
        // references appears twice. A missing first reference and a second on element 12 give a
        // list with 12 alone.
        for (const kiv::ITemporaryDimensionReference* reference : references)
            if (reference != nullptr)
                elements.push_back(reference->GetReferenceElementId());
        return elements;
    }

    bool DimensionKind::SameReference(const kiv::ITemporaryDimensionReference* a,
                                      const kiv::ITemporaryDimensionReference* b)
    {
        // Two missing references count as alike, one missing reference does not.
        if (a == nullptr || b == nullptr)
            return a == b;
        // The same object on both sides fails on purpose: a copy that shares its source's
        // reference is no copy.
        return a != b && a->ObjectKind() == b->ObjectKind() &&
               a->GetReferenceElementId() == b->GetReferenceElementId() &&
               SameFrame(a->GetReferenceCoordinate(nullptr), b->GetReferenceCoordinate(nullptr));
    }

    bool DimensionKind::CheckCommon(HarnessContext& context, const HarnessDocument& document,
                                    const TrackedElement& tracked, const kiv::ITemporaryDimension* dimension,
                                    std::initializer_list<const kiv::ITemporaryDimensionReference*> references,
                                    const std::string& what)
    {
        if (dimension == nullptr)
        {
            context.Fail(what + " is gone from its element");
            return false;
        }
        // A wrong answer here does not end the checks, so the references are still looked at.
        if (dimension->GetElementId() != tracked.Id || dimension->GetDocument() != document.Doc.get() ||
            dimension->GetModelViewId() != tracked.View || dimension->GetTargetElementId() != tracked.Target)
            context.Fail(Text(what, " answers another element, document, view or target"));
        for (const kiv::ITemporaryDimensionReference* reference : references)
            if (reference != nullptr)
                CheckReference(context, document, *reference, what + "'s reference");
        // Being invalid is an allowed state, so it is counted and not failed. The value and the
        // text position are read only past this point.
        if (!dimension->IsValid())
        {
            context.Count(Text(Name(), "s checked while invalid"));
            return false;
        }
        context.Count(Text(Name(), "s checked while valid"));
        const double value = dimension->GetValue();
        // The test for a finite value is needed beside the sign test, since a NaN compares false
        // with 0 and would pass as not negative.
        if (!std::isfinite(value) || value < 0 || !IsFinite(dimension->GetTextPosition()))
            context.Fail(Text(what, " is valid with the value ", value, " or a text frame that is not finite"));
        // Tells that the dimension is there and valid, even when one of the checks above has
        // failed.
        return true;
    }

    Operation DimensionKind::CopyOperation(int weight)
    {
        return OnOwn(std::string("copy ") + Name(), OperationClass::Copy, weight,
                     [this](HarnessContext& context, HarnessDocument& document, TrackedElement& tracked)
                     { return Copy(context, document, tracked); });
    }

    Operation DimensionKind::DeleteOperation(int weight)
    {
        return OnOwn(std::string("delete ") + Name(), OperationClass::Delete, weight,
                     [](HarnessContext& context, HarnessDocument& document, TrackedElement& tracked)
                     { return context.DeleteElement(document, tracked.Id); });
    }

    // The host's schema-driven copy keeps the persisted properties and copies the data object;
    // the copy has no owner.
    bool DimensionKind::Copy(HarnessContext& context, HarnessDocument& document, TrackedElement& tracked)
    {
        const kiv::TemporaryDimensionBase* source = FindDimension(document, tracked.Id);
        orra::OwnerPtr<orra::NdbObject> copied = orra::NdbObjectCopyUtils::CopyObject(source);
        // The owner pointer above holds the copy; this one only looks into it and ends with the
        // function.
        const auto* copy = copied ? static_cast<const kiv::TemporaryDimensionBase*>(
                                        copied->QueryObject(kiv::TemporaryDimensionBase::ClassType()))
                                  : nullptr;
        const std::string what = Text("the host's copy of ", Name(), " ", IdText(tracked.Id));
        if (copy == nullptr)
        {
            // A missing copy is accepted only while host failures are switched on.
            if (!context.HostFailureOn)
                context.Fail(what + " is none");
            return true;
        }
        // Leaves early on another class, so CompareCopy gets two objects of one kind and may treat
        // both as its own class.
        if (copy->ObjectKind() != source->ObjectKind())
        {
            context.Fail(Text(what, " is a ", copy->ObjectKind()));
            return true;
        }
        if (copy->GetClassSchema() != source->GetClassSchema() || copy->GetModelViewId() != source->GetModelViewId() ||
            copy->GetTargetElementId() != source->GetTargetElementId() ||
            !Identical(copy->GetViewScale(), source->GetViewScale()) ||
            copy->GetDrivedType() != source->GetDrivedType())
            context.Fail(what + " has other properties");
        if (copy->GetOwnerElement() != nullptr || copy->GetDocument() != nullptr)
            context.Fail(what + " has an owner");
        const kiv::TemporaryDimensionData* data = copy->GetDimensionData();
        // Source and copy must both have a data object or both have none, and where both have one
        // it must be two objects. Equal pointers would mean that the copy shares its source's
        // data.
        if ((data == nullptr) != (source->GetDimensionData() == nullptr) ||
            (data != nullptr && data == source->GetDimensionData()))
            context.Fail(what + " does not hold a copy of the data object");
        CompareCopy(context, *source, *copy, what);
        return true;
    }
}
