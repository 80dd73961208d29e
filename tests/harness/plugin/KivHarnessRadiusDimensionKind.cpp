// The radius dimension, made through its exported Create from a point on a wall and a centre, or
// from the pools' references (now and then without a view or a reference, which must fail and
// leave nothing; now and then with a view scale or a centre out of every range); given a target
// element id or none, new references and a driven type; updated, copied by the host and deleted.
// A valid one measures a radius longer than the tolerance, the distance between its references as
// the view shows them; it is drawn without any style.
#include <cmath>
#include <limits>

#include "ITemporaryDimension.h"
#include "KivHarnessDimensionKind.h"
#include "KivHarnessPluginKinds.h"
#include "KivTemporaryDimensionCommonUtils.h"
#include "KivTemporaryRadiuDimension.h"
#include "OrraConstants.h"
#include "OrraElement.h"
#include "OrraGraphicsCurve3d.h"
#include "OrraGraphicsElementShape.h"
#include "OrraMathUtils.h"

namespace kivharness
{
    namespace
    {
        using RefPtr = orra::OwnerPtr<kiv::ITemporaryDimensionReference>;

        class RadiusDimensionKind final : public TwoReferenceDimensionKind<kiv::TemporaryRadiuDimension>
        {
        public:
            using TwoReferenceDimensionKind::TwoReferenceDimensionKind;
            const char* Name() const override { return "radius dimension"; }
            // No piece of the shape gets a line width.
            int StylesPerDrawnShape() const override { return 0; }

            std::vector<Operation> Operations() override
            {
                return {
                    {"create radius dimension", OperationClass::Create, 20,
                     [this](HarnessContext& context) { return Create(context); }},
                    OnOwn("change radius dimension", OperationClass::Move, 12,
                          [this](HarnessContext& context, HarnessDocument& document, TrackedElement& tracked)
                          { return Change(context, document, tracked); }),
                    GiveReferenceOperation(6),
                    CopyOperation(8),
                    DeleteOperation(4),
                };
            }

        private:
            // Mostly a scale of a drawing; now and then one the computation must refuse or keep
            // as it is (zero, negative).
            static double ChooseViewScale(HarnessContext& context)
            {
                if (!context.Random.Percent(5))
                    return context.Random.Real(0.5, 200);
                const double odd[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                      1e307, 0.0, -1.0};
                return odd[context.Random.Below(5)];
            }

            // A centre near the building, now and then one far out of every range, or exactly on
            // the sight line through the point on the arc (the two meet in the view).
            static orra::Vector3d ChooseCentre(HarnessContext& context, const orra::ModelView* view,
                                               const orra::Vector3d& onArc)
            {
                const int choice = static_cast<int>(context.Random.Below(20));
                if (choice == 0)
                    return orra::Vector3d(context.Random.Percent(50) ? 1.5e308 : -1.5e308, 0, 0);
                if (choice == 1 && view != nullptr)
                {
                    // A direction reference answers its origin as given: it stays finite.
                    const orra::Vector3d onSightLine =
                        onArc + view->GetViewDirection() * context.Random.Real(-5000, 5000);
                    if (onSightLine.IsFinite())
                        return onSightLine;
                }
                return context.RandomPoint();
            }

            // A point on a wall as the target, a centre elsewhere; the target element is the wall,
            // now and then. False when the document has no wall.
            static bool OnWall(HarnessContext& context, const HarnessDocument& document, const orra::ModelView* view,
                               RefPtr& targetRef, RefPtr& otherRef, orra::ElementId& target)
            {
                const orra::ElementId wallId = context.RandomId(document, ElementRole::Wall);
                const orra::IElement* wall = wallId.IsValid() ? document.Doc->GetElement(wallId) : nullptr;
                if (wall == nullptr)
                    return false;
                targetRef = RefPtr(kiv::ITemporaryDimensionPositioningReference::Create(
                    wall, kiv::PositioningReferenceDirectionType::CurveTangent, context.Random.Real(0, 1)));
                const orra::Vector3d onArc =
                    targetRef ? targetRef->GetReferenceCoordinate(view).GetOrigin() : context.RandomPoint();
                otherRef = RefPtr(kiv::ITemporaryDimensionDirectionReference::Create(
                    orra::Coordinate3d(ChooseCentre(context, view, onArc), orra::Vector3d::UnitZ)));
                target = context.Random.Percent(60) ? wallId : orra::ElementId::InvalidID;
                return true;
            }

            // The element a reference stands on, a wall, any element or none.
            static orra::ElementId ChooseTarget(HarnessContext& context, const HarnessDocument& document,
                                                const kiv::ITemporaryDimensionReference* targetRef)
            {
                if (targetRef != nullptr && context.Random.Percent(50))
                    return targetRef->GetReferenceElementId();
                return RandomTarget(context, document, 4, 2);
            }

            bool Create(HarnessContext& context)
            {
                HarnessDocument* document = context.RandomDocument();
                if (!HasRoomFor(*document))
                    return false;
                orra::ModelView* view = context.Random.Percent(95) ? context.RandomView(*document) : nullptr;
                RefPtr targetRef;
                RefPtr otherRef;
                orra::ElementId target = orra::ElementId::InvalidID;
                if (!(context.Random.Percent(60) && OnWall(context, *document, view, targetRef, otherRef, target)))
                {
                    targetRef = TakeReference(context, *document, 95);
                    otherRef = TakeReference(context, *document, 95);
                    target = context.Random.Percent(50) ? ChooseTarget(context, *document, targetRef.get())
                                                        : orra::ElementId::InvalidID;
                }
                Creation creation;
                creation.View = view;
                creation.MustFail = view == nullptr || !targetRef || !otherRef;
                creation.ExpectedWarning = view == nullptr ? L"pModelView为空"
                                           : !targetRef    ? L"targetRef为空"
                                                           : L"otherRef为空";
                creation.ElementsBefore = document->Doc->GetElementCount();
                kiv::ITemporaryRadiusDimension* dimension = kiv::ITemporaryRadiusDimension::Create(
                    view, std::move(targetRef), std::move(otherRef), ChooseViewScale(context));
                // Creation sets no target element id: the tracked target is none until it is given.
                const orra::ElementId id =
                    AcceptCreated(context, *document, creation, dimension, kiv::TemporaryDimensionType::Radius);
                if (!id.IsValid())
                    return true;
                if (dimension->GetTargetElementId().IsValid() ||
                    dimension->GetDrivedType() != kiv::TemporaryDimensionDrivedType::Default)
                    context.Fail(Text("radius dimension ", IdText(id), " was created with a target or driven type"));
                const kiv::ITemporaryRadiusDimension* radius = dimension;
                for (const kiv::ITemporaryDimensionReference* reference :
                     {radius->GetTargetRef(), radius->GetOtherRef()})
                    if (reference != nullptr && reference->GetTemporaryDimensionId() == id)
                        context.Fail(Text("radius dimension ", IdText(id), " gave a reference its id"));
                if (target.IsValid())
                {
                    document->Find(id)->Target = target;
                    context.Trace(Text("radius dimension ", IdText(id), " targets ", IdText(target)));
                    dimension->SetTargetElementId(target);
                }
                return true;
            }

            bool Change(HarnessContext& context, HarnessDocument& document, TrackedElement& tracked)
            {
                kiv::TemporaryRadiuDimension* dimension = Find(document, tracked.Id);
                switch (context.Random.Below(3))
                {
                case 0:
                    tracked.Target = ChooseTarget(context, document, References(*dimension)[0]);
                    context.Trace(
                        Text("radius dimension ", IdText(tracked.Id), " now targets ", IdText(tracked.Target)));
                    dimension->SetTargetElementId(tracked.Target);
                    break;
                case 1:
                    dimension->SetDrivedType(context.Random.Percent(50)
                                                 ? kiv::TemporaryDimensionDrivedType::WithGripPoints
                                                 : kiv::TemporaryDimensionDrivedType::Default);
                    break;
                default:
                    context.Trace(Text("update radius dimension ", IdText(tracked.Id)));
                    dimension->Update();
                    CheckJustComputed(context, document, tracked, *dimension);
                    break;
                }
                return true;
            }

            // Right after a computation a valid dimension measures the distance between its
            // references' origins as projected onto its view's work plane.
            static void CheckJustComputed(HarnessContext& context, const HarnessDocument& document,
                                          const TrackedElement& tracked, const kiv::TemporaryRadiuDimension& dimension)
            {
                if (!dimension.IsValid())
                    return;
                const orra::ModelView* view = document.Doc->GetModelView(tracked.View);
                const std::vector<const kiv::ITemporaryDimensionReference*> references = References(dimension);
                const orra::Vector3d onArc = kiv::KivTemporaryDimensionCommonUtils::GetProjectedPoint(
                    references[0]->GetReferenceCoordinate(view).GetOrigin(), view);
                const orra::Vector3d centre = kiv::KivTemporaryDimensionCommonUtils::GetProjectedPoint(
                    references[1]->GetReferenceCoordinate(view).GetOrigin(), view);
                const double expected = orra::Vector3dUtils::Distance(onArc, centre);
                const kiv::ITemporaryDimension& common = dimension;
                if (std::fabs(common.GetValue() - expected) > 1e-9 * std::fmax(1.0, expected))
                    context.Fail(Text("radius dimension ", IdText(tracked.Id), " measures ", common.GetValue(),
                                      " between references ", expected, " apart"));
            }

            // Where the radius line ends.
            static orra::Vector3d LineEnd(const orra::IGraphicsElementShape& shape)
            {
                const auto* node = dynamic_cast<const orra::IGraphicsCurve3d*>(shape.GetChild(0));
                return node && node->GetGeometry() ? node->GetGeometry()->GetEndPoint() : orra::Vector3d::Zero;
            }

            void CompareCopy(HarnessContext& context, const kiv::TemporaryDimensionBase& source,
                             const kiv::TemporaryDimensionBase& copy, const std::string& what) override
            {
                CompareReferenceCopies(context, static_cast<const kiv::TemporaryRadiuDimension&>(source),
                                       static_cast<const kiv::TemporaryRadiuDimension&>(copy), what);
            }

            void CheckDimension(HarnessContext& context, const HarnessDocument& document,
                                const TrackedElement& tracked) override
            {
                const std::string what = Text("radius dimension ", IdText(tracked.Id));
                const kiv::TemporaryRadiuDimension* dimension = CheckValid(context, document, tracked, what);
                if (dimension == nullptr)
                    return;
                // Valid: points that meet in the view never make a radius, and the shape has its
                // four pieces, the three lines ending at one point.
                const kiv::ITemporaryDimension& common = *dimension;
                if (!(common.GetValue() > orra::Constants::DOUBLE_EPS))
                    context.Fail(Text(what, " is valid with the radius ", common.GetValue()));
                orra::OwnerPtr<orra::IGraphicsElementShape> shape = dimension->GetElementShape();
                if (!shape || shape->GetChildCount() != 4)
                {
                    context.Fail(Text(what, " is valid but its shape has not its four pieces"));
                    return;
                }
                // Lines are held as origin, direction and length: at a radius near the largest
                // double their ends carry that length's rounding.
                const double tolerance = 1e-6 + 1e-9 * common.GetValue();
                for (int index = 0; index < 3; ++index)
                {
                    const auto* node = dynamic_cast<const orra::IGraphicsCurve3d*>(shape->GetChild(index));
                    const orra::ICurve3d* line = node ? node->GetGeometry() : nullptr;
                    if (line == nullptr || !(line->GetEndPoint() - LineEnd(*shape)).IsZero(tolerance))
                        context.Fail(Text(what, "'s line ", index, " does not end at the point on the arc"));
                }
            }
        };
    }

    std::unique_ptr<HarnessKind> MakeRadiusDimensionKind(const std::shared_ptr<PluginWorld>& world)
    {
        return std::make_unique<RadiusDimensionKind>(world);
    }
}
