// Tests of the host geometry module: curves, planes, projection, poly-curves, polygons and
// extrusion bodies.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "KivVectorNear.h"
#include "OrraAlgorithmProject.h"
#include "OrraArc3d.h"
#include "OrraBody.h"
#include "OrraCoordinate3d.h"
#include "OrraCurve2d.h"
#include "OrraLine3d.h"
#include "OrraMathUtils.h"
#include "OrraPlane.h"
#include "OrraPolyCurve.h"
#include "OrraPolygon.h"
#include "OrraUniqueString.h"

using orra::AlgorithmProject;
using orra::Constants;
using orra::Coordinate3d;
using orra::ExtrudeFaceMap;
using orra::GmBodyBuilder;
using orra::IArc2d;
using orra::IArc3d;
using orra::IBody;
using orra::ICurve2d;
using orra::ICurve3d;
using orra::IGeometry;
using orra::ILine2d;
using orra::ILine3d;
using orra::Intervald;
using orra::IPlane;
using orra::IPolyCurve;
using orra::IPolygon;
using orra::OwnerPtr;
using orra::Vector2d;
using orra::Vector3d;

namespace
{
    constexpr double kPi = Constants::MATH_PI;
    constexpr double kTol = 1e-9;
    // Quiet NaN and infinity feed the rejection cases. A NaN compares false with everything, so a
    // check written as "reject if x < 0" would let it through, and the tables below therefore try
    // it separately from infinity.
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    const double kInf = std::numeric_limits<double>::infinity();
    const Intervald kUnbounded(Constants::MATH_NEGINFINITY, Constants::MATH_INFINITY);

// The leading :: makes the macro expand the same way inside and outside a namespace, and #actual
// prints the source text of the tested expression on failure. A tolerance of 0.0 leaves no room
// for rounding, so use it where a value is expected to be passed through unchanged.
#define EXPECT_VEC3_NEAR(actual, expected, tolerance)                                                                  \
    EXPECT_TRUE(::kivtest::VectorNear((actual), (expected), (tolerance))) << #actual
// Expands to the same call as the 3-D macro; the argument types pick the vector overload. The
// separate name just tells the reader which dimension is compared.
#define EXPECT_VEC2_NEAR(actual, expected, tolerance)                                                                  \
    EXPECT_TRUE(::kivtest::VectorNear((actual), (expected), (tolerance))) << #actual

    // Turns a test failure switch off again however the test ends.
    class SwitchGuard
    {
    public:
        // The switch goes on during construction, so the guard has to be a named local: an unnamed
        // temporary would turn it off again at the end of the same statement. The pointer must not
        // be null, since it is called here and in the destructor without a check.
        explicit SwitchGuard(void (*set)(bool)) : m_set(set) { m_set(true); }
        // Also runs when a failed ASSERT_ macro returns early from the test, so the switch cannot
        // leak into later tests. It sets false and does not restore the former value: of two
        // nested guards on one switch, the inner one would turn it off for the outer one too.
        ~SwitchGuard() { m_set(false); }
        // A copy would have its own destructor and could switch the failure off while the first
        // guard is still in scope.
        SwitchGuard(const SwitchGuard&) = delete;
        SwitchGuard& operator=(const SwitchGuard&) = delete;

    private:
        // A plain function pointer is enough because the switches are set through static member
        // functions, for example &IArc3d::SetCreateFails.
        void (*m_set)(bool);
    };

    // The vector must not be zero, because its length is the divisor and is not checked.
    Vector3d Unit(const Vector3d& v) { return v / v.Length(); }

    // An orthonormal frame that is tilted against every world axis.
    Coordinate3d TiltedFrame(const Vector3d& origin)
    {
        // The two vectors are perpendicular (-2 + 4 - 2 = 0) and both have length 3. Callers use
        // the resulting axes as unit vectors, for instance to place points at radius 4, so they
        // count on the constructor to scale them. The cross product gives the Z axis (-2/3, -1/3,
        // 2/3).
        return Coordinate3d(origin, Vector3d(1.0, 2.0, 2.0), Vector3d(-2.0, 2.0, -1.0));
    }

    // Point at angle a on the circle with centre c and radius r spanned by the frame's X and Y.
    Vector3d OnCircle(const Coordinate3d& frame, const Vector3d& c, double r, double a)
    {
        // Angle 0 gives c + X * r and pi/2 gives c + Y * r, so angles grow from X towards Y,
        // counter-clockwise about the frame's Z. The frame's own origin is not used; c alone
        // places the circle.
        return c + (frame.GetX() * std::cos(a) + frame.GetY() * std::sin(a)) * r;
    }

    // A curve kind this module does not implement.
    class ForeignCurve final : public ICurve3d
    {
    public:
        // Reports the general curve kind, so code that looks at the kind finds neither a line nor
        // an arc.
        const char* ObjectKind() const override { return ICurve3d::ClassType(); }
        // Answers for ICurve3d and IGeometry and for no other name. A query for ILine3d or IArc3d
        // therefore yields null, which is what makes the projection tests see a valid curve of an
        // unknown kind.
        void* QueryObject(const char* classType) const override
        {
            // Names are compared by address, as the real classes are expected to do. The cast to
            // the interface comes before the conversion to void*, because the caller casts the
            // void* straight back to that interface and no pointer adjustment can happen after
            // this point.
            if (classType != nullptr && classType == ICurve3d::ClassType())
                return const_cast<ICurve3d*>(static_cast<const ICurve3d*>(this));
            if (classType != nullptr && classType == IGeometry::ClassType())
                return const_cast<IGeometry*>(static_cast<const IGeometry*>(this));
            return nullptr;
        }
        // The geometry is a straight unit segment from the origin along X with the parameter range
        // 0 to 1. The values agree with one another, so a refusal of this curve comes from its
        // kind and not from broken data.
        Vector3d GetStartPoint() const override { return Vector3d::Zero; }
        Vector3d GetEndPoint() const override { return Vector3d::UnitX; }
        Vector3d GetMiddlePoint() const override { return Vector3d::UnitX * 0.5; }
        double GetLength() const override { return 1.0; }
        double GetStartParameter() const override { return 0.0; }
        double GetEndParameter() const override { return 1.0; }
        Intervald GetRange() const override { return Intervald(0.0, 1.0); }
        // The range is fixed; a caller that sets another one sees no effect and gets no error.
        void SetRange(const Intervald&) override {}
        Vector3d GetPoint(double t) const override { return Vector3d::UnitX * t; }
        Vector3d GetTangent(double) const override { return Vector3d::UnitX; }
        Vector3d GetStartTangent() const override { return Vector3d::UnitX; }
        Vector3d GetEndTangent() const override { return Vector3d::UnitX; }
        // Reports "not on the curve" for whatever point is passed and leaves both outputs
        // untouched.
        bool GetParameter(const Vector3d&, double&, bool&, double) const override { return false; }
        OwnerPtr<ICurve3d> Clone() const override { return OwnerPtr<ICurve3d>(new ForeignCurve()); }
    };

    template <class T>
    const T* As(const IGeometry* g)
    {
        // The static_cast from void* is valid only because QueryObject returns the address of the
        // T sub-object itself. A null object or an unsupported type gives null. The result does
        // not own anything and lives no longer than the object behind g.
        return g == nullptr ? nullptr : static_cast<const T*>(g->QueryObject(T::ClassType()));
    }
}

// ---------------------------------------------------------------------------------------------
// Class-type names, ObjectKind, QueryObject
// ---------------------------------------------------------------------------------------------

TEST(HostGeometryClassType, NamesAreQualifiedAndInternedOnce)
{
    // Holds the function and not its result, so the test can call it twice and compare the two
    // addresses.
    struct Case
    {
        const char* (*classType)();
        const char* text;
    };
    // One row for each interface whose name the module publishes to these tests. A new interface
    // needs a row here, or nothing checks its qualified name.
    const Case cases[] = {
        {&IGeometry::ClassType, "orra::IGeometry"},   {&ICurve3d::ClassType, "orra::ICurve3d"},
        {&ILine3d::ClassType, "orra::ILine3d"},       {&IArc3d::ClassType, "orra::IArc3d"},
        {&IPlane::ClassType, "orra::IPlane"},         {&ICurve2d::ClassType, "orra::ICurve2d"},
        {&ILine2d::ClassType, "orra::ILine2d"},       {&IArc2d::ClassType, "orra::IArc2d"},
        {&IPolyCurve::ClassType, "orra::IPolyCurve"}, {&IPolygon::ClassType, "orra::IPolygon"},
        {&IBody::ClassType, "orra::IBody"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const char* name = c.classType();
        ASSERT_NE(name, nullptr);
        EXPECT_STREQ(name, c.text);
        // On const char* this compares addresses, not characters. A function that built its text
        // anew on each call would pass the text check above and fail here.
        EXPECT_EQ(name, c.classType());
        const orra::UniqueString* interned = orra::UniqueString::Find(c.text, false);
        ASSERT_NE(interned, nullptr);
        // The class-type name must be the very characters held by the interned string, so that
        // code which obtains the name through the string table can pass it to QueryObject, which
        // compares addresses.
        EXPECT_EQ(name, interned->c_str());
    }
}

// Takes one object of each curve and plane type and asks it for interfaces it has and interfaces
// it lacks. The expected addresses come from static_cast, so the test notices an implementation
// that returns the address of the whole object instead of the requested base.
TEST(HostGeometryClassType, QueryObjectAnswersTheSubObjectOfEachImplementedInterface)
{
    OwnerPtr<ILine3d> line = ILine3d::Create(Vector3d::Zero, Vector3d::UnitX);
    // The third point is where the arc passes, not where it ends. Scaling (1, 1, 0) to unit length
    // puts it on the unit circle at 45 degrees, between the start at 0 and the end at 90 degrees.
    OwnerPtr<IArc3d> arc = IArc3d::Create(Vector3d::UnitX, Vector3d::UnitY, Unit(Vector3d(1.0, 1.0, 0.0)));
    OwnerPtr<IPlane> plane = IPlane::Create(Vector3d::Zero, Vector3d::UnitZ, kUnbounded, kUnbounded);
    OwnerPtr<ILine2d> line2d = ILine2d::Create(Vector2d(0.0, 0.0), Vector2d(1.0, 0.0));
    OwnerPtr<IArc2d> arc2d = IArc2d::Create(Vector2d(0.0, 0.0), Vector2d(1.0, 0.0), Vector2d(0.0, 1.0), 1.0, 0.0, 1.0);
    // Fatal check, because the table below dereferences these pointers through get() and later
    // through the interface.
    ASSERT_TRUE(line && arc && plane && line2d && arc2d);

    // The answered list pairs a type name with the address the query must return; the refused list
    // holds names that must give null.
    struct Case
    {
        const IGeometry* object;
        const char* kind;
        std::vector<std::pair<const char*, const void*>> answered;
        std::vector<const char*> refused;
    };
    // The refused names are close relatives on purpose: a line is asked for the arc type, and 3-D
    // curves for 2-D types and the reverse, so an implementation that answers too broadly is
    // caught.
    const Case cases[] = {
        {line.get(),
         ILine3d::ClassType(),
         {{ILine3d::ClassType(), static_cast<const ILine3d*>(line.get())},
          {ICurve3d::ClassType(), static_cast<const ICurve3d*>(line.get())},
          {IGeometry::ClassType(), static_cast<const IGeometry*>(line.get())}},
         {IArc3d::ClassType(), IPlane::ClassType(), ICurve2d::ClassType()}},
        {arc.get(),
         IArc3d::ClassType(),
         {{IArc3d::ClassType(), static_cast<const IArc3d*>(arc.get())},
          {ICurve3d::ClassType(), static_cast<const ICurve3d*>(arc.get())},
          {IGeometry::ClassType(), static_cast<const IGeometry*>(arc.get())}},
         {ILine3d::ClassType(), IPlane::ClassType(), IArc2d::ClassType()}},
        {plane.get(),
         IPlane::ClassType(),
         {{IPlane::ClassType(), static_cast<const IPlane*>(plane.get())},
          {IGeometry::ClassType(), static_cast<const IGeometry*>(plane.get())}},
         {ICurve3d::ClassType(), ILine3d::ClassType()}},
        {line2d.get(),
         ILine2d::ClassType(),
         {{ILine2d::ClassType(), static_cast<const ILine2d*>(line2d.get())},
          {ICurve2d::ClassType(), static_cast<const ICurve2d*>(line2d.get())}},
         {ILine3d::ClassType(), ICurve3d::ClassType(), IArc2d::ClassType()}},
        {arc2d.get(),
         IArc2d::ClassType(),
         {{IArc2d::ClassType(), static_cast<const IArc2d*>(arc2d.get())},
          {ICurve2d::ClassType(), static_cast<const ICurve2d*>(arc2d.get())}},
         {IArc3d::ClassType(), ILine2d::ClassType()}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        // Both sides are const char*, so this requires the same interned address and not merely
        // equal text.
        EXPECT_EQ(c.object->ObjectKind(), c.kind);
        for (const auto& answer : c.answered)
        {
            SCOPED_TRACE(answer.first);
            EXPECT_EQ(c.object->QueryObject(answer.first), answer.second);
        }
        for (const char* name : c.refused)
        {
            SCOPED_TRACE(name);
            EXPECT_EQ(c.object->QueryObject(name), nullptr);
        }
        // A null name must be answered with null instead of being compared or dereferenced.
        EXPECT_EQ(c.object->QueryObject(nullptr), nullptr);
    }
}

// Pins down that equal text at another address is no match. Callers have to pass the pointer
// obtained from ClassType() and may not spell the name out themselves.
TEST(HostGeometryClassType, QueryObjectComparesNamePointersNotTexts)
{
    OwnerPtr<ILine3d> line = ILine3d::Create(Vector3d::Zero, Vector3d::UnitX);
    ASSERT_TRUE(line);
    // A std::string keeps its own copy of the characters. A second string literal would not do,
    // since equal literals may be merged into one address and the test would then prove nothing.
    const std::string sameText = "orra::ICurve3d";
    // Checks the premise of the test: the two addresses must differ before the refusal below means
    // something.
    ASSERT_NE(sameText.c_str(), ICurve3d::ClassType());
    EXPECT_EQ(line->QueryObject(sameText.c_str()), nullptr);
    EXPECT_NE(line->QueryObject(ICurve3d::ClassType()), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Lines
// ---------------------------------------------------------------------------------------------

TEST(HostGeometryLine, CreateRunsFromStartToEndWithLengthParameters)
{
    struct Case
    {
        const char* name;
        Vector3d start;
        Vector3d end;
    };
    // The tilted line has the difference (3, 4, 12) and so the length 13; the far one has (3, -4,
    // 0) and the length 5. The tiny one is about 5e-12 long and shows that a very short line still
    // gets a real direction, unlike one of length zero.
    const Case cases[] = {
        {"along x", Vector3d(0.0, 0.0, 0.0), Vector3d(10.0, 0.0, 0.0)},
        {"tilted", Vector3d(1.0, -2.0, 3.0), Vector3d(4.0, 2.0, 15.0)},
        {"far from origin", Vector3d(1.0e6, 2.0e6, -3.0e6), Vector3d(1.0e6 + 3.0, 2.0e6 - 4.0, -3.0e6)},
        {"tiny", Vector3d(1.0, 1.0, 1.0), Vector3d(1.0 + 3e-12, 1.0, 1.0 + 4e-12)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        OwnerPtr<ILine3d> line = ILine3d::Create(c.start, c.end);
        ASSERT_TRUE(line);
        const double length = (c.end - c.start).Length();
        // The rounding error of a coordinate grows with its size, so the tolerance does too. For
        // the far case the start is about 3.74e6 from the origin, which gives about 3.7e-6; for
        // the first case it is 1e-12.
        const double tol = 1e-12 * (1.0 + c.start.Length());
        EXPECT_VEC3_NEAR(line->GetStartPoint(), c.start, tol);
        EXPECT_VEC3_NEAR(line->GetEndPoint(), c.end, tol);
        EXPECT_VEC3_NEAR(line->GetMiddlePoint(), (c.start + c.end) * 0.5, tol);
        // The origin must be the start point as given, with no rounding, while the end may be
        // recomputed from origin, direction and length.
        EXPECT_VEC3_NEAR(line->GetOrigin(), c.start, 0.0);
        EXPECT_NEAR(line->GetLength(), length, 1e-12 * (1.0 + length));
        // A new line has its parameter zero exactly at the start, and the end parameter is the
        // length: 13 for the tilted case.
        EXPECT_EQ(line->GetStartParameter(), 0.0);
        EXPECT_NEAR(line->GetEndParameter(), length, 1e-12 * (1.0 + length));

        const Vector3d direction = line->GetDirection();
        EXPECT_NEAR(direction.Length(), 1.0, kTol);
        // Compares with the direction between the stored end points. For the tiny line these are
        // already rounded near 1.0, so the ideal (0.6, 0, 0.8) would be a less exact reference.
        EXPECT_VEC3_NEAR(direction, Unit(c.end - c.start), 1e-6);
        // The tangent is the same at the start, at the end and in between, and it must equal the
        // stored direction exactly instead of being worked out again.
        EXPECT_VEC3_NEAR(line->GetStartTangent(), direction, 0.0);
        EXPECT_VEC3_NEAR(line->GetEndTangent(), direction, 0.0);
        EXPECT_VEC3_NEAR(line->GetTangent(0.3 * length), direction, 0.0);
        // Parameters are model lengths along the line.
        EXPECT_VEC3_NEAR(line->GetPoint(0.25 * length), c.start + (c.end - c.start) * 0.25, tol);
        // The tiny line ends at about 5e-12, so the parameter 2.0 is far beyond its end. The
        // expected distance of 2 shows that evaluation extends the line and does not clamp to its
        // range.
        EXPECT_NEAR((line->GetPoint(2.0) - c.start).Length(), 2.0, tol);
    }
}

// A line whose ends coincide is valid, not an error. Dividing by its length would give NaN, so the
// direction has to be the zero vector, and code that needs a direction must be ready for that.
TEST(HostGeometryLine, ZeroLengthLineIsAcceptedWithoutDirection)
{
    const Vector3d p(3.0, -1.0, 2.0);
    OwnerPtr<ILine3d> line = ILine3d::Create(p, p);
    ASSERT_TRUE(line);
    // Checked apart from the comparison below so that a NaN shows up as such in the failure
    // message.
    EXPECT_TRUE(line->GetDirection().IsFinite());
    EXPECT_VEC3_NEAR(line->GetDirection(), Vector3d::Zero, 0.0);
    EXPECT_EQ(line->GetStartParameter(), 0.0);
    EXPECT_EQ(line->GetEndParameter(), 0.0);
    EXPECT_EQ(line->GetLength(), 0.0);
    EXPECT_VEC3_NEAR(line->GetStartPoint(), p, 0.0);
    EXPECT_VEC3_NEAR(line->GetEndPoint(), p, 0.0);
    EXPECT_VEC3_NEAR(line->GetMiddlePoint(), p, 0.0);

    // 42.0 is a marker: neither result expected in this test equals it, so it shows whether the
    // call wrote to t.
    double t = 42.0;
    bool onCurve = false;
    // The point is 1e-7 away and the tolerance is 1e-6, so it counts as on the line. With no
    // length to measure along, 0 is the one parameter that remains.
    EXPECT_TRUE(line->GetParameter(p + Vector3d(0.0, 0.0, 1e-7), t, onCurve, 1e-6));
    EXPECT_TRUE(onCurve);
    EXPECT_EQ(t, 0.0);
    // The successful call above has overwritten both outputs, so the markers are set again before
    // the failing call.
    t = 42.0;
    onCurve = false;
    EXPECT_FALSE(line->GetParameter(p + Vector3d::UnitX, t, onCurve, 1e-6));
    EXPECT_EQ(t, 42.0);
    EXPECT_FALSE(onCurve);
}

// Creation has to check the derived values as well as the inputs, and it reports failure with an
// empty pointer.
TEST(HostGeometryLine, NonFiniteInputGivesEmpty)
{
    struct Case
    {
        const char* name;
        Vector3d start;
        Vector3d end;
    };
    // In the last case both ends are finite, but their difference is 3e308, above the largest
    // double of about 1.8e308. Checking the coordinates alone would let an infinite length
    // through.
    const Case cases[] = {
        {"NaN start", Vector3d(kNaN, 0.0, 0.0), Vector3d(1.0, 0.0, 0.0)},
        {"NaN end", Vector3d(0.0, 0.0, 0.0), Vector3d(1.0, 0.0, kNaN)},
        {"infinite start", Vector3d(0.0, -kInf, 0.0), Vector3d(1.0, 0.0, 0.0)},
        {"infinite end", Vector3d(0.0, 0.0, 0.0), Vector3d(kInf, 0.0, 0.0)},
        {"length overflows", Vector3d(-1.5e308, 0.0, 0.0), Vector3d(1.5e308, 0.0, 0.0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(ILine3d::Create(c.start, c.end));
    }
}

// The zoom-free mark pattern: move the line to the origin, then set a range around it.
TEST(HostGeometryLine, SetOriginAndSetRangeChangeOnlyWhatTheyName)
{
    // The line starts away from the origin, points along (2, -1, 2) / 3 and is 8 long, so a change
    // of origin, direction or range can be told apart in the results.
    const Vector3d start(5.0, 6.0, 7.0);
    const Vector3d direction = Unit(Vector3d(2.0, -1.0, 2.0));
    OwnerPtr<ILine3d> line = ILine3d::Create(start, start + direction * 8.0);
    ASSERT_TRUE(line);

    // Moving the origin carries the whole line along: the range stays 0 to 8, so the start lands
    // on the new origin and the end at 8 along the unchanged direction.
    line->SetOrigin(Vector3d::Zero);
    EXPECT_VEC3_NEAR(line->GetOrigin(), Vector3d::Zero, 0.0);
    EXPECT_VEC3_NEAR(line->GetDirection(), direction, kTol);
    EXPECT_NEAR(line->GetStartParameter(), 0.0, kTol);
    EXPECT_NEAR(line->GetEndParameter(), 8.0, kTol);
    EXPECT_VEC3_NEAR(line->GetStartPoint(), Vector3d::Zero, kTol);
    EXPECT_VEC3_NEAR(line->GetEndPoint(), direction * 8.0, kTol);

    // Read before SetRange, because the new bounds are computed from the old length: -0.5 * 8 - 2
    // = -6 and 8 - 2 = 6.
    const double length = line->GetLength();
    line->SetRange(Intervald(-0.5 * length - 2.0, length - 2.0));
    EXPECT_NEAR(line->GetStartParameter(), -6.0, kTol);
    EXPECT_NEAR(line->GetEndParameter(), 6.0, kTol);
    EXPECT_NEAR(line->GetLength(), 12.0, kTol);
    EXPECT_VEC3_NEAR(line->GetStartPoint(), direction * -6.0, kTol);
    EXPECT_VEC3_NEAR(line->GetEndPoint(), direction * 6.0, kTol);
    // The range is now symmetric, so its middle is the parameter 0, which is the origin. The
    // middle point follows the range and not the first end points.
    EXPECT_VEC3_NEAR(line->GetMiddlePoint(), Vector3d::Zero, kTol);
    EXPECT_VEC3_NEAR(line->GetOrigin(), Vector3d::Zero, 0.0);
    EXPECT_VEC3_NEAR(line->GetDirection(), direction, kTol);

    // Non-finite values are ignored.
    line->SetRange(Intervald(kNaN, 1.0));
    line->SetOrigin(Vector3d(kInf, 0.0, 0.0));
    // The rejected range had a finite upper bound of 1.0. That the end is still 6 shows the
    // interval is refused as a whole and not taken over bound by bound.
    EXPECT_NEAR(line->GetStartParameter(), -6.0, kTol);
    EXPECT_NEAR(line->GetEndParameter(), 6.0, kTol);
    EXPECT_VEC3_NEAR(line->GetOrigin(), Vector3d::Zero, 0.0);
}

// Checks the distance to the bounded segment, not to the infinite line that carries it, and checks
// that a refusal leaves the outputs as they were.
TEST(HostGeometryLine, GetParameterAcceptsOnlyPointsNearTheBoundedLine)
{
    // From (0,0,0) to (10,0,0); the tolerance is 1e-6 unless the case says otherwise.
    struct Case
    {
        const char* name;
        Vector3d point;
        double tolerance;
        bool found;
        double t;
    };
    const double tol = Constants::DISTANCE_ITERATION_EPS;
    // In the diagonal case the offsets are 0.6e-6 along and 0.6e-6 beside the line, together about
    // 0.85e-6 and still within 1e-6. The parameter is not clamped to the end: it comes back as 10
    // + 0.6e-6. A negative or NaN tolerance refuses even a point that lies exactly on the line.
    const Case cases[] = {
        {"interior", Vector3d(3.0, 0.0, 0.0), tol, true, 3.0},
        {"start", Vector3d(0.0, 0.0, 0.0), tol, true, 0.0},
        {"end", Vector3d(10.0, 0.0, 0.0), tol, true, 10.0},
        {"beside, within tolerance", Vector3d(4.0, 0.5e-6, 0.0), tol, true, 4.0},
        {"beside, beyond tolerance", Vector3d(4.0, 0.0, 2e-6), tol, false, 0.0},
        {"past the end, within tolerance", Vector3d(10.0 + 0.5e-6, 0.0, 0.0), tol, true, 10.0 + 0.5e-6},
        {"past the end, on the carrier", Vector3d(11.0, 0.0, 0.0), tol, false, 0.0},
        {"before the start, beyond tolerance", Vector3d(-2e-6, 0.0, 0.0), tol, false, 0.0},
        {"near the end diagonally", Vector3d(10.0 + 0.6e-6, 0.6e-6, 0.0), tol, true, 10.0 + 0.6e-6},
        {"far away, large tolerance", Vector3d(5.0, 3.0, 0.0), 5.0, true, 5.0},
        {"negative tolerance", Vector3d(3.0, 0.0, 0.0), -1.0, false, 0.0},
        {"NaN tolerance", Vector3d(3.0, 0.0, 0.0), kNaN, false, 0.0},
        {"NaN point", Vector3d(kNaN, 0.0, 0.0), tol, false, 0.0},
    };
    OwnerPtr<ILine3d> line = ILine3d::Create(Vector3d::Zero, Vector3d(10.0, 0.0, 0.0));
    ASSERT_TRUE(line);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Markers are set afresh in each round, so a value left by an earlier case cannot hide a
        // missing or unwanted write.
        double t = 42.0;
        bool onCurve = false;
        ASSERT_EQ(line->GetParameter(c.point, t, onCurve, c.tolerance), c.found);
        if (c.found)
        {
            EXPECT_TRUE(onCurve);
            // Tight enough to tell 10 + 0.5e-6 from a value clamped to 10.
            EXPECT_NEAR(t, c.t, 1e-12);
        }
        else
        {
            EXPECT_EQ(t, 42.0);
            EXPECT_FALSE(onCurve);
        }
    }
}

// The lookup must work from the origin and range as they are at the time of the call, including
// negative parameters, and not from the points given at creation.
TEST(HostGeometryLine, GetParameterUsesTheCurrentRangeAndOrigin)
{
    const Vector3d direction = Unit(Vector3d(1.0, 1.0, 0.0));
    OwnerPtr<ILine3d> line = ILine3d::Create(Vector3d(7.0, 7.0, 7.0), Vector3d(7.0, 7.0, 7.0) + direction * 8.0);
    ASSERT_TRUE(line);
    line->SetOrigin(Vector3d::Zero);
    line->SetRange(Intervald(-6.0, 6.0));

    double t = 0.0;
    bool onCurve = false;
    // The parameter is negative because it is measured from the moved origin against the
    // direction; -5 lies inside the range -6 to 6.
    ASSERT_TRUE(line->GetParameter(direction * -5.0, t, onCurve, 1e-6));
    EXPECT_NEAR(t, -5.0, kTol);
    // Reset after the success above, so that the last check proves that neither of the two
    // refusals set it.
    onCurve = false;
    // On the carrier but 1 past the end of the range, far more than the tolerance.
    EXPECT_FALSE(line->GetParameter(direction * 7.0, t, onCurve, 1e-6));
    // This was the start of the line before SetOrigin. The line now runs through the origin in the
    // plane z = 0, so the point is 7 away from it.
    EXPECT_FALSE(line->GetParameter(Vector3d(7.0, 7.0, 7.0), t, onCurve, 1e-6));
    EXPECT_FALSE(onCurve);
}

// Changing the original after the copy must not show in the copy, so origin, direction and range
// may not be shared.
TEST(HostGeometryLine, CloneIsAnIndependentLine)
{
    OwnerPtr<ILine3d> line = ILine3d::Create(Vector3d(1.0, 2.0, 3.0), Vector3d(4.0, 6.0, 3.0));
    ASSERT_TRUE(line);
    OwnerPtr<ICurve3d> copy = line->Clone();
    ASSERT_TRUE(copy);
    // The two pointers have different static types, so both are cast to void* to compare plain
    // addresses.
    EXPECT_NE(static_cast<const void*>(copy.get()), static_cast<const void*>(line.get()));
    const ILine3d* copyLine = As<ILine3d>(copy.get());
    ASSERT_NE(copyLine, nullptr);

    // The original is changed in both settable properties; the copy must still run from (1, 2, 3)
    // to (4, 6, 3) with the length 5, from the difference (3, 4, 0).
    line->SetOrigin(Vector3d(100.0, 0.0, 0.0));
    line->SetRange(Intervald(-1.0, 1.0));
    EXPECT_VEC3_NEAR(copyLine->GetStartPoint(), Vector3d(1.0, 2.0, 3.0), kTol);
    EXPECT_VEC3_NEAR(copyLine->GetEndPoint(), Vector3d(4.0, 6.0, 3.0), kTol);
    EXPECT_NEAR(copyLine->GetLength(), 5.0, kTol);
}

// ---------------------------------------------------------------------------------------------
// Arcs through three points
// ---------------------------------------------------------------------------------------------

namespace
{
    // The point order is that of IArc3d::Create: p0 is the start, p1 the end, and p2 a point
    // passed on the way. The end angle is measured from p0 about the normal, so it equals the
    // sweep.
    struct ThreePointCase
    {
        const char* name;
        Vector3d p0, p1, p2;
        Vector3d centre;
        double radius;
        Vector3d normal;
        double endAngle;
    };

    std::vector<ThreePointCase> ThreePointCases()
    {
        // The sine and cosine of 45 degrees, used to put p2 on the circle half way between two
        // axes.
        const double h = std::sqrt(0.5);
        const Coordinate3d frame = TiltedFrame(Vector3d::Zero);
        const Vector3d c(5.0, -2.0, 3.0);
        // The first and third cases share p0 and p1 and differ in p2. Passing (h, h) makes the
        // short way round, a sweep of pi/2 about +Z; passing (h, -h) forces the long way, 1.5 pi
        // about -Z. The normal thus encodes the sense and the sweep stays positive. The value 6.2
        // is just below the full turn of about 6.283.
        return {
            {"quarter turn", Vector3d(1.0, 0.0, 0.0), Vector3d(0.0, 1.0, 0.0), Vector3d(h, h, 0.0), Vector3d::Zero, 1.0,
             Vector3d::UnitZ, kPi / 2.0},
            {"three quarters", Vector3d(1.0, 0.0, 0.0), Vector3d(0.0, -1.0, 0.0), Vector3d(-1.0, 0.0, 0.0),
             Vector3d::Zero, 1.0, Vector3d::UnitZ, 1.5 * kPi},
            {"clockwise in xy", Vector3d(1.0, 0.0, 0.0), Vector3d(0.0, 1.0, 0.0), Vector3d(h, -h, 0.0), Vector3d::Zero,
             1.0, Vector3d::NegaUnitZ, 1.5 * kPi},
            {"tilted, off the origin", OnCircle(frame, c, 4.0, 0.0), OnCircle(frame, c, 4.0, 2.5),
             OnCircle(frame, c, 4.0, 1.0), c, 4.0, frame.GetZ(), 2.5},
            {"almost a full turn", OnCircle(frame, c, 4.0, 0.0), OnCircle(frame, c, 4.0, 6.2),
             OnCircle(frame, c, 4.0, 3.0), c, 4.0, frame.GetZ(), 6.2},
            {"large radius", Vector3d(1000.0, 0.0, 50.0), Vector3d(0.0, 1000.0, 50.0),
             Vector3d(1000.0 * h, 1000.0 * h, 50.0), Vector3d(0.0, 0.0, 50.0), 1000.0, Vector3d::UnitZ, kPi / 2.0},
        };
    }
}

// Compares centre, axes, angles and points with values known from the construction of each case,
// and then confirms that p2 lies between the ends, which is what selects one of the two possible
// arcs.
TEST(HostGeometryArc, ThreePointArcStartsAtP0EndsAtP1AndPassesThroughP2)
{
    for (const ThreePointCase& c : ThreePointCases())
    {
        SCOPED_TRACE(c.name);
        OwnerPtr<IArc3d> arc = IArc3d::Create(c.p0, c.p1, c.p2);
        ASSERT_TRUE(arc);
        // Length errors scale with the size of the circle: 1e-6 for the radius 1000 and 4e-9 for
        // the radius 4. Unit vectors and angles keep the fixed tolerance.
        const double tol = 1e-9 * c.radius;
        EXPECT_VEC3_NEAR(arc->GetCenter(), c.centre, tol);
        EXPECT_NEAR(arc->GetRadius(), c.radius, tol);
        EXPECT_VEC3_NEAR(arc->GetNormal(), c.normal, kTol);
        EXPECT_VEC3_NEAR(arc->GetXAxis(), Unit(c.p0 - c.centre), kTol);
        // Y is the normal crossed with X. In the clockwise case this is -Z x X = -Y, so increasing
        // angles run clockwise when seen from above.
        EXPECT_VEC3_NEAR(arc->GetYAxis(), c.normal.Cross(Unit(c.p0 - c.centre)), kTol);
        // The start angle is exactly zero because the X axis is aimed at p0.
        EXPECT_EQ(arc->GetStartAngle(), 0.0);
        EXPECT_NEAR(arc->GetEndAngle(), c.endAngle, kTol);
        EXPECT_EQ(arc->GetStartParameter(), arc->GetStartAngle());
        EXPECT_EQ(arc->GetEndParameter(), arc->GetEndAngle());
        // Arcs made from three points have the flag off; the other form of Create takes it as an
        // argument.
        EXPECT_FALSE(arc->GetFlag());

        EXPECT_VEC3_NEAR(arc->GetStartPoint(), c.p0, tol);
        EXPECT_VEC3_NEAR(arc->GetEndPoint(), c.p1, tol);
        // Radius times sweep, for example 4 * 2.5 = 10 for the tilted case.
        EXPECT_NEAR(arc->GetLength(), c.radius * c.endAngle, tol);

        // p2 lies on the arc strictly between its ends.
        double t = -1.0;
        bool onCurve = false;
        ASSERT_TRUE(arc->GetParameter(c.p2, t, onCurve, 1e-6 * c.radius));
        EXPECT_TRUE(onCurve);
        // Strictly inside the range. Had the arc taken the other way round, p2 would be off the
        // arc and the lookup above would already have failed.
        EXPECT_GT(t, arc->GetStartAngle());
        EXPECT_LT(t, arc->GetEndAngle());
        EXPECT_VEC3_NEAR(arc->GetPoint(t), c.p2, tol);

        // The middle point is on the circle, half way in angle.
        const Vector3d middle = arc->GetMiddlePoint();
        EXPECT_NEAR((middle - c.centre).Length(), c.radius, tol);
        EXPECT_NEAR((middle - c.centre).Dot(c.normal), 0.0, tol);
        // Half of each end angle in the table is below pi, the largest being 3.1, so the angle
        // from p0 to the middle is measured without ambiguity. On the wrong side of the circle it
        // would not match.
        EXPECT_NEAR(orra::Vector3dUtils::GetAngle(c.p0 - c.centre, middle - c.centre, c.normal), c.endAngle / 2.0,
                    1e-9);
    }
}

// Checks the tangent in two independent ways: it is a unit vector square to the radius, which
// leaves two directions, and a numeric derivative then picks the one that follows growing angles.
TEST(HostGeometryArc, TangentsAreUnitAndFollowIncreasingAngles)
{
    for (const ThreePointCase& c : ThreePointCases())
    {
        SCOPED_TRACE(c.name);
        OwnerPtr<IArc3d> arc = IArc3d::Create(c.p0, c.p1, c.p2);
        ASSERT_TRUE(arc);
        const double h = 1e-6;
        // Both ends are included. The difference quotient there evaluates the arc 1e-6 radians
        // outside its range, so GetPoint must not clamp to the range.
        for (double t : {arc->GetStartAngle(), 0.3 * c.endAngle, 0.9 * c.endAngle, arc->GetEndAngle()})
        {
            const Vector3d tangent = arc->GetTangent(t);
            EXPECT_NEAR(tangent.Length(), 1.0, kTol);
            EXPECT_NEAR(tangent.Dot(arc->GetPoint(t) - arc->GetCenter()), 0.0, 1e-9 * c.radius);
            // Central difference. A point moves by the radius for one radian, so dividing by 2 * h
            // * radius turns the rate per angle into a unit vector. Without the radius the result
            // would be 1000 times too long in the last case.
            const Vector3d numeric = (arc->GetPoint(t + h) - arc->GetPoint(t - h)) / (2.0 * h * c.radius);
            EXPECT_VEC3_NEAR(tangent, numeric, 1e-6);
        }
        // Exact, because the end tangents must agree with the general formula at the end angles
        // and not come from a second way of computing them.
        EXPECT_VEC3_NEAR(arc->GetStartTangent(), arc->GetTangent(arc->GetStartAngle()), 0.0);
        EXPECT_VEC3_NEAR(arc->GetEndTangent(), arc->GetTangent(arc->GetEndAngle()), 0.0);
    }
}

// Three points define a circle only when they are distinct and not on one line. Each of these
// inputs must give an empty pointer instead of an arc with a huge or NaN centre.
TEST(HostGeometryArc, DegenerateThreePointsGiveEmpty)
{
    struct Case
    {
        const char* name;
        Vector3d p0, p1, p2;
    };
    const Vector3d a(1.0, 2.0, 3.0);
    const Vector3d b(4.0, -1.0, 0.5);
    // The gap of 0.9e-9 on the small arc is tiny in absolute terms but 9e-7 of the 1e-3 chord, so
    // it refuses points on their distance and not on a ratio. The collinear case with a height of
    // 1e-12 marks the refused side of the threshold; a height of 1e-6 over the same chord is
    // accepted in the next test.
    const Case cases[] = {
        {"p0 equals p1", a, a, b},
        {"p0 equals p2", a, b, a},
        {"p1 equals p2", a, b, b},
        {"all equal", a, a, a},
        {"p1 within 1e-10 of p0", a, a + Vector3d(1e-10, 0.0, 0.0), b},
        {"p2 within 1e-10 of p1", a, b, b + Vector3d(0.0, 0.0, 1e-10)},
        {"p2 within 1e-9 of p1 on a small arc", Vector3d(0.0, 0.0, 0.0), Vector3d(1e-3, 0.0, 0.0),
         Vector3d(1e-3, 0.9e-9, 0.0)},
        {"collinear, p2 between", Vector3d(0.0, 0.0, 0.0), Vector3d(2.0, 0.0, 0.0), Vector3d(1.0, 0.0, 0.0)},
        {"collinear, p2 outside", Vector3d(0.0, 0.0, 0.0), Vector3d(2.0, 2.0, 2.0), Vector3d(5.0, 5.0, 5.0)},
        {"collinear within tolerance", Vector3d(0.0, 0.0, 0.0), Vector3d(2.0, 0.0, 0.0), Vector3d(1.0, 1e-12, 0.0)},
        {"NaN", a, Vector3d(kNaN, 0.0, 0.0), b},
        {"infinite", a, b, Vector3d(0.0, kInf, 0.0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(IArc3d::Create(c.p0, c.p1, c.p2));
    }
}

// Counterpart to the collinear refusals above: a flat but real bow must still become an arc, so
// the threshold cannot simply be raised.
TEST(HostGeometryArc, NearlyCollinearPointsAboveTheThresholdStillMakeAnArc)
{
    // The chord is 2 long and p2 rises 1e-6 above its middle, so the radius is about 1 / (2 *
    // 1e-6) = 500000 and the centre lies far down the negative Y axis.
    const Vector3d p0(0.0, 0.0, 0.0), p1(2.0, 0.0, 0.0), p2(1.0, 1e-6, 0.0);
    OwnerPtr<IArc3d> arc = IArc3d::Create(p0, p1, p2);
    ASSERT_TRUE(arc);
    EXPECT_TRUE(arc->GetCenter().IsFinite());
    EXPECT_VEC3_NEAR(arc->GetStartPoint(), p0, 1e-6);
    EXPECT_VEC3_NEAR(arc->GetEndPoint(), p1, 1e-6);
    EXPECT_VEC3_NEAR(arc->GetMiddlePoint(), p2, 1e-6);
    // From p0 over the raised p2 to p1 the path turns clockwise when seen from +Z, hence the
    // negative normal.
    EXPECT_VEC3_NEAR(arc->GetNormal(), Vector3d::NegaUnitZ, kTol);
}

// p1 so little clockwise of p0 that its angle rounds to a full turn: the arc still ends at
// p1 after (almost) a full turn and passes through p2.
TEST(HostGeometryArc, EndJustBeforeTheStartOnALargeCircleIsAFullTurn)
{
    // The largest coordinate magnitude the constants offer is used as radius, so that a gap of
    // about 1e-9 becomes an angle too small to be told from a full turn.
    const double r = Constants::MATH_INFINITY;
    for (double gap : {1.5e-9, 3e-9})
    {
        SCOPED_TRACE(gap);
        // p1 is short of the full turn by gap / r radians, and p2 is opposite the start. A
        // reduction of the angle that turned this into 0 would leave an arc without extent where a
        // full circle is wanted.
        const Vector3d p0(r, 0.0, 0.0), p1(r, -gap, 0.0), p2(-r, 0.0, 0.0);
        OwnerPtr<IArc3d> arc = IArc3d::Create(p0, p1, p2);
        ASSERT_TRUE(arc);
        EXPECT_VEC3_NEAR(arc->GetNormal(), Vector3d::UnitZ, kTol);
        // The tolerance is about the spacing of doubles near 2 pi, so the end angle must be the
        // full turn and can be neither 0 nor clearly smaller.
        EXPECT_NEAR(arc->GetEndAngle(), Constants::MATH_2PI, 1e-15);
        EXPECT_VEC3_NEAR(arc->GetEndPoint(), p1, 1e-7);
        double t = 0.0;
        bool onCurve = false;
        // p2 sits at half a turn and is found only if the range really spans the circle; with an
        // end angle of 0 it would lie outside.
        ASSERT_TRUE(arc->GetParameter(p2, t, onCurve, 1e-6));
        EXPECT_NEAR(t, kPi, 1e-12);
    }
}

// ---------------------------------------------------------------------------------------------
// Arcs from centre, axes, radius and angles
// ---------------------------------------------------------------------------------------------

// The grip symbol pattern: a full circle in a local frame, flag true.
TEST(HostGeometryArc, SevenArgumentFullCircle)
{
    // Built from a normal alone, so the frame works out its own X and Y. The normal has the length
    // 1.3, and the checks below use the frame's axes and not this vector.
    const Coordinate3d frame(Vector3d::Zero, Vector3d(0.3, -0.4, 1.2));
    const Vector3d direction(0.6, 0.8, 0.0);
    const Vector3d centre = frame.GetOrigin() + direction * 3.5;
    // The flag must be stored as given and must not affect the geometry, so the same checks run
    // with both values.
    for (bool flag : {true, false})
    {
        SCOPED_TRACE(flag ? "flag on" : "flag off");
        // Axes are normalised: pass them scaled.
        OwnerPtr<IArc3d> arc =
            IArc3d::Create(centre, frame.GetX() * 2.0, frame.GetY() * 0.5, 3.5, 0.0, Constants::MATH_2PI, flag);
        ASSERT_TRUE(arc);
        EXPECT_EQ(arc->GetFlag(), flag);
        // Centre, radius and angles are given directly and must be kept bit for bit; the axes get
        // a tolerance because they are normalised.
        EXPECT_VEC3_NEAR(arc->GetCenter(), centre, 0.0);
        EXPECT_EQ(arc->GetRadius(), 3.5);
        EXPECT_EQ(arc->GetStartAngle(), 0.0);
        EXPECT_EQ(arc->GetEndAngle(), Constants::MATH_2PI);
        EXPECT_VEC3_NEAR(arc->GetXAxis(), frame.GetX(), kTol);
        EXPECT_VEC3_NEAR(arc->GetYAxis(), frame.GetY(), kTol);
        EXPECT_VEC3_NEAR(arc->GetNormal(), frame.GetZ(), kTol);
        EXPECT_NEAR(arc->GetLength(), 3.5 * Constants::MATH_2PI, kTol);
        EXPECT_VEC3_NEAR(arc->GetStartPoint(), centre + frame.GetX() * 3.5, kTol);
        // An angle of 2 pi leads back to the start. The small tolerance is needed because the sine
        // of the rounded 2 pi is not exactly zero.
        EXPECT_VEC3_NEAR(arc->GetEndPoint(), arc->GetStartPoint(), kTol);
        EXPECT_VEC3_NEAR(arc->GetPoint(kPi / 2.0), centre + frame.GetY() * 3.5, kTol);
        // The middle of the range is pi, which is opposite the X axis.
        EXPECT_VEC3_NEAR(arc->GetMiddlePoint(), centre - frame.GetX() * 3.5, kTol);
    }
}

// The arc is refused if its axes cannot span a circle, if the radius is not a positive finite
// number or if the angles run backwards. Each row breaks one of these rules and keeps the rest
// valid.
TEST(HostGeometryArc, SevenArgumentRejectsInvalidInput)
{
    struct Case
    {
        const char* name;
        Vector3d centre, x, y;
        double radius, start, end;
    };
    const Vector3d o(1.0, 2.0, 3.0);
    // Scaled axes are welcome, but skewed ones are not corrected: (0.01, 1, 0) against X is
    // already refused. The y axis of length 1e-10 counts as zero, because normalising it would
    // magnify rounding errors.
    const Case cases[] = {
        {"zero x axis", o, Vector3d::Zero, Vector3d::UnitY, 1.0, 0.0, 1.0},
        {"tiny y axis", o, Vector3d::UnitX, Vector3d(0.0, 1e-10, 0.0), 1.0, 0.0, 1.0},
        {"parallel axes", o, Vector3d::UnitX, Vector3d(-2.0, 0.0, 0.0), 1.0, 0.0, 1.0},
        {"axes not perpendicular", o, Vector3d::UnitX, Vector3d(0.01, 1.0, 0.0), 1.0, 0.0, 1.0},
        {"zero radius", o, Vector3d::UnitX, Vector3d::UnitY, 0.0, 0.0, 1.0},
        {"negative radius", o, Vector3d::UnitX, Vector3d::UnitY, -1.0, 0.0, 1.0},
        {"end before start", o, Vector3d::UnitX, Vector3d::UnitY, 1.0, 1.0, 0.5},
        {"NaN centre", Vector3d(kNaN, 0.0, 0.0), Vector3d::UnitX, Vector3d::UnitY, 1.0, 0.0, 1.0},
        {"infinite radius", o, Vector3d::UnitX, Vector3d::UnitY, kInf, 0.0, 1.0},
        {"NaN angle", o, Vector3d::UnitX, Vector3d::UnitY, 1.0, kNaN, 1.0},
        {"infinite axis", o, Vector3d(kInf, 0.0, 0.0), Vector3d::UnitY, 1.0, 0.0, 1.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(IArc3d::Create(c.centre, c.x, c.y, c.radius, c.start, c.end, true));
    }
    // A point-like span (start == end) is still an arc.
    EXPECT_TRUE(IArc3d::Create(o, Vector3d::UnitX, Vector3d::UnitY, 1.0, 0.5, 0.5, false));
}

// The switch lets other tests provoke a failed arc creation with valid input. It must reach both
// forms of Create, must be off at the start, and must leave no trace once it is off again.
TEST(HostGeometryArc, CreateFailureSwitchEmptiesBothForms)
{
    const Vector3d p0(1.0, 0.0, 0.0), p1(0.0, 1.0, 0.0), p2(-1.0, 0.0, 0.0);
    EXPECT_FALSE(IArc3d::GetCreateFails());
    {
        // The inner braces end the guard's life before the checks that follow, which need the
        // switch off again.
        SwitchGuard guard(&IArc3d::SetCreateFails);
        EXPECT_TRUE(IArc3d::GetCreateFails());
        EXPECT_FALSE(IArc3d::Create(p0, p1, p2));
        EXPECT_FALSE(IArc3d::Create(Vector3d::Zero, Vector3d::UnitX, Vector3d::UnitY, 1.0, 0.0, 1.0, false));
        // Lines have no such switch.
        EXPECT_TRUE(ILine3d::Create(p0, p1));
    }
    // The same inputs that were refused inside the block must work now, so the refusals came from
    // the switch and not from the data.
    EXPECT_FALSE(IArc3d::GetCreateFails());
    EXPECT_TRUE(IArc3d::Create(p0, p1, p2));
    EXPECT_TRUE(IArc3d::Create(Vector3d::Zero, Vector3d::UnitX, Vector3d::UnitY, 1.0, 0.0, 1.0, false));
}

// A point is on the arc if its distance to the circle in space is within the tolerance and its
// angle lies in the range, widened by tolerance / radius.
TEST(HostGeometryArc, GetParameterChecksCircleAndAngleRange)
{
    // Radius 2 about c in the xy plane, from 0 to pi/2.
    const Vector3d c(1.0, 1.0, 1.0);
    const double r = 2.0;
    OwnerPtr<IArc3d> arc = IArc3d::Create(c, Vector3d::UnitX, Vector3d::UnitY, r, 0.0, kPi / 2.0, false);
    ASSERT_TRUE(arc);
    const double tol = Constants::DISTANCE_ITERATION_EPS;
    // Builds a point from an angle and two errors: radial moves it away from the circle within the
    // plane, height lifts it off the plane. Each case can so break one condition at a time.
    auto at = [&](double angle, double radial, double height)
    { return c + Vector3d(std::cos(angle), std::sin(angle), 0.0) * (r + radial) + Vector3d(0.0, 0.0, height); };
    struct Case
    {
        const char* name;
        Vector3d point;
        bool found;
        double t;
    };
    // The two errors of 0.8e-6 are fine alone but make about 1.13e-6 together, so they must be
    // combined and not tested one by one. The tolerance 1e-6 over the radius 2 allows 5e-7 radians
    // beyond an end: 0.4e-6 / r = 2e-7 passes and 2e-6 / r = 1e-6 does not.
    const Case cases[] = {
        {"interior", at(kPi / 4.0, 0.0, 0.0), true, kPi / 4.0},
        {"start", at(0.0, 0.0, 0.0), true, 0.0},
        {"end", at(kPi / 2.0, 0.0, 0.0), true, kPi / 2.0},
        {"above the plane, within tolerance", at(0.5, 0.0, 0.5e-6), true, 0.5},
        {"above the plane, beyond tolerance", at(0.5, 0.0, 2e-6), false, 0.0},
        {"outside the circle, within tolerance", at(0.5, 0.7e-6, 0.0), true, 0.5},
        {"inside the circle, beyond tolerance", at(0.5, -2e-6, 0.0), false, 0.0},
        {"radially and vertically within, together beyond", at(0.5, 0.8e-6, 0.8e-6), false, 0.0},
        {"before the start, within tolerance / r", at(-0.4e-6 / r, 0.0, 0.0), true, -0.4e-6 / r},
        {"after the end, within tolerance / r", at(kPi / 2.0 + 0.4e-6 / r, 0.0, 0.0), true, kPi / 2.0 + 0.4e-6 / r},
        {"before the start, beyond tolerance / r", at(-2e-6 / r, 0.0, 0.0), false, 0.0},
        {"opposite side of the circle", at(kPi, 0.0, 0.0), false, 0.0},
        {"centre", c, false, 0.0},
        {"NaN point", Vector3d(kNaN, 0.0, 0.0), false, 0.0},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        double t = 42.0;
        bool onCurve = false;
        // The point just before the start must come back as a small negative angle. Reporting it
        // as nearly 2 pi would match the direction but lie far outside the range.
        ASSERT_EQ(arc->GetParameter(k.point, t, onCurve, tol), k.found);
        if (k.found)
        {
            EXPECT_TRUE(onCurve);
            EXPECT_NEAR(t, k.t, 1e-10);
        }
        else
        {
            EXPECT_EQ(t, 42.0);
            EXPECT_FALSE(onCurve);
        }
    }
}

// One point on the circle has many angles that differ by full turns. The lookup must return the
// one that lies in the current range, whichever way the range is placed around zero.
TEST(HostGeometryArc, GetParameterHandlesRangesThatCrossAngleZero)
{
    const double r = 3.0;
    // A range from 0 to 2 pi, so the point at the bottom has to be reported as 3 pi / 2 and not as
    // -pi / 2.
    OwnerPtr<IArc3d> arc =
        IArc3d::Create(Vector3d::Zero, Vector3d::UnitX, Vector3d::UnitY, r, 0.0, Constants::MATH_2PI, true);
    ASSERT_TRUE(arc);
    const double tol = Constants::DISTANCE_ITERATION_EPS;
    double t = 0.0;
    bool onCurve = false;

    // Full turn: the lower quadrant lies at 3 pi / 2.
    ASSERT_TRUE(arc->GetParameter(Vector3d(0.0, -r, 0.0), t, onCurve, tol));
    EXPECT_NEAR(t, 1.5 * kPi, kTol);

    // From -pi/2 to pi/2: the same point is now the start.
    arc->SetRange(Intervald(-kPi / 2.0, kPi / 2.0));
    // Shifting the range changes start, middle and length but not the circle: the middle is now
    // the angle 0, and the length is 3 * pi instead of 6 * pi.
    EXPECT_VEC3_NEAR(arc->GetStartPoint(), Vector3d(0.0, -r, 0.0), kTol);
    EXPECT_VEC3_NEAR(arc->GetMiddlePoint(), Vector3d(r, 0.0, 0.0), kTol);
    EXPECT_NEAR(arc->GetLength(), r * kPi, kTol);
    ASSERT_TRUE(arc->GetParameter(Vector3d(0.0, -r, 0.0), t, onCurve, tol));
    EXPECT_NEAR(t, -kPi / 2.0, kTol);
    // The equal mix of +X and -Y lies on the circle at 45 degrees below the X axis, so its angle
    // in this range is -pi / 4.
    ASSERT_TRUE(arc->GetParameter(Vector3d(r, 0.0, 0.0) * std::sqrt(0.5) + Vector3d(0.0, -r, 0.0) * std::sqrt(0.5), t,
                                  onCurve, tol));
    EXPECT_NEAR(t, -kPi / 4.0, kTol);
    // Marker for the refusal that follows, since the calls above have written to t.
    t = 42.0;
    // The leftmost point has the angle pi or -pi, and both are outside the range from -pi / 2 to
    // pi / 2.
    EXPECT_FALSE(arc->GetParameter(Vector3d(-r, 0.0, 0.0), t, onCurve, tol));
    EXPECT_EQ(t, 42.0);
}

// A clone handed out as a general curve must still answer as an arc, and later changes to the
// original must not reach it.
TEST(HostGeometryArc, CloneKeepsKindAndValuesIndependently)
{
    // Runs from +X to +Y through -X, so it is the long way round with an end angle of 1.5 pi.
    OwnerPtr<IArc3d> arc = IArc3d::Create(Vector3d(2.0, 0.0, 0.0), Vector3d(0.0, 2.0, 0.0), Vector3d(-2.0, 0.0, 0.0));
    ASSERT_TRUE(arc);
    OwnerPtr<ICurve3d> copy = arc->Clone();
    ASSERT_TRUE(copy);
    const IArc3d* copyArc = As<IArc3d>(copy.get());
    ASSERT_NE(copyArc, nullptr);
    EXPECT_NE(static_cast<const void*>(copyArc), static_cast<const void*>(arc.get()));
    // Saved first, because SetRange on the next line overwrites the end angle of the original.
    const double endAngle = arc->GetEndAngle();
    arc->SetRange(Intervald(0.0, 0.1));
    EXPECT_NEAR(copyArc->GetEndAngle(), endAngle, 0.0);
    // Compared with the centre of the changed original, which is allowed because SetRange does not
    // move the circle.
    EXPECT_VEC3_NEAR(copyArc->GetCenter(), arc->GetCenter(), 0.0);
    EXPECT_VEC3_NEAR(copyArc->GetEndPoint(), Vector3d(0.0, 2.0, 0.0), kTol);
}

// ---------------------------------------------------------------------------------------------
// 2-D curves
// ---------------------------------------------------------------------------------------------

TEST(HostGeometryCurve2d, LineRunsFromStartToEnd)
{
    // The difference is (3, 4), which gives the round values used below: length 5, direction (0.6,
    // 0.8) and middle (2.5, 4).
    OwnerPtr<ILine2d> line = ILine2d::Create(Vector2d(1.0, 2.0), Vector2d(4.0, 6.0));
    ASSERT_TRUE(line);
    EXPECT_VEC2_NEAR(line->GetStartPoint(), Vector2d(1.0, 2.0), kTol);
    EXPECT_VEC2_NEAR(line->GetEndPoint(), Vector2d(4.0, 6.0), kTol);
    EXPECT_VEC2_NEAR(line->GetMiddlePoint(), Vector2d(2.5, 4.0), kTol);
    EXPECT_VEC2_NEAR(line->GetDirection(), Vector2d(0.6, 0.8), kTol);
    EXPECT_VEC2_NEAR(line->GetTangent(1.0), Vector2d(0.6, 0.8), kTol);
    EXPECT_NEAR(line->GetLength(), 5.0, kTol);

    // As in 3-D, coinciding ends give a valid line with the zero direction and not an empty
    // pointer.
    OwnerPtr<ILine2d> point = ILine2d::Create(Vector2d(1.0, 2.0), Vector2d(1.0, 2.0));
    ASSERT_TRUE(point);
    EXPECT_VEC2_NEAR(point->GetDirection(), Vector2d(0.0, 0.0), 0.0);
    EXPECT_EQ(point->GetLength(), 0.0);

    // Non-finite coordinates are refused in the 2-D form too, whether they sit in the start or in
    // the end.
    EXPECT_FALSE(ILine2d::Create(Vector2d(kNaN, 0.0), Vector2d(1.0, 0.0)));
    EXPECT_FALSE(ILine2d::Create(Vector2d(0.0, 0.0), Vector2d(0.0, -kInf)));
}

// A 2-D arc has no normal, so its sense comes from its axes: angles run from X towards Y, and
// turning Y round reverses the arc.
TEST(HostGeometryCurve2d, ArcSenseFollowsItsAxes)
{
    struct Case
    {
        const char* name;
        Vector2d y;
        bool counterClockwise;
    };
    // With X = (2, 0), the cross product of X and Y is 6 for the first case and -6 for the second;
    // its sign is the sense. The axes are deliberately not unit vectors, while the radius is given
    // separately as 2.
    const Case cases[] = {{"counter-clockwise", Vector2d(0.0, 3.0), true}, {"clockwise", Vector2d(0.0, -3.0), false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        OwnerPtr<IArc2d> arc = IArc2d::Create(Vector2d(1.0, 1.0), Vector2d(2.0, 0.0), c.y, 2.0, 0.0, kPi / 2.0);
        ASSERT_TRUE(arc);
        EXPECT_EQ(arc->IsCounterClockwise(), c.counterClockwise);
        // Sign of the Y axis, so the checks below can serve both senses. The start, at angle 0,
        // does not depend on it.
        const double sense = c.counterClockwise ? 1.0 : -1.0;
        EXPECT_VEC2_NEAR(arc->GetStartPoint(), Vector2d(3.0, 1.0), kTol);
        // A quarter turn ends on the Y axis: (1, 3) for the counter-clockwise arc and (1, -1) for
        // the clockwise one.
        EXPECT_VEC2_NEAR(arc->GetEndPoint(), Vector2d(1.0, 1.0 + sense * 2.0), kTol);
        EXPECT_VEC2_NEAR(arc->GetTangent(0.0), Vector2d(0.0, sense), kTol);
        // The length is 2 * pi / 2 = pi in both cases; it stays positive whatever the sense.
        EXPECT_NEAR(arc->GetLength(), kPi, kTol);
    }
}

// The 2-D arc keeps the same rules as the 3-D one: usable perpendicular axes, a positive finite
// radius and an end that is not before the start.
TEST(HostGeometryCurve2d, ArcRejectsInvalidInput)
{
    struct Case
    {
        const char* name;
        Vector2d x, y;
        double radius, start, end;
    };
    const Case cases[] = {
        {"zero axis", Vector2d(0.0, 0.0), Vector2d(0.0, 1.0), 1.0, 0.0, 1.0},
        {"axes not perpendicular", Vector2d(1.0, 0.0), Vector2d(0.1, 1.0), 1.0, 0.0, 1.0},
        {"zero radius", Vector2d(1.0, 0.0), Vector2d(0.0, 1.0), 0.0, 0.0, 1.0},
        {"end before start", Vector2d(1.0, 0.0), Vector2d(0.0, 1.0), 1.0, 2.0, 1.0},
        {"NaN radius", Vector2d(1.0, 0.0), Vector2d(0.0, 1.0), kNaN, 0.0, 1.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(IArc2d::Create(Vector2d(0.0, 0.0), c.x, c.y, c.radius, c.start, c.end));
    }
}

// ---------------------------------------------------------------------------------------------
// Planes
// ---------------------------------------------------------------------------------------------

TEST(HostGeometryPlane, AxesFormNormalisesTheAxes)
{
    const Coordinate3d frame = TiltedFrame(Vector3d(3.0, -4.0, 5.0));
    // One bounded and one unbounded range, so a swap of U and V or a loss of the limits would
    // show.
    const Intervald u(-2.0, 7.0), v(Constants::MATH_NEGINFINITY, Constants::MATH_INFINITY);
    // The axes are passed 5 times too long and 4 times too short. If their lengths were kept,
    // plane parameters would no longer be model lengths and the point check below would fail.
    OwnerPtr<IPlane> plane = IPlane::Create(frame.GetOrigin(), frame.GetX() * 5.0, frame.GetY() * 0.25, u, v);
    ASSERT_TRUE(plane);
    const Coordinate3d c = plane->GetCoordinate();
    EXPECT_VEC3_NEAR(plane->GetOrigin(), frame.GetOrigin(), 0.0);
    EXPECT_VEC3_NEAR(c.GetOrigin(), frame.GetOrigin(), 0.0);
    EXPECT_VEC3_NEAR(c.GetX(), frame.GetX(), kTol);
    EXPECT_VEC3_NEAR(c.GetY(), frame.GetY(), kTol);
    EXPECT_VEC3_NEAR(c.GetZ(), frame.GetZ(), kTol);
    EXPECT_VEC3_NEAR(plane->GetNormal(), frame.GetZ(), kTol);
    // The ranges are compared with == because they are stored and not computed.
    EXPECT_TRUE(plane->GetURange() == u);
    EXPECT_TRUE(plane->GetVRange() == v);
    EXPECT_VEC3_NEAR(plane->GetPoint(Vector2d(2.0, -3.0)), frame.GetOrigin() + frame.GetX() * 2.0 - frame.GetY() * 3.0,
                     kTol);

    // The copy must be a separate object with exactly the same frame and ranges, hence the
    // tolerance of 0.0.
    OwnerPtr<IPlane> copy = plane->Clone();
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), plane.get());
    EXPECT_TRUE(Coordinate3d::IsEqual(copy->GetCoordinate(), c, 0.0));
    EXPECT_TRUE(copy->GetURange() == u);
    EXPECT_TRUE(copy->GetVRange() == v);
}

// A normal alone does not fix the rotation of the axes, so the module has to choose one. The table
// pins this choice down, because plane parameters and everything projected into them depend on it.
TEST(HostGeometryPlane, NormalFormKeepsTheUnitNormalAndDerivesTheAxes)
{
    struct Case
    {
        const char* name;
        Vector3d normal;
        Vector3d x; // expected X axis
    };
    // The expected X matches world Z crossed with the normal: for (1, 1, 1) that is (-1, 1, 0),
    // and for +X it is +Y. Straight up or down the product vanishes and world X takes its place.
    // The nearly vertical case also expects world X, although its product of length 1e-12 would
    // point along Y if it were normalised.
    const Case cases[] = {
        {"up, scaled", Vector3d(0.0, 0.0, 5.0), Vector3d::UnitX},
        {"down", Vector3d(0.0, 0.0, -1.0), Vector3d::UnitX},
        {"along x", Vector3d(2.0, 0.0, 0.0), Vector3d::UnitY},
        {"along -y", Vector3d(0.0, -1.0, 0.0), Vector3d::UnitX},
        {"tilted", Vector3d(1.0, 1.0, 1.0), Unit(Vector3d(-1.0, 1.0, 0.0))},
        {"nearly up", Vector3d(1e-12, 0.0, 1.0), Vector3d::UnitX},
    };
    const Vector3d origin(1.0, 2.0, 3.0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        OwnerPtr<IPlane> plane = IPlane::Create(origin, c.normal, kUnbounded, kUnbounded);
        ASSERT_TRUE(plane);
        const Vector3d n = Unit(c.normal);
        // The tolerance of 1e-15 is far below the tilt of 1e-12 in the last case, so the given
        // normal must survive and may not be snapped to the world axis.
        EXPECT_VEC3_NEAR(plane->GetNormal(), n, 1e-15);
        const Coordinate3d frame = plane->GetCoordinate();
        EXPECT_VEC3_NEAR(frame.GetOrigin(), origin, 0.0);
        EXPECT_VEC3_NEAR(frame.GetZ(), n, 1e-15);
        EXPECT_VEC3_NEAR(frame.GetX(), c.x, kTol);
        // Y completes a right-handed frame with the normal and X, so the frame's Z agrees with the
        // plane's normal.
        EXPECT_VEC3_NEAR(frame.GetY(), n.Cross(c.x), kTol);
        EXPECT_TRUE(plane->GetURange() == kUnbounded);
    }
}

// Both forms of Create are covered: one from two axes, the other from a normal. A refusal gives an
// empty pointer.
TEST(HostGeometryPlane, InvalidInputGivesEmpty)
{
    const Vector3d o(1.0, 2.0, 3.0);
    const Intervald r(0.0, 1.0);
    struct AxesCase
    {
        const char* name;
        Vector3d origin, x, y;
        Intervald u;
    };
    // Axes are normalised but not made perpendicular: a Y axis at 45 degrees to X is refused. The
    // infinite range uses real infinities, unlike the finite limits that stand for an unbounded
    // plane.
    const AxesCase axesCases[] = {
        {"zero x", o, Vector3d::Zero, Vector3d::UnitY, r},
        {"zero y", o, Vector3d::UnitX, Vector3d::Zero, r},
        {"parallel axes", o, Vector3d::UnitX, Vector3d::NegaUnitX, r},
        {"axes not perpendicular", o, Vector3d::UnitX, Vector3d(1.0, 1.0, 0.0), r},
        {"NaN origin", Vector3d(0.0, kNaN, 0.0), Vector3d::UnitX, Vector3d::UnitY, r},
        {"infinite axis", o, Vector3d(kInf, 0.0, 0.0), Vector3d::UnitY, r},
        {"infinite range", o, Vector3d::UnitX, Vector3d::UnitY, Intervald(-kInf, kInf)},
    };
    for (const AxesCase& c : axesCases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(IPlane::Create(c.origin, c.x, c.y, c.u, r));
    }
    struct NormalCase
    {
        const char* name;
        Vector3d origin, normal;
        Intervald u, v;
    };
    // The length limit for the normal is like the one for the axes: 1e-10 counts as no direction
    // at all. The ranges are checked one by one, so a bad value in either U or V is enough to
    // refuse the plane.
    const NormalCase normalCases[] = {
        {"zero normal", o, Vector3d::Zero, r, r},
        {"tiny normal", o, Vector3d(0.0, 1e-10, 0.0), r, r},
        {"NaN normal", o, Vector3d(0.0, 0.0, kNaN), r, r},
        {"infinite origin", Vector3d(kInf, 0.0, 0.0), Vector3d::UnitZ, r, r},
        {"NaN u range", o, Vector3d::UnitZ, Intervald(kNaN, 1.0), r},
        {"infinite v range", o, Vector3d::UnitZ, r, Intervald(0.0, kInf)},
    };
    for (const NormalCase& c : normalCases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(IPlane::Create(c.origin, c.normal, c.u, c.v));
    }
}

// ---------------------------------------------------------------------------------------------
// Point projection
// ---------------------------------------------------------------------------------------------

TEST(HostGeometryProjectPoint, OrthogonalProjectionOntoAxesPlane)
{
    // z = 2, X = +y, Y = -x, origin (1, 1, 2).
    OwnerPtr<IPlane> plane =
        IPlane::Create(Vector3d(1.0, 1.0, 2.0), Vector3d::UnitY, Vector3d::NegaUnitX, kUnbounded, kUnbounded);
    ASSERT_TRUE(plane);
    Vector2d uv;
    Vector3d out;
    // Relative to the origin the point is (2, 3, 5). Its component along X = +Y is 3 and along Y =
    // -X it is -2, which gives the parameters (3, -2); the 5 along the normal is dropped.
    ASSERT_TRUE(AlgorithmProject::Project(Vector3d(3.0, 4.0, 7.0), plane.get(), uv, out));
    EXPECT_VEC3_NEAR(out, Vector3d(3.0, 4.0, 2.0), kTol);
    EXPECT_VEC2_NEAR(uv, Vector2d(3.0, -2.0), kTol);
}

// Checks the definition of the projection instead of listed numbers: the result lies in the plane,
// the way to it runs along the normal, and the parameters lead back to the same point.
TEST(HostGeometryProjectPoint, OrthogonalProjectionLandsOnThePlaneAlongTheNormal)
{
    const Coordinate3d frame = TiltedFrame(Vector3d(10.0, -20.0, 30.0));
    OwnerPtr<IPlane> tilted =
        IPlane::Create(frame.GetOrigin(), frame.GetX(), frame.GetY(), Intervald(0.0, 1.0), Intervald(0.0, 1.0));
    OwnerPtr<IPlane> byNormal =
        IPlane::Create(Vector3d(0.0, 0.0, -5.0), Vector3d(0.0, -3.0, 4.0), kUnbounded, kUnbounded);
    ASSERT_TRUE(tilted && byNormal);
    // The points cover a general position on either side, the origin of the tilted plane, and one
    // point already lying in that plane, which must stay where it is.
    const Vector3d points[] = {Vector3d(0.0, 0.0, 0.0), Vector3d(100.0, 50.0, -70.0), Vector3d(10.0, -20.0, 30.0),
                               frame.GetOrigin() + frame.GetX() * 3.0 + frame.GetY() * -4.0};
    for (const IPlane* plane : {tilted.get(), byNormal.get()})
    {
        for (const Vector3d& p : points)
        {
            Vector2d uv;
            Vector3d out;
            ASSERT_TRUE(AlgorithmProject::Project(p, plane, uv, out));
            const Vector3d n = plane->GetNormal();
            // A zero component along the normal means the point is in the plane.
            EXPECT_NEAR((out - plane->GetOrigin()).Dot(n), 0.0, 1e-9);
            // A zero cross product means the offset from p is parallel to the normal. It also
            // holds when p is already in the plane and the offset is zero.
            EXPECT_VEC3_NEAR((p - out).Cross(n), Vector3d::Zero, 1e-9);
            EXPECT_VEC3_NEAR(plane->GetPoint(uv), out, 1e-9);
        }
    }
    // The plane's ranges clip nothing: (3, -4) lies outside [0, 1] x [0, 1].
    Vector2d uv;
    Vector3d out;
    // The point is lifted by 2 along the normal, so the projection has something to remove and
    // must return exactly to the parameters (3, -4).
    ASSERT_TRUE(AlgorithmProject::Project(points[3] + frame.GetZ() * 2.0, tilted.get(), uv, out));
    EXPECT_VEC2_NEAR(uv, Vector2d(3.0, -4.0), kTol);
    EXPECT_VEC3_NEAR(out, points[3], kTol);
}

// An unbounded plane has corners at the limit values, and code that projects them must get usable
// numbers back. This fails if the limits are so large that the arithmetic leaves the finite range.
TEST(HostGeometryProjectPoint, UnboundedCornersProjectToFiniteValues)
{
    OwnerPtr<IPlane> plane = IPlane::Create(Vector3d::Zero, Vector3d(0.0, 0.0, 1.0), kUnbounded, kUnbounded);
    ASSERT_TRUE(plane);
    const Vector3d corner = plane->GetPoint(Vector2d(Constants::MATH_INFINITY, Constants::MATH_NEGINFINITY));
    Vector2d uv;
    Vector3d out;
    // Lifted by 25 off the plane, so the height has to be removed next to two very large
    // coordinates.
    ASSERT_TRUE(AlgorithmProject::Project(corner + Vector3d(0.0, 0.0, 25.0), plane.get(), uv, out));
    EXPECT_TRUE(out.IsFinite());
    // The tolerance is wider than elsewhere because rounding errors grow with the size of these
    // coordinates.
    EXPECT_NEAR(uv.x, Constants::MATH_INFINITY, 1e-7);
    EXPECT_NEAR(uv.y, Constants::MATH_NEGINFINITY, 1e-7);
    EXPECT_NEAR(out.z, 0.0, 1e-7);
}

// A caller may keep its old values when the call returns false. Both outputs are therefore filled
// with markers first and must come back unchanged, whatever the cause of the failure.
TEST(HostGeometryProjectPoint, FailuresLeaveTheOutputsUntouched)
{
    OwnerPtr<IPlane> plane = IPlane::Create(Vector3d::Zero, Vector3d::UnitZ, kUnbounded, kUnbounded);
    ASSERT_TRUE(plane);
    struct Case
    {
        const char* name;
        Vector3d point;
        const IPlane* plane;
        bool switchOn;
    };
    const Case cases[] = {
        {"null plane", Vector3d(1.0, 2.0, 3.0), nullptr, false},
        {"NaN point", Vector3d(kNaN, 2.0, 3.0), plane.get(), false},
        {"infinite point", Vector3d(1.0, 2.0, -kInf), plane.get(), false},
        {"failure switch", Vector3d(1.0, 2.0, 3.0), plane.get(), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Vector2d uv(-7.0, -8.0);
        Vector3d out(-1.0, -2.0, -3.0);
        // Starts as true, the value a failure must not return, so the check below depends on the
        // result of the call.
        bool result = true;
        if (c.switchOn)
        {
            // The guard lives just for this call, so the checks and the remaining cases run with
            // the switch off.
            SwitchGuard guard(&AlgorithmProject::SetPointProjectionFails);
            result = AlgorithmProject::Project(c.point, c.plane, uv, out);
        }
        else
        {
            result = AlgorithmProject::Project(c.point, c.plane, uv, out);
        }
        EXPECT_FALSE(result);
        EXPECT_EQ(uv, Vector2d(-7.0, -8.0));
        EXPECT_EQ(out, Vector3d(-1.0, -2.0, -3.0));
    }
    EXPECT_FALSE(AlgorithmProject::GetPointProjectionFails());
    Vector2d uv;
    Vector3d out;
    // The input is that of the switch case above and is accepted now, so the switch alone had
    // caused that refusal.
    EXPECT_TRUE(AlgorithmProject::Project(Vector3d(1.0, 2.0, 3.0), plane.get(), uv, out));
}

TEST(HostGeometryProjectPoint, OverflowingOrthogonalResultFails)
{
    // The plane is tilted so the projected point overflows although the input is finite.
    OwnerPtr<IPlane> plane = IPlane::Create(Vector3d::Zero, Vector3d(1.0, 0.0, 1.0), kUnbounded, kUnbounded);
    ASSERT_TRUE(plane);
    Vector2d uv(-7.0, -8.0);
    Vector3d out(-1.0, -2.0, -3.0);
    // The components along the normal cancel out, but the second plane parameter adds them up:
    // about 2 * 1.7e308 / 1.414 = 2.4e308 in size, above the largest double. Finite input is
    // therefore no guarantee, and the results need a check before they are written to the outputs.
    EXPECT_FALSE(AlgorithmProject::Project(Vector3d(1.7e308, 0.0, -1.7e308), plane.get(), uv, out));
    EXPECT_EQ(uv, Vector2d(-7.0, -8.0));
    EXPECT_EQ(out, Vector3d(-1.0, -2.0, -3.0));
}

// The point moves along the line through it until it meets the plane. This differs from the
// orthogonal form in that the direction is free, and its length and sign must not matter.
TEST(HostGeometryProjectPoint, ProjectionAlongADirection)
{
    OwnerPtr<IPlane> ground = IPlane::Create(Vector3d::Zero, Vector3d::UnitZ, kUnbounded, kUnbounded);
    ASSERT_TRUE(ground);
    struct Case
    {
        const char* name;
        Vector3d point, direction, out;
    };
    // From a height of 5 the direction (1, 0, -1) is followed 5 times to (5, 0, 0); (1, 0, 1)
    // needs a factor of -5 and ends at (-5, 0, 0), so the line is used both ways. The very short
    // direction would look parallel to the plane if its raw component were tested; it has to be
    // compared with its own length.
    const Case cases[] = {
        {"towards the plane", Vector3d(0.0, 0.0, 5.0), Vector3d(1.0, 0.0, -1.0), Vector3d(5.0, 0.0, 0.0)},
        {"away from the plane", Vector3d(0.0, 0.0, 5.0), Vector3d(1.0, 0.0, 1.0), Vector3d(-5.0, 0.0, 0.0)},
        {"short direction", Vector3d(0.0, 0.0, 5.0), Vector3d(1e-3, 0.0, -1e-3), Vector3d(5.0, 0.0, 0.0)},
        // Steep, although its raw component along the normal is below DOUBLE_EPS.
        {"very short direction", Vector3d(0.0, 0.0, 5.0), Vector3d(1.2e-9, 0.0, -0.9e-9),
         Vector3d(5.0 * 1.2 / 0.9, 0.0, 0.0)},
        {"along the normal", Vector3d(2.0, 3.0, -4.0), Vector3d::UnitZ, Vector3d(2.0, 3.0, 0.0)},
        {"already on the plane", Vector3d(2.0, 3.0, 0.0), Vector3d(1.0, 2.0, 3.0), Vector3d(2.0, 3.0, 0.0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Vector2d uv;
        Vector3d out;
        ASSERT_TRUE(AlgorithmProject::Project(c.point, c.direction, ground.get(), uv, out));
        EXPECT_VEC3_NEAR(out, c.out, kTol);
        // For a plane given by the world Z normal at the origin the derived axes are world X and
        // Y, so the parameters are just the first two coordinates.
        EXPECT_VEC2_NEAR(uv, Vector2d(c.out.x, c.out.y), kTol);
    }

    // A tilted plane and direction: the result is on the plane and on the line through p.
    const Coordinate3d frame = TiltedFrame(Vector3d(4.0, 5.0, 6.0));
    OwnerPtr<IPlane> tilted = IPlane::Create(frame.GetOrigin(), frame.GetX(), frame.GetY(), kUnbounded, kUnbounded);
    ASSERT_TRUE(tilted);
    const Vector3d p(-3.0, 8.0, 1.0), d(0.2, -0.7, 1.1);
    Vector2d uv;
    Vector3d out;
    ASSERT_TRUE(AlgorithmProject::Project(p, d, tilted.get(), uv, out));
    // Here the height above the plane is measured with the frame's Z, which is a unit vector, so
    // the error is a true distance.
    EXPECT_NEAR((out - frame.GetOrigin()).Dot(frame.GetZ()), 0.0, 1e-9);
    // The offset from p must be parallel to the direction d, whose length is not 1; the cross
    // product then scales with that length, which is harmless at this size.
    EXPECT_VEC3_NEAR((out - p).Cross(d), Vector3d::Zero, 1e-9);
    EXPECT_VEC3_NEAR(tilted->GetPoint(uv), out, 1e-9);
}

// Besides the failures shared with the orthogonal form, a direction that runs along the plane
// never meets it. Such calls return false and keep the outputs.
TEST(HostGeometryProjectPoint, ProjectionAlongADirectionFailures)
{
    OwnerPtr<IPlane> ground = IPlane::Create(Vector3d::Zero, Vector3d::UnitZ, kUnbounded, kUnbounded);
    ASSERT_TRUE(ground);
    struct Case
    {
        const char* name;
        Vector3d point, direction;
        const IPlane* plane;
        bool switchOn;
    };
    // A slope of 1e-12 counts as parallel, while 1e-6 is accepted further down. In the overflow
    // case the slope of 1e-8 is steep enough, but the way to go is 1e305 / 1e-8 = 1e313, which no
    // double can hold.
    const Case cases[] = {
        {"direction in the plane", Vector3d(0.0, 0.0, 5.0), Vector3d(1.0, 2.0, 0.0), ground.get(), false},
        {"direction nearly in the plane", Vector3d(0.0, 0.0, 5.0), Vector3d(1.0, 0.0, 1e-12), ground.get(), false},
        {"zero direction", Vector3d(0.0, 0.0, 5.0), Vector3d::Zero, ground.get(), false},
        {"NaN direction", Vector3d(0.0, 0.0, 5.0), Vector3d(0.0, kNaN, 1.0), ground.get(), false},
        {"infinite point", Vector3d(0.0, kInf, 5.0), Vector3d::UnitZ, ground.get(), false},
        {"result overflows", Vector3d(0.0, 0.0, 1e305), Vector3d(1.0, 0.0, -1e-8), ground.get(), false},
        {"null plane", Vector3d(0.0, 0.0, 5.0), Vector3d::UnitZ, nullptr, false},
        {"failure switch", Vector3d(0.0, 0.0, 5.0), Vector3d::UnitZ, ground.get(), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Vector2d uv(-7.0, -8.0);
        Vector3d out(-1.0, -2.0, -3.0);
        bool result = true;
        if (c.switchOn)
        {
            SwitchGuard guard(&AlgorithmProject::SetPointProjectionFails);
            result = AlgorithmProject::Project(c.point, c.direction, c.plane, uv, out);
        }
        else
        {
            result = AlgorithmProject::Project(c.point, c.direction, c.plane, uv, out);
        }
        EXPECT_FALSE(result);
        EXPECT_EQ(uv, Vector2d(-7.0, -8.0));
        EXPECT_EQ(out, Vector3d(-1.0, -2.0, -3.0));
    }
    // Just steep enough to count.
    Vector2d uv;
    Vector3d out;
    // The height of 1e-6 and the fall of 1e-6 give a factor of 1, so the result lies at x = 1. It
    // bounds the refusal of flat directions from the other side.
    EXPECT_TRUE(AlgorithmProject::Project(Vector3d(0.0, 0.0, 1e-6), Vector3d(1.0, 0.0, -1e-6), ground.get(), uv, out));
    EXPECT_NEAR(out.x, 1.0, 1e-6);
}

// ---------------------------------------------------------------------------------------------
// Curve projection
// ---------------------------------------------------------------------------------------------

namespace
{
    // Model-space projection of p, through the point projection.
    Vector3d ProjectedPoint(const Vector3d& p, const IPlane& plane, Vector2d* uv = nullptr)
    {
        // Receives the parameters in either case, as the projection writes both outputs; they are
        // passed on only if the caller asked for them.
        Vector2d parameters;
        Vector3d out;
        // Uses EXPECT and not ASSERT, because a fatal gtest check contains a plain return and does
        // not compile in a function that returns a value.
        EXPECT_TRUE(AlgorithmProject::Project(p, &plane, parameters, out));
        if (uv != nullptr)
            *uv = parameters;
        return out;
    }
}

// The point projection tested above serves as the reference. The projected line must join the
// projected ends, both as a 2-D curve in plane parameters and as a 3-D curve in the plane.
TEST(HostGeometryProjectCurve, LineProjectsBetweenTheProjectedEndPoints)
{
    const Coordinate3d frame = TiltedFrame(Vector3d(1.0, 1.0, 1.0));
    OwnerPtr<IPlane> plane = IPlane::Create(frame.GetOrigin(), frame.GetX(), frame.GetY(), kUnbounded, kUnbounded);
    ASSERT_TRUE(plane);
    OwnerPtr<ILine3d> line = ILine3d::Create(Vector3d(3.0, -2.0, 8.0), Vector3d(-4.0, 6.0, 1.0));
    ASSERT_TRUE(line);
    // After this the start is at the parameter -6 and the origin is the middle of the line. A
    // projection that took the origin for the start, or the first end points, would give another
    // line.
    line->SetOrigin(Vector3d(1.0, 2.0, 3.0));
    line->SetRange(Intervald(-6.0, 6.0));

    Vector2d startUv, endUv;
    const Vector3d start = ProjectedPoint(line->GetStartPoint(), *plane, &startUv);
    const Vector3d end = ProjectedPoint(line->GetEndPoint(), *plane, &endUv);

    OwnerPtr<ICurve2d> curve2d = AlgorithmProject::Project(line.get(), plane.get());
    ASSERT_TRUE(curve2d);
    // Asks for the concrete type, since the result is handed out as a general curve. The pointer
    // belongs to curve2d and must not outlive it.
    const ILine2d* line2d = As<ILine2d>(curve2d.get());
    ASSERT_NE(line2d, nullptr);
    EXPECT_VEC2_NEAR(line2d->GetStartPoint(), startUv, 1e-9);
    EXPECT_VEC2_NEAR(line2d->GetEndPoint(), endUv, 1e-9);
    // The plane's axes are unit vectors, so the length in plane parameters equals the length in
    // space.
    EXPECT_NEAR(line2d->GetLength(), (end - start).Length(), 1e-9);

    OwnerPtr<ICurve3d> curve3d = AlgorithmProject::ProjectReturnCurve3d(line.get(), plane.get());
    ASSERT_TRUE(curve3d);
    ASSERT_NE(As<ILine3d>(curve3d.get()), nullptr);
    EXPECT_VEC3_NEAR(curve3d->GetStartPoint(), start, 1e-9);
    EXPECT_VEC3_NEAR(curve3d->GetEndPoint(), end, 1e-9);
    // The source starts at -6, but the projected line is a new one that counts from 0 at its
    // start. Parameters of the source line do not carry over.
    EXPECT_EQ(curve3d->GetStartParameter(), 0.0);
    EXPECT_NEAR(curve3d->GetLength(), (end - start).Length(), 1e-9);
    EXPECT_VEC3_NEAR(curve3d->GetStartTangent(), Unit(end - start), 1e-9);
    EXPECT_NEAR(curve3d->GetStartTangent().Dot(plane->GetNormal()), 0.0, 1e-9);
}

// A line seen end-on shrinks to a point. Although a zero-length line can be created, the
// projection returns an empty pointer for it in both forms.
TEST(HostGeometryProjectCurve, LineCollapsingToAPointGivesEmpty)
{
    OwnerPtr<IPlane> plane = IPlane::Create(Vector3d(0.0, 0.0, 1.0), Vector3d::UnitZ, kUnbounded, kUnbounded);
    ASSERT_TRUE(plane);
    struct Case
    {
        const char* name;
        Vector3d start, end;
        bool empty;
    };
    // The two near cases enclose the limit: a projected length of 1e-10 is treated as a point and
    // 1e-6 as a line. The height difference of 5 does not count, since it runs along the normal.
    const Case cases[] = {
        {"along the normal", Vector3d(1.0, 2.0, 3.0), Vector3d(1.0, 2.0, 8.0), true},
        {"projected length 1e-10", Vector3d(1.0, 2.0, 3.0), Vector3d(1.0 + 1e-10, 2.0, 8.0), true},
        {"zero length", Vector3d(1.0, 2.0, 3.0), Vector3d(1.0, 2.0, 3.0), true},
        {"projected length 1e-6", Vector3d(1.0, 2.0, 3.0), Vector3d(1.0 + 1e-6, 2.0, 8.0), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        OwnerPtr<ILine3d> line = ILine3d::Create(c.start, c.end);
        ASSERT_TRUE(line);
        OwnerPtr<ICurve2d> curve2d = AlgorithmProject::Project(line.get(), plane.get());
        OwnerPtr<ICurve3d> curve3d = AlgorithmProject::ProjectReturnCurve3d(line.get(), plane.get());
        EXPECT_EQ(!curve2d, c.empty);
        EXPECT_EQ(!curve3d, c.empty);
        // The checks above do not stop the test, so the pointer is tested again before it is used.
        if (!c.empty && curve3d)
        {
            EXPECT_NEAR(curve3d->GetLength(), 1e-6, 1e-12);
        }
    }
}

// An arc in a plane parallel to the target keeps its radius, its sweep and even its angles. The
// same parameter t must name matching points on the source and on both results, which lets callers
// reuse parameters.
TEST(HostGeometryProjectCurve, ParallelArcKeepsItsParameters)
{
    const Coordinate3d frame = TiltedFrame(Vector3d(2.0, -3.0, 4.0));
    OwnerPtr<IPlane> plane = IPlane::Create(frame.GetOrigin(), frame.GetX(), frame.GetY(), kUnbounded, kUnbounded);
    ASSERT_TRUE(plane);
    const Vector3d n = frame.GetZ();
    // Arc axes turned within the plane's directions, lifted off the plane.
    const Vector3d ax = frame.GetX() * std::cos(0.7) + frame.GetY() * std::sin(0.7);
    // Together with ax this makes a pair of unit vectors parallel to the plane, turned by 0.7
    // radians against its axes, so the results cannot match by an accidental alignment.
    const Vector3d ay = n.Cross(ax);
    // The offsets 3 and -1 along the axes become the 2-D centre, and the 7 along the normal must
    // disappear.
    const Vector3d centre = frame.GetOrigin() + frame.GetX() * 3.0 + frame.GetY() * -1.0 + n * 7.0;
    struct Case
    {
        const char* name;
        Vector3d y;
        bool counterClockwise;
        double start, end;
    };
    // Using -ay for Y turns the arc's normal to -n. Seen in the plane such an arc runs clockwise,
    // while its angles still increase from start to end, as the range from -1.0 to 1.5 shows as
    // well.
    const Case cases[] = {
        {"same sense", ay, true, 0.2, 2.9},
        {"opposite sense", -ay, false, 0.2, 2.9},
        {"full circle", ay, true, 0.0, Constants::MATH_2PI},
        {"range across zero", -ay, false, -1.0, 1.5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The flag is set here so that the check on the 3-D result can tell whether it is carried
        // over; false could also be a mere default.
        OwnerPtr<IArc3d> arc = IArc3d::Create(centre, ax, c.y, 2.5, c.start, c.end, true);
        ASSERT_TRUE(arc);

        OwnerPtr<ICurve2d> curve2d = AlgorithmProject::Project(arc.get(), plane.get());
        ASSERT_TRUE(curve2d);
        const IArc2d* arc2d = As<IArc2d>(curve2d.get());
        ASSERT_NE(arc2d, nullptr);
        EXPECT_EQ(arc2d->IsCounterClockwise(), c.counterClockwise);
        EXPECT_NEAR(arc2d->GetRadius(), 2.5, kTol);
        EXPECT_NEAR(arc2d->GetStartAngle(), c.start, kTol);
        EXPECT_NEAR(arc2d->GetEndAngle(), c.end, kTol);
        EXPECT_VEC2_NEAR(arc2d->GetCenter(), Vector2d(3.0, -1.0), 1e-9);
        EXPECT_NEAR(arc2d->GetLength(), arc->GetLength(), 1e-9);

        OwnerPtr<ICurve3d> curve3d = AlgorithmProject::ProjectReturnCurve3d(arc.get(), plane.get());
        ASSERT_TRUE(curve3d);
        const IArc3d* arc3d = As<IArc3d>(curve3d.get());
        ASSERT_NE(arc3d, nullptr);
        EXPECT_TRUE(arc3d->GetFlag());
        EXPECT_NEAR(arc3d->GetRadius(), 2.5, kTol);
        // The sense is kept and not turned to suit the plane: an arc that runs against the plane's
        // normal keeps the opposite normal.
        EXPECT_VEC3_NEAR(arc3d->GetNormal(), c.counterClockwise ? n : -n, 1e-9);

        // Nine samples including both ends. For the first case they lie 0.3375 apart, from 0.2 to
        // 2.9. Matching points at equal parameters rule out a shifted start or a reversed
        // direction, which matching ends alone would not.
        for (int i = 0; i <= 8; ++i)
        {
            const double t = c.start + (c.end - c.start) * i / 8.0;
            Vector2d uv;
            const Vector3d expected = ProjectedPoint(arc->GetPoint(t), *plane, &uv);
            EXPECT_VEC2_NEAR(arc2d->GetPoint(t), uv, 1e-9);
            EXPECT_VEC3_NEAR(arc3d->GetPoint(t), expected, 1e-9);
        }
    }
}

// Covers an arc whose axes and normal were derived from points, together with a plane whose normal
// points down.
TEST(HostGeometryProjectCurve, ArcsFromThreePointsProjectIntoAParallelPlane)
{
    // A three-point arc in z = 10 onto the ground plane seen from below (normal -z).
    OwnerPtr<IArc3d> arc =
        IArc3d::Create(Vector3d(4.0, 0.0, 10.0), Vector3d(0.0, 4.0, 10.0), Vector3d(-4.0, 0.0, 10.0));
    OwnerPtr<IPlane> below = IPlane::Create(Vector3d::Zero, Vector3d::NegaUnitZ, kUnbounded, kUnbounded);
    ASSERT_TRUE(arc && below);
    OwnerPtr<ICurve3d> projected = AlgorithmProject::ProjectReturnCurve3d(arc.get(), below.get());
    ASSERT_TRUE(projected);
    EXPECT_VEC3_NEAR(projected->GetStartPoint(), Vector3d(4.0, 0.0, 0.0), 1e-9);
    EXPECT_VEC3_NEAR(projected->GetEndPoint(), Vector3d(0.0, 4.0, 0.0), 1e-9);
    // The middle point tells the two ways round apart. The source takes the long way through -X,
    // so its middle is near (-2.83, -2.83); an arc along the short way would have the same ends
    // but its middle near (2.83, 2.83).
    EXPECT_VEC3_NEAR(projected->GetMiddlePoint(), ProjectedPoint(arc->GetMiddlePoint(), *below), 1e-9);
    // Three quarters of a turn at the radius 4, so 6 * pi.
    EXPECT_NEAR(projected->GetLength(), arc->GetLength(), 1e-9);
}

// Both projection functions return an empty pointer for curves they cannot represent and for null
// arguments, instead of approximating or crashing.
TEST(HostGeometryProjectCurve, UnsupportedCurvesGiveEmpty)
{
    OwnerPtr<IPlane> plane = IPlane::Create(Vector3d::Zero, Vector3d::UnitZ, kUnbounded, kUnbounded);
    ASSERT_TRUE(plane);
    // A tilted circle projects to an ellipse. At 1e-3 radians its short axis is smaller by just
    // 5e-7, yet the result would no longer be a circular arc, so even this small tilt is refused.
    const double tilt = 1e-3;
    OwnerPtr<IArc3d> tilted = IArc3d::Create(Vector3d(0.0, 0.0, 5.0), Vector3d::UnitX,
                                             Vector3d(0.0, std::cos(tilt), std::sin(tilt)), 1.0, 0.0, 1.0, false);
    // The arc's Y axis runs along the plane's normal, so its projection would collapse onto a
    // straight segment.
    OwnerPtr<IArc3d> standing = IArc3d::Create(Vector3d::Zero, Vector3d::UnitX, Vector3d::UnitZ, 1.0, 0.0, 1.0, false);
    OwnerPtr<ILine3d> line = ILine3d::Create(Vector3d::Zero, Vector3d::UnitX);
    ForeignCurve foreign;
    ASSERT_TRUE(tilted && standing && line);
    struct Case
    {
        const char* name;
        const ICurve3d* curve;
        const IPlane* plane;
    };
    const Case cases[] = {
        {"slightly tilted arc", tilted.get(), plane.get()},
        {"arc standing on the plane", standing.get(), plane.get()},
        {"unknown curve kind", &foreign, plane.get()},
        {"null curve", nullptr, plane.get()},
        {"null plane", line.get(), nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(AlgorithmProject::Project(c.curve, c.plane));
        EXPECT_FALSE(AlgorithmProject::ProjectReturnCurve3d(c.curve, c.plane));
    }
}

// The switches are meant to fail the calls they are named for. Curve projection builds arcs and
// projects points itself, so this test makes sure that neither switch changes its result.
TEST(HostGeometryProjectCurve, TestSwitchesDoNotReachCurveProjection)
{
    OwnerPtr<IPlane> plane = IPlane::Create(Vector3d::Zero, Vector3d::UnitZ, kUnbounded, kUnbounded);
    OwnerPtr<ILine3d> line = ILine3d::Create(Vector3d(0.0, 0.0, 1.0), Vector3d(3.0, 4.0, 2.0));
    OwnerPtr<IArc3d> arc =
        IArc3d::Create(Vector3d(0.0, 0.0, 1.0), Vector3d::UnitX, Vector3d::UnitY, 1.0, 0.0, 1.0, false);
    // The objects have to exist before the guards start: with the arc switch on, Create would
    // return an empty arc and the test would have nothing to project.
    ASSERT_TRUE(plane && line && arc);
    // Two guards on two different switches do not disturb each other; both are released at the end
    // of the test.
    SwitchGuard projection(&AlgorithmProject::SetPointProjectionFails);
    SwitchGuard arcs(&IArc3d::SetCreateFails);
    EXPECT_TRUE(AlgorithmProject::Project(line.get(), plane.get()));
    EXPECT_TRUE(AlgorithmProject::ProjectReturnCurve3d(line.get(), plane.get()));
    EXPECT_TRUE(AlgorithmProject::Project(arc.get(), plane.get()));
    EXPECT_TRUE(AlgorithmProject::ProjectReturnCurve3d(arc.get(), plane.get()));
    // Copying an arc does not go through the switched creation either, so code under test can
    // still clone its arcs.
    EXPECT_TRUE(arc->Clone());
}

// ---------------------------------------------------------------------------------------------
// Poly-curves and polygons
// ---------------------------------------------------------------------------------------------

TEST(HostGeometryPolygon, PolyCurveTakesTheCurvesOverInOrder)
{
    std::vector<OwnerPtr<ICurve2d>> curves;
    curves.push_back(ILine2d::Create(Vector2d(0.0, 0.0), Vector2d(1.0, 0.0)));
    // The arc has its centre at (1, 1) and its X axis pointing down, so it starts at (1, 0), where
    // the first line ends, and finishes at (2, 1), where the last line begins. The three curves
    // form a closed loop.
    curves.push_back(IArc2d::Create(Vector2d(1.0, 1.0), Vector2d(0.0, -1.0), Vector2d(1.0, 0.0), 1.0, 0.0, kPi / 2.0));
    curves.push_back(ILine2d::Create(Vector2d(2.0, 1.0), Vector2d(0.0, 0.0)));
    ASSERT_TRUE(curves[0] && curves[1] && curves[2]);
    // The addresses are noted before the vector is moved from; afterwards they identify the same
    // objects inside the poly-curve. They stay valid because ownership moves and the curves do
    // not.
    const ICurve2d* raw[] = {curves[0].get(), curves[1].get(), curves[2].get()};

    OwnerPtr<IPolyCurve> polyCurve = IPolyCurve::Create(std::move(curves));
    ASSERT_TRUE(polyCurve);
    ASSERT_EQ(polyCurve->GetCurveCount(), 3);
    // Equal addresses prove both the order and that the curves were taken over instead of copied.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(polyCurve->GetCurve(i), raw[i]);
    // An index below zero or past the last curve gives null and not an error.
    EXPECT_EQ(polyCurve->GetCurve(-1), nullptr);
    EXPECT_EQ(polyCurve->GetCurve(3), nullptr);
}

// A poly-curve needs at least one curve, and one empty entry spoils the whole set. The curves
// already handed over must then be destroyed, since the caller has given them up.
TEST(HostGeometryPolygon, PolyCurveRejectsEmptyInputAndReleasesTheCurves)
{
    EXPECT_FALSE(IPolyCurve::Create({}));

    std::vector<OwnerPtr<ICurve2d>> curves;
    curves.push_back(ILine2d::Create(Vector2d(0.0, 0.0), Vector2d(1.0, 0.0)));
    // The empty entry sits between two good ones, so the test notices an implementation that looks
    // only at the first or the last entry.
    curves.push_back(OwnerPtr<ICurve2d>());
    curves.push_back(ILine2d::Create(Vector2d(1.0, 0.0), Vector2d(0.0, 0.0)));
    // The counter is shared and other tests destroy objects too, so the test takes the difference.
    // Two real lines were handed over and the empty pointer owns nothing, hence the expected 2.
    const uint64_t destroyedBefore = orra::OwnerPtrDeleter::GetDestroyCount();
    EXPECT_FALSE(IPolyCurve::Create(std::move(curves)));
    EXPECT_EQ(orra::OwnerPtrDeleter::GetDestroyCount() - destroyedBefore, 2u);
}

TEST(HostGeometryPolygon, AddPolyCurveKeepsOrderAndIgnoresEmpty)
{
    OwnerPtr<IPolygon> polygon = IPolygon::Create();
    ASSERT_TRUE(polygon);
    EXPECT_EQ(polygon->GetPolyCurveCount(), 0);
    // An empty poly-curve is refused with false and leaves no null entry behind, so users of the
    // polygon need not expect gaps.
    EXPECT_FALSE(polygon->AddPolyCurve(OwnerPtr<IPolyCurve>()));
    EXPECT_EQ(polygon->GetPolyCurveCount(), 0);

    const IPolyCurve* raw[2] = {};
    for (int i = 0; i < 2; ++i)
    {
        std::vector<OwnerPtr<ICurve2d>> curves;
        curves.push_back(ILine2d::Create(Vector2d(0.0, i), Vector2d(1.0, i)));
        OwnerPtr<IPolyCurve> polyCurve = IPolyCurve::Create(std::move(curves));
        ASSERT_TRUE(polyCurve);
        // Noted before the move on the next line empties the pointer; used later to check the
        // order.
        raw[i] = polyCurve.get();
        EXPECT_TRUE(polygon->AddPolyCurve(std::move(polyCurve)));
    }
    ASSERT_EQ(polygon->GetPolyCurveCount(), 2);
    EXPECT_EQ(polygon->GetPolyCurve(0), raw[0]);
    EXPECT_EQ(polygon->GetPolyCurve(1), raw[1]);
    EXPECT_EQ(polygon->GetPolyCurve(2), nullptr);
    EXPECT_EQ(polygon->GetPolyCurve(-1), nullptr);
}

// A deep copy owns its own poly-curves and curves. Destroying the original before looking at the
// copy would make a shared object show up as a use of freed memory.
TEST(HostGeometryPolygon, CloneIsDeep)
{
    OwnerPtr<IPolygon> polygon = IPolygon::Create();
    ASSERT_TRUE(polygon);
    std::vector<OwnerPtr<ICurve2d>> curves;
    curves.push_back(
        IArc2d::Create(Vector2d(1.0, 2.0), Vector2d(1.0, 0.0), Vector2d(0.0, 1.0), 3.0, 0.0, Constants::MATH_2PI));
    // A failed creation would pass an empty pointer on, which AddPolyCurve answers with false, so
    // this one check covers both calls.
    ASSERT_TRUE(polygon->AddPolyCurve(IPolyCurve::Create(std::move(curves))));

    OwnerPtr<IPolygon> copy = polygon->Clone();
    ASSERT_TRUE(copy);
    polygon.reset(); // the copy must not depend on the original
    ASSERT_EQ(copy->GetPolyCurveCount(), 1);
    const IPolyCurve* polyCurve = copy->GetPolyCurve(0);
    ASSERT_NE(polyCurve, nullptr);
    ASSERT_EQ(polyCurve->GetCurveCount(), 1);
    const IArc2d* arc = As<IArc2d>(polyCurve->GetCurve(0));
    ASSERT_NE(arc, nullptr);
    EXPECT_VEC2_NEAR(arc->GetCenter(), Vector2d(1.0, 2.0), 0.0);
    EXPECT_EQ(arc->GetRadius(), 3.0);
    // The full circle of radius 3 measures 2 * pi * 3, so the angles were copied along with the
    // centre and the radius.
    EXPECT_NEAR(arc->GetLength(), 6.0 * kPi, kTol);
}

// ---------------------------------------------------------------------------------------------
// Extrusion
// ---------------------------------------------------------------------------------------------

namespace
{
    // Builds a closed profile of four lines, counter-clockwise from (0, 0). The curves are moved
    // into a poly-curve and that into the polygon, so the returned pointer owns the whole tree.
    OwnerPtr<IPolygon> UnitSquareProfile()
    {
        std::vector<OwnerPtr<ICurve2d>> curves;
        const Vector2d corners[] = {Vector2d(0.0, 0.0), Vector2d(1.0, 0.0), Vector2d(1.0, 1.0), Vector2d(0.0, 1.0)};
        // The remainder closes the loop: for i = 3 the end index is 4 % 4 = 0, which is the first
        // corner again.
        for (int i = 0; i < 4; ++i)
            curves.push_back(ILine2d::Create(corners[i], corners[(i + 1) % 4]));
        OwnerPtr<IPolygon> polygon = IPolygon::Create();
        polygon->AddPolyCurve(IPolyCurve::Create(std::move(curves)));
        return polygon;
    }
}

// The grip symbol: full circle in a local frame -> 2-D curve -> poly-curve -> polygon -> body.
TEST(HostGeometryExtrude, DiskFromAFullCircle)
{
    // The unary minus turns the normal, so the Z axis points along (0, -0.6, -0.8). Only this
    // direction is used further; the origin of the outer frame is left behind.
    const Coordinate3d outer(Vector3d(100.0, 200.0, 0.0), -Vector3d(0.0, 0.6, 0.8));
    const Coordinate3d frame(Vector3d::Zero, outer.GetZ());
    const Vector3d direction(0.0, -1.0, 0.0);
    // The centre is (0, -3.5, 0). It is not in the frame's plane, since its component along Z is
    // 3.5 * 0.6 = 2.1, but the circle is parallel to that plane and can therefore be projected
    // into it.
    const Vector3d centre = frame.GetOrigin() + direction * 3.5;
    OwnerPtr<IArc3d> circle = IArc3d::Create(centre, frame.GetX(), frame.GetY(), 3.5, 0.0, Constants::MATH_2PI, true);
    OwnerPtr<IPlane> plane = IPlane::Create(frame.GetOrigin(), frame.GetX(), frame.GetY(), kUnbounded, kUnbounded);
    ASSERT_TRUE(circle && plane);

    OwnerPtr<ICurve2d> curve2d = AlgorithmProject::Project(circle.get(), plane.get());
    ASSERT_TRUE(curve2d);
    // Start and end coincide, so this single curve is already a closed outline and can serve as a
    // profile alone.
    EXPECT_VEC2_NEAR(curve2d->GetStartPoint(), curve2d->GetEndPoint(), 1e-9);
    EXPECT_NEAR(curve2d->GetLength(), 7.0 * kPi, 1e-9);
    const IArc2d* arc2d = As<IArc2d>(curve2d.get());
    ASSERT_NE(arc2d, nullptr);
    // The centre in plane parameters: the direction's components in the local frame, times 3.5.
    EXPECT_VEC2_NEAR(arc2d->GetCenter(), Vector2d(direction.Dot(frame.GetX()) * 3.5, direction.Dot(frame.GetY()) * 3.5),
                     1e-9);

    std::vector<OwnerPtr<ICurve2d>> curves;
    // Ownership of the curve moves into the vector here. The earlier raw pointer to it still
    // refers to the same object, but curve2d itself must not be used again.
    curves.push_back(std::move(curve2d));
    OwnerPtr<IPolyCurve> polyCurve = IPolyCurve::Create(std::move(curves));
    ASSERT_TRUE(polyCurve);
    OwnerPtr<IPolygon> polygon = IPolygon::Create();
    ASSERT_TRUE(polygon);
    ASSERT_TRUE(polygon->AddPolyCurve(std::move(polyCurve)));

    OwnerPtr<ExtrudeFaceMap> faceMap;
    // The frame is the same as that of the projection plane, so the 2-D profile lands where the
    // circle was projected. The arguments 0 and 100 are distances along the direction, and faceMap
    // is filled as a second result.
    OwnerPtr<IBody> body = GmBodyBuilder::CreateExtrudeBody(frame, polygon.get(), frame.GetZ(), 0.0, 100.0, faceMap);
    ASSERT_TRUE(body);
    EXPECT_TRUE(faceMap);
    EXPECT_EQ(body->ObjectKind(), IBody::ClassType());
    EXPECT_TRUE(Coordinate3d::IsEqual(body->GetFrame(), frame, 0.0));
    EXPECT_VEC3_NEAR(body->GetDirection(), frame.GetZ(), kTol);
    EXPECT_EQ(body->GetStartDistance(), 0.0);
    EXPECT_EQ(body->GetEndDistance(), 100.0);

    // The body keeps a copy of the profile: it survives the original.
    ASSERT_NE(body->GetProfile(), nullptr);
    // A different address shows that the body did not keep the caller's pointer, and the reset
    // that follows proves that it does not depend on it.
    EXPECT_NE(body->GetProfile(), polygon.get());
    polygon.reset();
    ASSERT_EQ(body->GetProfile()->GetPolyCurveCount(), 1);
    const IPolyCurve* kept = body->GetProfile()->GetPolyCurve(0);
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(kept->GetCurveCount(), 1);
    const IArc2d* keptArc = As<IArc2d>(kept->GetCurve(0));
    ASSERT_NE(keptArc, nullptr);
    EXPECT_NEAR(keptArc->GetRadius(), 3.5, kTol);
}

// The direction gives an orientation only; the distances are model lengths along its unit vector.
// The clone must own a profile of its own.
TEST(HostGeometryExtrude, DirectionIsNormalisedAndCloneIsDeep)
{
    OwnerPtr<IPolygon> profile = UnitSquareProfile();
    ASSERT_TRUE(profile);
    const Coordinate3d frame = TiltedFrame(Vector3d(1.0, 2.0, 3.0));
    OwnerPtr<ExtrudeFaceMap> faceMap;
    OwnerPtr<IBody> body =
        GmBodyBuilder::CreateExtrudeBody(frame, profile.get(), frame.GetZ() * -4.0, -1.0, 2.5, faceMap);
    ASSERT_TRUE(body);
    // The direction came in 4 times too long and reversed. It is scaled to unit length but not
    // turned back, and the distances are not multiplied by 4; the start may be negative.
    EXPECT_VEC3_NEAR(body->GetDirection(), -frame.GetZ(), kTol);
    EXPECT_EQ(body->GetStartDistance(), -1.0);
    EXPECT_EQ(body->GetEndDistance(), 2.5);

    OwnerPtr<IBody> copy = body->Clone();
    ASSERT_TRUE(copy);
    // Two different profiles, so destroying the body below cannot take the copy's profile with it.
    EXPECT_NE(copy->GetProfile(), body->GetProfile());
    body.reset();
    ASSERT_EQ(copy->GetProfile()->GetPolyCurveCount(), 1);
    EXPECT_EQ(copy->GetProfile()->GetPolyCurve(0)->GetCurveCount(), 4);
    EXPECT_VEC3_NEAR(copy->GetDirection(), -frame.GetZ(), kTol);
    EXPECT_TRUE(Coordinate3d::IsEqual(copy->GetFrame(), frame, 0.0));
}

// A refused extrusion must return no body and keep the caller's face map, so a caller may pass the
// map of an earlier, valid body.
TEST(HostGeometryExtrude, InvalidInputGivesEmptyAndLeavesTheFaceMap)
{
    OwnerPtr<IPolygon> profile = UnitSquareProfile();
    OwnerPtr<IPolygon> emptyProfile = IPolygon::Create();
    ASSERT_TRUE(profile && emptyProfile);
    const Coordinate3d frame;
    OwnerPtr<ExtrudeFaceMap> faceMap;
    // One successful call first, to have a real map in place. Without it the test could not tell
    // "left alone" from "cleared".
    ASSERT_TRUE(GmBodyBuilder::CreateExtrudeBody(frame, profile.get(), Vector3d::UnitZ, 0.0, 1.0, faceMap));
    ASSERT_TRUE(faceMap);
    const ExtrudeFaceMap* before = faceMap.get();

    struct Case
    {
        const char* name;
        Coordinate3d frame;
        const IPolygon* profile;
        Vector3d direction;
        double start, end;
    };
    // Each row spoils one argument of the call that has just worked. Equal distances are refused
    // because the body would have no thickness, in contrast to an arc, whose start and end angle
    // may be equal.
    const Case cases[] = {
        {"null profile", frame, nullptr, Vector3d::UnitZ, 0.0, 1.0},
        {"profile without poly-curves", frame, emptyProfile.get(), Vector3d::UnitZ, 0.0, 1.0},
        {"zero direction", frame, profile.get(), Vector3d::Zero, 0.0, 1.0},
        {"tiny direction", frame, profile.get(), Vector3d(0.0, 0.0, 1e-10), 0.0, 1.0},
        {"NaN direction", frame, profile.get(), Vector3d(kNaN, 0.0, 1.0), 0.0, 1.0},
        {"infinite end", frame, profile.get(), Vector3d::UnitZ, 0.0, kInf},
        {"NaN start", frame, profile.get(), Vector3d::UnitZ, kNaN, 1.0},
        {"zero thickness", frame, profile.get(), Vector3d::UnitZ, 1.0, 1.0},
        {"end before start", frame, profile.get(), Vector3d::UnitZ, 1.0, 0.0},
        {"NaN frame", Coordinate3d(Vector3d(kNaN, 0.0, 0.0), Vector3d::UnitZ), profile.get(), Vector3d::UnitZ, 0.0,
         1.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(GmBodyBuilder::CreateExtrudeBody(c.frame, c.profile, c.direction, c.start, c.end, faceMap));
        // Compares the address, so replacing the map by a fresh one is noticed as well as clearing
        // it.
        EXPECT_EQ(faceMap.get(), before);
    }
}

// ---------------------------------------------------------------------------------------------
// Failure switches
// ---------------------------------------------------------------------------------------------

TEST(HostGeometrySwitches, EachSwitchEmptiesItsCreationsAndTheResetTurnsAllOff)
{
    // Inputs every creation below accepts with its switch off.
    const OwnerPtr<IArc3d> circle =
        IArc3d::Create(Vector3d::Zero, Vector3d::UnitX, Vector3d::UnitY, 3.5, 0.0, Constants::MATH_2PI, true);
    const OwnerPtr<IPlane> plane =
        IPlane::Create(Vector3d::Zero, Vector3d::UnitX, Vector3d::UnitY, kUnbounded, kUnbounded);
    ASSERT_TRUE(circle && plane);
    // Makes its curve by projection in each call, because the poly-curve takes the curve over and
    // it cannot be used twice. This also means that it needs curve projection to be switched off
    // from failing, or it returns an empty pointer.
    auto makePolyCurve = [&]
    {
        std::vector<OwnerPtr<ICurve2d>> curves;
        curves.push_back(AlgorithmProject::Project(circle.get(), plane.get()));
        return IPolyCurve::Create(std::move(curves));
    };
    // Built before the switches are touched, since the extrusion cases need a valid profile while
    // their own switch is on.
    OwnerPtr<IPolygon> profile = IPolygon::Create();
    ASSERT_TRUE(profile && profile->AddPolyCurve(makePolyCurve()));
    // Declared outside the table because a lambda below captures it by reference; it has to live
    // as long as the table does.
    OwnerPtr<ExtrudeFaceMap> faceMap;

    // Ties a switch to the calls it must empty. A creation hides its argument lists behind a
    // function without parameters, so one loop can run them all.
    struct Case
    {
        const char* Name;
        void (*Set)(bool);
        std::vector<std::function<bool()>> Creations; // each answers whether it created something
    };
    // Where a class offers two forms of a creation, as the plane and the curve projection do, both
    // are listed under the one switch that governs them.
    const Case cases[] = {
        {"plane",
         &IPlane::SetCreateFails,
         {[] { return bool(IPlane::Create(Vector3d::Zero, Vector3d::UnitX, Vector3d::UnitY, kUnbounded, kUnbounded)); },
          [] { return bool(IPlane::Create(Vector3d::Zero, Vector3d::UnitZ, kUnbounded, kUnbounded)); }}},
        {"poly-curve", &IPolyCurve::SetCreateFails, {[&] { return bool(makePolyCurve()); }}},
        {"polygon", &IPolygon::SetCreateFails, {[] { return bool(IPolygon::Create()); }}},
        {"extrusion",
         &GmBodyBuilder::SetCreateExtrudeBodyFails,
         {[&]
          {
              return bool(GmBodyBuilder::CreateExtrudeBody(Coordinate3d(), profile.get(), Vector3d::UnitZ, 0.0, 100.0,
                                                           faceMap));
          }}},
        {"curve projection",
         &AlgorithmProject::SetCurveProjectionFails,
         {[&] { return bool(AlgorithmProject::Project(circle.get(), plane.get())); },
          [&] { return bool(AlgorithmProject::ProjectReturnCurve3d(circle.get(), plane.get())); }}},
    };
    // Each switch is turned on alone, so a refusal can be traced to it. The raw setter is enough
    // here, because the loop holds no check that could leave the test before the switch is turned
    // off.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        c.Set(true);
        for (const auto& create : c.Creations)
            EXPECT_FALSE(create());
        c.Set(false);
        // The same calls must work directly afterwards, which rules out that the input was at
        // fault or that the failure sticks.
        for (const auto& create : c.Creations)
            EXPECT_TRUE(create());
    }

    // Copies are not reached by the switches.
    for (const Case& c : cases)
        c.Set(true);
    EXPECT_TRUE(plane->Clone());
    EXPECT_TRUE(profile->Clone());
    Vector2d uv;
    Vector3d out;
    // The point projection has a switch of its own, which is still off at this point, so the curve
    // projection switch must leave it alone.
    EXPECT_TRUE(AlgorithmProject::Project(Vector3d(1, 2, 3), plane.get(), uv, out));

    // These two switches are not in the table. With them on, every switch checked below is on
    // before the reset, so a switch forgotten by the reset is found.
    IArc3d::SetCreateFails(true);
    AlgorithmProject::SetPointProjectionFails(true);
    orra::ResetGeometrySwitches();
    EXPECT_FALSE(IArc3d::GetCreateFails());
    EXPECT_FALSE(AlgorithmProject::GetPointProjectionFails());
    EXPECT_FALSE(AlgorithmProject::GetCurveProjectionFails());
    EXPECT_FALSE(IPlane::GetCreateFails());
    EXPECT_FALSE(IPolyCurve::GetCreateFails());
    EXPECT_FALSE(IPolygon::GetCreateFails());
    EXPECT_FALSE(GmBodyBuilder::GetCreateExtrudeBodyFails());
    // Asks for real results too, since a getter that reports "off" does not yet prove that the
    // creation works again.
    for (const Case& c : cases)
        for (const auto& create : c.Creations)
            EXPECT_TRUE(create());
}
