// The length dimension's data computation: where the dimension line and witness lines go for
// each text side in the plan and the elevation view, the ranges of positioning and graphics-node
// references with their tie-breaks, the measuring direction in the view's work plane, and every
// failure, silent or with its warning, leaving the data cleared.
#include <gtest/gtest.h>

#include "KivLengthDimensionTestKit.h"
#include "KivVectorNear.h"

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "KivDimensionTestKit.h"
#include "OrraAlgorithmProject.h"
#include "OrraGraphicsBRepFace.h"
#include "OrraGraphicsNodeReference.h"
#include "OrraMathUtils.h"
#include "OrraNdbUtils.h"
#include "OrraPlane.h"

namespace
{
    using kiv::TemporaryLengthDimensionTextSideType;
    using kivtest::GraphicsNodeReferenceDouble;
    using kivtest::Messages;
    using kivtest::PositioningReferenceDouble;
    using orra::Vector3d;
    using Side = TemporaryLengthDimensionTextSideType;
    using Direction = kiv::PositioningReferenceDirectionType;
    using RefPtr = orra::OwnerPtr<kiv::ITemporaryDimensionReference>;

    // Members are filled by position in the tables below, so their order must stay A, T, O, B, W,
    // Value. Reordering them would still compile, because the first five share one type.
    struct ExpectedData
    {
        // Where the target's witness line starts. It stands off the measured level by 16 times the
        // view scale along W: level 0 with W = (0, 1, 0) gives y = 16.
        Vector3d A;
        // The dimension line's end on the target side, 68 times the view scale from the measured
        // level along W.
        Vector3d T;
        // The dimension line's end on the other side, at the same level as T, so that T to O runs
        // along the measuring direction.
        Vector3d O;
        // Where the other witness line starts, offset from the other reference's own point rather
        // than the target's: a point at y = 20 gives 36 with W = +Y and 4 with W = -Y.
        Vector3d B;
        // Unit direction from the references towards the dimension line. Its sign decides on which
        // side the line falls.
        Vector3d W;
        double Value;
    };

    // Compares one computed result with its table row; d is the expected measuring direction. The
    // null assertion returns from this helper before pData is dereferenced, and the points are
    // compared within a tolerance because they come from floating-point projection.
    void ExpectData(const kiv::TemporaryLengthDimensionData* pData, const ExpectedData& e, const Vector3d& d)
    {
        ASSERT_NE(pData, nullptr);
        EXPECT_TRUE(pData->GetIsValid());
        EXPECT_TRUE(kivtest::VectorNear(pData->GetTargetWitnessLineStartPt(), e.A));
        EXPECT_TRUE(kivtest::VectorNear(pData->GetDimensionLineTargetPt(), e.T));
        EXPECT_TRUE(kivtest::VectorNear(pData->GetDimensionLineOtherPt(), e.O));
        EXPECT_TRUE(kivtest::VectorNear(pData->GetOtherWitnessLineStartPt(), e.B));
        EXPECT_TRUE(kivtest::VectorNear(pData->GetWitnessLineDirection(), e.W));
        EXPECT_TRUE(kivtest::VectorNear(pData->GetDimensionDirection(), d));
        // The length is recomputed from the two stored ends, which ties Value to the geometry
        // rather than to a number kept elsewhere. A dimension line running askew would come out
        // longer and fail here.
        EXPECT_NEAR(orra::Vector3dUtils::Distance(pData->GetDimensionLineTargetPt(), pData->GetDimensionLineOtherPt()),
                    e.Value, 1e-9);
    }

    // Cleared means the flag is false and the eight vectors are exactly zero. The comparison has
    // no tolerance, since clearing stores zeros and computes nothing.
    void ExpectCleared(const kiv::TemporaryLengthDimensionData* pData)
    {
        ASSERT_NE(pData, nullptr);
        EXPECT_FALSE(pData->GetIsValid());
        for (const Vector3d& v :
             {pData->GetDimensionLineTargetPt(), pData->GetDimensionLineOtherPt(), pData->GetDimensionDirection(),
              pData->GetTargetWitnessLineStartPt(), pData->GetOtherWitnessLineStartPt(),
              pData->GetWitnessLineDirection(), pData->GetViewDirection(), pData->GetRightDirection()})
            EXPECT_EQ(v, Vector3d::Zero);
    }

    class LengthDimensionData : public kivtest::LengthDimensionTest
    {
    protected:
        // A wall-like element between two points (its control points are its position points).
        orra::ElementId Wall(const Vector3d& start, const Vector3d& end)
        {
            return kivtest::CreateWallLikeElement(*m_document, start, end)->GetElementId();
        }

        // The axis is fixed to X, so these references measure along X just as DirectionRef does by
        // default. The element supplies the range ends and the origin the fallback point; type
        // decides whether the ends are considered at all.
        orra::OwnerPtr<kiv::ITemporaryDimensionReference> OnCurve(const Vector3d& origin,
                                                                  const orra::ElementId& element,
                                                                  Direction type = Direction::CurveTangent)
        {
            return orra::OwnerPtr<kiv::ITemporaryDimensionReference>(
                PositioningReferenceDouble::Create(orra::Coordinate3d(origin, Vector3d::UnitX), type, element));
        }
    };

    // ---- the worked case over text sides and views -------------------------------------------
    TEST_F(LengthDimensionData, WorkedCaseForEachTextSideInPlanAndElevation)
    {
        struct Case
        {
            const char* Name;
            bool Elevation;
            Side TextSide;
            ExpectedData Expected;
        };
        // Numbers for the left side in plan: the target is at level 0, so A is at 16 and the line
        // at 68; the other point is at 20, so B is at 20 + 16 = 36. On the right the signs turn:
        // -16, -68 and 20 - 16 = 4. Auto with single points gives the same result as right.
        const Case cases[] = {
            {"plan, left", false, Side::Left, {{0, 16, 0}, {0, 68, 0}, {100, 68, 0}, {100, 36, 0}, {0, 1, 0}, 100}},
            {"plan, right",
             false,
             Side::Right,
             {{0, -16, 0}, {0, -68, 0}, {100, -68, 0}, {100, 4, 0}, {0, -1, 0}, 100}},
            {"plan, auto with one target point",
             false,
             Side::Auto,
             {{0, -16, 0}, {0, -68, 0}, {100, -68, 0}, {100, 4, 0}, {0, -1, 0}, 100}},
            {"elevation, left", true, Side::Left, {{0, 0, 16}, {0, 0, 68}, {100, 0, 68}, {100, 0, 36}, {0, 0, 1}, 100}},
            {"elevation, right",
             true,
             Side::Right,
             {{0, 0, -16}, {0, 0, -68}, {100, 0, -68}, {100, 0, 4}, {0, 0, -1}, 100}},
            {"elevation, auto with one target point",
             true,
             Side::Auto,
             {{0, 0, -16}, {0, 0, -68}, {100, 0, -68}, {100, 0, 4}, {0, 0, -1}, 100}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            orra::ModelView* pView = c.Elevation ? m_elevationView : m_planView;
            // The sideways offset of 20 goes along Y in plan and along Z in elevation, the axis
            // that lies across X within each view. That is why the elevation rows repeat the plan
            // numbers with Y and Z exchanged.
            const Vector3d other = c.Elevation ? Vector3d(100, 0, 20) : Vector3d(100, 20, 0);
            kiv::ITemporaryLengthDimension* pDimension =
                Create(pView, DirectionRef(Vector3d::Zero), DirectionRef(other));
            ASSERT_NE(pDimension, nullptr);
            // Setting the side recomputes the data, so the data has to be read after this call.
            pDimension->SetTextSideType(c.TextSide);
            const kiv::TemporaryLengthDimensionData* pData = Data(pDimension);
            ExpectData(pData, c.Expected, Vector3d::UnitX);
            EXPECT_TRUE(kivtest::VectorNear(pData->GetViewDirection(), pView->GetViewDirection()));
            EXPECT_TRUE(kivtest::VectorNear(pData->GetRightDirection(), pView->GetRightDirection()));
            EXPECT_NEAR(pDimension->GetValue(), 100.0, 1e-9);
        }
        EXPECT_TRUE(Messages().empty());
    }

    TEST_F(LengthDimensionData, OffsetsScaleWithTheViewScale)
    {
        // With scale 2 the offsets double to 32 and 136, while model distances stay as they are: B
        // is 20 + 32 = 52 and the length is still 100.
        kiv::ITemporaryLengthDimension* pDimension =
            Create(m_planView, DirectionRef(Vector3d::Zero), DirectionRef(Vector3d(100, 20, 0)), 2.0);
        pDimension->SetTextSideType(Side::Left);
        ExpectData(Data(pDimension), {{0, 32, 0}, {0, 136, 0}, {100, 136, 0}, {100, 52, 0}, {0, 1, 0}, 100},
                   Vector3d::UnitX);
    }

    // Reference origins off the work plane are measured where they show in the view.
    TEST_F(LengthDimensionData, ReferencesAreProjectedOntoTheWorkPlane)
    {
        // The heights 30 and -5 lie along the plan's view direction and must vanish, leaving the
        // same numbers as the unscaled left case.
        kiv::ITemporaryLengthDimension* pDimension =
            Create(m_planView, DirectionRef(Vector3d(0, 0, 30)), DirectionRef(Vector3d(100, 20, -5)));
        pDimension->SetTextSideType(Side::Left);
        ExpectData(Data(pDimension), {{0, 16, 0}, {0, 68, 0}, {100, 68, 0}, {100, 36, 0}, {0, 1, 0}, 100},
                   Vector3d::UnitX);
    }

    // ---- reference ranges ----------------------------------------------------------------------
    TEST_F(LengthDimensionData, TwoEndedReferencesPlaceTheDimensionPoints)
    {
        struct Case
        {
            const char* Name;
            // A factory rather than a finished reference, because Create takes ownership of what
            // it is given. It also delays building the walls until the row is run.
            std::function<orra::OwnerPtr<kiv::ITemporaryDimensionReference>()> Target;
            std::function<orra::OwnerPtr<kiv::ITemporaryDimensionReference>()> Other;
            ExpectedData Expected;
        };
        const Case cases[] = {
            {"far from the other range: nearer end of both; W from the far target end to the near one",
             [this]() {
                 return OnCurve(Vector3d::Zero, Wall({0, 0, 0}, {0, 100, 0}));
             },
             [this]() {
                 // The middle of this range is y = 40, which is 40 from the target's end at 0 and
                 // 60 from its end at 100, so the level is 0. The other range's end nearest to
                 // that level is 20, and B = 20 - 16 = 4.
                 return OnCurve({50, 20, 0}, Wall({50, 20, 0}, {50, 60, 0}));
             },
             {{0, -16, 0}, {0, -68, 0}, {50, -68, 0}, {50, 4, 0}, {0, -1, 0}, 50}},
            {"the target level lies inside the other range",
             [this]() {
                 return OnCurve(Vector3d::Zero, Wall({0, 0, 0}, {0, 100, 0}));
             },
             [this]() {
                 // The middle is now y = 20, so the target's end at 0 still wins. Level 0 lies
                 // between -20 and 60, so the other point is taken at that level and not at an
                 // end: B = 0 - 16 = -16.
                 return OnCurve({50, -20, 0}, Wall({50, -20, 0}, {50, 60, 0}));
             },
             {{0, -16, 0}, {0, -68, 0}, {50, -68, 0}, {50, -16, 0}, {0, -1, 0}, 50}},
            {"a single other point sets the level on the target range",
             [this]() {
                 return OnCurve(Vector3d::Zero, Wall({0, 0, 0}, {0, 100, 0}));
             },
             []() {
                 // With one point on the other side the level is that point's, y = 30, not an end
                 // of the target. The target ends are 30 and 70 away, so W runs from 100 to 0,
                 // giving A = 30 - 16 = 14 and the line at 30 - 68 = -38.
                 return DirectionRef({50, 30, 0});
             },
             {{0, 14, 0}, {0, -38, 0}, {50, -38, 0}, {50, 14, 0}, {0, -1, 0}, 50}},
            {"target ends in the other order: W still from the far end to the near one",
             [this]() {
                 // The same wall drawn backwards must give the same numbers as the row before,
                 // which shows that distance and not the order of the points settles W when there
                 // is no tie.
                 return OnCurve(Vector3d::Zero, Wall({0, 100, 0}, {0, 0, 0}));
             },
             []() {
                 return DirectionRef({50, 30, 0});
             },
             {{0, 14, 0}, {0, -38, 0}, {50, -38, 0}, {50, 14, 0}, {0, -1, 0}, 50}},
            {"tie of the target ends at the middle point: the second end",
             [this]() {
                 return OnCurve(Vector3d::Zero, Wall({0, 0, 0}, {0, 100, 0}));
             },
             [this]() {
                 // The middle of -50 to 150 is y = 50, equally far from the target's ends at 0 and
                 // 100. The second end wins, so the level is 100, W points to +Y, and the line
                 // lies at 100 + 68 = 168.
                 return OnCurve({50, 0, 0}, Wall({50, -50, 0}, {50, 150, 0}));
             },
             {{0, 116, 0}, {0, 168, 0}, {50, 168, 0}, {50, 116, 0}, {0, 1, 0}, 50}},
            {"tie of the target ends around the dimension point: W from the first end to the second",
             [this]() {
                 return OnCurve(Vector3d::Zero, Wall({0, 0, 0}, {0, 100, 0}));
             },
             []() {
                 // Level 50 is halfway between the target's ends, so neither is nearer and W takes
                 // the order of the points, from 0 to 100. A = 50 + 16 = 66 and the line is at 50
                 // + 68 = 118.
                 return DirectionRef({50, 50, 0});
             },
             {{0, 66, 0}, {0, 118, 0}, {50, 118, 0}, {50, 66, 0}, {0, 1, 0}, 50}},
            {"target ends that meet in the view stand for one point: W as for a single point",
             [this]() {
                 // A vertical wall: both ends project to (0, 0) in plan, so there is no far and
                 // near end to draw W from. The level still comes from the other point at y = 30.
                 return OnCurve(Vector3d::Zero, Wall({0, 0, 0}, {0, 0, 100}));
             },
             []() {
                 return DirectionRef({50, 30, 0});
             },
             {{0, 14, 0}, {0, -38, 0}, {50, -38, 0}, {50, 14, 0}, {0, -1, 0}, 50}},
            {"reversed tangent counts as well",
             [this]() {
                 return OnCurve(Vector3d::Zero, Wall({0, 0, 0}, {0, 100, 0}), Direction::CurveReversedTangent);
             },
             []() {
                 return DirectionRef({50, 30, 0});
             },
             {{0, 14, 0}, {0, -38, 0}, {50, -38, 0}, {50, 14, 0}, {0, -1, 0}, 50}},
            {"a graphics plane facing the measuring direction gives its two corners",
             []()
             {
                 // The plane is spanned by Y and Z, so its normal is along X, the measuring
                 // direction. Its corners (0, 0, 0) and (0, 100, 10) project to y = 0 and y = 100,
                 // the same range as the wall above.
                 return orra::OwnerPtr<kiv::ITemporaryDimensionReference>(GraphicsNodeReferenceDouble::Create(
                     orra::Coordinate3d(Vector3d::Zero, Vector3d::UnitX), true,
                     {Vector3d::Zero, Vector3d::UnitY, Vector3d::UnitZ, {0, 100}, {0, 10}}));
             },
             []() {
                 return DirectionRef({50, 30, 0});
             },
             {{0, 14, 0}, {0, -38, 0}, {50, -38, 0}, {50, 14, 0}, {0, -1, 0}, 50}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            kiv::ITemporaryLengthDimension* pDimension = Create(m_planView, c.Target(), c.Other());
            ASSERT_NE(pDimension, nullptr);
            ExpectData(Data(pDimension), c.Expected, Vector3d::UnitX);
        }
        EXPECT_TRUE(Messages().empty());
    }

    // The same ranges from the library's own references: a positioning reference on a wall's
    // tangent and a graphics-node reference on a face of an element's shape.
    TEST_F(LengthDimensionData, TheLibrarysReferencesGiveTheirRanges)
    {
        orra::PlainElement* pTargetWall = kivtest::CreateWallLikeElement(*m_document, {0, 0, 0}, {0, 100, 0});
        orra::PlainElement* pOtherWall = kivtest::CreateWallLikeElement(*m_document, {50, 20, 0}, {50, 60, 0});
        // A plain element with a single rectangular face, 100 along Y and 10 along Z. Seen in plan
        // it covers the same range, 0 to 100, as the target wall, so both rows can share one
        // expected result.
        orra::PlainElement* pSlab = m_document->CreatePlainElement(orra::BuiltInCategoryUniIdentities::BICU_WALL);
        orra::OwnerPtr<orra::IGraphicsElementShape> opShape = kivtest::CreateModelShapeFor(pSlab->GetElementId());
        orra::OwnerPtr<orra::IGraphicsBRepFace> opFace = orra::IGraphicsBRepFace::Create(
            Vector3d::Zero, Vector3d::UnitY, Vector3d::UnitZ,
            {orra::Vector2d(0, 0), orra::Vector2d(100, 0), orra::Vector2d(100, 10), orra::Vector2d(0, 10)});
        // The identifier must match the path {1} in the node reference below, which is how the
        // reference finds this face in the element's shape.
        opFace->SetId(1);
        opShape->AddChild(std::move(opFace));
        m_document->SetElementModelShape(pSlab->GetElementId(), std::move(opShape));

        auto onTangent = [](const orra::IElement* pWall)
        { return RefPtr(kiv::ITemporaryDimensionPositioningReference::Create(pWall, Direction::CurveTangent, 0.0)); };
        // Identical to the first row of the test with doubles, since the walls have the same
        // coordinates. A difference between the doubles and the library's own references would
        // show up here.
        const ExpectedData expected{{0, -16, 0}, {0, -68, 0}, {50, -68, 0}, {50, 4, 0}, {0, -1, 0}, 50};
        struct Case
        {
            const char* Name;
            std::function<RefPtr()> Target;
        };
        const Case cases[] = {
            {"positioning reference along a wall across the direction", [&]() { return onTangent(pTargetWall); }},
            {"graphics-node reference on a face facing the direction",
             [&]()
             {
                 return RefPtr(kiv::ITemporaryDimensionGraphicsNodeReference::Create(
                     orra::IGraphicsNodeReference::Create(pSlab->GetElementId(), {1})));
             }},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            kiv::ITemporaryLengthDimension* pDimension = Create(m_planView, c.Target(), onTangent(pOtherWall));
            ASSERT_NE(pDimension, nullptr);
            ExpectData(Data(pDimension), expected, Vector3d::UnitX);
        }
        EXPECT_TRUE(Messages().empty());
    }

    // The target falls back to its origin at level 0, which gives the numbers of the plain left
    // case. Had its range counted, the other point at y = 20 would have set the level and A would
    // be at 20 + 16 or 20 - 16, not at 16.
    TEST_F(LengthDimensionData, ReferencesWhoseEndsAreNotAcrossTheDirectionCountByTheirOrigin)
    {
        orra::PlainElement* pThreePoints =
            m_document->CreatePlainElement(orra::BuiltInCategoryUniIdentities::BICU_WALL);
        // The points do run across X, so it is their number that rules them out: a range is taken
        // from exactly two position points.
        m_document->SetElementPosition(pThreePoints->GetElementId(), {{0, 0, 0}, {0, 100, 0}, {0, 50, 0}});
        struct Case
        {
            const char* Name;
            std::function<orra::OwnerPtr<kiv::ITemporaryDimensionReference>()> Target;
        };
        const orra::ElementId threePoints = pThreePoints->GetElementId();
        const Case cases[] = {
            {"three position points", [this, threePoints]() { return OnCurve(Vector3d::Zero, threePoints); }},
            {"two points along the measuring direction",
             [this]() {
                 // Both ends lie along X, the direction being measured, so they say nothing about
                 // the extent across it.
                 return OnCurve(Vector3d::Zero, Wall({0, 0, 0}, {100, 0, 0}));
             }},
            {"another direction type",
             [this]() {
                 // The wall itself would qualify, as in the earlier rows; only the direction type
                 // differs from the two tangent types that are accepted.
                 return OnCurve(Vector3d::Zero, Wall({0, 0, 0}, {0, 100, 0}), Direction::ElementCoordinateXAxis);
             }},
            {"a graphics plane not facing the measuring direction",
             []()
             {
                 // Spanned by X and Y, this plane has its normal along Z, across the measuring
                 // direction, so its corners are not used.
                 return orra::OwnerPtr<kiv::ITemporaryDimensionReference>(GraphicsNodeReferenceDouble::Create(
                     orra::Coordinate3d(Vector3d::Zero, Vector3d::UnitX), true,
                     {Vector3d::Zero, Vector3d::UnitX, Vector3d::UnitY, {0, 100}, {0, 10}}));
             }},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            kiv::ITemporaryLengthDimension* pDimension = Create(m_planView, c.Target(), DirectionRef({100, 20, 0}));
            pDimension->SetTextSideType(Side::Left);
            ExpectData(Data(pDimension), {{0, 16, 0}, {0, 68, 0}, {100, 68, 0}, {100, 36, 0}, {0, 1, 0}, 100},
                       Vector3d::UnitX);
        }
        EXPECT_TRUE(Messages().empty());
    }

    // ---- the measuring direction ---------------------------------------------------------------
    TEST_F(LengthDimensionData, TheMeasuringDirectionLiesInTheWorkPlane)
    {
        // Z axes tilted out of the plan measure along their trace in it, the full distance.
        const Vector3d tilted = Vector3d(1, 0, 1).Normalized();
        // Projected onto the plan, (1, 0, 1) becomes X. Measured along the tilted axis itself, the
        // distance would be 100 / sqrt(2), about 70.7; the expected 100 shows that the projected
        // direction is normalized again.
        kiv::ITemporaryLengthDimension* pTilted =
            Create(m_planView, DirectionRef(Vector3d::Zero, tilted), DirectionRef({100, 20, 0}, tilted));
        pTilted->SetTextSideType(Side::Left);
        ExpectData(Data(pTilted), {{0, 16, 0}, {0, 68, 0}, {100, 68, 0}, {100, 36, 0}, {0, 1, 0}, 100},
                   Vector3d::UnitX);
        EXPECT_TRUE(pTilted->IsValid());

        // Z axes along the view direction measure nothing: invalid, silently.
        kiv::ITemporaryLengthDimension* pAlongView = Create(m_planView, DirectionRef(Vector3d::Zero, Vector3d::UnitZ),
                                                            DirectionRef({100, 20, 0}, Vector3d::UnitZ));
        // UnitZ projects to a zero vector in plan, which leaves no direction to measure along. The
        // dimension object still exists, but with cleared data.
        ExpectCleared(Data(pAlongView));
        EXPECT_FALSE(pAlongView->IsValid());
        EXPECT_TRUE(Messages().empty());
    }

    // ---- failures ------------------------------------------------------------------------------
    TEST_F(LengthDimensionData, FailuresLeaveTheDataClearedWithTheirWarnings)
    {
        struct Case
        {
            const char* Name;
            // Brings a dimension into the failing state and returns it. In each row the dimension
            // is still created, so the failure shows in its data and in IsValid, not as a null
            // pointer.
            std::function<kiv::ITemporaryLengthDimension*()> Arrange;
            // Messages in the order they are raised, a local routine's before the one from
            // InitData. An empty list means the failure has to be silent.
            std::vector<std::wstring> Expected;
        };
        const Case cases[] = {
            {"Z axes not parallel",
             [this]() {
                 return Create(m_planView, DirectionRef(Vector3d::Zero), DirectionRef({100, 20, 0}, Vector3d::UnitY));
             },
             {}},
            {"origins differing only across the measuring direction",
             [this]() {
                 // The origins are 20 apart along Y but 0 apart along X, so the measured length
                 // would be zero.
                 return Create(m_planView, DirectionRef(Vector3d::Zero), DirectionRef({0, 20, 0}));
             },
             {}},
            {"a view scale that is no number",
             [this]()
             {
                 return Create(m_planView, DirectionRef(Vector3d::Zero), DirectionRef({100, 20, 0}),
                               std::numeric_limits<double>::quiet_NaN());
             },
             {}},
            {"unknown text side",
             [this]()
             {
                 // The value is outside the known sides, so no witness direction can be chosen.
                 // Starting from a valid dimension also shows that results computed earlier are
                 // cleared and do not linger.
                 kiv::ITemporaryLengthDimension* p = CreateWorkedCase();
                 p->SetTextSideType(static_cast<Side>(3));
                 return p;
             },
             {L"未知标注定位类型", L"获取标注引出方向失败"}},
            {"graphics-node reference without a plane",
             [this]()
             {
                 // The final false makes the double report no plane. That is an error with
                 // warnings, unlike a plane that merely faces the wrong way, which falls back to
                 // the origin silently.
                 return Create(m_planView,
                               orra::OwnerPtr<kiv::ITemporaryDimensionReference>(GraphicsNodeReferenceDouble::Create(
                                   orra::Coordinate3d(Vector3d::Zero, Vector3d::UnitX), false)),
                               DirectionRef({100, 20, 0}));
             },
             {L"opGraphicPlane为空", L"获取参照对象范围失败"}},
            {"positioning reference on a missing element",
             [this]() {
                 // No element in the scene has this id, so the range lookup fails instead of
                 // falling back to the reference's origin.
                 return Create(m_planView, OnCurve(Vector3d::Zero, orra::ElementId(999)), DirectionRef({100, 20, 0}));
             },
             {L"pElement为空", L"获取参照对象范围失败"}},
            {"target reference not held",
             [this]()
             {
                 return Create(m_planView,
                               orra::OwnerPtr<kiv::ITemporaryDimensionReference>(new kivtest::ForeignReference()),
                               DirectionRef({100, 20, 0}));
             },
             {L"pTargetRef为空"}},
            {"other reference not held",
             [this]()
             {
                 return Create(m_planView, DirectionRef(Vector3d::Zero),
                               orra::OwnerPtr<kiv::ITemporaryDimensionReference>(new kivtest::ForeignReference()));
             },
             {L"pOtherRef为空"}},
            {"no work plane",
             [this]()
             {
                 kiv::ITemporaryLengthDimension* p = CreateWorkedCase();
                 // The switch is set after the dimension has been created, so that creation
                 // succeeds and the explicit Update is what meets the failure.
                 orra::IPlane::SetCreateFails(true);
                 p->Update();
                 return p;
             },
             {L"opWorkPlane为空"}},
            {"origin not projected",
             [this]()
             {
                 kiv::ITemporaryLengthDimension* p = CreateWorkedCase();
                 orra::AlgorithmProject::SetPointProjectionFails(true);
                 p->Update();
                 return p;
             },
             {L"投影失败"}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            // Drops the warnings of the previous row, so that Messages() holds just what this
            // row's Arrange raised.
            kivtest::ClearWarnings();
            kiv::ITemporaryLengthDimension* pDimension = c.Arrange();
            ASSERT_NE(pDimension, nullptr);
            const std::vector<orra::DebugWarning>& warnings = kivtest::Warnings();
            EXPECT_EQ(Messages(), c.Expected);
            // Silent rows have no last element to look at. In the others the final warning comes
            // from InitData, whichever routine failed first.
            if (!warnings.empty())
            {
                EXPECT_EQ(warnings.back().Function, L"kiv::TemporaryLengthDimensionData::InitData");
            }
            ExpectCleared(Data(pDimension));
            EXPECT_FALSE(pDimension->IsValid());
            // The plane and projection switches are global to the host doubles. Left on, they
            // would make the following rows fail for the wrong reason.
            kivtest::ResetHostFailureSwitches();
        }
    }

    TEST_F(LengthDimensionData, LocalRoutinesWarnUnderTheirOwnNames)
    {
        kiv::ITemporaryLengthDimension* pDimension = CreateWorkedCase();
        kivtest::ClearWarnings();
        // Setting the side recomputes at once, so the two warnings arrive without a call to
        // Update: first the local routine's, then InitData's.
        pDimension->SetTextSideType(static_cast<Side>(5));
        const std::vector<orra::DebugWarning>& warnings = kivtest::Warnings();
        ASSERT_EQ(warnings.size(), 2u);
        EXPECT_EQ(warnings[0].Function, L"GetWitnessLineDir");
        EXPECT_EQ(warnings[0].File, L"KivTemporaryLengthDimensionData.cpp");
    }

    TEST_F(LengthDimensionData, AFailedComputationWritesNothing)
    {
        kiv::ITemporaryLengthDimension* pDimension = CreateWorkedCase();
        // Takes the dimension's own data away by handing over an empty owner. The qualified name
        // selects the base class's function directly. The test then drives InitData on a separate
        // data object.
        Implementation(pDimension)
            ->kiv::TemporaryDimensionBase::SetDimensionData(orra::OwnerPtr<kiv::TemporaryDimensionData>());
        orra::OwnerPtr<kiv::TemporaryLengthDimensionData> opData = kiv::TemporaryLengthDimensionData::Create();
        // Marker values that the worked case cannot produce. If InitData wrote or cleared anything
        // before failing, the point or the flag would change.
        opData->SetDimensionLineTargetPt({1, 2, 3});
        opData->SetIsValid(true);

        // Text side 3 fails at the last check before the store.
        Implementation(pDimension)->SetTextSideType(static_cast<Side>(3));
        orra::NdbDataChangeUtils::ClearRecords();
        // InitData itself leaves the old contents alone on failure. The zeros seen after a failed
        // update of a dimension are therefore written by the code that calls it.
        EXPECT_FALSE(opData->InitData(Implementation(pDimension)));
        EXPECT_TRUE(orra::NdbDataChangeUtils::GetKindsFor(opData.get()).empty());
        EXPECT_EQ(opData->GetDimensionLineTargetPt(), Vector3d(1, 2, 3));
        EXPECT_TRUE(opData->GetIsValid());

        // A success stores the eight vectors, then the flag, each a notified write.
        Implementation(pDimension)->SetTextSideType(Side::Left);
        orra::NdbDataChangeUtils::ClearRecords();
        EXPECT_TRUE(opData->InitData(Implementation(pDimension)));
        // Nine writes, each recorded as Validate, PreChange and PostChange, make 27 records. A new
        // stored field changes this count here and in the Clear test.
        EXPECT_EQ(orra::NdbDataChangeUtils::GetKindsFor(opData.get()).size(), 9u * 3u);
        EXPECT_TRUE(kivtest::VectorNear(opData->GetDimensionLineTargetPt(), {0, 68, 0}));
    }

    TEST_F(LengthDimensionData, TheDimensionMustBeALengthDimensionInAView)
    {
        orra::OwnerPtr<kiv::TemporaryLengthDimensionData> opData = kiv::TemporaryLengthDimensionData::Create();
        // The three guards are met in turn: a null pointer, a dimension of another kind, then a
        // length dimension without a view. Each stops with exactly one message, so a later guard
        // never adds its own.
        EXPECT_FALSE(opData->InitData(nullptr));
        EXPECT_EQ(Messages(), std::vector<std::wstring>{L"pDimension为空"});

        kivtest::ClearWarnings();
        kivtest::TestDimension* pOtherKind = kivtest::InstallTestDimension(m_planView);
        EXPECT_FALSE(opData->InitData(pOtherKind));
        EXPECT_EQ(Messages(), std::vector<std::wstring>{L"标注类型异常"});

        kivtest::ClearWarnings();
        kiv::TemporaryLengthDimension unattached;
        EXPECT_FALSE(opData->InitData(&unattached));
        EXPECT_EQ(Messages(), std::vector<std::wstring>{L"pModelView为空"});
        // The object was new and each attempt was refused, so it must still read as cleared.
        ExpectCleared(opData.get());
    }

    TEST_F(LengthDimensionData, ClearZeroesEveryVectorThenTheFlagWithNotifiedWrites)
    {
        kiv::ITemporaryLengthDimension* pDimension = CreateWorkedCase();
        // Data() hands out a const pointer, while Clear writes; the cast is needed to call it on
        // the data the dimension really holds. The worked case fills the fields first, so the
        // zeros checked below come from Clear.
        auto* pData = const_cast<kiv::TemporaryLengthDimensionData*>(Data(pDimension));
        orra::NdbDataChangeUtils::ClearRecords();
        EXPECT_TRUE(pData->Clear());
        ExpectCleared(pData);
        const std::vector<orra::NdbChangeKind> kinds = orra::NdbDataChangeUtils::GetKindsFor(pData);
        ASSERT_EQ(kinds.size(), 9u * 3u);
        // Steps through the records one write at a time. The order matters as well as the count:
        // validation comes before the change is announced, and the closing notice comes last.
        for (size_t i = 0; i < kinds.size(); i += 3)
        {
            EXPECT_EQ(kinds[i], orra::NdbChangeKind::Validate);
            EXPECT_EQ(kinds[i + 1], orra::NdbChangeKind::PreChange);
            EXPECT_EQ(kinds[i + 2], orra::NdbChangeKind::PostChange);
        }
    }

    // QueryObject matches the exact class only: asking with the base class's type gives null,
    // although the object derives from it, and so does a null type. Code that holds a base pointer
    // has to ask for this class by its own type, as the fixture's Data() does.
    TEST_F(LengthDimensionData, AnswersOnlyItsOwnClassTypeName)
    {
        orra::OwnerPtr<kiv::TemporaryLengthDimensionData> opData = kiv::TemporaryLengthDimensionData::Create();
        EXPECT_EQ(opData->QueryObject(kiv::TemporaryLengthDimensionData::ClassType()), opData.get());
        EXPECT_EQ(opData->QueryObject(kiv::TemporaryDimensionData::ClassType()), nullptr);
        EXPECT_EQ(opData->QueryObject(nullptr), nullptr);
        EXPECT_STREQ(opData->ObjectKind(), "kiv::TemporaryLengthDimensionData");
    }
}
