// The common utilities: work planes and projections in plan and elevation views, control-point
// curves, coordinate systems, joins, type tests, and every failure message.
#include <gtest/gtest.h>

#include "KivTestFixtures.h"

#include <cmath>
#include <string>
#include <vector>

#include "ITemporaryDimension.h"
#include "KivDimensionTestKit.h"
#include "KivTemporaryDimensionCommonUtils.h"
#include "KivTemporaryDimensionComponents.h"
#include "OrraAlgorithmProject.h"
#include "OrraArc3d.h"
#include "OrraCurve3d.h"
#include "OrraDebugMessage.h"
#include "OrraElementJoin.h"
#include "OrraHostElements.h"
#include "OrraLine3d.h"
#include "OrraPlane.h"

namespace
{
    using Utils = kiv::KivTemporaryDimensionCommonUtils;
    const double kTol = 1e-9;

    using kivtest::Messages;

    // Tests share this fixture, and GoogleTest builds a new object and runs SetUp again for each
    // one, so walls, joins and view frames made in one test body are not carried over through its
    // members.
    class CommonUtils : public kivtest::HostSceneTest
    {
    protected:
        // Moves both views off the world origin. With the plan plane at z = 2, projecting (3, 4,
        // 7) must give (3, 4, 2); a plane wrongly put through the world origin would give (3, 4,
        // 0) and be caught.
        void SetUp() override
        {
            // The base setup runs before the frames are set, because the lines below already use
            // the inherited document and both views.
            kivtest::HostSceneTest::SetUp();
            // Views whose work planes do not pass through the world origin.
            Doc().SetModelViewFrame(m_planView->GetElementId(), orra::Vector3d(0, 0, 2), orra::Vector3d::NegaUnitZ,
                                    orra::Vector3d::UnitX, orra::Vector3d::UnitY);
            // The view looks along +Y from y = -10, so the plane normal that faces the viewer is
            // the negated view direction, (0, -1, 0).
            Doc().SetModelViewFrame(m_elevationView->GetElementId(), orra::Vector3d(0, -10, 0), orra::Vector3d::UnitY,
                                    orra::Vector3d::UnitX, orra::Vector3d::UnitZ);
        }

        orra::Document& Doc() { return *m_document; }

        // The order of the two points matters: the first becomes the wall's start and the second
        // its end, and the joins below refer to those ends by JoinPosition.
        orra::PlainElement* Wall(const orra::Vector3d& start, const orra::Vector3d& end)
        {
            return kivtest::CreateWallLikeElement(Doc(), start, end);
        }
    };

    // ---- work plane and projection -------------------------------------------------------------
    TEST_F(CommonUtils, TheWorkPlanePassesThroughTheViewOriginFacingTheViewer)
    {
        struct Case
        {
            const char* Name;
            const orra::IModelView* View;
            orra::Vector3d Origin;
            orra::Vector3d Normal;
            orra::Vector3d Point;
            orra::Vector3d Projected;
        };
        // Projection replaces just the coordinate along the normal: in plan z goes from 7 to 2, in
        // elevation y goes from 4 to -10, and the other two coordinates stay as they were.
        const Case cases[] = {
            {"plan", m_planView, orra::Vector3d(0, 0, 2), orra::Vector3d(0, 0, 1), orra::Vector3d(3, 4, 7),
             orra::Vector3d(3, 4, 2)},
            {"elevation", m_elevationView, orra::Vector3d(0, -10, 0), orra::Vector3d(0, -1, 0), orra::Vector3d(3, 4, 7),
             orra::Vector3d(3, -10, 7)},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            // Both planes are held at the same time. If the first were released before the second
            // call, the allocator could reuse its address and the pointer comparison below would
            // prove nothing.
            orra::OwnerPtr<orra::IPlane> first = Utils::GetWorkPlane(c.View);
            orra::OwnerPtr<orra::IPlane> second = Utils::GetWorkPlane(c.View);
            ASSERT_TRUE(first);
            ASSERT_TRUE(second);
            EXPECT_NE(first.get(), second.get()) << "built anew on every call";
            EXPECT_TRUE(kivtest::VectorNear(first->GetOrigin(), c.Origin)) << "origin";
            EXPECT_TRUE(kivtest::VectorNear(first->GetNormal(), c.Normal)) << "normal";
            EXPECT_TRUE(kivtest::VectorNear(second->GetNormal(), first->GetNormal())) << "equal planes";
            // The plane has to be unbounded in both directions, so that a point far from the view
            // origin still has a projection on it.
            EXPECT_DOUBLE_EQ(first->GetURange().GetMin(), orra::Constants::MATH_NEGINFINITY);
            EXPECT_DOUBLE_EQ(first->GetURange().GetMax(), orra::Constants::MATH_INFINITY);
            EXPECT_DOUBLE_EQ(first->GetVRange().GetMin(), orra::Constants::MATH_NEGINFINITY);
            EXPECT_DOUBLE_EQ(first->GetVRange().GetMax(), orra::Constants::MATH_INFINITY);
            EXPECT_TRUE(kivtest::VectorNear(Utils::GetProjectedPoint(c.Point, c.View), c.Projected)) << "projection";
            // A point already on the plane stays where it is.
            EXPECT_TRUE(kivtest::VectorNear(Utils::GetProjectedPoint(c.Projected, c.View), c.Projected))
                << "on the plane";
        }
        // Warnings add up over the loop, so one check here covers both views and all calls made
        // for them.
        EXPECT_TRUE(Messages().empty());
    }

    // On failure the projection hands back its input instead of an error value, so a caller can
    // tell a failed projection from a point already on the plane just by the warning.
    TEST_F(CommonUtils, WorkPlaneAndProjectionFailuresKeepThePointAndWarn)
    {
        orra::Vector3d point(1, 2, 3);
        EXPECT_FALSE(Utils::GetWorkPlane(nullptr));
        // The whole list is compared, so this checks the text and also that exactly one warning
        // was raised.
        EXPECT_EQ(Messages(), std::vector<std::wstring>{L"pModelView为空"});

        kivtest::ClearWarnings();
        // A null view gives one warning, the same text as from GetWorkPlane, and no second one
        // about the missing plane. That second text belongs to a view that exists but yields no
        // plane.
        EXPECT_EQ(Utils::GetProjectedPoint(point, nullptr), point);
        EXPECT_EQ(Messages(), std::vector<std::wstring>{L"pModelView为空"});

        kivtest::ClearWarnings();
        // The switch is static and outlives this test. It is turned off again right after the one
        // call that needs it and before any check, so later projections work normally.
        orra::AlgorithmProject::SetPointProjectionFails(true);
        orra::Vector3d unchanged = Utils::GetProjectedPoint(point, m_planView);
        orra::AlgorithmProject::SetPointProjectionFails(false);
        EXPECT_EQ(unchanged, point);
        EXPECT_EQ(Messages(), std::vector<std::wstring>{L"投影失败"});
        // The warning carries the qualified name of the method that raised it, so renaming or
        // moving GetProjectedPoint changes this expected text too.
        EXPECT_EQ(kivtest::Warnings()[0].Function, L"kiv::KivTemporaryDimensionCommonUtils::GetProjectedPoint");
    }

    TEST_F(CommonUtils, AViewWithoutDirectionHasNoWorkPlane)
    {
        // The second argument, the view direction, is the zero vector, so no plane normal can be
        // derived from it even though the origin and the other two axes are valid.
        orra::ModelView* pBroken = Doc().CreateModelView(orra::Vector3d(1, 1, 1), orra::Vector3d::Zero,
                                                         orra::Vector3d::UnitX, orra::Vector3d::UnitY, L"Broken");
        EXPECT_FALSE(Utils::GetWorkPlane(pBroken));
        // GetWorkPlane stays silent here and just returns an empty pointer. The warning comes from
        // GetProjectedPoint, which finds that it has no plane to project onto.
        EXPECT_TRUE(Messages().empty());
        orra::Vector3d point(3, 4, 5);
        EXPECT_EQ(Utils::GetProjectedPoint(point, pBroken), point);
        EXPECT_EQ(Messages(), std::vector<std::wstring>{L"opWorkPlane为空"});
    }

    TEST_F(CommonUtils, ProjectionOfNonFiniteInputIsAFailureNotANaN)
    {
        orra::Vector3d bad(std::nan(""), 0, 0);
        orra::Vector3d result = Utils::GetProjectedPoint(bad, m_planView);
        // NaN compares unequal to itself, so an equality check with the input would fail even when
        // the point comes back unchanged; isnan has to be used instead.
        EXPECT_TRUE(std::isnan(result.x)) << "the input is answered back unchanged";
        EXPECT_EQ(Messages(), std::vector<std::wstring>{L"投影失败"});
    }

    // ---- control-point curves and coordinate systems ---------------------------------------------
    TEST_F(CommonUtils, ControlPointsGiveALineOrAnArcAndOtherCountsNothing)
    {
        struct Case
        {
            const char* Name;
            // The order is start, end, then for an arc a point it passes through. The point
            // between the ends therefore comes last, not in the middle.
            std::vector<orra::Vector3d> Points;
            const char* Kind; // null: no curve
        };
        // The "three" case is the upper half of the unit circle, from (1, 0) over (0, 1) to (-1,
        // 0). The last two cases have three points as well but define no arc: one set lies on a
        // line, the other has the same start and end.
        const Case cases[] = {
            {"none", {}, nullptr},
            {"one", {orra::Vector3d(0, 0, 0)}, nullptr},
            {"two", {orra::Vector3d(0, 0, 0), orra::Vector3d(4, 0, 0)}, orra::ILine3d::ClassType()},
            {"three",
             {orra::Vector3d(1, 0, 0), orra::Vector3d(-1, 0, 0), orra::Vector3d(0, 1, 0)},
             orra::IArc3d::ClassType()},
            {"four",
             {orra::Vector3d(0, 0, 0), orra::Vector3d(1, 0, 0), orra::Vector3d(1, 1, 0), orra::Vector3d(0, 1, 0)},
             nullptr},
            {"collinear three", {orra::Vector3d(0, 0, 0), orra::Vector3d(2, 0, 0), orra::Vector3d(1, 0, 0)}, nullptr},
            {"coincident three", {orra::Vector3d(1, 1, 0), orra::Vector3d(1, 1, 0), orra::Vector3d(0, 1, 0)}, nullptr},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            orra::PlainElement* pElement = Doc().CreatePlainElement(orra::BuiltInCategoryUniIdentities::BICU_WALL);
            Doc().SetElementPosition(pElement->GetElementId(), c.Points);
            orra::OwnerPtr<orra::ICurve3d> curve = Utils::CreatePositionCurveByControlPoint(pElement);
            if (c.Kind == nullptr)
            {
                EXPECT_FALSE(curve);
                // The checks below dereference the curve, so cases that expect none must stop
                // here.
                continue;
            }
            ASSERT_TRUE(curve);
            // QueryObject answers null for a class the curve does not implement, which tells a
            // line from an arc without a cast.
            EXPECT_NE(curve->QueryObject(c.Kind), nullptr);
            EXPECT_TRUE(kivtest::VectorNear(curve->GetStartPoint(), c.Points[0])) << "start";
            // Points[1] is the end for both kinds of curve. Reading the last point instead would
            // be right for a line but wrong for the arc, where the last one is the point it passes
            // over.
            EXPECT_TRUE(kivtest::VectorNear(curve->GetEndPoint(), c.Points[1])) << "end";
        }
        EXPECT_TRUE(Messages().empty());

        // Unlike the "none" case, which sets an empty list of points, this element is given no
        // position at all. Both end in an empty curve without a warning.
        orra::PlainElement* pBare = Doc().CreatePlainElement(orra::BuiltInCategoryUniIdentities::BICU_WALL);
        EXPECT_FALSE(Utils::CreatePositionCurveByControlPoint(pBare));
        EXPECT_TRUE(Messages().empty()) << "no position object: silently empty";
        EXPECT_FALSE(Utils::CreatePositionCurveByControlPoint(nullptr));
        EXPECT_EQ(Messages(), std::vector<std::wstring>{L"pElement is nullptr"});
    }

    TEST_F(CommonUtils, CoordinateSystemsComeFromThePositionUnchanged)
    {
        // The wall runs along Y so that its x axis, (0, 1, 0), differs from the world's. An
        // identity system returned by mistake would fail the check.
        orra::PlainElement* pWall = Wall(orra::Vector3d(0, 0, 0), orra::Vector3d(0, 5, 0));
        std::vector<orra::Coordinate3d> systems = Utils::GetElementCoordinateSystems(pWall);
        ASSERT_EQ(systems.size(), 1u);
        EXPECT_TRUE(kivtest::VectorNear(systems[0].GetX(), orra::Vector3d::UnitY)) << "x axis along the wall";
        EXPECT_TRUE(Messages().empty());

        EXPECT_TRUE(Utils::GetElementCoordinateSystems(nullptr).empty());
        orra::PlainElement* pBare = Doc().CreatePlainElement(orra::BuiltInCategoryUniIdentities::BICU_WALL);
        EXPECT_TRUE(Utils::GetElementCoordinateSystems(pBare).empty());
        // The two messages stand in the order of the two calls above. An element without a
        // position is reported here, whereas CreatePositionCurveByControlPoint passes over it
        // silently.
        EXPECT_EQ(Messages(), (std::vector<std::wstring>{L"pElement为空", L"pPosition为空"}));
    }

    // ---- joins -----------------------------------------------------------------------------------
    TEST_F(CommonUtils, JoinsAtBothEndsGiveDirectionsPointingIntoEachElement)
    {
        // Three walls: a from (0,0) to (4,0); b from (4,0) to (4,3), joined end to start;
        // c from (0,5) to (0,0), its end joined to a's start.
        orra::PlainElement* a = Wall(orra::Vector3d(0, 0, 0), orra::Vector3d(4, 0, 0));
        orra::PlainElement* b = Wall(orra::Vector3d(4, 0, 0), orra::Vector3d(4, 3, 0));
        // This wall is drawn towards the corner, so its end meets a's start. That gives a joint
        // where the wall's own tangent, (0, -1, 0), points out of the wall and must be turned
        // round.
        orra::PlainElement* c = Wall(orra::Vector3d(0, 5, 0), orra::Vector3d(0, 0, 0));
        // A join is added once but must be found from both walls: a's end leads to b's start, and
        // b's start leads back to a's end.
        orra::ElementJoinUtils::AddElementJoin(&Doc(), a->GetElementId(), orra::JoinPosition::End, b->GetElementId(),
                                               orra::JoinPosition::Start);
        orra::ElementJoinUtils::AddElementJoin(&Doc(), c->GetElementId(), orra::JoinPosition::End, a->GetElementId(),
                                               orra::JoinPosition::Start);
        struct Case
        {
            const char* Name;
            const orra::IElement* Element;
            orra::JoinPosition Position;
            orra::Vector3d EndPoint;
            // Direction belongs to the element asked about and AnotherDirection to its partner.
            // Both point from the joint into their own wall, so swapping the two elements swaps
            // the two vectors.
            orra::Vector3d Direction;
            orra::Vector3d AnotherDirection;
            const orra::IElement* Another;
            orra::JoinPosition AnotherPosition;
        };
        // Worked for "a end": a runs along (1, 0, 0) and the joint is at its end, so its direction
        // is reversed to (-1, 0, 0). b starts at the joint, so its (0, 1, 0) is kept.
        const Case cases[] = {
            {"a end", a, orra::JoinPosition::End, orra::Vector3d(4, 0, 0), orra::Vector3d(-1, 0, 0),
             orra::Vector3d(0, 1, 0), b, orra::JoinPosition::Start},
            {"b start", b, orra::JoinPosition::Start, orra::Vector3d(4, 0, 0), orra::Vector3d(0, 1, 0),
             orra::Vector3d(-1, 0, 0), a, orra::JoinPosition::End},
            {"a start", a, orra::JoinPosition::Start, orra::Vector3d(0, 0, 0), orra::Vector3d(1, 0, 0),
             orra::Vector3d(0, 1, 0), c, orra::JoinPosition::End},
            {"c end", c, orra::JoinPosition::End, orra::Vector3d(0, 0, 0), orra::Vector3d(0, 1, 0),
             orra::Vector3d(1, 0, 0), a, orra::JoinPosition::Start},
        };
        for (const Case& k : cases)
        {
            SCOPED_TRACE(k.Name);
            // Null and Middle are values that no case expects, so a call that returns true without
            // filling its outputs is caught.
            const orra::IElement* pAnother = nullptr;
            orra::JoinPosition anotherPosition = orra::JoinPosition::Middle;
            ASSERT_TRUE(Utils::GetJoinElement(k.Element, k.Position, &pAnother, &anotherPosition));
            EXPECT_EQ(pAnother, k.Another);
            EXPECT_EQ(anotherPosition, k.AnotherPosition);

            orra::Vector3d endPoint, direction, anotherDirection;
            ASSERT_TRUE(Utils::GetElementEdgeJoinPointAndDirection(k.Element, k.Position, &endPoint, &direction,
                                                                   &anotherDirection));
            EXPECT_TRUE(kivtest::VectorNear(endPoint, k.EndPoint)) << "end point";
            EXPECT_TRUE(kivtest::VectorNear(direction, k.Direction)) << "direction";
            EXPECT_TRUE(kivtest::VectorNear(anotherDirection, k.AnotherDirection)) << "other direction";
            // Null outputs are skipped.
            EXPECT_TRUE(Utils::GetElementEdgeJoinPointAndDirection(k.Element, k.Position, nullptr, nullptr, nullptr));
        }
        EXPECT_TRUE(Messages().empty());
        // b's end is free.
        EXPECT_FALSE(Utils::GetJoinElement(b, orra::JoinPosition::End, nullptr, nullptr));
        // The output starts with a recognisable value to show that a failed call leaves it alone.
        // A free end is an ordinary answer, so it returns false without a warning.
        orra::Vector3d untouched(9, 9, 9);
        EXPECT_FALSE(
            Utils::GetElementEdgeJoinPointAndDirection(b, orra::JoinPosition::End, &untouched, nullptr, nullptr));
        EXPECT_EQ(untouched, orra::Vector3d(9, 9, 9));
        EXPECT_TRUE(Messages().empty());
    }

    TEST_F(CommonUtils, ACurvedPartnersDirectionIsItsTangentAtTheEndAwayFromTheJoin)
    {
        orra::PlainElement* a = Wall(orra::Vector3d(0, 0, 0), orra::Vector3d(4, 0, 0));
        // An arc from (4,0) over (6,2) to (8,0), its start joined to a's end.
        orra::PlainElement* arc = Doc().CreatePlainElement(orra::BuiltInCategoryUniIdentities::BICU_WALL, L"Arc wall");
        // These points give a half circle of radius 2 around (6, 0). It leaves (4, 0) heading +Y
        // and reaches (8, 0) heading -Y, so the tangents at the two ends are opposite and show
        // which end was used.
        Doc().SetElementPosition(arc->GetElementId(),
                                 {orra::Vector3d(4, 0, 0), orra::Vector3d(8, 0, 0), orra::Vector3d(6, 2, 0)});
        orra::ElementJoinUtils::AddElementJoin(&Doc(), a->GetElementId(), orra::JoinPosition::End, arc->GetElementId(),
                                               orra::JoinPosition::Start);
        orra::Vector3d endPoint, direction, anotherDirection;
        ASSERT_TRUE(Utils::GetElementEdgeJoinPointAndDirection(a, orra::JoinPosition::End, &endPoint, &direction,
                                                               &anotherDirection));
        EXPECT_TRUE(kivtest::VectorNear(endPoint, orra::Vector3d(4, 0, 0))) << "end point";
        EXPECT_TRUE(kivtest::VectorNear(direction, orra::Vector3d(-1, 0, 0))) << "direction";
        // For a partner joined at its start, the tangent at its far end is returned as it is. With
        // straight walls both ends give the same vector, so the difference shows up just with a
        // curve: the tangent at the joint would be (0, 1, 0).
        EXPECT_TRUE(kivtest::VectorNear(anotherDirection, orra::Vector3d(0, -1, 0)))
            << "the arc's tangent at (8,0), not at the joint";

        // Seen from the arc: its own direction at the joined start is its start tangent.
        ASSERT_TRUE(Utils::GetElementEdgeJoinPointAndDirection(arc, orra::JoinPosition::Start, &endPoint, &direction,
                                                               &anotherDirection));
        EXPECT_TRUE(kivtest::VectorNear(endPoint, orra::Vector3d(4, 0, 0))) << "arc start";
        EXPECT_TRUE(kivtest::VectorNear(direction, orra::Vector3d(0, 1, 0))) << "into the arc";
        // Here the partner is joined at its end, so the far end is its start; the tangent there,
        // (1, 0, 0), is negated to (-1, 0, 0).
        EXPECT_TRUE(kivtest::VectorNear(anotherDirection, orra::Vector3d(-1, 0, 0))) << "a's negated start tangent";
        EXPECT_TRUE(Messages().empty());
    }

    TEST_F(CommonUtils, TheFirstOfSeveralJoinsCountsAndADeletedPartnerIsNull)
    {
        orra::PlainElement* a = Wall(orra::Vector3d(0, 0, 0), orra::Vector3d(4, 0, 0));
        orra::PlainElement* b = Wall(orra::Vector3d(4, 0, 0), orra::Vector3d(4, 3, 0));
        orra::PlainElement* c = Wall(orra::Vector3d(4, 0, 0), orra::Vector3d(8, 0, 0));
        // The id is copied now because it is needed to delete b, and b must not be dereferenced
        // after that.
        orra::ElementId bId = b->GetElementId();
        // The order of the two joins decides the result: both sit at a's end, and the one added
        // first is the one reported.
        orra::ElementJoinUtils::AddElementJoin(&Doc(), a->GetElementId(), orra::JoinPosition::End, bId,
                                               orra::JoinPosition::Start);
        orra::ElementJoinUtils::AddElementJoin(&Doc(), a->GetElementId(), orra::JoinPosition::End, c->GetElementId(),
                                               orra::JoinPosition::Start);
        const orra::IElement* pAnother = nullptr;
        ASSERT_TRUE(Utils::GetJoinElement(a, orra::JoinPosition::End, &pAnother, nullptr));
        EXPECT_EQ(pAnother, b);

        Doc().DeleteElement(bId);
        // Set to a non-null element first, so that the null found below proves the call wrote the
        // output and did not merely leave it.
        pAnother = a;
        // The join to the deleted wall still counts: the call returns true and does not move on to
        // c. Callers therefore have to test the element pointer even after success.
        EXPECT_TRUE(Utils::GetJoinElement(a, orra::JoinPosition::End, &pAnother, nullptr));
        EXPECT_EQ(pAnother, nullptr);
        EXPECT_TRUE(Messages().empty());
        orra::Vector3d untouched(9, 9, 9);
        // One vector can serve as all three outputs because nothing is written when the partner is
        // missing. Unlike GetJoinElement, this call treats the null partner as a failure and
        // warns.
        EXPECT_FALSE(
            Utils::GetElementEdgeJoinPointAndDirection(a, orra::JoinPosition::End, &untouched, &untouched, &untouched));
        EXPECT_EQ(untouched, orra::Vector3d(9, 9, 9));
        EXPECT_EQ(Messages(), std::vector<std::wstring>{L"pAnotherJoinElement is nullptr"});
    }

    TEST_F(CommonUtils, JoinFailuresGiveTheirMessages)
    {
        orra::PlainElement* a = Wall(orra::Vector3d(0, 0, 0), orra::Vector3d(4, 0, 0));
        orra::Vector3d untouched(9, 9, 9);
        EXPECT_FALSE(Utils::GetJoinElement(nullptr, orra::JoinPosition::Start, nullptr, nullptr));
        EXPECT_FALSE(Utils::GetElementEdgeJoinPointAndDirection(nullptr, orra::JoinPosition::Start, &untouched, nullptr,
                                                                nullptr));
        // a has no joins, and a free end fails silently, so the message shows that the position is
        // checked before any join is looked up. Middle and the value -1 are refused alike.
        EXPECT_FALSE(
            Utils::GetElementEdgeJoinPointAndDirection(a, orra::JoinPosition::Middle, &untouched, nullptr, nullptr));
        EXPECT_FALSE(Utils::GetElementEdgeJoinPointAndDirection(a, static_cast<orra::JoinPosition>(-1), &untouched,
                                                                nullptr, nullptr));
        EXPECT_EQ(untouched, orra::Vector3d(9, 9, 9));
        // Warnings are not cleared between the calls, so the list holds one entry for each of the
        // four, in call order.
        EXPECT_EQ(Messages(), (std::vector<std::wstring>{L"pElement is nullptr", L"pElement is nullptr",
                                                         L"JoinPosition非单向连接端", L"JoinPosition非单向连接端"}));
    }

    TEST_F(CommonUtils, AnElementWithoutPositionCurveHasNoJoinGeometry)
    {
        orra::PlainElement* a = Doc().CreatePlainElement(orra::BuiltInCategoryUniIdentities::BICU_WALL);
        orra::PlainElement* b = Wall(orra::Vector3d(4, 0, 0), orra::Vector3d(4, 3, 0));
        // The join is valid, so the false results below come from the missing curve and not from a
        // missing partner. It is checked from both sides, since either element may be the one
        // without a curve.
        orra::ElementJoinUtils::AddElementJoin(&Doc(), a->GetElementId(), orra::JoinPosition::End, b->GetElementId(),
                                               orra::JoinPosition::Start);
        EXPECT_FALSE(Utils::GetElementEdgeJoinPointAndDirection(a, orra::JoinPosition::End, nullptr, nullptr, nullptr));
        // The partner has no curve either way round.
        EXPECT_FALSE(
            Utils::GetElementEdgeJoinPointAndDirection(b, orra::JoinPosition::Start, nullptr, nullptr, nullptr));
        EXPECT_TRUE(Messages().empty());
    }

    // ---- type tests and the length dimension's direction ----------------------------------------
    TEST_F(CommonUtils, TypeTestsAnswerNullForNonDimensionsWithoutWarning)
    {
        orra::PlainElement* pWall = Wall(orra::Vector3d(0, 0, 0), orra::Vector3d(4, 0, 0));
        orra::IGenericElement* pForeign = kivtest::CreateForeignElement(Doc());
        kivtest::TestDimension* pBase = kivtest::InstallTestDimension(m_planView);
        // The list goes from no element at all, through a plain wall and a foreign generic
        // element, to the owner of a test dimension that is none of the kinds asked for. The casts
        // must refuse the last one too.
        std::vector<orra::IElement*> elements = {nullptr, pWall, pForeign,
                                                 Doc().GetElement(pBase->GetOwnerElementId())};
        for (orra::IElement* pElement : elements)
        {
            EXPECT_EQ(Utils::IsTemporaryDimension(pElement), nullptr);
            EXPECT_EQ(Utils::IsLengthTemporaryDimension(pElement), nullptr);
            EXPECT_EQ(Utils::IsArcTemporaryDimension(pElement), nullptr);
            EXPECT_EQ(Utils::IsArc3PtsDimension(pElement), nullptr);
            EXPECT_EQ(Utils::IsRadiumsDimension(pElement), nullptr);
            EXPECT_EQ(Utils::CastToTemporaryDimensionGripPoint(pElement), nullptr);
            // The cast to a pointer to const selects the const overload, which must answer the
            // same as the non-const one above.
            EXPECT_EQ(Utils::CastToTemporaryDimensionGripPoint(static_cast<const orra::IElement*>(pElement)), nullptr);
        }
        // Null was among the elements, so these tests accept it silently, unlike the join and
        // coordinate system calls, which warn about it.
        EXPECT_TRUE(Messages().empty());
    }

    TEST_F(CommonUtils, LengthDimensionDirectionFailuresAnswerTheDefaultVector)
    {
        orra::PlainElement* pWall = Wall(orra::Vector3d(0, 0, 0), orra::Vector3d(4, 0, 0));
        kivtest::TestDimension* pBase = kivtest::InstallTestDimension(m_planView);
        struct Case
        {
            orra::IDocument* Doc;
            orra::ElementId Id;
            const wchar_t* Message;
        };
        // The cases fail one step further each time: no document, then an id that finds no element
        // or one that is not a generic element, which share a message, then a generic element
        // whose dimension is not a length dimension.
        const Case cases[] = {{nullptr, pWall->GetElementId(), L"invalid pDoc"},
                              {&Doc(), orra::ElementId(999), L"invalid pGenericElement"},
                              {&Doc(), pWall->GetElementId(), L"invalid pGenericElement"},
                              {&Doc(), pBase->GetOwnerElementId(), L"invalid pDimension"}};
        for (const Case& c : cases)
        {
            // Without this, the warnings of earlier cases would still be in the list and the
            // comparison with a single message would fail from the second case on.
            kivtest::ClearWarnings();
            // The default vector is the failure answer, so callers should recognise it before
            // using the result as a direction.
            EXPECT_EQ(Utils::GetLengthDimensionDirection(c.Doc, c.Id), orra::Vector3d());
            EXPECT_EQ(Messages(), std::vector<std::wstring>{c.Message});
        }
    }

    TEST_F(CommonUtils, CollaborationObjectsAreTheLinkedKinds)
    {
        struct Case
        {
            const char* Name;
            orra::ElementRole Role;
            bool Expected;
        };
        // The three linked roles must each be enough on their own. The instance role shows that
        // merely having a role does not make an element count as linked.
        const Case cases[] = {{"proxy", orra::ElementRole::LinkElementProxy, true},
                              {"linked document element", orra::ElementRole::LinkDocumentElement, true},
                              {"linked document type", orra::ElementRole::LinkDocumentType, true},
                              {"instance", orra::ElementRole::Instance, false}};
        for (const Case& c : cases)
        {
            orra::PlainElement* pElement =
                Doc().CreatePlainElement(orra::BuiltInCategoryUniIdentities::BICU_TEMPORARY_ELEMENT);
            pElement->AddRole(c.Role);
            EXPECT_EQ(Utils::IsCollaborationObject(pElement), c.Expected) << c.Name;
        }
        // A model view is an element too, but it has none of the linked roles, so the answer is a
        // silent false. Just the null pointer below leads to a warning.
        EXPECT_FALSE(Utils::IsCollaborationObject(m_planView));
        EXPECT_TRUE(Messages().empty());
        EXPECT_FALSE(Utils::IsCollaborationObject(nullptr));
        EXPECT_EQ(Messages(), std::vector<std::wstring>{L"pElement为空"});
    }
}
