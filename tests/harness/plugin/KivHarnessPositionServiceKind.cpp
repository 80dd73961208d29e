// The element position service, asked about any element (of either document, a style, none) in
// any view (of the document, of another one, none), through the manager and through the common
// utilities' position queries; and now and then a custom reporter factory of the harness
// installed for one category, or the built-in choice restored.
#include <cmath>

#include "ITemporaryDimensionElementPositionManager.h"
#include "KivCommonCategories.h"
#include "KivHarnessPluginKinds.h"
#include "KivTemporaryDimensionCommonUtils.h"
#include "KivViewAndPositionCategories.h"
#include "OrraCurve3d.h"
#include "OrraElement.h"
#include "OrraGeometry.h"
#include "OrraModelView.h"
#include "OrraUniIdentity.h"
#include "TuloMWAPWall.h"

namespace kivharness
{
    namespace
    {
        // Answers the element's control points (or behaviour points) one unit up, and its
        // position data ids.
        class HarnessReporter final : public kiv::ITemporaryDimensionElementPositionReporter
        {
        public:
            explicit HarnessReporter(const orra::UniIdentity& category) : m_category(category) {}
            orra::UniIdentity GetCategoryUid() const override { return m_category; }
            // Appends to points and never clears it, because Ask checks that what the list already
            // held is still in front.
            bool GetPositionPoints(const orra::IModelView*, const orra::IElement* pElement,
                                   std::vector<orra::Vector3d>& points) const override
            {
                if (pElement == nullptr)
                    return false;
                // Control points win: the behaviour is asked only when the element has no
                // position. A control point (4, 5, 0) is answered as (4, 5, 1).
                if (const orra::IElementPosition* position = pElement->GetElementPosition())
                    for (int i = 0; i < position->GetControlPointCount(); ++i)
                        points.push_back(position->GetControlPoint(i) + orra::Vector3d::UnitZ);
                else if (const orra::IElementPositionBehavior* behavior = pElement->GetElementPositionBehavior())
                    for (int i = 0; i < behavior->GetPointCount(); ++i)
                        points.push_back(behavior->GetPoint(i) + orra::Vector3d::UnitZ);
                // An element with neither a position nor a behaviour is still answered with true,
                // with nothing appended.
                return true;
            }
            bool IsPositionPointsEditable(const orra::IModelView*, const orra::IElement*) const override
            {
                return false;
            }
            bool GetReferenceRdId(const orra::IElement* pElement, std::vector<RegenDataId>& ids) const override
            {
                if (pElement == nullptr)
                    return false;
                // The four ids are appended as the position gives them, and Ask then requires that
                // they name live elements. An element placed only by a behaviour adds no id but
                // still gets true.
                if (const orra::IElementPosition* position = pElement->GetElementPosition())
                    ids.insert(ids.end(), {position->GetFirstPositionRdId(), position->GetSecondPositionRdId(),
                                           position->GetThirdPositionRdId(), position->GetFourthPositionRdId()});
                return true;
            }

        private:
            orra::UniIdentity m_category;
        };

        // Makes a new reporter for its one category, owned by the caller, and answers an empty
        // pointer for other categories. The reporter holds its own category and no link back to
        // the factory.
        class HarnessReporterFactory final : public kiv::ITemporaryDimensionElementPositionReporterFactory
        {
        public:
            explicit HarnessReporterFactory(const orra::UniIdentity& category) : m_category(category) {}
            orra::OwnerPtr<kiv::ITemporaryDimensionElementPositionReporter> GetReporter(
                const orra::UniIdentity& categoryUid) const override
            {
                if (!(categoryUid == m_category))
                    return orra::OwnerPtr<kiv::ITemporaryDimensionElementPositionReporter>();
                return orra::OwnerPtr<kiv::ITemporaryDimensionElementPositionReporter>(
                    new HarnessReporter(categoryUid));
            }

        private:
            orra::UniIdentity m_category;
        };

        // The finite test refuses NaN and infinity first. A length may then miss 1 by 1e-9:
        // 1.0000000005 passes, 1.00000001 does not. The zero vector passes too, as the answer for
        // an element without a direction.
        bool IsUnitOrZero(const orra::Vector3d& v)
        {
            return v.IsFinite() && (v == orra::Vector3d::Zero || std::abs(v.Length() - 1.0) <= 1e-9);
        }

        // Makes no elements. What it carries from one operation to the next is the factory
        // installed in the manager, with m_installed recording it, so later questions may be
        // answered by HarnessReporter instead of the built-in reporters.
        class PositionServiceKind final : public HarnessKind
        {
        public:
            explicit PositionServiceKind(std::shared_ptr<PluginWorld> world) : m_world(std::move(world)) {}
            const char* Name() const override { return "element position service"; }

            std::vector<Operation> Operations() override
            {
                // The operations capture this, so they must not be run after the kind is
                // destroyed.
                return {
                    {"ask the position service", OperationClass::Query, 30,
                     [this](HarnessContext& c) { return Ask(c); }},
                    {"install a custom reporter factory", OperationClass::Move, 3,
                     [this](HarnessContext& context)
                     {
                         kiv::ITemporaryDimensionElementPositionManager* manager =
                             kiv::ITemporaryDimensionElementPositionManager::Get();
                         // About three runs in ten go back to the built-in reporters, whether or
                         // not a custom factory is in place; the others install a factory for a
                         // newly drawn category.
                         if (context.Random.Percent(30))
                         {
                             context.Trace("the built-in reporters again");
                             // An empty pointer is how the built-in choice is restored; ReleaseAll
                             // does the same.
                             manager->SetCustomReporterFactory(
                                 orra::OwnerPtr<kiv::ITemporaryDimensionElementPositionReporterFactory>());
                             m_installed = false;
                             return true;
                         }
                         // Built on the first installation rather than at library load, so the
                         // category constants are read only once the operation runs.
                         static const std::vector<orra::UniIdentity> categories = {
                             orra::BuiltInCategoryUniIdentities::BICU_WALL,
                             orra::BuiltInCategoryUniIdentities::BICU_REFERENCE_PLANE,
                             kiv::BuiltInCategoryUniIdentities::BICU_NEW_GRID,
                             orra::BuiltInCategoryUniIdentities::BICU_TEMPORARY_ELEMENT,
                             kiv::BuiltInCategoryUniIdentities::BICU_TEMPORARY_DIMENSION};
                         context.Trace("a custom reporter factory");
                         // Ownership of the factory moves into the call. Its virtual functions are
                         // code of this library, hence the flag set below, which makes ReleaseAll
                         // take it out again.
                         manager->SetCustomReporterFactory(
                             orra::OwnerPtr<kiv::ITemporaryDimensionElementPositionReporterFactory>(
                                 new HarnessReporterFactory(context.Random.Pick(categories))));
                         m_installed = true;
                         return true;
                     }},
                };
            }

            // The factory is code of the harness's library: it goes before the library does.
            void ReleaseAll(HarnessContext&) override
            {
                // Clears the manager only if the last installation left a factory of the harness
                // there; after a restore there is nothing to undo.
                if (m_installed)
                    kiv::ITemporaryDimensionElementPositionManager::Get()->SetCustomReporterFactory(
                        orra::OwnerPtr<kiv::ITemporaryDimensionElementPositionReporterFactory>());
                // A second call then does nothing.
                m_installed = false;
            }

        private:
            // Of twenty equal draws, 0 gives no element, 1 and 2 a linked wall, 3 a graphics style
            // and the other sixteen a tracked element. Without linked walls, draws 1 and 2 fall
            // through to the tracked elements, which then get eighteen of the twenty.
            const orra::IElement* RandomElement(HarnessContext& context, HarnessDocument& document)
            {
                const int choice = static_cast<int>(context.Random.Below(20));
                if (choice == 0)
                    return nullptr;
                // The linked document is touched only when it has walls to pick from.
                if (choice <= 2 && !document.LinkedWalls.empty())
                    return document.Linked->GetElement(context.Random.Pick(document.LinkedWalls));
                if (choice == 3)
                    return document.Doc->GetElement(context.Random.Pick(document.Doc->GetGraphicsStyleIds()));
                return document.Doc->GetElement(context.RandomTrackedId(document));
            }

            // One draw in ten gives no view and eight give a view of the same document. The
            // remaining one takes the view of a randomly drawn document, which may turn out to be
            // the same document again.
            const orra::IModelView* RandomView(HarnessContext& context, HarnessDocument& document)
            {
                const int choice = static_cast<int>(context.Random.Below(10));
                if (choice == 0)
                    return nullptr;
                if (choice == 1)
                    return context.RandomView(*context.RandomDocument());
                return context.RandomView(document);
            }

            // Puts one element and view to the manager and then to the utilities. A wrong answer
            // is reported through context.Fail and the questions go on, so one run can report
            // several failures.
            bool Ask(HarnessContext& context)
            {
                HarnessDocument* document = context.RandomDocument();
                const orra::IElement* element = RandomElement(context, *document);
                const orra::IModelView* view = RandomView(context, *document);
                // Built and traced before the first question, so the trace already names the
                // element and view if a call does not return. The same text starts the failure
                // messages below.
                const std::string what =
                    Text("the position service asked about ", element ? IdText(element->GetElementId()) : "nothing",
                         " in view ", view ? IdText(view->GetElementId()) : "none");
                context.Trace(what);
                kiv::ITemporaryDimensionElementPositionManager* manager =
                    kiv::ITemporaryDimensionElementPositionManager::Get();
                // Nothing more can be asked without a manager, so this is the one failure that
                // ends the run early.
                if (manager == nullptr)
                {
                    context.Fail("the position service has no manager");
                    return true;
                }
                // Output lists start with a known entry. A callee that cleared the list, or put
                // its answers in front, would displace it, which shows that it did not append.
                const orra::Vector3d sentinel(-1, -2, -3);
                // Judged from the host's own data and not from the answers, so a non-finite answer
                // can be told apart from a non-finite input that was merely passed on.
                const bool finiteGiven = IsMadeOfFiniteValues(element, view);
                std::vector<orra::Vector3d> points = {sentinel};
                // The returned bool is ignored, since false is a fair answer for a null element;
                // only the list is checked.
                manager->GetPositionPoints(view, element, points);
                CheckPoints(context, points, sentinel, finiteGiven, what);
                // Either answer is accepted; the question is put only to see that it can be asked
                // of any such pair.
                manager->IsPositionPointsEditable(view, element);
                const RegenDataId sentinelId(orra::ElementId(-7), -7, -7);
                std::vector<RegenDataId> ids = {sentinelId};
                manager->GetReferenceRdId(element, ids);
                if (ids.front() != sentinelId)
                    context.Fail(what + ": the data ids were not appended");
                // Starts at 1 to pass over the sentinel, whose element id -7 is not an answer. If
                // nothing was appended, the loop does not run.
                for (size_t i = 1; i < ids.size(); ++i)
                    if (!document->NamesLiveElement(ids[i]))
                        context.Fail(Text(what, ": it names ", IdText(ids[i]),
                                          " of an element that exists in neither document"));

                using Utils = kiv::KivTemporaryDimensionCommonUtils;
                // A fresh list, so the points of the manager are not mixed with those of the
                // utilities.
                std::vector<orra::Vector3d> referencePoints = {sentinel};
                Utils::GetElementReferencePoints(element, referencePoints, view);
                CheckPoints(context, referencePoints, sentinel, finiteGiven, what + " for reference points");
                // No geometry is a valid answer. If there is one, it must be a curve with finite
                // ends, whatever finiteGiven says. The curve pointer is borrowed from geometry and
                // ends with this block.
                if (orra::OwnerPtr<orra::IGeometry> geometry = Utils::GetElementPositionGeometry(element, view))
                {
                    const auto* curve =
                        static_cast<const orra::ICurve3d*>(geometry->QueryObject(orra::ICurve3d::ClassType()));
                    if (curve == nullptr || !curve->GetStartPoint().IsFinite() || !curve->GetEndPoint().IsFinite())
                        context.Fail(what + ": the position geometry is no finite curve");
                }
                // Mostly a point the service itself named, otherwise any point, so that places off
                // the geometry are asked about too. Index 0 is the sentinel: with three entries
                // Below(2) gives 0 or 1, hence index 1 or 2. The size test keeps Below from being
                // called with 0.
                const orra::Vector3d point = referencePoints.size() > 1 && context.Random.Percent(60)
                                                 ? referencePoints[1 + context.Random.Below(referencePoints.size() - 1)]
                                                 : context.AnyPoint();
                // A marker that a double holds exactly, so the comparison below can be exact.
                const double untouched = 12345.5;
                double factor = untouched;
                const bool onCurve = Utils::GetPositionPointFactorOnGeometry(element, view, point, factor);
                // With the answer true the factor must be finite; with false it must still be the
                // marker. So false with a factor of 0, or of NaN, fails.
                if (onCurve ? !std::isfinite(factor) : factor != untouched)
                    context.Fail(Text(what, ": the factor of ", VectorText(point), " is ", factor, " with the answer ",
                                      onCurve));
                // Must be a unit or zero vector even when the element's own data is not finite.
                const orra::Vector3d direction = Utils::GetElementDir(element, view);
                if (!IsUnitOrZero(direction))
                    context.Fail(Text(what, ": the element's direction is ", VectorText(direction)));
                return true;
            }

            // Whether everything an element's position points are made of is finite: its control
            // or behaviour points and, for a linked wall's proxy, its middleware record and the
            // view's height. The reporters hand on the host's points as they are: a point that is
            // not finite may come only from such data.
            static bool IsMadeOfFiniteValues(const orra::IElement* element, const orra::IModelView* view)
            {
                // No element means no data to blame, so a non-finite point answered for it is a
                // failure.
                if (element == nullptr)
                    return true;
                if (const orra::IElementPosition* position = element->GetElementPosition())
                    for (int i = 0; i < position->GetControlPointCount(); ++i)
                        if (!position->GetControlPoint(i).IsFinite())
                            return false;
                // Tested as well as the control points, not instead of them, so a bad value in
                // either place excuses a non-finite answer.
                if (const orra::IElementPositionBehavior* behavior = element->GetElementPositionBehavior())
                    for (int i = 0; i < behavior->GetPointCount(); ++i)
                        if (!behavior->GetPoint(i).IsFinite())
                            return false;
                TULOMWAPWallInfo info;
                // The wall record is looked up in the view's document. Without a view or a record,
                // the points tested above are all that counts.
                if (view == nullptr || !ITULOMWAPWall::GetWallInfo(view->GetDocument(), element->GetElementId(), info))
                    return true;
                std::vector<orra::Vector2d> recorded = {info.FirstPoint, info.SecondPoint};
                // The third point counts only when the record says it has one.
                if (info.HasThirdPoint)
                    recorded.push_back(info.ThirdPoint);
                for (const orra::Vector2d& point : recorded)
                    if (!std::isfinite(point.x) || !std::isfinite(point.y))
                        return false;
                // The recorded points have only x and y, so the height must come from the view:
                // finite points seen in a view with an infinite origin height still make this
                // false.
                return std::isfinite(view->GetOrigin().GetZ());
            }

            // Requires the sentinel in front, and finite points unless the input itself was not
            // finite. Emptiness is tested before front(), which must not be called on an empty
            // list.
            static void CheckPoints(HarnessContext& context, const std::vector<orra::Vector3d>& points,
                                    const orra::Vector3d& sentinel, bool finiteGiven, const std::string& what)
            {
                if (points.empty() || points.front() != sentinel)
                    context.Fail(what + ": the points were not appended");
                // The sentinel is gone over too, but being finite it cannot fail; a separate
                // failure is reported for each bad point.
                for (const orra::Vector3d& point : points)
                    if (!point.IsFinite() && finiteGiven)
                        context.Fail(Text(what, ": it answers the point ", VectorText(point)));
            }

            std::shared_ptr<PluginWorld> m_world;
            // True while the last installation put in a factory of the harness; a restore or
            // ReleaseAll makes it false.
            bool m_installed = false;
        };
    }

    std::unique_ptr<HarnessKind> MakePositionServiceKind(const std::shared_ptr<PluginWorld>& world)
    {
        return std::make_unique<PositionServiceKind>(world);
    }
}
