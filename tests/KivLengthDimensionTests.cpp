// The length dimension: creation through the exported interface and its failures, the drawn
// shape, value, text position and grip positions, which setters recompute and which mark, the
// update after the target element moved, validity, identity answers and the host's copy.
#include <gtest/gtest.h>

#include "KivDimensionKindChecks.h"
#include "KivLengthDimensionTestKit.h"
#include "KivVectorNear.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "KivTemporaryDimensionComponents.h"
#include "OrraDevUtils.h"
#include "OrraGraphicsCurve3d.h"
#include "OrraGraphicsElementShape.h"
#include "OrraGraphicsText.h"
#include "OrraGraphicsZoomFree.h"
#include "OrraLine3d.h"
#include "OrraNdbUtils.h"

namespace
{
    using kivtest::Messages;
    using kivtest::PositioningReferenceDouble;
    using orra::Vector3d;
    using Side = kiv::TemporaryLengthDimensionTextSideType;
    using RefPtr = orra::OwnerPtr<kiv::ITemporaryDimensionReference>;

    // The destroy journal lists destroyed objects by class name; counting this one tells how many
    // direction references were released.
    const char* const kDirectionReferenceType = "kiv::TemporaryDimensionDirectionReference";

    class LengthDimension : public kivtest::LengthDimensionTest
    {
    protected:
        size_t StyleCount() const { return m_document->GetGraphicsStyleIds().size(); }

        // A reference following the first control point of an element, Z along X.
        RefPtr Following(const orra::ElementId& element)
        {
            return kivtest::Following(*m_document, element, Vector3d::UnitX);
        }

        int MarksOf(const kiv::ITemporaryLengthDimension* pDimension)
        {
            return kivtest::MarksOf(Regenerator(),
                                    *Implementation(const_cast<kiv::ITemporaryLengthDimension*>(pDimension)));
        }
    };

    using kivtest::ChildAs;
    using kivtest::CountOf;

    // ---- creation ------------------------------------------------------------------------------
    TEST_F(LengthDimension, CreationFillsTheElementAndComputesTheData)
    {
        RefPtr target = DirectionRef(Vector3d::Zero);
        RefPtr other = DirectionRef({100, 20, 0});
        const size_t elementsBefore = m_document->GetElementCount();
        kiv::ITemporaryLengthDimension* pDimension = kiv::ITemporaryLengthDimension::Create(
            m_planView, std::move(target), std::move(other), 1.5, kiv::TemporaryDimensionDrivedType::WithGripPoints,
            m_wall->GetElementId(), true);
        ASSERT_NE(pDimension, nullptr);
        EXPECT_FALSE(target);
        EXPECT_FALSE(other);
        // The dimension and, for driven type 2 with a target element, its two grip elements.
        EXPECT_EQ(m_document->GetElementCount(), elementsBefore + 3);
        EXPECT_TRUE(Messages().empty());

        orra::IElement* pElement = pDimension->GetOwnerElement();
        ASSERT_NE(pElement, nullptr);
        EXPECT_EQ(kiv::ITemporaryLengthDimension::Get(pElement), pDimension);
        EXPECT_EQ(kiv::ITemporaryDimension::Get(pElement), pDimension);
        EXPECT_EQ(pDimension->GetElementId(), pElement->GetElementId());
        EXPECT_EQ(pDimension->GetOwnerElementId(), pElement->GetElementId());
        EXPECT_EQ(pDimension->GetCategoryUid(), kiv::BuiltInCategoryUniIdentities::BICU_TEMPORARY_DIMENSION);
        EXPECT_EQ(pDimension->GetType(), kiv::TemporaryDimensionType::Length);
        EXPECT_EQ(pDimension->GetModelViewId(), m_planView->GetElementId());
        EXPECT_EQ(pDimension->GetDrivedType(), kiv::TemporaryDimensionDrivedType::WithGripPoints);
        EXPECT_EQ(pDimension->GetTargetElementId(), m_wall->GetElementId());
        EXPECT_TRUE(pDimension->GetIsSingleSide());
        EXPECT_EQ(pDimension->GetTextSideType(), Side::Auto);
        EXPECT_EQ(Implementation(pDimension)->GetViewScale(), 1.5);
        EXPECT_EQ(pDimension->GetDocument(), m_document.get());
        EXPECT_NE(pElement->QueryObject(orra::IGenericElement::ClassType()), nullptr);
        kivtest::ExpectDimensionComponents(pElement);

        // Both references the dimension holds carry its id.
        EXPECT_EQ(pDimension->GetTargetRef()->GetTemporaryDimensionId(), pElement->GetElementId());
        EXPECT_EQ(pDimension->GetOtherRef()->GetTemporaryDimensionId(), pElement->GetElementId());
        EXPECT_TRUE(pDimension->IsValid());
        EXPECT_NEAR(pDimension->GetValue(), 100.0, 1e-9);
        EXPECT_TRUE(kivtest::VectorNear(pDimension->GetDirection(), Vector3d::UnitX));
    }

    TEST_F(LengthDimension, TheConstructorWritesTheTextSideNotified)
    {
        orra::NdbDataChangeUtils::ClearRecords();
        kiv::TemporaryLengthDimension dimension;
        // The base's driven type and view scale, then the text side; the single-side flag is
        // stored without notification.
        EXPECT_EQ(orra::NdbDataChangeUtils::GetKindsFor(&dimension), kivtest::NotifiedWrites(3));
        EXPECT_EQ(dimension.GetTextSideType(), Side::Auto);
        EXPECT_FALSE(dimension.GetIsSingleSide());
    }

    TEST_F(LengthDimension, CreationFailuresWarnAndReleaseTheReferencesOnce)
    {
        struct Case
        {
            const char* Name;
            std::function<void(orra::Document&)> Arrange;
            bool NullView;
            bool NullTarget;
            bool NullOther;
            kivtest::RefusedCreation Expected;
        };
        const Case cases[] = {
            {"no view", [](orra::Document&) {}, true, false, false, {L"pModelView为空", 2, 0}},
            {"no target reference", [](orra::Document&) {}, false, true, false, {L"targetRef为空", 1, 0}},
            {"no other reference", [](orra::Document&) {}, false, false, true, {L"otherRef为空", 1, 0}},
            {"no generic element",
             [](orra::Document& doc) { doc.SetGenericElementCreationFails(true); },
             false,
             false,
             false,
             {L"创建IGenericElement失败", 2, 0}},
            {"no basic information",
             [](orra::Document& doc) { doc.SetNextElementWithoutBasicInformation(true); },
             false,
             false,
             false,
             {L"pBasicInformation无效", 0, 1}},
            {"negative element id",
             [](orra::Document& doc) { doc.SetNextElementIdNegative(true); },
             false,
             false,
             false,
             {L"dimensionId为什么无效", 0, 1}},
        };
        orra::OwnerPtrDeleter::SetDestroyJournalEnabled(true);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            kivtest::ExpectRefusedCreation(
                *m_document, c.Arrange,
                [&]
                {
                    return kiv::ITemporaryLengthDimension::Create(
                        c.NullView ? nullptr : m_planView, c.NullTarget ? RefPtr() : DirectionRef(Vector3d::Zero),
                        c.NullOther ? RefPtr() : DirectionRef({100, 20, 0}), 1.0,
                        kiv::TemporaryDimensionDrivedType::Default, orra::ElementId::InvalidID, false);
                },
                kDirectionReferenceType, c.Expected);
        }

        // What the late failures left: without basic information the element has nothing else;
        // with a negative id it has its category and components, but no data.
        const std::vector<orra::ElementId> ids = m_document->GetElementIds();
        orra::IElement* pWithoutInformation = m_document->GetElement(ids.back());
        const kiv::ITemporaryLengthDimension* pBare = kiv::ITemporaryLengthDimension::Get(pWithoutInformation);
        ASSERT_NE(pBare, nullptr);
        EXPECT_EQ(pWithoutInformation->GetElementViewSpecificShapeComponent(), nullptr);
        EXPECT_EQ(Data(pBare), nullptr);
        // Without basic information the identity answers are the invalid category and no name.
        EXPECT_EQ(pBare->GetCategoryUid(), orra::UniIdentity::InvalidUid);
        EXPECT_EQ(pBare->GetName(), L"");
        const auto negative =
            std::find_if(ids.begin(), ids.end(), [](const orra::ElementId& id) { return !id.IsValid(); });
        ASSERT_NE(negative, ids.end());
        orra::IElement* pNegative = m_document->GetElement(*negative);
        const kiv::ITemporaryLengthDimension* pUnfinished = kiv::ITemporaryLengthDimension::Get(pNegative);
        ASSERT_NE(pUnfinished, nullptr);
        EXPECT_EQ(pUnfinished->GetCategoryUid(), kiv::BuiltInCategoryUniIdentities::BICU_TEMPORARY_DIMENSION);
        EXPECT_NE(pNegative->GetElementViewSpecificShapeComponent(), nullptr);
        EXPECT_NE(pNegative->GetElementRegenerationComponent(), nullptr);
        EXPECT_EQ(Data(pUnfinished), nullptr);
        // The id check comes before the references receive the id.
        EXPECT_EQ(pUnfinished->GetTargetRef()->GetTemporaryDimensionId(), orra::ElementId::InvalidID);
        EXPECT_EQ(pUnfinished->GetOtherRef()->GetTemporaryDimensionId(), orra::ElementId::InvalidID);

        orra::OwnerPtrDeleter::ClearDestroyJournal();
        m_document.reset();
        EXPECT_EQ(CountOf(orra::OwnerPtrDeleter::GetDestroyJournal(), kDirectionReferenceType), 4u)
            << "the references of the two elements left behind go with their document";
        orra::OwnerPtrDeleter::SetDestroyJournalEnabled(false);
        orra::OwnerPtrDeleter::ClearDestroyJournal();
    }

    TEST_F(LengthDimension, CreationGivesItsIdOnlyToTheReferencesItHolds)
    {
        // A reference that is no persisted reference is not held: the target property stays
        // empty and only the other reference gets the id.
        kiv::ITemporaryLengthDimension* pDimension =
            Create(m_planView, RefPtr(new kivtest::ForeignReference()), DirectionRef({100, 20, 0}));
        // A target that cannot be held does not make Create fail. The dimension exists, and the
        // caller learns of the gap from IsValid and the warning.
        ASSERT_NE(pDimension, nullptr);
        const kiv::ITemporaryLengthDimension* pConst = pDimension;
        EXPECT_EQ(pConst->GetTargetRef(), nullptr);
        EXPECT_EQ(pConst->GetOtherRef()->GetTemporaryDimensionId(), pDimension->GetElementId());
        EXPECT_FALSE(pDimension->IsValid());
        EXPECT_EQ(Messages(), std::vector<std::wstring>{L"pTargetRef为空"});

        // A reference set later keeps the id it carries.
        pDimension->SetTargetRef(DirectionRef(Vector3d::Zero));
        // A new reference carries the invalid id, and SetTargetRef stores it without handing out
        // the dimension's id as Create does. The dimension is valid all the same: the setter
        // recomputed the data, and validity does not depend on the ids.
        EXPECT_EQ(pConst->GetTargetRef()->GetTemporaryDimensionId(), orra::ElementId::InvalidID);
        EXPECT_TRUE(pDimension->IsValid());
    }

    // ---- the shape -----------------------------------------------------------------------------
    const orra::ILine3d* LineOf(const orra::IGraphicsNodeGroup* pGroup, int index)
    {
        return kivtest::CurveOf<orra::ILine3d>(pGroup, index);
    }

    using kivtest::GraphicsStyleOf;

    TEST_F(LengthDimension, TheShapeHasItsEightPiecesInOrder)
    {
        for (Side side : {Side::Left, Side::Right})
        {
            SCOPED_TRACE(static_cast<int>(side));
            kiv::ITemporaryLengthDimension* pDimension = CreateWorkedCase(side);
            const kiv::TemporaryLengthDimensionData* pData = Data(pDimension);
            const Vector3d T = pData->GetDimensionLineTargetPt(), O = pData->GetDimensionLineOtherPt();
            const Vector3d A = pData->GetTargetWitnessLineStartPt(), B = pData->GetOtherWitnessLineStartPt();
            const Vector3d W = pData->GetWitnessLineDirection();
            const size_t stylesBefore = StyleCount();

            orra::OwnerPtr<orra::IGraphicsElementShape> opShape = Implementation(pDimension)->GetElementShape();
            ASSERT_TRUE(kivtest::IsDimensionShape(opShape.get(), 8));

            // 1, 2, 4: the dimension line and the witness lines, model-space curves without style.
            for (const auto& [index, start, end] :
                 {std::make_tuple(0, T, O), std::make_tuple(1, A, T), std::make_tuple(3, B, O)})
            {
                const orra::ILine3d* pLine = LineOf(opShape.get(), index);
                ASSERT_NE(pLine, nullptr) << index;
                EXPECT_TRUE(kivtest::VectorNear(pLine->GetStartPoint(), start));
                EXPECT_TRUE(kivtest::VectorNear(pLine->GetEndPoint(), end));
                EXPECT_EQ(opShape->GetChild(index)->GetGraphicsStyleId(), orra::ElementId::InvalidID);
            }
            // 3, 5: the extensions, marks along W centred 4 beyond T and O; 6, 7: the slashes at T
            // and O along the bisector of W and V x W, each with a line width 2 style.
            const double h = std::sqrt(0.5);
            const Vector3d S = side == Side::Left ? Vector3d(h, h, 0) : Vector3d(-h, -h, 0);
            for (const kivtest::ZoomFreeMark& mark :
                 {kivtest::ZoomFreeMark{2, T + W * 4.0, W, false}, kivtest::ZoomFreeMark{4, O + W * 4.0, W, false},
                  kivtest::ZoomFreeMark{5, T, S, true}, kivtest::ZoomFreeMark{6, O, S, true}})
                kivtest::ExpectZoomFreeMark(*m_document, opShape.get(), mark);
            // 8: the value text, reading along the view's right direction on both sides.
            const auto* pTextNode = ChildAs<orra::IGraphicsZoomFree>(opShape.get(), 7);
            const orra::IGraphicsText* pText = kivtest::ExpectValueText(opShape.get(), 7, L"100.00");
            ASSERT_NE(pText, nullptr);
            EXPECT_TRUE(kivtest::VectorNear(pTextNode->GetCoordinate().ToWorldDirection(pText->GetDirection()),
                                            m_planView->GetRightDirection()));
            EXPECT_TRUE(kivtest::VectorNear(pTextNode->GetCoordinate().GetOrigin(), (T + O) / 2.0));
            EXPECT_EQ(pText->GetDirection(), side == Side::Right ? Vector3d::NegaUnitX : Vector3d::UnitX);

            // The text position is that frame.
            EXPECT_TRUE(orra::Coordinate3d::IsEqual(pDimension->GetTextPosition(), pTextNode->GetCoordinate()));
            // Every shape build adds two style elements, one per slash; those of the shape before
            // leave the document.
            EXPECT_EQ(StyleCount(), stylesBefore + 2);
            Implementation(pDimension)->GetElementShape();
            EXPECT_EQ(StyleCount(), stylesBefore + 2);
        }
        EXPECT_TRUE(Messages().empty());
    }

    // A shape build gives each slash a style element of its own; the document keeps only the styles
    // of each dimension's current shape, however often it is drawn.
    TEST_F(LengthDimension, RedrawingKeepsOnlyTheStylesOfTheCurrentShape)
    {
        kiv::ITemporaryLengthDimension* pDimension = CreateWorkedCase();
        ASSERT_NE(pDimension, nullptr);
        kiv::ITemporaryLengthDimension* pNeighbour = CreateWorkedCase(Side::Right);
        ASSERT_NE(pNeighbour, nullptr);
        const size_t stylesBefore = StyleCount();
        kivtest::ExpectStylesOverDraws(
            *m_document, m_planView,
            {
                {"drawn once", [] {}, 1, stylesBefore + 4},
                {"drawn 2000 times", [] {}, 2000, stylesBefore + 4},
                {"made invalid", [&] { pDimension->SetTextSideType(static_cast<Side>(5)); }, 1, stylesBefore + 2},
                {"valid again", [&] { pDimension->SetTextSideType(Side::Left); }, 3, stylesBefore + 4},
                {"deleted", [&] { m_document->DeleteElement(pDimension->GetElementId()); }, 1, stylesBefore + 2},
            });
        // The neighbour's current shape still has its two styles of width 2.
        const orra::IGraphicsElementShape* pShape = m_planView->GetViewElementShape(pNeighbour->GetElementId());
        ASSERT_NE(pShape, nullptr);
        for (int slash : {5, 6})
        {
            const orra::IGraphicsStyle* pStyle =
                GraphicsStyleOf(*m_document, pShape->GetChild(slash)->GetGraphicsStyleId());
            ASSERT_NE(pStyle, nullptr);
            EXPECT_EQ(pStyle->GetGraphicsStyleData()->GetLineWidth(), 2.0);
        }
    }

    TEST_F(LengthDimension, TheOtherExtensionContinuesTheOtherWitnessLineOrRunsAlongW)
    {
        struct Case
        {
            const char* Name;
            Vector3d Other;
            Vector3d OtherWitnessStart; // B; O is (100, 68, 0) in each
            Vector3d ExtensionX;
            Vector3d ExtensionOrigin;
        };
        const Case cases[] = {
            // The other point lies beyond the dimension line: its witness line runs back towards
            // O, against W, and so does the extension beyond O.
            {"other point beyond the dimension line", {100, 100, 0}, {100, 84, 0}, Vector3d::NegaUnitY, {100, 64, 0}},
            // O is 16 from the other point: the other witness line starts at O and has no direction.
            {"other witness line of zero length", {100, 52, 0}, {100, 68, 0}, Vector3d::UnitY, {100, 72, 0}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            kiv::ITemporaryLengthDimension* pDimension =
                Create(m_planView, DirectionRef(Vector3d::Zero), DirectionRef(c.Other));
            pDimension->SetTextSideType(Side::Left);
            const kiv::TemporaryLengthDimensionData* pData = Data(pDimension);
            EXPECT_TRUE(kivtest::VectorNear(pData->GetDimensionLineOtherPt(), Vector3d(100, 68, 0)));
            EXPECT_TRUE(kivtest::VectorNear(pData->GetOtherWitnessLineStartPt(), c.OtherWitnessStart));
            orra::OwnerPtr<orra::IGraphicsElementShape> opShape = Implementation(pDimension)->GetElementShape();
            ASSERT_TRUE(opShape);
            const auto* pExtension = ChildAs<orra::IGraphicsZoomFree>(opShape.get(), 4);
            ASSERT_NE(pExtension, nullptr);
            EXPECT_TRUE(kivtest::VectorNear(pExtension->GetCoordinate().GetX(), c.ExtensionX));
            EXPECT_TRUE(kivtest::VectorNear(pExtension->GetCoordinate().GetOrigin(), c.ExtensionOrigin));
        }
    }

    TEST_F(LengthDimension, TheValueTextIsTheHostsNumberText)
    {
        kiv::ITemporaryLengthDimension* pDimension =
            Create(m_planView, DirectionRef(Vector3d::Zero), DirectionRef({12.5, 20, 0}));
        orra::OwnerPtr<orra::IGraphicsElementShape> opShape = Implementation(pDimension)->GetElementShape();
        ASSERT_TRUE(opShape);
        const auto* pText =
            dynamic_cast<const orra::IGraphicsText*>(ChildAs<orra::IGraphicsZoomFree>(opShape.get(), 7)->GetChild(0));
        ASSERT_NE(pText, nullptr);
        // Compared with the host's own conversion to two decimals, so the test does not fix how
        // the host writes numbers. A value of 12.5 also shows that the fraction reaches the text.
        EXPECT_EQ(pText->GetText(), orra::StringUtil::ToWString(12.5, 2));
    }

    // The middle of the dimension line is taken by halves: a valid dimension far out, whose ends
    // sum beyond the largest double, still has its value text in the middle.
    TEST_F(LengthDimension, AValidDimensionFarOutKeepsItsValueTextInTheMiddle)
    {
        kiv::ITemporaryLengthDimension* pDimension =
            Create(m_planView, DirectionRef({1e308, 0, 0}), DirectionRef({1.5e308, 20, 0}));
        ASSERT_TRUE(pDimension->IsValid());
        const kiv::TemporaryLengthDimensionData* pData = Data(pDimension);
        const Vector3d middle = pData->GetDimensionLineTargetPt() * 0.5 + pData->GetDimensionLineOtherPt() * 0.5;
        ASSERT_TRUE(middle.IsFinite());
        EXPECT_TRUE(kivtest::VectorNear(pDimension->GetTextPosition().GetOrigin(), middle, 1e293));
        orra::OwnerPtr<orra::IGraphicsElementShape> opShape = Implementation(pDimension)->GetElementShape();
        ASSERT_TRUE(opShape);
        EXPECT_NE(ChildAs<orra::IGraphicsZoomFree>(opShape.get(), 7), nullptr);
        EXPECT_TRUE(Messages().empty());
    }

    TEST_F(LengthDimension, ShapeFailures)
    {
        kiv::ITemporaryLengthDimension* pDimension = CreateWorkedCase();
        orra::IGraphicsElementShape::SetCreateFails(true);
        EXPECT_FALSE(Implementation(pDimension)->GetElementShape());
        EXPECT_EQ(Messages(), std::vector<std::wstring>{L"opDimGrep为空"});
        // With shape creation still failing, the call below would return nothing and the case of
        // the absent text could not be reached.
        kivtest::ResetHostFailureSwitches();

        // A value text that cannot be made is left out; the rest is drawn.
        kivtest::ClearWarnings();
        orra::IGraphicsText::SetCreateFails(true);
        orra::OwnerPtr<orra::IGraphicsElementShape> opShape = Implementation(pDimension)->GetElementShape();
        ASSERT_TRUE(opShape);
        // The text is the last of the eight children, so leaving it out gives 7 and the other
        // pieces keep their indexes.
        EXPECT_EQ(opShape->GetChildCount(), 7);
        EXPECT_EQ(Messages(), std::vector<std::wstring>{L"opText为空"});
        EXPECT_EQ(kivtest::Warnings().back().Function, L"CreateGraphicsText");

        kivtest::ClearWarnings();
        // The text position is read from a text node built for the purpose, so a failing text
        // affects it too: the answer is the default frame. There are two warnings, one about the
        // text itself and one about the node that did not come back.
        EXPECT_TRUE(orra::Coordinate3d::IsEqual(pDimension->GetTextPosition(), orra::Coordinate3d()));
        EXPECT_EQ(Messages(), (std::vector<std::wstring>{L"opText为空", L"opZoomFreeText为空"}));
    }

    // ---- grip positions ------------------------------------------------------------------------
    TEST_F(LengthDimension, GripPositionsLieOnTheWitnessLinesAtOneDistance)
    {
        struct Case
        {
            Side TextSide;
            Vector3d FirstPosition, FirstDirection, SecondPosition, SecondDirection;
        };
        // Left: the other witness line (32) is not longer than the target's (52), so the second
        // grip is its start B. Right: it is (72), so the grip lies 52 from O.
        const Case cases[] = {
            {Side::Left, {0, 16, 0}, {0, -1, 0}, {100, 36, 0}, {0, -1, 0}},
            {Side::Right, {0, -16, 0}, {0, 1, 0}, {100, -16, 0}, {0, 1, 0}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(static_cast<int>(c.TextSide));
            kiv::ITemporaryLengthDimension* pDimension = CreateWorkedCase(c.TextSide);
            Vector3d p1, d1, p2, d2;
            ASSERT_TRUE(pDimension->GetGripPoints(p1, d1, p2, d2));
            EXPECT_TRUE(kivtest::VectorNear(p1, c.FirstPosition));
            EXPECT_TRUE(kivtest::VectorNear(d1, c.FirstDirection));
            EXPECT_TRUE(kivtest::VectorNear(p2, c.SecondPosition));
            EXPECT_TRUE(kivtest::VectorNear(d2, c.SecondDirection));
        }
    }

    TEST_F(LengthDimension, WithoutValidDataThereAreNoGripPositions)
    {
        kiv::ITemporaryLengthDimension* pDimension = CreateWorkedCase();
        // 5 is no side that the computation knows. The data object stays, but it is marked
        // invalid.
        pDimension->SetTextSideType(static_cast<Side>(5));
        kivtest::ClearWarnings();
        // A value that the computation would not give here, so an output written in spite of the
        // failure would show.
        const Vector3d marker(7, 7, 7);
        Vector3d p1 = marker, d1 = marker, p2 = marker, d2 = marker;
        EXPECT_FALSE(pDimension->GetGripPoints(p1, d1, p2, d2));
        for (const Vector3d& v : {p1, d1, p2, d2})
            EXPECT_EQ(v, marker);
        // Invalid data is an ordinary state and is answered silently, whereas an absent data
        // object warns, as the next test shows.
        EXPECT_TRUE(Messages().empty());
    }

    TEST_F(LengthDimension, WithoutDataEveryReadingWarns)
    {
        kiv::ITemporaryLengthDimension* pDimension = CreateWorkedCase();
        // An empty pointer takes the data object away altogether, which is a different state from
        // data that is present but invalid.
        Implementation(pDimension)->SetDimensionData(orra::OwnerPtr<kiv::TemporaryDimensionData>());
        kivtest::ClearWarnings();
        Vector3d p1, d1, p2 = Vector3d(7, 7, 7), d2;
        EXPECT_EQ(pDimension->GetValue(), 0.0);
        EXPECT_EQ(pDimension->GetDirection(), Vector3d::Zero);
        EXPECT_FALSE(pDimension->GetGripPoints(p1, d1, p2, d2));
        EXPECT_EQ(p2, Vector3d(7, 7, 7));
        EXPECT_TRUE(orra::Coordinate3d::IsEqual(pDimension->GetTextPosition(), orra::Coordinate3d()));
        EXPECT_FALSE(pDimension->IsValid());
        // The number of messages is exact: five readings above, four warnings. A warning added to
        // or taken from one of these functions has to be matched here.
        EXPECT_EQ(Messages(), std::vector<std::wstring>(4, L"pDimensionData为空"));
    }

    // ---- what recomputes and what marks --------------------------------------------------------
    TEST_F(LengthDimension, WhichSettersRecomputeAndWhichMark)
    {
        struct Case
        {
            const char* Name;
            std::function<void(kiv::ITemporaryLengthDimension*)> Act;
            bool Recomputes;
            bool Marks;
        };
        // The references that are set equal those already held, so the setters recompute without
        // checking whether anything changed. A changed reference also marks, while a changed side
        // or a plain Update recomputes without marking. The last three set properties that do not
        // enter the computed data.
        const Case cases[] = {
            {"SetTargetRef", [](kiv::ITemporaryLengthDimension* p) { p->SetTargetRef(DirectionRef(Vector3d::Zero)); },
             true, true},
            {"SetOtherRef",
             [](kiv::ITemporaryLengthDimension* p) {
                 p->SetOtherRef(DirectionRef({100, 20, 0}));
             },
             true, true},
            {"SetTextSideType", [](kiv::ITemporaryLengthDimension* p) { p->SetTextSideType(Side::Right); }, true,
             false},
            {"Update", [](kiv::ITemporaryLengthDimension* p) { p->Update(); }, true, false},
            {"UpdateByTargetElementChanged",
             [](kiv::ITemporaryLengthDimension* p) { Implementation(p)->UpdateByTargetElementChanged(); }, true, true},
            {"SetIsSingleSide", [](kiv::ITemporaryLengthDimension* p) { p->SetIsSingleSide(true); }, false, false},
            {"SetDrivedType",
             [](kiv::ITemporaryLengthDimension* p)
             { p->SetDrivedType(kiv::TemporaryDimensionDrivedType::WithGripPoints); },
             false, false},
            {"SetTargetElementId", [](kiv::ITemporaryLengthDimension* p) { p->SetTargetElementId(orra::ElementId(3)); },
             false, false},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            // Each case gets its own dimension, so an action cannot profit from the state left by
            // an earlier one.
            kiv::ITemporaryLengthDimension* pDimension = CreateWorkedCase();
            // Fetched before the action and used after it: recomputing has to write into this same
            // object. A replaced object would leave the pointer dangling and the records under
            // another address.
            const kiv::TemporaryLengthDimensionData* pData = Data(pDimension);
            // Creating the dimension and setting its side have already computed the data, so both
            // logs start afresh here. A recomputing action then leaves 2 * 9 * 3 = 54 records,
            // three for each notified write.
            orra::NdbDataChangeUtils::ClearRecords();
            Regenerator().ClearMarks();
            c.Act(pDimension);
            // One recomputation: the clear and the store, nine notified writes each.
            EXPECT_EQ(orra::NdbDataChangeUtils::GetKindsFor(pData).size(), c.Recomputes ? 2u * 9u * 3u : 0u);
            EXPECT_EQ(MarksOf(pDimension), c.Marks ? 1 : 0);
            EXPECT_TRUE(pData->GetIsValid());
        }
    }

    // ---- following the target ------------------------------------------------------------------
    TEST_F(LengthDimension, MovingTheTargetWallAndRegeneratingUpdatesTheValue)
    {
        orra::PlainElement* pWall = kivtest::CreateWallLikeElement(*m_document, {50, 0, 0}, {50, 100, 0});
        const orra::ElementId wallId = pWall->GetElementId();
        kiv::ITemporaryLengthDimension* pFollowing =
            Create(m_planView, Following(wallId), DirectionRef(Vector3d::Zero), 1.0, wallId);
        // The same references on the same wall as above; just the target element id differs. Any
        // difference in behaviour therefore comes from that id.
        kiv::ITemporaryLengthDimension* pStill =
            Create(m_planView, Following(wallId), DirectionRef(Vector3d::Zero), 1.0, orra::ElementId::InvalidID);
        ASSERT_NE(pFollowing, nullptr);
        ASSERT_NE(pStill, nullptr);
        // Settles what the creation left to regenerate, so that the marks and warnings checked at
        // the end come from the move alone.
        m_document->Regenerate();
        EXPECT_NEAR(pFollowing->GetValue(), 50.0, 1e-9);
        const kiv::ITemporaryDimensionReference* pTargetBefore =
            static_cast<const kiv::ITemporaryLengthDimension*>(pFollowing)->GetTargetRef();
        Regenerator().ClearMarks();
        kivtest::ClearWarnings();

        // The followed control point goes from x = 50 to x = 80 while the other reference stays at
        // 0, so the value should go from 50 to 80.
        m_document->SetElementPosition(wallId, {{80, 0, 0}, {80, 100, 0}});
        m_document->Regenerate();

        EXPECT_NEAR(pFollowing->GetValue(), 80.0, 1e-9);
        const kiv::ITemporaryLengthDimension* pConst = pFollowing;
        // The old reference may be destroyed by now, so its pointer is compared but must not be
        // dereferenced.
        EXPECT_NE(pConst->GetTargetRef(), pTargetBefore) << "the references are replaced by copies";
        EXPECT_EQ(pConst->GetTargetRef()->GetTemporaryDimensionId(), pFollowing->GetElementId());
        EXPECT_EQ(pConst->GetOtherRef()->GetTemporaryDimensionId(), pFollowing->GetElementId());
        EXPECT_EQ(MarksOf(pFollowing), 1);
        // Without a target element id nothing follows.
        EXPECT_NEAR(pStill->GetValue(), 50.0, 1e-9);
        // The reference of pStill reads the wall as it is and would answer 80 if asked. The value
        // is still 50 because nothing made this dimension compute again.
        EXPECT_EQ(MarksOf(pStill), 0);
        EXPECT_TRUE(Messages().empty());
    }

    // The same with the library's positioning reference, which follows the wall's position.
    TEST_F(LengthDimension, APositioningReferenceOnTheMovedWallCarriesTheValueAlong)
    {
        orra::PlainElement* pWall = kivtest::CreateWallLikeElement(*m_document, {50, 0, 0}, {50, 100, 0});
        kiv::ITemporaryLengthDimension* pDimension =
            Create(m_planView,
                   RefPtr(kiv::ITemporaryDimensionPositioningReference::Create(
                       pWall, kiv::PositioningReferenceDirectionType::CurveTangent, 0.5)),
                   DirectionRef({0, 50, 0}), 1.0, pWall->GetElementId());
        ASSERT_NE(pDimension, nullptr);
        m_document->Regenerate();
        EXPECT_NEAR(pDimension->GetValue(), 50.0, 1e-9);
        Regenerator().ClearMarks();

        m_document->SetElementPosition(pWall->GetElementId(), {{80, 0, 0}, {80, 100, 0}});
        m_document->Regenerate();
        EXPECT_NEAR(pDimension->GetValue(), 80.0, 1e-9);
        // Equal distances to both wall ends: W runs from the first end to the second.
        EXPECT_TRUE(kivtest::VectorNear(Data(pDimension)->GetTargetWitnessLineStartPt(), {80, 66, 0}));
        EXPECT_EQ(
            static_cast<const kiv::ITemporaryLengthDimension*>(pDimension)->GetTargetRef()->GetTemporaryDimensionId(),
            pDimension->GetElementId());
        EXPECT_EQ(MarksOf(pDimension), 1);
        EXPECT_TRUE(Messages().empty());
    }

    TEST_F(LengthDimension, AnUpdateWhoseCopyFailsChangesNothing)
    {
        // The target is a double whose clones can be made to fail, while the other reference is
        // the library's own and is not touched by that switch. One copy of the two fails.
        kiv::ITemporaryLengthDimension* pDimension = Create(m_planView, Following(m_wall->GetElementId()),
                                                            DirectionRef({100, 20, 0}), 1.0, m_wall->GetElementId());
        const kiv::ITemporaryLengthDimension* pConst = pDimension;
        const kiv::ITemporaryDimensionReference* pTarget = pConst->GetTargetRef();
        const kiv::ITemporaryDimensionReference* pOther = pConst->GetOtherRef();
        kivtest::ClearWarnings();
        Regenerator().ClearMarks();
        orra::NdbDataChangeUtils::ClearRecords();

        PositioningReferenceDouble::FailClones() = true;
        // Called directly and not through a regeneration, so that the marks and records can be put
        // down to this one call.
        Implementation(pDimension)->UpdateByTargetElementChanged();
        EXPECT_EQ(Messages(), std::vector<std::wstring>{L"newRef为空"});
        // Neither reference may be replaced, not even the one that could be copied; otherwise the
        // dimension would hold one old and one new reference.
        EXPECT_EQ(pConst->GetTargetRef(), pTarget);
        EXPECT_EQ(pConst->GetOtherRef(), pOther);
        // Not even the clearing that begins a recomputation may happen, so the data from before
        // the attempt stays readable.
        EXPECT_TRUE(orra::NdbDataChangeUtils::GetKindsFor(Data(pDimension)).empty());
        EXPECT_EQ(MarksOf(pDimension), 0);

        // A dimension without a document has nothing to follow.
        kivtest::ClearWarnings();
        // An object on the stack without an owner element has no document. The update has to stop
        // with a warning before it touches references or data.
        kiv::TemporaryLengthDimension unattached;
        unattached.UpdateByTargetElementChanged();
        EXPECT_EQ(Messages(), std::vector<std::wstring>{L"pDoc为空"});
    }

    TEST_F(LengthDimension, AnUnknownTextSideMakesItInvalidAndUndrawnUntilAValidOne)
    {
        kiv::ITemporaryLengthDimension* pDimension = CreateWorkedCase();
        const orra::ElementId id = pDimension->GetElementId();
        // Draws the plan view and looks for the record of this dimension. Old records are cleared
        // first so that an earlier drawing cannot answer, and a dimension without a record counts
        // as not drawn.
        auto drawnShape = [this, &id]()
        {
            m_document->ClearDrawRecords();
            m_document->Draw(m_planView);
            for (const orra::DrawRecord& r : m_document->GetDrawRecords())
                if (r.Element == id)
                    return r.Visible && r.ShapeCreated;
            return false;
        };
        EXPECT_TRUE(drawnShape());

        pDimension->SetTextSideType(static_cast<Side>(5));
        EXPECT_FALSE(pDimension->IsValid());
        // An invalid dimension answers 0, not the 100 from before, so a caller cannot take an
        // outdated value for a current one.
        EXPECT_EQ(pDimension->GetValue(), 0.0);
        EXPECT_FALSE(drawnShape());
        for (Side side : {Side::Auto, Side::Left, Side::Right})
        {
            // The unknown side is set again before each valid one. Without it the second and third
            // rounds would start from a valid dimension and prove nothing about recovery.
            pDimension->SetTextSideType(static_cast<Side>(5));
            pDimension->SetTextSideType(side);
            EXPECT_TRUE(pDimension->IsValid());
            EXPECT_TRUE(drawnShape());
        }
    }

    // ---- validity ------------------------------------------------------------------------------
    TEST_F(LengthDimension, CoincidentOriginsOrCrossedAxesAreInvalidAndDrawNothingSilently)
    {
        struct Case
        {
            const char* Name;
            Vector3d OtherOrigin;
            Vector3d OtherZ;
        };
        // Coincident origins leave no distance to measure. With one axis along X and the other
        // along Y there is no common direction to measure in, even though the origins are apart.
        const Case cases[] = {
            {"coincident origins", Vector3d::Zero, Vector3d::UnitX},
            {"crossed axes", Vector3d(100, 20, 0), Vector3d::UnitY},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            kiv::ITemporaryLengthDimension* pDimension =
                Create(m_planView, DirectionRef(Vector3d::Zero), DirectionRef(c.OtherOrigin, c.OtherZ));
            // Cleared after Create, so the silence asked for is that of reading and drawing,
            // whatever the creation reported.
            kivtest::ClearWarnings();
            EXPECT_FALSE(pDimension->IsValid());
            EXPECT_FALSE(Implementation(pDimension)->GetElementShape());
            EXPECT_TRUE(Messages().empty());
        }
    }

    // ---- identity, queries, reports ------------------------------------------------------------
    TEST_F(LengthDimension, IdentityAnswersWithAndWithoutOwner)
    {
        kiv::ITemporaryLengthDimension* pDimension = CreateWorkedCase();
        orra::IElement* pElement = pDimension->GetOwnerElement();
        // The name is set on the element's basic information and not on the dimension, which shows
        // that the dimension reads it from there and keeps none of its own.
        pElement->GetBasicInformation()->SetName(L"尺寸");
        EXPECT_EQ(pDimension->GetName(), L"尺寸");
        EXPECT_TRUE(pDimension->GetHostElementIds().empty());
        // The host, too, is a property of the element; the dimension answers a list with that one
        // id, or an empty list while there is none.
        m_document->SetElementHostId(pElement->GetElementId(), m_wall->GetElementId());
        EXPECT_EQ(pDimension->GetHostElementIds(), std::vector<orra::ElementId>{m_wall->GetElementId()});

        // Without an owner element there is nothing to ask, so each identity question needs an
        // answer of its own: an invalid id, an empty name or list, or a null document.
        kiv::TemporaryLengthDimension unattached;
        const kiv::ITemporaryLengthDimension& bare = unattached;
        EXPECT_EQ(bare.GetElementId(), orra::ElementId::InvalidID);
        EXPECT_EQ(bare.GetCategoryUid(), orra::UniIdentity::InvalidUid);
        EXPECT_EQ(bare.GetName(), L"");
        EXPECT_TRUE(bare.GetHostElementIds().empty());
        EXPECT_EQ(bare.GetOwnerElementId(), orra::ElementId::InvalidID);
        EXPECT_EQ(bare.GetDocument(), nullptr);
        EXPECT_FALSE(bare.IsValid());
    }

    TEST_F(LengthDimension, QueryObjectAnswersEachOfItsParts)
    {
        kiv::ITemporaryLengthDimension* pDimension = CreateWorkedCase();
        kiv::TemporaryLengthDimension* pImplementation = Implementation(pDimension);
        ASSERT_NE(pImplementation, nullptr);
        EXPECT_EQ(pDimension->QueryObject(nullptr), nullptr);
        EXPECT_EQ(pDimension->QueryObject(kiv::ITemporaryLengthDimension::ClassType()), pDimension);
        // The casts are part of the check. A base part can lie at another address than the whole
        // object, and since QueryObject returns a void pointer, it has to adjust the address to
        // the class asked for.
        EXPECT_EQ(pDimension->QueryObject(kiv::ITemporaryDimension::ClassType()),
                  static_cast<kiv::ITemporaryDimension*>(pDimension));
        EXPECT_EQ(pDimension->QueryObject(kiv::IEntity::ClassType()), static_cast<kiv::IEntity*>(pDimension));
        EXPECT_EQ(pDimension->QueryObject(kiv::TemporaryDimensionBase::ClassType()),
                  static_cast<kiv::TemporaryDimensionBase*>(pImplementation));
        EXPECT_EQ(pDimension->QueryObject(orra::IExternalObject::ClassType()),
                  static_cast<orra::IExternalObject*>(pImplementation));
        // Another kind of dimension has to give null, because the caller would cast any other
        // answer to the wrong class.
        EXPECT_EQ(pDimension->QueryObject(kiv::ITemporaryArcDimension::ClassType()), nullptr);
        EXPECT_STREQ(pImplementation->ObjectKind(), "kiv::TemporaryLengthDimension");
        EXPECT_EQ(kiv::ITemporaryArcDimension::Get(pDimension->GetOwnerElement()), nullptr);
    }

    TEST_F(LengthDimension, ReportsTheReferencesElementsAndInputs)
    {
        orra::PlainElement* pOtherWall = kivtest::CreateWallLikeElement(*m_document, {100, 0, 0}, {100, 50, 0});
        kiv::ITemporaryLengthDimension* pDimension =
            Create(m_planView, Following(m_wall->GetElementId()), Following(pOtherWall->GetElementId()), 1.0,
                   m_wall->GetElementId());
        orra::ElementIdsCollector collector;
        Implementation(pDimension)->ReportReferencedElementIds(collector);
        // The order is the view, the target element, then the elements of the target and the other
        // reference. The wall comes twice, once as target element and once through the target
        // reference, and the duplicate is kept.
        EXPECT_EQ(collector.GetElementIds(),
                  (std::vector<orra::ElementId>{m_planView->GetElementId(), m_wall->GetElementId(),
                                                m_wall->GetElementId(), pOtherWall->GetElementId()}));

        // The entry put in beforehand shows that the report appends to the list and does not clear
        // what other reporters added.
        std::vector<RegenDataId> inputs{RegenDataId(orra::ElementId(1), 1, 1)};
        Implementation(pDimension)->ReportInputDataIdsImp(m_document.get(), inputs);
        EXPECT_EQ(inputs, (std::vector<RegenDataId>{RegenDataId(orra::ElementId(1), 1, 1),
                                                    RegenDataId(m_wall->GetElementId(), 7001, -1),
                                                    RegenDataId(pOtherWall->GetElementId(), 7001, -1)}));
    }

    // ---- the host's copy -----------------------------------------------------------------------
    TEST_F(LengthDimension, AHostCopyKeepsReferencesPropertiesAndVectors)
    {
        kiv::ITemporaryLengthDimension* pDimension = CreateWorkedCase(Side::Right);
        pDimension->SetIsSingleSide(true);
        kiv::TemporaryLengthDimension* pSource = Implementation(pDimension);
        orra::OwnerPtr<orra::NdbObject> opCopy = orra::NdbObjectCopyUtils::CopyObject(pSource);
        ASSERT_TRUE(opCopy);
        orra::OwnerPtr<kiv::TemporaryLengthDimension> opDimension =
            orra::DynamicOwnerCast<kiv::TemporaryLengthDimension>(opCopy);
        ASSERT_TRUE(opDimension);
        kiv::TemporaryLengthDimension* pCopy = opDimension.get();

        const kiv::ITemporaryLengthDimension* pConstCopy = pCopy;
        ASSERT_NE(pConstCopy->GetTargetRef(), nullptr);
        EXPECT_NE(pConstCopy->GetTargetRef(),
                  static_cast<const kiv::ITemporaryLengthDimension*>(pDimension)->GetTargetRef());
        EXPECT_EQ(pConstCopy->GetTargetRef()->GetTemporaryDimensionId(), pDimension->GetElementId());
        EXPECT_TRUE(orra::Coordinate3d::IsEqual(pConstCopy->GetOtherRef()->GetReferenceCoordinate(nullptr),
                                                orra::Coordinate3d(Vector3d(100, 20, 0), Vector3d::UnitX)));
        EXPECT_EQ(pCopy->GetTextSideType(), Side::Right);
        EXPECT_TRUE(pCopy->GetIsSingleSide());
        EXPECT_EQ(pCopy->kiv::TemporaryDimensionBase::GetModelViewId(), m_planView->GetElementId());
        const kiv::TemporaryLengthDimensionData* pData = Data(pCopy);
        ASSERT_NE(pData, nullptr);
        EXPECT_TRUE(kivtest::VectorNear(pData->GetDimensionLineOtherPt(), {100, -68, 0}));
        EXPECT_TRUE(kivtest::VectorNear(pData->GetViewDirection(), m_planView->GetViewDirection()));
        // The flag lies in the data base's schema only: the copy is invalid until its next update.
        EXPECT_FALSE(pData->GetIsValid());
        EXPECT_FALSE(pCopy->IsValid());

        orra::IGenericElement* pElement = orra::IGenericElement::Create(
            m_document.get(), orra::OwnerPtr<orra::IExternalObject>(std::move(opDimension)),
            kiv::TemporaryLengthDimension::GetClassId().GetGuid(), orra::ElementCreationOptions::Normal,
            orra::GuidUtils::GetInvalid(), false);
        ASSERT_NE(pElement, nullptr);
        pCopy->Update();
        EXPECT_TRUE(pCopy->IsValid());
        EXPECT_NEAR(pCopy->GetValue(), 100.0, 1e-9);
    }
}
