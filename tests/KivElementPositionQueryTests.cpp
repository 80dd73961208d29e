// The common utilities that answer through the element position service: an element's points,
// the line or arc through them, a point's relative position on that curve, and the element's
// direction (following host elements).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "KivTemporaryDimensionCommonUtils.h"
#include "KivTestFixtures.h"
#include "OrraArc3d.h"
#include "OrraClassType.h"
#include "OrraLine3d.h"
#include "OrraMathUtils.h"

namespace
{
    using Utils = kiv::KivTemporaryDimensionCommonUtils;
    using Points = std::vector<orra::Vector3d>;

    // Builds elements from bare control points and host links, so that each test controls exactly
    // what the position service has to answer with.
    class KivElementPositionQueries : public kivtest::HostSceneTest
    {
    protected:
        // An element positioned by the control points given (none: no position data at all).
        orra::PlainElement* Positioned(const Points& controlPoints)
        {
            orra::PlainElement* pElement =
                m_document->CreatePlainElement(orra::BuiltInCategoryUniIdentities::BICU_WALL);
            // Without this call the service has no position data and fails with its own warning,
            // which differs from a position that has too few points.
            if (!controlPoints.empty())
                m_document->SetElementPosition(pElement->GetElementId(), controlPoints);
            return pElement;
        }

        // Both elements must exist, as their ids are read here. A host id that leads nowhere is
        // set on the document directly instead.
        void HostedBy(const orra::IElement* pElement, const orra::IElement* pHost)
        {
            m_document->SetElementHostId(pElement->GetElementId(), pHost->GetElementId());
        }

        // Start, end, then a point between them on the arc: the upper half of a circle of radius
        // 10 about the origin. The end comes second, not last.
        const Points kArcPoints = {orra::Vector3d(10, 0, 0), orra::Vector3d(-10, 0, 0), orra::Vector3d(0, 10, 0)};
    };

    TEST_F(KivElementPositionQueries, ReferencePointsAreTheServicesAnswerAppended)
    {
        // Starts with a point already in the list, so that a query that clears or overwrites its
        // output would be noticed.
        Points points = {orra::Vector3d(-1, 0, 0)};
        EXPECT_TRUE(Utils::GetElementReferencePoints(m_wall, points, m_planView));
        EXPECT_EQ(points, Points({orra::Vector3d(-1, 0, 0), orra::Vector3d(0, 0, 0), orra::Vector3d(10, 0, 0)}));

        // On failure the list keeps its three points. Callers that reuse a list must therefore
        // look at the return value, not at whether the list is empty.
        EXPECT_FALSE(Utils::GetElementReferencePoints(nullptr, points, m_planView));
        EXPECT_EQ(points.size(), 3u);
        EXPECT_EQ(kivtest::Messages(), std::vector<std::wstring>({L"pElement为空", L"opReporter为空"}))
            << "the service's own";
    }

    TEST_F(KivElementPositionQueries, ThePositionGeometryIsALineForTwoPointsAndAnArcForThree)
    {
        const char* lineType = orra::ILine3d::ClassType();
        const char* arcType = orra::IArc3d::ClassType();
        struct Case
        {
            const char* Name;
            Points ControlPoints;
            const char* Kind; // null: no geometry
        };
        // The number of points selects the curve: two give a line, three an arc, other counts
        // nothing. Three points on one line also give nothing, since no circle passes through
        // them.
        const Case cases[] = {
            {"one point", {orra::Vector3d(1, 1, 0)}, nullptr},
            {"two points", {orra::Vector3d(1, 1, 0), orra::Vector3d(4, 5, 0)}, lineType},
            {"three points", kArcPoints, arcType},
            {"three collinear points",
             {orra::Vector3d(0, 0, 0), orra::Vector3d(2, 0, 0), orra::Vector3d(1, 0, 0)},
             nullptr},
            {"four points",
             {orra::Vector3d(0, 0, 0), orra::Vector3d(1, 0, 0), orra::Vector3d(1, 1, 0), orra::Vector3d(0, 1, 0)},
             nullptr},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            orra::OwnerPtr<orra::IGeometry> opGeometry =
                Utils::GetElementPositionGeometry(Positioned(c.ControlPoints), m_planView);
            // The next case must still run, so an expected absence goes on with the loop before
            // the curve checks, which would dereference the empty pointer.
            if (c.Kind == nullptr)
            {
                EXPECT_FALSE(opGeometry);
                continue;
            }
            ASSERT_TRUE(opGeometry);
            ASSERT_NE(opGeometry->QueryObject(c.Kind), nullptr);
            const auto* pCurve =
                static_cast<const orra::ICurve3d*>(opGeometry->QueryObject(orra::ICurve3d::ClassType()));
            // Index 0 is the start and index 1 the end for both kinds of curve, because an arc's
            // third control point lies between them.
            EXPECT_TRUE(orra::Vector3dUtils::IsEqual(pCurve->GetStartPoint(), c.ControlPoints[0], 1e-9));
            EXPECT_TRUE(orra::Vector3dUtils::IsEqual(pCurve->GetEndPoint(), c.ControlPoints[1], 1e-9));
        }
        EXPECT_TRUE(kivtest::Messages().empty()) << "no warning of its own";

        // The service's answer is not consulted, only the points that arrived.
        EXPECT_FALSE(Utils::GetElementPositionGeometry(Positioned({}), m_planView));
        // The failed lookup adds the service's warning and no second one from the utility.
        // GetElementDir differs: it adds a warning of its own to the same failure.
        EXPECT_EQ(kivtest::Messages(), std::vector<std::wstring>({L"找不到定位信息，请定制构件参照点报告器"}));
    }

    TEST_F(KivElementPositionQueries, APointsFactorRunsFromZeroAtTheStartToOneAtTheEnd)
    {
        // Runs straight up from z = 0 to z = 40, so a factor is simply z / 40.
        const orra::IElement* pColumnLine = Positioned({orra::Vector3d(10, 0, 0), orra::Vector3d(10, 0, 40)});
        const orra::IElement* pArc = Positioned(kArcPoints);
        struct Case
        {
            const char* Name;
            const orra::IElement* Element;
            orra::Vector3d Point;
            double Factor;
        };
        // On the line, z = 30 gives 30 / 40 = 0.75. The point 5e-7 beside the line still counts as
        // on it and gives 10 / 40 = 0.25. On the half circle, (0, 10, 0) is a quarter turn from
        // the start out of a half turn, hence 0.5.
        const Case cases[] = {
            {"on the line", pColumnLine, orra::Vector3d(10, 0, 30), 0.75},
            {"line start", pColumnLine, orra::Vector3d(10, 0, 0), 0.0},
            {"line end", pColumnLine, orra::Vector3d(10, 0, 40), 1.0},
            {"within the tolerance", pColumnLine, orra::Vector3d(10, 5e-7, 10), 0.25},
            {"arc middle", pArc, orra::Vector3d(0, 10, 0), 0.5},
            {"arc start", pArc, orra::Vector3d(10, 0, 0), 0.0},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            // A value outside 0 to 1, so a call that returns true without writing the factor fails
            // the comparison.
            double factor = -7.0;
            EXPECT_TRUE(Utils::GetPositionPointFactorOnGeometry(c.Element, m_planView, c.Point, factor));
            EXPECT_NEAR(factor, c.Factor, 1e-9);
        }
        EXPECT_TRUE(kivtest::Messages().empty());
    }

    TEST_F(KivElementPositionQueries, WithoutARelativePositionTheFactorIsLeftUntouched)
    {
        const orra::IElement* pColumnLine = Positioned({orra::Vector3d(10, 0, 0), orra::Vector3d(10, 0, 40)});
        struct Case
        {
            const char* Name;
            const orra::IElement* Element;
            orra::Vector3d Point;
        };
        // Lying on the extended curve is not enough: z = 41 is on the line's extension past its
        // end at 40, and (0, -10, 0) is on the arc's full circle but on the half that the arc
        // leaves out.
        const Case cases[] = {
            {"off the line", pColumnLine, orra::Vector3d(11, 0, 30)},
            {"beyond the end", pColumnLine, orra::Vector3d(10, 0, 41)},
            {"off the arc", Positioned(kArcPoints), orra::Vector3d(0, -10, 0)},
            {"one position point", Positioned({orra::Vector3d(10, 0, 0)}), orra::Vector3d(10, 0, 0)},
            // Two coinciding position points: the point lies on the curve, but the curve has no
            // extent to measure along.
            {"coinciding points", Positioned({orra::Vector3d(5, 5, 0), orra::Vector3d(5, 5, 0)}),
             orra::Vector3d(5, 5, 0)},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            double factor = -7.0;
            EXPECT_FALSE(Utils::GetPositionPointFactorOnGeometry(c.Element, m_planView, c.Point, factor));
            // Compared exactly, since the factor must not be written at all on failure; a caller
            // may keep its own default in it.
            EXPECT_EQ(factor, -7.0);
        }
        EXPECT_TRUE(kivtest::Messages().empty()) << "silent failures";
    }

    TEST_F(KivElementPositionQueries, TheDirectionIsTheUnitVectorBetweenTwoPointsOrTheHostElements)
    {
        // The difference (0, -3, 4) has length 5, which gives the unit vector (0, -0.6, 0.8)
        // expected in the first three cases.
        orra::PlainElement* pSloped = Positioned({orra::Vector3d(0, 0, 0), orra::Vector3d(0, -3, 4)});
        orra::PlainElement* pHostedArc = Positioned(kArcPoints);
        // Three points give no direction of their own, so the answer must come from the host. The
        // next element has a single point and is hosted by this arc, so its search takes two steps
        // up.
        HostedBy(pHostedArc, pSloped);
        orra::PlainElement* pHostedTwice = Positioned({orra::Vector3d(1, 1, 1)});
        HostedBy(pHostedTwice, pHostedArc);
        struct Case
        {
            const char* Name;
            const orra::IElement* Element;
            orra::Vector3d Direction;
        };
        // Without a usable pair of points or a host the answer is the zero vector, with no
        // warning. Callers have to test for it before using the result as a direction.
        const Case cases[] = {
            {"two points", pSloped, orra::Vector3d(0, -0.6, 0.8)},
            {"an arc with a host", pHostedArc, orra::Vector3d(0, -0.6, 0.8)},
            {"two hosts up", pHostedTwice, orra::Vector3d(0, -0.6, 0.8)},
            {"an arc without a host", Positioned(kArcPoints), orra::Vector3d::Zero},
            {"no points, no host", Positioned({orra::Vector3d(2, 2, 2)}), orra::Vector3d::Zero},
            {"coinciding points", Positioned({orra::Vector3d(5, 5, 0), orra::Vector3d(5, 5, 0)}), orra::Vector3d::Zero},
            {"points nearer than the tolerance", Positioned({orra::Vector3d(5, 5, 0), orra::Vector3d(5 + 5e-10, 5, 0)}),
             orra::Vector3d::Zero},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            const orra::Vector3d direction = Utils::GetElementDir(c.Element, m_planView);
            // Dividing by a zero length would give NaN or infinity. This names that failure
            // directly, where the comparison below would merely report a difference.
            EXPECT_TRUE(std::isfinite(direction.x) && std::isfinite(direction.y) && std::isfinite(direction.z));
            EXPECT_TRUE(orra::Vector3dUtils::IsEqual(direction, c.Direction, 1e-12));
        }
        EXPECT_TRUE(kivtest::Messages().empty());
    }

    TEST_F(KivElementPositionQueries, EveryFailedDirectionAnswersZeroWithItsWarning)
    {
        orra::PlainElement* pHostGone = Positioned(kArcPoints);
        // No element has this id, so the step up to the host finds null. The search then gives the
        // same warning as for a null element passed in by the caller.
        m_document->SetElementHostId(pHostGone->GetElementId(), orra::ElementId(9999));
        // Host relations that lead back: A and B host each other; C hosts itself; D leads into the
        // loop of A and B.
        orra::PlainElement* pA = Positioned(kArcPoints);
        orra::PlainElement* pB = Positioned({orra::Vector3d(3, 3, 3)});
        HostedBy(pA, pB);
        HostedBy(pB, pA);
        orra::PlainElement* pC = Positioned(kArcPoints);
        HostedBy(pC, pC);
        // This element is not part of the loop, so a search that only watched for its starting
        // element would go round A and B without end. The loop has to be noticed on any element
        // met before.
        orra::PlainElement* pD = Positioned({orra::Vector3d(4, 4, 4)});
        HostedBy(pD, pA);
        struct Case
        {
            const char* Name;
            const orra::IElement* Element;
            const orra::IModelView* View;
            std::vector<std::wstring> Warnings;
        };
        // The expected lists are complete and in order: a service failure gives the service's
        // warning first and the utility's second, and a loop is reported once however it is
        // entered.
        const Case cases[] = {
            {"null element", nullptr, m_planView, {L"pElement 为空"}},
            {"null view", m_wall, nullptr, {L"pModelView 为空"}},
            {"the service fails",
             Positioned({}),
             m_planView,
             {L"找不到定位信息，请定制构件参照点报告器", L"获取定位点失败"}},
            {"host not in the document", pHostGone, m_planView, {L"pElement 为空"}},
            {"two elements hosting each other", pA, m_planView, {L"宿主构件成环"}},
            {"an element hosting itself", pC, m_planView, {L"宿主构件成环"}},
            {"a chain into a loop", pD, m_planView, {L"宿主构件成环"}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            // Each case starts with an empty list, so after the loop the warnings are those of the
            // last case alone.
            kivtest::ClearWarnings();
            EXPECT_EQ(Utils::GetElementDir(c.Element, c.View), orra::Vector3d::Zero);
            EXPECT_EQ(kivtest::Messages(), c.Warnings);
        }
        const auto& warnings = kivtest::Warnings();
        ASSERT_FALSE(warnings.empty());
        // Seen on the chain into a loop: the warning names the public query, even though the
        // failure arises several hosts up.
        EXPECT_EQ(warnings.back().Function, L"kiv::KivTemporaryDimensionCommonUtils::GetElementDir");
    }

    TEST_F(KivElementPositionQueries, PositionPointsThatAreNotFiniteGiveNoDirection)
    {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        orra::PlainElement* pHostedArc = Positioned(kArcPoints);
        // The arc itself is finite and the NaN sits in its host, so the check has to apply to the
        // points of each element reached, not just to the first one's.
        HostedBy(pHostedArc, Positioned({orra::Vector3d(0, 0, 0), orra::Vector3d(0, nan, 0)}));
        struct Case
        {
            const char* Name;
            const orra::IElement* Element;
            orra::Vector3d Direction;
        };
        // An infinite difference divided by its infinite length would be NaN, so such points must
        // give zero. The last case looks similar but is valid: both points are finite, yet their
        // difference of 3e308 exceeds the largest double, about 1.8e308. The direction is still
        // well defined and must come out as the X axis.
        const Case cases[] = {
            {"a NaN in the first point", Positioned({orra::Vector3d(nan, 0, 0), orra::Vector3d(10, 0, 0)}),
             orra::Vector3d::Zero},
            {"a NaN in the second point", Positioned({orra::Vector3d(0, 0, 0), orra::Vector3d(10, nan, 0)}),
             orra::Vector3d::Zero},
            {"an infinite coordinate", Positioned({orra::Vector3d(0, 0, 0), orra::Vector3d(inf, 0, 0)}),
             orra::Vector3d::Zero},
            {"both points at an infinity", Positioned({orra::Vector3d(-inf, 0, 0), orra::Vector3d(inf, 0, 0)}),
             orra::Vector3d::Zero},
            {"a host with a NaN in a point", pHostedArc, orra::Vector3d::Zero},
            {"points farther apart than the largest double",
             Positioned({orra::Vector3d(-1.5e308, 0, 0), orra::Vector3d(1.5e308, 0, 0)}), orra::Vector3d::UnitX},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            const orra::Vector3d direction = Utils::GetElementDir(c.Element, m_planView);
            // An exact comparison, which a NaN in any component fails because NaN equals nothing.
            // The components are printed to show which one went wrong.
            EXPECT_EQ(direction, c.Direction) << direction.x << ", " << direction.y << ", " << direction.z;
        }
        EXPECT_TRUE(kivtest::Messages().empty()) << "silent, as for points too near each other";
    }
}
