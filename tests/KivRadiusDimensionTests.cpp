// The radius dimension: creation through the exported interface and its failures, validity, the
// drawn shape with its four pieces and each failure of the host while drawing, value and text
// position, which operations recompute and which mark, the update after the measured element
// moved, its regeneration inputs and referenced elements, identity answers and the host's copy.
#include <gtest/gtest.h>

#include "KivRadiusDimensionTestKit.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "KivCommonCategories.h"
#include "KivReferenceDoubles.h"
#include "KivTemporaryDimensionComponents.h"
#include "OrraCalculator.h"
#include "OrraDevUtils.h"
#include "OrraNdbUtils.h"
#include "OrraRegenerator.h"

namespace
{
    using kivtest::Messages;
    using kivtest::PositioningReferenceDouble;
    using kivtest::VectorNear;
    using orra::Vector3d;
    using RefPtr = orra::OwnerPtr<kiv::ITemporaryDimensionReference>;

    // Type name under which the destroy journal lists a direction reference. The creation test
    // counts exact matches of it, so a reference leaked or released twice shows as a wrong number.
    const char* const kDirectionReferenceType = "kiv::TemporaryDimensionDirectionReference";

    // Adds to the shared fixture a dimension with known numbers, references that follow an
    // element, and two readings of the regeneration state: the marks a dimension made and the
    // inputs its calculator reports.
    class RadiusDimension : public kivtest::RadiusDimensionTest
    {
    protected:
        void TearDown() override
        {
            // The switch is shared by the whole class of doubles, so it is put back here rather
            // than at the end of the test that sets it. A test that stops early at a failed ASSERT
            // would otherwise leave later tests with copies that fail.
            PositioningReferenceDouble::FailClones() = false;
            RadiusDimensionTest::TearDown();
        }

        // The worked case of the elevation view: the point on the arc (0, 0, 300) and the centre
        // (0, 0, 0), seen from references 40 in front of and 10 behind the work plane.
        kiv::ITemporaryRadiusDimension* CreateWorkedCase(double viewScale = 1.0)
        {
            // The depths 40 and -10 lie along the view's normal and must drop out. The radius is
            // then 300, whereas the straight distance between the two origins would be about
            // 304.1, so a missing projection shows in the value.
            return Create(m_elevationView, DirectionRef({0, 40, 300}), DirectionRef({0, -10, 0}), viewScale);
        }

        // A reference following an element's first control point, with an id to report.
        RefPtr Following(const orra::ElementId& element)
        {
            // The coordinate passed in is only a filler at the origin. The position comes from the
            // element's control point 0 in the document, which is why moving the element changes
            // what the reference answers without touching the reference.
            return RefPtr(PositioningReferenceDouble::Create(orra::Coordinate3d(Vector3d::Zero, Vector3d::UnitX),
                                                             kiv::PositioningReferenceDirectionType::Invalid, element,
                                                             m_document.get(), 0));
        }

        // Counts how often the dimension's own update id was marked since the marks were last
        // cleared. A count rather than a yes or no lets a test tell one mark from two, so callers
        // clear the marks first when earlier steps may have left some.
        int MarksOf(const kiv::ITemporaryRadiusDimension* pDimension)
        {
            const RegenDataId id = Implementation(pDimension)->GetTargetElementUpdateRdId();
            const std::vector<orra::RegenMarkRecord>& marks = Regenerator().GetMarks();
            return static_cast<int>(std::count_if(marks.begin(), marks.end(),
                                                  [&id](const orra::RegenMarkRecord& r) { return r.Id == id; }));
        }

        // What the dimension's calculator reports as inputs.
        static std::vector<RegenDataId> InputsOf(kiv::ITemporaryRadiusDimension* pDimension)
        {
            // Asks the owner element's regeneration component for its calculators, as a
            // regeneration would, instead of calling the dimension directly. An empty result can
            // mean either that no calculator was offered or that the calculator named no inputs.
            orra::CalculatorCollection collection;
            pDimension->GetOwnerElement()->GetElementRegenerationComponent()->GetCalculators(&collection);
            std::vector<RegenDataId> inputs;
            // The last calculator in the collection is the one read, so a component that appended
            // another one after it would change what this helper returns.
            if (collection.GetCalculatorCount() > 0)
                collection.GetCalculator(collection.GetCalculatorCount() - 1)->ReportInputDataIds(inputs);
            return inputs;
        }
    };

    // Compares whole names, so a type whose name merely contains the one asked for is not counted.
    size_t CountOf(const std::vector<std::string>& journal, const std::string& name)
    {
        return static_cast<size_t>(std::count(journal.begin(), journal.end(), name));
    }

    // ---- creation ------------------------------------------------------------------------------
    TEST_F(RadiusDimension, CreationFillsTheElementAndComputesTheData)
    {
        // The references are kept in named variables, unlike in most tests here, so that the test
        // can look at them after the call and see that ownership has left them.
        RefPtr target = DirectionRef({0, 40, 300});
        RefPtr other = DirectionRef({0, -10, 0});
        const size_t elementsBefore = m_document->GetElementCount();
        // Calls the exported function itself, not the fixture's helper, because the hand-over of
        // the references and the growth of the document are what is being checked.
        kiv::ITemporaryRadiusDimension* pDimension =
            kiv::ITemporaryRadiusDimension::Create(m_elevationView, std::move(target), std::move(other), 1.5);
        ASSERT_NE(pDimension, nullptr);
        EXPECT_FALSE(target);
        EXPECT_FALSE(other);
        EXPECT_EQ(m_document->GetElementCount(), elementsBefore + 1);
        EXPECT_TRUE(Messages().empty());

        orra::IElement* pElement = pDimension->GetOwnerElement();
        ASSERT_NE(pElement, nullptr);
        // The lookup from the element must lead back to the very same object through the radius
        // interface and through the general one, while the length interface finds nothing on a
        // radius dimension.
        EXPECT_EQ(kiv::ITemporaryRadiusDimension::Get(pElement), pDimension);
        EXPECT_EQ(kiv::ITemporaryDimension::Get(pElement), pDimension);
        EXPECT_EQ(kiv::ITemporaryLengthDimension::Get(pElement), nullptr);
        EXPECT_EQ(pDimension->GetElementId(), pElement->GetElementId());
        EXPECT_EQ(pDimension->GetOwnerElementId(), pElement->GetElementId());
        EXPECT_EQ(pDimension->GetCategoryUid(), kiv::BuiltInCategoryUniIdentities::BICU_TEMPORARY_DIMENSION);
        EXPECT_EQ(pDimension->GetType(), kiv::TemporaryDimensionType::Radius);
        EXPECT_EQ(static_cast<int>(pDimension->GetType()), 3);
        EXPECT_EQ(pDimension->GetModelViewId(), m_elevationView->GetElementId());
        EXPECT_EQ(pDimension->GetDocument(), m_document.get());
        EXPECT_EQ(Implementation(pDimension)->GetViewScale(), 1.5);
        // The two components are attached during creation. Without the first the element would
        // have no shape for its view, and without the second no calculator to follow the measured
        // element.
        EXPECT_NE(dynamic_cast<const kiv::TemporaryDimensionViewSpecificShapeComponent*>(
                      pElement->GetElementViewSpecificShapeComponent()),
                  nullptr);
        EXPECT_NE(dynamic_cast<const kiv::TemporaryDimensionRegenerationComponent*>(
                      pElement->GetElementRegenerationComponent()),
                  nullptr);

        // Creation sets no driven type and no target element id, and the references do not learn
        // the dimension's id.
        EXPECT_EQ(pDimension->GetDrivedType(), kiv::TemporaryDimensionDrivedType::Default);
        EXPECT_EQ(pDimension->GetTargetElementId(), orra::ElementId::InvalidID);
        // Reading through a pointer to const picks the const getters. The non-const ones mark the
        // dimension for a write, which a mere check should not do.
        const kiv::ITemporaryRadiusDimension* pConst = pDimension;
        EXPECT_EQ(pConst->GetTargetRef()->GetTemporaryDimensionId(), orra::ElementId::InvalidID);
        EXPECT_EQ(pConst->GetOtherRef()->GetTemporaryDimensionId(), orra::ElementId::InvalidID);
        EXPECT_TRUE(pDimension->IsValid());
        EXPECT_NEAR(pDimension->GetValue(), 300.0, 1e-9);
    }

    // Runs through the points at which creation can stop. An early stop destroys the references
    // handed in and leaves no element. A stop after the element exists destroys nothing, because
    // the new element already owns the dimension and its references.
    TEST_F(RadiusDimension, CreationFailuresWarnAndReleaseTheReferencesOnce)
    {
        struct Case
        {
            const char* Name;
            std::function<void(orra::Document&)> Arrange;
            bool NullView;
            bool NullTarget;
            bool NullOther;
            std::wstring Message;
            // Reference objects destroyed by the time Create returns; new elements left behind.
            size_t ReferencesReleased;
            // How many elements the document keeps after the failed call. It is 1 only in the last
            // row, where the element had been created before its missing basic information was
            // noticed.
            size_t ElementsLeft;
        };
        // A row with one null reference expects 1 release because only the other reference exists,
        // and the rows with both expect 2. The last row expects 0 and must stay last, since the
        // checks after the loop look for its leftover element at the end of the document's id
        // list.
        const Case cases[] = {
            {"no view", [](orra::Document&) {}, true, false, false, L"pModelView为空", 2, 0},
            {"no target reference", [](orra::Document&) {}, false, true, false, L"targetRef为空", 1, 0},
            {"no other reference", [](orra::Document&) {}, false, false, true, L"otherRef为空", 1, 0},
            {"no generic element", [](orra::Document& doc) { doc.SetGenericElementCreationFails(true); }, false, false,
             false, L"创建IGenericElement失败", 2, 0},
            {"no basic information", [](orra::Document& doc) { doc.SetNextElementWithoutBasicInformation(true); },
             false, false, false, L"pBasicInformation无效", 0, 1},
        };
        orra::OwnerPtrDeleter::SetDestroyJournalEnabled(true);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            kivtest::ClearWarnings();
            c.Arrange(*m_document);
            const size_t elementsBefore = m_document->GetElementCount();
            // Cleared right before the call, so that the journal holds only what this creation
            // destroys. The references are built in the argument list below and therefore fall
            // inside the counted span.
            orra::OwnerPtrDeleter::ClearDestroyJournal();
            kiv::ITemporaryRadiusDimension* pDimension = kiv::ITemporaryRadiusDimension::Create(
                c.NullView ? nullptr : m_planView, c.NullTarget ? RefPtr() : DirectionRef({300, 400, 0}),
                c.NullOther ? RefPtr() : DirectionRef(Vector3d::Zero), 1.0);
            EXPECT_EQ(pDimension, nullptr);
            // The whole list is compared, not just the first entry, so a second warning for the
            // same failure would also fail the row.
            EXPECT_EQ(Messages(), std::vector<std::wstring>{c.Message});
            ASSERT_EQ(kivtest::Warnings().size(), 1u);
            EXPECT_EQ(kivtest::Warnings()[0].Function, L"kiv::TemporaryRadiuDimension::Create");
            EXPECT_EQ(CountOf(orra::OwnerPtrDeleter::GetDestroyJournal(), kDirectionReferenceType),
                      c.ReferencesReleased);
            EXPECT_EQ(m_document->GetElementCount(), elementsBefore + c.ElementsLeft);
            // The following row needs its generic element to be created, otherwise it would stop
            // one step too early and report this row's message again.
            m_document->SetGenericElementCreationFails(false);
        }

        // The element a late failure left holds the dimension, without category, components or
        // data; its identity answers are the invalid category and an empty name.
        orra::IElement* pLeft = m_document->GetElement(m_document->GetElementIds().back());
        const kiv::ITemporaryRadiusDimension* pBare = kiv::ITemporaryRadiusDimension::Get(pLeft);
        ASSERT_NE(pBare, nullptr);
        EXPECT_EQ(pLeft->GetElementViewSpecificShapeComponent(), nullptr);
        EXPECT_EQ(pLeft->GetElementRegenerationComponent(), nullptr);
        EXPECT_EQ(Data(pBare), nullptr);
        EXPECT_EQ(pBare->GetCategoryUid(), orra::UniIdentity::InvalidUid);
        EXPECT_EQ(pBare->GetName(), L"");
        EXPECT_FALSE(pBare->IsValid());

        orra::OwnerPtrDeleter::ClearDestroyJournal();
        // Destroying the document ends the leftover element, so pLeft and pBare must not be used
        // from here on. The journal was cleared just before, which makes the expected 2 the
        // releases caused by this line.
        m_document.reset();
        EXPECT_EQ(CountOf(orra::OwnerPtrDeleter::GetDestroyJournal(), kDirectionReferenceType), 2u)
            << "the references of the element left behind go with their document";
        // The journal is shared by the whole program. Left on, it would go on collecting names
        // during the tests that follow.
        orra::OwnerPtrDeleter::SetDestroyJournalEnabled(false);
        orra::OwnerPtrDeleter::ClearDestroyJournal();
    }

    // A reference that is no persisted reference is not held: its property stays empty, the object
    // is released once when Create returns, and the dimension is invalid until a reference it can
    // hold is set.
    TEST_F(RadiusDimension, AForeignReferenceIsStoredEmptyAndReleased)
    {
        // Both positions are tried, because target and other are stored and checked separately and
        // each has its own message.
        for (bool foreignTarget : {true, false})
        {
            SCOPED_TRACE(foreignTarget ? "target" : "other");
            kivtest::ClearWarnings();
            orra::OwnerPtrDeleter::SetDestroyJournalEnabled(true);
            orra::OwnerPtrDeleter::ClearDestroyJournal();
            RefPtr foreign(new kivtest::ForeignReference());
            kiv::ITemporaryRadiusDimension* pDimension =
                foreignTarget ? Create(m_planView, std::move(foreign), DirectionRef(Vector3d::Zero))
                              : Create(m_planView, DirectionRef({300, 400, 0}), std::move(foreign));
            // The journal is copied before the setter further down replaces a reference, so the
            // count covers the creation alone. The foreign object must appear exactly once: zero
            // would be a leak, two a double release.
            const std::vector<std::string> released = orra::OwnerPtrDeleter::GetDestroyJournal();
            orra::OwnerPtrDeleter::SetDestroyJournalEnabled(false);
            ASSERT_NE(pDimension, nullptr);
            EXPECT_EQ(CountOf(released, "kivtest::ForeignReference"), 1u);
            const kiv::ITemporaryRadiusDimension* pConst = pDimension;
            EXPECT_EQ(foreignTarget ? pConst->GetTargetRef() : pConst->GetOtherRef(), nullptr);
            // The reference on the opposite side must survive, so that one unusable argument does
            // not cost the dimension the good one.
            EXPECT_NE(foreignTarget ? pConst->GetOtherRef() : pConst->GetTargetRef(), nullptr);
            EXPECT_FALSE(pDimension->IsValid());
            EXPECT_FALSE(Shape(pDimension));
            EXPECT_EQ(Messages(), std::vector<std::wstring>{foreignTarget ? L"pTargetRef为空" : L"pOtherRef为空"});

            // Setting the missing reference recomputes the data at once, so no separate update is
            // needed before the checks. The legs 300 and 400 give the radius 500.
            if (foreignTarget)
                pDimension->SetTargetRef(DirectionRef({300, 400, 0}));
            else
                pDimension->SetOtherRef(DirectionRef(Vector3d::Zero));
            EXPECT_TRUE(pDimension->IsValid());
            EXPECT_NEAR(pDimension->GetValue(), 500.0, 1e-9);
        }
        orra::OwnerPtrDeleter::ClearDestroyJournal();
    }

    // ---- validity ------------------------------------------------------------------------------
    // The middle of the radius line is taken by halves: a valid dimension far out, whose ends sum
    // beyond the largest double, keeps its value text and its four pieces.
    TEST_F(RadiusDimension, AValidDimensionFarOutKeepsItsValueText)
    {
        // The sum of the ends, 2.5e308, would overflow to infinity, as a double ends near 1.8e308.
        // Halved first, they give 0.75e308 + 0.5e308 = 1.25e308, the text position expected below.
        kiv::ITemporaryRadiusDimension* pDimension =
            Create(m_planView, DirectionRef({1.5e308, 0, 0}), DirectionRef({1e308, 0, 0}));
        ASSERT_TRUE(pDimension->IsValid());
        // The tolerance has to suit the size of the numbers. Neighbouring doubles near 1e308 are
        // about 2e292 apart, so 1e293 allows roughly five steps of rounding, while a tolerance
        // such as 1e-9 would demand an exact match.
        EXPECT_NEAR(pDimension->GetValue(), 5e307, 1e293);
        EXPECT_TRUE(kivtest::VectorNear(pDimension->GetTextPosition().GetOrigin(), {1.25e308, 0, 0}, 1e293));
        const auto* pImplementation = static_cast<kiv::TemporaryRadiuDimension*>(
            pDimension->QueryObject(kiv::TemporaryRadiuDimension::ClassType()));
        orra::OwnerPtr<orra::IGraphicsElementShape> opShape = pImplementation->GetElementShape();
        ASSERT_TRUE(opShape);
        EXPECT_EQ(opShape->GetChildCount(), 4);
        EXPECT_TRUE(Messages().empty());
    }

    // Each row builds one dimension and states whether it is valid. The same answer is then
    // expected of drawing, since an invalid dimension gives no shape.
    TEST_F(RadiusDimension, ValidityNeedsBothReferencesDistinctOriginsAndValidData)
    {
        struct Case
        {
            const char* Name;
            std::function<kiv::ITemporaryRadiusDimension*()> Arrange;
            bool Valid;
        };
        const Case cases[] = {
            {"the worked case", [this]() { return CreateWorkedCase(); }, true},
            {"axes that differ are not compared",
             [this]()
             {
                 // The target's frame is built here with an explicit X axis, unlike the frame of
                 // the other reference. Only the origins decide about a radius, so the differing
                 // axes must not make it invalid.
                 return Create(m_elevationView,
                               RefPtr(kiv::ITemporaryDimensionDirectionReference::Create(
                                   orra::Coordinate3d({0, 40, 300}, Vector3d::UnitX))),
                               DirectionRef({0, -10, 0}));
             },
             true},
            {"no target reference",
             [this]()
             {
                 kiv::ITemporaryRadiusDimension* p = CreateWorkedCase();
                 // The dimension starts out valid and loses its reference through the setter,
                 // which accepts an empty pointer. The invalid answer is thus due to the missing
                 // reference and not to a failed creation.
                 p->SetTargetRef(RefPtr());
                 return p;
             },
             false},
            {"no other reference",
             [this]()
             {
                 kiv::ITemporaryRadiusDimension* p = CreateWorkedCase();
                 p->SetOtherRef(RefPtr());
                 return p;
             },
             false},
            {"coincident origins",
             [this]() {
                 return Create(m_elevationView, DirectionRef({0, 0, 300}), DirectionRef({0, 0, 300}));
             },
             false},
            {"origins apart by less than the tolerance",
             [this]() {
                 // The gap of 5e-10 is far above the rounding step of a double near 400, so the
                 // two origins really differ as numbers. They still count as one point because the
                 // gap is below the tolerance.
                 return Create(m_planView, DirectionRef({300, 400, 0}), DirectionRef({300, 400 + 5e-10, 0}));
             },
             false},
            {"no data object",
             [this]()
             {
                 kiv::ITemporaryRadiusDimension* p = CreateWorkedCase();
                 // Takes away the data object while both references stay good, which isolates the
                 // third condition of validity.
                 Implementation(p)->SetDimensionData(orra::OwnerPtr<kiv::TemporaryDimensionData>());
                 return p;
             },
             false},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            kiv::ITemporaryRadiusDimension* pDimension = c.Arrange();
            ASSERT_NE(pDimension, nullptr);
            // Arranging a row may log warnings of its own, for example when a reference is missing
            // during a recomputation. They are dropped here so that the last check speaks only
            // about IsValid and the drawing.
            kivtest::ClearWarnings();
            EXPECT_EQ(pDimension->IsValid(), c.Valid);
            EXPECT_EQ(static_cast<bool>(Shape(pDimension)), c.Valid);
            EXPECT_TRUE(Messages().empty()) << "an invalid dimension draws nothing and logs nothing";
        }
    }

    // ---- the shape -----------------------------------------------------------------------------
    TEST_F(RadiusDimension, TheShapeIsTheLineTheArrowAndTheTextInPlanAndElevation)
    {
        struct Case
        {
            const char* Name;
            bool Elevation;
            Vector3d Target;
            Vector3d Other;
            double ViewScale;
            double Value;
            std::wstring Text;
            Vector3d TextOrigin;
        };
        // In the plan rows the heights 50 and -20 drop out, leaving (300, 400) with length 500 and
        // middle (150, 200, 0). Swapped references keep value and middle and only turn the line
        // round. The text for 12.345 comes from the library's own formatter, because that number
        // sits on a rounding tie whose outcome depends on its binary form.
        const Case cases[] = {
            {"elevation, worked case", true, {0, 40, 300}, {0, -10, 0}, 1.0, 300, L"300.00", {0, 0, 150}},
            {"elevation, view scale 2: the same text",
             true,
             {0, 40, 300},
             {0, -10, 0},
             2.0,
             300,
             L"300.00",
             {0, 0, 150}},
            {"elevation, references swapped", true, {0, -10, 0}, {0, 40, 300}, 1.0, 300, L"300.00", {0, 0, 150}},
            {"elevation, a radius shorter than the arrow", true, {0, 5, 12}, {0, 0, 0}, 1.0, 12, L"12.00", {0, 0, 6}},
            {"plan", false, {300, 400, 50}, {0, 0, -20}, 1.0, 500, L"500.00", {150, 200, 0}},
            {"plan, view scale 2", false, {300, 400, 50}, {0, 0, -20}, 2.0, 500, L"500.00", {150, 200, 0}},
            {"plan, references swapped", false, {0, 0, -20}, {300, 400, 50}, 1.0, 500, L"500.00", {150, 200, 0}},
            {"plan, a radius shorter than the arrow", false, {3, 4, 0}, {0, 0, 0}, 1.0, 5, L"5.00", {1.5, 2, 0}},
            {"plan, a value of more digits",
             false,
             {12.345, 0, 0},
             {0, 0, 0},
             1.0,
             12.345,
             orra::StringUtil::ToWString(12.345, 2),
             {6.1725, 0, 0}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            orra::ModelView* pView = c.Elevation ? m_elevationView : m_planView;
            kiv::ITemporaryRadiusDimension* pDimension =
                Create(pView, DirectionRef(c.Target), DirectionRef(c.Other), c.ViewScale);
            const kiv::TemporaryRadiuDimensionData* pData = Data(pDimension);
            ASSERT_NE(pData, nullptr);
            // The target reference supplies the point on the arc and the other reference the
            // centre, each brought into the work plane. The table holds the unprojected positions,
            // so the projected ones are read from the data.
            const Vector3d center = pData->GetCenterPt(), onArc = pData->GetOnArcPt();
            EXPECT_NEAR(pDimension->GetValue(), c.Value, 1e-9);

            orra::OwnerPtr<orra::IGraphicsElementShape> opShape = Shape(pDimension);
            ASSERT_TRUE(opShape);
            EXPECT_EQ(opShape->GetRenderLayer(), orra::GraphicsRenderLayer::TransientAnnotation);
            EXPECT_FALSE(opShape->GetOptionA());
            EXPECT_FALSE(opShape->GetOptionB());
            EXPECT_FALSE(opShape->GetOptionC());
            ASSERT_EQ(opShape->GetChildCount(), 4);

            // The radius line from the centre, then the two arrow lines, all ending at the point on
            // the arc; model-space curves without line width or style.
            const Vector3d starts[] = {center, pData->GetLeftCornerPt(), pData->GetRightCornerPt()};
            for (int index = 0; index < 3; ++index)
            {
                const orra::ILine3d* pLine = kivtest::LineChild(*opShape, index);
                ASSERT_NE(pLine, nullptr) << index;
                EXPECT_TRUE(VectorNear(pLine->GetStartPoint(), starts[index])) << index;
                EXPECT_TRUE(VectorNear(pLine->GetEndPoint(), onArc)) << index;
                EXPECT_EQ(opShape->GetChild(index)->GetGraphicsStyleId(), orra::ElementId::InvalidID);
            }
            // The arrow's base is 10 wide at view scale 1 and 20 at view scale 2. Taking left
            // minus right also fixes which corner is which, since exchanged corners would turn the
            // sign of the vector.
            EXPECT_TRUE(VectorNear(starts[1] - starts[2], pData->GetBottomDirection() * (10.0 * c.ViewScale)));

            // The text: the radius with two decimals at the middle of the line, reading along it
            // from the centre toward the arc, held at screen size.
            const auto* pTextNode = dynamic_cast<const orra::IGraphicsZoomFree*>(opShape->GetChild(3));
            ASSERT_NE(pTextNode, nullptr);
            const orra::IGraphicsText* pText = kivtest::TextOfZoomFree(pTextNode);
            ASSERT_NE(pText, nullptr);
            EXPECT_EQ(pText->GetText(), c.Text);
            // The height is the same 300 in the rows with view scale 2. The arrow grows with the
            // view scale but the text does not, because its node already holds it at screen size.
            EXPECT_EQ(pText->GetHeight(), 300.0f);
            EXPECT_EQ(pText->GetAnchorAlignment(), orra::AnchorAlignmentType::CenterMiddle);
            EXPECT_EQ(pText->GetFactor(), 1.0f);
            EXPECT_FALSE(pText->GetOptionD());
            EXPECT_EQ(pTextNode->GetGraphicsStyleId(), orra::ElementId::InvalidID);
            const orra::Coordinate3d frame = pTextNode->GetCoordinate();
            EXPECT_TRUE(VectorNear(frame.GetOrigin(), c.TextOrigin));
            // Dividing by the radius makes a unit vector. In the plan row it is (300, 400, 0) /
            // 500 = (0.6, 0.8, 0), and with the references swapped it becomes (-0.6, -0.8, 0), so
            // the reading direction follows the roles of the two references.
            EXPECT_TRUE(VectorNear(frame.GetX(), (onArc - center) / c.Value));
            EXPECT_TRUE(VectorNear(frame.GetZ(), -pView->GetViewDirection()));
            // The position reported to callers must be the frame that is actually drawn, so a
            // change to how one is computed has to reach the other.
            EXPECT_TRUE(orra::Coordinate3d::IsEqual(pDimension->GetTextPosition(), frame));
        }
        EXPECT_TRUE(Messages().empty());
    }

    // No piece of the radius shape gets a line width: drawing adds no element to the document.
    TEST_F(RadiusDimension, DrawingAddsNothingToTheDocument)
    {
        kiv::ITemporaryRadiusDimension* pDimension = CreateWorkedCase();
        const size_t elements = m_document->GetElementCount();
        // Drawn several times, since an element added on each redraw would make the document grow
        // steadily. The count taken before the loop must still hold after the other view has been
        // drawn too.
        for (int i = 0; i < 3; ++i)
            m_document->Draw(m_elevationView);
        EXPECT_NE(m_elevationView->GetViewElementShape(pDimension->GetElementId()), nullptr);
        m_document->Draw(m_planView);
        EXPECT_EQ(m_planView->GetViewElementShape(pDimension->GetElementId()), nullptr) << "only in its own view";
        EXPECT_EQ(m_document->GetElementCount(), elements);
    }

    // Makes one host call fail per row and compares the complete list of warnings with the
    // functions that raised them. A single missing piece must empty the whole shape, so a
    // dimension never appears without its arrow or text.
    TEST_F(RadiusDimension, EachFailureWhileDrawingGivesAnEmptyShapeWithItsWarnings)
    {
        struct Case
        {
            const char* Name;
            std::function<void()> Arrange;
            std::vector<std::wstring> Expected;
            // Names the function behind each warning, in the same order as Expected. The message
            // alone does not suffice, as the row without a zoom-free node logs the same text from
            // three nested functions, innermost first.
            std::vector<std::wstring> Functions;
        };
        const std::wstring shape = L"kiv::TemporaryRadiuDimension::GetElementShape";
        // The numbers given to SetCreateFailsAtCall follow the drawing order: call 1 is the radius
        // line, 2 the first arrow line and 3 the second. Changing that order in the drawing code
        // moves these failures to other pieces.
        const Case cases[] = {
            {"no shape", [] { orra::IGraphicsElementShape::SetCreateFails(true); }, {L"opRadiusGrep为空"}, {shape}},
            {"no node for the radius line",
             [] { orra::IGraphicsCurve3d::SetCreateFailsAtCall(1); },
             {L"opLine为空"},
             {shape}},
            {"no node for the first arrow line",
             [] { orra::IGraphicsCurve3d::SetCreateFailsAtCall(2); },
             {L"opArrow1为空"},
             {shape}},
            {"no node for the second arrow line",
             [] { orra::IGraphicsCurve3d::SetCreateFailsAtCall(3); },
             {L"opArrow2为空"},
             {shape}},
            {"no radius line", [] { orra::ILine3d::SetCreateFailsAtCall(1); }, {L"opLine为空"}, {shape}},
            {"no first arrow line", [] { orra::ILine3d::SetCreateFailsAtCall(2); }, {L"opArrow1为空"}, {shape}},
            {"no second arrow line", [] { orra::ILine3d::SetCreateFailsAtCall(3); }, {L"opArrow2为空"}, {shape}},
            {"neither arrow line: the first is reported",
             []
             {
                 // The second line object is the first arrow's and the third curve node is the
                 // second arrow's, so both arrow pieces end up missing. Only the first is
                 // reported, because the checks run in order and drawing stops at the first empty
                 // piece.
                 orra::ILine3d::SetCreateFailsAtCall(2);
                 orra::IGraphicsCurve3d::SetCreateFailsAtCall(3);
             },
             {L"opArrow1为空"},
             {shape}},
            {"no text",
             [] { orra::IGraphicsText::SetCreateFailsAtCall(1); },
             {L"opText为空", L"opZoomFreeText为空"},
             {L"CreateGraphicsText", shape}},
            {"no zoom-free node for the text",
             [] { orra::IGraphicsZoomFree::SetCreateFails(true); },
             {L"opZoomFreeText为空", L"opZoomFreeText为空", L"opZoomFreeText为空"},
             {L"kiv::TemporaryDimensionGraphicsUtils::CreateZoomFree", L"CreateGraphicsText", shape}},
        };
        // One dimension serves all rows. Failed builds must therefore leave nothing behind in it,
        // which the successful build at the end of each pass confirms.
        kiv::ITemporaryRadiusDimension* pDimension = CreateWorkedCase();
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            kivtest::ClearWarnings();
            c.Arrange();
            EXPECT_FALSE(Shape(pDimension));
            EXPECT_EQ(Messages(), c.Expected);
            std::vector<std::wstring> functions;
            for (const orra::DebugWarning& warning : kivtest::Warnings())
                functions.push_back(warning.Function);
            EXPECT_EQ(functions, c.Functions);
            // Clears the switches before the check that drawing works again. It also keeps a
            // failure armed for this row from reaching the next one.
            kivtest::ResetHostFailureSwitches();
            EXPECT_TRUE(Shape(pDimension)) << "the next build, with the host sound again, draws";
        }
    }

    // Both arrow lines are made before either is looked at: with the first one's line missing,
    // the second one's node is still made.
    TEST_F(RadiusDimension, BothArrowLinesAreMadeBeforeEitherIsTested)
    {
        kiv::ITemporaryRadiusDimension* pDimension = CreateWorkedCase();
        // Made before the line switch is armed, so that this line neither fails nor uses up one of
        // the counted calls.
        orra::OwnerPtr<orra::ILine3d> opLine = orra::ILine3d::Create(Vector3d::Zero, Vector3d::UnitX);
        orra::ILine3d::SetCreateFailsAtCall(2);
        // Call 4 is chosen so that the test's own call after the drawing hits it. Had drawing
        // stopped right after the first arrow line, only two nodes would have been requested, the
        // test's call would be the third, and it would succeed instead of failing.
        orra::IGraphicsCurve3d::SetCreateFailsAtCall(4);
        EXPECT_FALSE(Shape(pDimension));
        EXPECT_EQ(Messages(), std::vector<std::wstring>{L"opArrow1为空"});
        // Three curve nodes were asked for (the radius line and both arrow lines): the next is the fourth.
        EXPECT_FALSE(orra::IGraphicsCurve3d::Create(opLine.get()));
        // The switch fails one call only. The fifth succeeds, which shows that the failure before
        // it came from the count and not from an unusable line.
        EXPECT_TRUE(orra::IGraphicsCurve3d::Create(opLine.get()));
    }

    // ---- value and text position ---------------------------------------------------------------
    // Neither consults validity: they answer from the data as it was last computed.
    TEST_F(RadiusDimension, ValueAndTextPositionAnswerFromTheDataWhateverTheValidity)
    {
        // The centre follows a wall's first point; moved onto the arc point without an update, the
        // references meet, while the data still holds the radius computed before.
        orra::PlainElement* pPost = kivtest::CreateWallLikeElement(*m_document, {0, 0, 0}, {0, 0, 10});
        kiv::ITemporaryRadiusDimension* pDimension =
            Create(m_planView, DirectionRef({300, 400, 0}), Following(pPost->GetElementId()));
        // Moves the element without a regeneration or update. The live reference now answers (300,
        // 400, 0), the same as the arc point, while the stored data still has the centre at (0, 0,
        // 0).
        m_document->SetElementPosition(pPost->GetElementId(), {{300, 400, 0}, {300, 400, 10}});
        kivtest::ClearWarnings();
        // Validity asks the references for their present origins, so it turns false at once. The
        // value and the text position read the stored points and still give 500 and the old
        // middle.
        EXPECT_FALSE(pDimension->IsValid());
        EXPECT_FALSE(Shape(pDimension));
        EXPECT_NEAR(pDimension->GetValue(), 500.0, 1e-9);
        EXPECT_TRUE(VectorNear(pDimension->GetTextPosition().GetOrigin(), {150, 200, 0}));
        EXPECT_TRUE(Messages().empty());

        // Recomputed, the data is cleared: the value is 0 and the text sits at the origin, finite.
        pDimension->Update();
        EXPECT_FALSE(Data(pDimension)->GetIsValid());
        EXPECT_EQ(pDimension->GetValue(), 0.0);
        const orra::Coordinate3d cleared = pDimension->GetTextPosition();
        // A radius of zero has no direction to normalise. Without separate treatment the axes
        // could become not-a-number, which a comparison of the origin alone would not reveal.
        EXPECT_TRUE(kivtest::IsFinite(cleared));
        EXPECT_TRUE(VectorNear(cleared.GetOrigin(), Vector3d::Zero));
        EXPECT_TRUE(Messages().empty());
    }

    TEST_F(RadiusDimension, WithoutDataOrTextTheReadingsWarn)
    {
        kiv::ITemporaryRadiusDimension* pDimension = CreateWorkedCase();
        // Only the text is made to fail while the data stays good. This separates the warnings of
        // building the text from the single warning for missing data checked further down.
        orra::IGraphicsText::SetCreateFails(true);
        EXPECT_TRUE(orra::Coordinate3d::IsEqual(pDimension->GetTextPosition(), orra::Coordinate3d()));
        // The extra parentheses are needed because the preprocessor would take the comma inside
        // the braces as a separator between macro arguments.
        EXPECT_EQ(Messages(), (std::vector<std::wstring>{L"opText为空", L"opZoomFreeText为空"}));
        EXPECT_EQ(kivtest::Warnings().back().Function, L"kiv::TemporaryRadiuDimension::GetTextPosition");
        kivtest::ResetHostFailureSwitches();

        kivtest::ClearWarnings();
        Implementation(pDimension)->SetDimensionData(orra::OwnerPtr<kiv::TemporaryDimensionData>());
        EXPECT_EQ(pDimension->GetValue(), 0.0);
        EXPECT_TRUE(orra::Coordinate3d::IsEqual(pDimension->GetTextPosition(), orra::Coordinate3d()));
        EXPECT_FALSE(pDimension->IsValid());
        EXPECT_FALSE(Shape(pDimension));
        // Two warnings for four calls: GetValue and GetTextPosition each report the missing data,
        // while IsValid and the drawing treat it as an ordinary invalid state and stay silent.
        EXPECT_EQ(Messages(), std::vector<std::wstring>(2, L"pDimensionData为空"));
    }

    // ---- what recomputes and what marks --------------------------------------------------------
    TEST_F(RadiusDimension, WhichOperationsRecomputeAndWhichMark)
    {
        struct Case
        {
            const char* Name;
            std::function<void(kiv::ITemporaryRadiusDimension*)> Act;
            bool Recomputes;
            bool Marks;
        };
        const Case cases[] = {
            {"SetTargetRef",
             [](kiv::ITemporaryRadiusDimension* p) {
                 // Sets a reference equal to the one already there. The recomputation and the mark
                 // must happen anyway, so the setter does not skip its work when the position is
                 // unchanged.
                 p->SetTargetRef(DirectionRef({0, 40, 300}));
             },
             true, true},
            {"SetOtherRef",
             [](kiv::ITemporaryRadiusDimension* p) {
                 p->SetOtherRef(DirectionRef({0, -10, 0}));
             },
             true, true},
            {"Update", [](kiv::ITemporaryRadiusDimension* p) { p->Update(); }, true, false},
            {"UpdateByTargetElementChanged",
             [](kiv::ITemporaryRadiusDimension* p) { Implementation(p)->UpdateByTargetElementChanged(); }, true, true},
            {"SetDrivedType",
             [](kiv::ITemporaryRadiusDimension* p)
             { p->SetDrivedType(kiv::TemporaryDimensionDrivedType::WithGripPoints); },
             false, false},
            {"SetTargetElementId", [](kiv::ITemporaryRadiusDimension* p) { p->SetTargetElementId(orra::ElementId(3)); },
             false, false},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            kiv::ITemporaryRadiusDimension* pDimension = CreateWorkedCase();
            // Fetched before the operation and used after it. This works because a recomputation
            // fills the existing data object in place; if it put a new object there, this pointer
            // would be left dangling.
            const kiv::TemporaryRadiuDimensionData* pData = Data(pDimension);
            // Creation has already written the data once, so the records are cleared after it and
            // before the operation under test. The marks are cleared for the same reason.
            orra::NdbDataChangeUtils::ClearRecords();
            Regenerator().ClearMarks();
            c.Act(pDimension);
            // One recomputation: the clear and the store, eight notified writes each.
            EXPECT_EQ(orra::NdbDataChangeUtils::GetKindsFor(pData).size(), c.Recomputes ? 2u * 8u * 3u : 0u);
            EXPECT_EQ(MarksOf(pDimension), c.Marks ? 1 : 0);
            EXPECT_TRUE(pData->GetIsValid());
            EXPECT_TRUE(Messages().empty());
        }
    }

    // The non-const getters are write marks on the dimension (validation and pre-change, no
    // store); the const getters touch nothing.
    TEST_F(RadiusDimension, TheNonConstGettersMarkTheDimensionForAWrite)
    {
        kiv::ITemporaryRadiusDimension* pDimension = CreateWorkedCase();
        const orra::NdbObject* pObject = Implementation(pDimension);
        const kiv::ITemporaryRadiusDimension* pConst = pDimension;
        orra::NdbDataChangeUtils::ClearRecords();
        // One call of each pair is non-const and one is const. Two non-const calls leave two
        // records each, four in total, and a const getter that also marked would make the list
        // longer.
        EXPECT_EQ(pDimension->GetTargetRef(), pConst->GetTargetRef());
        EXPECT_EQ(pDimension->GetOtherRef(), pConst->GetOtherRef());
        EXPECT_EQ(orra::NdbDataChangeUtils::GetKindsFor(pObject),
                  (std::vector<orra::NdbChangeKind>{orra::NdbChangeKind::Validate, orra::NdbChangeKind::PreChange,
                                                    orra::NdbChangeKind::Validate, orra::NdbChangeKind::PreChange}));
    }

    // ---- following the measured element -------------------------------------------------------
    TEST_F(RadiusDimension, WithATargetElementMovingItRerunsTheUpdateOnceAndMarksOnce)
    {
        orra::PlainElement* pArcWall = kivtest::CreateWallLikeElement(*m_document, {300, 400, 0}, {300, 500, 0});
        const orra::ElementId wallId = pArcWall->GetElementId();
        // Both dimensions measure the same wall from the same centre, but only the first is given
        // the wall as its target element. The second serves as the control: its reference sees the
        // move too, yet nothing makes it recompute.
        kiv::ITemporaryRadiusDimension* pFollowing =
            Create(m_planView, Following(wallId), DirectionRef(Vector3d::Zero));
        kiv::ITemporaryRadiusDimension* pStill = Create(m_planView, Following(wallId), DirectionRef(Vector3d::Zero));
        pFollowing->SetTargetElementId(wallId);
        // Regenerates once before the move, so that what creation left pending is settled. The
        // journals are cleared after this, and what they hold at the end belongs to the move
        // alone.
        m_document->Regenerate();
        EXPECT_NEAR(pFollowing->GetValue(), 500.0, 1e-9);
        const kiv::ITemporaryRadiusDimension* pConst = pFollowing;
        // Kept only to compare addresses later. The object is replaced during the update and must
        // not be read through this pointer afterwards.
        const kiv::ITemporaryDimensionReference* pTargetBefore = pConst->GetTargetRef();
        Regenerator().ClearJournals();
        PositioningReferenceDouble::CloneCount() = 0;
        kivtest::ClearWarnings();

        // The wall's first point goes from (300, 400, 0) to (600, 800, 0), so the radius to the
        // fixed centre doubles from 500 to 1000.
        m_document->SetElementPosition(wallId, {{600, 800, 0}, {600, 900, 0}});
        m_document->Regenerate();

        EXPECT_NEAR(pFollowing->GetValue(), 1000.0, 1e-9);
        EXPECT_TRUE(VectorNear(Data(pFollowing)->GetOnArcPt(), {600, 800, 0}));
        EXPECT_NE(pConst->GetTargetRef(), pTargetBefore) << "the references are replaced by copies";
        // The counter covers positioning doubles only. The followed dimension has one of them, its
        // target, so a single copy also shows that the update ran once and that the control
        // dimension was left alone.
        EXPECT_EQ(PositioningReferenceDouble::CloneCount(), 1);
        const std::vector<orra::RegenExecutionRecord>& executions = Regenerator().GetExecutions();
        EXPECT_EQ(std::count_if(executions.begin(), executions.end(),
                                [&](const orra::RegenExecutionRecord& r)
                                { return r.OutputId == Implementation(pFollowing)->GetTargetElementUpdateRdId(); }),
                  1);
        EXPECT_EQ(MarksOf(pFollowing), 1);
        // Without a target element id nothing follows.
        EXPECT_NEAR(pStill->GetValue(), 500.0, 1e-9);
        EXPECT_EQ(MarksOf(pStill), 0);
        EXPECT_TRUE(Messages().empty());
    }

    TEST_F(RadiusDimension, RegenerationInputsOnlyWithATargetElement)
    {
        orra::PlainElement* pCentre = kivtest::CreateWallLikeElement(*m_document, {0, 0, 0}, {0, 10, 0});
        kiv::ITemporaryRadiusDimension* pDimension =
            Create(m_planView, Following(m_wall->GetElementId()), Following(pCentre->GetElementId()));
        // Both references follow elements, yet no input is reported. It is the target element id
        // that switches the following on, not the kind of reference.
        EXPECT_TRUE(InputsOf(pDimension).empty());

        pDimension->SetTargetElementId(m_wall->GetElementId());
        // The order is part of the expectation: the target element's shape, then the four ids of
        // the model view, then what the references depend on, target before other. Without the
        // last entry a move of the centre's element would not rerun the update.
        EXPECT_EQ(InputsOf(pDimension),
                  (std::vector<RegenDataId>{
                      m_wall->GetElementModelShape()->GetGraphicsElementShapeRdId(), m_planView->GetFirstViewRdId(),
                      m_planView->GetSecondViewRdId(), m_planView->GetThirdViewRdId(), m_planView->GetFourthViewRdId(),
                      RegenDataId(m_wall->GetElementId(), 7001, -1), RegenDataId(pCentre->GetElementId(), 7001, -1)}));
        EXPECT_TRUE(Messages().empty());
    }

    TEST_F(RadiusDimension, AnUpdateWhoseCopyFailsChangesNothing)
    {
        // Only the target can be made to fail, because the switch belongs to the positioning
        // double. The other is a direction reference, so the test also shows that a good second
        // reference is not exchanged when the first cannot be copied.
        kiv::ITemporaryRadiusDimension* pDimension =
            Create(m_planView, Following(m_wall->GetElementId()), DirectionRef({100, 20, 0}));
        const kiv::ITemporaryRadiusDimension* pConst = pDimension;
        const kiv::ITemporaryDimensionReference* pTarget = pConst->GetTargetRef();
        const kiv::ITemporaryDimensionReference* pOther = pConst->GetOtherRef();
        kivtest::ClearWarnings();
        Regenerator().ClearMarks();
        orra::NdbDataChangeUtils::ClearRecords();

        PositioningReferenceDouble::FailClones() = true;
        Implementation(pDimension)->UpdateByTargetElementChanged();
        EXPECT_EQ(Messages(), std::vector<std::wstring>{L"newRef为空"});
        EXPECT_EQ(kivtest::Warnings().back().Function, L"kiv::TemporaryRadiuDimension::UpdateByTargetElementChanged");
        // Both pointers are unchanged, so no reference is replaced until the copies are known to
        // exist. Swapping them one at a time could leave the dimension with one new and one old
        // reference.
        EXPECT_EQ(pConst->GetTargetRef(), pTarget);
        EXPECT_EQ(pConst->GetOtherRef(), pOther);
        EXPECT_TRUE(orra::NdbDataChangeUtils::GetKindsFor(Data(pDimension)).empty());
        // No mark either: the data did not change, so dependents must not be told that it did.
        EXPECT_EQ(MarksOf(pDimension), 0);

        // A dimension without a document has nothing to follow.
        kivtest::ClearWarnings();
        // Built on the stack and never given to an element, so it has no document. The update must
        // stop at that check, before it needs the references, which are empty here as well.
        kiv::TemporaryRadiuDimension unattached;
        unattached.UpdateByTargetElementChanged();
        EXPECT_EQ(Messages(), std::vector<std::wstring>{L"pDoc为空"});
    }

    // ---- identity, queries, reports ------------------------------------------------------------
    TEST_F(RadiusDimension, ReportsTheViewTheTargetElementThenTheReferencesElements)
    {
        orra::PlainElement* pCentre = kivtest::CreateWallLikeElement(*m_document, {0, 0, 0}, {0, 10, 0});
        kiv::ITemporaryRadiusDimension* pDimension =
            Create(m_planView, Following(m_wall->GetElementId()), Following(pCentre->GetElementId()));
        kiv::ITemporaryRadiusDimension* pDirections = CreateWorkedCase();
        struct Case
        {
            const char* Name;
            kiv::ITemporaryRadiusDimension* Dimension;
            std::vector<orra::ElementId> Expected;
        };
        pDimension->SetTargetElementId(m_wall->GetElementId());
        const Case cases[] = {
            {"positioning references and a target element",
             pDimension,
             {m_planView->GetElementId(), m_wall->GetElementId(), m_wall->GetElementId(), pCentre->GetElementId()}},
            {"direction references point at no element", pDirections, {m_elevationView->GetElementId()}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            // A fresh collector for each row, since identifiers are added to what it already
            // holds.
            orra::ElementIdsCollector collector;
            Implementation(c.Dimension)->ReportReferencedElementIds(collector);
            EXPECT_EQ(collector.GetElementIds(), c.Expected);
        }
    }

    // What is the radius kind's own in the answers every kind gives: its names, its class, and no
    // other kind's interface; the owner's name and host element as for every kind.
    TEST_F(RadiusDimension, AnswersAsARadiusDimensionOfItsElement)
    {
        kiv::ITemporaryRadiusDimension* pDimension = CreateWorkedCase();
        kiv::TemporaryRadiuDimension* pImplementation = Implementation(pDimension);
        ASSERT_NE(pImplementation, nullptr);
        struct Row
        {
            const char* Name;
            const void* Expected;
        };
        // The answers are compared as untyped addresses. With several base classes the address of
        // one object can differ from base to base, so each row casts to exactly the class it asks
        // for. A null name, the other kinds and the separate data class must give null.
        const Row rows[] = {
            {nullptr, nullptr},
            {kiv::TemporaryRadiuDimension::ClassType(), pImplementation},
            {kiv::ITemporaryRadiusDimension::ClassType(), pDimension},
            {kiv::ITemporaryDimension::ClassType(), static_cast<kiv::ITemporaryDimension*>(pDimension)},
            {kiv::IEntity::ClassType(), static_cast<kiv::IEntity*>(pDimension)},
            {kiv::TemporaryDimensionBase::ClassType(), static_cast<kiv::TemporaryDimensionBase*>(pImplementation)},
            {orra::IExternalObject::ClassType(), static_cast<orra::IExternalObject*>(pImplementation)},
            {kiv::ITemporaryLengthDimension::ClassType(), nullptr},
            {kiv::ITemporaryArcDimension::ClassType(), nullptr},
            {kiv::TemporaryRadiuDimensionData::ClassType(), nullptr},
        };
        // A null name cannot be printed as text, so the failure message uses the word null for
        // that row.
        for (const Row& row : rows)
            EXPECT_EQ(pDimension->QueryObject(row.Name), row.Expected) << (row.Name ? row.Name : "null");
        EXPECT_STREQ(pImplementation->ObjectKind(), "kiv::TemporaryRadiuDimension");
        EXPECT_EQ(pImplementation->GetClassGuid(), kiv::TemporaryRadiuDimension::GetClassId().GetGuid());
        EXPECT_EQ(kiv::ITemporaryArcDimension::Get(pDimension->GetOwnerElement()), nullptr);

        orra::IElement* pElement = pDimension->GetOwnerElement();
        // The name and the host are set on the element and the document, not on the dimension. The
        // dimension keeps no copy of its own and must pass on what its owner says.
        pElement->GetBasicInformation()->SetName(L"半径");
        m_document->SetElementHostId(pElement->GetElementId(), m_wall->GetElementId());
        EXPECT_EQ(pDimension->GetName(), L"半径");
        EXPECT_EQ(pDimension->GetHostElementIds(), std::vector<orra::ElementId>{m_wall->GetElementId()});
    }

    // ---- the host's copy -----------------------------------------------------------------------
    TEST_F(RadiusDimension, AHostCopyKeepsReferencesAndEveryPoint)
    {
        // View scale 2 is used so that the copied scale can be told from the 1.0 that the other
        // worked cases use.
        kiv::ITemporaryRadiusDimension* pDimension = CreateWorkedCase(2.0);
        kiv::TemporaryRadiuDimension* pSource = Implementation(pDimension);
        orra::OwnerPtr<orra::NdbObject> opCopy = orra::NdbObjectCopyUtils::CopyObject(pSource);
        ASSERT_TRUE(opCopy);
        orra::OwnerPtr<kiv::TemporaryRadiuDimension> opDimension =
            orra::DynamicOwnerCast<kiv::TemporaryRadiuDimension>(opCopy);
        ASSERT_TRUE(opDimension);
        // The plain pointer stays usable after the owner is moved into an element further down, as
        // the object itself does not move.
        kiv::TemporaryRadiuDimension* pCopy = opDimension.get();

        const kiv::ITemporaryRadiusDimension* pConstCopy = pCopy;
        const kiv::ITemporaryRadiusDimension* pConstSource = pDimension;
        ASSERT_NE(pConstCopy->GetTargetRef(), nullptr);
        // Different addresses show that the copy owns references of its own. Sharing them would
        // have two dimensions destroy the same object.
        EXPECT_NE(pConstCopy->GetTargetRef(), pConstSource->GetTargetRef());
        // No document is passed because a direction reference carries its own coordinate and needs
        // none to answer.
        EXPECT_TRUE(orra::Coordinate3d::IsEqual(pConstCopy->GetOtherRef()->GetReferenceCoordinate(nullptr),
                                                pConstSource->GetOtherRef()->GetReferenceCoordinate(nullptr)));
        EXPECT_EQ(pCopy->kiv::TemporaryDimensionBase::GetModelViewId(), m_elevationView->GetElementId());
        EXPECT_EQ(pCopy->GetViewScale(), 2.0);
        const kiv::TemporaryRadiuDimensionData* pData = Data(pCopy);
        const kiv::TemporaryRadiuDimensionData* pSourceData = Data(pDimension);
        ASSERT_NE(pData, nullptr);
        using RadiusData = kiv::TemporaryRadiuDimensionData;
        // Goes through the getters by member pointer and compares exactly, without a tolerance,
        // because the points are copied and not computed again. A point added to the data needs
        // its getter in this list to be covered.
        for (const Vector3d& (RadiusData::*get)() const :
             {&RadiusData::GetCenterPt, &RadiusData::GetOnArcPt, &RadiusData::GetBottomDirection,
              &RadiusData::GetLeftCornerPt, &RadiusData::GetRightCornerPt, &RadiusData::GetViewDirection,
              &RadiusData::GetRightDirection})
            EXPECT_EQ((pData->*get)(), (pSourceData->*get)());
        // The flag lies in the data base's schema only: the copy is invalid until its next update.
        EXPECT_FALSE(pData->GetIsValid());
        EXPECT_FALSE(pCopy->IsValid());
        // The value is right although the copy counts as invalid, because GetValue reads the
        // stored points and ignores the flag.
        EXPECT_NEAR(pCopy->GetValue(), 300.0, 1e-9);

        // The copy belongs to no document until an element takes it over. This is done before
        // Update, which has to find the model view from its stored id.
        orra::IGenericElement* pElement = orra::IGenericElement::Create(
            m_document.get(), orra::OwnerPtr<orra::IExternalObject>(std::move(opDimension)),
            kiv::TemporaryRadiuDimension::GetClassId().GetGuid(), orra::ElementCreationOptions::Normal,
            orra::GuidUtils::GetInvalid(), false);
        ASSERT_NE(pElement, nullptr);
        pCopy->Update();
        EXPECT_TRUE(pCopy->IsValid());
        // The arc point is (0, 0, 300). At view scale 2 the arrow reaches 40 back along the line,
        // giving height 260, and its half width is 10, giving X = 10. At view scale 1 the same
        // corner would lie at (5, 0, 280), so this also shows that the copied scale is used.
        EXPECT_TRUE(VectorNear(Data(pCopy)->GetLeftCornerPt(), {10, 0, 260}));
    }
}
