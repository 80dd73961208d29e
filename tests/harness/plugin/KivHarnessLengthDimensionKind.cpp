// The length dimension, made through its exported Create from the pools' references (now and
// then without a view or a reference, which must fail and leave nothing), changed through its
// setters (text side, an invalid one among them, single side, driven type, target element id,
// either reference), updated, copied by the host and deleted. Its data is finite or it is
// invalid; it is drawn with two style elements per shape. Made with driven type 2 on a target,
// it gets its two grip points, which the grip point kind tracks.
#include <cmath>

#include "ITemporaryDimension.h"
#include "KivHarnessDimensionKind.h"
#include "KivHarnessPluginKinds.h"
#include "KivTemporaryLengthDimension.h"
#include "OrraElement.h"

namespace kivharness
{
    namespace
    {
        using Side = kiv::TemporaryLengthDimensionTextSideType;

        // Create makes a dimension and hands it to AcceptCreated, Change alters one that is
        // already tracked, and CheckDimension and CompareCopy hold the rules special to this kind.
        // The tracked record's Target has to follow the dimension's target element, so any code
        // that sets one must set the other.
        class LengthDimensionKind final : public TwoReferenceDimensionKind<kiv::TemporaryLengthDimension>
        {
        public:
            using TwoReferenceDimensionKind::TwoReferenceDimensionKind;
            const char* Name() const override { return "length dimension"; }
            // Each shape build adds two styles of line width 2 (one per slash).
            int StylesPerDrawnShape() const override { return 2; }

            std::vector<Operation> Operations() override
            {
                // The lambdas capture this, so the kind object must outlive the list it returns.
                return {
                    {"create length dimension", OperationClass::Create, 25,
                     [this](HarnessContext& context) { return Create(context); }},
                    OnOwn("change length dimension", OperationClass::Move, 15,
                          [this](HarnessContext& context, HarnessDocument& document, TrackedElement& tracked)
                          { return Change(context, document, tracked); }),
                    GiveReferenceOperation(8),
                    CopyOperation(10),
                    DeleteOperation(5),
                };
            }

        private:
            // References that measure along a wall: a point of it with the wall's direction, and
            // another point of it or a fixed system with that direction elsewhere; the target is
            // the wall. False when the document has no wall.
            static bool MeasureWall(HarnessContext& context, const HarnessDocument& document,
                                    orra::OwnerPtr<kiv::ITemporaryDimensionReference>& targetRef,
                                    orra::OwnerPtr<kiv::ITemporaryDimensionReference>& otherRef,
                                    orra::ElementId& target)
            {
                // The target is written before the wall is tested, so it may hold a wall id even
                // when the result is false. Both references are still untouched then, and Create
                // overwrites all three.
                target = context.RandomId(document, ElementRole::Wall);
                const orra::IElement* wall = target.IsValid() ? document.Doc->GetElement(target) : nullptr;
                const orra::IElementPosition* position = wall ? wall->GetElementPosition() : nullptr;
                // Two control points are the minimum because the direction below is point 1 minus
                // point 0.
                if (position == nullptr || position->GetControlPointCount() < 2)
                    return false;
                // Both positioning references use this one direction type, so they measure along
                // the same wall direction.
                const auto along = kiv::PositioningReferenceDirectionType::LineDirectionOrArcRadial;
                targetRef = orra::OwnerPtr<kiv::ITemporaryDimensionReference>(
                    kiv::ITemporaryDimensionPositioningReference::Create(wall, along, context.Random.Real(0, 1)));
                // Half the time the second reference is another independently drawn place on the
                // wall. Otherwise it is a system at a random point: control points (0,0,0) and
                // (4,0,0) give it the direction (4,0,0), which is not normalized here.
                if (context.Random.Percent(50))
                    otherRef = orra::OwnerPtr<kiv::ITemporaryDimensionReference>(
                        kiv::ITemporaryDimensionPositioningReference::Create(wall, along, context.Random.Real(0, 1)));
                else
                    otherRef = orra::OwnerPtr<kiv::ITemporaryDimensionReference>(
                        kiv::ITemporaryDimensionDirectionReference::Create(orra::Coordinate3d(
                            context.RandomPoint(), position->GetControlPoint(1) - position->GetControlPoint(0))));
                return true;
            }

            bool Create(HarnessContext& context)
            {
                HarnessDocument* document = context.RandomDocument();
                // False here means nothing was made or changed. A creation that is refused further
                // down still returns true, because the attempt itself was carried out.
                if (!HasRoomFor(*document))
                    return false;
                orra::ModelView* view = context.Random.Percent(95) ? context.RandomView(*document) : nullptr;
                orra::OwnerPtr<kiv::ITemporaryDimensionReference> targetRef;
                orra::OwnerPtr<kiv::ITemporaryDimensionReference> otherRef;
                orra::ElementId target = orra::ElementId::InvalidID;
                // MeasureWall runs only when the 60 percent draw succeeds. If the draw misses, or
                // no usable wall is found, the block below fills both references and the target in
                // the general way.
                if (!(context.Random.Percent(60) && MeasureWall(context, *document, targetRef, otherRef, target)))
                {
                    targetRef = TakeReference(context, *document, 95);
                    otherRef = TakeReference(context, *document, 95);
                    // This must follow the taking of targetRef, which it looks at. The pointer is
                    // only lent; targetRef keeps ownership until Create moves it.
                    target = ChooseTarget(context, *document, targetRef.get());
                }
                const kiv::TemporaryDimensionDrivedType drivedType =
                    context.Random.Percent(30) ? kiv::TemporaryDimensionDrivedType::WithGripPoints
                                               : kiv::TemporaryDimensionDrivedType::Default;
                Creation creation;
                creation.View = view;
                creation.Target = target;
                // Worked out before the call below, because std::move gives both references away
                // and testing them afterwards would say nothing about what was passed.
                creation.MustFail = view == nullptr || !targetRef || !otherRef;
                // The order matters when several arguments are missing: with no view and no
                // targetRef, the view's warning is the one expected. With nothing missing the
                // expression still yields the otherRef text, so it means something only together
                // with MustFail.
                creation.ExpectedWarning = view == nullptr ? L"pModelView为空"
                                           : !targetRef    ? L"targetRef为空"
                                                           : L"otherRef为空";
                // Counted before the call, so that it is the number of elements without the new
                // dimension.
                creation.ElementsBefore = document->Doc->GetElementCount();
                kiv::ITemporaryLengthDimension* dimension = kiv::ITemporaryLengthDimension::Create(
                    view, std::move(targetRef), std::move(otherRef), context.RandomViewScale(false), drivedType, target,
                    context.Random.Percent(30));
                const orra::ElementId id =
                    AcceptCreated(context, *document, creation, dimension, kiv::TemporaryDimensionType::Length);
                // An invalid id ends the operation before dimension is dereferenced, since Create
                // may have returned null.
                if (!id.IsValid())
                    return true;
                const kiv::ITemporaryLengthDimension* length = dimension;
                // Each reference must name the dimension that owns it. The local pointers were
                // moved from, so the references are read back from the dimension.
                for (const kiv::ITemporaryDimensionReference* reference :
                     {length->GetTargetRef(), length->GetOtherRef()})
                    if (reference == nullptr || reference->GetTemporaryDimensionId() != id)
                        context.Fail(
                            Text("length dimension ", IdText(id), " does not hold both references with its id"));
                if (dimension->GetDrivedType() != drivedType)
                    context.Fail(Text("length dimension ", IdText(id), " answers another driven type"));
                // Grip points are expected only with both the driven type and a valid target:
                // WithGripPoints on InvalidID passes false. The call is made in either case, but
                // skipped when the world has no grip point kind.
                if (m_world->GripPoints != nullptr)
                    m_world->GripPoints->TrackGripsOf(context, *document, id,
                                                      drivedType == kiv::TemporaryDimensionDrivedType::WithGripPoints &&
                                                          target.IsValid());
                return true;
            }

            bool Change(HarnessContext& context, HarnessDocument& document, TrackedElement& tracked)
            {
                // The tracked id must belong to a length dimension present in this document,
                // because the pointer is used without a test.
                kiv::TemporaryLengthDimension* dimension = Find(document, tracked.Id);
                switch (context.Random.Below(5))
                {
                case 0:
                {
                    // The three sides, and one that is none of them (the dimension goes invalid).
                    const Side side = static_cast<Side>(context.Random.Percent(15) ? 5 : context.Random.Between(0, 2));
                    // Traced before the setter runs, so the log names the side even if the setter
                    // does not return.
                    context.Trace(Text("length dimension ", IdText(tracked.Id), " text side ", static_cast<int>(side)));
                    dimension->SetTextSideType(side);
                    // This holds for side 5 too: the setter must store the value as given, neither
                    // rejecting nor clamping it.
                    if (dimension->GetTextSideType() != side)
                        context.Fail("a length dimension does not answer the text side it was given");
                    // Only the bad side has a certain outcome. With side 0, 1 or 2 the dimension
                    // may still be invalid for another reason, so nothing is claimed about it
                    // here.
                    if (static_cast<int>(side) == 5 && dimension->IsValid())
                        context.Fail(Text("length dimension ", IdText(tracked.Id), " is valid with the text side 5"));
                    break;
                }
                case 1:
                    // A toggle, so drawing this case twice restores the first state.
                    dimension->SetIsSingleSide(!dimension->GetIsSingleSide());
                    break;
                case 2:
                    // Drawn without regard to the current type, so it may set the same one again.
                    // What was told to TrackGripsOf in Create is not changed here.
                    dimension->SetDrivedType(context.Random.Percent(50)
                                                 ? kiv::TemporaryDimensionDrivedType::WithGripPoints
                                                 : kiv::TemporaryDimensionDrivedType::Default);
                    break;
                case 3:
                    // The record is updated along with the dimension; otherwise later checks would
                    // compare against the old target. The first reference plays the part that
                    // targetRef has in Create.
                    tracked.Target = ChooseTarget(context, document, References(*dimension)[0]);
                    context.Trace(
                        Text("length dimension ", IdText(tracked.Id), " now targets ", IdText(tracked.Target)));
                    dimension->SetTargetElementId(tracked.Target);
                    break;
                default:
                    context.Trace(Text("update length dimension ", IdText(tracked.Id)));
                    dimension->Update();
                    break;
                }
                return true;
            }

            // The host's copy holds copies of the references and the kind's properties, and is
            // invalid until its next update.
            void CompareCopy(HarnessContext& context, const kiv::TemporaryDimensionBase& sourceBase,
                             const kiv::TemporaryDimensionBase& copyBase, const std::string& what) override
            {
                // The casts are unchecked, so both arguments must really be length dimensions.
                const auto& source = static_cast<const kiv::TemporaryLengthDimension&>(sourceBase);
                const auto& copy = static_cast<const kiv::TemporaryLengthDimension&>(copyBase);
                CompareReferenceCopies(context, source, copy, what);
                // The references are compared by the call above; these two properties belong to
                // this kind alone and need their own test.
                if (copy.GetTextSideType() != source.GetTextSideType() ||
                    copy.GetIsSingleSide() != source.GetIsSingleSide())
                    context.Fail(what + " has another text side or single-side flag");
            }

            void CheckDimension(HarnessContext& context, const HarnessDocument& document,
                                const TrackedElement& tracked) override
            {
                const std::string what = Text("length dimension ", IdText(tracked.Id));
                // Null means there is nothing further to check, so the rules below apply to valid
                // dimensions only.
                const kiv::TemporaryLengthDimension* dimension = CheckValid(context, document, tracked, what);
                if (dimension == nullptr)
                    return;
                // Valid: it measures along a unit direction.
                const orra::Vector3d direction = dimension->GetDirection();
                // The finite test is needed on its own: with a NaN length the comparison is false
                // and would let it pass. A length of 1.0000001 is off by 1e-7 and fails, while an
                // error of 1e-10 is accepted.
                if (!direction.IsFinite() || std::fabs(direction.Length() - 1.0) > 1e-9)
                    context.Fail(Text(what, " is valid with the direction ", VectorText(direction)));
                orra::Vector3d grips[4];
                // The four values are read only when the call reports grip points; a false answer
                // is no failure here. They mix points and directions, so only finiteness is asked
                // of them, not unit length.
                if (dimension->GetGripPoints(grips[0], grips[1], grips[2], grips[3]))
                    for (const orra::Vector3d& grip : grips)
                        if (!grip.IsFinite())
                            context.Fail(Text(what, " answers the grip point or direction ", VectorText(grip)));
            }
        };
    }

    std::unique_ptr<HarnessKind> MakeLengthDimensionKind(const std::shared_ptr<PluginWorld>& world)
    {
        // The world is shared with the other kinds, and Create looks up its GripPoints at each
        // use, so that kind need not exist yet when this one is made.
        return std::make_unique<LengthDimensionKind>(world);
    }
}
