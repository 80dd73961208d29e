// The test-only dimension kind, created through the framework's creation path: made in a view
// (or in none, which must fail), on a target or on none, now and then with a reference argument;
// retargeted, given a reference to hold, updated, copied by the host and deleted. Its
// dimensions keep what they were made with.
#include <algorithm>

#include "KivDimensionTestKit.h"
#include "KivHarnessPluginKinds.h"
#include "OrraDebugMessage.h"
#include "OrraNdbUtils.h"

namespace kivharness
{
    namespace
    {
        std::wstring LastWarning()
        {
            const std::vector<orra::DebugWarning>& warnings =
                orra::DebugMessageMgr::GetDebugMessageMgr()->GetWarnings();
            return warnings.empty() ? std::wstring() : warnings.back().Message;
        }

        class TestDimensionKind final : public HarnessKind
        {
        public:
            explicit TestDimensionKind(std::shared_ptr<PluginWorld> world) : m_world(std::move(world)) {}
            const char* Name() const override { return "test dimension"; }

            std::vector<Operation> Operations() override
            {
                return {
                    {"create test dimension", OperationClass::Create, 30,
                     [this](HarnessContext& c) { return Create(c); }},
                    {"retarget test dimension", OperationClass::Move, 15,
                     [this](HarnessContext& context)
                     {
                         HarnessDocument* document = context.RandomDocument();
                         TrackedElement* tracked = PickOwn(context, *document);
                         if (tracked == nullptr)
                             return false;
                         tracked->Target = RandomTarget(context, *document);
                         context.Trace(
                             Text("dimension ", IdText(tracked->Id), " now targets ", IdText(tracked->Target)));
                         Find(*document, tracked->Id)->SetTargetElementId(tracked->Target);
                         return true;
                     }},
                    {"test dimension holds a reference", OperationClass::Move, 12,
                     [this](HarnessContext& context)
                     {
                         HarnessDocument* document = context.RandomDocument();
                         TrackedElement* tracked = PickOwn(context, *document);
                         if (tracked == nullptr)
                             return false;
                         kivtest::TestDimension* dimension = Find(*document, tracked->Id);
                         PooledReference* pooled = m_world->Pools.Pick(context, *document);
                         if (pooled != nullptr && context.Random.Percent(80))
                             dimension->HeldReference = pooled->Reference->Clone();
                         else
                             dimension->HeldReference.reset();
                         context.Trace(
                             Text("dimension ", IdText(tracked->Id), " holds ",
                                  dimension->HeldReference ? dimension->HeldReference->ObjectKind() : "nothing"));
                         // A notified write, so that the host collects what the dimension reads anew.
                         dimension->SetTargetElementId(dimension->GetTargetElementId());
                         return true;
                     }},
                    {"update test dimension", OperationClass::Move, 5,
                     [this](HarnessContext& context)
                     {
                         HarnessDocument* document = context.RandomDocument();
                         TrackedElement* tracked = PickOwn(context, *document);
                         if (tracked == nullptr)
                             return false;
                         Find(*document, tracked->Id)->UpdateByTargetElementChanged();
                         return true;
                     }},
                    {"copy test dimension", OperationClass::Copy, 15, [this](HarnessContext& c) { return Copy(c); }},
                    {"delete test dimension", OperationClass::Delete, 8,
                     [this](HarnessContext& context)
                     {
                         HarnessDocument* document = context.RandomDocument();
                         TrackedElement* tracked = PickOwn(context, *document);
                         return tracked != nullptr && context.DeleteElement(*document, tracked->Id);
                     }},
                };
            }

            void Check(HarnessContext& context) override
            {
                for (const std::unique_ptr<HarnessDocument>& document : context.Documents)
                    for (const TrackedElement* tracked : document->MadeBy(this))
                        CheckDimension(context, *document, *tracked);
            }

            // What it measures through the reference it holds.
            std::vector<orra::ElementId> MeasuredElements(const HarnessDocument& document,
                                                          const TrackedElement& tracked) const override
            {
                const kivtest::TestDimension* dimension = Find(document, tracked.Id);
                if (dimension == nullptr || !dimension->HeldReference)
                    return {};
                return {dimension->HeldReference->GetReferenceElementId()};
            }

            void ReleaseAll(HarnessContext& context) override
            {
                for (const std::unique_ptr<HarnessDocument>& document : context.Documents)
                {
                    std::vector<orra::ElementId> ids;
                    for (const TrackedElement* tracked : document->MadeBy(this))
                        ids.push_back(tracked->Id);
                    for (const orra::ElementId& id : ids)
                        context.DeleteElement(*document, id);
                }
            }

        private:
            static kivtest::TestDimension* Find(const HarnessDocument& document, const orra::ElementId& id)
            {
                return static_cast<kivtest::TestDimension*>(FindDimension(document, id));
            }

            TrackedElement* PickOwn(HarnessContext& context, HarnessDocument& document)
            {
                std::vector<const TrackedElement*> own = document.MadeBy(this);
                return own.empty() ? nullptr : document.Find(own[context.Random.Below(own.size())]->Id);
            }

            // A wall mostly; now and then any element (a view, a grid, another dimension...) or none.
            orra::ElementId RandomTarget(HarnessContext& context, const HarnessDocument& document)
            {
                const int choice = static_cast<int>(context.Random.Below(10));
                if (choice < 6)
                    return context.RandomId(document, ElementRole::Wall);
                if (choice < 8)
                    return context.RandomTrackedId(document);
                return orra::ElementId::InvalidID;
            }

            bool Create(HarnessContext& context)
            {
                HarnessDocument* document = context.RandomDocument();
                if (!document->HasRoom() || document->MadeBy(this).size() >= kMaxDimensions)
                    return false;
                orra::ModelView* view = context.Random.Percent(92) ? context.RandomView(*document) : nullptr;
                const orra::ElementId target = RandomTarget(context, *document);
                const double viewScale = context.Random.Real(0.5, 200);
                const size_t elementsBefore = document->Doc->GetElementCount();

                kivtest::TestDimensionCreation creation(target);
                kivtest::TestDimension* dimension = nullptr;
                bool mustFail = view == nullptr;
                const wchar_t* expectedWarning = L"pModelView为空";
                if (context.Random.Percent(15))
                {
                    // The framework checks a reference argument before anything is made.
                    PooledReference* pooled = m_world->Pools.Pick(context, *document);
                    orra::OwnerPtr<kiv::ITemporaryDimensionReference> reference;
                    if (pooled != nullptr && context.Random.Percent(70))
                        reference = pooled->Reference->Clone();
                    if (view != nullptr && !reference)
                    {
                        mustFail = true;
                        expectedWarning = L"targetRef为空";
                    }
                    dimension = creation.Create(view, {{reference, L"targetRef为空"}}, viewScale);
                }
                else
                    dimension = creation.Create(view, {}, viewScale);

                if (mustFail)
                {
                    if (dimension != nullptr)
                        context.Fail("a test dimension was made without a view or with an empty reference");
                    if (document->Doc->GetElementCount() != elementsBefore)
                        context.Fail("a creation that failed at its first checks left an element");
                    if (LastWarning() != expectedWarning)
                        context.Fail("a creation that failed at its first checks did not warn as it should");
                    return true;
                }
                if (dimension == nullptr || !document->IsLive(dimension->GetOwnerElementId()))
                {
                    context.Fail(Text("no test dimension was made in view ", IdText(view->GetElementId()), " on ",
                                      IdText(target)));
                    return true;
                }
                const orra::ElementId id = dimension->GetOwnerElementId();
                context.Track(*document,
                              TrackedElement{id, ElementRole::Dimension, this, view->GetElementId(), target});
                context.Trace(Text("create test dimension ", IdText(id), " in view ", IdText(view->GetElementId()),
                                   " on ", IdText(target)));
                if (dimension->GetTestData() == nullptr || dimension->GetTestData()->InitDataCalls != 1)
                    context.Fail(Text("test dimension ", IdText(id), " was made without its data computed once"));
                if (dimension->GetViewScale() != viewScale)
                    context.Fail(Text("test dimension ", IdText(id), " keeps the view scale ",
                                      dimension->GetViewScale(), " instead of ", viewScale));
                return true;
            }

            // The host's schema-driven copy keeps the persisted properties and copies the data
            // object; the copy has no owner.
            bool Copy(HarnessContext& context)
            {
                HarnessDocument* document = context.RandomDocument();
                TrackedElement* tracked = PickOwn(context, *document);
                if (tracked == nullptr)
                    return false;
                const kivtest::TestDimension* source = Find(*document, tracked->Id);
                orra::OwnerPtr<orra::NdbObject> copied = orra::NdbObjectCopyUtils::CopyObject(source);
                const auto* copy = copied ? static_cast<const kiv::TemporaryDimensionBase*>(
                                                copied->QueryObject(kiv::TemporaryDimensionBase::ClassType()))
                                          : nullptr;
                const std::string what = Text("the host's copy of dimension ", IdText(tracked->Id));
                if (copy == nullptr)
                {
                    if (!context.HostFailureOn)
                        context.Fail(what + " is no dimension");
                    return true;
                }
                if (copy->GetClassSchema() != source->GetClassSchema() ||
                    copy->GetModelViewId() != source->GetModelViewId() ||
                    copy->GetTargetElementId() != source->GetTargetElementId() ||
                    copy->GetViewScale() != source->GetViewScale() || copy->GetDrivedType() != source->GetDrivedType())
                    context.Fail(what + " has other properties");
                if (copy->GetOwnerElement() != nullptr || copy->GetDocument() != nullptr)
                    context.Fail(what + " has an owner");
                const kiv::TemporaryDimensionData* data = copy->GetDimensionData();
                if (data == nullptr || data == source->GetDimensionData() ||
                    data->GetIsValid() != source->GetDimensionData()->GetIsValid())
                    context.Fail(what + " does not hold a copy of the data object");
                return true;
            }

            void CheckDimension(HarnessContext& context, const HarnessDocument& document, const TrackedElement& tracked)
            {
                const kivtest::TestDimension* dimension = Find(document, tracked.Id);
                const std::string what = Text("test dimension ", IdText(tracked.Id));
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
                const orra::IModelView* view = document.Doc->GetModelView(tracked.View);
                if (dimension->GetModelView() != view)
                    context.Fail(what + (view ? " does not find its view" : " finds a view that is gone"));
                if (!std::isfinite(dimension->GetViewScale()) || dimension->GetViewScale() <= 0)
                    context.Fail(Text(what, " has the view scale ", dimension->GetViewScale()));
                // The test kind's data holds no numbers: valid as computed, never missing.
                const kivtest::TestDimensionData* data = dimension->GetTestData();
                if (data == nullptr || !data->GetIsValid())
                    context.Fail(what + " lost its data or its data went invalid");
                if (dimension->HeldReference)
                    CheckReference(context, document, *dimension->HeldReference, what + "'s reference");
            }

            std::shared_ptr<PluginWorld> m_world;
        };
    }

    std::unique_ptr<HarnessKind> MakeTestDimensionKind(const std::shared_ptr<PluginWorld>& world)
    {
        return std::make_unique<TestDimensionKind>(world);
    }
}
