// The arc kinds' data computation and value: where the dimension arc, its middle and the witness
// lines go for the arc dimension and the three-point arc dimension in the plan and the elevation
// view, the swept angle and its text, and every failure, silent or with its warning, leaving the
// data cleared.
#include <gtest/gtest.h>

#include "KivArcDimensionTestKit.h"

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "KivTemporaryArcDimensionUtils.h"
#include "KivTemporaryLengthDimension.h"
#include "OrraAlgorithmProject.h"
#include "OrraArc3d.h"
#include "OrraPlane.h"

namespace
{
    using kivtest::ExpectCleared;
    using kivtest::Messages;
    using kivtest::PointRef;
    using kivtest::ProxyRef;
    using kivtest::VectorNear;
    using kivtest::VertexRef;
    using orra::Vector3d;

    // NaN compares false with every number, so a range test such as "radius below tolerance" does
    // not catch it. The rows that pass it as view scale check that it is refused without a
    // warning.
    const double kNaN = std::numeric_limits<double>::quiet_NaN();

    // The points of a computed dimension arc, its value and its text; points given to four
    // decimals.
    struct ExpectedArc
    {
        // End of the dimension arc on the target's side; for the three-point kind it belongs to
        // the start point.
        Vector3d T;
        // The opposite end: on the first side's X axis for the arc kind, at the end point for the
        // three-point kind.
        Vector3d O;
        // Halfway along the swept arc, so it also tells which of the two arcs between the ends is
        // meant. The dimension's text origin is compared with it too.
        Vector3d M;
        // The vertex or the circle's centre as projected onto the view's work plane, not the model
        // point.
        Vector3d C;
        Vector3d TargetWitnessStart;
        // For the arc kind this is the vertex itself, since the first side is an axis with no end
        // point. For the three-point kind it lies just outside the end point, as on the start
        // side.
        Vector3d OtherWitnessStart;
        // Swept angle in degrees, compared to 1e-6, which is much finer than the two decimals of
        // Text.
        double Value;
        const wchar_t* Text;
    };

    // Checks one computed dimension against its row. The value is read twice, from the stored data
    // and through the dimension, so the two ways must agree. The view directions, the middle
    // direction and the witness line ends are not compared here; the two "StoresEveryVector" tests
    // cover them.
    void ExpectArc(const kiv::ITemporaryDimension* pDimension, const kiv::TemporaryArcDimensionData* pData,
                   const ExpectedArc& e)
    {
        // A failed ASSERT in a helper leaves only the helper: it keeps the lines below from using
        // null, but the calling test goes on.
        ASSERT_NE(pData, nullptr);
        EXPECT_TRUE(pData->GetIsValid());
        // Wide enough for table points rounded to four decimals, yet far below the smallest offset
        // in the tables, so a wrong offset still shows.
        const double tolerance = 1e-3;
        EXPECT_TRUE(VectorNear(pData->GetDimensionLineTargetPt(), e.T, tolerance));
        EXPECT_TRUE(VectorNear(pData->GetDimensionLineOtherPt(), e.O, tolerance));
        EXPECT_TRUE(VectorNear(pData->GetDimensionLineMiddlePt(), e.M, tolerance));
        EXPECT_TRUE(VectorNear(pData->GetDimensionCenterPt(), e.C, tolerance));
        EXPECT_TRUE(VectorNear(pData->GetTargetWitnessLineStartPt(), e.TargetWitnessStart, tolerance));
        EXPECT_TRUE(VectorNear(pData->GetOtherWitnessLineStartPt(), e.OtherWitnessStart, tolerance));
        EXPECT_NEAR(kiv::TemporaryArcDimensionUtils::GetValue(pData), e.Value, 1e-6);
        EXPECT_NEAR(pDimension->GetValue(), e.Value, 1e-6);
        EXPECT_EQ(kivtest::ValueText(pData), e.Text);
        // The text stands at the middle of the rebuilt arc, the data's middle point.
        EXPECT_TRUE(VectorNear(pDimension->GetTextPosition().GetOrigin(), e.M, tolerance));
    }

    // The shared fixture brings the document, the plan and the elevation view. This class adds a
    // view whose axes cannot be written exactly in binary, for the degenerate case that only
    // rounding could turn into an arc.
    class ArcDimensionData : public kivtest::ArcDimensionTest
    {
    protected:
        // A third view, looking along (1, 1, 0) with right (1, -1, 0) and up +Z, where the
        // projections do not come out exact.
        orra::ModelView* ObliqueView()
        {
            // The root of one half is rounded, so (h, h, 0) is only nearly a unit vector and
            // projecting along it leaves small remainders. The axes keep the handedness of the
            // elevation view: up crossed with right gives the view direction.
            const double h = std::sqrt(0.5);
            return m_document->CreateModelView(Vector3d(3.1, 7.3, 0), Vector3d(h, h, 0), Vector3d(h, -h, 0),
                                               Vector3d::UnitZ, L"Oblique");
        }
    };

    // Point in the plane z = 0, counted from +X towards +Y for positive degrees. Rows that think
    // in radians convert first: 1e-6 rad at radius 100 gives a point about 1e-4 above the X axis.
    Vector3d OnCircle(double radius, double degrees)
    {
        const double a = degrees * orra::Constants::MATH_PI / 180.0;
        return Vector3d(radius * std::cos(a), radius * std::sin(a), 0.0);
    }

    // ---- the arc kind --------------------------------------------------------------------------
    TEST_F(ArcDimensionData, ArcKindMeasuresTheSmallerAngleBetweenItsSides)
    {
        struct Case
        {
            const char* Name;
            bool Elevation;
            Vector3d Vertex;
            Vector3d XAxis;
            // A factory, so the reference is made when its row runs, and a row can choose between
            // a point and a proxy reference.
            std::function<kivtest::ReferencePtr()> Target;
            double ViewScale;
            ExpectedArc Expected;
        };
        const Vector3d x = Vector3d::UnitX;
        // Numbers behind the rows: with a point target, the arc's radius is the distance seen in
        // the view plus 52 times the view scale, and the target's witness line starts 16 times the
        // view scale beyond the target. The middle direction is the normalized sum of the target's
        // direction and the X axis. For 200 degrees that sum points to -80 degrees, so the middle
        // is 152 * (cos -80, sin -80) = (26.3945, -149.6908).
        const Case cases[] = {
            {"plan, right angle",
             false,
             {0, 0, 0},
             x,
             [] {
                 // Distance 100 gives radius 100 + 52 = 152 and a witness start at 100 + 16 = 116.
                 // The middle lies at 45 degrees: 152 * 0.70711 = 107.4802 on both axes.
                 return PointRef({0, 100, 0});
             },
             1.0,
             {{0, 152, 0}, {152, 0, 0}, {107.4802, 107.4802, 0}, {0, 0, 0}, {0, 116, 0}, {0, 0, 0}, 90, L"90.00°"}},
            {"plan, an angle near zero is measured, not taken for a full turn",
             false,
             {0, 0, 0},
             x,
             [] { return PointRef(OnCircle(100, 1e-6 * 180.0 / orra::Constants::MATH_PI)); },
             1.0,
             {{152, 0, 0}, {152, 0, 0}, {152, 0, 0}, {0, 0, 0}, {116, 0, 0}, {0, 0, 0}, 5.729578e-5, L"0.00°"}},
            {"plan, opposite sides: the middle a quarter turn from the first side about the normal",
             false,
             {0, 0, 0},
             x,
             [] {
                 // The directions (-1, 0, 0) and (1, 0, 0) add up to zero, so no bisector exists
                 // and the middle has to come from the normal: +Z crossed with X is Y, giving (0,
                 // 152, 0). Without this choice either half circle would fit.
                 return PointRef({-100, 0, 0});
             },
             1.0,
             {{-152, 0, 0}, {152, 0, 0}, {0, 152, 0}, {0, 0, 0}, {-116, 0, 0}, {0, 0, 0}, 180, L"180.00°"}},
            {"plan, sides a hair short of opposite",
             false,
             {0, 0, 0},
             x,
             [] { return PointRef(OnCircle(100, 180.0 - 1e-6 * 180.0 / orra::Constants::MATH_PI)); },
             1.0,
             {{-152, 0, 0}, {152, 0, 0}, {0, 152, 0}, {0, 0, 0}, {-116, 0, 0}, {0, 0, 0}, 179.999943, L"180.00°"}},
            {"plan, a target 200 degrees round: the smaller angle, 160",
             false,
             {0, 0, 0},
             x,
             [] { return PointRef(OnCircle(100, 200)); },
             1.0,
             {{-142.8333, -51.9871, 0},
              {152, 0, 0},
              {26.3945, -149.6908, 0},
              {0, 0, 0},
              {-109.0043, -39.6743, 0},
              {0, 0, 0},
              160,
              L"160.00°"}},
            {"plan, a target 270 degrees round: the smaller angle, 90",
             false,
             {0, 0, 0},
             x,
             [] {
                 // 270 degrees round is the same as 90 degrees the other way, so the middle lands
                 // at -45 degrees with a negative Y.
                 return PointRef({0, -100, 0});
             },
             1.0,
             {{0, -152, 0}, {152, 0, 0}, {107.4802, -107.4802, 0}, {0, 0, 0}, {0, -116, 0}, {0, 0, 0}, 90, L"90.00°"}},
            {"plan, a proxy target: radius 200 however far the target",
             false,
             {0, 0, 0},
             x,
             [] {
                 // The distance of 1000 plays no part. The radius is 200 at view scale 1, the
                 // witness line starts 36 inside it at 164, and the middle is 200 * 0.70711 =
                 // 141.4214.
                 return ProxyRef({0, 1000, 0});
             },
             1.0,
             {{0, 200, 0}, {200, 0, 0}, {141.4214, 141.4214, 0}, {0, 0, 0}, {0, 164, 0}, {0, 0, 0}, 90, L"90.00°"}},
            {"plan, view scale 2: offset 104, witness line 72",
             false,
             {0, 0, 0},
             x,
             [] {
                 // Only the offsets grow with the view scale, not the measured distance: 100 + 2 *
                 // 52 = 204 and 100 + 2 * 16 = 132.
                 return PointRef({0, 100, 0});
             },
             2.0,
             {{0, 204, 0}, {204, 0, 0}, {144.2498, 144.2498, 0}, {0, 0, 0}, {0, 132, 0}, {0, 0, 0}, 90, L"90.00°"}},
            {"plan, references off the work plane are taken where they show",
             false,
             {0, 0, 40},
             x,
             [] {
                 // The vertex at z = 40 and the target at z = -25 both drop to z = 0, so the
                 // expected points equal those of the first row. Measuring in the model instead
                 // would give a radius of about 171.
                 return PointRef({0, 100, -25});
             },
             1.0,
             {{0, 152, 0}, {152, 0, 0}, {107.4802, 107.4802, 0}, {0, 0, 0}, {0, 116, 0}, {0, 0, 0}, 90, L"90.00°"}},
            {"plan, the first side's X axis as given: out of the view plane, 45 degrees from the target",
             false,
             {0, 0, 0},
             Vector3d(1, 0, 1).Normalized(),
             [] {
                 // Positions are projected but the axis is not: the other end is 152 * (0.70711,
                 // 0, 0.70711), outside the plan. The middle lies at half of 45 degrees: 152 * cos
                 // 22.5 = 140.4297 and 152 * sin 22.5 = 58.1679.
                 return PointRef({100, 0, 0});
             },
             1.0,
             {{152, 0, 0},
              {107.4802, 0, 107.4802},
              {140.4297, 0, 58.1679},
              {0, 0, 0},
              {116, 0, 0},
              {0, 0, 0},
              45,
              L"45.00°"}},
            {"elevation, the worked case",
             true,
             {0, 300, 0},
             x,
             [] {
                 // Depth along Y, 300 for the vertex and -50 for the target, falls away. The
                 // distance seen is 400, not the 531.5 in the model, so the radius is 452 and the
                 // witness line starts at 416.
                 return PointRef({0, -50, 400});
             },
             1.0,
             {{0, 0, 452}, {452, 0, 0}, {319.6123, 0, 319.6123}, {0, 0, 0}, {0, 0, 416}, {0, 0, 0}, 90, L"90.00°"}},
            {"elevation, view scale 0.5",
             true,
             {0, 300, 0},
             x,
             [] {
                 // Half scale halves the offsets: 400 + 26 = 426 for the arc and 400 + 8 = 408 for
                 // the witness line.
                 return PointRef({0, -50, 400});
             },
             0.5,
             {{0, 0, 426}, {426, 0, 0}, {301.2275, 0, 301.2275}, {0, 0, 0}, {0, 0, 408}, {0, 0, 0}, 90, L"90.00°"}},
            {"elevation, opposite sides: the middle towards the negated view direction crossed with X",
             true,
             {0, 0, 0},
             x,
             [] {
                 // This view looks along +Y. The negated direction (0, -1, 0) crossed with X gives
                 // +Z, so the middle stands above the vertex. The sign matters: with the view
                 // direction itself the arc would hang below.
                 return PointRef({-100, 0, 0});
             },
             1.0,
             {{-152, 0, 0}, {152, 0, 0}, {0, 0, 152}, {0, 0, 0}, {-116, 0, 0}, {0, 0, 0}, 180, L"180.00°"}},
            {"elevation, a target 270 degrees round: 90",
             true,
             {0, 0, 0},
             x,
             [] {
                 return PointRef({0, 0, -100});
             },
             1.0,
             {{0, 0, -152}, {152, 0, 0}, {107.4802, 0, -107.4802}, {0, 0, 0}, {0, 0, -116}, {0, 0, 0}, 90, L"90.00°"}},
            {"elevation, a proxy target",
             true,
             {0, 0, 0},
             x,
             [] {
                 return ProxyRef({0, 0, 1000});
             },
             1.0,
             {{0, 0, 200}, {200, 0, 0}, {141.4214, 0, 141.4214}, {0, 0, 0}, {0, 0, 164}, {0, 0, 0}, 90, L"90.00°"}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            orra::ModelView* pView = c.Elevation ? m_elevationView : m_planView;
            kiv::ITemporaryArcDimension* pDimension =
                CreateArc(pView, c.Target(), VertexRef(c.Vertex, c.XAxis), c.ViewScale);
            ASSERT_NE(pDimension, nullptr);
            const kiv::TemporaryArcDimensionData* pData = Data(pDimension);
            // The data's target end is the arc end on the target reference, the second argument of
            // CreateArc; the vertex reference supplies both the centre and the other side.
            ExpectArc(pDimension, pData, c.Expected);
            EXPECT_TRUE(pDimension->IsValid());
        }
        // Checked once after the loop, so a warning from one of the rows above is enough to fail
        // the test.
        EXPECT_TRUE(Messages().empty());
    }

    // Compares the fourteen stored vectors at the helper's default tolerance instead of the
    // tables' 1e-3, among them those that ExpectArc leaves out.
    TEST_F(ArcDimensionData, WorkedArcInTheElevationStoresEveryVector)
    {
        kiv::ITemporaryArcDimension* pDimension =
            CreateArc(m_elevationView, PointRef({0, -50, 400}), VertexRef({0, 300, 0}, Vector3d::UnitX));
        const kiv::TemporaryArcDimensionData* pData = Data(pDimension);
        ASSERT_NE(pData, nullptr);
        const double h = std::sqrt(0.5);
        EXPECT_TRUE(VectorNear(pData->GetDimensionLineTargetPt(), {0, 0, 452}));
        EXPECT_TRUE(VectorNear(pData->GetDimensionLineOtherPt(), {452, 0, 0}));
        EXPECT_TRUE(VectorNear(pData->GetDimensionLineMiddlePt(), {452 * h, 0, 452 * h}));
        // The sum of the side directions (0, 0, 1) and (1, 0, 0), brought to unit length.
        EXPECT_TRUE(VectorNear(pData->GetDimensionLineMiddleDirection(), {h, 0, h}));
        EXPECT_TRUE(VectorNear(pData->GetDimensionCenterPt(), {0, 0, 0}));
        EXPECT_TRUE(VectorNear(pData->GetTargetWitnessLineStartPt(), {0, 0, 416}));
        // The witness line runs on 8 past the arc: 452 + 8 = 460. Its start at 416 leaves a gap of
        // 16 to the target at 400.
        EXPECT_TRUE(VectorNear(pData->GetTargetWitnessLineEndPt(), {0, 0, 460}));
        // No gap on this side: the line starts at the projected vertex and runs the whole way out
        // to 460.
        EXPECT_TRUE(VectorNear(pData->GetOtherWitnessLineStartPt(), {0, 0, 0}));
        EXPECT_TRUE(VectorNear(pData->GetOtherWitnessLineEndPt(), {460, 0, 0}));
        EXPECT_TRUE(VectorNear(pData->GetTargetWitnessLineDirection(), {0, 0, 1}));
        EXPECT_TRUE(VectorNear(pData->GetOtherWitnessLineDirection(), {1, 0, 0}));
        EXPECT_TRUE(VectorNear(pData->GetViewDirection(), {0, 1, 0}));
        EXPECT_TRUE(VectorNear(pData->GetRightDirection(), {1, 0, 0}));
        EXPECT_TRUE(VectorNear(pData->GetUpDirection(), {0, 0, 1}));
        EXPECT_NEAR(pDimension->GetValue(), 90.0, 1e-9);
        // The text reads along the arc's tangent at its middle, in the view plane.
        const orra::Coordinate3d textFrame = pDimension->GetTextPosition();
        EXPECT_TRUE(VectorNear(textFrame.GetOrigin(), {452 * h, 0, 452 * h}));
        // Perpendicular to the middle direction, as h * h - h * h = 0. Of the two tangents it is
        // the one pointing to the view's right, so the text does not stand upside down.
        EXPECT_TRUE(VectorNear(textFrame.GetX(), {h, 0, -h}));
    }

    // The first side's X axis is used as given: one twice unit length puts the other end of the
    // arc twice as far from the vertex, and the arc through the ends and the middle measures what
    // it measures.
    TEST_F(ArcDimensionData, AnXAxisOfAnotherLengthIsTakenAsGiven)
    {
        kiv::ITemporaryArcDimension* pDimension =
            CreateArc(m_planView, PointRef({0, 100, 0}), VertexRef({0, 0, 0}, Vector3d(2, 0, 0)));
        const kiv::TemporaryArcDimensionData* pData = Data(pDimension);
        ASSERT_NE(pData, nullptr);
        EXPECT_TRUE(pData->GetIsValid());
        EXPECT_TRUE(VectorNear(pData->GetDimensionLineTargetPt(), {0, 152, 0}));
        // The radius 152 is multiplied by the axis as it stands: 152 * 2 = 304. The witness line's
        // end follows in the same way, 160 * 2 = 320.
        EXPECT_TRUE(VectorNear(pData->GetDimensionLineOtherPt(), {304, 0, 0}));
        // The sum (0, 1, 0) + (2, 0, 0) leans towards the longer side, so this is no longer the
        // bisector at 45 degrees.
        EXPECT_TRUE(VectorNear(pData->GetDimensionLineMiddleDirection(), Vector3d(2, 1, 0).Normalized()));
        EXPECT_TRUE(VectorNear(pData->GetOtherWitnessLineEndPt(), {320, 0, 0}));
        // The arc is rebuilt from (0, 152), (135.95, 67.98) and (304, 0). These lie almost on a
        // line, so their circle has a radius of about 1009 and the chord of 339.9 spans only
        // 19.387 degrees, although the sides stand at 90.
        EXPECT_NEAR(pDimension->GetValue(), 19.387448, 1e-6);
        // The text takes the middle of the rebuilt arc, which here differs from the stored middle
        // point (135.95, 67.98). The two agree only when the ends are equally far from the centre.
        EXPECT_TRUE(VectorNear(pDimension->GetTextPosition().GetOrigin(), {145.5555, 63.1110, 0}, 1e-3));
    }

    // ---- the three-point kind ------------------------------------------------------------------
    TEST_F(ArcDimensionData, ThreePointKindFollowsTheArcThroughItsOnArcPoint)
    {
        struct Case
        {
            const char* Name;
            bool Elevation;
            Vector3d Start;
            Vector3d End;
            // Chooses which of the two arcs between start and end is measured; together with them
            // it also fixes the circle.
            Vector3d OnArc;
            double ViewScale;
            ExpectedArc Expected;
        };
        // Coordinate of the point at 45 degrees on the circle of radius 100, about 70.71.
        const double r = 100 * std::sqrt(0.5);
        // Centre and radius come from the circle through the three projected points; both witness
        // lines then start 16 times the view scale outside it. With start at 0, end at 90 and the
        // on-arc point at 180 degrees, the sweep runs backwards through 270 degrees, and its
        // middle lies at -135: (-107.4802, -107.4802). For the near full turn, half the sweep of
        // 359.9427 degrees ends just short of (-152, 0), at y = 152 * 0.0005 = 0.0760.
        const Case cases[] = {
            {"plan, a quarter circle",
             false,
             {100, 0, 0},
             {0, 100, 0},
             {r, r, 0},
             1.0,
             {{152, 0, 0}, {0, 152, 0}, {107.4802, 107.4802, 0}, {0, 0, 0}, {116, 0, 0}, {0, 116, 0}, 90, L"90.00°"}},
            {"plan, the on-arc point on the far side: the longer arc, 270",
             false,
             {100, 0, 0},
             {0, 100, 0},
             {-100, 0, 0},
             1.0,
             {{152, 0, 0},
              {0, 152, 0},
              {-107.4802, -107.4802, 0},
              {0, 0, 0},
              {116, 0, 0},
              {0, 116, 0},
              270,
              L"270.00°"}},
            {"plan, a half circle",
             false,
             {100, 0, 0},
             {-100, 0, 0},
             {0, 100, 0},
             1.0,
             {{152, 0, 0}, {-152, 0, 0}, {0, 152, 0}, {0, 0, 0}, {116, 0, 0}, {-116, 0, 0}, 180, L"180.00°"}},
            {"plan, all but a full turn",
             false,
             {100, 0, 0},
             OnCircle(100, -0.001 * 180.0 / orra::Constants::MATH_PI),
             {-100, 0, 0},
             1.0,
             {{152, 0, 0},
              {151.9999, -0.1520, 0},
              {-152, 0.0760, 0},
              {0, 0, 0},
              {116, 0, 0},
              {115.9999, -0.1160, 0},
              360.0 - 0.001 * 180.0 / orra::Constants::MATH_PI,
              L"359.94°"}},
            {"plan, a sliver of an arc",
             false,
             {100, 0, 0},
             OnCircle(100, 1e-4 * 180.0 / orra::Constants::MATH_PI),
             OnCircle(100, 0.5e-4 * 180.0 / orra::Constants::MATH_PI),
             1.0,
             {{152, 0, 0},
              {152, 0.0152, 0},
              {152, 0.0076, 0},
              {0, 0, 0},
              {116, 0, 0},
              {116, 0.0116, 0},
              1e-4 * 180.0 / orra::Constants::MATH_PI,
              L"0.01°"}},
            {"plan, references off the work plane are taken where they show",
             false,
             {100, 0, 30},
             {0, 100, -5},
             {r, r, 12},
             1.0,
             {{152, 0, 0}, {0, 152, 0}, {107.4802, 107.4802, 0}, {0, 0, 0}, {116, 0, 0}, {0, 116, 0}, 90, L"90.00°"}},
            {"elevation, the worked case",
             true,
             {600, 0, 0},
             {0, 0, 600},
             {-600, 0, 0},
             1.0,
             {{652, 0, 0},
              {0, 0, 652},
              {-461.0336, 0, -461.0336},
              {0, 0, 0},
              {616, 0, 0},
              {0, 0, 616},
              270,
              L"270.00°"}},
            {"elevation, view scale 2",
             true,
             {600, 0, 0},
             {0, 0, 600},
             {-600, 0, 0},
             2.0,
             {{704, 0, 0},
              {0, 0, 704},
              {-497.8032, 0, -497.8032},
              {0, 0, 0},
              {632, 0, 0},
              {0, 0, 632},
              270,
              L"270.00°"}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            orra::ModelView* pView = c.Elevation ? m_elevationView : m_planView;
            // The start reference comes first and lands in the target fields of the data, the end
            // reference in the other fields.
            kiv::ITemporaryArcBy3PtsDimension* pDimension =
                CreateArc3Pts(pView, PointRef(c.Start), PointRef(c.End), PointRef(c.OnArc), c.ViewScale);
            ASSERT_NE(pDimension, nullptr);
            ExpectArc(pDimension, Data(pDimension), c.Expected);
            EXPECT_TRUE(pDimension->IsValid());
        }
        EXPECT_TRUE(Messages().empty());
    }

    TEST_F(ArcDimensionData, WorkedThreePointArcInTheElevationStoresEveryVector)
    {
        kiv::ITemporaryArcBy3PtsDimension* pDimension =
            CreateArc3Pts(m_elevationView, PointRef({600, 0, 0}), PointRef({0, 0, 600}), PointRef({-600, 0, 0}));
        const kiv::TemporaryArcDimensionData* pData = Data(pDimension);
        ASSERT_NE(pData, nullptr);
        const double h = std::sqrt(0.5);
        EXPECT_TRUE(VectorNear(pData->GetDimensionLineTargetPt(), {652, 0, 0}));
        EXPECT_TRUE(VectorNear(pData->GetDimensionLineOtherPt(), {0, 0, 652}));
        // Half of the 270 degrees is 135, counted from +X away from the end point at +Z, so both
        // coordinates are negative: 652 * 0.70711 = 461.0336.
        EXPECT_TRUE(VectorNear(pData->GetDimensionLineMiddlePt(), {-652 * h, 0, -652 * h}));
        EXPECT_TRUE(VectorNear(pData->GetDimensionLineMiddleDirection(), {-h, 0, -h}));
        EXPECT_TRUE(VectorNear(pData->GetDimensionCenterPt(), {0, 0, 0}));
        EXPECT_TRUE(VectorNear(pData->GetTargetWitnessLineStartPt(), {616, 0, 0}));
        EXPECT_TRUE(VectorNear(pData->GetTargetWitnessLineEndPt(), {660, 0, 0}));
        // Both sides have a real point here, so this line keeps the gap of 16 as well, unlike the
        // arc kind's line from the vertex.
        EXPECT_TRUE(VectorNear(pData->GetOtherWitnessLineStartPt(), {0, 0, 616}));
        EXPECT_TRUE(VectorNear(pData->GetOtherWitnessLineEndPt(), {0, 0, 660}));
        EXPECT_TRUE(VectorNear(pData->GetTargetWitnessLineDirection(), {1, 0, 0}));
        EXPECT_TRUE(VectorNear(pData->GetOtherWitnessLineDirection(), {0, 0, 1}));
        EXPECT_TRUE(VectorNear(pData->GetViewDirection(), {0, 1, 0}));
        EXPECT_TRUE(VectorNear(pData->GetRightDirection(), {1, 0, 0}));
        EXPECT_TRUE(VectorNear(pData->GetUpDirection(), {0, 0, 1}));
        EXPECT_NEAR(pDimension->GetValue(), 270.0, 1e-9);
        EXPECT_EQ(kivtest::ValueText(pData), L"270.00°");
        EXPECT_TRUE(VectorNear(pDimension->GetTextPosition().GetOrigin(), {-461.0336, 0, -461.0336}, 1e-4));
    }

    // ---- silent failures -----------------------------------------------------------------------
    // Data marked valid always rebuilds its arc: whatever would not is refused without a warning,
    // in every view, the data left as Clear left it.
    TEST_F(ArcDimensionData, DegenerateGeometryFailsSilentlyInEveryView)
    {
        struct Case
        {
            const char* Name;
            // Deferred so that the dimension is made inside the loop, after the warnings are
            // cleared; a warning given during creation then counts against its own row.
            std::function<kiv::ITemporaryDimension*()> Create;
        };
        orra::ModelView* pOblique = ObliqueView();
        // Below the largest double, about 1.8e308, so the coordinates are finite; only the
        // difference between big and -big, 3e308, overflows.
        const double big = 1.5e308;
        const Case cases[] = {
            {"arc: the target projects onto the vertex",
             [&] {
                 // Height 77 lies along the plan's view direction and vanishes in the projection,
                 // leaving distance 0 and no direction for the target side.
                 return CreateArc(m_planView, PointRef({0, 0, 77}), VertexRef({0, 0, 0}, Vector3d::UnitX));
             }},
            {"arc: the target lies along the first side",
             [&] {
                 // Both sides point the same way, so both ends and the middle fall on (152, 0, 0),
                 // and one point fixes no circle.
                 return CreateArc(m_planView, PointRef({100, 0, 0}), VertexRef({0, 0, 0}, Vector3d::UnitX));
             }},
            {"arc: the target lies along a first side twice unit length",
             [&] {
                 // Here the ends are apart, at 152 and 304, but the middle lies on the same line.
                 // Comparing the ends alone would not catch it.
                 return CreateArc(m_planView, PointRef({100, 0, 0}), VertexRef({0, 0, 0}, {2, 0, 0}));
             }},
            {"arc: an angle within the tolerance of zero",
             [&] {
                 // 1e-8 over 100 is an angle of 1e-10 rad. The 1e-6 rad of the near-zero row in
                 // the valid cases must still be measured, so the tolerance lies between the two.
                 return CreateArc(m_planView, PointRef({100, 1e-8, 0}), VertexRef({0, 0, 0}, Vector3d::UnitX));
             }},
            {"arc: along the first side in a view whose projections are not exact",
             [&]
             {
                 // The target stands off the vertex along the right direction, then along the view
                 // direction, which the projection takes away again.
                 const Vector3d vertex(1.7, 2.9, 50);
                 // In exact arithmetic the projected target is on the first side. Rounding in h
                 // may leave it a hair off, and that remainder must not be measured as an angle.
                 const Vector3d target =
                     vertex + pOblique->GetRightDirection() * 100.0 + pOblique->GetViewDirection() * 33.3;
                 return CreateArc(pOblique, PointRef(target), VertexRef(vertex, pOblique->GetRightDirection()));
             }},
            {"arc: a tiny angle far from the origin, whose middle point rounds off the arc",
             [&]
             {
                 // 500 m from the origin, 1e-9 rad between the sides of a vertex 0.84 from the target:
                 // the stored points would rebuild into another circle (0.35 degrees).
                 const Vector3d vertex(-436367.31490160676, -403222.63745106832, 0);
                 // With a radius near 53 and this angle, the arc bulges from its chord by roughly
                 // 1e-17, while neighbouring doubles near 436367 are about 6e-11 apart. Rounding
                 // alone would then decide the curvature, so a check on the angle is not enough.
                 const double a = 0.84114456504811064;
                 const double theta = 1.0410472114378949e-09;
                 const double d = 0.83756001803212998;
                 return CreateArc(m_planView,
                                  PointRef(vertex + Vector3d(std::cos(a + theta), std::sin(a + theta), 0) * d),
                                  VertexRef(vertex, {std::cos(a), std::sin(a), 0}));
             }},
            {"arc: a first side of no length",
             [&] {
                 // The other end would be 152 times zero, the vertex itself, so the first side has
                 // no direction to measure from.
                 return CreateArc(m_planView, PointRef({0, 100, 0}), VertexRef({0, 0, 0}, Vector3d::Zero));
             }},
            {"arc: a first side half unit length, opposite the target: no middle off the sides",
             [&] {
                 // (1, 0, 0) + (-0.5, 0, 0) does not cancel; it still points along the target's
                 // side, so the middle would fall on the target end. With a unit axis the sum is
                 // zero, and the quarter turn about the normal applies instead.
                 return CreateArc(m_planView, PointRef({100, 0, 0}), VertexRef({0, 0, 0}, {-0.5, 0, 0}));
             }},
            {"arc: a proxy target at view scale 0 gives an arc of no size",
             [&] {
                 return CreateArc(m_planView, ProxyRef({0, 100, 0}), VertexRef({0, 0, 0}, Vector3d::UnitX), 0.0);
             }},
            {"arc: a view scale that cancels the radius",
             [&] {
                 // 104 + 52 * -2 = 0: the offset eats up the whole distance and the points fall
                 // together on the vertex.
                 return CreateArc(m_planView, PointRef({0, 104, 0}), VertexRef({0, 0, 0}, Vector3d::UnitX), -2.0);
             }},
            {"arc: a view scale that is no number",
             [&] {
                 return CreateArc(m_elevationView, PointRef({0, 0, 100}), VertexRef({0, 0, 0}, Vector3d::UnitX), kNaN);
             }},
            {"arc: a view scale whose offset overflows",
             [&] {
                 // 52 * 1e307 = 5.2e308 is beyond the range of double, so the radius becomes
                 // infinite although the scale itself is finite.
                 return CreateArc(m_planView, PointRef({0, 100, 0}), VertexRef({0, 0, 0}, Vector3d::UnitX), 1e307);
             }},
            {"arc: references whose distance overflows",
             [&] {
                 return CreateArc(m_planView, PointRef({big, 0, 0}), VertexRef({-big, 0, 0}, Vector3d::UnitY));
             }},
            {"three points: start and end alike",
             [&] {
                 // Only two distinct points remain, and many circles pass through two points.
                 return CreateArc3Pts(m_planView, PointRef({100, 0, 0}), PointRef({100, 0, 0}), PointRef({0, 100, 0}));
             }},
            {"three points: start and end meet in the view, not in the model",
             [&] {
                 // The points are 12 apart in the model, but that is depth. After projection they
                 // differ by 1e-12 in Z, so coincidence has to be judged on the projected points.
                 return CreateArc3Pts(m_elevationView, PointRef({100, 5, 0}), PointRef({100, -7, 1e-12}),
                                      PointRef({0, 0, 100}));
             }},
            {"three points: a view scale that cancels the radius",
             [&] {
                 return CreateArc3Pts(m_planView, PointRef({104, 0, 0}), PointRef({0, 104, 0}), PointRef({-104, 0, 0}),
                                      -2.0);
             }},
            {"three points: a view scale that is no number",
             [&] {
                 return CreateArc3Pts(m_elevationView, PointRef({100, 0, 0}), PointRef({0, 0, 100}),
                                      PointRef({-100, 0, 0}), kNaN);
             }},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            kivtest::ClearWarnings();
            kiv::ITemporaryDimension* pDimension = c.Create();
            ASSERT_NE(pDimension, nullptr) << "the dimension is made, invalid";
            ExpectCleared(Data(pDimension));
            EXPECT_FALSE(pDimension->IsValid());
            EXPECT_TRUE(Messages().empty());
            // Read last on purpose: computing a value from cleared data can warn by itself, which
            // would spoil the check that the failure was silent.
            EXPECT_TRUE(std::isfinite(pDimension->GetValue()));
        }
    }

    // ---- failures with a warning ---------------------------------------------------------------
    TEST_F(ArcDimensionData, FailuresWarnAndLeaveTheDataCleared)
    {
        struct Case
        {
            const char* Name;
            bool ThreePoint;
            // Breaks the valid dimension and recomputes it.
            std::function<void(kiv::ITemporaryDimension*)> Break;
            // The exact warnings in the order they are given; a missing, extra or swapped one
            // fails the row.
            std::vector<std::wstring> Messages;
        };
        // An unchecked downcast: a row may use arc only with ThreePoint false and arc3 only with
        // ThreePoint true.
        auto arc = [](kiv::ITemporaryDimension* p) { return static_cast<kiv::ITemporaryArcDimension*>(p); };
        auto arc3 = [](kiv::ITemporaryDimension* p) { return static_cast<kiv::ITemporaryArcBy3PtsDimension*>(p); };
        // Needed where the host or the document changes behind the dimension's back. The rows that
        // replace a reference do without it, as the setter recomputes by itself; a second pass
        // would repeat the warning.
        auto update = [](kiv::ITemporaryDimension* p) { p->Update(); };
        const Case cases[] = {
            {"arc: no target reference",
             false,
             [&](kiv::ITemporaryDimension* p) { arc(p)->SetTargetRef({}); },
             {L"pTargetRef为空"}},
            {"arc: no other reference",
             false,
             [&](kiv::ITemporaryDimension* p) { arc(p)->SetOtherRef({}); },
             {L"pOtherRef为空"}},
            {"arc: no view",
             false,
             [&](kiv::ITemporaryDimension* p)
             {
                 m_document->DeleteElement(m_planView->GetElementId());
                 // Null is the sign for the loop to make a new plan view; the old pointer must not
                 // be used after the deletion.
                 m_planView = nullptr;
                 update(p);
             },
             {L"pModelView为空"}},
            {"arc: no work plane",
             false,
             [&](kiv::ITemporaryDimension* p)
             {
                 // The switch is static and stays on after this row, so the loop has to reset it
                 // before another dimension is made. Two warnings are expected: one where the
                 // plane is missing, then one from the caller that got no centre.
                 orra::IPlane::SetCreateFails(true);
                 update(p);
             },
             {L"opWorkPlane为空", L"圆心计算失败"}},
            {"arc: a projection fails",
             false,
             [&](kiv::ITemporaryDimension* p)
             {
                 orra::AlgorithmProject::SetPointProjectionFails(true);
                 update(p);
             },
             {L"投影失败", L"圆心计算失败"}},
            {"three points: no start reference",
             true,
             [&](kiv::ITemporaryDimension* p) { arc3(p)->SetStartRef({}); },
             {L"pStartRef为空"}},
            {"three points: no end reference",
             true,
             [&](kiv::ITemporaryDimension* p) { arc3(p)->SetEndRef({}); },
             {L"pEndRef为空"}},
            {"three points: no on-arc reference",
             true,
             [&](kiv::ITemporaryDimension* p) { arc3(p)->SetOnArcRef({}); },
             {L"pOnArcRef为空"}},
            {"three points: no view",
             true,
             [&](kiv::ITemporaryDimension* p)
             {
                 m_document->DeleteElement(m_planView->GetElementId());
                 m_planView = nullptr;
                 update(p);
             },
             {L"pModelView为空"}},
            {"three points: no work plane",
             true,
             [&](kiv::ITemporaryDimension* p)
             {
                 // The same fault as for the arc kind, but with a single warning: the three-point
                 // computation adds no message about the centre.
                 orra::IPlane::SetCreateFails(true);
                 update(p);
             },
             {L"opWorkPlane为空"}},
            {"three points: a projection fails",
             true,
             [&](kiv::ITemporaryDimension* p)
             {
                 orra::AlgorithmProject::SetPointProjectionFails(true);
                 update(p);
             },
             {L"投影失败"}},
            {"three points: collinear points keep the warning",
             true,
             [&](kiv::ITemporaryDimension* p) {
                 // (50, 50) lies on the line x + y = 100 through start and end. Unlike the
                 // degenerate cases that fail silently, this one must warn.
                 arc3(p)->SetOnArcRef(PointRef({50, 50, 0}));
             },
             {L"生成圆弧失败"}},
            {"three points: the host makes no arc",
             true,
             [&](kiv::ITemporaryDimension* p)
             {
                 // The three points are good here; only the host's refusal to build the arc leads
                 // to the warning, the same one as for collinear points.
                 orra::IArc3d::SetCreateFails(true);
                 update(p);
             },
             {L"生成圆弧失败"}},
            {"three points: points whose circle overflows",
             true,
             [&](kiv::ITemporaryDimension* p) {
                 // Finite coordinates, but their squares of about 1e600 exceed the range of double
                 // while the circle is worked out.
                 arc3(p)->SetOnArcRef(PointRef({1e300, 1e300, 0}));
             },
             {L"生成圆弧失败"}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            // Switches left on by an earlier row that stopped early would break the valid
            // dimension made below.
            kivtest::ResetHostFailureSwitches();
            // A row that deleted the plan view leaves a new one for the next.
            if (m_planView == nullptr)
                m_planView = kivtest::CreatePlanView(*m_document);
            // The two Create helpers return different pointer types. Casting one to the base gives
            // the conditional operator a common type to which the other converts.
            kiv::ITemporaryDimension* pDimension =
                c.ThreePoint ? static_cast<kiv::ITemporaryDimension*>(CreateArc3Pts(
                                   m_planView, PointRef({100, 0, 0}), PointRef({0, 100, 0}), PointRef({-100, 0, 0})))
                             : CreateArc(m_planView, PointRef({0, 100, 0}), VertexRef({0, 0, 0}, Vector3d::UnitX));
            ASSERT_NE(pDimension, nullptr);
            // Proves the starting state, so that the cleared data found later is the work of Break
            // and not of a creation that had already failed.
            ASSERT_TRUE(Data(pDimension)->GetIsValid());
            kivtest::ClearWarnings();
            c.Break(pDimension);
            EXPECT_EQ(Messages(), c.Messages);
            ExpectCleared(Data(pDimension));
            // The host works again before validity is asked, so the answer must come from the
            // failed computation and not from a switch still on.
            kivtest::ResetHostFailureSwitches();
            EXPECT_FALSE(pDimension->IsValid());
        }
    }

    // The routine that met a failure is the one its warning names.
    TEST_F(ArcDimensionData, AFailureIsWarnedUnderTheRoutineThatMetIt)
    {
        // Made while the host still works; the switch goes on afterwards, so that the warnings
        // come from the single Update.
        kiv::ITemporaryArcDimension* pDimension =
            CreateArc(m_planView, PointRef({0, 100, 0}), VertexRef({0, 0, 0}, Vector3d::UnitX));
        orra::AlgorithmProject::SetPointProjectionFails(true);
        kivtest::ClearWarnings();
        pDimension->Update();
        // ASSERT, because the lines below index both entries. The inner routine warns first, then
        // the caller that gives up on its result.
        ASSERT_EQ(kivtest::Warnings().size(), 2u);
        EXPECT_EQ(kivtest::Warnings()[0].Function, L"CalcDirsByArc");
        EXPECT_EQ(kivtest::Warnings()[1].Function, L"kiv::TemporaryArcDimensionData::InitByArcDimension");
        EXPECT_EQ(kivtest::Warnings()[1].File, L"KivTemporaryArcDimensionData.cpp");
    }

    // ---- what the data is computed for ---------------------------------------------------------
    TEST_F(ArcDimensionData, OnlyTheTwoArcKindsAreComputed)
    {
        orra::OwnerPtr<kiv::TemporaryArcDimensionData> opData = kiv::TemporaryArcDimensionData::Create();
        // Set by hand, so that a refusal which cleared the data or reset the flag would show at
        // the end.
        opData->SetIsValid(true);
        kiv::ITemporaryLengthDimension* pLength = kiv::ITemporaryLengthDimension::Create(
            m_planView, PointRef({0, 0, 0}), PointRef({100, 0, 0}), 1.0, kiv::TemporaryDimensionDrivedType::Default,
            orra::ElementId::InvalidID, false);
        ASSERT_NE(pLength, nullptr);
        kivtest::ClearWarnings();
        // A length dimension and null are refused in the same way: the result is false, with one
        // warning, before the data is touched.
        EXPECT_FALSE(opData->InitData(Base(pLength)));
        EXPECT_FALSE(opData->InitData(nullptr));
        EXPECT_EQ(Messages(), (std::vector<std::wstring>{L"异常标注类型", L"异常标注类型"}));
        EXPECT_TRUE(opData->GetIsValid()) << "a dimension of another kind leaves the flag as it was";
        // The data answers its own name only, not its base's.
        EXPECT_EQ(opData->QueryObject(kiv::TemporaryArcDimensionData::ClassType()), opData.get());
        // The query matches the exact class only. Code that wants the base type has to use the
        // ordinary C++ conversion, as asking by the base's class gives null.
        EXPECT_EQ(opData->QueryObject(kiv::TemporaryDimensionData::ClassType()), nullptr);
    }

    // The computation writes the fourteen vectors in property order, then the flag; the clear
    // before it does the same with zeros.
    TEST_F(ArcDimensionData, AnUpdateClearsThenWritesEveryVectorAndTheFlag)
    {
        kiv::ITemporaryArcDimension* pDimension =
            CreateArc(m_planView, PointRef({0, 100, 0}), VertexRef({0, 0, 0}, Vector3d::UnitX));
        // Drops the writes recorded while the dimension was created, leaving only those of the
        // Update below.
        orra::NdbDataChangeUtils::ClearRecords();
        pDimension->Update();
        // Fourteen vectors and the flag make 15 writes for the clear and 15 for the result. A new
        // stored property, or a write skipped because the value is unchanged, would alter this
        // count.
        EXPECT_EQ(orra::NdbDataChangeUtils::GetKindsFor(Data(pDimension)), kivtest::NotifiedWrites(15 + 15));
    }

    // ---- the value of data that rebuilds no arc ------------------------------------------------
    TEST_F(ArcDimensionData, DataThatRebuildsNoArcIsWorthZero)
    {
        orra::OwnerPtr<kiv::TemporaryArcDimensionData> opCleared = kiv::TemporaryArcDimensionData::Create();
        // With the vectors at zero the ends and the middle coincide, so no arc can be rebuilt from
        // them.
        opCleared->Clear();
        struct Case
        {
            const char* Name;
            // Borrowed pointer; opCleared owns the data and outlives the table.
            const kiv::TemporaryArcDimensionData* Data;
            const wchar_t* Message;
        };
        const Case cases[] = {
            {"no data", nullptr, L"pDimensionData为空"},
            {"cleared data", opCleared.get(), L"opDimArc创建失败"},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            kivtest::ClearWarnings();
            EXPECT_EQ(kiv::TemporaryArcDimensionUtils::GetValue(c.Data), 0.0);
            EXPECT_FALSE(kiv::TemporaryArcDimensionUtils::CreateGraphicsText(c.Data));
            // The same text twice: once from GetValue and once from CreateGraphicsText, as both
            // rebuild the arc and warn for themselves.
            EXPECT_EQ(Messages(), (std::vector<std::wstring>{c.Message, c.Message}));
        }
    }
}
