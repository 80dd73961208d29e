// The built-in position reporters for ordinary elements, grids, reference planes and linked
// walls: their points in plan and in elevation, their data ids, and the exact warnings of every
// failed check. Reporters are reached the way the manager reaches them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ITemporaryDimensionElementPositionManager.h"
#include "KivDimensionTestKit.h"
#include "KivTemporaryDimensionElementPositionManager.h"
#include "KivTestFixtures.h"
#include "KivViewAndPositionCategories.h"
#include "OrraArc3d.h"
#include "OrraLine3d.h"
#include "OrraMathUtils.h"

namespace
{
    using Reporter = kiv::ITemporaryDimensionElementPositionReporter;
    using Points = std::vector<orra::Vector3d>;
    using Ids = std::vector<RegenDataId>;

    // Compares with a tolerance of 1e-9 because grid points come out of curve objects, where an
    // arc's middle has to be computed. The tests of the other reporters compare with plain
    // equality, as they expect stored coordinates back unchanged.
    void ExpectPointsNear(const Points& actual, const Points& expected)
    {
        // The loop runs over the size of actual and indexes expected with it, so equal sizes must
        // be settled first. A fatal assertion inside a helper leaves only the helper: the calling
        // test carries on after a mismatch.
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i)
            EXPECT_TRUE(orra::Vector3dUtils::IsEqual(actual[i], expected[i], 1e-9))
                << "point " << i << ": (" << actual[i].x << ", " << actual[i].y << ", " << actual[i].z << ")";
    }

    // Adds element, view and query helpers to the scene of the base fixture. A test usually
    // fetches one reporter through a suitable element and then hands that same reporter other,
    // unsuitable elements, which is how the failing checks are reached.
    class KivElementPositionReporters : public kivtest::PositionSceneTest
    {
    protected:
        // The reporter the manager would use for the element.
        orra::OwnerPtr<Reporter> ReporterFor(const orra::IElement* pElement)
        {
            return kiv::TemporaryDimensionElementPositionManager::GetInstance()->GetReporter(pElement);
        }

        // Sets up the two things the reference-plane reporter reads: the behaviour supplies the
        // points and their ids, the role supplies the plane's own id. An element with a behaviour
        // but no role fails halfway through GetReferenceRdId.
        orra::PlainElement* CreateReferencePlane(const Points& points)
        {
            orra::PlainElement* pPlane =
                m_document->CreatePlainElement(orra::BuiltInCategoryUniIdentities::BICU_REFERENCE_PLANE, L"Ref");
            pPlane->AddRole(orra::ElementRole::ReferencePlane);
            m_document->SetElementPositionBehavior(pPlane->GetElementId(), points);
            return pPlane;
        }

        // The switch is set on the document before the element exists and concerns the next
        // element created, so no other creation may come between these two calls.
        orra::PlainElement* CreateBareElement()
        {
            m_document->SetNextElementWithoutBasicInformation(true);
            return m_document->CreatePlainElement(orra::BuiltInCategoryUniIdentities::BICU_WALL);
        }

        // Puts z into the view's origin, which is where the linked-wall reporter takes the height
        // of its points from. The elevation also stands at y = -10, an offset that must not show
        // up in reported points.
        orra::ModelView* CreateViewAt(double z, bool plan)
        {
            return plan ? kivtest::CreatePlanView(*m_document, orra::Vector3d(0, 0, z))
                        : kivtest::CreateElevationView(*m_document, orra::Vector3d(0, -10, z));
        }

        // Starts from an empty vector, since the reporters append to what they are given. The
        // result is checked with a non-fatal expectation, so the points are returned even after a
        // mismatch and the caller can still compare them. Failing calls pass false as the last
        // argument.
        Points PointsOf(const Reporter& reporter, const orra::IModelView* pView, const orra::IElement* pElement,
                        bool expectedResult = true)
        {
            Points points;
            EXPECT_EQ(reporter.GetPositionPoints(pView, pElement, points), expectedResult);
            return points;
        }
    };

    // ---- default reporter ------------------------------------------------------------------------

    TEST_F(KivElementPositionReporters, TheDefaultReporterReadsThePositionObjectBeforeThePositionBehaviour)
    {
        orra::OwnerPtr<Reporter> opReporter = ReporterFor(m_wall);
        ASSERT_TRUE(opReporter);
        // An invalid category id marks the reporter that is bound to no category. The null
        // arguments on the next call show that its answer about editing depends on neither the
        // view nor the element.
        EXPECT_EQ(opReporter->GetCategoryUid(), orra::UniIdentity::InvalidUid);
        EXPECT_TRUE(opReporter->IsPositionPointsEditable(nullptr, nullptr));

        const orra::ElementId wallId = m_wall->GetElementId();
        orra::PlainElement* pBoth =
            kivtest::CreateWallLikeElement(*m_document, orra::Vector3d(0, 1, 0), orra::Vector3d(5, 1, 0));
        // The point (9, 9, 9) is a decoy. A reporter that merged both sources would return three
        // points for this element instead of two.
        m_document->SetElementPositionBehavior(pBoth->GetElementId(), {orra::Vector3d(9, 9, 9)});
        orra::PlainElement* pBehaviourOnly =
            m_document->CreatePlainElement(orra::BuiltInCategoryUniIdentities::BICU_WALL);
        m_document->SetElementPositionBehavior(
            pBehaviourOnly->GetElementId(),
            {orra::Vector3d(1, 0, 0), orra::Vector3d(2, 0, 0), orra::Vector3d(3, 0, 0)});
        orra::PlainElement* pNoControlPoints =
            m_document->CreatePlainElement(orra::BuiltInCategoryUniIdentities::BICU_WALL);
        // An empty list still creates a position object, so this element has a source that holds
        // no points. That is a success with an empty result, unlike pNothing, which has no source
        // and makes GetPositionPoints fail.
        m_document->SetElementPosition(pNoControlPoints->GetElementId(), {});
        orra::PlainElement* pNothing = m_document->CreatePlainElement(orra::BuiltInCategoryUniIdentities::BICU_WALL);

        // The expected ids are taken from the host elements. Two families are involved:
        // GetPositionRdId for a position object and GetPositionPointRdId for the points of a
        // behaviour.
        const orra::HostElement* pBehaviourHost = m_document->GetHostElement(pBehaviourOnly->GetElementId());
        const orra::HostElement* pBothHost = m_document->GetHostElement(pBoth->GetElementId());
        const orra::HostElement* pWallHost = m_document->GetHostElement(wallId);
        struct Case
        {
            const char* Name;
            const orra::IElement* Element;
            Points ExpectedPoints;
            Ids ExpectedIds;
        };
        // Ids do not run parallel to points. A position object with two points yields four ids, 0
        // to 3, while a behaviour yields one id per point, so three points give ids 0 to 2.
        const Case cases[] = {
            {"position object",
             m_wall,
             {orra::Vector3d(0, 0, 0), orra::Vector3d(10, 0, 0)},
             {pWallHost->GetPositionRdId(0), pWallHost->GetPositionRdId(1), pWallHost->GetPositionRdId(2),
              pWallHost->GetPositionRdId(3)}},
            {"both sources: the position object only",
             pBoth,
             {orra::Vector3d(0, 1, 0), orra::Vector3d(5, 1, 0)},
             {pBothHost->GetPositionRdId(0), pBothHost->GetPositionRdId(1), pBothHost->GetPositionRdId(2),
              pBothHost->GetPositionRdId(3)}},
            {"position behaviour",
             pBehaviourOnly,
             {orra::Vector3d(1, 0, 0), orra::Vector3d(2, 0, 0), orra::Vector3d(3, 0, 0)},
             {pBehaviourHost->GetPositionPointRdId(0), pBehaviourHost->GetPositionPointRdId(1),
              pBehaviourHost->GetPositionPointRdId(2)}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            EXPECT_EQ(PointsOf(*opReporter, nullptr, c.Element), c.ExpectedPoints) << "the view is not used";
            // Declared inside the loop because GetReferenceRdId appends: a shared vector would
            // carry the ids of one case into the next.
            Ids ids;
            EXPECT_TRUE(opReporter->GetReferenceRdId(c.Element, ids));
            EXPECT_EQ(ids, c.ExpectedIds);
        }
        EXPECT_TRUE(kivtest::Messages().empty());

        // Results that are no failures although nothing is found.
        EXPECT_TRUE(PointsOf(*opReporter, m_planView, pNoControlPoints).empty());
        // The two queries differ for an element without any source: asking for ids succeeds and
        // adds nothing, whereas asking for points, further down, fails with a warning.
        Ids ids;
        EXPECT_TRUE(opReporter->GetReferenceRdId(pNothing, ids));
        EXPECT_TRUE(ids.empty());
        EXPECT_TRUE(kivtest::Messages().empty());

        // No position source at all: the caller is told to install a reporter of its own.
        EXPECT_TRUE(PointsOf(*opReporter, m_planView, pNothing, false).empty());
        EXPECT_EQ(kivtest::Messages(), std::vector<std::wstring>({L"找不到定位信息，请定制构件参照点报告器"}));
        // Messages pile up until they are cleared. Without this call the comparison below would
        // find three entries instead of two.
        kivtest::ClearWarnings();
        EXPECT_TRUE(PointsOf(*opReporter, m_planView, nullptr, false).empty());
        EXPECT_FALSE(opReporter->GetReferenceRdId(nullptr, ids));
        // Two identical entries, one from GetPositionPoints and one from GetReferenceRdId, each of
        // which checks for a null element itself.
        EXPECT_EQ(kivtest::Messages(), std::vector<std::wstring>({L"pElement为空", L"pElement为空"}));
    }

    // ---- grid reporter ---------------------------------------------------------------------------

    TEST_F(KivElementPositionReporters, AGridGivesItsCurveEndsAndAnArcsMiddleInPlanAndInElevation)
    {
        orra::OwnerPtr<Reporter> opReporter = ReporterFor(m_gridElement);
        ASSERT_TRUE(opReporter);
        EXPECT_EQ(opReporter->GetCategoryUid(), kiv::BuiltInCategoryUniIdentities::BICU_NEW_GRID);
        // Unlike the default reporter, the grid reporter declares its points not editable.
        EXPECT_FALSE(opReporter->IsPositionPointsEditable(m_planView, m_gridElement));

        // The fixture's straight grid: two points in each view; the plan asks for the view's
        // curves, the elevation for its one curve only.
        m_grid->ClearCallCounts();
        ExpectPointsNear(PointsOf(*opReporter, m_planView, m_gridElement),
                         {orra::Vector3d(0, 5, 0), orra::Vector3d(10, 5, 0)});
        EXPECT_EQ(m_grid->GetCurvesInViewCallCount(), 1);
        EXPECT_EQ(m_grid->GetCurveInViewCallCount(), 0);
        // Resets the counters so that the numbers below belong to the elevation query alone;
        // otherwise the plan's call to GetCurvesInView would still be counted.
        m_grid->ClearCallCounts();
        // In elevation the grid appears as a vertical line: both points share x = 0 and y = 5 and
        // differ only in z, from 0 to 3.
        ExpectPointsNear(PointsOf(*opReporter, m_elevationView, m_gridElement),
                         {orra::Vector3d(0, 5, 0), orra::Vector3d(0, 5, 3)});
        EXPECT_EQ(m_grid->GetCurvesInViewCallCount(), 0);
        EXPECT_EQ(m_grid->GetCurveInViewCallCount(), 1);

        // A curved grid: the plan takes the first of its curves, the elevation only its one
        // curve there (GetCurveInView), whatever else the view lists.
        kiv::GridObject* pArcGrid = kivtest::CreateGrid(*m_document, L"Grid B");
        // A half circle of radius 10 about the origin, given by start, end and a point between
        // them. Its middle is (0, 10, 0), and the reporter lists start, end and middle in that
        // order, not in the order along the curve.
        orra::OwnerPtr<orra::IArc3d> arc =
            orra::IArc3d::Create(orra::Vector3d(10, 0, 0), orra::Vector3d(-10, 0, 0), orra::Vector3d(0, 10, 0));
        orra::OwnerPtr<orra::ILine3d> line = orra::ILine3d::Create(orra::Vector3d(20, 0, 0), orra::Vector3d(30, 0, 0));
        orra::OwnerPtr<orra::ILine3d> trace = orra::ILine3d::Create(orra::Vector3d(10, 0, 0), orra::Vector3d(10, 0, 4));
        // The line comes second so that it must be ignored. Reporting both curves would give five
        // points, three from the arc and two from the line.
        pArcGrid->SetCurvesInView(m_planView->GetElementId(), {arc.get(), line.get()});
        // The arc listed after the vertical line plays the same part in the elevation: only the
        // line's two ends may be reported.
        pArcGrid->SetCurvesInView(m_elevationView->GetElementId(), {trace.get(), arc.get()});
        const orra::IElement* pArcElement = pArcGrid->GetOwnerElement();
        ExpectPointsNear(PointsOf(*opReporter, m_planView, pArcElement),
                         {orra::Vector3d(10, 0, 0), orra::Vector3d(-10, 0, 0), orra::Vector3d(0, 10, 0)});
        ExpectPointsNear(PointsOf(*opReporter, m_elevationView, pArcElement),
                         {orra::Vector3d(10, 0, 0), orra::Vector3d(10, 0, 4)});
        // An arc as the elevation's curve gives its middle too.
        pArcGrid->SetCurvesInView(m_elevationView->GetElementId(), {arc.get()});
        // The count is enough to tell the cases apart: a line gives two points, an arc three.
        EXPECT_EQ(PointsOf(*opReporter, m_elevationView, pArcElement).size(), 3u);
        // A view looking up is plan-like as well.
        orra::ModelView* pCeiling = m_document->CreateModelView(orra::Vector3d(0, 0, 3), orra::Vector3d::UnitZ,
                                                                orra::Vector3d::UnitX, orra::Vector3d::NegaUnitY);
        pArcGrid->SetCurvesInView(pCeiling->GetElementId(), {line.get()});
        ExpectPointsNear(PointsOf(*opReporter, pCeiling, pArcElement),
                         {orra::Vector3d(20, 0, 0), orra::Vector3d(30, 0, 0)});

        // A grid has a single id however many points it gives: the arc reports three points in
        // plan and still only GetGridRdId here.
        Ids ids;
        EXPECT_TRUE(opReporter->GetReferenceRdId(pArcElement, ids));
        EXPECT_EQ(ids, Ids({pArcGrid->GetGridRdId()}));
        EXPECT_TRUE(kivtest::Messages().empty());
    }

    // Each case must produce exactly one warning, which shows that the reporter stops at the first
    // failed check. Cases with two faults at once fix the order of the checks.
    TEST_F(KivElementPositionReporters, EveryFailedGridCheckWarnsInOrderAndAppendsNothing)
    {
        orra::OwnerPtr<Reporter> opReporter = ReporterFor(m_gridElement);
        ASSERT_TRUE(opReporter);
        kiv::GridObject* pEmpty = kivtest::CreateGrid(*m_document, L"Grid C");
        // pEmpty has a list without entries, pHollow a list with one null entry. The second passes
        // the check for an empty list and fails only when its first curve is used, hence the
        // different warnings.
        pEmpty->SetCurvesInView(m_planView->GetElementId(), {});
        kiv::GridObject* pHollow = kivtest::CreateGrid(*m_document, L"Grid D");
        pHollow->SetCurvesInView(m_planView->GetElementId(), {nullptr});
        // A zero view direction leaves nothing to build a work plane from, so the view itself is
        // valid but the plane is null.
        orra::ModelView* pBlind = m_document->CreateModelView(orra::Vector3d(0, 0, 0), orra::Vector3d::Zero,
                                                              orra::Vector3d::UnitX, orra::Vector3d::UnitY);
        // A generic element that holds something other than a grid. It gets past the
        // generic-element check, which m_wall does not, and fails on the grid behind it.
        orra::IGenericElement* pForeign = kivtest::CreateForeignElement(*m_document);
        orra::PlainElement* pBare = CreateBareElement();

        struct Case
        {
            const char* Name;
            const orra::IModelView* View;
            const orra::IElement* Element;
            const wchar_t* Warning;
        };
        // Read with the double faults, the rows give the order: basic information, then work
        // plane, then generic element, grid and curves. For example, pBare in pBlind lacks both
        // basic information and a plane and reports pBasicInfo, while m_wall in pBlind reports
        // opPlane and not pGenericElement.
        const Case cases[] = {
            {"null element", m_planView, nullptr, L"pElement为空"},
            {"null view", nullptr, m_gridElement, L"pModelView为空"},
            {"no basic information", m_planView, pBare, L"pBasicInfo为空"},
            {"no work plane", pBlind, m_gridElement, L"opPlane为空"},
            {"no basic information seen in a view without work plane", pBlind, pBare, L"pBasicInfo为空"},
            {"no generic element", m_planView, m_wall, L"pGenericElement为空"},
            {"no generic element seen in a view without work plane", pBlind, m_wall, L"opPlane为空"},
            {"no grid behind it", m_planView, pForeign, L"pGrid为空"},
            {"empty plan list", m_planView, pEmpty->GetOwnerElement(), L"curves为空"},
            {"empty first curve in plan", m_planView, pHollow->GetOwnerElement(), L"opCurve3d为空"},
            {"no curve in the elevation", m_elevationView, pEmpty->GetOwnerElement(), L"opCurve3d为空"},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            kivtest::ClearWarnings();
            // The vector starts with a marker point, so the comparison after the call catches both
            // a reporter that clears its output and one that appends before it fails.
            Points points = {orra::Vector3d(1, 1, 1)};
            EXPECT_FALSE(opReporter->GetPositionPoints(c.View, c.Element, points));
            EXPECT_EQ(points, Points({orra::Vector3d(1, 1, 1)}));
            EXPECT_EQ(kivtest::Messages(), std::vector<std::wstring>({c.Warning}));
        }

        // Reuses the same struct with a null View, because GetReferenceRdId takes no view and the
        // loop below never reads that field.
        const Case idCases[] = {
            {"null element", nullptr, nullptr, L"pElement为空"},
            {"no generic element", nullptr, m_wall, L"pGenericElement为空"},
            {"no grid behind it", nullptr, pForeign, L"pGrid为空"},
        };
        for (const Case& c : idCases)
        {
            SCOPED_TRACE(c.Name);
            kivtest::ClearWarnings();
            Ids ids;
            EXPECT_FALSE(opReporter->GetReferenceRdId(c.Element, ids));
            EXPECT_TRUE(ids.empty());
            EXPECT_EQ(kivtest::Messages(), std::vector<std::wstring>({c.Warning}));
        }
        // Warnings are cleared at the start of each pass, not at the end, so those of the last
        // case are still present and its function name can be checked after the loop.
        const auto& warnings = kivtest::Warnings();
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(warnings[0].Function, L"kiv::TemporaryDimensionGridPositionReporter::GetReferenceRdId");
    }

    // ---- reference-plane reporter ----------------------------------------------------------------

    TEST_F(KivElementPositionReporters, AReferencePlaneGivesItsBehaviourPointsAndItsOwnIdLast)
    {
        orra::PlainElement* pPlane = CreateReferencePlane({orra::Vector3d(0, -2, 0), orra::Vector3d(10, -2, 0)});
        // Position data beside the behaviour is not consulted.
        m_document->SetElementPosition(pPlane->GetElementId(), {orra::Vector3d(5, 5, 5), orra::Vector3d(6, 6, 6)});
        orra::OwnerPtr<Reporter> opReporter = ReporterFor(pPlane);
        ASSERT_TRUE(opReporter);
        EXPECT_EQ(opReporter->GetCategoryUid(), orra::BuiltInCategoryUniIdentities::BICU_REFERENCE_PLANE);
        EXPECT_FALSE(opReporter->IsPositionPointsEditable(m_planView, pPlane));

        // A null view is accepted because the points come straight from the behaviour. The
        // elevation or plan distinction of the grid reporter plays no part.
        EXPECT_EQ(PointsOf(*opReporter, nullptr, pPlane),
                  Points({orra::Vector3d(0, -2, 0), orra::Vector3d(10, -2, 0)}));
        const orra::HostElement* pHost = m_document->GetHostElement(pPlane->GetElementId());
        Ids ids;
        EXPECT_TRUE(opReporter->GetReferenceRdId(pPlane, ids));
        // Two points give ids 0 and 1, and the plane's own id follows as the third. The order
        // matters, as the vectors are compared element by element.
        EXPECT_EQ(ids, Ids({pHost->GetPositionPointRdId(0), pHost->GetPositionPointRdId(1),
                            pPlane->GetReferencePlaneRdId()}));
        EXPECT_TRUE(kivtest::Messages().empty());

        // A positioned element that is no reference plane: its point ids stay, then the warning.
        orra::PlainElement* pNotAPlane = m_document->CreatePlainElement(orra::BuiltInCategoryUniIdentities::BICU_WALL);
        m_document->SetElementPositionBehavior(pNotAPlane->GetElementId(), {orra::Vector3d(1, 1, 0)});
        // The vector still holds the three ids from above; since the reporter appends, they would
        // otherwise precede the one expected below.
        ids.clear();
        EXPECT_FALSE(opReporter->GetReferenceRdId(pNotAPlane, ids));
        // A false result does not mean an untouched vector here: the id of the single point was
        // appended before the role was checked. Code that calls this must look at the result
        // before using the ids.
        EXPECT_EQ(ids, Ids({m_document->GetHostElement(pNotAPlane->GetElementId())->GetPositionPointRdId(0)}));
        EXPECT_EQ(kivtest::Messages(), std::vector<std::wstring>({L"pRefPlane为空, 不是轴网？"}));

        struct Case
        {
            const char* Name;
            const orra::IElement* Element;
            const wchar_t* Warning;
        };
        // m_wall has a position object, which the default reporter reads, but no behaviour. It
        // fails here because this reporter does not fall back to the other source.
        const Case cases[] = {{"null element", nullptr, L"pElement为空"}, {"no behaviour", m_wall, L"pBehavior为空"}};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            kivtest::ClearWarnings();
            EXPECT_TRUE(PointsOf(*opReporter, m_planView, c.Element, false).empty());
            Ids none;
            EXPECT_FALSE(opReporter->GetReferenceRdId(c.Element, none));
            EXPECT_TRUE(none.empty());
            // The same text is expected twice because the points query and the id query each run
            // the same check and warn for themselves.
            EXPECT_EQ(kivtest::Messages(), std::vector<std::wstring>({c.Warning, c.Warning}));
        }
    }

    // ---- linked-wall reporter --------------------------------------------------------------------

    TEST_F(KivElementPositionReporters, ALinkedWallGivesTheMiddlewaresPlanPointsAtTheHeightOfTheView)
    {
        const orra::IElement* pProxy = m_linkedWall.Proxy;
        orra::OwnerPtr<Reporter> opReporter = ReporterFor(pProxy);
        ASSERT_TRUE(opReporter);
        EXPECT_EQ(opReporter->GetCategoryUid(), orra::BuiltInCategoryUniIdentities::BICU_WALL);
        // The proxy's points are reported but not editable.
        EXPECT_FALSE(opReporter->IsPositionPointsEditable(m_planView, pProxy));

        struct Case
        {
            const char* Name;
            orra::ModelView* View;
            double Z;
        };
        // The middleware supplies plan coordinates only, and z is filled in from the view. At 2800
        // the wall's third point (1500, 400) becomes (1500, 400, 2800), and at 1200 it becomes
        // (1500, 400, 1200), in plan and elevation alike.
        const Case cases[] = {{"plan at 2800", CreateViewAt(2800, true), 2800},
                              {"elevation at 1200", CreateViewAt(1200, false), 1200}};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            // Forgets the calls of the previous case, so that the size check below proves a single
            // middleware query per request.
            ITULOMWAPWall::ClearCalls();
            EXPECT_EQ(
                PointsOf(*opReporter, c.View, pProxy),
                Points({orra::Vector3d(0, 0, c.Z), orra::Vector3d(3000, 0, c.Z), orra::Vector3d(1500, 400, c.Z)}));
            // Asked with the view's document and the proxy's own id.
            ASSERT_EQ(ITULOMWAPWall::GetCalls().size(), 1u);
            EXPECT_EQ(ITULOMWAPWall::GetCalls()[0].Document, c.View->GetDocument());
            EXPECT_EQ(ITULOMWAPWall::GetCalls()[0].ElementId, pProxy->GetElementId());
        }

        // Without the flag: two points. Without a record: true and nothing.
        ITULOMWAPWall::SetWallInfo(m_document.get(), pProxy->GetElementId(),
                                   kivtest::MakeWallInfo(orra::Vector2d(0, 0), orra::Vector2d(3000, 0)));
        // The new record replaces the one with a third point, leaving only the wall's two ends at
        // the same height of 2800.
        EXPECT_EQ(PointsOf(*opReporter, cases[0].View, pProxy),
                  Points({orra::Vector3d(0, 0, 2800), orra::Vector3d(3000, 0, 2800)}));
        ITULOMWAPWall::RemoveWallInfo(m_document.get(), pProxy->GetElementId());
        // A missing record counts as success with no points, so the result alone does not tell
        // whether points were found.
        EXPECT_TRUE(PointsOf(*opReporter, cases[0].View, pProxy).empty());
        EXPECT_TRUE(kivtest::Messages().empty());
    }

    TEST_F(KivElementPositionReporters, ALinkedWallsIdsAreThoseOfTheElementBehindTheProxy)
    {
        orra::OwnerPtr<Reporter> opReporter = ReporterFor(m_linkedWall.Proxy);
        ASSERT_TRUE(opReporter);
        // The proxy has position data of its own, which is not reported.
        m_document->SetElementPosition(m_linkedWall.Proxy->GetElementId(),
                                       {orra::Vector3d(1, 1, 1), orra::Vector3d(2, 2, 2)});
        // Gives the linked wall a second source. As long as its position object exists, the
        // behaviour adds no id, the same precedence as in the default reporter.
        m_linkedDocument->SetElementPositionBehavior(m_linkedWall.Wall->GetElementId(), {orra::Vector3d(7, 7, 7)});
        // Expected ids are built from the host element in the linked document, not from the
        // proxy's host in m_document. The loop below confirms it by comparing the object id with
        // that of the wall.
        const orra::HostElement* pLinked = m_linkedDocument->GetHostElement(m_linkedWall.Wall->GetElementId());
        Ids ids;
        EXPECT_TRUE(opReporter->GetReferenceRdId(m_linkedWall.Proxy, ids));
        EXPECT_EQ(ids, Ids({pLinked->GetPositionRdId(0), pLinked->GetPositionRdId(1), pLinked->GetPositionRdId(2),
                            pLinked->GetPositionRdId(3)}));
        for (const RegenDataId& id : ids)
            EXPECT_EQ(id.ObjectId, m_linkedWall.Wall->GetElementId());

        // A linked element positioned by its behaviour only; then one with neither source.
        m_linkedDocument->RemoveElementPosition(m_linkedWall.Wall->GetElementId());
        ids.clear();
        EXPECT_TRUE(opReporter->GetReferenceRdId(m_linkedWall.Proxy, ids));
        // With the position object removed, the behaviour takes over, and its one point (7, 7, 7)
        // gives one id instead of the earlier four.
        EXPECT_EQ(ids, Ids({pLinked->GetPositionPointRdId(0)}));
        orra::PlainElement* pUnplaced =
            m_linkedDocument->CreatePlainElement(orra::BuiltInCategoryUniIdentities::BICU_WALL);
        orra::PlainElement* pProxyOfUnplaced =
            kivtest::CreateLinkElementProxy(*m_document, *m_linkedDocument, pUnplaced->GetElementId());
        ids.clear();
        EXPECT_TRUE(opReporter->GetReferenceRdId(pProxyOfUnplaced, ids));
        EXPECT_TRUE(ids.empty());
        EXPECT_TRUE(kivtest::Messages().empty());

        // The proxy itself is valid, but the id it carries belongs to no element of the linked
        // document, so the check for a proxy passes and the lookup behind it fails.
        orra::PlainElement* pDangling =
            kivtest::CreateLinkElementProxy(*m_document, *m_linkedDocument, orra::ElementId(9999));
        struct Case
        {
            const char* Name;
            const orra::IElement* Element;
            const wchar_t* Warning;
        };
        // Each row gets one check further than the row before: a null element, an element that is
        // no proxy, and a proxy that leads to nothing.
        const Case cases[] = {{"null element", nullptr, L"pElement为空"},
                              {"no proxy", m_wall, L"pLinkElementProxy为空"},
                              {"nothing behind the proxy", pDangling, L"pLinkElement为空"}};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            kivtest::ClearWarnings();
            Ids none;
            EXPECT_FALSE(opReporter->GetReferenceRdId(c.Element, none));
            EXPECT_TRUE(none.empty());
            EXPECT_EQ(kivtest::Messages(), std::vector<std::wstring>({c.Warning}));
        }
    }

    TEST_F(KivElementPositionReporters, EveryFailedLinkedWallCheckWarnsInOrder)
    {
        orra::OwnerPtr<Reporter> opReporter = ReporterFor(m_linkedWall.Proxy);
        ASSERT_TRUE(opReporter);
        // The proxy's implementation identity without the proxy role: not a collaboration object.
        orra::PlainElement* pImpostor =
            m_document->CreatePlainElement(orra::BuiltInCategoryUniIdentities::BICU_TEMPORARY_ELEMENT);
        // Identity and role are set apart on purpose. The element carries the proxy's
        // implementation identity but cannot pass as a collaboration object without the role.
        pImpostor->GetBasicInformation()->SetImplementationUid(orra::ILinkElementProxy::GetImplementationUid());
        orra::PlainElement* pBare = CreateBareElement();
        orra::ModelView* pBlind = m_document->CreateModelView(orra::Vector3d(0, 0, 0), orra::Vector3d::Zero,
                                                              orra::Vector3d::UnitX, orra::Vector3d::UnitY);
        // A linked wall the middleware knows nothing of: asked before the work plane is made.
        kivtest::LinkedWall unrecorded = kivtest::CreateLinkedWall(
            *m_document, *m_linkedDocument, kivtest::MakeWallInfo(orra::Vector2d(0, 0), orra::Vector2d(10, 0)));
        // The assertion makes sure a record existed and is now gone. If it had stayed, the case in
        // the blind view would stop at the missing work plane instead of succeeding with nothing.
        ASSERT_TRUE(ITULOMWAPWall::RemoveWallInfo(m_document.get(), unrecorded.Proxy->GetElementId()));
        struct Case
        {
            const char* Name;
            const orra::IModelView* View;
            const orra::IElement* Element;
            bool Result;
            std::vector<std::wstring> Warnings;
        };
        // The two rows with pBlind differ only in the middleware record, which shows that the
        // lookup comes before the work plane. The last row shows that the unsupported-object
        // warning does not end the call: the basic information is still checked, and its absence
        // turns the result to false.
        const Case cases[] = {
            {"null element", m_planView, nullptr, false, {L"pElement为空"}},
            {"null view", nullptr, m_linkedWall.Proxy, false, {L"pModelView为空"}},
            {"no work plane", pBlind, m_linkedWall.Proxy, false, {L"opPlane为空"}},
            {"no work plane, no middleware record", pBlind, unrecorded.Proxy, true, {}},
            {"not a collaboration object", m_planView, pImpostor, true, {L"尚不支持"}},
            {"neither, without basic information", m_planView, pBare, false, {L"尚不支持", L"pBasicInfo为空"}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            kivtest::ClearWarnings();
            EXPECT_TRUE(PointsOf(*opReporter, c.View, c.Element, c.Result).empty());
            // The whole list is compared, so the order of the two warnings in the last case
            // counts, and an empty list demands silence for the unrecorded wall.
            EXPECT_EQ(kivtest::Messages(), c.Warnings);
        }
    }

    // ---- every reporter --------------------------------------------------------------------------

    TEST_F(KivElementPositionReporters, EveryReporterAppendsSoASecondCallDoublesTheVector)
    {
        orra::PlainElement* pPlane = CreateReferencePlane({orra::Vector3d(0, -2, 0), orra::Vector3d(10, -2, 0)});
        // Points and Ids are counts per single call here, not the vector aliases of the same
        // names.
        struct Case
        {
            const char* Name;
            const orra::IElement* Element;
            size_t Points;
            size_t Ids;
        };
        // The counts follow from the earlier tests: the reference plane has two point ids plus its
        // own, making three, and the linked wall has three points but the four ids of a position
        // object.
        const Case cases[] = {{"default", m_wall, 2, 4},
                              {"grid", m_gridElement, 2, 1},
                              {"reference plane", pPlane, 2, 3},
                              {"linked wall", m_linkedWall.Proxy, 3, 4}};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            orra::OwnerPtr<Reporter> opReporter = ReporterFor(c.Element);
            ASSERT_TRUE(opReporter);
            // Both vectors live outside the inner loop, so the second call receives what the first
            // one left in them.
            Points points;
            Ids ids;
            for (int call = 0; call < 2; ++call)
            {
                EXPECT_TRUE(opReporter->GetPositionPoints(m_planView, c.Element, points));
                EXPECT_TRUE(opReporter->GetReferenceRdId(c.Element, ids));
            }
            // These size checks are fatal because the comparisons below step c.Points and c.Ids
            // entries into the vectors, which would run past the end of a shorter one.
            ASSERT_EQ(points.size(), 2 * c.Points);
            ASSERT_EQ(ids.size(), 2 * c.Ids);
            // Comparing the halves shows that the second call appended the same points in the same
            // order. For the linked wall, entries 0 to 2 must equal entries 3 to 5.
            EXPECT_EQ(Points(points.begin(), points.begin() + c.Points),
                      Points(points.begin() + c.Points, points.end()));
            EXPECT_EQ(Ids(ids.begin(), ids.begin() + c.Ids), Ids(ids.begin() + c.Ids, ids.end()));
        }
        // Appending to a vector that is already filled is normal use and must not cause a warning
        // in any of the four reporters.
        EXPECT_TRUE(kivtest::Messages().empty());
    }
}
