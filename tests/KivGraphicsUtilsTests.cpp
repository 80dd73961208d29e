// The drawing utilities: constants, zoom-free value texts, marks and grip symbols laid out in
// their frames, the line width through new style elements, and every failure with its warning.
#include <gtest/gtest.h>

#include "KivTestFixtures.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "KivTemporaryDimensionGraphicsUtils.h"
#include "OrraAlgorithmProject.h"
#include "OrraArc3d.h"
#include "OrraBody.h"
#include "OrraGeometry.h"
#include "OrraGraphicsBRepBody.h"
#include "OrraGraphicsCurve3d.h"
#include "OrraGraphicsStyle.h"
#include "OrraGraphicsText.h"
#include "OrraGraphicsZoomFree.h"
#include "OrraLine3d.h"
#include "OrraMathUtils.h"
#include "OrraPlane.h"
#include "OrraPolyCurve.h"
#include "OrraPolygon.h"

namespace
{
    using kiv::TemporaryDimensionGraphicsUtils;
    using orra::Vector3d;

    // Absorbs the rounding from sines, cosines and normalised vectors. Values that are passed
    // through unchanged are compared exactly instead.
    constexpr double kTolerance = 1e-9;

    using kivtest::Messages;

    class GraphicsUtils : public kivtest::HostSceneTest
    {
    protected:
        // The text is created with 300.0f on purpose different from the 16 that the zoom-free
        // version must end up with, so the tests can tell that the utility sets the size itself.
        orra::OwnerPtr<orra::IGraphicsText> MakeText(const Vector3d& position, const Vector3d& direction,
                                                     const Vector3d& normal)
        {
            return orra::IGraphicsText::Create(L"", position, direction, normal, 300.0f, L"100.00",
                                               orra::AnchorAlignmentType::CenterMiddle, 1.0f);
        }
    };

    // The only child of a group, as a T; null when it is not one.
    template <class T>
    const T* OnlyChild(const orra::IGraphicsNodeGroup* pGroup)
    {
        // A null group is accepted, so calls can be chained through several levels and checked
        // once at the end. More than one child also gives null, which makes an unexpected extra
        // node fail the test.
        if (pGroup == nullptr || pGroup->GetChildCount() != 1)
            return nullptr;
        return dynamic_cast<const T*>(pGroup->GetChild(0));
    }

    // ---- constants -----------------------------------------------------------------------------
    TEST(GraphicsUtilsConstants, AreTheDrawingValues)
    {
        struct Case
        {
            const char* Name;
            // A plain function pointer is enough, as the getters are static and take no arguments.
            double (*Get)();
            double Value;
        };
        const Case cases[] = {
            {"GetArcRadiu", &TemporaryDimensionGraphicsUtils::GetArcRadiu, 200.0},
            {"GetDimesionOffset", &TemporaryDimensionGraphicsUtils::GetDimesionOffset, 52.0},
            {"GetGripPointRadius", &TemporaryDimensionGraphicsUtils::GetGripPointRadius, 3.5},
            {"GetSlashHalfLength", &TemporaryDimensionGraphicsUtils::GetSlashHalfLength, 4.0},
            {"GetTextCharSize", &TemporaryDimensionGraphicsUtils::GetTextCharSize, 16.0},
            {"GetTextHeight", &TemporaryDimensionGraphicsUtils::GetTextHeight, 300.0},
            {"GetWitnessLineExtension", &TemporaryDimensionGraphicsUtils::GetWitnessLineExtension, 8.0},
            {"GetWitnessLineLength", &TemporaryDimensionGraphicsUtils::GetWitnessLineLength, 36.0},
            {"GetWitnessLineOffset", &TemporaryDimensionGraphicsUtils::GetWitnessLineOffset, 16.0},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            // Exact comparison is meant here: the values are fixed numbers that a double holds
            // without rounding.
            EXPECT_EQ(c.Get(), c.Value);
        }
        EXPECT_EQ(TemporaryDimensionGraphicsUtils::GetDimensionPrecision(), 2);
    }

    // ---- zoom-free text ------------------------------------------------------------------------
    TEST_F(GraphicsUtils, TextTurnsHalfATurnAboveAQuarterTurnUpToThreeQuarters)
    {
        // The cases around the two limits are placed in units of this tolerance: half of it beyond
        // pi/2 still counts as pi/2, ten times it does not.
        const double eps = orra::Constants::DOUBLE_EPS;
        struct Case
        {
            const char* Name;
            double Angle;
            bool Flipped;
        };
        // Text is turned for angles above pi/2 up to and including 3pi/2. The limits are treated
        // differently: at exactly pi/2 it stays as it is, at exactly 3pi/2 it is turned.
        const Case cases[] = {
            {"0", 0.0, false},
            {"pi/2", orra::Constants::MATH_PI_2, false},
            {"pi/2 + eps/2", orra::Constants::MATH_PI_2 + eps / 2, false},
            {"pi/2 + 10 eps", orra::Constants::MATH_PI_2 + 10 * eps, true},
            {"pi", orra::Constants::MATH_PI, true},
            {"3pi/2", orra::Constants::MATH_3PI_2, true},
            {"3pi/2 + 10 eps", orra::Constants::MATH_3PI_2 + 10 * eps, false},
            {"7pi/4", 1.75 * orra::Constants::MATH_PI, false},
        };
        // The angle in the table is measured from this direction, counterclockwise about the
        // normal.
        const Vector3d reference = Vector3d::UnitX;
        const Vector3d normal = Vector3d::UnitZ;
        const Vector3d position(5, 7, 0);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            // Unit length by construction, so it can be compared directly with the X axis of the
            // frame.
            const Vector3d direction(std::cos(c.Angle), std::sin(c.Angle), 0.0);
            orra::OwnerPtr<orra::IGraphicsZoomFree> opNode =
                TemporaryDimensionGraphicsUtils::CreateZoomFree(MakeText(position, direction, normal), reference);
            ASSERT_TRUE(opNode);

            // The frame is the text as created: at its position, X its direction, Y its up side.
            const orra::Coordinate3d frame = opNode->GetCoordinate();
            EXPECT_TRUE(kivtest::VectorNear(frame.GetOrigin(), position, kTolerance));
            EXPECT_TRUE(kivtest::VectorNear(frame.GetX(), direction, kTolerance));
            // The frame does not turn with the text: X and Y are the same rule for turned and
            // unturned cases. The half turn happens inside the frame, on the text node.
            EXPECT_TRUE(kivtest::VectorNear(frame.GetY(), normal.Cross(direction), kTolerance));

            const orra::IGraphicsText* pText = OnlyChild<orra::IGraphicsText>(opNode.get());
            ASSERT_NE(pText, nullptr);
            // Example at angle pi: the frame has X = (-1,0,0) and Y = (0,-1,0), so the local
            // position (0,-16,0) and local direction -X come out as 16 along world +Y and as world
            // +X. The text thus reads the same way and lies on the same side as at angle 0.
            const double sign = c.Flipped ? -1.0 : 1.0;
            EXPECT_TRUE(kivtest::VectorNear(pText->GetPosition(), Vector3d(0, sign * 16.0, 0), kTolerance));
            EXPECT_TRUE(kivtest::VectorNear(pText->GetDirection(), c.Flipped ? Vector3d::NegaUnitX : Vector3d::UnitX,
                                            kTolerance));
            // Expected whatever size the text was created with.
            EXPECT_EQ(pText->GetCharSize(), 16.0f);
            EXPECT_EQ(pText->GetText(), L"100.00");
        }
        EXPECT_TRUE(Messages().empty());
    }

    TEST_F(GraphicsUtils, TextFailuresWarnAndReleaseTheText)
    {
        EXPECT_FALSE(
            TemporaryDimensionGraphicsUtils::CreateZoomFree(orra::OwnerPtr<orra::IGraphicsText>(), Vector3d::UnitX));
        EXPECT_EQ(Messages(), std::vector<std::wstring>{L"opText为空"});
        // The warning also carries the qualified name of the function that logged it.
        EXPECT_EQ(kivtest::Warnings().front().Function, L"kiv::TemporaryDimensionGraphicsUtils::CreateZoomFree");

        kivtest::ClearWarnings();
        orra::IGraphicsZoomFree::SetCreateFails(true);
        // Read right before the call, since the counter runs on across all owners and only its
        // growth from here on matters.
        const uint64_t destroyedBefore = orra::OwnerPtrDeleter::GetDestroyCount();
        // The text is passed as a temporary, so the function owns it when the node cannot be
        // created and has to let it go.
        EXPECT_FALSE(TemporaryDimensionGraphicsUtils::CreateZoomFree(
            MakeText(Vector3d::Zero, Vector3d::UnitX, Vector3d::UnitZ), Vector3d::UnitX));
        EXPECT_EQ(Messages(), std::vector<std::wstring>{L"opZoomFreeText为空"});
        // Growth is asked for and not an exact number, because other owned objects may be
        // destroyed during the call as well.
        EXPECT_GT(orra::OwnerPtrDeleter::GetDestroyCount(), destroyedBefore);
    }

    // ---- zoom-free mark ------------------------------------------------------------------------
    struct MarkCase
    {
        const char* Name;
        Vector3d Start;
        Vector3d End;
        Vector3d ViewDirection;
        // The range is measured from the middle of the line along its direction and need not be
        // symmetric: the line of length 8 gives -6 to 6, the one of length 4 gives -4 to 2.
        double RangeStart;
        double RangeEnd;
    };

    // The line given in model coordinates comes back as a local line on the X axis through zero,
    // and the zoom-free frame carries the place and the direction. Across these cases the mark is
    // one and a half times as long as the line: 12 for 8 and 6 for 4.
    TEST_F(GraphicsUtils, MarkLiesAlongItsFrameXAxisAtTheLineMiddle)
    {
        const double c30 = std::cos(orra::Constants::MATH_PI / 6), s30 = std::sin(orra::Constants::MATH_PI / 6);
        const MarkCase cases[] = {
            {"plan, along Y, length 8", Vector3d(10, 0, 0), Vector3d(10, 8, 0), Vector3d::NegaUnitZ, -6, 6},
            {"plan, at 30 degrees, length 8", Vector3d(0, 0, 0), Vector3d(8 * c30, 8 * s30, 0), Vector3d::NegaUnitZ, -6,
             6},
            {"plan, at 30 degrees, length 4", Vector3d(1, 1, 0), Vector3d(1 + 4 * c30, 1 + 4 * s30, 0),
             Vector3d::NegaUnitZ, -4, 2},
            {"elevation, along X, length 8", Vector3d(0, 0, 5), Vector3d(8, 0, 5), Vector3d::UnitY, -6, 6},
        };
        for (const MarkCase& c : cases)
        {
            SCOPED_TRACE(c.Name);
            // Normalising needs two different end points, which every case has.
            const Vector3d direction = (c.End - c.Start).Normalized();
            orra::OwnerPtr<orra::IGraphicsZoomFree> opNode =
                TemporaryDimensionGraphicsUtils::CreateZoomFree(orra::ILine3d::Create(c.Start, c.End), c.ViewDirection);
            ASSERT_TRUE(opNode);

            const orra::Coordinate3d frame = opNode->GetCoordinate();
            // For the first case the middle of (10,0,0) and (10,8,0) is (10,4,0).
            EXPECT_TRUE(kivtest::VectorNear(frame.GetOrigin(), (c.Start + c.End) / 2.0, kTolerance));
            EXPECT_TRUE(kivtest::VectorNear(frame.GetX(), direction, kTolerance));
            // Y is the reversed view direction cross the line direction. In the plan along Y,
            // (0,0,1) cross (0,1,0) is (-1,0,0); in the elevation along X, (0,-1,0) cross (1,0,0)
            // is (0,0,1).
            EXPECT_TRUE(
                kivtest::VectorNear(frame.GetY(), (-c.ViewDirection).Cross(direction).Normalized(), kTolerance));

            // The nesting is fixed: the zoom-free node holds one group, the group one curve node,
            // and that node the line. A wrong level gives null, which the next helper call accepts
            // and the assertion below catches.
            const orra::IGraphicsNodeGroup* pGroup = OnlyChild<orra::IGraphicsNodeGroup>(opNode.get());
            const orra::IGraphicsCurve3d* pCurveNode = OnlyChild<orra::IGraphicsCurve3d>(pGroup);
            ASSERT_NE(pCurveNode, nullptr);
            const auto* pLine = dynamic_cast<const orra::ILine3d*>(pCurveNode->GetGeometry());
            ASSERT_NE(pLine, nullptr);
            // The line must start from the local zero point; a model position left in it would be
            // added to the frame's origin a second time.
            EXPECT_TRUE(kivtest::VectorNear(pLine->GetOrigin(), Vector3d::Zero, kTolerance));
            EXPECT_TRUE(kivtest::VectorNear(pLine->GetDirection(), Vector3d::UnitX, kTolerance));
            EXPECT_NEAR(pLine->GetStartParameter(), c.RangeStart, kTolerance);
            EXPECT_NEAR(pLine->GetEndParameter(), c.RangeEnd, kTolerance);

            // Shown at one model unit per screen unit, the mark runs along the line's direction.
            EXPECT_TRUE(kivtest::VectorNear(opNode->ToModel(pLine->GetStartPoint(), 1.0),
                                            frame.GetOrigin() + direction * c.RangeStart, kTolerance));
            // In the first case the local end (6,0,0) lands at (10,4,0) + 6 * (0,1,0) = (10,10,0),
            // and the start at (10,-2,0).
            EXPECT_TRUE(kivtest::VectorNear(opNode->ToModel(pLine->GetEndPoint(), 1.0),
                                            frame.GetOrigin() + direction * c.RangeEnd, kTolerance));
        }
        EXPECT_TRUE(Messages().empty());
    }

    // Used by both the mark and the grip symbol failures: one arrangement that breaks a single
    // step, and the one warning this step must log.
    struct SwitchCase
    {
        const char* Name;
        // Takes the document because some failures are set on it, while others are static switches
        // that ignore the argument.
        std::function<void(orra::Document&)> Arrange;
        std::wstring Message;
    };

    TEST_F(GraphicsUtils, MarkFailuresWarnOneByOne)
    {
        // The typed empty pointer selects the overload for lines; the one for texts has its own
        // null test.
        EXPECT_FALSE(
            TemporaryDimensionGraphicsUtils::CreateZoomFree(orra::OwnerPtr<orra::ILine3d>(), Vector3d::NegaUnitZ));
        EXPECT_EQ(Messages(), std::vector<std::wstring>{L"opLine为空"});

        const SwitchCase cases[] = {
            {"group", [](orra::Document&) { orra::IGraphicsNodeGroup::SetCreateFails(true); }, L"opLineGroup为空"},
            {"curve node", [](orra::Document&) { orra::IGraphicsCurve3d::SetCreateFails(true); }, L"opCurveNode为空"},
            {"zoom-free node", [](orra::Document&) { orra::IGraphicsZoomFree::SetCreateFails(true); },
             L"opZoomFreeLine为空"},
        };
        for (const SwitchCase& c : cases)
        {
            SCOPED_TRACE(c.Name);
            kivtest::ClearWarnings();
            // Comes after the warnings are cleared, so whatever the arrangement or the call logs
            // is part of the comparison.
            c.Arrange(*m_document);
            EXPECT_FALSE(TemporaryDimensionGraphicsUtils::CreateZoomFree(
                orra::ILine3d::Create(Vector3d::Zero, Vector3d(8, 0, 0)), Vector3d::NegaUnitZ));
            // One warning and no more: the function stops at the first step that fails and does
            // not run on with a null object.
            EXPECT_EQ(Messages(), std::vector<std::wstring>{c.Message});
            // Each case must fail through its own step. A switch left on would make an earlier
            // step fail in the next case and change its message.
            kivtest::ResetHostFailureSwitches();
        }
    }

    // ---- grip symbol ---------------------------------------------------------------------------
    TEST_F(GraphicsUtils, GripSymbolLiesInItsFrameXYPlaneAlongTheDirection)
    {
        struct Case
        {
            const char* Name;
            Vector3d Direction;
            Vector3d Normal;
        };
        // In each case the direction is perpendicular to the normal, so the symbol can lie flat in
        // the frame's XY plane.
        const Case cases[] = {
            {"plan view", Vector3d::UnitX, Vector3d::NegaUnitZ},
            {"plan view, along -Y", Vector3d::NegaUnitY, Vector3d::NegaUnitZ},
            {"elevation view", Vector3d::UnitZ, Vector3d::NegaUnitY},
        };
        // Three different non-zero coordinates, so a swapped axis or a position applied twice
        // would be noticed.
        const Vector3d position(30, 40, 50);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            orra::OwnerPtr<orra::IGraphicsZoomFree> opNode = TemporaryDimensionGraphicsUtils::CreateZoomFreeGripPoint(
                m_document.get(), position, c.Direction, c.Normal);
            ASSERT_TRUE(opNode);
            const orra::Coordinate3d frame = opNode->GetCoordinate();
            EXPECT_TRUE(kivtest::VectorNear(frame.GetOrigin(), position, kTolerance));
            // The frame's Z axis is the reversed normal: (0,0,1) in the plan cases and (0,1,0) in
            // the elevation.
            EXPECT_TRUE(kivtest::VectorNear(frame.GetZ(), -c.Normal, kTolerance));

            const orra::IGraphicsNodeGroup* pGroup = OnlyChild<orra::IGraphicsNodeGroup>(opNode.get());
            ASSERT_NE(pGroup, nullptr);
            // Checked with an assertion because both children are fetched by index below. Their
            // order is fixed, the outline first and the filled body second.
            ASSERT_EQ(pGroup->GetChildCount(), 2);

            const auto* pCircleNode = dynamic_cast<const orra::IGraphicsCurve3d*>(pGroup->GetChild(0));
            ASSERT_NE(pCircleNode, nullptr);
            const auto* pCircle = dynamic_cast<const orra::IArc3d*>(pCircleNode->GetGeometry());
            ASSERT_NE(pCircle, nullptr);
            // The table gives the direction in model coordinates, while the circle is stored in
            // the frame's, so it is converted before the comparison.
            const Vector3d localDirection = frame.ToLocalDirection(c.Direction);
            // The circle is centred one radius away from the local origin, so its edge and not its
            // centre touches the grip position.
            EXPECT_TRUE(kivtest::VectorNear(pCircle->GetCenter(), localDirection * 3.5, kTolerance));
            // A part along local Z would lift the centre out of the plane in which the circle
            // lies.
            EXPECT_NEAR(localDirection.z, 0.0, kTolerance);
            EXPECT_TRUE(kivtest::VectorNear(pCircle->GetXAxis(), Vector3d::UnitX, kTolerance));
            EXPECT_TRUE(kivtest::VectorNear(pCircle->GetYAxis(), Vector3d::UnitY, kTolerance));
            EXPECT_NEAR(pCircle->GetRadius(), 3.5, kTolerance);
            // The full turn is checked as a difference, so the test does not depend on the angle
            // at which the circle starts.
            EXPECT_NEAR(pCircle->GetEndAngle() - pCircle->GetStartAngle(), orra::Constants::MATH_2PI, kTolerance);
            EXPECT_TRUE(pCircle->GetFlag());
            // Through the frame's origin, which the frame puts at the position; the centre is
            // shown along the direction.
            double t = 0.0;
            bool onCurve = false;
            EXPECT_TRUE(pCircle->GetParameter(Vector3d::Zero, t, onCurve, 1e-9));
            // At scale 1 the centre moves 3.5 from (30,40,50): to (33.5,40,50) along X, to
            // (30,36.5,50) along -Y and to (30,40,53.5) along Z.
            EXPECT_TRUE(kivtest::VectorNear(opNode->ToModel(pCircle->GetCenter(), 1.0), position + c.Direction * 3.5,
                                            kTolerance));

            const auto* pBodyNode = dynamic_cast<const orra::IGraphicsBRepBody*>(pGroup->GetChild(1));
            ASSERT_NE(pBodyNode, nullptr);
            // The body gets the filling style from the scene's style set, which is why this
            // function needs a document and the other two symbols do not.
            EXPECT_EQ(pBodyNode->GetGraphicsStyleId(), m_styles.GripPointFilling);
            const orra::IBody* pBody = pBodyNode->GetBody();
            // The body keeps the default frame, as its profile is already in local coordinates;
            // the zoom-free node places it together with the circle.
            EXPECT_TRUE(orra::Coordinate3d::IsEqual(pBody->GetFrame(), orra::Coordinate3d()));
            // The extrusion runs along local Z, from 0 to 100, which in the model is against the
            // given normal.
            EXPECT_TRUE(kivtest::VectorNear(pBody->GetDirection(), Vector3d::UnitZ, kTolerance));
            EXPECT_EQ(pBody->GetStartDistance(), 0.0);
            EXPECT_EQ(pBody->GetEndDistance(), 100.0);
            // The profile is one closed loop made of a single curve, the circle brought into the
            // plane. The count is asserted first because the loop is then fetched by index.
            ASSERT_EQ(pBody->GetProfile()->GetPolyCurveCount(), 1);
            EXPECT_EQ(pBody->GetProfile()->GetPolyCurve(0)->GetCurveCount(), 1);
        }
        EXPECT_TRUE(Messages().empty());
    }

    TEST_F(GraphicsUtils, GripSymbolFailuresWarnOneByOne)
    {
        // The document is tested before anything is built, so a null one gives this single
        // warning.
        EXPECT_FALSE(TemporaryDimensionGraphicsUtils::CreateZoomFreeGripPoint(nullptr, Vector3d::Zero, Vector3d::UnitX,
                                                                              Vector3d::NegaUnitZ));
        EXPECT_EQ(Messages(), std::vector<std::wstring>{L"pDoc为空"});

        // Each entry breaks one step: the outline, then the plane and the projection into it, the
        // profile, the extrusion, the body node, the style lookup and finally the zoom-free node.
        const SwitchCase cases[] = {
            {"group", [](orra::Document&) { orra::IGraphicsNodeGroup::SetCreateFails(true); }, L"opCircleGroup为空"},
            {"circle", [](orra::Document&) { orra::IArc3d::SetCreateFails(true); }, L"opCycle为空"},
            {"circle node", [](orra::Document&) { orra::IGraphicsCurve3d::SetCreateFails(true); }, L"opCycleNode为空"},
            {"plane", [](orra::Document&) { orra::IPlane::SetCreateFails(true); }, L"opPlane为空"},
            {"projection", [](orra::Document&) { orra::AlgorithmProject::SetCurveProjectionFails(true); },
             L"opCurve2d为空"},
            {"poly-curve", [](orra::Document&) { orra::IPolyCurve::SetCreateFails(true); }, L"polycurve为空"},
            {"polygon", [](orra::Document&) { orra::IPolygon::SetCreateFails(true); }, L"polygon为空"},
            {"extrusion", [](orra::Document&) { orra::GmBodyBuilder::SetCreateExtrudeBodyFails(true); }, L"opBody为空"},
            {"body node", [](orra::Document&) { orra::IGraphicsBRepBody::SetCreateFails(true); }, L"opGBody为空"},
            {"style manager", [](orra::Document& doc) { doc.SetGraphicsStyleManagerRemoved(true); },
             L"IGraphicsStyleManager为空"},
            {"zoom-free node", [](orra::Document&) { orra::IGraphicsZoomFree::SetCreateFails(true); },
             L"opZoomGripPoint为空"},
        };
        for (const SwitchCase& c : cases)
        {
            SCOPED_TRACE(c.Name);
            kivtest::ClearWarnings();
            c.Arrange(*m_document);
            EXPECT_FALSE(TemporaryDimensionGraphicsUtils::CreateZoomFreeGripPoint(
                m_document.get(), Vector3d::Zero, Vector3d::UnitX, Vector3d::NegaUnitZ));
            EXPECT_EQ(Messages(), std::vector<std::wstring>{c.Message});
            kivtest::ResetHostFailureSwitches();
            // Removing the style manager is a state of this document, which all cases share, so it
            // is put back by hand next to the static switches. For the other cases the line
            // changes nothing.
            m_document->SetGraphicsStyleManagerRemoved(false);
        }
    }

    // ---- line width ----------------------------------------------------------------------------
    using kivtest::GraphicsStyleOf;

    TEST_F(GraphicsUtils, EachLineWidthCallAddsAStyleOfItsOwn)
    {
        // The style behind the dimension category is the pattern for the new ones, and must itself
        // stay as it is.
        const orra::IGraphicsStyle* pCategoryStyle = GraphicsStyleOf(*m_document, m_styles.Dimension);
        ASSERT_NE(pCategoryStyle, nullptr);
        // The data has its own owner and is taken before the calls, so it can serve as the earlier
        // state in the comparison at the end.
        const orra::OwnerPtr<orra::IGraphicsStyleData> opCategoryBefore = pCategoryStyle->GetGraphicsStyleData();
        const std::vector<orra::ElementId> stylesBefore = m_document->GetGraphicsStyleIds();

        orra::OwnerPtr<orra::IGraphicsZoomFree> opFirst = orra::IGraphicsZoomFree::Create();
        orra::OwnerPtr<orra::IGraphicsZoomFree> opSecond = orra::IGraphicsZoomFree::Create();
        // Both calls ask for the same width, yet must not share a style: each adds a new one even
        // when an equal one exists.
        EXPECT_TRUE(TemporaryDimensionGraphicsUtils::SetDimensionLineWidth(m_document.get(), opFirst.get(), 2));
        EXPECT_TRUE(TemporaryDimensionGraphicsUtils::SetDimensionLineWidth(m_document.get(), opSecond.get(), 2));

        const std::vector<orra::ElementId> stylesAfter = m_document->GetGraphicsStyleIds();
        // An assertion, because the next lines index from the end of the list and need the two new
        // entries. They are expected in the order of the calls.
        ASSERT_EQ(stylesAfter.size(), stylesBefore.size() + 2);
        EXPECT_EQ(opFirst->GetGraphicsStyleId(), stylesAfter[stylesAfter.size() - 2]);
        EXPECT_EQ(opSecond->GetGraphicsStyleId(), stylesAfter.back());
        for (const orra::IGraphicsNode* pNode : {static_cast<const orra::IGraphicsNode*>(opFirst.get()),
                                                 static_cast<const orra::IGraphicsNode*>(opSecond.get())})
        {
            const orra::IGraphicsStyle* pStyle = GraphicsStyleOf(*m_document, pNode->GetGraphicsStyleId());
            ASSERT_NE(pStyle, nullptr);
            orra::OwnerPtr<orra::IGraphicsStyleData> opData = pStyle->GetGraphicsStyleData();
            EXPECT_EQ(opData->GetLineWidth(), 2.0);
            // Only the width is new; the colour is carried over from the category's style.
            EXPECT_EQ(opData->GetColor(), opCategoryBefore->GetColor());
        }
        // Changing the category's style in place would alter every other node that draws with it,
        // so its data is read again and compared as a whole.
        EXPECT_TRUE(pCategoryStyle->GetGraphicsStyleData()->IsEqual(*opCategoryBefore));
        EXPECT_TRUE(Messages().empty());
    }

    TEST_F(GraphicsUtils, LineWidthFailuresWarnAndLeaveTheNodeStyle)
    {
        struct Case
        {
            const char* Name;
            std::function<void(orra::Document&)> Arrange;
            // This flag and the next replace an argument with null at the call; the document and
            // the node themselves still exist, so the checks after the call work for these cases
            // too.
            bool NullDocument;
            bool NullNode;
            std::wstring Message;
        };
        // A category with no style id and one whose id belongs to an element that is not a style
        // end in the same warning, since both leave the function without a style to copy from.
        const Case cases[] = {
            {"no document", [](orra::Document&) {}, true, false, L"pDoc为空"},
            {"no node", [](orra::Document&) {}, false, true, L"pNode为空"},
            {"no style manager", [](orra::Document& doc) { doc.SetGraphicsStyleManagerRemoved(true); }, false, false,
             L"pStyleMgr为空"},
            {"category without style",
             [](orra::Document& doc)
             {
                 doc.GetHostGraphicsStyleManager()->SetGraphicsStyleIdForCategory(
                     kiv::BuiltInCategoryUniIdentities::BICU_TEMPORARY_DIMENSION, orra::ElementId::InvalidID);
             },
             false, false, L"pGraphicsStyle为空"},
            {"category pointing at a view",
             [](orra::Document& doc)
             {
                 doc.GetHostGraphicsStyleManager()->SetGraphicsStyleIdForCategory(
                     kiv::BuiltInCategoryUniIdentities::BICU_TEMPORARY_DIMENSION, orra::ElementId(1));
             },
             false, false, L"pGraphicsStyle为空"},
            {"no style data", [](orra::Document&) { orra::IGraphicsStyle::SetAnswerWithoutStyleData(true); }, false,
             false, L"opGraphicsStyleData为空"},
            {"style not created", [](orra::Document&) { orra::IGraphicsStyle::SetCreateFails(true); }, false, false,
             L"创建GraphicsStyle失败"},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            // The base setup runs again for each case, because several arrangements change the
            // document's style manager or its category mapping, and the loop has no step of its
            // own to undo that.
            kivtest::HostSceneTest::SetUp();
            kivtest::ClearWarnings();
            c.Arrange(*m_document);
            // Counted after the arrangement, so the comparison below covers the call alone.
            const size_t stylesBefore = m_document->GetGraphicsStyleIds().size();
            orra::OwnerPtr<orra::IGraphicsZoomFree> opNode = orra::IGraphicsZoomFree::Create();
            // A made-up id that the node keeps unless the call assigns a style, so any change to
            // the node is visible.
            opNode->SetGraphicsStyleId(orra::ElementId(77));
            // Width 2 is valid in every case; the false result comes from the arranged failure or
            // the null argument.
            EXPECT_FALSE(TemporaryDimensionGraphicsUtils::SetDimensionLineWidth(
                c.NullDocument ? nullptr : m_document.get(), c.NullNode ? nullptr : opNode.get(), 2));
            EXPECT_EQ(Messages(), std::vector<std::wstring>{c.Message});
            EXPECT_EQ(opNode->GetGraphicsStyleId(), orra::ElementId(77));
            // The number of styles is unchanged as well: a failed call must not leave an unused
            // style in the document.
            EXPECT_EQ(m_document->GetGraphicsStyleIds().size(), stylesBefore);
            kivtest::ResetHostFailureSwitches();
        }
    }
}
