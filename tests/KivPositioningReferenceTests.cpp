// Positioning references: the coordinate system of every direction type on line and arc
// elements in the plan and the elevation, offsets against and across an element's axis,
// degenerate frames, every failure with its warnings, creation and setters as notified writes,
// the regeneration inputs named by the element position service, and clones.
#include <gtest/gtest.h>

#include "KivDimensionTestKit.h"
#include "KivTestFixtures.h"

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "ITemporaryDimension.h"
#include "ITemporaryDimensionReference.h"
#include "KivTemporaryDimensionCommonUtils.h"
#include "KivTemporaryDimensionPositioningReference.h"
#include "OrraDebugMessage.h"
#include "OrraDocument.h"
#include "OrraHostElements.h"
#include "OrraNdbUtils.h"
#include "OrraPlane.h"

namespace
{
    using Type = kiv::PositioningReferenceDirectionType;
    using kivtest::NotifiedWrites;
    using kivtest::VectorNear;
    using orra::Vector3d;

    using kivtest::Messages;

    // The write records and the host's copier work on the database object, not on the reference
    // interfaces, so interface pointers go through this conversion first. It also gives two
    // references of different interface types one pointer type in which their identity can be
    // compared.
    constexpr auto AsBase = kivtest::ReferenceObjectOf;

    // A line element (0,0,0)->(2000,0,0) with two coordinate systems, the last at (10,20,0) with
    // axes of lengths 3, 2 and 6 along X, Y and Z; an arc element from (1000,0,0) to (-1000,0,0)
    // through (0,1000,0) (centre 0, counter-clockwise about +Z); an element with a single
    // position point and no coordinate system.
    class PositioningReferences : public kivtest::HostSceneTest
    {
    protected:
        // The base set-up runs first because the elements are created in its document. The two
        // clears come last, so the writes and warnings of building the scene don't count in the
        // tests that expect exact message lists or write counts.
        void SetUp() override
        {
            kivtest::HostSceneTest::SetUp();
            // Both systems have distinct axes, so a test can tell which one answered: the second
            // axis of the first system is -X, that of the last is +Y.
            m_line = AddElement(L"Line", {Vector3d(0, 0, 0), Vector3d(2000, 0, 0)},
                                {orra::Coordinate3d(Vector3d(100, 0, 0), Vector3d::UnitY, Vector3d::NegaUnitX),
                                 orra::Coordinate3d::FromAxes(Vector3d(10, 20, 0), Vector3d(3, 0, 0), Vector3d(0, 2, 0),
                                                              Vector3d(0, 0, 6))});
            // The first two points are the ends and the third lies on the arc between them.
            // Swapping the last two would give a different curve and break every expected arc
            // frame.
            m_arc = AddElement(L"Arc", {Vector3d(1000, 0, 0), Vector3d(-1000, 0, 0), Vector3d(0, 1000, 0)}, {});
            // One point makes neither a line nor an arc, and the empty list leaves types 0 and 1
            // without an axis, so this element serves the failure rows.
            m_single = AddElement(L"Single", {Vector3d(7, 7, 0)}, {});
            kivtest::ClearWarnings();
            orra::NdbDataChangeUtils::ClearRecords();
        }

        // Position and coordinate systems are set through the document by element id, and an empty
        // list of systems is valid. The returned pointer is not owned by the caller: nothing here
        // deletes it.
        orra::PlainElement* AddElement(const wchar_t* name, const std::vector<Vector3d>& points,
                                       const std::vector<orra::Coordinate3d>& systems)
        {
            orra::PlainElement* pElement =
                m_document->CreatePlainElement(orra::BuiltInCategoryUniIdentities::BICU_WALL, name);
            m_document->SetElementPosition(pElement->GetElementId(), points, systems);
            return pElement;
        }

        orra::PlainElement* m_line = nullptr;
        orra::PlainElement* m_arc = nullptr;
        orra::PlainElement* m_single = nullptr;
    };

    // What a frame must show: its origin and the axes a direction type fixes.
    struct ExpectedFrame
    {
        Vector3d Origin;
        // An axis is left empty when the case makes no claim about it. Tangent and constant
        // direction rows fix X along the direction and Y along the view direction; line direction,
        // radial and element axis rows fix Z alone.
        std::optional<Vector3d> X;
        std::optional<Vector3d> Y;
        std::optional<Vector3d> Z;
    };

    // Expectations rather than assertions, so one run reports every wrong axis of a frame. The
    // caller's trace names the case, since this helper doesn't know it.
    void ExpectFrame(const orra::Coordinate3d& frame, const ExpectedFrame& expected)
    {
        EXPECT_TRUE(VectorNear(frame.GetOrigin(), expected.Origin)) << "origin";
        if (expected.X)
        {
            EXPECT_TRUE(VectorNear(frame.GetX(), *expected.X)) << "X";
        }
        if (expected.Y)
        {
            EXPECT_TRUE(VectorNear(frame.GetY(), *expected.Y)) << "Y";
        }
        if (expected.Z)
        {
            EXPECT_TRUE(VectorNear(frame.GetZ(), *expected.Z)) << "Z";
        }
    }

    // A reference made through the exported creation that fits the type: with offsets for types
    // 0 and 1, else with the factor; type 5 then gets offsetsOrDir as its constant direction.
    orra::OwnerPtr<kiv::ITemporaryDimensionPositioningReference> MakeReference(const orra::IElement* pElement,
                                                                               Type type, double factor,
                                                                               const Vector3d& offsetsOrDir)
    {
        // The type of the third argument selects the creation overload: a vector is stored as
        // offsets, a double as the factor. Passing the wrong one for a type would leave the value
        // that type reads at its default.
        if (type == Type::ElementCoordinateXAxis || type == Type::ElementCoordinateYAxis)
            return kiv::ITemporaryDimensionPositioningReference::Create(pElement, type, offsetsOrDir);
        orra::OwnerPtr<kiv::ITemporaryDimensionPositioningReference> reference =
            kiv::ITemporaryDimensionPositioningReference::Create(pElement, type, factor);
        // Creation has no parameter for the constant direction, so it is set afterwards. The null
        // check is needed because creation answers an empty pointer for a null element.
        if (reference && type == Type::ConstantDirection)
            reference->SetConstRefDir(offsetsOrDir);
        return reference;
    }

    // Lets a table row name one of the fixture's elements; the loop turns the name into the
    // pointer.
    enum class Which
    {
        Line,
        Arc
    };

    TEST_F(PositioningReferences, EveryDirectionTypeAnswersItsFrameInPlanAndElevation)
    {
        const Vector3d down(0, 0, -1); // the plan's view direction
        const Vector3d ahead(0, 1, 0); // the elevation's
        const Vector3d none;           // no offsets, no constant direction
        struct Case
        {
            const char* Name;
            Which Element;
            bool Plan;
            Type DirectionType;
            double Factor;         // types 2 to 5
            // Offsets are added to the origin of the coordinate system: (10,20,0) with (-5,0,0)
            // gives (5,20,0). Their component along the chosen axis also decides the sign of Z,
            // which turns round when that component is negative.
            Vector3d OffsetsOrDir; // offsets of types 0 and 1, the constant direction of type 5
            ExpectedFrame Expected;
        };
        // Where X and Y are both fixed, Z is their cross product: for the arc's middle in the
        // plan, (-1,0,0) x (0,0,-1) = (0,-1,0), and in the elevation, (-1,0,0) x (0,1,0) =
        // (0,0,-1). The radial rows point outward from the centre, so Z is +X at the start, +Y at
        // the middle and -X at the end. For the Y axis with offset (2,-3,0) the component along Y
        // is -3, so Z becomes -Y while the origin moves to (12,17,0).
        const Case cases[] = {
            {"tangent at 0.25, plan",
             Which::Line,
             true,
             Type::CurveTangent,
             0.25,
             none,
             {Vector3d(500, 0, 0), Vector3d(1, 0, 0), down, {}}},
            {"tangent at 0.25, elevation",
             Which::Line,
             false,
             Type::CurveTangent,
             0.25,
             none,
             {Vector3d(500, 0, 0), Vector3d(1, 0, 0), ahead, {}}},
            {"tangent at the start",
             Which::Line,
             true,
             Type::CurveTangent,
             0.0,
             none,
             {Vector3d(0, 0, 0), Vector3d(1, 0, 0), down, {}}},
            {"tangent at the middle",
             Which::Line,
             true,
             Type::CurveTangent,
             0.5,
             none,
             {Vector3d(1000, 0, 0), Vector3d(1, 0, 0), down, {}}},
            {"tangent at the end",
             Which::Line,
             true,
             Type::CurveTangent,
             1.0,
             none,
             {Vector3d(2000, 0, 0), Vector3d(1, 0, 0), down, {}}},
            {"tangent beyond the end, unclamped",
             Which::Line,
             true,
             Type::CurveTangent,
             1.5,
             none,
             {Vector3d(3000, 0, 0), Vector3d(1, 0, 0), down, {}}},
            {"reversed tangent",
             Which::Line,
             true,
             Type::CurveReversedTangent,
             0.25,
             none,
             {Vector3d(500, 0, 0), Vector3d(-1, 0, 0), down, {}}},
            {"line direction",
             Which::Line,
             true,
             Type::LineDirectionOrArcRadial,
             0.75,
             none,
             {Vector3d(1500, 0, 0), {}, {}, Vector3d(1, 0, 0)}},
            {"line direction, elevation",
             Which::Line,
             false,
             Type::LineDirectionOrArcRadial,
             0.0,
             none,
             {Vector3d(0, 0, 0), {}, {}, Vector3d(1, 0, 0)}},
            {"constant direction",
             Which::Line,
             true,
             Type::ConstantDirection,
             0.0,
             Vector3d(0, 5, 0),
             {Vector3d(0, 0, 0), Vector3d(0, 1, 0), down, {}}},
            {"constant direction, elevation",
             Which::Line,
             false,
             Type::ConstantDirection,
             1.0,
             Vector3d(0, 0, 2),
             {Vector3d(2000, 0, 0), Vector3d(0, 0, 1), ahead, {}}},
            {"arc tangent at the middle",
             Which::Arc,
             true,
             Type::CurveTangent,
             0.5,
             none,
             {Vector3d(0, 1000, 0), Vector3d(-1, 0, 0), down, Vector3d(0, -1, 0)}},
            {"arc tangent at the middle, elevation",
             Which::Arc,
             false,
             Type::CurveTangent,
             0.5,
             none,
             {Vector3d(0, 1000, 0), Vector3d(-1, 0, 0), ahead, Vector3d(0, 0, -1)}},
            {"arc reversed tangent",
             Which::Arc,
             true,
             Type::CurveReversedTangent,
             0.5,
             none,
             {Vector3d(0, 1000, 0), Vector3d(1, 0, 0), down, {}}},
            {"arc radial at the middle",
             Which::Arc,
             true,
             Type::LineDirectionOrArcRadial,
             0.5,
             none,
             {Vector3d(0, 1000, 0), {}, {}, Vector3d(0, 1, 0)}},
            {"arc radial at the start, elevation",
             Which::Arc,
             false,
             Type::LineDirectionOrArcRadial,
             0.0,
             none,
             {Vector3d(1000, 0, 0), {}, {}, Vector3d(1, 0, 0)}},
            {"arc radial at the end",
             Which::Arc,
             true,
             Type::LineDirectionOrArcRadial,
             1.0,
             none,
             {Vector3d(-1000, 0, 0), {}, {}, Vector3d(-1, 0, 0)}},
            {"arc constant direction",
             Which::Arc,
             false,
             Type::ConstantDirection,
             0.5,
             Vector3d(1, 0, 0),
             {Vector3d(0, 1000, 0), Vector3d(1, 0, 0), ahead, {}}},
            // Types 0 and 1 take the last coordinate system; its axes are normalised.
            {"X axis without offsets",
             Which::Line,
             true,
             Type::ElementCoordinateXAxis,
             0.0,
             none,
             {Vector3d(10, 20, 0), {}, {}, Vector3d(1, 0, 0)}},
            {"X axis without offsets, elevation",
             Which::Line,
             false,
             Type::ElementCoordinateXAxis,
             0.0,
             none,
             {Vector3d(10, 20, 0), {}, {}, Vector3d(1, 0, 0)}},
            {"Y axis without offsets",
             Which::Line,
             true,
             Type::ElementCoordinateYAxis,
             0.0,
             none,
             {Vector3d(10, 20, 0), {}, {}, Vector3d(0, 1, 0)}},
            {"offset against the X axis reverses Z",
             Which::Line,
             true,
             Type::ElementCoordinateXAxis,
             0.0,
             Vector3d(-5, 0, 0),
             {Vector3d(5, 20, 0), {}, {}, Vector3d(-1, 0, 0)}},
            {"offset across the X axis only moves the origin",
             Which::Line,
             true,
             Type::ElementCoordinateXAxis,
             0.0,
             Vector3d(0, 7, 0),
             {Vector3d(10, 27, 0), {}, {}, Vector3d(1, 0, 0)}},
            {"offset along the X axis",
             Which::Line,
             false,
             Type::ElementCoordinateXAxis,
             0.0,
             Vector3d(3, 4, 0),
             {Vector3d(13, 24, 0), {}, {}, Vector3d(1, 0, 0)}},
            {"offset against the Y axis",
             Which::Line,
             true,
             Type::ElementCoordinateYAxis,
             0.0,
             Vector3d(2, -3, 0),
             {Vector3d(12, 17, 0), {}, {}, Vector3d(0, -1, 0)}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            const orra::IElement* pElement = c.Element == Which::Line ? m_line : m_arc;
            orra::OwnerPtr<kiv::ITemporaryDimensionPositioningReference> reference =
                MakeReference(pElement, c.DirectionType, c.Factor, c.OffsetsOrDir);
            // An assertion, because the next lines dereference the reference. It ends the whole
            // test, so later rows don't run after a failed creation.
            ASSERT_TRUE(reference);
            const orra::IModelView* pView = c.Plan ? m_planView : m_elevationView;
            ExpectFrame(reference->GetReferenceCoordinate(pView), c.Expected);
        }
        // Warnings are not cleared between the rows, so this one check covers all of them: a
        // factor beyond the end, for example, must pass silently too.
        EXPECT_TRUE(Messages().empty());
    }

    // One reference is asked twice while the element's systems change in between. It must read the
    // element at each call; a frame remembered from the first call would fail the second
    // expectation.
    TEST_F(PositioningReferences, OnlyTheLastOfSeveralCoordinateSystemsCounts)
    {
        orra::OwnerPtr<kiv::ITemporaryDimensionPositioningReference> reference =
            kiv::ITemporaryDimensionPositioningReference::Create(m_line, Type::ElementCoordinateYAxis, Vector3d());
        // The last system's Y axis is (0,2,0), which comes out as the unit vector (0,1,0) at that
        // system's origin.
        ExpectFrame(reference->GetReferenceCoordinate(m_planView), {Vector3d(10, 20, 0), {}, {}, Vector3d(0, 1, 0)});
        // With the second system gone the first one answers.
        m_document->SetElementPosition(m_line->GetElementId(), {Vector3d(0, 0, 0), Vector3d(2000, 0, 0)},
                                       {orra::Coordinate3d(Vector3d(100, 0, 0), Vector3d::UnitY, Vector3d::NegaUnitX)});
        // The first system's second axis is -X, so Z becomes (-1,0,0) and the origin (100,0,0),
        // although the reference itself was not touched.
        ExpectFrame(reference->GetReferenceCoordinate(m_planView), {Vector3d(100, 0, 0), {}, {}, Vector3d(-1, 0, 0)});
    }

    // These inputs are found and finite but give no usable axes, either because a direction is
    // zero or because it is parallel to the view direction. That is not treated as a failure: the
    // origin stays right and no warning is given, unlike the cases that answer the default frame.
    TEST_F(PositioningReferences, DegenerateFramesAnswerTheHostsFiniteFrameAtThePoint)
    {
        // Zero-length position line: its tangent and direction are zero.
        orra::PlainElement* pPoint = AddElement(
            L"Zero line", {Vector3d(4, 4, 0), Vector3d(4, 4, 0)},
            {orra::Coordinate3d::FromAxes(Vector3d(1, 2, 3), Vector3d::Zero, Vector3d::Zero, Vector3d::Zero)});
        struct Case
        {
            const char* Name;
            const orra::IElement* Element;
            bool Plan;
            Type DirectionType;
            double Factor;
            Vector3d OffsetsOrDir;
            Vector3d Origin;
        };
        // The arc starts at (1000,0,0) heading along +Y, which is the elevation's view direction,
        // so X and Y of the frame would coincide. In the plan the constant direction (0,0,3) is
        // parallel to (0,0,-1) in the same way. The last row shows that offsets are added as they
        // are, not measured along the element's axes: with all axes zero, (1,2,3) plus (1,1,1)
        // still gives (2,3,4).
        const Case cases[] = {
            {"arc tangent along the elevation's view direction", m_arc, false, Type::CurveTangent, 0.0, Vector3d(),
             Vector3d(1000, 0, 0)},
            {"zero constant direction", m_line, true, Type::ConstantDirection, 0.5, Vector3d(), Vector3d(1000, 0, 0)},
            {"constant direction along the view direction", m_line, true, Type::ConstantDirection, 0.5,
             Vector3d(0, 0, 3), Vector3d(1000, 0, 0)},
            {"tangent of a zero-length line", pPoint, true, Type::CurveTangent, 0.5, Vector3d(), Vector3d(4, 4, 0)},
            {"direction of a zero-length line", pPoint, true, Type::LineDirectionOrArcRadial, 0.5, Vector3d(),
             Vector3d(4, 4, 0)},
            {"zero axis without offsets", pPoint, true, Type::ElementCoordinateXAxis, 0.0, Vector3d(),
             Vector3d(1, 2, 3)},
            {"zero axis with offsets", pPoint, true, Type::ElementCoordinateYAxis, 0.0, Vector3d(1, 1, 1),
             Vector3d(2, 3, 4)},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            orra::OwnerPtr<kiv::ITemporaryDimensionPositioningReference> reference =
                MakeReference(c.Element, c.DirectionType, c.Factor, c.OffsetsOrDir);
            const orra::Coordinate3d frame = reference->GetReferenceCoordinate(c.Plan ? m_planView : m_elevationView);
            // Normalising a zero vector would divide by zero, so this checks that no such value
            // reached the frame before the axes are compared.
            EXPECT_TRUE(kivtest::IsFinite(frame));
            // The host keeps the world axes at the point when the given axes make no frame.
            ExpectFrame(frame, {c.Origin, Vector3d::UnitX, Vector3d::UnitY, Vector3d::UnitZ});
        }
        // No row may warn, which keeps a degenerate frame apart from a failed one.
        EXPECT_TRUE(Messages().empty());
    }

    // Each row breaks one condition of the frame calculation and expects the full list of warnings
    // in order, so an extra, missing or reordered message fails the test. The answer is the
    // default frame in every row; callers can't tell the reason from it, only from the warnings.
    TEST_F(PositioningReferences, EveryFailureWarnsInOrderAndAnswersTheDefaultFrame)
    {
        // This element never gets a position, so asking for one finds nothing. That differs from
        // the single point element, which has a position but no curve.
        orra::PlainElement* pWithoutPosition =
            m_document->CreatePlainElement(orra::BuiltInCategoryUniIdentities::BICU_WALL, L"No position");
        // The third point lies on the straight line between the other two, so no circle passes
        // through all three. The element has three points and still gives neither an arc nor a
        // line.
        orra::PlainElement* pCollinear =
            AddElement(L"Collinear", {Vector3d(0, 0, 0), Vector3d(2, 0, 0), Vector3d(1, 0, 0)}, {});
        using Make = std::function<orra::OwnerPtr<kiv::ITemporaryDimensionPositioningReference>()>;
        // The inner lambda captures by value because it runs after this one has returned;
        // references to the parameters would dangle by then. Factor 0.5 is an ordinary value, so a
        // failure comes from the element, the type or the surroundings.
        auto byFactor = [](const orra::IElement* pElement, Type type) -> Make
        { return [=] { return kiv::ITemporaryDimensionPositioningReference::Create(pElement, type, 0.5); }; };
        // Zero offsets keep the offset handling out of these rows.
        auto byOffsets = [](const orra::IElement* pElement, Type type) -> Make
        { return [=] { return kiv::ITemporaryDimensionPositioningReference::Create(pElement, type, Vector3d()); }; };
        struct Case
        {
            const char* Name;
            Make MakeReference;
            bool NullView;
            // Makes the host's plane creation fail for this row. It is switched on after the
            // reference is made, so it affects the frame calculation alone.
            bool NoWorkPlane;
            // One cause can give several messages: without a position the host's position lookup
            // warns first, then the reference reports the missing position and after that the
            // missing coordinate systems.
            std::vector<std::wstring> Warnings;
        };
        // A missing work plane fails type 0 as well as type 2, so the element axis types depend on
        // the plane too. An element without a usable curve gives type 4 a different message from
        // types 2, 3 and 5. Types -1 and 7 end in the same message as an unusable curve does for
        // type 2.
        const Case cases[] = {
            {"null view", byFactor(m_line, Type::CurveTangent), true, false, {L"pModelView为空"}},
            {"made by the schema factory",
             []
             {
                 // The schema factory knows no element, so this reference has no document. It
                 // hands over a plain database object, which must be cast with its ownership to
                 // the concrete class before it can be returned as the interface.
                 orra::OwnerPtr<orra::NdbObject> object =
                     kiv::TemporaryDimensionPositioningReference::CreateDefaultObject();
                 return orra::OwnerPtr<kiv::ITemporaryDimensionPositioningReference>(
                     orra::DynamicOwnerCast<kiv::TemporaryDimensionPositioningReference>(object));
             },
             false,
             false,
             {L"m_pDocument为空"}},
            {"element no longer in the document",
             [=]
             {
                 // Creation needs a real element to take the document from. Changing the id
                 // afterwards keeps that document, so the lookup happens and finds nothing for id
                 // 999.
                 auto reference = kiv::ITemporaryDimensionPositioningReference::Create(m_line, Type::CurveTangent, 0.5);
                 reference->SetReferenceElementId(orra::ElementId(999));
                 return reference;
             },
             false,
             false,
             {L"pElement为空"}},
            {"no work plane, type 0", byOffsets(m_line, Type::ElementCoordinateXAxis), false, true, {L"opPlane为空"}},
            {"no work plane, type 2", byFactor(m_line, Type::CurveTangent), false, true, {L"opPlane为空"}},
            {"type 0 without coordinate systems",
             byOffsets(m_single, Type::ElementCoordinateXAxis),
             false,
             false,
             {L"coords为空"}},
            {"type 1 without position",
             byOffsets(pWithoutPosition, Type::ElementCoordinateYAxis),
             false,
             false,
             {L"找不到定位信息，请定制构件参照点报告器", L"pPosition为空", L"coords为空"}},
            {"type 2 on a single position point",
             byFactor(m_single, Type::CurveTangent),
             false,
             false,
             {L"未知的方向类型"}},
            {"type 3 on a single position point",
             byFactor(m_single, Type::CurveReversedTangent),
             false,
             false,
             {L"未知的方向类型"}},
            {"type 4 on a single position point",
             byFactor(m_single, Type::LineDirectionOrArcRadial),
             false,
             false,
             {L"未知的Geometry"}},
            {"type 5 on a single position point",
             byFactor(m_single, Type::ConstantDirection),
             false,
             false,
             {L"未知的方向类型"}},
            {"type 4 on three collinear points",
             byFactor(pCollinear, Type::LineDirectionOrArcRadial),
             false,
             false,
             {L"未知的Geometry"}},
            {"type 2 on three collinear points",
             byFactor(pCollinear, Type::CurveTangent),
             false,
             false,
             {L"未知的方向类型"}},
            {"type -1", byFactor(m_line, Type::Invalid), false, false, {L"未知的方向类型"}},
            {"type 7", byFactor(m_line, static_cast<Type>(7)), false, false, {L"未知的方向类型"}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            orra::OwnerPtr<kiv::ITemporaryDimensionPositioningReference> reference = c.MakeReference();
            // Creation must succeed even for rows with an unusable type or element, because those
            // are judged when the frame is asked for.
            ASSERT_TRUE(reference);
            // Cleared after the reference is made and before the frame is asked for, so the list
            // compared below holds messages from the frame calculation alone.
            kivtest::ClearWarnings();
            orra::IPlane::SetCreateFails(c.NoWorkPlane);
            const orra::Coordinate3d frame = reference->GetReferenceCoordinate(c.NullView ? nullptr : m_planView);
            // The switch is global to the host, so it is reset at once; left on, it would make the
            // following rows fail for want of a plane.
            kivtest::ResetHostFailureSwitches();
            EXPECT_TRUE(orra::Coordinate3d::IsEqual(frame, orra::Coordinate3d()));
            EXPECT_EQ(Messages(), c.Warnings);
        }
    }

    // A factor that is no number, offsets beyond the range of doubles, or a factor that carries
    // the point there: the default frame, with a warning as for the reference's other failures.
    TEST_F(PositioningReferences, AFrameThatWouldNotBeFiniteIsTheDefaultFrameWithAWarning)
    {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        using Make = std::function<orra::OwnerPtr<kiv::ITemporaryDimensionPositioningReference>()>;
        // Copying captures matter here: the offsets arrive by reference, often from a temporary,
        // and the copy keeps them alive until the row is run.
        auto made = [](const orra::IElement* pElement, Type type, double factor, const Vector3d& offsetsOrDir) -> Make
        { return [=] { return MakeReference(pElement, type, factor, offsetsOrDir); }; };
        struct Case
        {
            const char* Name;
            Make MakeReference;
        };
        // The sixth row starts from a finite factor: 1e308 times the length 2000 is about 2e311,
        // above the largest double of about 1.8e308, so the point overflows to infinity. The
        // offset rows have one bad component each, which is enough to reject the whole frame.
        const Case cases[] = {
            {"tangent at a factor that is no number", made(m_line, Type::CurveTangent, nan, {})},
            {"reversed tangent at an infinite factor", made(m_line, Type::CurveReversedTangent, inf, {})},
            {"line direction at a factor that is no number", made(m_line, Type::LineDirectionOrArcRadial, nan, {})},
            {"arc radial at a factor that is no number", made(m_arc, Type::LineDirectionOrArcRadial, nan, {})},
            {"constant direction at a negative infinite factor",
             made(m_line, Type::ConstantDirection, -inf, Vector3d::UnitY)},
            {"tangent at a factor that carries the point beyond the largest double",
             made(m_line, Type::CurveTangent, 1e308, {})},
            {"X axis with offsets that are no number", made(m_line, Type::ElementCoordinateXAxis, 0.0, {nan, 0, 0})},
            {"Y axis with infinite offsets", made(m_line, Type::ElementCoordinateYAxis, 0.0, {0, inf, 0})},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            orra::OwnerPtr<kiv::ITemporaryDimensionPositioningReference> reference = c.MakeReference();
            // Both views are tried because the view direction enters the frame. The casts give the
            // braced list a single element type, without which its type can't be deduced.
            for (const orra::IModelView* pView : {static_cast<const orra::IModelView*>(m_planView),
                                                  static_cast<const orra::IModelView*>(m_elevationView)})
            {
                kivtest::ClearWarnings();
                const orra::Coordinate3d frame = reference->GetReferenceCoordinate(pView);
                // The default frame has to come back whole. A frame with only its bad component
                // replaced would not be equal to it.
                EXPECT_TRUE(orra::Coordinate3d::IsEqual(frame, orra::Coordinate3d()));
                // Exactly one warning per call, whatever the type; the log is cleared for each
                // view to prove it.
                EXPECT_EQ(Messages(), std::vector<std::wstring>{L"坐标系无效"});
            }
        }
        const auto& warnings = kivtest::Warnings();
        // The log still holds the last call's warning. The assertion guards the access to the last
        // entry, which is undefined on an empty list.
        ASSERT_FALSE(warnings.empty());
        // The warning must come from the reference's own frame calculation, not from a host
        // function that it calls.
        EXPECT_EQ(warnings.back().Function, L"kiv::TemporaryDimensionPositioningReference::GetReferenceCoordinate");
    }

    // A reference to an element of another document (a linked model's) outlives that document:
    // from then on it, its copies and a dimension holding one take the reference's own path for a
    // missing document, and nothing reads the document that is gone.
    TEST_F(PositioningReferences, AfterItsDocumentIsDestroyedAReferenceFindsNoDocument)
    {
        // Held by a smart pointer so that it can be destroyed in the middle of the test while the
        // references live on. The wall's pointer must not be used after that.
        auto linked = std::make_unique<orra::Document>();
        orra::PlainElement* pLinkedWall =
            linked->CreatePlainElement(orra::BuiltInCategoryUniIdentities::BICU_WALL, L"Linked");
        linked->SetElementPosition(pLinkedWall->GetElementId(), {Vector3d(0, 0, 0), Vector3d(2000, 0, 0)});
        orra::OwnerPtr<kiv::ITemporaryDimensionPositioningReference> reference =
            kiv::ITemporaryDimensionPositioningReference::Create(pLinkedWall, Type::LineDirectionOrArcRadial, 0.5);
        // Two copies are made while the document still exists, one through the reference's own
        // clone and one through the host's copier. They take different entry points, and both must
        // notice later that the document is gone.
        orra::OwnerPtr<kiv::ITemporaryDimensionReference> clone = reference->Clone();
        orra::OwnerPtr<orra::NdbObject> hostCopy = orra::NdbObjectCopyUtils::CopyObject(AsBase(reference.get()));
        const auto* pHostCopy = dynamic_cast<const kiv::ITemporaryDimensionReference*>(hostCopy.get());
        ASSERT_NE(pHostCopy, nullptr);
        // The wall's middle is (1000,0,0) and the direction reference stands at (1500,300,0) along
        // X, so the distance along X is 500 and the 300 across it doesn't count. The dimension
        // receives its own clone, so it doesn't depend on the local reference.
        kiv::ITemporaryLengthDimension* pDimension = kiv::ITemporaryLengthDimension::Create(
            m_planView, reference->Clone(),
            orra::OwnerPtr<kiv::ITemporaryDimensionReference>(kiv::ITemporaryDimensionDirectionReference::Create(
                orra::Coordinate3d(Vector3d(1500, 300, 0), Vector3d::UnitX))),
            1.0, kiv::TemporaryDimensionDrivedType::Default, orra::ElementId::InvalidID, false);
        ASSERT_NE(pDimension, nullptr);
        ASSERT_TRUE(pDimension->IsValid()) << "it measures 500 from the linked wall's middle";
        EXPECT_NEAR(pDimension->GetValue(), 500.0, 1e-9);
        // Proves that the warnings collected below come from the destroyed document and not from
        // the way the dimension was set up.
        EXPECT_TRUE(Messages().empty());

        linked.reset();
        // Takes the common reference interface, so one check serves the original, its clones and
        // the host's copy.
        const auto defaultFrame = [](const kiv::ITemporaryDimensionReference& answering, const orra::IModelView* pView)
        { EXPECT_TRUE(orra::Coordinate3d::IsEqual(answering.GetReferenceCoordinate(pView), orra::Coordinate3d())); };
        struct Case
        {
            const char* Name;
            std::function<void()> Read;
        };
        // The reads are stored as functions and run one at a time after the log is cleared.
        // Capturing by reference is fine as they run within this scope. Cloning a reference whose
        // document is gone still works and adds no warning of its own: the row that does so gets
        // the single message of the frame call.
        const Case cases[] = {
            {"the reference's frame", [&] { defaultFrame(*reference, m_planView); }},
            {"the frame of its clone", [&] { defaultFrame(*clone, m_elevationView); }},
            {"the frame of the host's copy", [&] { defaultFrame(*pHostCopy, m_planView); }},
            {"the frame of a clone made now", [&] { defaultFrame(*reference->Clone(), m_planView); }},
            {"the validity of a dimension holding a clone", [&] { EXPECT_FALSE(pDimension->IsValid()); }},
            {"the update of that dimension",
             [&]
             {
                 // An update that can't get its frame doesn't keep the old 500: the value goes to
                 // 0 and the direction to the zero vector.
                 pDimension->Update();
                 EXPECT_EQ(pDimension->GetValue(), 0.0);
                 EXPECT_EQ(pDimension->GetDirection(), Vector3d::Zero);
             }},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            kivtest::ClearWarnings();
            c.Read();
            // One message for each read, including those that go through the dimension, so the
            // missing document is reported once and the calculation stops there.
            EXPECT_EQ(Messages(), std::vector<std::wstring>{L"m_pDocument为空"});
        }
    }

    // Creation stores what it is given without judging it: type 7 and factor -2.5 are accepted
    // silently. Validity shows when the frame is asked for, so a caller can't take a non-empty
    // result as proof of a usable reference.
    TEST_F(PositioningReferences, CreateStoresElementDocumentTypeAndOffsetsOrFactorUnchecked)
    {
        orra::OwnerPtr<kiv::ITemporaryDimensionPositioningReference> withOffsets =
            kiv::ITemporaryDimensionPositioningReference::Create(m_line, static_cast<Type>(7), Vector3d(1, 2, 3));
        ASSERT_TRUE(withOffsets);
        EXPECT_EQ(withOffsets->GetReferenceElementId(), m_line->GetElementId());
        EXPECT_EQ(withOffsets->GetReferenceDirectionType(), static_cast<Type>(7));
        EXPECT_TRUE(VectorNear(withOffsets->GetRefPointOffsets(), Vector3d(1, 2, 3)));
        // The value that the chosen overload doesn't take keeps its default: factor 0 here, zero
        // offsets for the reference made by factor. The constant direction and the dimension id
        // stay at their defaults until they are set.
        EXPECT_EQ(withOffsets->GetReferenceFactor(), 0.0);
        EXPECT_TRUE(VectorNear(withOffsets->GetConstRefDir(), Vector3d()));
        EXPECT_EQ(withOffsets->GetTemporaryDimensionId(), orra::ElementId::InvalidID);

        orra::OwnerPtr<kiv::ITemporaryDimensionPositioningReference> withFactor =
            kiv::ITemporaryDimensionPositioningReference::Create(m_arc, Type::Invalid, -2.5);
        ASSERT_TRUE(withFactor);
        EXPECT_EQ(withFactor->GetReferenceElementId(), m_arc->GetElementId());
        EXPECT_EQ(withFactor->GetReferenceDirectionType(), Type::Invalid);
        EXPECT_EQ(withFactor->GetReferenceFactor(), -2.5);
        EXPECT_TRUE(VectorNear(withFactor->GetRefPointOffsets(), Vector3d()));
        EXPECT_TRUE(Messages().empty());

        // The element's document was kept: the reference answers once its type is usable.
        withFactor->SetReferenceDirectionType(Type::LineDirectionOrArcRadial);
        // The setters repair the type and the factor but never receive a document, so the answer
        // below is possible only with the one taken from the element at creation.
        withFactor->SetReferenceFactor(0.5);
        ExpectFrame(withFactor->GetReferenceCoordinate(m_planView), {Vector3d(0, 1000, 0), {}, {}, Vector3d(0, 1, 0)});
    }

    // A null element is the one input creation refuses. Both overloads answer an empty pointer
    // with one warning each, which gives the two equal messages.
    TEST_F(PositioningReferences, CreatingFromANullElementIsEmptyWithItsWarning)
    {
        EXPECT_FALSE(kiv::ITemporaryDimensionPositioningReference::Create(nullptr, Type::CurveTangent, 0.5));
        EXPECT_FALSE(
            kiv::ITemporaryDimensionPositioningReference::Create(nullptr, Type::ElementCoordinateXAxis, Vector3d()));
        // The inner parentheses are needed because the macro would otherwise split its arguments
        // at the comma between the braces.
        EXPECT_EQ(Messages(), (std::vector<std::wstring>{L"pElement为空", L"pElement为空"}));
    }

    // Counts the notified writes of each way to make or change a reference. A setter that skipped
    // the notification, or left it out when the value is the same, would change these counts.
    TEST_F(PositioningReferences, ConstructionCreationAndSettersAreNotifiedWritesEvenWhenNothingChanges)
    {
        orra::OwnerPtr<orra::NdbObject> made = kiv::TemporaryDimensionPositioningReference::CreateDefaultObject();
        // The defaults are themselves written through notification. Offsets, element id and
        // dimension id don't belong to the three, so they start without a record.
        EXPECT_EQ(orra::NdbDataChangeUtils::GetKindsFor(made.get()), NotifiedWrites(3))
            << "factor, type, constant direction";

        orra::OwnerPtr<kiv::ITemporaryDimensionPositioningReference> byOffsets =
            kiv::ITemporaryDimensionPositioningReference::Create(m_line, Type::ElementCoordinateXAxis,
                                                                 Vector3d(1, 0, 0));
        // Three default writes plus three from creation make six. Keeping the element's document
        // therefore adds no record.
        EXPECT_EQ(orra::NdbDataChangeUtils::GetKindsFor(AsBase(byOffsets.get())), NotifiedWrites(6))
            << "the three defaults, then element id, type and offsets";
        orra::OwnerPtr<kiv::ITemporaryDimensionPositioningReference> byFactor =
            kiv::ITemporaryDimensionPositioningReference::Create(m_line, Type::CurveTangent, 0.5);
        EXPECT_EQ(orra::NdbDataChangeUtils::GetKindsFor(AsBase(byFactor.get())), NotifiedWrites(6))
            << "the three defaults, then element id, type and factor";

        // Drops the six records of creation, so the count below belongs to the setters alone.
        orra::NdbDataChangeUtils::ClearRecords();
        // All five setters store the value that is already there, and five writes are still
        // expected, so none of them may return early on an equal value.
        byFactor->SetReferenceFactor(0.5);
        byFactor->SetReferenceDirectionType(Type::CurveTangent);
        byFactor->SetConstRefDir(Vector3d());
        byFactor->SetReferenceElementId(m_line->GetElementId());
        byFactor->SetTemporaryDimensionId(orra::ElementId::InvalidID);
        EXPECT_EQ(orra::NdbDataChangeUtils::GetKindsFor(AsBase(byFactor.get())), NotifiedWrites(5));
        // Zero means that each announced change was also closed; a setter that returned between
        // the two halves would leave one open.
        EXPECT_EQ(orra::NdbDataChangeUtils::GetOpenPreChangeCount(AsBase(byFactor.get())), 0);
    }

    // One reference is changed step by step and asked again after each step, which shows that
    // nothing is remembered from an earlier answer.
    TEST_F(PositioningReferences, TheAnswerFollowsTheSettersAndTheElement)
    {
        orra::OwnerPtr<kiv::ITemporaryDimensionPositioningReference> reference =
            kiv::ITemporaryDimensionPositioningReference::Create(m_line, Type::CurveTangent, 0.25);
        reference->SetReferenceFactor(0.75);
        reference->SetReferenceDirectionType(Type::ConstantDirection);
        reference->SetConstRefDir(Vector3d(0, -1, 0));
        // Factor 0.75 of 2000 gives x = 1500, and the constant direction replaces the tangent as
        // X.
        ExpectFrame(reference->GetReferenceCoordinate(m_planView), {Vector3d(1500, 0, 0), Vector3d(0, -1, 0), {}, {}});

        // Another element of the same document: the document stays.
        reference->SetReferenceElementId(m_arc->GetElementId());
        EXPECT_EQ(reference->GetReferenceElementId(), m_arc->GetElementId());
        // On the half circle 0.75 is 135 degrees, so the point is 1000 times (cos 135, sin 135),
        // about (-707.1, 707.1). Factor, type and constant direction are kept when the element id
        // changes.
        ExpectFrame(reference->GetReferenceCoordinate(m_planView),
                    {Vector3d(-707.106781186548, 707.106781186548, 0), Vector3d(0, -1, 0), {}, {}});

        // The element moves: the next answer is taken from where it is now.
        m_document->SetElementPosition(m_arc->GetElementId(),
                                       {Vector3d(0, 0, 0), Vector3d(0, 400, 0), Vector3d(-200, 200, 0)});
        // The new arc has centre (0,200,0) and radius 200 and runs clockwise from -90 degrees
        // through 180 to 90. Three quarters of that half turn end at 135 degrees, so the point is
        // (-141.4, 200 + 141.4). The sense of the arc thus comes from the third point.
        ExpectFrame(reference->GetReferenceCoordinate(m_planView),
                    {Vector3d(-141.421356237310, 341.421356237310, 0), Vector3d(0, -1, 0), {}, {}});
        EXPECT_TRUE(Messages().empty());
    }

    TEST_F(PositioningReferences, TheElementIsLookedUpInItsOwnDocumentNotTheViews)
    {
        // Declared before the reference, so it is destroyed after it.
        orra::Document other;
        orra::PlainElement* pForeign =
            other.CreatePlainElement(orra::BuiltInCategoryUniIdentities::BICU_WALL, L"Foreign");
        // At height 50 the wall lies apart from everything in the fixture's scene, so a frame
        // there can only come from the foreign document. The middle of its line is (0,40,50).
        other.SetElementPosition(pForeign->GetElementId(), {Vector3d(0, 0, 50), Vector3d(0, 80, 50)});
        orra::OwnerPtr<kiv::ITemporaryDimensionPositioningReference> reference =
            kiv::ITemporaryDimensionPositioningReference::Create(pForeign, Type::CurveTangent, 0.5);
        // The view belongs to the fixture's scene and gives no more than its direction, here as Y;
        // the element is not searched in the view's document.
        ExpectFrame(reference->GetReferenceCoordinate(m_planView),
                    {Vector3d(0, 40, 50), Vector3d(0, 1, 0), Vector3d(0, 0, -1), {}});
        EXPECT_TRUE(Messages().empty());
    }

    TEST_F(PositioningReferences, InputsAreThePositionIdsOfTheElementInTheDocumentPassed)
    {
        const orra::IElementPosition* pPosition = m_line->GetElementPosition();
        // An entry already in the list shows that the ids are appended after it and that the list
        // is not cleared first.
        const RegenDataId earlier(orra::ElementId(77), 1, -1);
        // All four position ids are expected, in this order, though a straight line has only two
        // points; the report doesn't depend on the kind of curve or on the direction type.
        const std::vector<RegenDataId> expected = {
            earlier, pPosition->GetFirstPositionRdId(), pPosition->GetSecondPositionRdId(),
            pPosition->GetThirdPositionRdId(), pPosition->GetFourthPositionRdId()};

        orra::OwnerPtr<kiv::ITemporaryDimensionPositioningReference> reference =
            kiv::ITemporaryDimensionPositioningReference::Create(m_line, Type::CurveTangent, 0.5);
        std::vector<RegenDataId> ids = {earlier};
        reference->ReportInputDataIds(m_document.get(), ids);
        EXPECT_EQ(ids, expected);

        // Made by the schema factory, without document: the document passed in is searched.
        orra::OwnerPtr<orra::NdbObject> object = kiv::TemporaryDimensionPositioningReference::CreateDefaultObject();
        // A view into the object that the owner pointer above still holds, so it stays usable to
        // the end of the test. The concrete class is needed because the factory answers the plain
        // database object.
        auto* pBare = dynamic_cast<kiv::TemporaryDimensionPositioningReference*>(object.get());
        ASSERT_NE(pBare, nullptr);
        pBare->SetReferenceElementId(m_line->GetElementId());
        // Starts from the same entry again, so the second report is compared with the same
        // expected list.
        ids = {earlier};
        pBare->ReportInputDataIds(m_document.get(), ids);
        EXPECT_EQ(ids, expected);
        EXPECT_TRUE(Messages().empty());

        struct Case
        {
            const char* Name;
            orra::IDocument* Document;
            orra::ElementId Element;
            std::wstring Warning;
        };
        // Each row breaks one thing: the document passed in, or the element id looked up in it.
        const Case failures[] = {
            {"null document", nullptr, m_line->GetElementId(), L"pDoc为空"},
            {"element not in the document", m_document.get(), orra::ElementId(999), L"pElement为空"}};
        for (const Case& c : failures)
        {
            SCOPED_TRACE(c.Name);
            kivtest::ClearWarnings();
            pBare->SetReferenceElementId(c.Element);
            ids = {earlier};
            pBare->ReportInputDataIds(c.Document, ids);
            // On failure the list is left as it was, so the caller keeps the entries that others
            // have added.
            EXPECT_EQ(ids, std::vector<RegenDataId>{earlier});
            EXPECT_EQ(Messages(), std::vector<std::wstring>{c.Warning});
        }
    }

    // Two originals are copied so that between them each property compared below has a value other
    // than its default; with one alone, a property lost in copying could go unnoticed.
    TEST_F(PositioningReferences, ACloneIsADistinctObjectWithEveryPropertyAndTheSameAnswer)
    {
        orra::OwnerPtr<kiv::ITemporaryDimensionPositioningReference> reference =
            kiv::ITemporaryDimensionPositioningReference::Create(m_arc, Type::ConstantDirection, 0.5);
        // In the plan this direction is parallel to the view direction, so that frame falls back
        // to the world axes, while the elevation gives a proper one. The copy is compared with the
        // original in both situations.
        reference->SetConstRefDir(Vector3d(0, 0, 1));
        // The dimension id doesn't have to exist; it has to differ from the invalid default for
        // the comparison to mean something.
        reference->SetTemporaryDimensionId(orra::ElementId(42));
        orra::OwnerPtr<kiv::ITemporaryDimensionPositioningReference> withOffsets =
            kiv::ITemporaryDimensionPositioningReference::Create(m_line, Type::ElementCoordinateXAxis,
                                                                 Vector3d(-5, 1, 0));

        for (const kiv::ITemporaryDimensionPositioningReference* pOriginal : {reference.get(), withOffsets.get()})
        {
            // Goes through the shared copy helper, while the end of the test clones the reference
            // directly, so both ways are covered.
            orra::OwnerPtr<kiv::ITemporaryDimensionReference> clone =
                kiv::KivTemporaryDimensionCommonUtils::CopyDimensionReference(pOriginal);
            ASSERT_TRUE(clone);
            // Both pointers are taken to the common object type first, since the copy and the
            // original are held through different interfaces.
            EXPECT_NE(AsBase(clone.get()), AsBase(pOriginal));
            EXPECT_EQ(clone->ObjectKind(), kiv::TemporaryDimensionPositioningReference::ClassType());
            // The static cast checks nothing by itself, so the class asked for must be the same
            // interface as the one cast to.
            auto* pCopy = static_cast<kiv::ITemporaryDimensionPositioningReference*>(
                clone->QueryObject(kiv::ITemporaryDimensionPositioningReference::ClassType()));
            ASSERT_NE(pCopy, nullptr);
            EXPECT_EQ(pCopy->GetReferenceElementId(), pOriginal->GetReferenceElementId());
            EXPECT_EQ(pCopy->GetReferenceDirectionType(), pOriginal->GetReferenceDirectionType());
            EXPECT_EQ(pCopy->GetReferenceFactor(), pOriginal->GetReferenceFactor());
            EXPECT_TRUE(VectorNear(pCopy->GetConstRefDir(), pOriginal->GetConstRefDir()));
            EXPECT_TRUE(VectorNear(pCopy->GetRefPointOffsets(), pOriginal->GetRefPointOffsets()));
            EXPECT_EQ(pCopy->GetTemporaryDimensionId(), pOriginal->GetTemporaryDimensionId());
            // The document pointer came along: the copy answers as the original does.
            for (const orra::IModelView* pView : {static_cast<const orra::IModelView*>(m_planView),
                                                  static_cast<const orra::IModelView*>(m_elevationView)})
                EXPECT_TRUE(orra::Coordinate3d::IsEqual(pCopy->GetReferenceCoordinate(pView),
                                                        pOriginal->GetReferenceCoordinate(pView), 1e-9));
        }
        EXPECT_TRUE(Messages().empty());

        // The copy does not change with the original.
        orra::OwnerPtr<kiv::ITemporaryDimensionReference> clone = reference->Clone();
        reference->SetReferenceFactor(0.0);
        // The original now starts at (1000,0,0), while the clone must still stand at factor 0.5,
        // which is (0,1000,0). The origin is enough to show this, because the axes are the same
        // for both in the plan.
        EXPECT_TRUE(VectorNear(clone->GetReferenceCoordinate(m_planView).GetOrigin(), Vector3d(0, 1000, 0)));
    }
}
