#pragma once
// What every dimension kind of the harness shares: its dimensions found among the tracked
// elements, references taken from the pools, the host's schema-driven copy of one compared with
// its source (the base's properties here, the kind's own in CompareCopy), their deletion, the
// step after a creation (refused or accepted and tracked), the checks every dimension gets after
// every step, and then the kind's own (CheckDimension); and what the kinds with a target and an
// other reference do alike with them.
#include <memory>
#include <string>
#include <vector>

#include "ITemporaryDimension.h"
#include "KivHarnessPluginWorld.h"

namespace kivharness
{
    class DimensionKind : public HarnessKind
    {
    public:
        explicit DimensionKind(std::shared_ptr<PluginWorld> world) : m_world(std::move(world)) {}

        void Check(HarnessContext& context) override;
        // Deletes the kind's dimensions in every document.
        void ReleaseAll(HarnessContext& context) override;

    protected:
        virtual void CheckDimension(HarnessContext& context, const HarnessDocument& document,
                                    const TrackedElement& tracked) = 0;
        // The kind's own properties, compared between a dimension and its host copy.
        virtual void CompareCopy(HarnessContext& context, const kiv::TemporaryDimensionBase& source,
                                 const kiv::TemporaryDimensionBase& copy, const std::string& what) = 0;

        // An operation on one of the kind's dimensions in a random document; it finds nothing to
        // act on when the document has none.
        using DimensionAction = std::function<bool(HarnessContext&, HarnessDocument&, TrackedElement&)>;
        Operation OnOwn(std::string name, OperationClass operationClass, int weight, DimensionAction act);
        // The operations every dimension kind has: a host copy, a deletion.
        Operation CopyOperation(int weight);
        Operation DeleteOperation(int weight);
        // A target element id: a wall in `walls` cases of ten, any tracked element (a view, a grid,
        // another dimension...) in `anyElement` more, else none.
        static orra::ElementId RandomTarget(HarnessContext& context, const HarnessDocument& document, int walls,
                                            int anyElement)
        {
            const int choice = static_cast<int>(context.Random.Below(10));
            if (choice < walls)
                return context.RandomId(document, ElementRole::Wall);
            if (choice < walls + anyElement)
                return context.RandomTrackedId(document);
            return orra::ElementId::InvalidID;
        }
        // Whether the document has room for one more dimension of the kind.
        bool HasRoomFor(const HarnessDocument& document) const;
        // After a creation that had to be refused at its first checks: nothing was made, no
        // element was left, and the last warning is the one expected.
        static void ExpectRefused(HarnessContext& context, const HarnessDocument& document, bool made,
                                  size_t elementsBefore, const wchar_t* expectedWarning);
        // What a creation asked for, and what it had to give.
        struct Creation
        {
            orra::ModelView* View = nullptr;
            orra::ElementId Target = orra::ElementId::InvalidID;
            // The first checks must refuse it, with this warning.
            bool MustFail = false;
            const wchar_t* ExpectedWarning = nullptr;
            size_t ElementsBefore = 0;
        };
        // The step after every creation of the kind: a creation to be refused was (ExpectRefused);
        // any other made a live dimension of the kind's type, now tracked with its view and target.
        // The dimension's id; InvalidID when there is none to go on with.
        orra::ElementId AcceptCreated(HarnessContext& context, HarnessDocument& document, const Creation& creation,
                                      const kiv::ITemporaryDimension* made, kiv::TemporaryDimensionType type);
        // A copy of a reference of the pool that a dimension may hold, with the chance given; else
        // none.
        orra::OwnerPtr<kiv::ITemporaryDimensionReference> TakeReference(HarnessContext& context,
                                                                        const HarnessDocument& document, int percent);
        // A target element for a dimension whose first reference is given: mostly the wall that
        // reference stands on, else a wall, any tracked element or none.
        static orra::ElementId ChooseTarget(HarnessContext& context, const HarnessDocument& document,
                                            const kiv::ITemporaryDimensionReference* firstRef);
        // The elements the references present stand on, in their order (what MeasuredElements
        // answers for a dimension holding them).
        static std::vector<orra::ElementId> ElementsOf(
            const std::vector<const kiv::ITemporaryDimensionReference*>& references);
        // The kind's dimension behind a tracked id, as its class Kind; null when there is none.
        template <class Kind>
        static Kind* FindAs(const HarnessDocument& document, const orra::ElementId& id)
        {
            kiv::TemporaryDimensionBase* base = FindDimension(document, id);
            return base ? static_cast<Kind*>(base->QueryObject(Kind::ClassType())) : nullptr;
        }
        // Two references alike (of one class, on one element, with one frame) but distinct objects.
        static bool SameReference(const kiv::ITemporaryDimensionReference* a,
                                  const kiv::ITemporaryDimensionReference* b);
        // The checks every dimension gets: it answers its element, document, view and target, its
        // references (const getters) are sound, and a valid one answers a finite, non-negative value
        // and a finite text frame. False when it is gone or invalid (nothing more to check).
        bool CheckCommon(HarnessContext& context, const HarnessDocument& document, const TrackedElement& tracked,
                         const kiv::ITemporaryDimension* dimension,
                         std::initializer_list<const kiv::ITemporaryDimensionReference*> references,
                         const std::string& what);

        std::shared_ptr<PluginWorld> m_world;

    private:
        bool Copy(HarnessContext& context, HarnessDocument& document, TrackedElement& tracked);
    };

    // A dimension kind whose dimensions hold a target and an other reference (Kind, the kind's
    // class, answers GetTargetRef, GetOtherRef, SetTargetRef and SetOtherRef): what such kinds do
    // alike with their references.
    template <class Kind>
    class TwoReferenceDimensionKind : public DimensionKind
    {
    public:
        using DimensionKind::DimensionKind;

        // The elements the references stand on.
        std::vector<orra::ElementId> MeasuredElements(const HarnessDocument& document,
                                                      const TrackedElement& tracked) const override
        {
            const Kind* dimension = Find(document, tracked.Id);
            return dimension ? ElementsOf(References(*dimension)) : std::vector<orra::ElementId>();
        }

    protected:
        static Kind* Find(const HarnessDocument& document, const orra::ElementId& id)
        {
            return FindAs<Kind>(document, id);
        }

        // Both references, through the const getters (the others mark the dimension for a write).
        static std::vector<const kiv::ITemporaryDimensionReference*> References(const Kind& dimension)
        {
            return {dimension.GetTargetRef(), dimension.GetOtherRef()};
        }

        // One of the kind's dimensions gets a new target or other reference from the pools (now
        // and then none).
        Operation GiveReferenceOperation(int weight)
        {
            return OnOwn(Text("give a ", Name(), " a reference"), OperationClass::Move, weight,
                         [this](HarnessContext& context, HarnessDocument& document, TrackedElement& tracked)
                         {
                             Kind* dimension = Find(document, tracked.Id);
                             orra::OwnerPtr<kiv::ITemporaryDimensionReference> reference =
                                 TakeReference(context, document, 90);
                             const bool target = context.Random.Percent(50);
                             context.Trace(Text(Name(), " ", IdText(tracked.Id), " gets a new ",
                                                target ? "target" : "other", " reference"));
                             if (target)
                                 dimension->SetTargetRef(std::move(reference));
                             else
                                 dimension->SetOtherRef(std::move(reference));
                             return true;
                         });
        }

        // The host's copy holds copies of both references, and is invalid until its next update
        // (the validity flag lies in the data base's schema only).
        static void CompareReferenceCopies(HarnessContext& context, const Kind& source, const Kind& copy,
                                           const std::string& what)
        {
            const std::vector<const kiv::ITemporaryDimensionReference*> sourceReferences = References(source);
            const std::vector<const kiv::ITemporaryDimensionReference*> copyReferences = References(copy);
            if (!SameReference(sourceReferences[0], copyReferences[0]) ||
                !SameReference(sourceReferences[1], copyReferences[1]))
                context.Fail(what + " does not hold copies of its references");
            if (copy.IsValid())
                context.Fail(what + " is valid before any update");
        }

        // The checks every dimension gets (CheckCommon, with both references); the dimension when
        // it is there and valid, for the kind's own checks, else null.
        const Kind* CheckValid(HarnessContext& context, const HarnessDocument& document, const TrackedElement& tracked,
                               const std::string& what)
        {
            const Kind* dimension = Find(document, tracked.Id);
            if (dimension == nullptr)
            {
                CheckCommon(context, document, tracked, nullptr, {}, what);
                return nullptr;
            }
            const std::vector<const kiv::ITemporaryDimensionReference*> references = References(*dimension);
            return CheckCommon(context, document, tracked, dimension, {references[0], references[1]}, what) ? dimension
                                                                                                            : nullptr;
        }
    };
}
