// The test-only dimension kind, created through the framework's creation path: made in a view
// (or in none, which must fail), on a target or on none, now and then with a reference argument;
// retargeted, given a reference to hold, updated, copied by the host and deleted. Its
// dimensions keep what they were made with.
#include <algorithm>

#include "KivDimensionTestKit.h"
#include "KivHarnessDimensionKind.h"
#include "KivHarnessPluginKinds.h"

namespace kivharness
{
    namespace
    {
        // Each dimension is tracked with the view and target it should answer. Operations that
        // change the target update that record as well, and CheckDimension compares the two; a new
        // operation that alters either value has to do the same.
        class TestDimensionKind final : public DimensionKind
        {
        public:
            using DimensionKind::DimensionKind;
            const char* Name() const override { return "test dimension"; }

            std::vector<Operation> Operations() override
            {
                // Create receives only the context because it picks its own document. The OnOwn
                // actions are handed a document and one of this kind's dimensions, as a changeable
                // record.
                return {
                    {"create test dimension", OperationClass::Create, 30,
                     [this](HarnessContext& c) { return Create(c); }},
                    OnOwn("retarget test dimension", OperationClass::Move, 15,
                          [this](HarnessContext& context, HarnessDocument& document, TrackedElement& tracked)
                          {
                              // The record is written along with the dimension, otherwise
                              // CheckDimension would report the old target as a mismatch. The
                              // trace comes before the setter, so the step is on record even if
                              // the setter does not return.
                              tracked.Target = RandomTarget(context, document, 6, 2);
                              context.Trace(
                                  Text("dimension ", IdText(tracked.Id), " now targets ", IdText(tracked.Target)));
                              Find(document, tracked.Id)->SetTargetElementId(tracked.Target);
                              return true;
                          }),
                    OnOwn("test dimension holds a reference", OperationClass::Move, 12,
                          [this](HarnessContext& context, HarnessDocument& document, TrackedElement& tracked)
                          {
                              kivtest::TestDimension* dimension = Find(document, tracked.Id);
                              PooledReference* pooled = m_world->Pools.Pick(context, document);
                              // The dimension gets a clone of its own, so the pooled reference can
                              // later be changed or dropped without touching it. An empty pool, or
                              // 20 of 100 draws, clears what the dimension held before.
                              if (pooled != nullptr && context.Random.Percent(80))
                                  dimension->HeldReference = pooled->Reference->Clone();
                              else
                                  dimension->HeldReference.reset();
                              context.Trace(
                                  Text("dimension ", IdText(tracked.Id), " holds ",
                                       dimension->HeldReference ? dimension->HeldReference->ObjectKind() : "nothing"));
                              // A notified write, so that the host collects what the dimension reads anew.
                              dimension->SetTargetElementId(dimension->GetTargetElementId());
                              return true;
                          }),
                    OnOwn("update test dimension", OperationClass::Move, 5,
                          [](HarnessContext& context, HarnessDocument& document, TrackedElement& tracked)
                          {
                              context.Trace(Text("update dimension ", IdText(tracked.Id)));
                              // Nothing in the record changes here: after the update the dimension
                              // must still answer the same view and target.
                              Find(document, tracked.Id)->UpdateByTargetElementChanged();
                              return true;
                          }),
                    CopyOperation(15),
                    DeleteOperation(8),
                };
            }

            // What it measures through the reference it holds.
            std::vector<orra::ElementId> MeasuredElements(const HarnessDocument& document,
                                                          const TrackedElement& tracked) const override
            {
                const kivtest::TestDimension* dimension = Find(document, tracked.Id);
                // A dimension that is gone or holds nothing measures no element. Otherwise the id
                // is passed on just as the reference answers it, with no test whether that element
                // still exists.
                if (dimension == nullptr || !dimension->HeldReference)
                    return {};
                return {dimension->HeldReference->GetReferenceElementId()};
            }

        private:
            // The cast is unchecked, so the id must be that of a dimension of this kind. A null
            // from FindDimension stays null, which is how MeasuredElements and CheckDimension see
            // that the dimension is gone.
            static kivtest::TestDimension* Find(const HarnessDocument& document, const orra::ElementId& id)
            {
                return static_cast<kivtest::TestDimension*>(FindDimension(document, id));
            }

            // Answers false only when the document has no room and nothing was tried. A refused or
            // failed creation still answers true, since the step did take place.
            bool Create(HarnessContext& context)
            {
                HarnessDocument* document = context.RandomDocument();
                if (!HasRoomFor(*document))
                    return false;
                // In 8 of 100 cases there is no view, and the creation must then be refused.
                orra::ModelView* view = context.Random.Percent(92) ? context.RandomView(*document) : nullptr;
                const orra::ElementId target = RandomTarget(context, *document, 6, 2);
                const double viewScale = context.RandomViewScale(true);
                // Counted before the creation, so that ExpectRefused has the earlier number to
                // hold against the document afterwards.
                const size_t elementsBefore = document->Doc->GetElementCount();

                kivtest::TestDimensionCreation creation(target);
                kivtest::TestDimension* dimension = nullptr;
                bool mustFail = view == nullptr;
                const wchar_t* expectedWarning = L"pModelView为空";
                if (context.Random.Percent(15))
                {
                    // The framework checks a reference argument before anything is made.
                    PooledReference* pooled = m_world->Pools.Pick(context, *document);
                    // Stays empty when the pool has nothing to pick or in 30 of 100 draws. It is
                    // then passed on purpose, as the argument that must be refused.
                    orra::OwnerPtr<kiv::ITemporaryDimensionReference> reference;
                    if (pooled != nullptr && context.Random.Percent(70))
                        reference = pooled->Reference->Clone();
                    // With both view and reference missing, the expected warning stays the one
                    // about the view, since the view is checked first. Only a present view with an
                    // empty reference expects the warning about the reference.
                    if (view != nullptr && !reference)
                    {
                        mustFail = true;
                        expectedWarning = L"targetRef为空";
                    }
                    // The text beside the reference is the warning given when it is empty, so it
                    // must stay equal to the expected warning set above.
                    dimension = creation.Create(view, {{reference, L"targetRef为空"}}, viewScale);
                }
                else
                    dimension = creation.Create(view, {}, viewScale);

                // Leaves before anything is tracked. It also guarantees a view for the rest of the
                // method, which reads the view's id without testing it.
                if (mustFail)
                {
                    ExpectRefused(context, *document, dimension != nullptr, elementsBefore, expectedWarning);
                    return true;
                }
                // A returned pointer is not enough: the element that owns the dimension must also
                // be live in the document.
                if (dimension == nullptr || !document->IsLive(dimension->GetOwnerElementId()))
                {
                    context.Fail(Text("no test dimension was made in view ", IdText(view->GetElementId()), " on ",
                                      IdText(target)));
                    return true;
                }
                const orra::ElementId id = dimension->GetOwnerElementId();
                // From here on the view and target stored in this record are what CheckDimension
                // expects the dimension to answer.
                context.Track(*document,
                              TrackedElement{id, ElementRole::Dimension, this, view->GetElementId(), target});
                context.Trace(Text("create test dimension ", IdText(id), " in view ", IdText(view->GetElementId()),
                                   " on ", IdText(target)));
                // Exactly one computation is asked for: a count of 0 means the data was never
                // filled in, a count of 2 that creation did the work twice.
                if (dimension->GetTestData() == nullptr || dimension->GetTestData()->InitDataCalls != 1)
                    context.Fail(Text("test dimension ", IdText(id), " was made without its data computed once"));
                // Compared exactly and without a tolerance, because the scale is only to be stored
                // and not calculated with.
                if (dimension->GetViewScale() != viewScale)
                    context.Fail(Text("test dimension ", IdText(id), " keeps the view scale ",
                                      dimension->GetViewScale(), " instead of ", viewScale));
                return true;
            }

            // The data object's validity flag travels with the copy.
            void CompareCopy(HarnessContext& context, const kiv::TemporaryDimensionBase& source,
                             const kiv::TemporaryDimensionBase& copy, const std::string& what) override
            {
                // A copy without data is passed over here; missing data is reported by
                // CheckDimension, for a tracked dimension.
                if (copy.GetDimensionData() != nullptr &&
                    copy.GetDimensionData()->GetIsValid() != source.GetDimensionData()->GetIsValid())
                    context.Fail(what + "'s data has another validity");
            }

            void CheckDimension(HarnessContext& context, const HarnessDocument& document,
                                const TrackedElement& tracked) override
            {
                const kivtest::TestDimension* dimension = Find(document, tracked.Id);
                const std::string what = Text("test dimension ", IdText(tracked.Id));
                // The only check that ends the method, as all the later ones read through the
                // pointer.
                if (dimension == nullptr)
                {
                    context.Fail(what + " is gone from its element");
                    return;
                }
                if (dimension->GetOwnerElementId() != tracked.Id || dimension->GetDocument() != document.Doc.get())
                    context.Fail(what + " answers another owner or document");
                if (dimension->GetModelViewId() != tracked.View || dimension->GetTargetElementId() != tracked.Target)
                    context.Fail(Text(what, " answers view ", IdText(dimension->GetModelViewId()), " and target ",
                                      IdText(dimension->GetTargetElementId()), ", made with ", IdText(tracked.View),
                                      " and ", IdText(tracked.Target)));
                // The view may have been deleted since. Then the document answers null, and the
                // dimension must answer null too instead of a stale pointer; the message says
                // which of the two cases went wrong.
                const orra::IModelView* view = document.Doc->GetModelView(tracked.View);
                if (dimension->GetModelView() != view)
                    context.Fail(what + (view ? " does not find its view" : " finds a view that is gone"));
                // The finite test is needed beside the sign test, since a NaN is not less than or
                // equal to zero and would pass the latter alone.
                if (!std::isfinite(dimension->GetViewScale()) || dimension->GetViewScale() <= 0)
                    context.Fail(Text(what, " has the view scale ", dimension->GetViewScale()));
                // The test kind's data holds no numbers: valid as computed, never missing.
                const kivtest::TestDimensionData* data = dimension->GetTestData();
                if (data == nullptr || !data->GetIsValid())
                    context.Fail(what + " lost its data or its data went invalid");
                // Holding nothing is valid. A held clone goes through the shared reference check,
                // under a name that leads back to its dimension.
                if (dimension->HeldReference)
                    CheckReference(context, document, *dimension->HeldReference, what + "'s reference");
            }
        };
    }

    // Makes the kind for callers outside this file, which cannot name its class; the kind shares
    // ownership of the world.
    std::unique_ptr<HarnessKind> MakeTestDimensionKind(const std::shared_ptr<PluginWorld>& world)
    {
        return std::make_unique<TestDimensionKind>(world);
    }
}
