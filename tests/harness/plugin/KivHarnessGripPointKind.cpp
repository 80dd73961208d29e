// The grip points of the length dimensions: tracked when a dimension's creation makes them,
// dragged through the host's move driver (each drag a few steps, each step the total move since
// the drag began, now and then one that is no number or huge), reset, asked, pointed at another
// element, copied by the host and deleted; their dimension is deleted under them by the other
// kinds. What they persist is read through their class schema, as the host's object database
// reads it.
//
// After every step: each grip answers its element, category, type and dimension id; what it holds
// is finite; it is drawn only in its dimension's view and only while that dimension lives, with no
// more than the symbol (and, with a shadow, the shadow symbol and two lines). After each successful drag step: a shadow
// on the measured line through the grip's end (a single-sided dimension's never past the other end) and the dragged
// point in the work plane; after a refused one nothing written. Around every regeneration: a grip calculator that ran
// cleared the shadow flag and kept both positions, one that did not run left the grip alone, and every grip whose
// dimension's update was marked in the run had its calculator run.
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <utility>

#include "ITemporaryDimension.h"
#include "ITemporaryDimensionGripPoint.h"
#include "KivCommonCategories.h"
#include "KivHarnessPluginKinds.h"
#include "KivTemporaryDimensionBase.h"
#include "KivTemporaryDimensionCommonUtils.h"
#include "OrraElement.h"
#include "OrraGraphicsElementShape.h"
#include "OrraNdbSchema.h"
#include "OrraNdbUtils.h"
#include "OrraRegenerator.h"

namespace kivharness
{
    namespace
    {
        using GripType = kiv::TemporaryDimensionGripPointType;
        // Compared with the calculator names in the regenerator's journal. If it differed from
        // them, no grip would count as recalculated and AfterRegenerate would report the cleared
        // flags as unexplained changes.
        const wchar_t* const kGripCalculatorName = L"TemporaryDimensionGripPointRegenerationCalculator";

        // What a grip persists besides its ids.
        struct GripState
        {
            // The place on the measured line that a drag has set. It stays when a calculator run
            // clears the flag, so it means a current shadow only while HasShadow is true.
            orra::Vector3d Shadow;
            // The dragged point, which a drag leaves in the view's work plane and a reset puts
            // back at the grip's own end.
            orra::Vector3d Mouse;
            bool HasShadow = false;

            // Uses the vectors' own equality and not Near, because it serves to show that a grip
            // was left alone, where no rounding can come in.
            bool operator==(const GripState& o) const
            {
                return Shadow == o.Shadow && Mouse == o.Mouse && HasShadow == o.HasShadow;
            }
            bool operator!=(const GripState& o) const { return !(*this == o); }
        };

        // The persisted object behind an element's external object, null when there is none.
        const orra::NdbObject* PersistedObjectOf(const HarnessDocument& document, const orra::ElementId& id)
        {
            // Each missing link of the chain, from the element over its external object to the
            // schematic object, ends in null, so callers need a single test.
            orra::GenericElement* element = document.Doc->GetGenericElement(id);
            orra::IExternalObject* object = element ? element->GetExternalObject() : nullptr;
            return object ? static_cast<const orra::NdbObjectSchematic*>(
                                object->QueryObject(orra::NdbObjectSchematic::ClassType()))
                          : nullptr;
        }

        // A persisted property's value, at the offset the class schema declares; false when the
        // schema has no such property of that size.
        template <class T>
        bool ReadProperty(const orra::NdbObject& object, const wchar_t* name, T& value)
        {
            const orra::NdbClassSchema* schema = object.GetClassSchema();
            if (schema == nullptr)
                return false;
            // Name and size must both match. A property found under its name but with another size
            // counts as missing, which keeps the copy below from reading too few or too many
            // bytes.
            for (const orra::NdbPropertySchema& property : schema->GetProperties())
                if (property.Name == name && property.Size == sizeof(T))
                {
                    // The offset counts from the address of the NdbObject itself. Copying bytes
                    // makes no demand on alignment, but T has to be a type that can be copied that
                    // way.
                    std::memcpy(&value, reinterpret_cast<const char*>(&object) + property.Offset, sizeof(T));
                    return true;
                }
            return false;
        }

        // Reading stops at the first property that is not found, so a false answer can leave the
        // state partly filled: without MousePosition, Shadow is already read and HasShadow becomes
        // false.
        bool ReadState(const orra::NdbObject& object, GripState& state)
        {
            // Read as the host's own Bool, since ReadProperty compares the size of this variable
            // with the size in the schema.
            orra::Bool hasShadow = false;
            const bool read = ReadProperty(object, L"ShadowPosition", state.Shadow) &&
                              ReadProperty(object, L"MousePosition", state.Mouse) &&
                              ReadProperty(object, L"HasShadow", hasShadow);
            state.HasShadow = hasShadow;
            return read;
        }

        // Within a tolerance relative to the sizes involved.
        bool Near(const orra::Vector3d& a, const orra::Vector3d& b)
        {
            // For two points about 1000 from the origin the allowed distance is 1e-6 * 2001, or
            // about 0.002; near the origin it is about 1e-6. A NaN in either vector makes the
            // comparison false, so such points are never near.
            return (a - b).Length() <= 1e-6 * (1.0 + a.Length() + b.Length());
        }

        // Joins two roles: a kind with its own operations and checks, and the tracker that other
        // kinds reach through the shared world when they have made a length dimension. A grip's
        // tracked element and its entry in m_types belong together, since CheckGrip fails a
        // tracked grip that has no entry.
        class GripPointKind final : public HarnessKind, public GripPointTracker
        {
        public:
            explicit GripPointKind(std::shared_ptr<PluginWorld> world) : m_world(std::move(world))
            {
                // The world gets a plain pointer and does not own the kind; the destructor has to
                // take it back.
                m_world->GripPoints = this;
            }
            ~GripPointKind() override
            {
                // Withdraws only its own registration, so that another tracker registered in the
                // meantime stays in place.
                if (m_world->GripPoints == this)
                    m_world->GripPoints = nullptr;
            }

            const char* Name() const override { return "grip point"; }

            std::vector<Operation> Operations() override
            {
                // The drag has 30 of the 54 weight points in this list. All but the deletion hold
                // a pointer to this kind, which therefore has to outlive them. A deletion leaves
                // the grip's entry in m_types, where it stays until ForgetDocument or ReleaseAll.
                return {
                    OnElementOf(ElementRole::GripPoint, "drag grip point", OperationClass::Move, 30,
                                [this](HarnessContext& context, HarnessDocument& document, const orra::ElementId& id)
                                { return Drag(context, document, id); }),
                    OnElementOf(ElementRole::GripPoint, "reset grip point shadow", OperationClass::Move, 5,
                                [this](HarnessContext& context, HarnessDocument& document, const orra::ElementId& id)
                                { return Reset(context, document, id); }),
                    OnElementOf(ElementRole::GripPoint, "point grip point elsewhere", OperationClass::Move, 3,
                                [this](HarnessContext& context, HarnessDocument& document, const orra::ElementId& id)
                                { return PointElsewhere(context, document, id); }),
                    OnElementOf(ElementRole::GripPoint, "ask grip point", OperationClass::Query, 8,
                                [this](HarnessContext& context, HarnessDocument& document, const orra::ElementId& id)
                                { return Ask(context, document, id); }),
                    OnElementOf(ElementRole::GripPoint, "copy grip point", OperationClass::Copy, 5,
                                [this](HarnessContext& context, HarnessDocument& document, const orra::ElementId& id)
                                { return Copy(context, document, id); }),
                    OnElementOf(ElementRole::GripPoint, "delete grip point", OperationClass::Delete, 3,
                                [](HarnessContext& context, HarnessDocument& document, const orra::ElementId& id)
                                { return context.DeleteElement(document, id); }),
                };
            }

            // New grips are recognised as grip elements of the document that are not tracked yet.
            // This must therefore run after each creation of a length dimension and before the
            // next one; otherwise the grips of two dimensions would be counted together, four
            // where two are expected.
            void TrackGripsOf(HarnessContext& context, HarnessDocument& document, const orra::ElementId& dimensionId,
                              bool expected) override
            {
                // Gathered in full before any is tracked, so that number and order can be judged
                // on the whole set.
                std::vector<std::pair<orra::ElementId, GripType>> made;
                for (const orra::ElementId& id : document.Doc->GetElementIds())
                {
                    const kiv::ITemporaryDimensionGripPoint* grip = Grip(document, id);
                    if (grip != nullptr && document.Find(id) == nullptr)
                        made.emplace_back(id, grip->GetGripPointType());
                }
                const std::string what = Text("length dimension ", IdText(dimensionId));
                // The order is tested only in the second branch, where the size is known to be 2
                // and both indexes exist.
                if (made.size() != (expected ? 2u : 0u))
                    context.Fail(Text(what, " was made with ", made.size(), " grip points where ", expected ? 2 : 0,
                                      " were to come"));
                else if (expected && (made[0].second != GripType::TargetEnd || made[1].second != GripType::OtherEnd))
                    context.Fail(Text(what, " got its grip points in another order"));
                const kiv::TemporaryDimensionBase* dimension = FindDimension(document, dimensionId);
                // Runs even after a wrong number or order was reported, so that stray grips are
                // checked and deleted like the others.
                for (const auto& grip : made)
                {
                    if (Grip(document, grip.first)->GetTemporaryDimensionId() != dimensionId)
                        context.Fail(
                            Text("the grip point ", IdText(grip.first), " of ", what, " names another dimension"));
                    // The target is the dimension that was just made, not the one the grip
                    // answers. A grip that names another dimension thus keeps failing in
                    // CheckGrip.
                    context.Track(document,
                                  TrackedElement{grip.first, ElementRole::GripPoint, this,
                                                 dimension ? dimension->GetModelViewId() : orra::ElementId::InvalidID,
                                                 dimensionId});
                    // The end is remembered here because it cannot be read from what a grip
                    // persists: a host copy falls back to the target end. CheckGrip and EndOf rely
                    // on this entry.
                    m_types[Key(document, grip.first)] = grip.second;
                    context.Trace(
                        Text("  with grip point ", IdText(grip.first), " of end ", static_cast<int>(grip.second)));
                }
            }

            void Check(HarnessContext& context) override
            {
                for (const std::unique_ptr<HarnessDocument>& document : context.Documents)
                    for (const TrackedElement* tracked : document->MadeBy(this))
                        CheckGrip(context, *document, *tracked);
            }

            // Takes the picture that AfterRegenerate compares with. The two calls must come as a
            // pair for one document, since a call for another document in between replaces both
            // the states and the mark count.
            void BeforeRegenerate(HarnessContext&, HarnessDocument& document) override
            {
                // The states are keyed by element id alone, without the document, so entries of
                // another document could be taken for grips of this one.
                m_before.clear();
                // A grip without a persisted object gets no entry and is passed over after the
                // regeneration.
                for (const TrackedElement* tracked : document.MadeBy(this))
                    if (const orra::NdbObject* object = PersistedObjectOf(document, tracked->Id))
                        ReadState(*object, m_before[tracked->Id]);
                // Marks from this index on were added later. With 120 marks now and 125
                // afterwards, the regeneration added those at 120 to 124.
                m_marksBefore = document.Doc->GetHostRegenerator()->GetMarks().size();
            }

            // Judges each grip by whether its calculator ran in the latest run, then compares that
            // with the marks of its dimension. It needs the states and the mark count from
            // BeforeRegenerate.
            void AfterRegenerate(HarnessContext& context, HarnessDocument& document) override
            {
                const orra::Regenerator& regenerator = *document.Doc->GetHostRegenerator();
                std::vector<orra::ElementId> executed;
                // The journal also holds executions of earlier runs, so only those that carry the
                // current run number count.
                for (const orra::RegenExecutionRecord& execution : regenerator.GetExecutions())
                    if (execution.Run == regenerator.GetRunCount() && execution.CalculatorName == kGripCalculatorName)
                        executed.push_back(execution.Element);
                // The dimension updates marked in this run (unknown when the journal dropped records).
                const std::vector<orra::RegenMarkRecord>& marks = regenerator.GetMarks();
                // A journal that is shorter than before, say 40 marks after 120, has lost records,
                // and the old count no longer separates old marks from new ones. The mark test is
                // then left out, while the state tests still apply.
                const bool marksKnown = marks.size() >= m_marksBefore;
                for (const TrackedElement* tracked : document.MadeBy(this))
                {
                    const orra::NdbObject* object = PersistedObjectOf(document, tracked->Id);
                    GripState after;
                    // Grips that cannot be read, or that have no state from before the
                    // regeneration, have nothing to be compared with.
                    if (object == nullptr || !ReadState(*object, after) || m_before.count(tracked->Id) == 0)
                        continue;
                    const GripState& before = m_before[tracked->Id];
                    const bool ran = std::find(executed.begin(), executed.end(), tracked->Id) != executed.end();
                    const std::string what = Text("grip point ", IdText(tracked->Id));
                    if (ran)
                    {
                        context.Count("grip calculators run");
                        // The flag must be off after a run whether or not it was on before, and
                        // both positions must be as they were.
                        if (after.HasShadow || after.Shadow != before.Shadow || after.Mouse != before.Mouse)
                            context.Fail(what + "'s calculator ran without clearing only its shadow flag");
                    }
                    else if (after != before)
                        context.Fail(what + " changed in a regeneration that did not run its calculator");
                    // The target may have been changed by PointElsewhere or deleted since the grip
                    // was made; without a dimension there is no update to look for.
                    const kiv::TemporaryDimensionBase* dimension = FindDimension(document, tracked->Target);
                    if (dimension == nullptr || !marksKnown)
                        continue;
                    const RegenDataId update = dimension->GetTargetElementUpdateRdId();
                    // Marks set outside a run are ignored. The test goes one way only: a marked
                    // update demands a calculator run, but a calculator that ran without such a
                    // mark is no failure.
                    for (size_t i = m_marksBefore; i < marks.size(); ++i)
                        if (marks[i].InsideRun && marks[i].Id == update && !ran)
                            context.Fail(Text(what, "'s calculator did not run though its dimension ",
                                              IdText(tracked->Target), " was updated"));
                }
            }

            void ForgetDocument(HarnessContext&, HarnessDocument& document) override
            {
                // Erasing invalidates the iterator of the erased entry, so the loop goes on from
                // the one that erase returns and steps forward by itself only when the entry
                // stays.
                for (auto it = m_types.begin(); it != m_types.end();)
                    it = it->first.first == document.Serial ? m_types.erase(it) : std::next(it);
            }

            void ReleaseAll(HarnessContext& context) override
            {
                context.DeleteMadeBy(this);
                // Cleared after the deletion, because a grip that is still tracked needs its
                // entry.
                m_types.clear();
            }

        private:
            using GripKey = std::pair<uint64_t, int64_t>;
            // Element ids are unique only within their document, so the document's serial is part
            // of the key. Element 12 of document 1 and element 12 of document 2 have separate
            // entries.
            static GripKey Key(const HarnessDocument& document, const orra::ElementId& id)
            {
                return {document.Serial, id.AsInt64()};
            }

            // Null for an element that is no grip point, which TrackGripsOf uses to sort out the
            // grips among all elements.
            static kiv::ITemporaryDimensionGripPoint* Grip(const HarnessDocument& document, const orra::ElementId& id)
            {
                return kiv::KivTemporaryDimensionCommonUtils::CastToTemporaryDimensionGripPoint(
                    document.Doc->GetElement(id));
            }

            // The length dimension the grip belongs to, when it names one that lives.
            static kiv::ITemporaryLengthDimension* DimensionOf(const HarnessDocument& document,
                                                               const TrackedElement& tracked)
            {
                // Goes by the tracked target, not by the id the grip answers; CheckGrip is what
                // holds the two equal. Null is an ordinary answer here, as after the dimension's
                // deletion.
                return kiv::ITemporaryLengthDimension::Get(document.Doc->GetElement(tracked.Target));
            }

            // The grip's end of its dimension and the direction towards the other end, as the
            // dimension measures in its view; false when the dimension gives no grip points.
            struct End
            {
                // The grip's own end, p1 for the target end and p2 for the other end.
                orra::Vector3d Base;
                // Unit vector in the view plane that points from Base towards the opposite end, so
                // positive distances lead into the dimension and negative ones away from it.
                orra::Vector3d Axis;
                // The distance of the ends along the axis, not the straight distance between them.
                // Ends that differ by (300, 400, 0) on the axis (1, 0, 0) give 300.
                double Length = 0.0;
                const orra::IModelView* View = nullptr;
            };
            // Where the grip stands: the grip point of its end that its dimension gives; false when
            // it gives none.
            bool ReferencePositionOf(const HarnessDocument& document, const TrackedElement& tracked,
                                     orra::Vector3d& position) const
            {
                const kiv::ITemporaryLengthDimension* dimension = DimensionOf(document, tracked);
                orra::Vector3d p1, d1, p2, d2;
                // On a false answer the position is left untouched. Reset depends on this, as its
                // default vector is then the expected mouse position.
                if (dimension == nullptr || !dimension->GetGripPoints(p1, d1, p2, d2))
                    return false;
                const auto type = m_types.find(Key(document, tracked.Id));
                // A grip without a remembered end is taken as one of the target end, the same
                // fallback as in EndOf.
                position = type == m_types.end() || type->second == GripType::TargetEnd ? p1 : p2;
                return true;
            }

            // Demands more than ReferencePositionOf, namely a view and a target reference as well,
            // so it can answer false where the other still gives a position. On false the result
            // may be partly filled and must not be used.
            bool EndOf(const HarnessDocument& document, const TrackedElement& tracked, End& end) const
            {
                const kiv::ITemporaryLengthDimension* dimension = DimensionOf(document, tracked);
                if (dimension == nullptr)
                    return false;
                end.View = document.Doc->GetModelView(dimension->GetModelViewId());
                const kiv::ITemporaryDimensionReference* target = dimension->GetTargetRef();
                orra::Vector3d p1, d1, p2, d2;
                if (end.View == nullptr || target == nullptr || !dimension->GetGripPoints(p1, d1, p2, d2))
                    return false;
                const orra::Vector3d normal = end.View->GetViewDirection().Normalized();
                orra::Vector3d axis = target->GetReferenceCoordinate(end.View).GetZ();
                // Takes out the part of the axis that points along the view direction. With the
                // normal (0, 0, 1) the axis (0.6, 0, 0.8) becomes (0.6, 0, 0), and (1, 0, 0) once
                // normalized.
                axis = axis - normal * axis.Dot(normal);
                axis.Normalize();
                // Oriented from the target end towards the other end.
                if ((p2 - p1).Dot(axis) < 0)
                    axis = -axis;
                // Not negative, thanks to the flip above. With p1 at the origin, p2 at (-500, 0,
                // 0) and the axis (1, 0, 0), the product is -500, the axis turns to (-1, 0, 0) and
                // the length is 500.
                end.Length = (p2 - p1).Dot(axis);
                const auto type = m_types.find(Key(document, tracked.Id));
                const bool targetEnd = type == m_types.end() || type->second == GripType::TargetEnd;
                end.Base = targetEnd ? p1 : p2;
                // The other end looks back along the line, so the shadow test in Drag is the same
                // for both ends.
                end.Axis = targetEnd ? axis : -axis;
                return true;
            }

            // A step of a drag: a move across the building, now and then one that is no number or
            // far out.
            orra::Vector3d RandomStep(HarnessContext& context)
            {
                // Three of forty cases give an extreme step. As Drag adds the steps up, a NaN
                // stays in the total for the rest of that drag.
                switch (context.Random.Below(40))
                {
                case 0:
                    return orra::Vector3d(std::numeric_limits<double>::quiet_NaN(), 0, 0);
                case 1:
                    return orra::Vector3d(0, 0, std::numeric_limits<double>::infinity());
                case 2:
                    return orra::Vector3d(1e300, -1e300, 1e300);
                default:
                    return context.RandomDirection() * context.Random.Real(0, 5000);
                }
            }

            // Plays one drag of one to four steps and checks the grip after each. A drag whose
            // steps are all refused still counts as done; only a grip without a persisted object
            // gives false.
            bool Drag(HarnessContext& context, HarnessDocument& document, const orra::ElementId& id)
            {
                const TrackedElement tracked = *document.Find(id);
                // Looked up once and read again around each move, so every comparison is made on
                // the same object.
                const orra::NdbObject* object = PersistedObjectOf(document, id);
                if (object == nullptr)
                    return false;
                const std::string what = Text("grip point ", IdText(id));
                const kiv::ITemporaryLengthDimension* dimension = DimensionOf(document, tracked);
                const int steps = context.Random.Between(1, 4);
                orra::Vector3d total;
                for (int step = 0; step < steps; ++step)
                {
                    // The host is given the whole move since the start, not the last step. Steps
                    // of 100 and 50 in one direction are sent as 100 and then 150, and a refused
                    // step stays in the sum.
                    total = total + RandomStep(context);
                    GripState before;
                    ReadState(*object, before);
                    const bool moved = document.Doc->MoveElement(id, total);
                    context.Trace(Text("drag ", what, " by ", VectorText(total), ": ", moved ? "shadow" : "refused"));
                    GripState after;
                    ReadState(*object, after);
                    if (!moved)
                    {
                        context.Count("grip drag steps refused");
                        // A refusal must come before any write: shadow, mouse and flag all have to
                        // be as they were.
                        if (after != before)
                            context.Fail(what + " was written by a drag it refused");
                        continue;
                    }
                    context.Count("grip drag steps that placed a shadow");
                    // Tested before the geometry below, which would mean nothing for positions
                    // that are not finite or for a shadow that is not flagged.
                    if (!after.HasShadow || !after.Shadow.IsFinite() || !after.Mouse.IsFinite())
                    {
                        context.Fail(Text(what, " dragged holds the shadow ", VectorText(after.Shadow), " and mouse ",
                                          VectorText(after.Mouse), after.HasShadow ? "" : " without its flag"));
                        continue;
                    }
                    End end;
                    // An accepted move needs a dimension to measure along, so a missing end is a
                    // failure here and not a reason to skip the step.
                    if (dimension == nullptr || !EndOf(document, tracked, end))
                    {
                        context.Fail(what + " placed a shadow without a dimension that gives its grip points");
                        continue;
                    }
                    const orra::Vector3d offset = after.Shadow - end.Base;
                    const double along = offset.Dot(end.Axis);
                    // Projects the shadow onto the measured line and compares it with its own foot
                    // point; they coincide only if the shadow lies on the line.
                    if (!Near(end.Base + end.Axis * along, after.Shadow))
                        context.Fail(Text(what, "'s shadow ", VectorText(after.Shadow),
                                          " is off the measured line from ", VectorText(end.Base), " along ",
                                          VectorText(end.Axis)));
                    // Only the far side is limited. With a length of 500 a shadow at 600 fails,
                    // while one at -100, on the outer side of the grip's own end, passes. The
                    // tolerance at that length is about 0.0005.
                    if (dimension->GetIsSingleSide() && along > end.Length + 1e-6 * (1.0 + end.Length))
                        context.Fail(Text(what, "'s shadow passes the other end of its single-sided dimension: ", along,
                                          " of ", end.Length));
                    const orra::Vector3d normal = end.View->GetViewDirection().Normalized();
                    // Signed distance from the plane through the view's origin. A mouse position
                    // about 5000 from the origin and a view origin 3000 from it allow about 0.008,
                    // so a point 0.01 off the plane fails.
                    const double offPlane = (after.Mouse - end.View->GetOrigin()).Dot(normal);
                    if (std::fabs(offPlane) > 1e-6 * (1.0 + after.Mouse.Length() + end.View->GetOrigin().Length()))
                        context.Fail(Text(what, "'s dragged point lies ", offPlane, " off the work plane"));
                }
                return true;
            }

            // Calls ResetShadow and checks all three values the grip persists. It answers false,
            // without touching the grip, when the grip or its state cannot be read.
            bool Reset(HarnessContext& context, HarnessDocument& document, const orra::ElementId& id)
            {
                const TrackedElement tracked = *document.Find(id);
                kiv::ITemporaryDimensionGripPoint* grip = Grip(document, id);
                const orra::NdbObject* object = PersistedObjectOf(document, id);
                GripState before;
                if (grip == nullptr || object == nullptr || !ReadState(*object, before))
                    return false;
                End end;
                // Taken before the reset and used after it. The dimension may give no end, which
                // is no failure here but narrows what the shadow may do.
                const bool hasEnd = EndOf(document, tracked, end);
                context.Trace(Text("reset the shadow of grip point ", IdText(id)));
                const std::string what = Text("grip point ", IdText(id));
                if (!grip->ResetShadow())
                    context.Fail(what + " answers false to a reset");
                GripState after;
                ReadState(*object, after);
                // The mouse at the grip's end, or at the default vector when the grip has none; the
                // shadow where it was, or moved to the end's foot on the measured line.
                orra::Vector3d expectedMouse;
                // The answer is not needed: when the dimension gives no grip points, the vector
                // keeps its default value, which is what the mouse is then expected to hold.
                ReferencePositionOf(document, tracked, expectedMouse);
                // Without an end there is no line, so this is false and the test below allows only
                // a shadow that has not moved.
                const bool shadowOnLine =
                    hasEnd && Near(end.Base + end.Axis * (after.Shadow - end.Base).Dot(end.Axis), after.Shadow);
                if (after.HasShadow || !Near(after.Mouse, expectedMouse) ||
                    (after.Shadow != before.Shadow && !shadowOnLine))
                    context.Fail(Text(what, " reset holds the shadow ", VectorText(after.Shadow), " (before ",
                                      VectorText(before.Shadow), ") and mouse ", VectorText(after.Mouse),
                                      after.HasShadow ? " with its flag" : "", "; its end ",
                                      hasEnd ? VectorText(end.Base) : std::string("none")));
                return true;
            }

            // The grip's dimension id now names some other element of the document, or none.
            bool PointElsewhere(HarnessContext& context, HarnessDocument& document, const orra::ElementId& id)
            {
                kiv::ITemporaryDimensionGripPoint* grip = Grip(document, id);
                if (grip == nullptr)
                    return false;
                // In 80 percent of the cases the id comes from the tracked elements, whatever
                // their role, so a grip may come to name a wall, a view or another grip.
                const orra::ElementId target =
                    context.Random.Percent(80) ? context.RandomTrackedId(document) : orra::ElementId::InvalidID;
                context.Trace(Text("grip point ", IdText(id), " now names ", IdText(target)));
                if (!grip->SetTemporaryDimensionId(target) || grip->GetTemporaryDimensionId() != target)
                    context.Fail(Text("grip point ", IdText(id), " does not keep the dimension id it was given"));
                // The tracked element must follow the change, or the next CheckGrip would report
                // the new id as wrong. The entry in m_types stays, because the grip keeps its end.
                TrackedElement* tracked = document.Find(id);
                tracked->Target = target;
                const kiv::TemporaryDimensionBase* dimension = FindDimension(document, target);
                // A target that is no dimension has no view to offer, and the grip is then tracked
                // without one.
                tracked->View = dimension ? dimension->GetModelViewId() : orra::ElementId::InvalidID;
                return true;
            }

            // Compares the grip's answers with those worked out from its dimension directly. It
            // expects plain answers, and no failure, from a grip that has lost its dimension.
            bool Ask(HarnessContext& context, HarnessDocument& document, const orra::ElementId& id)
            {
                const TrackedElement tracked = *document.Find(id);
                const kiv::ITemporaryDimensionGripPoint* grip = Grip(document, id);
                if (grip == nullptr)
                    return false;
                const std::string what = Text("grip point ", IdText(id));
                kiv::ITemporaryLengthDimension* dimension = DimensionOf(document, tracked);
                const bool valid = grip->IsValid();
                // A grip is valid exactly when it names a living length dimension that is itself
                // valid.
                if (valid != (dimension != nullptr && dimension->IsValid()))
                    context.Fail(Text(what, " answers valid ", valid, " for its dimension ", IdText(tracked.Target)));
                // The reference of its end, or none without dimension.
                const kiv::ITemporaryLengthDimension* constDimension = dimension;
                const kiv::ITemporaryDimensionReference* endReference = nullptr;
                if (constDimension != nullptr)
                    endReference = grip->GetGripPointType() == GripType::TargetEnd ? constDimension->GetTargetRef()
                                                                                   : constDimension->GetOtherRef();
                // Compares pointers, so the grip has to answer the very object its dimension holds
                // and not an equal one. Both are null without a dimension.
                if (grip->GetTemporaryDimensionReference() != endReference)
                    context.Fail(what + " answers another reference than its dimension's at its end");
                // Taken from the target reference for both ends, unlike the reference above, which
                // depends on the grip's end.
                const orra::ElementId expectedElement =
                    constDimension != nullptr && constDimension->GetTargetRef() != nullptr
                        ? constDimension->GetTargetRef()->GetReferenceElementId()
                        : orra::ElementId::InvalidID;
                if (grip->GetTemporaryDimensionTargetRefernceElementId() != expectedElement)
                    context.Fail(what + " answers another element of its dimension's target reference");
                if (grip->GetElementId() != id || !grip->GetHostElementIds().empty() || grip->GetName().empty())
                    context.Fail(what + " answers another element id, host or an empty name");
                return true;
            }

            // The host's copy keeps what the grip persists; no owner, and the target end whatever
            // end its source belongs to.
            bool Copy(HarnessContext& context, HarnessDocument& document, const orra::ElementId& id)
            {
                const orra::NdbObject* source = PersistedObjectOf(document, id);
                if (source == nullptr)
                    return false;
                orra::OwnerPtr<orra::NdbObject> copied = orra::NdbObjectCopyUtils::CopyObject(source);
                const std::string what = Text("the host's copy of grip point ", IdText(id));
                if (!copied)
                {
                    // The host may fail to copy only while its failures are switched on; at other
                    // times a missing copy is an error.
                    if (!context.HostFailureOn)
                        context.Fail(what + " is none");
                    return true;
                }
                const auto* copy = static_cast<const kiv::ITemporaryDimensionGripPoint*>(
                    copied->QueryObject(kiv::ITemporaryDimensionGripPoint::ClassType()));
                GripState sourceState, copyState;
                // The states are read from the copied object as well, through its own schema, so a
                // copy that lacks one of the properties is caught here.
                if (copy == nullptr || !ReadState(*source, sourceState) || !ReadState(*copied, copyState))
                {
                    context.Fail(what + " is no grip point");
                    return true;
                }
                // The dimension id is compared through the getters, as GripState holds only the
                // shadow, the mouse and the flag.
                if (copyState != sourceState ||
                    copy->GetTemporaryDimensionId() != Grip(document, id)->GetTemporaryDimensionId())
                    context.Fail(what + " has other properties");
                // The end is not among the persisted properties, so even the copy of a grip of the
                // other end has to answer the target end. Without an owner its element id is
                // invalid.
                if (copy->GetGripPointType() != GripType::TargetEnd || copy->GetElementId().IsValid())
                    context.Fail(what + " answers another end than the target end, or an owner");
                return true;
            }

            void CheckGrip(HarnessContext& context, const HarnessDocument& document, const TrackedElement& tracked)
            {
                const std::string what = Text("grip point ", IdText(tracked.Id));
                const kiv::ITemporaryDimensionGripPoint* grip = Grip(document, tracked.Id);
                const orra::NdbObject* object = PersistedObjectOf(document, tracked.Id);
                GripState state;
                // Nothing below can be asked without the grip and its state, so this failure ends
                // the check.
                if (grip == nullptr || object == nullptr || !ReadState(*object, state))
                {
                    context.Fail(what + " is gone from its element");
                    return;
                }
                const auto type = m_types.find(Key(document, tracked.Id));
                // The expected dimension id and end are what the harness has recorded, in the
                // tracked element and in m_types. An operation that changes either one on the grip
                // has to update the record too.
                if (grip->GetElementId() != tracked.Id || grip->GetTemporaryDimensionId() != tracked.Target ||
                    grip->GetCategoryUid() != kiv::BuiltInCategoryUniIdentities::BICU_TEMPORARY_DIMENSION_GRIP_POINT ||
                    type == m_types.end() || grip->GetGripPointType() != type->second)
                    context.Fail(what + " answers another element, dimension, category or end");
                if (!state.Shadow.IsFinite() || !state.Mouse.IsFinite())
                    context.Fail(Text(what, " holds the shadow ", VectorText(state.Shadow), " and mouse ",
                                      VectorText(state.Mouse)));
                const bool hasDimension = DimensionOf(document, tracked) != nullptr;
                // Losing the dimension is allowed, since other kinds can delete it while the grip
                // stays; the count shows how often that case was reached.
                if (!hasDimension)
                    context.Count("grip point checks without their dimension");
                // Drawn (in this step) only while it names a length dimension that lives, with the
                // symbol and, with a shadow, three pieces more. (That it is drawn in its dimension's
                // view only, the harness checks as it draws.)
                for (const orra::DrawRecord& record : document.Doc->GetDrawRecords())
                {
                    if (record.Element != tracked.Id)
                        continue;
                    // A record that is not visible is accepted, so a view may go through a grip
                    // that has lost its dimension as long as it shows nothing.
                    if (record.Visible && !hasDimension)
                        context.Fail(Text(what, " is visible in view ", IdText(record.ViewId),
                                          " though it names no length dimension"));
                    const orra::ModelView* view = document.Doc->GetModelView(record.ViewId);
                    // The shape is looked up only when the record says that one was created and
                    // the view still exists; otherwise the number of pieces is not tested.
                    const orra::IGraphicsElementShape* shape =
                        record.ShapeCreated && view != nullptr ? view->GetViewElementShape(tracked.Id) : nullptr;
                    // These are upper limits: four pieces with a shadow and one without. Fewer
                    // pieces pass.
                    if (shape != nullptr && shape->GetChildCount() > (state.HasShadow ? 4 : 1))
                        context.Fail(Text(what, " is drawn with ", shape->GetChildCount(), " pieces"));
                }
            }

            // Shared ownership keeps the world alive until the destructor has withdrawn its
            // registration from it.
            std::shared_ptr<PluginWorld> m_world;
            // The end each tracked grip was made for, by document serial and element id.
            std::map<GripKey, GripType> m_types;
            // Around a regeneration: what each grip of the document held before, and how many
            // marks the regenerator had journaled.
            std::map<orra::ElementId, GripState> m_before;
            // An index into the regenerator's marks, valid only for the document last given to
            // BeforeRegenerate.
            size_t m_marksBefore = 0;
        };
    }

    // The class is local to this source file, so other code can make one only through here. Making
    // it also registers it as the world's grip point tracker, replacing one that was registered
    // before.
    std::unique_ptr<HarnessKind> MakeGripPointKind(const std::shared_ptr<PluginWorld>& world)
    {
        return std::make_unique<GripPointKind>(world);
    }
}
