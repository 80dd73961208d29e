// The arc dimension and the three-point arc dimension, made through their exported Create from
// the pools' references or from references on a wall (now and then without a view or a
// reference, which must fail and leave nothing), given a target element id afterwards (their
// creation sets none), changed through their setters (driven type, target element id, any
// reference), updated, copied by the host and deleted. A valid one answers a finite angle from 0
// to 360 degrees; each is drawn with two style elements per shape.
#include <cmath>

#include "ITemporaryDimension.h"
#include "KivHarnessDimensionKind.h"
#include "KivHarnessPluginKinds.h"
#include "OrraElement.h"

namespace kivharness
{
    namespace
    {
        using ReferencePtr = orra::OwnerPtr<kiv::ITemporaryDimensionReference>;

        // What tells the two kinds apart: their interface, their references and their messages.
        struct ArcKindTraits
        {
            const char* Name;
            // The warnings of Create for each reference that is missing, in the references' order.
            std::vector<const wchar_t*> MissingReference;
            // Each slot of the vector is moved from, so after the call the caller must not read
            // the references through it. The vector must hold one entry per slot, in the order of
            // MissingReference, with an empty pointer for a reference that is left out.
            kiv::ITemporaryDimension* (*Create)(orra::IModelView* view, std::vector<ReferencePtr>& references,
                                                double viewScale);
            // Returns borrowed pointers in the same order as MissingReference and the index of
            // SetReference. Change and CompareCopy count on that order: entry 0 is the one a
            // target is chosen from, and entries are compared pairwise between a dimension and its
            // copy.
            std::vector<const kiv::ITemporaryDimensionReference*> (*References)(const kiv::ITemporaryDimension&);
            // The index must be below the size of MissingReference: 0 or 1 for the arc kind, 0 to
            // 2 for the three-point kind. The setters behind it do not check it.
            void (*SetReference)(kiv::ITemporaryDimension&, size_t index, ReferencePtr reference);
            // The largest angle a valid dimension may measure: half a turn for the arc kind (the
            // angle between its sides), a full turn for the three-point kind.
            double MaxAngle;
        };

        // The result of QueryObject is dereferenced unchecked, so the dimension must be of this
        // very interface. That holds as long as a dimension is only reached through the traits
        // table of the kind that made it.
        const kiv::ITemporaryArcDimension& AsArc(const kiv::ITemporaryDimension& dimension)
        {
            return *static_cast<const kiv::ITemporaryArcDimension*>(
                dimension.QueryObject(kiv::ITemporaryArcDimension::ClassType()));
        }
        // Same precondition as AsArc, for the three-point interface.
        const kiv::ITemporaryArcBy3PtsDimension& AsArc3Pts(const kiv::ITemporaryDimension& dimension)
        {
            return *static_cast<const kiv::ITemporaryArcBy3PtsDimension*>(
                dimension.QueryObject(kiv::ITemporaryArcBy3PtsDimension::ClassType()));
        }

        // The lambdas capture nothing, which is what lets them convert to the plain function
        // pointers of the table. The small excess over 180 absorbs rounding in the measured angle:
        // 180.00000005 still passes, 180.001 does not.
        const ArcKindTraits kArc = {
            "arc dimension",
            {L"targetRef为空", L"otherRef为空"},
            [](orra::IModelView* view, std::vector<ReferencePtr>& r, double scale) -> kiv::ITemporaryDimension*
            { return kiv::ITemporaryArcDimension::Create(view, std::move(r[0]), std::move(r[1]), scale); },
            [](const kiv::ITemporaryDimension& d) -> std::vector<const kiv::ITemporaryDimensionReference*> {
                return {AsArc(d).GetTargetRef(), AsArc(d).GetOtherRef()};
            },
            [](kiv::ITemporaryDimension& d, size_t index, ReferencePtr reference)
            {
                // AsArc only hands out a const view, but the dimension came in as non-const, so
                // casting the const away here changes nothing that was declared constant.
                auto& arc = const_cast<kiv::ITemporaryArcDimension&>(AsArc(d));
                // Only the chosen branch of the conditional is evaluated, so the reference is
                // moved exactly once.
                index == 0 ? arc.SetTargetRef(std::move(reference)) : arc.SetOtherRef(std::move(reference));
            },
            180.0 + 1e-7};

        // Three slots instead of two. CheckDimension tells the kinds apart by this number alone,
        // and the limit is a full turn with no tolerance added.
        const ArcKindTraits kArc3Pts = {
            "three-point arc dimension",
            {L"opStartRef为空", L"opEndRef为空", L"opOnArcRef为空"},
            [](orra::IModelView* view, std::vector<ReferencePtr>& r, double scale) -> kiv::ITemporaryDimension* {
                return kiv::ITemporaryArcBy3PtsDimension::Create(view, std::move(r[0]), std::move(r[1]),
                                                                 std::move(r[2]), scale);
            },
            [](const kiv::ITemporaryDimension& d) -> std::vector<const kiv::ITemporaryDimensionReference*> {
                return {AsArc3Pts(d).GetStartRef(), AsArc3Pts(d).GetEndRef(), AsArc3Pts(d).GetOnArcRef()};
            },
            [](kiv::ITemporaryDimension& d, size_t index, ReferencePtr reference)
            {
                auto& arc = const_cast<kiv::ITemporaryArcBy3PtsDimension&>(AsArc3Pts(d));
                // Every index other than 0 and 1 lands on the third reference, so a fourth slot in
                // the table would need its own branch here.
                if (index == 0)
                    arc.SetStartRef(std::move(reference));
                else if (index == 1)
                    arc.SetEndRef(std::move(reference));
                else
                    arc.SetOnArcRef(std::move(reference));
            },
            360.0};

        class ArcDimensionKind final : public DimensionKind
        {
        public:
            // The traits are kept by reference and must outlive the kind; both tables are
            // constants at namespace scope.
            ArcDimensionKind(std::shared_ptr<PluginWorld> world, const ArcKindTraits& traits)
                : DimensionKind(std::move(world)), m_traits(traits)
            {
            }
            const char* Name() const override { return m_traits.Name; }
            // Each shape build adds two styles of line width 2 (one per slash).
            int StylesPerDrawnShape() const override { return 2; }

            std::vector<Operation> Operations() override
            {
                // The lambdas capture this, so the returned operations must not be run once the
                // kind is destroyed.
                return {
                    {std::string("create ") + Name(), OperationClass::Create, 20,
                     [this](HarnessContext& context) { return Create(context); }},
                    OnOwn(std::string("change ") + Name(), OperationClass::Move, 12,
                          [this](HarnessContext& context, HarnessDocument& document, TrackedElement& tracked)
                          { return Change(context, document, tracked); }),
                    OnOwn(std::string("give a reference to ") + Name(), OperationClass::Move, 8,
                          [this](HarnessContext& context, HarnessDocument& document, TrackedElement& tracked)
                          {
                              // The size of MissingReference doubles as the number of references
                              // the kind has, so the index drawn fits SetReference: 0 or 1 with
                              // two entries, 0 to 2 with three.
                              const size_t index = context.Random.Below(m_traits.MissingReference.size());
                              context.Trace(Text(Name(), " ", IdText(tracked.Id), " gets a new reference ", index));
                              m_traits.SetReference(*Find(document, tracked.Id), index,
                                                    TakeReference(context, document, 90));
                              return true;
                          }),
                    CopyOperation(8),
                    DeleteOperation(5),
                };
            }

            std::vector<orra::ElementId> MeasuredElements(const HarnessDocument& document,
                                                          const TrackedElement& tracked) const override
            {
                // The references are read from the dimension at each call and not remembered, so
                // one replaced by a setter shows up at once. A dimension that cannot be found
                // measures nothing.
                const kiv::ITemporaryDimension* dimension = Find(document, tracked.Id);
                return dimension ? ElementsOf(m_traits.References(*dimension)) : std::vector<orra::ElementId>();
            }

        private:
            // Looks the dimension up by id each time. The kind keeps no dimension pointers of its
            // own, so none can dangle after the host deletes an element. Null when the document
            // has no such dimension.
            kiv::ITemporaryDimension* Find(const HarnessDocument& document, const orra::ElementId& id) const
            {
                kiv::TemporaryDimensionBase* base = FindDimension(document, id);
                return base ? static_cast<kiv::ITemporaryDimension*>(
                                  base->QueryObject(kiv::ITemporaryDimension::ClassType()))
                            : nullptr;
            }

            // The first reference at a point of a wall, the others fixed systems (a vertex with a
            // random first side, or points on a circle through it); empty when there is no wall.
            ReferencePtr OnAWall(HarnessContext& context, const HarnessDocument& document)
            {
                // Without a wall the id is invalid and the result is empty. Create then treats
                // slot 0 as a missing reference and expects the failure that belongs to it, so a
                // document whose walls are all deleted needs no special case.
                const orra::ElementId wallId = context.RandomId(document, ElementRole::Wall);
                const orra::IElement* wall = wallId.IsValid() ? document.Doc->GetElement(wallId) : nullptr;
                if (wall == nullptr)
                    return ReferencePtr();
                return ReferencePtr(kiv::ITemporaryDimensionPositioningReference::Create(
                    wall, kiv::PositioningReferenceDirectionType::LineDirectionOrArcRadial, context.Random.Real(0, 1)));
            }

            // The two directions come from RandomDirection, which also yields zero or nearly zero
            // vectors, and both may be the same axis. Create does not count such a degenerate
            // system as a reason to fail.
            ReferencePtr Fixed(HarnessContext& context)
            {
                return ReferencePtr(kiv::ITemporaryDimensionDirectionReference::Create(
                    orra::Coordinate3d(context.RandomPoint(), context.RandomDirection(), context.RandomDirection())));
            }

            // Answers false only when there is no room, which counts the step as skipped. A
            // creation that fails as expected still answers true, because the failure path was
            // exercised.
            bool Create(HarnessContext& context)
            {
                HarnessDocument* document = context.RandomDocument();
                if (!HasRoomFor(*document))
                    return false;
                // The view is null in about 5 of 100 cases, and also when the document has no view
                // left. The expectation below tests the pointer itself, so both cases are covered.
                orra::ModelView* view = context.Random.Percent(95) ? context.RandomView(*document) : nullptr;
                const bool onWall = context.Random.Percent(50);
                std::vector<ReferencePtr> references;
                for (size_t i = 0; i < m_traits.MissingReference.size(); ++i)
                {
                    // An empty entry is added rather than skipped, to keep the later references in
                    // their slots. At 3 in 100 per slot, about 6 in 100 arc creations and 9 in 100
                    // three-point ones lose at least one reference this way.
                    if (context.Random.Percent(3))
                        references.emplace_back();
                    else if (onWall && i == 0)
                        references.push_back(OnAWall(context, *document));
                    else if (onWall)
                        references.push_back(Fixed(context));
                    else
                        references.push_back(TakeReference(context, *document, 97));
                }
                // Taken before the creation moves the references out of the vector, and used only
                // to choose the target. It is null when the first reference is missing.
                const kiv::ITemporaryDimensionReference* first = references[0].get();
                const orra::ElementId target =
                    context.Random.Percent(70) ? ChooseTarget(context, *document, first) : orra::ElementId::InvalidID;

                Creation creation;
                creation.View = view;
                // A missing view takes precedence over missing references: the loop below is then
                // not entered, and the view's warning stays the expected one.
                creation.MustFail = view == nullptr;
                creation.ExpectedWarning = L"pModelView为空";
                // Stops at the first empty slot, as only one warning is expected. With a view and
                // slots 1 and 2 of a three-point dimension empty, the expected warning is the one
                // for the end reference.
                for (size_t i = 0; i < references.size() && !creation.MustFail; ++i)
                    if (!references[i])
                    {
                        creation.MustFail = true;
                        creation.ExpectedWarning = m_traits.MissingReference[i];
                    }
                // Counted after the references are made and right before the creation, so that a
                // difference afterwards comes from the creation alone.
                creation.ElementsBefore = document->Doc->GetElementCount();
                // A view scale of zero is tried now and then. It does not set MustFail, so it is
                // not an expected reason for the creation to be refused.
                const double viewScale = context.Random.Percent(5) ? 0.0 : context.Random.Real(0.5, 200);
                kiv::ITemporaryDimension* dimension = m_traits.Create(view, references, viewScale);
                // Both kinds are expected to report the same type, Arc; the three-point dimension
                // has no type of its own here.
                const orra::ElementId id =
                    AcceptCreated(context, *document, creation, dimension, kiv::TemporaryDimensionType::Arc);
                if (!id.IsValid())
                    return true;
                // The creation sets no target, no driven type; a caller gives the target afterwards.
                if (dimension->GetTargetElementId().IsValid() ||
                    dimension->GetDrivedType() != kiv::TemporaryDimensionDrivedType::Default)
                    context.Fail(Text(Name(), " ", IdText(id), " was created with a target or a driven type"));
                if (target.IsValid())
                {
                    dimension->SetTargetElementId(target);
                    // The harness's record has to change together with the dimension, or later
                    // checks would compare against an outdated target. The lookup is dereferenced
                    // directly and so relies on AcceptCreated having tracked the new element.
                    document->Find(id)->Target = target;
                    context.Trace(Text(Name(), " ", IdText(id), " now targets ", IdText(target)));
                }
                return true;
            }

            // Picks one of three changes: a new target, a new driven type or a direct update
            // outside any regeneration. It always answers true, so the step counts as run even if
            // the value set equals the old one.
            bool Change(HarnessContext& context, HarnessDocument& document, TrackedElement& tracked)
            {
                kiv::ITemporaryDimension* dimension = Find(document, tracked.Id);
                const int choice = static_cast<int>(context.Random.Below(3));
                if (choice == 0)
                {
                    // The target is chosen from the first reference the dimension holds now, which
                    // may differ from the one it was created with. The record is written first and
                    // the dimension is then given that same value, so the two agree.
                    tracked.Target = ChooseTarget(context, document, m_traits.References(*dimension)[0]);
                    context.Trace(Text(Name(), " ", IdText(tracked.Id), " now targets ", IdText(tracked.Target)));
                    dimension->SetTargetElementId(tracked.Target);
                }
                else if (choice == 1)
                    dimension->SetDrivedType(context.Random.Percent(50)
                                                 ? kiv::TemporaryDimensionDrivedType::WithGripPoints
                                                 : kiv::TemporaryDimensionDrivedType::Default);
                else
                {
                    context.Trace(Text("update ", Name(), " ", IdText(tracked.Id)));
                    dimension->Update();
                }
                return true;
            }

            // The host's copy holds copies of the references, and is invalid until its next
            // update (the validity flag lies in the data base's schema only).
            void CompareCopy(HarnessContext& context, const kiv::TemporaryDimensionBase& sourceBase,
                             const kiv::TemporaryDimensionBase& copyBase, const std::string& what) override
            {
                const auto* source = static_cast<const kiv::ITemporaryDimension*>(
                    sourceBase.QueryObject(kiv::ITemporaryDimension::ClassType()));
                const auto* copy = static_cast<const kiv::ITemporaryDimension*>(
                    copyBase.QueryObject(kiv::ITemporaryDimension::ClassType()));
                // Source and copy are read through the same traits table, so both lists have the
                // same length and can share one index below.
                const std::vector<const kiv::ITemporaryDimensionReference*> sourceReferences =
                    m_traits.References(*source);
                const std::vector<const kiv::ITemporaryDimensionReference*> copyReferences = m_traits.References(*copy);
                for (size_t i = 0; i < sourceReferences.size(); ++i)
                    if (!SameReference(sourceReferences[i], copyReferences[i]))
                        context.Fail(Text(what, " does not hold a copy of its reference ", i));
                if (copy->IsValid())
                    context.Fail(what + " is valid before any update");
            }

            void CheckDimension(HarnessContext& context, const HarnessDocument& document,
                                const TrackedElement& tracked) override
            {
                const kiv::ITemporaryDimension* dimension = Find(document, tracked.Id);
                const std::string what = Text(Name(), " ", IdText(tracked.Id));
                if (dimension == nullptr)
                {
                    // The missing dimension is handed on as null with no references, which leaves
                    // the verdict to CheckCommon. Nothing below may run without a dimension.
                    CheckCommon(context, document, tracked, nullptr, {}, what);
                    return;
                }
                const std::vector<const kiv::ITemporaryDimensionReference*> references =
                    m_traits.References(*dimension);
                // A braced list has its length fixed in the source, so the vector cannot be passed
                // on as it is and each count needs its own call. Anything other than two
                // references is taken to be three.
                const bool valid =
                    references.size() == 2
                        ? CheckCommon(context, document, tracked, dimension, {references[0], references[1]}, what)
                        : CheckCommon(context, document, tracked, dimension,
                                      {references[0], references[1], references[2]}, what);
                // An invalid dimension is not a finding in itself; only its angle is left
                // unchecked.
                if (!valid)
                    return;
                // Valid: an angle above zero and within the kind's largest (half a turn for the arc
                // kind), never near a full turn for an arc of no sweep.
                const double value = dimension->GetValue();
                // Written as a negated range so that a NaN is caught too: every comparison with it
                // is false, which makes the whole condition true. An angle of 0 is a finding for
                // both kinds, while 270 is one for the arc kind only.
                if (!(value > 0.0 && value <= m_traits.MaxAngle))
                    context.Fail(Text(what, " is valid with the angle ", value));
            }

            const ArcKindTraits& m_traits;
        };
    }

    // The world pointer is copied into the kind's constructor, so the caller keeps its own share.
    std::unique_ptr<HarnessKind> MakeArcDimensionKind(const std::shared_ptr<PluginWorld>& world)
    {
        return std::make_unique<ArcDimensionKind>(world, kArc);
    }

    // Uses the same class as the arc kind; the traits table alone makes the difference.
    std::unique_ptr<HarnessKind> MakeArc3PtsDimensionKind(const std::shared_ptr<PluginWorld>& world)
    {
        return std::make_unique<ArcDimensionKind>(world, kArc3Pts);
    }
}
