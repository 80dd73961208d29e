// The host's vector and coordinate-system arithmetic at the edges of the double range, and its
// indexed accessors given bad indices.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "KivVectorNear.h"
#include "OrraCoordinate3d.h"
#include "OrraMathUtils.h"
#include "OrraMatrix4d.h"
#include "OrraVector.h"

namespace
{
    using orra::Coordinate3d;
    using orra::Matrix4d;
    using orra::Vector3d;
    using orra::Vector3dUtils;

    // Inputs for the non-finite cases; the tests expect infinity to be handled as a direction or
    // refused, and NaN to show up in the answer or be refused.
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    // The component of a unit vector halfway between two axes, about 0.7071; the next constant is
    // the same for three axes, about 0.5774.
    const double kHalfRoot2 = std::sqrt(0.5);
    const double kThirdRoot3 = 1.0 / std::sqrt(3.0);

    // ---------------------------------------------------------------------------------------------
    // Vector length and normalisation

    TEST(HostVector, LengthAndNormalizeHoldOverTheWholeDoubleRange)
    {
        struct Case
        {
            const char* Name;
            Vector3d Input;
            double Length;      // expected, relative tolerance 1e-15 (exact for 0 and inf)
            Vector3d Direction; // what Normalize leaves
        };
        // Length and direction are separate answers: (1.5e308, 1.5e308, 0) is about 2.12e308 long,
        // beyond the largest double, so its length is infinity while its direction is still exact.
        // Among infinite components only the infinite ones count, each as plus or minus one:
        // (-inf, 5, inf) becomes (-1, 0, 1) divided by the root of 2. Vectors not longer than
        // DOUBLE_EPS stay as they are, so 1e-9 is left alone and 2e-9 becomes a unit vector.
        const Case cases[] = {
            {"ordinary", Vector3d(3, 4, 0), 5.0, Vector3d(0.6, 0.8, 0)},
            {"squares would overflow", Vector3d(3e200, -4e200, 0), 5e200, Vector3d(0.6, -0.8, 0)},
            {"near the largest double", Vector3d(1e308, 1e308, 1e308), std::sqrt(3.0) * 1e308,
             Vector3d(kThirdRoot3, kThirdRoot3, kThirdRoot3)},
            {"largest double", Vector3d(0, std::numeric_limits<double>::max(), 0), std::numeric_limits<double>::max(),
             Vector3d(0, 1, 0)},
            {"finite, longer than the largest double", Vector3d(1.5e308, 1.5e308, 0), kInf,
             Vector3d(kHalfRoot2, kHalfRoot2, 0)},
            {"finite, longer than the largest double, mixed signs", Vector3d(-1.6e308, 1.2e308, 0), kInf,
             Vector3d(-0.8, 0.6, 0)},
            {"squares would underflow, too short to normalise", Vector3d(3e-170, 0, 4e-170), 5e-170,
             Vector3d(3e-170, 0, 4e-170)},
            {"smallest subnormal", Vector3d(0, 0, 5e-324), 5e-324, Vector3d(0, 0, 5e-324)},
            {"just longer than DOUBLE_EPS", Vector3d(0, 2e-9, 0), 2e-9, Vector3d(0, 1, 0)},
            {"not longer than DOUBLE_EPS", Vector3d(1e-9, 0, 0), 1e-9, Vector3d(1e-9, 0, 0)},
            {"zero", Vector3d(0, 0, 0), 0.0, Vector3d(0, 0, 0)},
            {"one infinite component", Vector3d(kInf, 7, -3), kInf, Vector3d(1, 0, 0)},
            {"two infinite components of opposite signs", Vector3d(-kInf, 5, kInf), kInf,
             Vector3d(-kHalfRoot2, 0, kHalfRoot2)},
            {"every component infinite", Vector3d(kInf, -kInf, kInf), kInf,
             Vector3d(kThirdRoot3, -kThirdRoot3, kThirdRoot3)},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            const double length = c.Input.Length();
            // Zero and infinity need an exact comparison because 0 / 0 and inf / inf are NaN. The
            // others are compared as a ratio, since one absolute tolerance cannot suit both 5e-170
            // and 5e200.
            if (c.Length == 0.0 || std::isinf(c.Length))
                EXPECT_EQ(length, c.Length);
            else
                EXPECT_NEAR(length / c.Length, 1.0, 1e-15);

            Vector3d v = c.Input;
            const double answered = v.Normalize();
            // Normalize returns the length from before the change, also when the vector is too
            // short to be changed.
            EXPECT_EQ(answered, length);
            EXPECT_TRUE(v.IsFinite());
            EXPECT_TRUE(kivtest::VectorNear(v, c.Direction, 1e-15));
            EXPECT_TRUE(kivtest::VectorNear(c.Input.Normalized(), c.Direction, 1e-15));
        }
    }

    // A caller can detect the NaN from the returned length, and the components stay as they were
    // instead of all turning into NaN.
    TEST(HostVector, NaNComponentAnswersNaNAndIsLeftAlone)
    {
        Vector3d v(kNaN, 1, 0);
        EXPECT_TRUE(std::isnan(v.Length()));
        EXPECT_TRUE(std::isnan(v.Normalize()));
        EXPECT_TRUE(std::isnan(v.x));
        EXPECT_EQ(v.y, 1.0);
        EXPECT_EQ(v.z, 0.0);
        // Not zero either: a NaN length is never within a tolerance.
        EXPECT_FALSE(Vector3d(0, kNaN, 0).IsZero());
    }

    // The length of (3e-170, 4e-170, 0) is 5e-170, which lies within 1e-169 but not within 4e-170.
    // Summing squares would give zero and wrongly pass the second tolerance.
    TEST(HostVector, IsZeroFollowsTheRobustLength)
    {
        EXPECT_FALSE(Vector3d(1e300, 1e300, 0).IsZero(1e299));
        EXPECT_TRUE(Vector3d(3e-170, 4e-170, 0).IsZero(1e-169));
        EXPECT_FALSE(Vector3d(3e-170, 4e-170, 0).IsZero(4e-170));
        EXPECT_FALSE(Vector3d(0, -kInf, 0).IsZero());
    }

    // ---------------------------------------------------------------------------------------------
    // Coordinate systems from axes

    struct FrameCase
    {
        const char* Name;
        // The expected axes, already of unit length, whatever the lengths of the inputs.
        Vector3d X, Y, Z;
    };

    // The origin is compared exactly because it is only stored; the axes are computed, so they get
    // a tolerance.
    void ExpectFrame(const Coordinate3d& frame, const Vector3d& origin, const FrameCase& expected)
    {
        EXPECT_EQ(frame.GetOrigin(), origin);
        EXPECT_TRUE(kivtest::VectorNear(frame.GetX(), expected.X, 1e-12));
        EXPECT_TRUE(kivtest::VectorNear(frame.GetY(), expected.Y, 1e-12));
        EXPECT_TRUE(kivtest::VectorNear(frame.GetZ(), expected.Z, 1e-12));
    }

    // Along is the part of v in the axis direction and Rest is what remains, so the two add up to
    // v in each row.
    TEST(HostVector, DecomposeSplitsAlongTheAxisDirectionWhateverItsLength)
    {
        struct Case
        {
            const char* Name;
            Vector3d Axis;
            Vector3d Along;
            Vector3d Rest;
        };
        const Vector3d v(3, 4, 5);
        // For the axis (1.5e308, 1.5e308, 0) the unit direction is about (0.7071, 0.7071, 0); v
        // projects on it with 7 * 0.7071 = 4.95, giving (3.5, 3.5, 0) along and (-0.5, 0.5, 5) as
        // rest. An axis pointing against v gives the same split as its opposite, because the sign
        // enters twice. An axis too short to have a direction puts all of v in the rest.
        const Case cases[] = {
            {"long axis", Vector3d(0, 0, 2), Vector3d(0, 0, 5), Vector3d(3, 4, 0)},
            {"unit axis", Vector3d(1, 0, 0), Vector3d(3, 0, 0), Vector3d(0, 4, 5)},
            {"axis against", Vector3d(0, -1e-3, 0), Vector3d(0, 4, 0), Vector3d(3, 0, 5)},
            {"axis longer than the largest double", Vector3d(1.5e308, 1.5e308, 0), Vector3d(3.5, 3.5, 0),
             Vector3d(-0.5, 0.5, 5)},
            {"axis not longer than DOUBLE_EPS", Vector3d(1e-10, 0, 0), Vector3d(0, 0, 0), v},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            Vector3d along;
            Vector3d rest;
            Vector3dUtils::Decompose(v, c.Axis, along, rest);
            EXPECT_TRUE(kivtest::VectorNear(along, c.Along, 1e-12));
            EXPECT_TRUE(kivtest::VectorNear(rest, c.Rest, 1e-12));
        }
        // NaN equals nothing, so this case cannot be a table row. Both outputs must be non-finite;
        // treating the axis as too short would give zero and v, which look like a valid answer.
        Vector3d along;
        Vector3d rest;
        Vector3dUtils::Decompose(v, Vector3d(kNaN, 1, 0), along, rest);
        EXPECT_FALSE(along.IsFinite());
        EXPECT_FALSE(rest.IsFinite());
    }

    // X keeps its direction, Y loses its part along X, and Z is X cross Y. If the pair cannot span
    // a plane, the frame takes all three world axes, even when one input was usable, but keeps the
    // given origin.
    TEST(HostCoordinate3d, AxesCountByDirectionWhateverTheirLength)
    {
        struct Case
        {
            FrameCase Expected;
            Vector3d XAxis, YAxis;
        };
        // The expected axes of the fallback rows; the name is empty because those rows take only
        // the axes and bring their own names.
        const FrameCase world{"", Vector3d::UnitX, Vector3d::UnitY, Vector3d::UnitZ};
        // In the row with lengths far apart, X is (0, 0, 1) and Y = (1e-6, 0, 1e-4) keeps only its
        // part across X, which normalises to (1, 0, 0); Z is then (0, 1, 0). Parallelism is judged
        // by the sine and not by the size of the cross product: (1e-3, 1e-9, 0) against X has a
        // sine of 1e-6 and is accepted, while a sine of 1e-10 falls back to the world axes.
        const Case cases[] = {
            {{"short axes", Vector3d(0, kHalfRoot2, kHalfRoot2), Vector3d(1, 0, 0),
              Vector3d(0, kHalfRoot2, -kHalfRoot2)},
             Vector3d(0, 1e-5, 1e-5),
             Vector3d(1e-5, 0, 0)},
            {{"axes of 1e-300", Vector3d(0, 1, 0), Vector3d(-1, 0, 0), Vector3d(0, 0, 1)},
             Vector3d(0, 1e-300, 0),
             Vector3d(-1e-300, 0, 0)},
            {{"huge axes", Vector3d(kHalfRoot2, 0, kHalfRoot2), Vector3d(0, 1, 0),
              Vector3d(-kHalfRoot2, 0, kHalfRoot2)},
             Vector3d(1e200, 0, 1e200),
             Vector3d(0, 3e250, 0)},
            {{"axes longer than the largest double", Vector3d(kHalfRoot2, 0, kHalfRoot2),
              Vector3d(kHalfRoot2, 0, -kHalfRoot2), Vector3d(0, 1, 0)},
             Vector3d(1.5e308, 0, 1.5e308),
             Vector3d(1.5e308, 0, -1.5e308)},
            {{"lengths far apart, Y not perpendicular", Vector3d(0, 0, 1), Vector3d(1, 0, 0), Vector3d(0, 1, 0)},
             Vector3d(0, 0, 1e6),
             Vector3d(1e-6, 0, 1e-4)},
            {{"sine 1e-6 between the axes", Vector3d(1, 0, 0), Vector3d(0, 1, 0), Vector3d(0, 0, 1)},
             Vector3d(1, 0, 0),
             Vector3d(1e-3, 1e-9, 0)},
            {{"zero X", world.X, world.Y, world.Z}, Vector3d(0, 0, 0), Vector3d(0, 1, 0)},
            {{"zero Y", world.X, world.Y, world.Z}, Vector3d(0, 0, 3), Vector3d(0, 0, 0)},
            {{"parallel", world.X, world.Y, world.Z}, Vector3d(1, 1, 0), Vector3d(-2e-7, -2e-7, 0)},
            {{"sine 1e-10 between the axes", world.X, world.Y, world.Z}, Vector3d(1e-5, 0, 0), Vector3d(1, 1e-10, 0)},
            {{"infinite X", world.X, world.Y, world.Z}, Vector3d(kInf, 0, 0), Vector3d(0, 1, 0)},
            {{"NaN Y", world.X, world.Y, world.Z}, Vector3d(0, 1, 0), Vector3d(kNaN, 0, 0)},
        };
        // A nonzero origin, so a fallback that also reset the origin would fail.
        const Vector3d origin(4, -5, 6);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Expected.Name);
            ExpectFrame(Coordinate3d(origin, c.XAxis, c.YAxis), origin, c.Expected);
        }
    }

    // With only Z given, X has to be chosen. The expected frames follow world Z cross the given Z,
    // and world X where the given Z is vertical and that product vanishes; Y is Z cross X.
    TEST(HostCoordinate3d, ZAxisCountsByDirectionWhateverItsLength)
    {
        struct Case
        {
            FrameCase Expected;
            Vector3d ZAxis;
        };
        // For Z = (1e-6, 0, 1) the product is (0, 1e-6, 0), so X becomes (0, 1, 0) and Y about
        // (-1, 0, 1e-6). At (1e-12, 0, 1) Z still counts as vertical and X is (1, 0, 0). X thus
        // jumps by a quarter turn at the tolerance, which lies between these two rows. Zero and
        // infinite Z give the world axes.
        const Case cases[] = {
            {{"short Z along X", Vector3d(0, 1, 0), Vector3d(0, 0, 1), Vector3d(1, 0, 0)}, Vector3d(1e-12, 0, 0)},
            {{"huge Z down", Vector3d(1, 0, 0), Vector3d(0, -1, 0), Vector3d(0, 0, -1)}, Vector3d(0, 0, -1e300)},
            {{"Z up", Vector3d(1, 0, 0), Vector3d(0, 1, 0), Vector3d(0, 0, 1)}, Vector3d(0, 0, 2)},
            {{"Z within the tolerance of up", Vector3d(1, 0, 0), Vector3d(0, 1, 0), Vector3d(1e-12, 0, 1)},
             Vector3d(1e-12, 0, 1)},
            {{"Z just beyond the tolerance of up", Vector3d(0, 1, 0), Vector3d(-1, 0, 1e-6), Vector3d(1e-6, 0, 1)},
             Vector3d(1e-6, 0, 1)},
            {{"zero Z", Vector3d::UnitX, Vector3d::UnitY, Vector3d::UnitZ}, Vector3d(0, 0, 0)},
            {{"infinite Z", Vector3d::UnitX, Vector3d::UnitY, Vector3d::UnitZ}, Vector3d(0, kInf, 0)},
        };
        const Vector3d origin(1, 2, 3);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Expected.Name);
            ExpectFrame(Coordinate3d(origin, c.ZAxis), origin, c.Expected);
        }
    }

    TEST(HostCoordinate3d, DirectionsConvertAlongTheAxesWithoutTheOrigin)
    {
        // A quarter turn about Z with a far origin. The world direction (0, 2, 5) has 2 along the
        // frame's X and 5 along its Z, so it is (2, 0, 5) locally. Only the point conversion adds
        // the origin: (0, 2, 5) becomes (100, 202, 305).
        const Coordinate3d frame(Vector3d(100, 200, 300), Vector3d(0, 1, 0), Vector3d(-1, 0, 0));
        EXPECT_TRUE(kivtest::VectorNear(frame.ToLocalDirection(Vector3d(0, 2, 5)), Vector3d(2, 0, 5), 1e-12));
        EXPECT_TRUE(kivtest::VectorNear(frame.ToWorldDirection(Vector3d(2, 0, 5)), Vector3d(0, 2, 5), 1e-12));
        EXPECT_TRUE(kivtest::VectorNear(frame.ToWorld(Vector3d(2, 0, 5)), Vector3d(100, 202, 305), 1e-12));
    }

    // ---------------------------------------------------------------------------------------------
    // Matrix entries

    TEST(HostMatrix4d, BadIndexReadsZeroAndWritesNothing)
    {
        struct Case
        {
            int Row, Column;
        };
        // Row and column each need their own range check: row * 4 + column is 4 for (0, 4), which
        // looks like a valid entry, and overflows for the INT_MIN row.
        const Case bad[] = {{-1, 0}, {0, -1}, {4, 0}, {0, 4}, {4, 4}, {INT_MIN, 2}, {1, INT_MAX}};
        const Matrix4d original = Matrix4d::Translation(Vector3d(1, 2, 3));
        for (const Case& c : bad)
        {
            SCOPED_TRACE(testing::Message() << "(" << c.Row << ", " << c.Column << ")");
            Matrix4d m = original;
            EXPECT_EQ(m.Get(c.Row, c.Column), 0.0);
            m.Set(c.Row, c.Column, 99.0);
            // Every entry is compared, because a stray write could land on any valid one; 99 does
            // not occur in the original, so it would show.
            for (int r = 0; r < 4; ++r)
                for (int col = 0; col < 4; ++col)
                    EXPECT_EQ(m.Get(r, col), original.Get(r, col));
        }
    }

    TEST(HostMatrix4d, GoodIndexReadsAndWritesExactlyThatEntry)
    {
        Matrix4d m = Matrix4d::Translation(Vector3d(1, 2, 3));
        EXPECT_EQ(m.Get(0, 3), 1.0);
        EXPECT_EQ(m.Get(2, 3), 3.0);
        EXPECT_EQ(m.Get(3, 3), 1.0);
        // The mirror position of (0, 3), which holds the x translation. If Set swapped row and
        // column, that 1 would turn into 7 and the loop would catch it.
        m.Set(3, 0, 7.0);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
            {
                const double expected = (r == 3 && c == 0) ? 7.0 : Matrix4d::Translation(Vector3d(1, 2, 3)).Get(r, c);
                EXPECT_EQ(m.Get(r, c), expected) << r << "," << c;
            }
    }
}
