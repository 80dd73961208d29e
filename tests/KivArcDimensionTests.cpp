// The arc dimension and the three-point arc dimension: creation through the exported interfaces
// and its failures, validity, the drawn shape and its styles, value and text position of invalid
// dimensions, which setters recompute and which mark, the update after the measured element
// moved, reports, identity answers and the host's copy. Each test runs for both kinds.
#include <gtest/gtest.h>

#include "KivArcDimensionTestKit.h"
#include "KivDimensionKindChecks.h"
#include "KivReferenceDoubles.h"
#include "KivVectorNear.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "KivTemporaryDimensionCommonUtils.h"
#include "KivTemporaryDimensionComponents.h"
#include "KivTemporaryLengthDimensionData.h"
#include "OrraArc3d.h"
#include "OrraGraphicsCurve3d.h"
#include "OrraGraphicsElementShape.h"
#include "OrraGraphicsText.h"
#include "OrraGraphicsZoomFree.h"
#include "OrraLine3d.h"
#include "OrraNdbUtils.h"

namespace
{
    using kivtest::ArcKind;
    using kivtest::Messages;
    using kivtest::PointRef;
    using kivtest::PositioningReferenceDouble;
    using kivtest::ReferencePtr;
    using kivtest::VectorNear;
    using kivtest::VertexRef;
    using orra::Vector3d;

    // The class name under which the destroy journal lists released references. The refusal test
    // makes its references with PointRef, so they are all counted under this one name. The journal
    // is searched by this text, so it has to change together with the name the class reports, or
    // the counts below no longer match.
    const char* const kDirectionReferenceType = "kiv::TemporaryDimensionDirectionReference";
    // Component of a unit vector half-way between two axes, about 0.7071, since h * h + h * h = 1.
    // The shape test writes its 45 degree directions with it: (h, h, 0) points right and up in
    // plan, (h, 0, h) does the same in elevation.
    const double h = std::sqrt(0.5);

    // Adds to the kit's fixture what these tests count or build: styles in the document,
    // regeneration marks, references that follow an element, freshly built shapes. Following and
    // MarksOf share their names with free functions in kivtest, so their bodies must qualify the
    // call; unqualified, the name would find the member itself.
    class ArcDimension : public kivtest::ArcDimensionTest
    {
    protected:
        void TearDown() override
        {
            // The switch is shared by all tests of the process, not held by the fixture. A test
            // that ends between switching it on and off again would otherwise leave copying broken
            // for the tests after it.
            PositioningReferenceDouble::FailClones() = false;
            ArcDimensionTest::TearDown();
        }

        // Counts the styles of the whole document, including those of dimensions drawn earlier in
        // the same test. The tests therefore compare with a count taken beforehand and not with a
        // fixed number.
        size_t StyleCount() const { return m_document->GetGraphicsStyleIds().size(); }

        // A reference following the first control point of an element, Z along world Z.
        ReferencePtr Following(const orra::ElementId& element)
        {
            return kivtest::Following(*m_document, element, Vector3d::UnitZ);
        }

        int MarksOf(const kiv::ITemporaryDimension* pDimension)
        {
            return kivtest::MarksOf(Regenerator(), *Base(pDimension));
        }

        // The shape the dimension builds now.
        static orra::OwnerPtr<orra::IGraphicsElementShape> ShapeOf(const kiv::ITemporaryDimension* pDimension)
        {
            // Builds anew on each call and hands the shape to the caller. A successful build also
            // changes the document: it adds the two slash styles and drops those of the
            // dimension's previous build. Calling it just to look at the shape can therefore shift
            // a style count.
            return Base(pDimension)->GetElementShape();
        }
    };

    using kivtest::ChildAs;
    using kivtest::CountOf;

    // ---- creation ------------------------------------------------------------------------------
    TEST_F(ArcDimension, CreationFillsTheElementAndSetsNothingElse)
    {
        for (ArcKind kind : kivtest::kArcKinds)
        {
            SCOPED_TRACE(kivtest::NameOf(kind));
            // A reference keeps the dimension id it had.
            ReferencePtr first = PointRef(kind == ArcKind::Arc ? Vector3d(0, 100, 0) : Vector3d(100, 0, 0));
            // The id has to be set before the hand-over, because the pointer is empty once it has
            // been moved into CreateQuarter. 77 differs from the invalid id the other references
            // report, so a reference that was rebuilt on the way in would show.
            first->SetTemporaryDimensionId(orra::ElementId(77));
            const size_t elementsBefore = m_document->GetElementCount();
            // The scale 1.5 differs from CreateQuarter's default of 1.0, so the check on
            // GetViewScale below fails if the argument gets lost between the interface and the
            // dimension.
            kiv::ITemporaryDimension* pDimension = CreateQuarter(kind, m_planView, std::move(first), 1.5);
            ASSERT_NE(pDimension, nullptr);
            EXPECT_FALSE(first);
            EXPECT_EQ(m_document->GetElementCount(), elementsBefore + 1);

            orra::IElement* pElement = pDimension->GetOwnerElement();
            ASSERT_NE(pElement, nullptr);
            EXPECT_EQ(kiv::ITemporaryDimension::Get(pElement), pDimension);
            if (kind == ArcKind::Arc)
                EXPECT_EQ(kiv::ITemporaryArcDimension::Get(pElement), pDimension);
            else
                EXPECT_EQ(kiv::ITemporaryArcBy3PtsDimension::Get(pElement), pDimension);
            EXPECT_EQ(pDimension->GetElementId(), pElement->GetElementId());
            EXPECT_EQ(pDimension->GetCategoryUid(), kiv::BuiltInCategoryUniIdentities::BICU_TEMPORARY_DIMENSION);
            EXPECT_EQ(pDimension->GetType(), kiv::TemporaryDimensionType::Arc);
            EXPECT_EQ(pDimension->GetModelViewId(), m_planView->GetElementId());
            EXPECT_EQ(pDimension->GetDrivedType(), kiv::TemporaryDimensionDrivedType::Default);
            EXPECT_EQ(pDimension->GetTargetElementId(), orra::ElementId::InvalidID);
            EXPECT_EQ(Base(pDimension)->GetViewScale(), 1.5);
            kivtest::ExpectDimensionComponents(pElement);
            // ReferencesOf puts the reference given to CreateQuarter at index 0 for both kinds:
            // the target of the arc, the start of the three points. That is why index 0 carries
            // the id 77 and the loop over the others starts at 1.
            const std::vector<const kiv::ITemporaryDimensionReference*> references = ReferencesOf(pDimension);
            EXPECT_EQ(references[0]->GetTemporaryDimensionId(), orra::ElementId(77));
            for (size_t i = 1; i < references.size(); ++i)
                EXPECT_EQ(references[i]->GetTemporaryDimensionId(), orra::ElementId::InvalidID);
            EXPECT_TRUE(pDimension->IsValid());
            EXPECT_NEAR(pDimension->GetValue(), 90.0, 1e-9);
        }
        EXPECT_TRUE(Messages().empty());
    }

    TEST_F(ArcDimension, CreationFailuresWarnAndReleaseTheReferencesOnce)
    {
        // One refused creation. Arrange prepares the document, NullView and EmptyReference choose
        // the argument left out, and Expected holds the warning and two counts: references
        // released by the call and elements left behind. An arc without a view releases both its
        // references (2, 0); without its target there is one left to release (1, 0); without basic
        // information the element stays and keeps its references (0, 1).
        struct Case
        {
            const char* Name;
            ArcKind Kind;
            std::function<void(orra::Document&)> Arrange;
            bool NullView;
            int EmptyReference; // -1: none
            kivtest::RefusedCreation Expected;
        };
        auto none = [](orra::Document&) {};
        // Creation must work again after the case that uses this: the case without basic
        // information comes next and counts on an element coming into being.
        auto noElement = [](orra::Document& doc) { doc.SetGenericElementCreationFails(true); };
        auto noInformation = [](orra::Document& doc) { doc.SetNextElementWithoutBasicInformation(true); };
        const Case cases[] = {
            {"arc: no view", ArcKind::Arc, none, true, -1, {L"pModelView为空", 2, 0}},
            {"arc: no target reference", ArcKind::Arc, none, false, 0, {L"targetRef为空", 1, 0}},
            {"arc: no other reference", ArcKind::Arc, none, false, 1, {L"otherRef为空", 1, 0}},
            {"arc: no generic element", ArcKind::Arc, noElement, false, -1, {L"创建IGenericElement失败", 2, 0}},
            {"arc: no basic information",
             ArcKind::Arc,
             noInformation,
             false,
             -1,
             {L"pBasicInformation is nullptr", 0, 1}},
            {"three points: no view", ArcKind::ThreePoint, none, true, -1, {L"pModelView为空", 3, 0}},
            {"three points: no start reference", ArcKind::ThreePoint, none, false, 0, {L"opStartRef为空", 2, 0}},
            {"three points: no end reference", ArcKind::ThreePoint, none, false, 1, {L"opEndRef为空", 2, 0}},
            {"three points: no on-arc reference", ArcKind::ThreePoint, none, false, 2, {L"opOnArcRef为空", 2, 0}},
            {"three points: no generic element",
             ArcKind::ThreePoint,
             noElement,
             false,
             -1,
             {L"创建IGenericElement失败", 3, 0}},
            {"three points: no basic information",
             ArcKind::ThreePoint,
             noInformation,
             false,
             -1,
             {L"pBasicInformation is nullptr", 0, 1}},
        };
        // Recording has to be on before the first case, since the counts of released references
        // are read from the journal. It is a static switch, so the test turns it off and empties
        // the journal at its end.
        orra::OwnerPtrDeleter::SetDestroyJournalEnabled(true);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            // Gives an empty pointer at the index the case leaves out and a point reference
            // elsewhere. With EmptyReference at -1 no index matches, so all references are
            // present. It holds the case by reference and is used within the same turn of the
            // loop.
            auto ref = [&c](int index, const Vector3d& at)
            { return c.EmptyReference == index ? ReferencePtr() : PointRef(at); };
            orra::IModelView* pView = c.NullView ? nullptr : m_planView;
            kivtest::ExpectRefusedCreation(
                *m_document, c.Arrange,
                [&]() -> const void*
                {
                    // The two kinds return pointers to different interfaces, so the lambda names
                    // const void* as its result type; without it the two return statements would
                    // not agree on one type.
                    if (c.Kind == ArcKind::Arc)
                        return CreateArc(pView, ref(0, {0, 100, 0}), ref(1, {0, 0, 0}));
                    return CreateArc3Pts(pView, ref(0, {100, 0, 0}), ref(1, {0, 100, 0}), ref(2, {-100, 0, 0}));
                },
                kDirectionReferenceType, c.Expected);
        }

        // The elements left without basic information hold their dimension, which answers the
        // invalid category and an empty name, and has neither components nor data.
        const std::vector<orra::ElementId> ids = m_document->GetElementIds();
        // Two cases left an element behind, one for each kind, and the refusals between and after
        // them added none. The last two ids are therefore these elements: back = 1 is the
        // three-point arc, back = 2 the arc.
        for (size_t back = 1; back <= 2; ++back)
        {
            orra::IElement* pElement = m_document->GetElement(ids[ids.size() - back]);
            const kiv::ITemporaryDimension* pBare = kiv::ITemporaryDimension::Get(pElement);
            ASSERT_NE(pBare, nullptr);
            EXPECT_EQ(pBare->GetCategoryUid(), orra::UniIdentity::InvalidUid);
            EXPECT_EQ(pBare->GetName(), L"");
            EXPECT_EQ(pElement->GetElementViewSpecificShapeComponent(), nullptr);
            // Data passes a missing data object on as null instead of reading it, so this checks
            // that the dimension has no data, not that its data is cleared.
            EXPECT_EQ(Data(pBare), nullptr);
            EXPECT_FALSE(pBare->IsValid());
        }
        // Emptied here so that the count below sees just what goes with the document: two
        // references of the arc and three of the three-point arc, 5 in all. Releases recorded
        // during the cases would be added to it otherwise.
        orra::OwnerPtrDeleter::ClearDestroyJournal();
        // Destroys the elements together with their dimensions. Views, elements and dimensions
        // taken from the document earlier must not be used after this line.
        m_document.reset();
        EXPECT_EQ(CountOf(orra::OwnerPtrDeleter::GetDestroyJournal(), kDirectionReferenceType), 5u)
            << "the references of the two elements left behind go with their document";
        orra::OwnerPtrDeleter::SetDestroyJournalEnabled(false);
        orra::OwnerPtrDeleter::ClearDestroyJournal();
    }

    // A reference object of another class is stored empty and released, by creation and by the
    // setters alike; the dimension is then invalid and its update changes nothing.
    TEST_F(ArcDimension, AForeignReferenceIsStoredEmptyAndReleased)
    {
        for (ArcKind kind : kivtest::kArcKinds)
        {
            SCOPED_TRACE(kivtest::NameOf(kind));
            kivtest::ClearWarnings();
            // A foreign reference is not a null pointer, so creation does not refuse it as it does
            // an empty one. The dimension comes into being with an empty slot, and its absence
            // shows up as invalidity instead of a null result.
            kiv::ITemporaryDimension* pDimension =
                CreateQuarter(kind, m_planView, ReferencePtr(new kivtest::ForeignReference()));
            ASSERT_NE(pDimension, nullptr);
            EXPECT_EQ(ReferencesOf(pDimension)[0], nullptr);
            EXPECT_FALSE(pDimension->IsValid());
            // One warning for the whole stretch from creation to the reading of IsValid. Its text
            // starts with p (pTargetRef, pStartRef) and so differs from the refusal of an empty
            // argument (targetRef, opStartRef).
            EXPECT_EQ(Messages(),
                      std::vector<std::wstring>{kind == ArcKind::Arc ? L"pTargetRef为空" : L"pStartRef为空"});

            // A setter given a good reference makes it valid; given a foreign one, empty again.
            SetReference(pDimension, 0, PointRef(kind == ArcKind::Arc ? Vector3d(0, 100, 0) : Vector3d(100, 0, 0)));
            EXPECT_TRUE(pDimension->IsValid());
            // Index 1 is the other reference of the arc and the end of the three points. Index 0
            // holds a good reference by now, so the loss of validity comes from this slot alone.
            SetReference(pDimension, 1, ReferencePtr(new kivtest::ForeignReference()));
            EXPECT_EQ(ReferencesOf(pDimension)[1], nullptr);
            EXPECT_FALSE(pDimension->IsValid());

            const std::vector<const kiv::ITemporaryDimensionReference*> before = ReferencesOf(pDimension);
            kivtest::ClearWarnings();
            Base(pDimension)->UpdateByTargetElementChanged();
            // The first message comes from copying the empty slot, the second from the update
            // finding that it got no copy. Compare the update whose copy fails although the
            // original exists: there just the second one is warned.
            EXPECT_EQ(Messages(), (std::vector<std::wstring>{L"originalRef,pDoc为空", L"newRef为空"}));
            // Compares pointers, so it asks for the same objects and not for equal ones. The good
            // reference at index 0 could have been copied, yet it stays as well: an update
            // replaces all references or none.
            EXPECT_EQ(ReferencesOf(pDimension), before);
        }
    }

    // ---- validity ------------------------------------------------------------------------------
    TEST_F(ArcDimension, ValidityFollowsEachKindsRuleSilently)
    {
        // DataValid is the flag the computation leaves in the data, Valid the answer of the
        // dimension. They are kept apart because the arc adds a rule about its references on top
        // of the flag: the second case has true for the one and false for the other.
        struct Case
        {
            const char* Name;
            std::function<kiv::ITemporaryDimension*()> Create;
            bool DataValid;
            bool Valid;
        };
        auto zAxis = [](const Vector3d& origin, const Vector3d& z)
        { return ReferencePtr(kiv::ITemporaryDimensionDirectionReference::Create(orra::Coordinate3d(origin, z))); };
        const Case cases[] = {
            {"arc: coincident origins",
             [&] {
                 // The target lies on the vertex, so the side from vertex to target has no length
                 // and there is no angle to compute. The data is left invalid, and the dimension
                 // with it.
                 return CreateArc(m_planView, PointRef({0, 0, 0}), VertexRef({0, 0, 0}, Vector3d::UnitX));
             },
             false, false},
            {"arc: parallel Z axes, though the angle is computed",
             [&] {
                 // The Z axes point in opposite directions, which counts as parallel just as equal
                 // ones do. The origins are 100 apart, so the angle itself can be computed and the
                 // data is valid.
                 return CreateArc(m_planView, zAxis({0, 100, 0}, Vector3d::UnitZ),
                                  zAxis({0, 0, 0}, Vector3d::NegaUnitZ));
             },
             true, false},
            {"three points: start and end coincide",
             [&] {
                 return CreateArc3Pts(m_planView, PointRef({100, 0, 0}), PointRef({100, 0, 0}), PointRef({0, 100, 0}));
             },
             false, false},
            {"three points: equal Z axes play no part",
             [&]
             {
                 // All three Z axes are equal, which would make the arc kind invalid. The points
                 // are distinct and lie on the circle of radius 100 about the origin, and that is
                 // enough here.
                 return CreateArc3Pts(m_planView, zAxis({100, 0, 0}, Vector3d::UnitX),
                                      zAxis({0, 100, 0}, Vector3d::UnitX), zAxis({-100, 0, 0}, Vector3d::UnitX));
             },
             true, true},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            kiv::ITemporaryDimension* pDimension = c.Create();
            ASSERT_NE(pDimension, nullptr);
            // Cleared after creation, so the silence checked at the end covers just the readings:
            // the data flag, IsValid and the attempt to build a shape.
            kivtest::ClearWarnings();
            EXPECT_EQ(Data(pDimension)->GetIsValid(), c.DataValid);
            EXPECT_EQ(pDimension->IsValid(), c.Valid);
            // The shape follows IsValid and not the flag in the data. The arc with parallel Z axes
            // has valid data and still gets no shape, and refusing it is not warned about.
            EXPECT_EQ(static_cast<bool>(ShapeOf(pDimension)), c.Valid);
            EXPECT_TRUE(Messages().empty());
        }
    }

    // The value and text position answer from the data even when the dimension is invalid.
    TEST_F(ArcDimension, AnInvalidDimensionStillAnswersItsValueAndTextPosition)
    {
        // The same quarter as CreateQuarter makes, but both references have their Z axis along
        // world Z, which makes the arc invalid. The first side runs along X and the target lies on
        // Y, so the computed angle is still 90 degrees.
        kiv::ITemporaryArcDimension* pParallel =
            CreateArc(m_planView,
                      ReferencePtr(kiv::ITemporaryDimensionDirectionReference::Create(
                          orra::Coordinate3d(Vector3d(0, 100, 0), Vector3d::UnitZ))),
                      ReferencePtr(kiv::ITemporaryDimensionDirectionReference::Create(orra::Coordinate3d::FromAxes(
                          Vector3d::Zero, Vector3d::UnitX, Vector3d::UnitY, Vector3d::UnitZ))));
        ASSERT_NE(pParallel, nullptr);
        kivtest::ClearWarnings();
        EXPECT_FALSE(pParallel->IsValid());
        EXPECT_NEAR(pParallel->GetValue(), 90.0, 1e-9);
        // The text stands on the bisector of the quarter: both components are 107.4802, which is
        // 152 from the vertex, as 152 * 0.70711 = 107.4802. The tolerance is 1e-4 because the
        // expected numbers are written with four decimals.
        EXPECT_TRUE(VectorNear(pParallel->GetTextPosition().GetOrigin(), {107.4802, 107.4802, 0}, 1e-4));
        EXPECT_TRUE(Messages().empty());

        // Cleared data is worth nothing and has no text: a target at the vertex, a start at the end.
        for (ArcKind kind : kivtest::kArcKinds)
        {
            SCOPED_TRACE(kivtest::NameOf(kind));
            // Each kind is broken through its first reference. The arc's target is put on its
            // vertex at the origin; the start of the three points is put at (0, 100, 0), where
            // CreateQuarter places the end in plan.
            kiv::ITemporaryDimension* pDimension =
                CreateQuarter(kind, m_planView, PointRef(kind == ArcKind::Arc ? Vector3d::Zero : Vector3d(0, 100, 0)));
            kivtest::ClearWarnings();
            EXPECT_FALSE(pDimension->IsValid());
            EXPECT_EQ(pDimension->GetValue(), 0.0);
            EXPECT_TRUE(orra::Coordinate3d::IsEqual(pDimension->GetTextPosition(), orra::Coordinate3d()));
            // IsValid adds nothing. The first message belongs to GetValue, which cannot build the
            // arc it measures; the other two belong to GetTextPosition, which misses the arc and
            // then the text that needs it. Reading in another order would change this list.
            EXPECT_EQ(Messages(),
                      (std::vector<std::wstring>{L"opDimArc创建失败", L"opDimArc创建失败", L"opZoomFreeText创建失败"}));
        }
    }

    // ---- the shape -----------------------------------------------------------------------------

    TEST_F(ArcDimension, TheShapeHasItsEightPiecesInOrder)
    {
        struct Case
        {
            ArcKind Kind;
            bool Elevation;
            Vector3d TargetSlash;
            Vector3d OtherSlash;
            Vector3d TextReading;
        };
        // Both kinds draw the same picture with its ends exchanged. The arc's target is the upper
        // end and the three points start at the right end, so their slash directions are swapped:
        // (h, h, 0) at the upper end, (h, -h, 0) at the right one. The text reads along (h, -h, 0)
        // for both, the tangent at 45 degrees, as h * h - h * h = 0. In elevation Z takes the
        // place of Y.
        const Case cases[] = {
            {ArcKind::Arc, false, {h, h, 0}, {h, -h, 0}, {h, -h, 0}},
            {ArcKind::ThreePoint, false, {h, -h, 0}, {h, h, 0}, {h, -h, 0}},
            {ArcKind::Arc, true, {h, 0, h}, {h, 0, -h}, {h, 0, -h}},
            {ArcKind::ThreePoint, true, {h, 0, -h}, {h, 0, h}, {h, 0, -h}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(kivtest::NameOf(c.Kind)) + (c.Elevation ? ", elevation" : ", plan"));
            orra::ModelView* pView = c.Elevation ? m_elevationView : m_planView;
            kiv::ITemporaryDimension* pDimension = CreateQuarter(c.Kind, pView);
            const kiv::TemporaryArcDimensionData* pData = Data(pDimension);
            const Vector3d T = pData->GetDimensionLineTargetPt(), O = pData->GetDimensionLineOtherPt();
            const Vector3d M = pData->GetDimensionLineMiddlePt();
            const Vector3d Wt = pData->GetTargetWitnessLineDirection(), Wo = pData->GetOtherWitnessLineDirection();
            // Taken before the first build, as creation itself leaves no styles. From the second
            // case on it includes the styles of the dimensions drawn before, which stay in the
            // document.
            const size_t stylesBefore = StyleCount();

            orra::OwnerPtr<orra::IGraphicsElementShape> opShape = ShapeOf(pDimension);
            // The comments below number the pieces from 1, the child indices start at 0: pieces 3
            // and 5 are the children 2 and 4, the text is child 7. The count is asserted first so
            // that the reads by index have something to read.
            ASSERT_TRUE(kivtest::IsDimensionShape(opShape.get(), 8));

            // 1: the dimension arc from T through M to O, in model space.
            const auto* pArc = kivtest::CurveOf<orra::IArc3d>(opShape.get(), 0);
            ASSERT_NE(pArc, nullptr);
            EXPECT_TRUE(VectorNear(pArc->GetStartPoint(), T, 1e-6));
            EXPECT_TRUE(VectorNear(pArc->GetEndPoint(), O, 1e-6));
            // The ends alone would not settle which arc is drawn: the quarter and the remaining
            // 270 degrees of the circle share them. The middle point tells the two apart.
            EXPECT_TRUE(VectorNear(pArc->GetMiddlePoint(), M, 1e-6));
            // 2, 4: the witness lines from their starts to the arc's ends.
            for (const auto& [index, start, end] : {std::make_tuple(1, pData->GetTargetWitnessLineStartPt(), T),
                                                    std::make_tuple(3, pData->GetOtherWitnessLineStartPt(), O)})
            {
                const auto* pLine = kivtest::CurveOf<orra::ILine3d>(opShape.get(), index);
                ASSERT_NE(pLine, nullptr) << index;
                EXPECT_TRUE(VectorNear(pLine->GetStartPoint(), start, 1e-6));
                EXPECT_TRUE(VectorNear(pLine->GetEndPoint(), end, 1e-6));
            }
            // 3, 5: the extensions, zoom-free marks along the witness lines centred 4 beyond the
            // ends; 6, 7: the slashes at T and O, each with a style of line width 2.
            for (const kivtest::ZoomFreeMark& mark :
                 {kivtest::ZoomFreeMark{2, T + Wt * 4.0, Wt, false}, kivtest::ZoomFreeMark{4, O + Wo * 4.0, Wo, false},
                  kivtest::ZoomFreeMark{5, T, c.TargetSlash, true}, kivtest::ZoomFreeMark{6, O, c.OtherSlash, true}})
                kivtest::ExpectZoomFreeMark(*m_document, opShape.get(), mark, 1e-6);
            for (int unstyled : {0, 1, 3})
                EXPECT_EQ(opShape->GetChild(unstyled)->GetGraphicsStyleId(), orra::ElementId::InvalidID);
            // 8: the value text at the arc's middle, along its tangent.
            const auto* pTextNode = ChildAs<orra::IGraphicsZoomFree>(opShape.get(), 7);
            const orra::IGraphicsText* pText = kivtest::ExpectValueText(opShape.get(), 7, L"90.00°");
            ASSERT_NE(pText, nullptr);
            EXPECT_TRUE(VectorNear(pTextNode->GetCoordinate().GetOrigin(), M, 1e-6));
            // The text keeps its direction in the coordinates of its zoom-free node, while the
            // expected reading is a world direction. It must be turned by the node's coordinate
            // before the two can be compared.
            EXPECT_TRUE(VectorNear(pTextNode->GetCoordinate().ToWorldDirection(pText->GetDirection()), c.TextReading));
            EXPECT_TRUE(orra::Coordinate3d::IsEqual(pDimension->GetTextPosition(), pTextNode->GetCoordinate()));

            // Two styles per build; those of the build before leave the document.
            EXPECT_EQ(StyleCount(), stylesBefore + 2);
            // The result is dropped at once; the call matters for what it does to the document.
            // Styles that piled up with each build would give stylesBefore + 4 here.
            ShapeOf(pDimension);
            EXPECT_EQ(StyleCount(), stylesBefore + 2);
        }
        EXPECT_TRUE(Messages().empty());
    }

    // The document keeps only the styles of each dimension's current shape, however often it is
    // drawn, and none of a dimension made invalid or deleted.
    TEST_F(ArcDimension, RedrawingKeepsOnlyTheStylesOfTheCurrentShape)
    {
        kiv::ITemporaryDimension* pArc = CreateQuarter(ArcKind::Arc, m_planView);
        kiv::ITemporaryDimension* p3Pts = CreateQuarter(ArcKind::ThreePoint, m_planView);
        // Taken before either dimension has been drawn. Each valid one then accounts for two
        // styles, one per slash, so the two together give + 4 and a single one + 2.
        const size_t stylesBefore = StyleCount();
        // The rows build on one another: each starts from the state the one before left, so their
        // order matters. If old styles stayed, 2000 draws of two dimensions would leave about 8000
        // instead of 4. The deletion comes last because p3Pts must not be used after it.
        kivtest::ExpectStylesOverDraws(
            *m_document, m_planView,
            {
                {"drawn once", [] {}, 1, stylesBefore + 4},
                {"drawn 2000 times", [] {}, 2000, stylesBefore + 4},
                {"the arc made invalid", [&] { SetReference(pArc, 0, PointRef(Vector3d::Zero)); }, 1, stylesBefore + 2},
                {"valid again",
                 [&] {
                     SetReference(pArc, 0, PointRef({0, 100, 0}));
                 },
                 3, stylesBefore + 4},
                {"the three-point arc deleted", [&] { m_document->DeleteElement(p3Pts->GetElementId()); }, 1,
                 stylesBefore + 2},
            });
    }

    TEST_F(ArcDimension, ShapeFailuresLeaveOutWhatTheHostDoesNotBuild)
    {
        struct Case
        {
            const char* Name;
            std::function<void()> Fail;
            int Children; // -1: no shape
            std::vector<std::wstring> Messages;
        };
        // The arc and its curve node are indispensable: without either there is no shape, and
        // building stops at the first warning. The text can be left out, 8 - 1 = 7. Five pieces
        // sit in zoom-free nodes, two extensions, two slashes and the text, so without such nodes
        // 8 - 5 = 3 remain and five warnings are given.
        const Case cases[] = {
            {"no shape", [] { orra::IGraphicsElementShape::SetCreateFails(true); }, -1, {L"opDimGrep为空"}},
            {"no arc", [] { orra::IArc3d::SetCreateFails(true); }, -1, {L"opDimArc创建失败"}},
            {"no curve node", [] { orra::IGraphicsCurve3d::SetCreateFails(true); }, -1, {L"opDimensionLine创建失败"}},
            {"no text", [] { orra::IGraphicsText::SetCreateFails(true); }, 7, {L"opText为空"}},
            {"no zoom-free node",
             [] { orra::IGraphicsZoomFree::SetCreateFails(true); },
             3,
             {L"opZoomFreeLine为空", L"opZoomFreeLine为空", L"opZoomFreeLine为空", L"opZoomFreeLine为空",
              L"opZoomFreeText为空"}},
        };
        for (ArcKind kind : kivtest::kArcKinds)
        {
            kiv::ITemporaryDimension* pDimension = CreateQuarter(kind, m_planView);
            for (const Case& c : cases)
            {
                SCOPED_TRACE(std::string(kivtest::NameOf(kind)) + ": " + c.Name);
                kivtest::ClearWarnings();
                // The dimension is shared by all cases of its kind, so styles of an earlier case
                // may still be there. The check below is an upper bound for that reason: a build
                // can also remove the styles of the one before.
                const size_t stylesBefore = StyleCount();
                c.Fail();
                orra::OwnerPtr<orra::IGraphicsElementShape> opShape = ShapeOf(pDimension);
                EXPECT_EQ(opShape ? opShape->GetChildCount() : -1, c.Children);
                EXPECT_EQ(Messages(), c.Messages);
                // Only a shape's slashes leave styles behind.
                EXPECT_LE(StyleCount(), stylesBefore + (c.Children == 7 ? 2 : 0));
                // The switches are static. Without the reset the next case would run with two
                // failures at once and report the wrong one.
                kivtest::ResetHostFailureSwitches();
            }
            // The failures are warned under the routines that met them.
            orra::IGraphicsText::SetCreateFails(true);
            kivtest::ClearWarnings();
            ShapeOf(pDimension);
            // Fatal on purpose: back() on an empty list of warnings would be undefined.
            ASSERT_EQ(kivtest::Warnings().size(), 1u);
            EXPECT_EQ(kivtest::Warnings().back().Function, L"CreateZoomFreeText");
            kivtest::ClearWarnings();
            EXPECT_TRUE(orra::Coordinate3d::IsEqual(pDimension->GetTextPosition(), orra::Coordinate3d()));
            EXPECT_EQ(Messages(), (std::vector<std::wstring>{L"opText为空", L"opZoomFreeText创建失败"}));
            // Two layers warn when the text position fails: the routine both kinds share says that
            // the text is missing, then the GetTextPosition of the kind itself says that it got no
            // zoom-free text. The last warning therefore names the class.
            const std::wstring kindFunction = kind == ArcKind::Arc ? L"kiv::TemporaryArcDimension::GetTextPosition"
                                                                   : L"kiv::TemporaryArc3PtsDimension::GetTextPosition";
            EXPECT_EQ(kivtest::Warnings().back().Function, kindFunction);
            kivtest::ResetHostFailureSwitches();
        }
    }

    // Without a data object of its own class a dimension answers nothing, warned.
    TEST_F(ArcDimension, WithoutArcDataEveryReadingWarns)
    {
        for (ArcKind kind : kivtest::kArcKinds)
        {
            SCOPED_TRACE(kivtest::NameOf(kind));
            kiv::ITemporaryDimension* pDimension = CreateQuarter(kind, m_planView);
            // Data of another kind, flagged valid: the dimension counts as valid, yet draws nothing.
            orra::OwnerPtr<kiv::TemporaryLengthDimensionData> opForeign = kiv::TemporaryLengthDimensionData::Create();
            opForeign->SetIsValid(true);
            // The pointer is released from its own type and wrapped again as the base type, so
            // ownership passes over exactly once and opForeign is empty afterwards.
            Base(pDimension)->SetDimensionData(orra::OwnerPtr<kiv::TemporaryDimensionData>(opForeign.release()));
            kivtest::ClearWarnings();
            EXPECT_TRUE(pDimension->IsValid());
            EXPECT_FALSE(ShapeOf(pDimension));
            EXPECT_EQ(pDimension->GetValue(), 0.0);
            EXPECT_TRUE(orra::Coordinate3d::IsEqual(pDimension->GetTextPosition(), orra::Coordinate3d()));
            // One message each from the shape, the value and the text position. IsValid adds none:
            // it goes by the flag and does not ask for the class of the data. GetTextPosition
            // stops at the missing data, so the message about the zoom-free text does not follow
            // here.
            EXPECT_EQ(Messages(), std::vector<std::wstring>(3, L"pDimensionData为空"));

            // No data at all: invalid, so the shape is not even asked for.
            Base(pDimension)->SetDimensionData(orra::OwnerPtr<kiv::TemporaryDimensionData>());
            kivtest::ClearWarnings();
            EXPECT_FALSE(pDimension->IsValid());
            EXPECT_FALSE(ShapeOf(pDimension));
            EXPECT_TRUE(Messages().empty());
        }
    }

    // ---- what recomputes and what marks --------------------------------------------------------
    TEST_F(ArcDimension, WhichOperationsRecomputeAndWhichMark)
    {
        struct Case
        {
            const char* Name;
            std::function<void(kiv::ITemporaryDimension*)> Act;
            bool Recomputes;
            bool Marks;
        };
        // Writes a reference through the property of the class and not through the setter of the
        // interface. It takes a copy, as the dimension owns the original, and casts it to the
        // class the property stores. Index 1 is the other reference or the end, matching the two
        // writers called below.
        auto rawWrite = [](kiv::ITemporaryDimension* p)
        {
            ReferencePtr copy = kiv::KivTemporaryDimensionCommonUtils::CopyDimensionReference(ReferencesOf(p)[1]);
            auto raw = orra::DynamicOwnerCast<kiv::TemporaryDimensionReference>(copy);
            if (auto* pArc = dynamic_cast<kiv::TemporaryArcDimension*>(Base(p)))
                pArc->SetOtherRefProperty(std::move(raw));
            else
                dynamic_cast<kiv::TemporaryArc3PtsDimension*>(Base(p))->SetEndRefProperty(std::move(raw));
        };
        // The cases with a setter put back copies of the dimension's own references. Geometry and
        // validity stay as they were, so what the test counts is the work done and not the effect
        // of a new position, and the data must still be valid at the end.
        const Case cases[] = {
            {"the first reference's setter",
             [](kiv::ITemporaryDimension* p)
             { SetReference(p, 0, kiv::KivTemporaryDimensionCommonUtils::CopyDimensionReference(ReferencesOf(p)[0])); },
             true, true},
            {"the last reference's setter",
             [](kiv::ITemporaryDimension* p)
             {
                 // The last index is 1 for the arc and 2 for the three points, so this reaches
                 // SetOtherRef for the one and SetOnArcRef for the other.
                 const size_t last = ReferencesOf(p).size() - 1;
                 SetReference(p, last,
                              kiv::KivTemporaryDimensionCommonUtils::CopyDimensionReference(ReferencesOf(p)[last]));
             },
             true, true},
            {"Update", [](kiv::ITemporaryDimension* p) { p->Update(); }, true, false},
            {"UpdateByTargetElementChanged",
             [](kiv::ITemporaryDimension* p) { Base(p)->UpdateByTargetElementChanged(); }, true, true},
            {"a raw property writer", rawWrite, false, false},
            {"SetDrivedType",
             [](kiv::ITemporaryDimension* p) { p->SetDrivedType(kiv::TemporaryDimensionDrivedType::WithGripPoints); },
             false, false},
            {"SetTargetElementId", [](kiv::ITemporaryDimension* p) { p->SetTargetElementId(orra::ElementId(3)); },
             false, false},
        };
        for (ArcKind kind : kivtest::kArcKinds)
        {
            for (const Case& c : cases)
            {
                SCOPED_TRACE(std::string(kivtest::NameOf(kind)) + ": " + c.Name);
                kiv::ITemporaryDimension* pDimension = CreateQuarter(kind, m_planView);
                // Held across the operation on purpose: records are looked up by this object, and
                // the flag is read from it afterwards. A recomputation has to write into the
                // existing data; replacing the object would break both.
                const kiv::TemporaryArcDimensionData* pData = Data(pDimension);
                // Creation computes the data as well, so its records and marks have to go before
                // the operation under test runs.
                orra::NdbDataChangeUtils::ClearRecords();
                Regenerator().ClearMarks();
                c.Act(pDimension);
                // One recomputation: the clear and the store, fifteen notified writes each.
                EXPECT_EQ(orra::NdbDataChangeUtils::GetKindsFor(pData).size(), c.Recomputes ? 2u * 15u * 3u : 0u);
                EXPECT_EQ(MarksOf(pDimension), c.Marks ? 1 : 0);
                EXPECT_TRUE(pData->GetIsValid());
            }
        }
        EXPECT_TRUE(Messages().empty());
    }

    // ---- following the measured element --------------------------------------------------------
    TEST_F(ArcDimension, MovingTheMeasuredWallRerunsTheUpdateOnceWithATargetElementId)
    {
        struct Case
        {
            ArcKind Kind;
            Vector3d WallStart;
            Vector3d MovedStart;
            double Value;
            double MovedValue;
        };
        // The wall's first end is the measured point. For the arc it moves from (0, 100) to (-100,
        // 100), seen from the vertex at 135 degrees from the X axis. For the three points the
        // start moves from (100, 0) to (0, -100); through the unmoved point at 45 degrees to the
        // end at (0, 100) that is half a circle, 180.
        const Case cases[] = {
            {ArcKind::Arc, {0, 100, 0}, {-100, 100, 0}, 90, 135},
            {ArcKind::ThreePoint, {100, 0, 0}, {0, -100, 0}, 90, 180},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(kivtest::NameOf(c.Kind));
            orra::PlainElement* pWall =
                kivtest::CreateWallLikeElement(*m_document, c.WallStart, c.WallStart + Vector3d(0, 0, 300));
            const orra::ElementId wallId = pWall->GetElementId();
            kiv::ITemporaryDimension* pFollowing = CreateQuarter(c.Kind, m_planView, Following(wallId));
            // Follows the same wall but is given no target element id. It shows that holding a
            // reference to an element is not enough for the dimension to be updated when that
            // element moves.
            kiv::ITemporaryDimension* pStill = CreateQuarter(c.Kind, m_planView, Following(wallId));
            pFollowing->SetTargetElementId(wallId);
            // Settles creation and the new target element id before the counting starts. The
            // marks, warnings and clones taken below then belong to the move alone.
            m_document->Regenerate();
            EXPECT_NEAR(pFollowing->GetValue(), c.Value, 1e-9);
            const std::vector<const kiv::ITemporaryDimensionReference*> before = ReferencesOf(pFollowing);
            Regenerator().ClearMarks();
            kivtest::ClearWarnings();
            const int clonesBefore = PositioningReferenceDouble::CloneCount();

            m_document->SetElementPosition(wallId, {c.MovedStart, c.MovedStart + Vector3d(0, 0, 300)});
            m_document->Regenerate();

            EXPECT_NEAR(pFollowing->GetValue(), c.MovedValue, 1e-9);
            // Just one reference of the following dimension holds a double that counts its clones;
            // the others are plain points. A second clone would mean a second run of the update,
            // or an update of the dimension without a target element id.
            EXPECT_EQ(PositioningReferenceDouble::CloneCount(), clonesBefore + 1) << "one update, one fresh copy";
            const std::vector<const kiv::ITemporaryDimensionReference*> after = ReferencesOf(pFollowing);
            for (size_t i = 0; i < after.size(); ++i)
                EXPECT_NE(after[i], before[i]) << "every reference replaced by a copy: " << i;
            EXPECT_EQ(MarksOf(pFollowing), 1);
            // Without a target element id nothing follows.
            EXPECT_NEAR(pStill->GetValue(), c.Value, 1e-9);
            EXPECT_EQ(MarksOf(pStill), 0);
            EXPECT_TRUE(Messages().empty());
        }
    }

    TEST_F(ArcDimension, AnUpdateWhoseCopyFailsChangesNothing)
    {
        for (ArcKind kind : kivtest::kArcKinds)
        {
            SCOPED_TRACE(kivtest::NameOf(kind));
            kiv::ITemporaryDimension* pDimension = CreateQuarter(kind, m_planView, Following(m_wall->GetElementId()));
            const std::vector<const kiv::ITemporaryDimensionReference*> before = ReferencesOf(pDimension);
            kivtest::ClearWarnings();
            Regenerator().ClearMarks();
            orra::NdbDataChangeUtils::ClearRecords();

            // Switched on after creation and off right after the update, so that just the copies
            // made by the update fail. The reference is present here, and its copy is what comes
            // out empty.
            PositioningReferenceDouble::FailClones() = true;
            Base(pDimension)->UpdateByTargetElementChanged();
            PositioningReferenceDouble::FailClones() = false;
            EXPECT_EQ(Messages(), std::vector<std::wstring>{L"newRef为空"});
            EXPECT_EQ(ReferencesOf(pDimension), before);
            // Stronger than comparing values: not one write to the data was notified, so the
            // clearing that opens a recomputation did not run either.
            EXPECT_TRUE(orra::NdbDataChangeUtils::GetKindsFor(Data(pDimension)).empty());
            EXPECT_EQ(MarksOf(pDimension), 0);
        }
        // A dimension without a document has nothing to follow.
        kivtest::ClearWarnings();
        // Built directly and not through the interface, so these have no owner element and hence
        // no document. Both updates stop there with a single warning each, before looking at the
        // references, which are not set.
        kiv::TemporaryArcDimension arc;
        kiv::TemporaryArc3PtsDimension arc3;
        arc.UpdateByTargetElementChanged();
        arc3.UpdateByTargetElementChanged();
        EXPECT_EQ(Messages(), std::vector<std::wstring>(2, L"pDoc为空"));
    }

    // ---- identity, queries, reports ------------------------------------------------------------
    TEST_F(ArcDimension, ReportsTheReferencesElementsAndInputsInTheirOrder)
    {
        std::vector<orra::ElementId> walls;
        for (double x : {100.0, 200.0, 300.0})
            walls.push_back(kivtest::CreateWallLikeElement(*m_document, {x, 0, 0}, {x, 50, 0})->GetElementId());
        for (ArcKind kind : kivtest::kArcKinds)
        {
            SCOPED_TRACE(kivtest::NameOf(kind));
            kiv::ITemporaryDimension* pDimension = CreateQuarter(kind, m_planView);
            const size_t count = ReferencesOf(pDimension).size();
            for (size_t i = 0; i < count; ++i)
                SetReference(pDimension, i, Following(walls[i]));
            // This wall is none of the three the references follow. The target element id can then
            // be told from the ids of the references in the expected list.
            pDimension->SetTargetElementId(m_wall->GetElementId());
            // The expected order is the view, the target element, then the references by index.
            // The walls' ends lie on one line, so no circle passes through the three points: the
            // report does not wait for a dimension that can be drawn.
            std::vector<orra::ElementId> expectedIds{m_planView->GetElementId(), m_wall->GetElementId()};
            // An entry that is there before the call. It must still come first afterwards, as the
            // method appends to the list and does not start it afresh. The view and the target
            // element add no entry here, though both are reported as ids.
            std::vector<RegenDataId> expectedInputs{RegenDataId(orra::ElementId(1), 1, 1)};
            for (size_t i = 0; i < count; ++i)
            {
                expectedIds.push_back(walls[i]);
                expectedInputs.push_back(RegenDataId(walls[i], 7001, -1));
            }
            orra::ElementIdsCollector collector;
            Base(pDimension)->ReportReferencedElementIds(collector);
            EXPECT_EQ(collector.GetElementIds(), expectedIds);
            std::vector<RegenDataId> inputs{RegenDataId(orra::ElementId(1), 1, 1)};
            Base(pDimension)->ReportInputDataIdsImp(m_document.get(), inputs);
            EXPECT_EQ(inputs, expectedInputs);
        }
    }

    // The non-const reference getters mark the dimension for a write (validation and pre-change,
    // nothing stored); the const ones notify nothing.
    TEST_F(ArcDimension, TheWritableReferenceGettersMarkTheDimension)
    {
        for (ArcKind kind : kivtest::kArcKinds)
        {
            SCOPED_TRACE(kivtest::NameOf(kind));
            kiv::ITemporaryDimension* pDimension = CreateQuarter(kind, m_planView);
            const std::vector<const kiv::ITemporaryDimensionReference*> references = ReferencesOf(pDimension);
            orra::NdbDataChangeUtils::ClearRecords();
            std::vector<kiv::ITemporaryDimensionReference*> writable;
            // Goes through the pointer that is not const so that the writable getters are chosen.
            // AsArc from the kit returns a const interface and would pick the others.
            if (auto* pArc = dynamic_cast<kiv::ITemporaryArcDimension*>(pDimension))
                writable = {pArc->GetTargetRef(), pArc->GetOtherRef()};
            else if (auto* p3 = dynamic_cast<kiv::ITemporaryArcBy3PtsDimension*>(pDimension))
                writable = {p3->GetStartRef(), p3->GetEndRef(), p3->GetOnArcRef()};
            ASSERT_EQ(writable.size(), references.size());
            for (size_t i = 0; i < writable.size(); ++i)
                EXPECT_EQ(writable[i], references[i]);
            // Two records per getter, four for the arc and six for the three points. The lists are
            // compared whole, so a further record, such as one for a completed write, would fail
            // the test.
            std::vector<orra::NdbChangeKind> marks;
            for (size_t i = 0; i < writable.size(); ++i)
                marks.insert(marks.end(), {orra::NdbChangeKind::Validate, orra::NdbChangeKind::PreChange});
            EXPECT_EQ(orra::NdbDataChangeUtils::GetKindsFor(Base(pDimension)), marks);
        }
    }

    TEST_F(ArcDimension, IdentityAndQueriesWithAndWithoutOwner)
    {
        kiv::ITemporaryDimension* pArc = CreateQuarter(ArcKind::Arc, m_planView);
        kiv::ITemporaryDimension* p3Pts = CreateQuarter(ArcKind::ThreePoint, m_planView);
        EXPECT_EQ(pArc->QueryObject(kiv::ITemporaryArcBy3PtsDimension::ClassType()), nullptr);
        EXPECT_EQ(p3Pts->QueryObject(kiv::ITemporaryArcDimension::ClassType()), nullptr);
        EXPECT_EQ(kiv::ITemporaryArcDimension::Get(p3Pts->GetOwnerElement()), nullptr);
        EXPECT_EQ(kiv::ITemporaryLengthDimension::Get(pArc->GetOwnerElement()), nullptr);
        EXPECT_STREQ(Base(pArc)->ObjectKind(), "kiv::TemporaryArcDimension");
        EXPECT_STREQ(Base(p3Pts)->ObjectKind(), "kiv::TemporaryArc3PtsDimension");
        // Callers cast the answer of QueryObject straight to the type they asked for, so it has to
        // be the address of exactly that part of the object. The expected side gets there through
        // Base, because the interface pointer may lie at another address in the same object.
        EXPECT_EQ(pArc->QueryObject(orra::IExternalObject::ClassType()),
                  static_cast<orra::IExternalObject*>(Base(pArc)));

        kiv::TemporaryArcDimension arc;
        kiv::TemporaryArc3PtsDimension arc3;
        // The casts give both addresses one common type, without which the braced list could not
        // be deduced. No element owns these objects: id, category and name fall back to their
        // empty values, while the type is answered all the same.
        for (const kiv::ITemporaryDimension* pBare :
             {static_cast<const kiv::ITemporaryDimension*>(&arc), static_cast<const kiv::ITemporaryDimension*>(&arc3)})
        {
            EXPECT_EQ(pBare->GetElementId(), orra::ElementId::InvalidID);
            EXPECT_EQ(pBare->GetCategoryUid(), orra::UniIdentity::InvalidUid);
            EXPECT_EQ(pBare->GetName(), L"");
            EXPECT_TRUE(pBare->GetHostElementIds().empty());
            EXPECT_EQ(pBare->GetType(), kiv::TemporaryDimensionType::Arc);
            EXPECT_FALSE(pBare->IsValid());
        }
    }

    // ---- the host's copy -----------------------------------------------------------------------
    TEST_F(ArcDimension, AHostCopyKeepsReferencesAndEveryPoint)
    {
        for (ArcKind kind : kivtest::kArcKinds)
        {
            SCOPED_TRACE(kivtest::NameOf(kind));
            // The elevation view is used because its up direction is world Z, so the copied
            // directions are not those of the plan view.
            kiv::ITemporaryDimension* pDimension = CreateQuarter(kind, m_elevationView);
            kiv::TemporaryDimensionBase* pSource = Base(pDimension);
            orra::OwnerPtr<orra::NdbObject> opCopy = orra::NdbObjectCopyUtils::CopyObject(pSource);
            ASSERT_TRUE(opCopy);
            EXPECT_STREQ(opCopy->ObjectKind(), pSource->ObjectKind());
            // The copy is reached as two parts of one object, the dimension part and the
            // interface. Both are plain pointers; opCopy owns the object until it is handed on
            // below.
            auto* pCopy = static_cast<kiv::TemporaryDimensionBase*>(
                opCopy->QueryObject(kiv::TemporaryDimensionBase::ClassType()));
            const auto* pCopyInterface = static_cast<const kiv::ITemporaryDimension*>(
                opCopy->QueryObject(kiv::ITemporaryDimension::ClassType()));
            ASSERT_NE(pCopyInterface, nullptr);

            const std::vector<const kiv::ITemporaryDimensionReference*> sources = ReferencesOf(pDimension);
            const std::vector<const kiv::ITemporaryDimensionReference*> copies = ReferencesOf(pCopyInterface);
            ASSERT_EQ(copies.size(), sources.size());
            for (size_t i = 0; i < copies.size(); ++i)
            {
                ASSERT_NE(copies[i], nullptr);
                // The copy must own references of its own. Sharing them would let a setter on one
                // dimension take away what the other still points to.
                EXPECT_NE(copies[i], sources[i]);
                EXPECT_TRUE(orra::Coordinate3d::IsEqual(copies[i]->GetReferenceCoordinate(nullptr),
                                                        sources[i]->GetReferenceCoordinate(nullptr)));
            }
            EXPECT_EQ(pCopy->GetModelViewId(), m_elevationView->GetElementId());
            const kiv::TemporaryArcDimensionData* pSourceData = Data(pDimension);
            const auto* pData = static_cast<const kiv::TemporaryArcDimensionData*>(
                pCopy->GetDimensionData()->QueryObject(kiv::TemporaryArcDimensionData::ClassType()));
            ASSERT_NE(pData, nullptr);
            // Fourteen pairs, all vectors of the data, compared exactly and without a tolerance: a
            // copy does no arithmetic, so the slightest difference means a value was recomputed or
            // lost. A vector added to the data belongs in this list too.
            for (const auto& [copied, source] :
                 {std::make_pair(pData->GetDimensionLineTargetPt(), pSourceData->GetDimensionLineTargetPt()),
                  std::make_pair(pData->GetDimensionLineOtherPt(), pSourceData->GetDimensionLineOtherPt()),
                  std::make_pair(pData->GetDimensionLineMiddlePt(), pSourceData->GetDimensionLineMiddlePt()),
                  std::make_pair(pData->GetDimensionLineMiddleDirection(),
                                 pSourceData->GetDimensionLineMiddleDirection()),
                  std::make_pair(pData->GetDimensionCenterPt(), pSourceData->GetDimensionCenterPt()),
                  std::make_pair(pData->GetTargetWitnessLineStartPt(), pSourceData->GetTargetWitnessLineStartPt()),
                  std::make_pair(pData->GetTargetWitnessLineEndPt(), pSourceData->GetTargetWitnessLineEndPt()),
                  std::make_pair(pData->GetOtherWitnessLineStartPt(), pSourceData->GetOtherWitnessLineStartPt()),
                  std::make_pair(pData->GetOtherWitnessLineEndPt(), pSourceData->GetOtherWitnessLineEndPt()),
                  std::make_pair(pData->GetTargetWitnessLineDirection(), pSourceData->GetTargetWitnessLineDirection()),
                  std::make_pair(pData->GetOtherWitnessLineDirection(), pSourceData->GetOtherWitnessLineDirection()),
                  std::make_pair(pData->GetViewDirection(), pSourceData->GetViewDirection()),
                  std::make_pair(pData->GetRightDirection(), pSourceData->GetRightDirection()),
                  std::make_pair(pData->GetUpDirection(), pSourceData->GetUpDirection())})
                EXPECT_EQ(copied, source);
            // The flag lies in the data base's schema only: the copy is invalid until its next
            // update, in a document.
            EXPECT_FALSE(pData->GetIsValid());
            EXPECT_FALSE(pCopyInterface->IsValid());

            // Passes the ownership on to a pointer of the type the element creation needs. The
            // object itself does not move, so pCopy and pCopyInterface stay usable after this and
            // after the move into the element.
            orra::OwnerPtr<kiv::TemporaryDimensionBase> opBase =
                orra::DynamicOwnerCast<kiv::TemporaryDimensionBase>(opCopy);
            ASSERT_TRUE(opBase);
            orra::IGenericElement* pElement = orra::IGenericElement::Create(
                m_document.get(), orra::OwnerPtr<orra::IExternalObject>(std::move(opBase)),
                orra::GuidUtils::GetInvalid(), orra::ElementCreationOptions::Normal, orra::GuidUtils::GetInvalid(),
                false);
            ASSERT_NE(pElement, nullptr);
            // Runs once the copy has an element and through it a document. It recomputes the
            // points and sets the flag that the copy did not bring along, and the value is again
            // the 90 degrees of the source.
            pCopy->UpdateDimensionData();
            EXPECT_TRUE(pCopyInterface->IsValid());
            EXPECT_NEAR(pCopyInterface->GetValue(), 90.0, 1e-9);
        }
    }
}
