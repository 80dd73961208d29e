// The radius dimension's data computation: centre, point on the arc, the arrow's corners and the
// view's directions in the plan and the elevation view, for two view scales, swapped references
// and a radius shorter than the arrow; coincident points, in every view, and values that are not
// finite failing silently; every failure with its warning leaving the data cleared.
#include <gtest/gtest.h>

#include "KivRadiusDimensionTestKit.h"

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "KivDimensionTestKit.h"
#include "KivReferenceDoubles.h"
#include "KivTemporaryLengthDimension.h"
#include "OrraAlgorithmProject.h"
#include "OrraNdbUtils.h"
#include "OrraPlane.h"

namespace
{
    using kivtest::Messages;
    using kivtest::VectorNear;
    using orra::Vector3d;
    using RefPtr = orra::OwnerPtr<kiv::ITemporaryDimensionReference>;

    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();

    struct ExpectedData
    {
        Vector3d Center;
        Vector3d OnArc;
        Vector3d Bottom;
        Vector3d LeftCorner;
        Vector3d RightCorner;
    };

    void ExpectData(const kiv::TemporaryRadiuDimensionData* pData, const ExpectedData& e, const orra::IModelView& view)
    {
        ASSERT_NE(pData, nullptr);
        EXPECT_TRUE(pData->GetIsValid());
        EXPECT_TRUE(VectorNear(pData->GetCenterPt(), e.Center));
        EXPECT_TRUE(VectorNear(pData->GetOnArcPt(), e.OnArc));
        EXPECT_TRUE(VectorNear(pData->GetBottomDirection(), e.Bottom));
        EXPECT_TRUE(VectorNear(pData->GetLeftCornerPt(), e.LeftCorner));
        EXPECT_TRUE(VectorNear(pData->GetRightCornerPt(), e.RightCorner));
        EXPECT_TRUE(VectorNear(pData->GetViewDirection(), view.GetViewDirection()));
        EXPECT_TRUE(VectorNear(pData->GetRightDirection(), view.GetRightDirection()));
    }

    void ExpectCleared(const kiv::TemporaryRadiuDimensionData* pData)
    {
        ASSERT_NE(pData, nullptr);
        EXPECT_FALSE(pData->GetIsValid());
        for (const Vector3d& v :
             {pData->GetCenterPt(), pData->GetOnArcPt(), pData->GetBottomDirection(), pData->GetLeftCornerPt(),
              pData->GetRightCornerPt(), pData->GetViewDirection(), pData->GetRightDirection()})
            EXPECT_EQ(v, Vector3d::Zero);
    }

    class RadiusDimensionData : public kivtest::RadiusDimensionTest
    {
    };

    // ---- the computation in both views ---------------------------------------------------------
    TEST_F(RadiusDimensionData, CentreArcPointAndCornersInPlanAndElevation)
    {
        struct Case
        {
            const char* Name;
            bool Elevation;
            Vector3d Target;
            Vector3d Other;
            double ViewScale;
            ExpectedData Expected;
        };
        const Case cases[] = {
            // Elevation (looking along +Y): the worked case, the target 40 in front of the work
            // plane and the centre 10 behind it.
            {"elevation, worked case",
             true,
             {0, 40, 300},
             {0, -10, 0},
             1.0,
             {{0, 0, 0}, {0, 0, 300}, {1, 0, 0}, {5, 0, 280}, {-5, 0, 280}}},
            {"elevation, view scale 2: the arrow twice as long and wide",
             true,
             {0, 40, 300},
             {0, -10, 0},
             2.0,
             {{0, 0, 0}, {0, 0, 300}, {1, 0, 0}, {10, 0, 260}, {-10, 0, 260}}},
            {"elevation, references swapped: the arrow at the other end",
             true,
             {0, -10, 0},
             {0, 40, 300},
             1.0,
             {{0, 0, 300}, {0, 0, 0}, {-1, 0, 0}, {-5, 0, 20}, {5, 0, 20}}},
            {"elevation, a radius shorter than the arrow: corners beyond the centre",
             true,
             {0, 5, 12},
             {0, 0, 0},
             1.0,
             {{0, 0, 0}, {0, 0, 12}, {1, 0, 0}, {5, 0, -8}, {-5, 0, -8}}},
            // Plan (looking down): D = (0.6, 0.8, 0), B = D x +Z = (0.8, -0.6, 0).
            {"plan",
             false,
             {300, 400, 50},
             {0, 0, -20},
             1.0,
             {{0, 0, 0}, {300, 400, 0}, {0.8, -0.6, 0}, {292, 381, 0}, {284, 387, 0}}},
            {"plan, view scale 2",
             false,
             {300, 400, 50},
             {0, 0, -20},
             2.0,
             {{0, 0, 0}, {300, 400, 0}, {0.8, -0.6, 0}, {284, 362, 0}, {268, 374, 0}}},
            {"plan, references swapped",
             false,
             {0, 0, -20},
             {300, 400, 50},
             1.0,
             {{300, 400, 0}, {0, 0, 0}, {-0.8, 0.6, 0}, {8, 19, 0}, {16, 13, 0}}},
            {"plan, a radius shorter than the arrow",
             false,
             {3, 4, 0},
             {0, 0, 0},
             1.0,
             {{0, 0, 0}, {3, 4, 0}, {0.8, -0.6, 0}, {-5, -15, 0}, {-13, -9, 0}}},
            // The view scale is not checked: at 0 the arrow shrinks onto its tip, below 0 it turns
            // round beyond the tip.
            {"plan, view scale 0",
             false,
             {300, 400, 0},
             {0, 0, 0},
             0.0,
             {{0, 0, 0}, {300, 400, 0}, {0.8, -0.6, 0}, {300, 400, 0}, {300, 400, 0}}},
            {"plan, view scale -1",
             false,
             {300, 400, 0},
             {0, 0, 0},
             -1.0,
             {{0, 0, 0}, {300, 400, 0}, {0.8, -0.6, 0}, {308, 419, 0}, {316, 413, 0}}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            orra::ModelView* pView = c.Elevation ? m_elevationView : m_planView;
            kiv::ITemporaryRadiusDimension* pDimension =
                Create(pView, DirectionRef(c.Target), DirectionRef(c.Other), c.ViewScale);
            ASSERT_NE(pDimension, nullptr);
            ExpectData(Data(pDimension), c.Expected, *pView);
            EXPECT_TRUE(pDimension->IsValid());
        }
        EXPECT_TRUE(Messages().empty());
    }

    // ---- coincident points ---------------------------------------------------------------------
    // Origins that meet in the view, exactly or only within rounding, make no radius: the data
    // stays cleared, without a warning, in the plan, the elevation and a view along no axis.
    TEST_F(RadiusDimensionData, PointsThatMeetInTheViewFailSilently)
    {
        // Looking along (1, 2, 3), with the points some 600 m from the view's origin: the
        // projections of two points on one sight line differ by rounding noise alone.
        const Vector3d sight = Vector3d(1, 2, 3).Normalized();
        const Vector3d right = Vector3d(2, -1, 0).Normalized();
        orra::ModelView* pOblique =
            m_document->CreateModelView(Vector3d::Zero, sight, right, right.Cross(sight), L"Oblique");
        const Vector3d far(3.1e5, -4.7e5, 2.3e5);

        struct Case
        {
            const char* Name;
            orra::ModelView* View;
            Vector3d Target;
            Vector3d Other;
        };
        const Case cases[] = {
            {"plan, the same point", m_planView, {300, 400, 0}, {300, 400, 0}},
            {"plan, apart only along the view direction", m_planView, {300, 400, 50}, {300, 400, -70}},
            {"plan, apart by less than the tolerance", m_planView, {300, 400, 0}, {300, 400 + 5e-10, 0}},
            {"elevation, the same point", m_elevationView, {0, 0, 300}, {0, 0, 300}},
            {"elevation, apart only along the view direction", m_elevationView, {20, 40, 300}, {20, -10, 300}},
            {"a view along no axis, apart only along its direction", pOblique, far + sight * 5000.0, far},
            // The projections of points this far out are rounded by more than DOUBLE_EPS: they must
            // still meet, not become a radius of rounding noise along a direction of noise.
            {"a view along no axis, apart only along its direction, far out", pOblique, far * 1e4 + sight * 1e9,
             far * 1e4 - sight * 1e9},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            kiv::ITemporaryRadiusDimension* pDimension = Create(c.View, DirectionRef(c.Target), DirectionRef(c.Other));
            ASSERT_NE(pDimension, nullptr);
            ExpectCleared(Data(pDimension));
            EXPECT_FALSE(pDimension->IsValid());
            EXPECT_FALSE(Shape(pDimension));
            EXPECT_EQ(pDimension->GetValue(), 0.0);
        }
        EXPECT_TRUE(Messages().empty());

        // Points on different sight lines of that view are a radius, however far out.
        kiv::ITemporaryRadiusDimension* pApart =
            Create(pOblique, DirectionRef(far + right * 250.0 + sight * 5000.0), DirectionRef(far));
        EXPECT_TRUE(Data(pApart)->GetIsValid());
        EXPECT_NEAR(pApart->GetValue(), 250.0, 1e-6);
    }

    // ---- values that are not finite ------------------------------------------------------------
    TEST_F(RadiusDimensionData, AComputationThatIsNotFiniteFailsSilently)
    {
        struct Case
        {
            const char* Name;
            Vector3d Target;
            Vector3d Other;
            double ViewScale;
        };
        const Case cases[] = {
            {"a view scale that is no number", {300, 400, 0}, {0, 0, 0}, kNaN},
            {"an infinite view scale", {300, 400, 0}, {0, 0, 0}, kInfinity},
            {"a view scale whose arrow overflows", {300, 400, 0}, {0, 0, 0}, 1e307},
            {"points so far apart that the radius overflows", {-1.5e308, 0, 0}, {1.5e308, 0, 0}, 1.0},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            kiv::ITemporaryRadiusDimension* pDimension =
                Create(m_planView, DirectionRef(c.Target), DirectionRef(c.Other), c.ViewScale);
            ASSERT_NE(pDimension, nullptr);
            ExpectCleared(Data(pDimension));
            EXPECT_FALSE(pDimension->IsValid());
            EXPECT_FALSE(Shape(pDimension));
            EXPECT_EQ(pDimension->GetValue(), 0.0);
            EXPECT_TRUE(kivtest::IsFinite(pDimension->GetTextPosition()));
        }
        EXPECT_TRUE(Messages().empty());
    }

    // ---- failures with their warnings ----------------------------------------------------------
    TEST_F(RadiusDimensionData, FailuresLeaveTheDataClearedWithTheirWarnings)
    {
        struct Case
        {
            const char* Name;
            std::function<kiv::ITemporaryRadiusDimension*()> Arrange;
            std::vector<std::wstring> Expected;
        };
        const Case cases[] = {
            {"target reference not held",
             [this]() {
                 return Create(m_planView, RefPtr(new kivtest::ForeignReference()), DirectionRef({300, 400, 0}));
             },
             {L"pTargetRef为空"}},
            {"other reference not held",
             [this]() {
                 return Create(m_planView, DirectionRef({300, 400, 0}), RefPtr(new kivtest::ForeignReference()));
             },
             {L"pOtherRef为空"}},
            {"no work plane",
             [this]()
             {
                 kiv::ITemporaryRadiusDimension* p = Create(m_planView, DirectionRef({300, 400, 0}), DirectionRef({}));
                 orra::IPlane::SetCreateFails(true);
                 p->Update();
                 return p;
             },
             {L"opWorkPlane为空"}},
            {"origin not projected",
             [this]()
             {
                 kiv::ITemporaryRadiusDimension* p = Create(m_planView, DirectionRef({300, 400, 0}), DirectionRef({}));
                 orra::AlgorithmProject::SetPointProjectionFails(true);
                 p->Update();
                 return p;
             },
             {L"投影失败"}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            kivtest::ClearWarnings();
            kiv::ITemporaryRadiusDimension* pDimension = c.Arrange();
            ASSERT_NE(pDimension, nullptr);
            EXPECT_EQ(Messages(), c.Expected);
            ASSERT_FALSE(kivtest::Warnings().empty());
            EXPECT_EQ(kivtest::Warnings().back().Function, L"kiv::TemporaryRadiuDimensionData::InitData");
            ExpectCleared(Data(pDimension));
            EXPECT_FALSE(pDimension->IsValid());
            kivtest::ResetHostFailureSwitches();
        }
    }

    // Only a radius dimension in a view of a document is computed; a dimension of another kind
    // gives the message the data class has always given.
    TEST_F(RadiusDimensionData, TheDimensionMustBeARadiusDimensionInAView)
    {
        orra::OwnerPtr<kiv::TemporaryRadiuDimensionData> opData = kiv::TemporaryRadiuDimensionData::Create();
        EXPECT_FALSE(opData->InitData(nullptr));
        EXPECT_EQ(Messages(), std::vector<std::wstring>{L"pArcDimension为空"});

        kivtest::ClearWarnings();
        kivtest::TestDimension* pOtherKind = kivtest::InstallTestDimension(m_planView);
        EXPECT_FALSE(opData->InitData(pOtherKind));
        kiv::TemporaryLengthDimension length;
        EXPECT_FALSE(opData->InitData(&length));
        EXPECT_EQ(Messages(), (std::vector<std::wstring>{L"pArcDimension为空", L"pArcDimension为空"}));

        kivtest::ClearWarnings();
        kiv::TemporaryRadiuDimension unattached;
        EXPECT_FALSE(opData->InitData(&unattached));
        EXPECT_EQ(Messages(), std::vector<std::wstring>{L"pModelView为空"});
        ExpectCleared(opData.get());
    }

    TEST_F(RadiusDimensionData, AFailedComputationWritesNothingAndASuccessWritesInOrder)
    {
        kiv::ITemporaryRadiusDimension* pDimension =
            Create(m_planView, DirectionRef({300, 400, 0}), DirectionRef({0, 0, 0}));
        orra::OwnerPtr<kiv::TemporaryRadiuDimensionData> opData = kiv::TemporaryRadiuDimensionData::Create();
        opData->SetCenterPt({1, 2, 3});
        opData->SetIsValid(true);

        // Coincident points fail at the last check before the store.
        pDimension->SetOtherRef(DirectionRef({300, 400, 0}));
        orra::NdbDataChangeUtils::ClearRecords();
        EXPECT_FALSE(opData->InitData(Implementation(pDimension)));
        EXPECT_TRUE(orra::NdbDataChangeUtils::GetKindsFor(opData.get()).empty());
        EXPECT_EQ(opData->GetCenterPt(), Vector3d(1, 2, 3));
        EXPECT_TRUE(opData->GetIsValid());

        // A success stores the seven vectors, then the flag, each a notified write.
        pDimension->SetOtherRef(DirectionRef({0, 0, 0}));
        orra::NdbDataChangeUtils::ClearRecords();
        EXPECT_TRUE(opData->InitData(Implementation(pDimension)));
        EXPECT_EQ(orra::NdbDataChangeUtils::GetKindsFor(opData.get()), kivtest::NotifiedWrites(8));
        EXPECT_TRUE(VectorNear(opData->GetCenterPt(), Vector3d::Zero));
        EXPECT_TRUE(opData->GetIsValid());
    }

    TEST_F(RadiusDimensionData, ClearZeroesEveryVectorThenTheFlagWithNotifiedWrites)
    {
        kiv::ITemporaryRadiusDimension* pDimension =
            Create(m_planView, DirectionRef({300, 400, 0}), DirectionRef({0, 0, 0}));
        auto* pData = const_cast<kiv::TemporaryRadiuDimensionData*>(Data(pDimension));
        ASSERT_TRUE(pData->GetIsValid());
        orra::NdbDataChangeUtils::ClearRecords();
        EXPECT_TRUE(pData->Clear());
        ExpectCleared(pData);
        EXPECT_EQ(orra::NdbDataChangeUtils::GetKindsFor(pData), kivtest::NotifiedWrites(8));
    }

    // A new data object holds zero vectors and no validity, and writes nothing while it is made.
    TEST_F(RadiusDimensionData, ANewDataObjectIsUnsetAndAnswersOnlyItsOwnName)
    {
        orra::NdbDataChangeUtils::ClearRecords();
        orra::OwnerPtr<kiv::TemporaryRadiuDimensionData> opData = kiv::TemporaryRadiuDimensionData::Create();
        EXPECT_TRUE(orra::NdbDataChangeUtils::GetRecords().empty());
        ExpectCleared(opData.get());
        EXPECT_STREQ(opData->ObjectKind(), "kiv::TemporaryRadiuDimensionData");
        EXPECT_EQ(opData->QueryObject(kiv::TemporaryRadiuDimensionData::ClassType()), opData.get());
        EXPECT_EQ(opData->QueryObject(nullptr), nullptr);
        EXPECT_EQ(opData->QueryObject(kiv::TemporaryDimensionData::ClassType()), nullptr);
        EXPECT_EQ(opData->QueryObject(kiv::TemporaryRadiuDimension::ClassType()), nullptr);
    }
}
