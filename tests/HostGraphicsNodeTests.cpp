// The host's graphics nodes beyond groups and shapes: curve, line, text, zoom-free, face and
// body nodes and graphics planes; their class types, what they keep, how a zoom-free node lays
// out its children, the finite frames of degenerate planes, and the creation switches.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "KivVectorNear.h"
#include "OrraArc3d.h"
#include "OrraBody.h"
#include "OrraConstants.h"
#include "OrraDocument.h"
#include "OrraGraphicsBRepBody.h"
#include "OrraGraphicsBRepFace.h"
#include "OrraGraphicsCurve3d.h"
#include "OrraGraphicsElementShape.h"
#include "OrraGraphicsNodePath.h"
#include "OrraGraphicsNodeSwitches.h"
#include "OrraGraphicsPlane.h"
#include "OrraGraphicsText.h"
#include "OrraGraphicsZoomFree.h"
#include "OrraLine3d.h"
#include "OrraMatrix4d.h"
#include "OrraUniqueString.h"

namespace
{
    using orra::Constants;
    using orra::Coordinate3d;
    using orra::IGraphicsBRepBody;
    using orra::IGraphicsBRepFace;
    using orra::IGraphicsCurve3d;
    using orra::IGraphicsLine;
    using orra::IGraphicsNode;
    using orra::IGraphicsPlane;
    using orra::IGraphicsText;
    using orra::IGraphicsZoomFree;
    using orra::Intervald;
    using orra::Matrix4d;
    using orra::OwnerPtr;
    using orra::Vector2d;
    using orra::Vector3d;

    // Allowance for results that go through arithmetic. Values that a node should hand back
    // untouched are compared with EXPECT_EQ instead, so a stored value that gets normalised or
    // rounded on the way shows up as a failure.
    constexpr double kTolerance = 1e-12;
    // NaN and true infinity are the values that creation and setters must refuse. They are
    // distinct from the Constants::MATH_ infinities, which are ordinary finite numbers.
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const double kHalfRoot2 = std::sqrt(0.5);
    // The widest range a plane takes. Its ends are large finite doubles of about 1e8, as the
    // corner points further down show, so it passes the finite checks that Intervald(-kInf, kInf)
    // fails.
    const Intervald kUnbounded(Constants::MATH_NEGINFINITY, Constants::MATH_INFINITY);

    // Checks the origin and the three axes separately, so one wrong axis does not hide the others.
    // A failure is reported at the lines in here, so callers that loop over cases need a
    // SCOPED_TRACE to tell which case it was.
    void ExpectFrame(const Coordinate3d& frame, const Vector3d& origin, const Vector3d& x, const Vector3d& y,
                     const Vector3d& z)
    {
        EXPECT_TRUE(kivtest::VectorNear(frame.GetOrigin(), origin, kTolerance));
        EXPECT_TRUE(kivtest::VectorNear(frame.GetX(), x, kTolerance));
        EXPECT_TRUE(kivtest::VectorNear(frame.GetY(), y, kTolerance));
        EXPECT_TRUE(kivtest::VectorNear(frame.GetZ(), z, kTolerance));
    }

    bool IsFinite(const Coordinate3d& c)
    {
        return c.GetOrigin().IsFinite() && c.GetX().IsFinite() && c.GetY().IsFinite() && c.GetZ().IsFinite();
    }

    // Every switch off again when a test ends, whatever it checked.
    struct SwitchReset
    {
        // The switches are static and outlive a single test. Resetting them in a destructor also
        // covers a test that leaves early through a failed ASSERT, which would otherwise make node
        // creation fail in whichever test runs next.
        ~SwitchReset() { orra::ResetGraphicsNodeSwitches(); }
    };

    OwnerPtr<orra::ILine3d> Line(const Vector3d& start, const Vector3d& end)
    {
        return orra::ILine3d::Create(start, end);
    }

    // A valid text whose exact content does not matter to the tests that use it. It goes through
    // IGraphicsText::Create on each call, so it comes back empty while the text switch is on; the
    // switch test relies on that.
    OwnerPtr<IGraphicsText> Text(const Vector3d& position = Vector3d(1, 2, 3))
    {
        return IGraphicsText::Create(L"tag", position, Vector3d::UnitX, Vector3d::UnitZ, 300.0f, L"100.00",
                                     orra::AnchorAlignmentType::CenterMiddle, 1.0f);
    }

    // The smallest everyday face: perpendicular unit directions and four corners, with the outline
    // left open since the last corner is not a repeat of the first.
    OwnerPtr<IGraphicsBRepFace> UnitSquareFace()
    {
        return IGraphicsBRepFace::Create(Vector3d::Zero, Vector3d::UnitX, Vector3d::UnitY,
                                         {Vector2d(0, 0), Vector2d(1, 0), Vector2d(1, 1), Vector2d(0, 1)});
    }

    // A cylinder of radius 3.5 along Z. Its end distance of 100 is the value by which the body
    // test recognises it after the node has taken it over.
    OwnerPtr<orra::IBody> Disk()
    {
        OwnerPtr<orra::IArc3d> circle =
            orra::IArc3d::Create(Vector3d::Zero, Vector3d::UnitX, Vector3d::UnitY, 3.5, 0.0, Constants::MATH_2PI, true);
        OwnerPtr<orra::IPolygon> profile = orra::IPolygon::Create();
        std::vector<OwnerPtr<orra::ICurve2d>> curves;
        // A single arc running from 0 to 2 pi closes on itself, so this one curve is the whole
        // outline of the profile.
        curves.push_back(
            orra::IArc2d::Create(Vector2d(0, 0), Vector2d(1, 0), Vector2d(0, 1), 3.5, 0.0, Constants::MATH_2PI));
        profile->AddPolyCurve(orra::IPolyCurve::Create(std::move(curves)));
        // Filled in by the builder through the reference it is given. None of the tests here read
        // it.
        OwnerPtr<orra::ExtrudeFaceMap> faceMap;
        return orra::GmBodyBuilder::CreateExtrudeBody(Coordinate3d(), profile.get(), Vector3d::UnitZ, 0.0, 100.0,
                                                      faceMap);
    }

    // ---------------------------------------------------------------------------------------------
    // Class types and QueryObject

    TEST(HostGraphicsNodeKinds, EachNodeAnswersItsOwnInterfaceAndItsBasesOnly)
    {
        // One row for each node class. Text is the class name spelled out by hand, while ClassType
        // is the function under test, so the two are independent sources for the same name.
        struct Case
        {
            const char* Name;
            const char* Text;
            const char* (*ClassType)();
            OwnerPtr<IGraphicsNode> Node;
            bool IsGroup;
        };
        std::vector<Case> cases;
        cases.push_back({"curve", "orra::IGraphicsCurve3d", &IGraphicsCurve3d::ClassType,
                         IGraphicsCurve3d::Create(Line(Vector3d::Zero, Vector3d::UnitX).get()), false});
        cases.push_back({"line", "orra::IGraphicsLine", &IGraphicsLine::ClassType,
                         IGraphicsLine::Create(Vector3d::Zero, Vector3d::UnitX), false});
        cases.push_back({"text", "orra::IGraphicsText", &IGraphicsText::ClassType, Text(), false});
        cases.push_back(
            {"zoom-free", "orra::IGraphicsZoomFree", &IGraphicsZoomFree::ClassType, IGraphicsZoomFree::Create(), true});
        cases.push_back({"face", "orra::IGraphicsBRepFace", &IGraphicsBRepFace::ClassType, UnitSquareFace(), false});
        cases.push_back({"body", "orra::IGraphicsBRepBody", &IGraphicsBRepBody::ClassType,
                         IGraphicsBRepBody::Create(Disk()), false});
        // The class names a node must not answer to, apart from its own. The element shape has no
        // row in the cases but is listed here, so that the zoom-free node, which is a group, is
        // also shown not to be a shape.
        const char* const others[] = {
            IGraphicsCurve3d::ClassType(),           IGraphicsLine::ClassType(),     IGraphicsText::ClassType(),
            IGraphicsZoomFree::ClassType(),          IGraphicsBRepFace::ClassType(), IGraphicsBRepBody::ClassType(),
            orra::IGraphicsElementShape::ClassType()};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            ASSERT_TRUE(c.Node);
            // Looks the name up in the table of interned strings. The ClassType functions have
            // already been called for the list above, so the lookup comes after the names have
            // been asked for.
            const orra::UniqueString* interned = orra::UniqueString::Find(c.Text, false);
            ASSERT_NE(interned, nullptr);
            // Both sides are const char*, so EXPECT_EQ compares addresses and not characters. A
            // class type must be the very pointer held by the interned string, because QueryObject
            // tells types apart by that pointer.
            EXPECT_EQ(c.ClassType(), interned->c_str());
            EXPECT_EQ(c.Node->ObjectKind(), c.ClassType());
            EXPECT_NE(c.Node->QueryObject(c.ClassType()), nullptr);
            // QueryObject answers a void*, which callers cast straight to the interface they asked
            // for. The address must therefore be that of the IGraphicsNode part of the object; a
            // pointer to some other base would pass a null check and still break the cast.
            EXPECT_EQ(c.Node->QueryObject(IGraphicsNode::ClassType()), static_cast<IGraphicsNode*>(c.Node.get()));
            EXPECT_NE(c.Node->QueryObject(orra::IObject::ClassType()), nullptr);
            // Of these six nodes only the zoom-free one holds children, so only it may answer as a
            // group; for the others a non-null answer fails as well.
            EXPECT_EQ(c.Node->QueryObject(orra::IGraphicsNodeGroup::ClassType()) != nullptr, c.IsGroup);
            EXPECT_EQ(c.Node->QueryObject(nullptr), nullptr);
            // The same text from another buffer is not the interned name.
            const std::string copy(c.Text);
            EXPECT_EQ(c.Node->QueryObject(copy.c_str()), nullptr);
            for (const char* other : others)
            {
                // Skips the node's own name, again by address. Each of the remaining six must
                // answer null, which also shows that a line node is no curve node, although both
                // draw a line.
                if (other != c.ClassType())
                {
                    EXPECT_EQ(c.Node->QueryObject(other), nullptr) << other;
                }
            }
        }
        // A graphics plane has no row in the cases, so just its name is checked. ClassType is
        // called first and the lookup follows, in the same order as for the nodes.
        const char* planeType = IGraphicsPlane::ClassType();
        const orra::UniqueString* planeText = orra::UniqueString::Find("orra::IGraphicsPlane", false);
        ASSERT_NE(planeText, nullptr);
        EXPECT_EQ(planeType, planeText->c_str());
    }

    // ---------------------------------------------------------------------------------------------
    // Curve and line nodes

    TEST(HostGraphicsCurve3d, KeepsItsOwnCopyOfTheCurve)
    {
        OwnerPtr<orra::ILine3d> line = Line(Vector3d(1, 2, 3), Vector3d(4, 6, 3));
        OwnerPtr<IGraphicsCurve3d> node = IGraphicsCurve3d::Create(line.get());
        ASSERT_TRUE(node);
        const orra::ICurve3d* geometry = node->GetGeometry();
        ASSERT_NE(geometry, nullptr);
        // Compared as plain addresses: the node must hold a different object from the one passed
        // in.
        EXPECT_NE(static_cast<const void*>(geometry), static_cast<const void*>(line.get()));
        // Changes the source and then destroys it. A node that shared the line would now start at
        // (100, 100, 100) or read freed memory; a real copy still runs from (1, 2, 3) to (4, 6,
        // 3).
        line->SetOrigin(Vector3d(100, 100, 100));
        line.reset();
        EXPECT_TRUE(kivtest::VectorNear(geometry->GetStartPoint(), Vector3d(1, 2, 3), kTolerance));
        EXPECT_TRUE(kivtest::VectorNear(geometry->GetEndPoint(), Vector3d(4, 6, 3), kTolerance));
        // The copy must keep its concrete type. Callers see only an ICurve3d and find out through
        // QueryObject whether it is a line or an arc.
        EXPECT_NE(geometry->QueryObject(orra::ILine3d::ClassType()), nullptr);

        // Three points at distance 1 from the origin, hence the radius of 1 expected below. The
        // arc shows that the copying is not limited to lines.
        OwnerPtr<orra::IArc3d> arc = orra::IArc3d::Create(Vector3d(1, 0, 0), Vector3d(-1, 0, 0), Vector3d(0, 1, 0));
        OwnerPtr<IGraphicsCurve3d> arcNode = IGraphicsCurve3d::Create(arc.get());
        ASSERT_TRUE(arcNode);
        const auto* arcCopy =
            static_cast<const orra::IArc3d*>(arcNode->GetGeometry()->QueryObject(orra::IArc3d::ClassType()));
        ASSERT_NE(arcCopy, nullptr);
        EXPECT_NEAR(arcCopy->GetRadius(), 1.0, kTolerance);

        // A null curve is a legal argument and gives an empty pointer, not a node without
        // geometry.
        EXPECT_FALSE(IGraphicsCurve3d::Create(nullptr));
    }

    TEST(HostGraphicsLine, KeepsItsEndsAndRefusesNonFiniteOnes)
    {
        // Start and end are the same point on purpose: a line of zero length is accepted, and both
        // ends come back exactly as given. Only non-finite coordinates are refused.
        OwnerPtr<IGraphicsLine> line = IGraphicsLine::Create(Vector3d(1, 2, 3), Vector3d(1, 2, 3));
        ASSERT_TRUE(line);
        EXPECT_EQ(line->GetStartPoint(), Vector3d(1, 2, 3));
        EXPECT_EQ(line->GetEndPoint(), Vector3d(1, 2, 3));
        // One bad component in one end is enough to refuse the line. The two calls put it in
        // different ends and use NaN once and infinity once.
        EXPECT_FALSE(IGraphicsLine::Create(Vector3d(kNaN, 0, 0), Vector3d::Zero));
        EXPECT_FALSE(IGraphicsLine::Create(Vector3d::Zero, Vector3d(0, kInf, 0)));
    }

    // ---------------------------------------------------------------------------------------------
    // Text nodes

    TEST(HostGraphicsText, RecordsWhatItWasCreatedWithAndItsChanges)
    {
        OwnerPtr<IGraphicsText> text =
            IGraphicsText::Create(L"", Vector3d(50, 68, 0), Vector3d(0, 2, 0), Vector3d(0, 0, 1), 300.0f, L"100.00",
                                  orra::AnchorAlignmentType::CenterMiddle, 1.0f);
        ASSERT_TRUE(text);
        EXPECT_EQ(text->GetTag(), L"");
        EXPECT_EQ(text->GetText(), L"100.00");
        EXPECT_EQ(text->GetPosition(), Vector3d(50, 68, 0));
        EXPECT_EQ(text->GetDirection(), Vector3d(0, 2, 0)); // kept as given, not normalised
        EXPECT_EQ(text->GetNormal(), Vector3d(0, 0, 1));
        // Height and character size both start from the one height argument of 300, but they are
        // kept apart afterwards: SetCharSize below changes the second and leaves the first.
        EXPECT_EQ(text->GetHeight(), 300.0f);
        EXPECT_EQ(text->GetCharSize(), 300.0f);
        EXPECT_EQ(text->GetAnchorAlignment(), orra::AnchorAlignmentType::CenterMiddle);
        // Pins the numeric value of the enumerator as well as its name, so reordering the
        // enumeration fails here.
        EXPECT_EQ(static_cast<int>(text->GetAnchorAlignment()), 4);
        EXPECT_EQ(text->GetFactor(), 1.0f);
        EXPECT_FALSE(text->GetOptionD());

        // Valid changes come first, so that every property has a value different from its creation
        // value before the bad ones are tried. The checks then tell an ignored setter call from
        // one that falls back to the initial state.
        text->SetPosition(Vector3d(0, -16, 0));
        text->SetDirection(Vector3d::NegaUnitX);
        text->SetNormal(Vector3d::NegaUnitZ);
        text->SetCharSize(16.0f);
        text->SetOptionD(true);
        // Non-finite values change nothing.
        text->SetPosition(Vector3d(kNaN, 0, 0));
        text->SetDirection(Vector3d(0, kInf, 0));
        text->SetNormal(Vector3d(0, 0, kNaN));
        text->SetCharSize(std::numeric_limits<float>::infinity());
        EXPECT_EQ(text->GetPosition(), Vector3d(0, -16, 0));
        EXPECT_EQ(text->GetDirection(), Vector3d::NegaUnitX);
        EXPECT_EQ(text->GetNormal(), Vector3d::NegaUnitZ);
        EXPECT_EQ(text->GetCharSize(), 16.0f);
        EXPECT_TRUE(text->GetOptionD());
        // Still the creation height, although the character size went from 300 to 16.
        EXPECT_EQ(text->GetHeight(), 300.0f);
    }

    // Each row spoils exactly one argument and leaves the rest valid, so an empty result can only
    // come from that argument. Together the rows cover NaN and infinity of both signs, in vectors
    // and in floats.
    TEST(HostGraphicsText, NonFiniteCreationInputGivesEmpty)
    {
        const float fNaN = std::numeric_limits<float>::quiet_NaN();
        struct Case
        {
            const char* Name;
            Vector3d Position, Direction, Normal;
            float Height, Factor;
        };
        const Case cases[] = {
            {"position", Vector3d(kNaN, 0, 0), Vector3d::UnitX, Vector3d::UnitZ, 300.0f, 1.0f},
            {"direction", Vector3d::Zero, Vector3d(0, kInf, 0), Vector3d::UnitZ, 300.0f, 1.0f},
            {"normal", Vector3d::Zero, Vector3d::UnitX, Vector3d(0, 0, -kInf), 300.0f, 1.0f},
            {"height", Vector3d::Zero, Vector3d::UnitX, Vector3d::UnitZ, fNaN, 1.0f},
            {"factor", Vector3d::Zero, Vector3d::UnitX, Vector3d::UnitZ, 300.0f, fNaN},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            EXPECT_FALSE(IGraphicsText::Create(L"", c.Position, c.Direction, c.Normal, c.Height, L"1",
                                               orra::AnchorAlignmentType::CenterMiddle, c.Factor));
        }
    }

    // ---------------------------------------------------------------------------------------------
    // Zoom-free nodes

    TEST(HostGraphicsZoomFree, LaysOutChildrenInScreenUnitsInItsFrame)
    {
        OwnerPtr<IGraphicsZoomFree> zoomFree = IGraphicsZoomFree::Create();
        ASSERT_TRUE(zoomFree);
        // A new node starts with the default frame. The tolerance of 0.0 asks for an exact match.
        EXPECT_TRUE(Coordinate3d::IsEqual(zoomFree->GetCoordinate(), Coordinate3d(), 0.0));

        // A frame at (100, 200, 0) turned a quarter turn: X along the model's Y.
        const Coordinate3d frame(Vector3d(100, 200, 0), Vector3d::UnitY, Vector3d::NegaUnitX);
        // With this frame a point (x, y) in screen units lands at origin + scale * (x * X + y *
        // Y). For (0, 16) at scale 1 that is 100 - 16 = 84 in x, and at scale 2.5 the offset grows
        // to 40, which gives 60.
        zoomFree->SetCoordinate(frame);
        EXPECT_TRUE(Coordinate3d::IsEqual(zoomFree->GetCoordinate(), frame, 0.0));
        // A text 16 screen units up is shown 16 screen units along the frame's Y.
        EXPECT_TRUE(kivtest::VectorNear(zoomFree->ToModel(Vector3d(0, 16, 0), 1.0), Vector3d(84, 200, 0), kTolerance));
        // At a zoom where a screen unit is 2.5 model units, everything but the origin scales.
        EXPECT_TRUE(kivtest::VectorNear(zoomFree->ToModel(Vector3d(0, 16, 0), 2.5), Vector3d(60, 200, 0), kTolerance));
        // The frame's X points along the model's Y, so 6 units at scale 2.5 move the point by 15,
        // from y = 200 to y = 215, and leave x alone.
        EXPECT_TRUE(kivtest::VectorNear(zoomFree->ToModel(Vector3d(6, 0, 0), 2.5), Vector3d(100, 215, 0), kTolerance));
        // The local origin is the fixed point of the layout: even at 1000 model units per screen
        // unit it stays at the frame's origin, which is what pins the node to its place in the
        // model.
        EXPECT_TRUE(kivtest::VectorNear(zoomFree->ToModel(Vector3d::Zero, 1000.0), Vector3d(100, 200, 0), kTolerance));

        // Children are kept in order of addition; an empty one is ignored.
        zoomFree->AddChild(Text());
        zoomFree->AddChild(OwnerPtr<IGraphicsText>());
        zoomFree->AddChild(IGraphicsLine::Create(Vector3d(-6, 0, 0), Vector3d(6, 0, 0)));
        // Three calls but two children: the empty pointer neither fails nor leaves a gap in the
        // indices, so the line sits at index 1 directly after the text.
        ASSERT_EQ(zoomFree->GetChildCount(), 2);
        EXPECT_NE(zoomFree->GetChild(0)->QueryObject(IGraphicsText::ClassType()), nullptr);
        EXPECT_NE(zoomFree->GetChild(1)->QueryObject(IGraphicsLine::ClassType()), nullptr);

        // A frame with a non-finite part is ignored.
        zoomFree->SetCoordinate(
            Coordinate3d::FromAxes(Vector3d::Zero, Vector3d(kNaN, 0, 0), Vector3d::UnitY, Vector3d::UnitZ));
        zoomFree->SetCoordinate(Coordinate3d(Vector3d(0, kInf, 0), Vector3d::UnitZ));
        // Neither call may have got through, not even in part. One had a NaN in an axis, the other
        // an infinite origin, and the earlier frame must still match exactly.
        EXPECT_TRUE(Coordinate3d::IsEqual(zoomFree->GetCoordinate(), frame, 0.0));
    }

    TEST(HostGraphicsZoomFree, FrameIsNoTransformOfTheNodePaths)
    {
        orra::Document document;
        OwnerPtr<orra::IGraphicsElementShape> shape =
            orra::IGraphicsElementShape::Create(orra::GraphicsRenderLayer::Model);
        OwnerPtr<IGraphicsZoomFree> zoomFree = IGraphicsZoomFree::Create();
        // The ids have to be set before the nodes are moved into their parents, because the local
        // pointers no longer own anything after std::move.
        zoomFree->SetId(1);
        zoomFree->SetCoordinate(Coordinate3d(Vector3d(100, 0, 0), Vector3d::UnitZ));
        OwnerPtr<IGraphicsLine> line = IGraphicsLine::Create(Vector3d::Zero, Vector3d::UnitX);
        line->SetId(2);
        // Builds the tree from the inside out: the line goes into the zoom-free node, and that
        // goes into the shape.
        zoomFree->AddChild(std::move(line));
        shape->AddChild(std::move(zoomFree));

        OwnerPtr<orra::IGraphicsNodePathCollector> collector =
            orra::IGraphicsNodePathCollector::Create(&document, shape.get());
        ASSERT_TRUE(collector);
        OwnerPtr<orra::IGraphicsNodePathCollection> paths = collector->FindPaths({1, 2});
        ASSERT_TRUE(paths);
        ASSERT_EQ(paths->GetPaths().size(), 1u);
        const orra::GraphicsNodeAndTransform found = paths->GetPaths()[0]->GetGraphicsNodeAndTransform();
        ASSERT_NE(found.GetTransform(), nullptr);
        // The frame's origin is at x = 100, yet the path's transform is exactly the identity. The
        // frame takes effect through ToModel, where the zoom is known; folding it into the path as
        // well would apply it twice.
        EXPECT_TRUE(found.GetTransform()->IsIdentity(0.0));
    }

    // ---------------------------------------------------------------------------------------------
    // Graphics planes

    TEST(HostGraphicsPlane, StartsUnboundedAtTheWorldOrigin)
    {
        OwnerPtr<IGraphicsPlane> plane = IGraphicsPlane::Create();
        ASSERT_TRUE(plane);
        ExpectFrame(plane->GetCoordinate(), Vector3d::Zero, Vector3d::UnitX, Vector3d::UnitY, Vector3d::UnitZ);
        EXPECT_EQ(plane->GetNormal(), Vector3d::UnitZ);
        // The first corner holds the lower ends of the u and v ranges and the second corner the
        // upper ends. On a new plane they are the library's large finite constants, so arithmetic
        // on them stays finite.
        EXPECT_EQ(plane->GetFirstCornerU(), Constants::MATH_NEGINFINITY);
        EXPECT_EQ(plane->GetFirstCornerV(), Constants::MATH_NEGINFINITY);
        EXPECT_EQ(plane->GetSecondCornerU(), Constants::MATH_INFINITY);
        EXPECT_EQ(plane->GetSecondCornerV(), Constants::MATH_INFINITY);
    }

    TEST(HostGraphicsPlane, SetKeepsUnitDirectionsAndRangesAndDerivesTheFrame)
    {
        OwnerPtr<IGraphicsPlane> plane = IGraphicsPlane::Create();
        // u along +Y (length 5), v the view direction of a plan view (not perpendicular to u
        // would be allowed as well).
        ASSERT_TRUE(plane->Set(Vector3d(2, 3, 0), Vector3d(0, 5, 0), Vector3d(0, 0, -2), Intervald(0, 5), kUnbounded));
        // The origin is stored as given, while the directions are reduced to unit length: (0, 5,
        // 0) becomes (0, 1, 0) and (0, 0, -2) becomes (0, 0, -1).
        EXPECT_EQ(plane->GetOrigin(), Vector3d(2, 3, 0));
        EXPECT_TRUE(kivtest::VectorNear(plane->GetUDirection(), Vector3d(0, 1, 0), kTolerance));
        EXPECT_TRUE(kivtest::VectorNear(plane->GetVDirection(), Vector3d(0, 0, -1), kTolerance));
        EXPECT_EQ(plane->GetURange(), Intervald(0, 5));
        EXPECT_EQ(plane->GetVRange(), kUnbounded);
        // The frame takes X from u and Z from the cross product of u and v: (0, 1, 0) x (0, 0, -1)
        // = (-1, 0, 0). Swapping u and v would turn the normal round.
        ExpectFrame(plane->GetCoordinate(), Vector3d(2, 3, 0), Vector3d(0, 1, 0), Vector3d(0, 0, -1),
                    Vector3d(-1, 0, 0));
        EXPECT_TRUE(kivtest::VectorNear(plane->GetNormal(), Vector3d(-1, 0, 0), kTolerance));
        // Parameters count model units along the unit directions, not multiples of the vectors
        // passed to Set. So u = 5 gives y = 3 + 5 = 8, and not 3 + 5 * 5 = 28.
        EXPECT_TRUE(kivtest::VectorNear(plane->GetPoint(5, 0), Vector3d(2, 8, 0), kTolerance));
        // The lower end of the unbounded v range is about -1e8, and v points down, so the corner
        // lies at z = +1e8. The tolerance is wider here because neighbouring doubles of that size
        // are already about 1.5e-8 apart, far more than kTolerance.
        EXPECT_TRUE(kivtest::VectorNear(plane->GetPoint(plane->GetFirstCornerU(), plane->GetFirstCornerV()),
                                        Vector3d(2, 3, 1e8), 1e-6));
        EXPECT_TRUE(kivtest::VectorNear(plane->GetPoint(plane->GetSecondCornerU(), plane->GetSecondCornerV()),
                                        Vector3d(2, 8, -1e8), 1e-6));

        // Oblique directions: points follow the directions as given, the frame is orthonormal.
        ASSERT_TRUE(plane->Set(Vector3d::Zero, Vector3d(1, 0, 0), Vector3d(1, 1, 0), Intervald(0, 1), Intervald(0, 1)));
        // The unit v is (0.707, 0.707, 0), so a parameter of root 2 reaches (1, 1, 0). That lies
        // beyond the v range of 0 to 1, which shows that GetPoint does not clamp its parameters.
        EXPECT_TRUE(kivtest::VectorNear(plane->GetPoint(0, std::sqrt(2.0)), Vector3d(1, 1, 0), kTolerance));
        // The frame's Y is not v itself but the direction in the plane at right angles to u, here
        // (0, 1, 0), since a Coordinate3d built from the oblique v would not be orthonormal.
        ExpectFrame(plane->GetCoordinate(), Vector3d::Zero, Vector3d::UnitX, Vector3d::UnitY, Vector3d::UnitZ);
    }

    // Directions that span no plane are accepted by Set, and the frame then falls back to the
    // world axes at the plane's own origin. The fallback is complete: with a zero v, the usable u
    // of (0, 0, 4) does not become the X axis. The last row is the opposite case, where vectors of
    // length 1e-12 still give a proper frame, so being short does not by itself count as
    // degenerate.
    TEST(HostGraphicsPlane, DegenerateDirectionsGiveAFiniteFrame)
    {
        struct Case
        {
            const char* Name;
            Vector3d U, V;
            Vector3d X, Y, Z; // the frame expected at the origin (1, 2, 3)
        };
        const Case cases[] = {
            {"zero u", Vector3d::Zero, Vector3d(0, 1, 0), Vector3d::UnitX, Vector3d::UnitY, Vector3d::UnitZ},
            {"zero v", Vector3d(0, 0, 4), Vector3d::Zero, Vector3d::UnitX, Vector3d::UnitY, Vector3d::UnitZ},
            {"both zero", Vector3d::Zero, Vector3d::Zero, Vector3d::UnitX, Vector3d::UnitY, Vector3d::UnitZ},
            {"parallel", Vector3d(0, 2, 2), Vector3d(0, 1e-3, 1e-3), Vector3d::UnitX, Vector3d::UnitY, Vector3d::UnitZ},
            {"opposite", Vector3d(3, 0, 0), Vector3d(-1, 0, 0), Vector3d::UnitX, Vector3d::UnitY, Vector3d::UnitZ},
            {"short but usable", Vector3d(0, 1e-12, 0), Vector3d(0, 0, 1e-12), Vector3d::UnitY, Vector3d::UnitZ,
             Vector3d::UnitX},
        };
        const Vector3d origin(1, 2, 3);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            OwnerPtr<IGraphicsPlane> plane = IGraphicsPlane::Create();
            ASSERT_TRUE(plane->Set(origin, c.U, c.V, Intervald(-1, 1), Intervald(-2, 2)));
            const Coordinate3d frame = plane->GetCoordinate();
            EXPECT_TRUE(IsFinite(frame));
            ExpectFrame(frame, origin, c.X, c.Y, c.Z);
            // The normal must come from the same derivation as the frame, fallback included, so
            // the two are compared exactly.
            EXPECT_EQ(plane->GetNormal(), frame.GetZ());
            // Normalising a zero vector by dividing by its length would give NaN. The directions
            // and the points computed from them must stay finite even where the frame is a
            // fallback.
            EXPECT_TRUE(plane->GetUDirection().IsFinite());
            EXPECT_TRUE(plane->GetVDirection().IsFinite());
            EXPECT_TRUE(plane->GetPoint(plane->GetSecondCornerU(), plane->GetSecondCornerV()).IsFinite());
        }
    }

    // Each row spoils one argument of Set. The range rows show the boundary of what is allowed:
    // true infinities are refused, while kUnbounded is passed in the other rows without being the
    // cause of the refusal.
    TEST(HostGraphicsPlane, NonFiniteSetChangesNothing)
    {
        struct Case
        {
            const char* Name;
            Vector3d Origin, U, V;
            Intervald URange, VRange;
        };
        const Case cases[] = {
            {"origin", Vector3d(kNaN, 0, 0), Vector3d::UnitX, Vector3d::UnitY, kUnbounded, kUnbounded},
            {"u", Vector3d::Zero, Vector3d(kInf, 0, 0), Vector3d::UnitY, kUnbounded, kUnbounded},
            {"v", Vector3d::Zero, Vector3d::UnitX, Vector3d(0, -kInf, 0), kUnbounded, kUnbounded},
            {"u range", Vector3d::Zero, Vector3d::UnitX, Vector3d::UnitY, Intervald(-kInf, kInf), kUnbounded},
            {"v range", Vector3d::Zero, Vector3d::UnitX, Vector3d::UnitY, kUnbounded, Intervald(0, kNaN)},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            OwnerPtr<IGraphicsPlane> plane = IGraphicsPlane::Create();
            // Gives the plane a state that differs from a new plane in every property. A refused
            // Set that reset the plane, or stored the arguments it had checked so far, would then
            // be noticed.
            ASSERT_TRUE(
                plane->Set(Vector3d(5, 5, 5), Vector3d::UnitY, Vector3d::UnitZ, Intervald(0, 1), Intervald(0, 2)));
            EXPECT_FALSE(plane->Set(c.Origin, c.U, c.V, c.URange, c.VRange));
            EXPECT_EQ(plane->GetOrigin(), Vector3d(5, 5, 5));
            EXPECT_EQ(plane->GetUDirection(), Vector3d::UnitY);
            EXPECT_EQ(plane->GetVDirection(), Vector3d::UnitZ);
            EXPECT_EQ(plane->GetURange(), Intervald(0, 1));
            EXPECT_EQ(plane->GetVRange(), Intervald(0, 2));
        }
    }

    TEST(HostGraphicsPlane, TransformMovesOriginAndDirectionsButNotRanges)
    {
        OwnerPtr<IGraphicsPlane> plane = IGraphicsPlane::Create();
        ASSERT_TRUE(plane->Set(Vector3d(2, 3, 0), Vector3d(0, 1, 0), Vector3d(0, 0, -1), Intervald(0, 5), kUnbounded));

        // A quarter turn about Z, then a move by (100, 0, 0).
        const Matrix4d turn = Matrix4d::Translation(Vector3d(100, 0, 0)) *
                              Matrix4d::Rotation(Vector3d::Zero, Vector3d::UnitZ, Constants::MATH_PI_2);
        // The product applies its right-hand factor first. The origin (2, 3, 0) turns to (-3, 2,
        // 0) and then moves to (97, 2, 0); u turns from (0, 1, 0) to (-1, 0, 0) and ignores the
        // move, because a direction has no position.
        ASSERT_TRUE(plane->Transform(turn));
        EXPECT_TRUE(kivtest::VectorNear(plane->GetOrigin(), Vector3d(97, 2, 0), kTolerance));
        EXPECT_TRUE(kivtest::VectorNear(plane->GetUDirection(), Vector3d(-1, 0, 0), kTolerance));
        EXPECT_TRUE(kivtest::VectorNear(plane->GetVDirection(), Vector3d(0, 0, -1), kTolerance));
        EXPECT_EQ(plane->GetURange(), Intervald(0, 5));
        EXPECT_EQ(plane->GetVRange(), kUnbounded);
        // Follows from the turned directions: (-1, 0, 0) x (0, 0, -1) = (0, -1, 0).
        EXPECT_TRUE(kivtest::VectorNear(plane->GetNormal(), Vector3d(0, -1, 0), kTolerance));

        // A scaling keeps the directions unit and the ranges as they were.
        Matrix4d scale;
        // A new Matrix4d is the identity, so setting the three diagonal entries gives a uniform
        // scaling by 3.
        scale.Set(0, 0, 3.0);
        scale.Set(1, 1, 3.0);
        scale.Set(2, 2, 3.0);
        ASSERT_TRUE(plane->Transform(scale));
        // The origin scales as a point, 97 * 3 = 291 and 2 * 3 = 6. The directions are brought
        // back to unit length and the u range stays 0 to 5, so the bounded part of the plane does
        // not grow with the scaling.
        EXPECT_TRUE(kivtest::VectorNear(plane->GetOrigin(), Vector3d(291, 6, 0), kTolerance));
        EXPECT_TRUE(kivtest::VectorNear(plane->GetUDirection(), Vector3d(-1, 0, 0), kTolerance));
        EXPECT_EQ(plane->GetURange(), Intervald(0, 5));

        // A matrix collapsing the u direction leaves it zero and the frame finite.
        Matrix4d flatten;
        flatten.Set(0, 0, 0.0);
        // After the turn u lies along the model's X, so clearing the x scale wipes it out.
        // Transform still returns true: a degenerate result is a valid state of the plane, as it
        // is for Set, and the normal falls back to Z.
        ASSERT_TRUE(plane->Transform(flatten));
        EXPECT_EQ(plane->GetUDirection(), Vector3d::Zero);
        EXPECT_TRUE(IsFinite(plane->GetCoordinate()));
        EXPECT_EQ(plane->GetNormal(), Vector3d::UnitZ);

        // A non-finite matrix changes nothing.
        const Vector3d origin = plane->GetOrigin();
        Matrix4d broken;
        broken.Set(1, 3, kNaN);
        // One NaN among the entries is enough to refuse the whole matrix. The origin was saved
        // beforehand because the flattening had just changed it.
        EXPECT_FALSE(plane->Transform(broken));
        EXPECT_EQ(plane->GetOrigin(), origin);
    }

    TEST(HostGraphicsPlane, CloneIsIndependent)
    {
        OwnerPtr<IGraphicsPlane> plane = IGraphicsPlane::Create();
        ASSERT_TRUE(plane->Set(Vector3d(1, 1, 1), Vector3d::UnitZ, Vector3d::UnitX, Intervald(1, 2), Intervald(3, 4)));
        OwnerPtr<IGraphicsPlane> copy = plane->Clone();
        ASSERT_TRUE(copy);
        // Moves the source and not the copy. The clone must keep its origin at (1, 1, 1), which it
        // would not if both shared their state.
        plane->Transform(Matrix4d::Translation(Vector3d(10, 0, 0)));
        EXPECT_EQ(copy->GetOrigin(), Vector3d(1, 1, 1));
        EXPECT_EQ(copy->GetUDirection(), Vector3d::UnitZ);
        EXPECT_EQ(copy->GetVRange(), Intervald(3, 4));
    }

    // ---------------------------------------------------------------------------------------------
    // Faces and bodies

    TEST(HostGraphicsBRepFace, PlaneIsBoundedByTheFacesRectangle)
    {
        // A triangle in the plane x = 7, u along +Y, v along +Z.
        OwnerPtr<IGraphicsBRepFace> face = IGraphicsBRepFace::Create(
            Vector3d(7, 0, 0), Vector3d(0, 2, 0), Vector3d(0, 0, 3), {Vector2d(1, -2), Vector2d(4, 0), Vector2d(2, 5)});
        ASSERT_TRUE(face);
        // The outline keeps its own three points; only the plane answered by GetPlane reduces them
        // to a rectangle.
        EXPECT_EQ(face->GetBoundary().size(), 3u);
        OwnerPtr<IGraphicsPlane> plane = face->GetPlane();
        ASSERT_TRUE(plane);
        EXPECT_EQ(plane->GetOrigin(), Vector3d(7, 0, 0));
        EXPECT_TRUE(kivtest::VectorNear(plane->GetUDirection(), Vector3d::UnitY, kTolerance));
        EXPECT_TRUE(kivtest::VectorNear(plane->GetVDirection(), Vector3d::UnitZ, kTolerance));
        // The range runs from the smallest to the largest boundary coordinate: u takes 1, 4 and 2,
        // giving 1 to 4, and v takes -2, 0 and 5, giving -2 to 5.
        EXPECT_EQ(plane->GetURange(), Intervald(1, 4));
        EXPECT_EQ(plane->GetVRange(), Intervald(-2, 5));
        EXPECT_TRUE(kivtest::VectorNear(plane->GetNormal(), Vector3d::UnitX, kTolerance));
        // The corner is 7 + (0, 1, 0) * 1 + (0, 0, 1) * -2 measured from the face's origin, so (7,
        // 1, -2). The lengths 2 and 3 of the directions passed to Create do not stretch the
        // boundary coordinates.
        EXPECT_TRUE(kivtest::VectorNear(plane->GetPoint(plane->GetFirstCornerU(), plane->GetFirstCornerV()),
                                        Vector3d(7, 1, -2), kTolerance));
        EXPECT_TRUE(kivtest::VectorNear(plane->GetPoint(plane->GetSecondCornerU(), plane->GetSecondCornerV()),
                                        Vector3d(7, 4, 5), kTolerance));

        // Each call answers a new plane; changing one leaves the face alone.
        plane->Transform(Matrix4d::Translation(Vector3d(0, 0, 50)));
        OwnerPtr<IGraphicsPlane> again = face->GetPlane();
        // The first plane was moved up by 50, so a face that handed out a shared plane would
        // answer (7, 0, 50) here.
        EXPECT_EQ(again->GetOrigin(), Vector3d(7, 0, 0));
    }

    // A face is stricter than a graphics plane. Zero or parallel directions, which
    // IGraphicsPlane::Set accepts with a fallback frame, are refused at creation, so a face that
    // exists has a real plane.
    TEST(HostGraphicsBRepFace, CreateRefusesFacesWithoutAPlaneOrOutline)
    {
        // Three points, the fewest that bound an area. The row with two points shows the limit
        // from the other side.
        const std::vector<Vector2d> square = {Vector2d(0, 0), Vector2d(1, 0), Vector2d(1, 1)};
        struct Case
        {
            const char* Name;
            Vector3d Origin, U, V;
            std::vector<Vector2d> Boundary;
        };
        const Case cases[] = {
            {"two points", Vector3d::Zero, Vector3d::UnitX, Vector3d::UnitY, {Vector2d(0, 0), Vector2d(1, 0)}},
            {"no points", Vector3d::Zero, Vector3d::UnitX, Vector3d::UnitY, {}},
            {"NaN point",
             Vector3d::Zero,
             Vector3d::UnitX,
             Vector3d::UnitY,
             {Vector2d(0, 0), Vector2d(kNaN, 0), Vector2d(1, 1)}},
            {"infinite origin", Vector3d(kInf, 0, 0), Vector3d::UnitX, Vector3d::UnitY, square},
            {"zero u", Vector3d::Zero, Vector3d::Zero, Vector3d::UnitY, square},
            {"zero v", Vector3d::Zero, Vector3d::UnitX, Vector3d::Zero, square},
            {"parallel directions", Vector3d::Zero, Vector3d(1, 1, 0), Vector3d(-3, -3, 0), square},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            EXPECT_FALSE(IGraphicsBRepFace::Create(c.Origin, c.U, c.V, c.Boundary));
        }
    }

    // A body that tells when it dies.
    class TracedBody final : public orra::IBody
    {
    public:
        // The flag belongs to the test and must outlive the body, since the destructor writes
        // through the pointer. The class only ever raises it, so a test that uses it again has to
        // lower it first.
        explicit TracedBody(bool* destroyed) : m_destroyed(destroyed) {}
        ~TracedBody() override { *m_destroyed = true; }
        const char* ObjectKind() const override { return IBody::ClassType(); }
        void* QueryObject(const char*) const override { return nullptr; }
        Coordinate3d GetFrame() const override { return Coordinate3d(); }
        const orra::IPolygon* GetProfile() const override { return nullptr; }
        Vector3d GetDirection() const override { return Vector3d::UnitZ; }
        double GetStartDistance() const override { return 0.0; }
        double GetEndDistance() const override { return 1.0; }
        OwnerPtr<IBody> Clone() const override { return OwnerPtr<IBody>(); }

    private:
        bool* m_destroyed;
    };

    TEST(HostGraphicsBRepBody, TakesTheBodyOverOrReleasesIt)
    {
        SwitchReset reset;
        bool destroyed = false;
        {
            // The inner block ends the node's life while the flag is still in scope. The body must
            // be alive as long as the node is and die with it.
            OwnerPtr<IGraphicsBRepBody> node =
                IGraphicsBRepBody::Create(OwnerPtr<orra::IBody>(new TracedBody(&destroyed)));
            ASSERT_TRUE(node);
            ASSERT_NE(node->GetBody(), nullptr);
            EXPECT_EQ(node->GetBody()->GetEndDistance(), 1.0);
            EXPECT_FALSE(destroyed);
        }
        EXPECT_TRUE(destroyed);

        destroyed = false;
        IGraphicsBRepBody::SetCreateFails(true);
        // Ownership passes at the call, whether or not a node comes of it. With creation switched
        // to fail, the body must still be destroyed, or every failed creation would leak one.
        EXPECT_FALSE(IGraphicsBRepBody::Create(OwnerPtr<orra::IBody>(new TracedBody(&destroyed))));
        EXPECT_TRUE(destroyed);
        // Has to be off again before the checks below: otherwise the empty body would be refused
        // for the wrong reason and the disk could not be created.
        IGraphicsBRepBody::SetCreateFails(false);

        EXPECT_FALSE(IGraphicsBRepBody::Create(OwnerPtr<orra::IBody>()));
        OwnerPtr<IGraphicsBRepBody> disk = IGraphicsBRepBody::Create(Disk());
        ASSERT_TRUE(disk);
        EXPECT_EQ(disk->GetBody()->GetEndDistance(), 100.0);
    }

    // ---------------------------------------------------------------------------------------------
    // Failure switches

    TEST(HostGraphicsNodeSwitches, EachSwitchEmptiesOnlyItsOwnAnswers)
    {
        SwitchReset reset;
        // Made while all switches are off. Two of the cases ask an existing node for its content,
        // so the curve node and the face must already be there, and the lambdas refer to these
        // locals for the rest of the test.
        OwnerPtr<orra::ILine3d> line = Line(Vector3d::Zero, Vector3d::UnitX);
        OwnerPtr<IGraphicsCurve3d> curveNode = IGraphicsCurve3d::Create(line.get());
        OwnerPtr<IGraphicsBRepFace> face = UnitSquareFace();
        ASSERT_TRUE(curveNode && face);

        // Pairs a switch with a question whose answer it should empty. Answers does its work anew
        // on each call, so the same case can be asked with the switch on and off.
        struct Case
        {
            const char* Name;
            void (*Set)(bool);
            std::function<bool()> Answers;
        };
        // Most switches make a Create come back empty. Those for curve geometry and face plane act
        // on nodes that already exist, so the nodes stay valid while one of their getters answers
        // nothing.
        const Case cases[] = {
            {"group", &orra::IGraphicsNodeGroup::SetCreateFails,
             [] { return bool(orra::IGraphicsNodeGroup::Create()); }},
            {"shape", &orra::IGraphicsElementShape::SetCreateFails,
             [] { return bool(orra::IGraphicsElementShape::Create(orra::GraphicsRenderLayer::TransientAnnotation)); }},
            {"curve node", &IGraphicsCurve3d::SetCreateFails,
             [&] { return bool(IGraphicsCurve3d::Create(line.get())); }},
            {"curve geometry", &IGraphicsCurve3d::SetAnswerWithoutGeometry,
             [&] { return curveNode->GetGeometry() != nullptr; }},
            {"line node", &IGraphicsLine::SetCreateFails,
             [] { return bool(IGraphicsLine::Create(Vector3d::Zero, Vector3d::UnitY)); }},
            {"text", &IGraphicsText::SetCreateFails, [] { return bool(Text()); }},
            {"zoom-free", &IGraphicsZoomFree::SetCreateFails, [] { return bool(IGraphicsZoomFree::Create()); }},
            {"graphics plane", &IGraphicsPlane::SetCreateFails, [] { return bool(IGraphicsPlane::Create()); }},
            {"face", &IGraphicsBRepFace::SetCreateFails, [] { return bool(UnitSquareFace()); }},
            {"face plane", &IGraphicsBRepFace::SetAnswerWithoutPlane, [&] { return bool(face->GetPlane()); }},
            {"body", &IGraphicsBRepBody::SetCreateFails, [] { return bool(IGraphicsBRepBody::Create(Disk())); }},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            c.Set(true);
            EXPECT_FALSE(c.Answers());
            // With one switch on, the ten other questions must still be answered. This catches a
            // switch that reaches too far, such as a body creation that fails because of the face
            // switch.
            for (const Case& other : cases)
            {
                if (&other != &c)
                {
                    EXPECT_TRUE(other.Answers()) << other.Name;
                }
            }
            // Turned off before the next case, since the inner loop assumes exactly one active
            // switch. The check after it shows that the switch leaves no lasting effect.
            c.Set(false);
            EXPECT_TRUE(c.Answers());
        }

        // A face has its plane whatever the graphics-plane switch says; a zoom-free node is a
        // group of its own, not reached by the group switch.
        IGraphicsPlane::SetCreateFails(true);
        orra::IGraphicsNodeGroup::SetCreateFails(true);
        // Both switches are on at this point. The face must therefore build its plane without
        // depending on IGraphicsPlane::Create succeeding.
        EXPECT_TRUE(face->GetPlane());
        EXPECT_TRUE(IGraphicsZoomFree::Create());

        // Turns on every switch at once, so that the single reset below has to clear them all; a
        // switch forgotten in the reset is named by the failing case. SwitchReset depends on the
        // same function.
        for (const Case& c : cases)
            c.Set(true);
        orra::ResetGraphicsNodeSwitches();
        for (const Case& c : cases)
            EXPECT_TRUE(c.Answers()) << c.Name;
    }
}
