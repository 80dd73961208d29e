// Graphics-node references: the graphics plane of a curve node (through its projection on the
// view's work plane) and of a face node, placed by the node's transform, in the plan and the
// elevation; every failure of the plane and of the coordinate system with its warnings; the
// model-shape input; creation, and clones that copy the node reference.
#include <gtest/gtest.h>

#include "KivDimensionTestKit.h"
#include "KivTestFixtures.h"

#include <functional>
#include <string>
#include <vector>

#include "ITemporaryDimensionReference.h"
#include "KivTemporaryDimensionCommonUtils.h"
#include "KivTemporaryDimensionGraphicsNodeReference.h"
#include "OrraAlgorithmProject.h"
#include "OrraConstants.h"
#include "OrraDebugMessage.h"
#include "OrraDocument.h"
#include "OrraGraphicsBRepFace.h"
#include "OrraGraphicsCurve3d.h"
#include "OrraGraphicsNodePath.h"
#include "OrraGraphicsNodeReference.h"
#include "OrraGraphicsPlane.h"
#include "OrraGraphicsText.h"
#include "OrraHostElements.h"
#include "OrraLine3d.h"
#include "OrraMatrix4d.h"
#include "OrraNdbUtils.h"
#include "OrraPlane.h"

namespace
{
    using kivtest::NotifiedWrites;
    using kivtest::VectorNear;
    using orra::Vector3d;

    using kivtest::Messages;

    // Change records are looked up by object pointer, and two references are told apart by it, so
    // the tests pass their interface pointers through this conversion first.
    constexpr auto AsBase = kivtest::ReferenceObjectOf;

    // Node ids of the measured element's shape.
    const int64_t kCurve = 1; // (2,3,7)->(2,8,7), along Y
    // Ids repeat under different parents: kCurve sits at the top of the shape and in both groups,
    // kFace at the top and in this group. Only the whole path tells which node, and so which
    // transform, is meant.
    const int64_t kMoved = 2; // group translated by (100,0,0) holding kCurve and kFace
    const int64_t kFace = 3;  // in the plane z = 5, u along X over [0,4], v along Y over [0,2]
    const int64_t kText = 4;
    // Its ends differ by (4,0,3), so it measures 5 in the elevation and 4 in the plan. A plane
    // computed for the wrong view would show in the u range.
    const int64_t kSloped = 5; // (1,3,0)->(5,3,3)
    const int64_t kLifted = 6; // group translated by (100,0,50), across the plan's work plane, holding kCurve

    // The line is lent to the node as a raw pointer, and the finished node is handed out as the
    // base type that AddChild takes. The id must be set, because the paths in the tests name nodes
    // by it.
    orra::OwnerPtr<orra::IGraphicsNode> CurveNode(int64_t id, const Vector3d& start, const Vector3d& end)
    {
        orra::OwnerPtr<orra::ILine3d> line = orra::ILine3d::Create(start, end);
        orra::OwnerPtr<orra::IGraphicsCurve3d> node = orra::IGraphicsCurve3d::Create(line.get());
        node->SetId(id);
        return orra::OwnerPtr<orra::IGraphicsNode>(std::move(node));
    }

    // The loop corners (0,0), (4,0), (4,2) and (0,2) give the bounds u 0 to 4 and v 0 to 2 that
    // the face cases expect, and X cross Y gives their plane normal (0,0,1).
    orra::OwnerPtr<orra::IGraphicsNode> FaceNode(int64_t id)
    {
        orra::OwnerPtr<orra::IGraphicsBRepFace> face = orra::IGraphicsBRepFace::Create(
            Vector3d(0, 0, 5), Vector3d(1, 0, 0), Vector3d(0, 1, 0),
            {orra::Vector2d(0, 0), orra::Vector2d(4, 0), orra::Vector2d(4, 2), orra::Vector2d(0, 2)});
        face->SetId(id);
        return orra::OwnerPtr<orra::IGraphicsNode>(std::move(face));
    }

    // A node reference that counts its clones and destructions.
    class CountingNodeReference final : public orra::IGraphicsNodeReference
    {
    public:
        // Neither this constructor nor the copy constructor touches the counters, so Clones grows
        // through Clone() alone.
        CountingNodeReference(const orra::ElementId& id, orra::GraphicsNodeIdPath path)
            : m_id(id), m_path(std::move(path))
        {
        }
        CountingNodeReference(const CountingNodeReference& o)
            : orra::IGraphicsNodeReference(o), m_id(o.m_id), m_path(o.m_path)
        {
        }
        // Runs for the original and for copies alike, so a stray temporary copy would also raise
        // the count.
        ~CountingNodeReference() override { ++Destroyed; }
        orra::ElementId GetElementId() const override { return m_id; }
        const orra::GraphicsNodeIdPath& GetGraphicsNodeIdPath() const override { return m_path; }
        // Hands the caller a new object of the same class, so a clone of a clone is counted too.
        // The base part is copied along by the copy constructor.
        orra::OwnerPtr<orra::IGraphicsNodeReference> Clone() const override
        {
            ++Clones;
            return orra::OwnerPtr<orra::IGraphicsNodeReference>(new CountingNodeReference(*this));
        }
        // Both counters are static and outlive a single test, so a test that reads them has to set
        // them to zero first.
        static int Clones;
        static int Destroyed;

    private:
        orra::ElementId m_id;
        orra::GraphicsNodeIdPath m_path;
    };
    int CountingNodeReference::Clones = 0;
    int CountingNodeReference::Destroyed = 0;

    // The scene's plan (looking down) and elevation (looking along +Y), both through the world
    // origin, and an element whose model shape holds the nodes above.
    class GraphicsNodeReferences : public kivtest::HostSceneTest
    {
    protected:
        // The base setup has to come first, because the lines below use the document it provides.
        // Everything is rebuilt for each test.
        void SetUp() override
        {
            kivtest::HostSceneTest::SetUp();
            m_element = kivtest::CreateWallLikeElement(*m_document, Vector3d(0, 0, 0), Vector3d(10, 0, 0), L"Measured");
            const orra::ElementId id = m_element->GetElementId();
            orra::OwnerPtr<orra::IGraphicsElementShape> shape = kivtest::CreateModelShapeFor(id);
            // The same local curve is added here and in both groups, so any difference between the
            // expected origins comes from the group transforms alone.
            shape->AddChild(CurveNode(kCurve, Vector3d(2, 3, 7), Vector3d(2, 8, 7)));
            orra::OwnerPtr<orra::IGraphicsNodeGroup> moved = orra::IGraphicsNodeGroup::Create();
            moved->SetId(kMoved);
            // The transform belongs to the group while its children keep local coordinates: the
            // curve start (2,3,7) under this group lies at (102,3,7) in the model.
            moved->SetTransform(orra::Matrix4d::Translation(Vector3d(100, 0, 0)));
            moved->AddChild(CurveNode(kCurve, Vector3d(2, 3, 7), Vector3d(2, 8, 7)));
            moved->AddChild(FaceNode(kFace));
            shape->AddChild(orra::OwnerPtr<orra::IGraphicsNode>(std::move(moved)));
            orra::OwnerPtr<orra::IGraphicsNodeGroup> lifted = orra::IGraphicsNodeGroup::Create();
            lifted->SetId(kLifted);
            lifted->SetTransform(orra::Matrix4d::Translation(Vector3d(100, 0, 50)));
            lifted->AddChild(CurveNode(kCurve, Vector3d(2, 3, 7), Vector3d(2, 8, 7)));
            shape->AddChild(orra::OwnerPtr<orra::IGraphicsNode>(std::move(lifted)));
            // A text node is neither a curve nor a face. It is here so that a path can lead to an
            // existing node that has no plane to offer.
            orra::OwnerPtr<orra::IGraphicsText> text =
                orra::IGraphicsText::Create(L"tag", Vector3d(0, 0, 0), Vector3d::UnitX, Vector3d::UnitZ, 2.5f, L"A",
                                            orra::AnchorAlignmentType::CenterMiddle, 1.0f);
            text->SetId(kText);
            shape->AddChild(orra::OwnerPtr<orra::IGraphicsNode>(std::move(text)));
            shape->AddChild(CurveNode(kSloped, Vector3d(1, 3, 0), Vector3d(5, 3, 3)));
            shape->AddChild(FaceNode(kFace));
            // Ownership of the shape passes to the document here, so all children must be added
            // before this line. Later code reaches the shape through the element.
            m_document->SetElementModelShape(id, std::move(shape));
            // Building the scene may itself log warnings and record writes. Both lists are emptied
            // last, so a test sees just what its own calls cause.
            kivtest::ClearWarnings();
            orra::NdbDataChangeUtils::ClearRecords();
        }

        // The path is not checked here, so a test can ask for a node that does not exist, such as
        // {99}, and still get a reference to work with.
        orra::OwnerPtr<kiv::ITemporaryDimensionGraphicsNodeReference> ReferenceTo(orra::GraphicsNodeIdPath path) const
        {
            return kiv::ITemporaryDimensionGraphicsNodeReference::Create(
                orra::IGraphicsNodeReference::Create(m_element->GetElementId(), std::move(path)));
        }

        // A plain pointer that this class does not delete. SetUp assigns it anew for every test,
        // so it must not be kept beyond one.
        orra::PlainElement* m_element = nullptr;
    };

    // For a curve, the plane's origin is the projected start point, X runs along the projected
    // curve, and Z is X cross the view direction. For a face, the plane is the face's own,
    // whatever the view. The node's transform is applied last in both.
    TEST_F(GraphicsNodeReferences, CurveAndFaceNodesAnswerTheirPlaneInPlanAndElevation)
    {
        // A curve fixes its plane along u only, from 0 to its projected length; along v the plane
        // has no end, which these two constants express.
        const double inf = orra::Constants::MATH_INFINITY;
        const double neginf = orra::Constants::MATH_NEGINFINITY;
        struct Case
        {
            const char* Name;
            orra::GraphicsNodeIdPath Path;
            // Picks the view: true for the plan, whose work plane is z = 0, false for the
            // elevation, whose work plane is y = 0.
            bool Plan;
            Vector3d Origin;
            Vector3d X;
            Vector3d Z;
            double UMin, UMax, VMin, VMax;
        };
        // Worked example, the sloped curve in the elevation: (1,3,0) and (5,3,3) project to
        // (1,0,0) and (5,0,3), which are 5 apart. X is (4,0,3)/5 = (0.8,0,0.6), and X cross
        // (0,1,0) gives Z = (-0.6,0,0.8). In the plan the ends become (1,3,0) and (5,3,0), so the
        // length is 4 and Z is (1,0,0) cross (0,0,-1) = (0,1,0).
        const Case cases[] = {
            {"curve, plan",
             {kCurve},
             true,
             Vector3d(2, 3, 0),
             Vector3d(0, 1, 0),
             Vector3d(-1, 0, 0),
             0,
             5,
             neginf,
             inf},
            {"curve under a translated group, plan",
             {kMoved, kCurve},
             true,
             Vector3d(102, 3, 0),
             Vector3d(0, 1, 0),
             Vector3d(-1, 0, 0),
             0,
             5,
             neginf,
             inf},
            // The curve is projected as the node holds it and the plane moved after: the group's
            // lift across the work plane stays in the plane's origin.
            {"curve under a group lifted across the work plane, plan",
             {kLifted, kCurve},
             true,
             Vector3d(102, 3, 50),
             Vector3d(0, 1, 0),
             Vector3d(-1, 0, 0),
             0,
             5,
             neginf,
             inf},
            {"sloped curve, elevation",
             {kSloped},
             false,
             Vector3d(1, 0, 0),
             Vector3d(0.8, 0, 0.6),
             Vector3d(-0.6, 0, 0.8),
             0,
             5,
             neginf,
             inf},
            {"sloped curve, plan",
             {kSloped},
             true,
             Vector3d(1, 3, 0),
             Vector3d(1, 0, 0),
             Vector3d(0, 1, 0),
             0,
             4,
             neginf,
             inf},
            {"face, plan", {kFace}, true, Vector3d(0, 0, 5), Vector3d(1, 0, 0), Vector3d(0, 0, 1), 0, 4, 0, 2},
            {"face under a translated group, plan",
             {kMoved, kFace},
             true,
             Vector3d(100, 0, 5),
             Vector3d(1, 0, 0),
             Vector3d(0, 0, 1),
             0,
             4,
             0,
             2},
            {"face under a translated group, elevation",
             {kMoved, kFace},
             false,
             Vector3d(100, 0, 5),
             Vector3d(1, 0, 0),
             Vector3d(0, 0, 1),
             0,
             4,
             0,
             2},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            orra::OwnerPtr<kiv::ITemporaryDimensionGraphicsNodeReference> reference = ReferenceTo(c.Path);
            const orra::IModelView* pView = c.Plan ? m_planView : m_elevationView;
            orra::OwnerPtr<orra::IGraphicsPlane> plane = reference->GetGraphicsPlane(pView);
            ASSERT_TRUE(plane);
            EXPECT_TRUE(VectorNear(plane->GetOrigin(), c.Origin));
            // The first corner holds the lower bounds and the second the upper ones, for u and v
            // alike.
            EXPECT_NEAR(plane->GetFirstCornerU(), c.UMin, 1e-9);
            EXPECT_NEAR(plane->GetSecondCornerU(), c.UMax, 1e-9);
            EXPECT_NEAR(plane->GetFirstCornerV(), c.VMin, 1e-9);
            EXPECT_NEAR(plane->GetSecondCornerV(), c.VMax, 1e-9);

            // The coordinate system is asked for in a separate call with the same view. It must
            // match both the table and the frame of the plane obtained above, which ties the two
            // answers together.
            const orra::Coordinate3d frame = reference->GetReferenceCoordinate(pView);
            EXPECT_TRUE(VectorNear(frame.GetOrigin(), c.Origin));
            EXPECT_TRUE(VectorNear(frame.GetX(), c.X));
            EXPECT_TRUE(VectorNear(frame.GetZ(), c.Z));
            EXPECT_TRUE(orra::Coordinate3d::IsEqual(frame, plane->GetCoordinate(), 1e-12));
        }
        // Checked once after the loop: no case clears the list, so a warning from any of them
        // would still be there.
        EXPECT_TRUE(Messages().empty());
    }

    TEST_F(GraphicsNodeReferences, ACurvePlaneHoldsTheViewDirectionAsItsVDirection)
    {
        // The reference is a temporary that is gone after this statement. The plane has an owner
        // of its own and is used on its own below.
        orra::OwnerPtr<orra::IGraphicsPlane> plane = ReferenceTo({kSloped})->GetGraphicsPlane(m_elevationView);
        ASSERT_TRUE(plane);
        EXPECT_TRUE(VectorNear(plane->GetVDirection(), Vector3d(0, 1, 0)));
        // The far end of the projected curve lies at u = L, v = 0.
        EXPECT_TRUE(VectorNear(plane->GetPoint(plane->GetSecondCornerU(), 0.0), Vector3d(5, 0, 3)));
    }

    // GetReferenceCoordinate meets the same failure as GetGraphicsPlane, so it repeats the same
    // warnings, adds one about the missing plane and answers a default coordinate system instead
    // of failing.
    TEST_F(GraphicsNodeReferences, EveryFailureWarnsOnceForThePlaneAndAgainForTheCoordinateSystem)
    {
        using Switch = std::function<void(bool)>;
        // The loop calls Fail for every case, and calling an empty std::function would throw, so
        // cases without a switch get this function that does nothing.
        const Switch none = [](bool) {};
        struct Case
        {
            const char* Name;
            bool EmptyNodeReference;
            orra::GraphicsNodeIdPath Path;
            orra::ElementId Element; // InvalidID: the measured element
            bool NullView;
            bool Plan;
            Switch Fail;
            // Listed in the order they are logged. An empty list means the plane is refused
            // silently, as for a missing node reference, a text node or a group node.
            std::vector<std::wstring> PlaneWarnings;
        };
        // The invalid id serves as a marker in the table; the loop replaces it with the id of the
        // measured element.
        const orra::ElementId measured = orra::ElementId::InvalidID;
        // The end-on case needs no switch: kCurve runs along Y and the elevation looks along Y, so
        // (2,3,7) and (2,8,7) both project to (2,0,7) and no curve is left. Its warning is the one
        // a failed projection gives. Likewise a face without a plane and a missing work plane
        // share one text, so the case name is needed to tell them apart.
        const Case cases[] = {
            {"null view", false, {kCurve}, measured, true, true, none, {L"pModelView为空"}},
            {"no node reference", true, {}, measured, false, true, none, {}},
            {"node not found", false, {99}, measured, false, true, none, {L"查找节点失败", L"gNodeAndTransform为空"}},
            {"element not found",
             false,
             {kCurve},
             orra::ElementId(999),
             false,
             true,
             none,
             {L"pTargetElement为空", L"gNodeAndTransform为空"}},
            {"empty weak node pointer",
             false,
             {kCurve},
             measured,
             false,
             true,
             &orra::IGraphicsNodePathCollector::SetAnswerWithoutNode,
             {L"m_wpGraphicsNode为空"}},
            {"no transform",
             false,
             {kCurve},
             measured,
             false,
             true,
             &orra::IGraphicsNodePathCollector::SetAnswerWithoutTransform,
             {L"pMatrix为空"}},
            {"node no longer lives",
             false,
             {kCurve},
             measured,
             false,
             true,
             &orra::IGraphicsNodePathCollector::SetAnswerDeadNode,
             {L"pGNode为空"}},
            {"face without plane",
             false,
             {kFace},
             measured,
             false,
             true,
             &orra::IGraphicsBRepFace::SetAnswerWithoutPlane,
             {L"opPlane为空"}},
            {"text node", false, {kText}, measured, false, true, none, {}},
            {"group node", false, {kMoved}, measured, false, true, none, {}},
            {"curve without geometry",
             false,
             {kCurve},
             measured,
             false,
             true,
             &orra::IGraphicsCurve3d::SetAnswerWithoutGeometry,
             {L"pGeo为空"}},
            {"no work plane", false, {kCurve}, measured, false, true, &orra::IPlane::SetCreateFails, {L"opPlane为空"}},
            {"projection fails",
             false,
             {kCurve},
             measured,
             false,
             true,
             &orra::AlgorithmProject::SetCurveProjectionFails,
             {L"opProjCurve3d为空"}},
            {"curve seen end-on collapses", false, {kCurve}, measured, false, false, none, {L"opProjCurve3d为空"}},
            {"graphics plane not created",
             false,
             {kCurve},
             measured,
             false,
             true,
             &orra::IGraphicsPlane::SetCreateFails,
             {L"opGraphicPlane为空"}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            orra::OwnerPtr<kiv::ITemporaryDimensionGraphicsNodeReference> reference =
                c.EmptyNodeReference
                    ? kiv::ITemporaryDimensionGraphicsNodeReference::Create(
                          orra::OwnerPtr<orra::IGraphicsNodeReference>())
                    : kiv::ITemporaryDimensionGraphicsNodeReference::Create(orra::IGraphicsNodeReference::Create(
                          c.Element.IsValid() ? c.Element : m_element->GetElementId(), c.Path));
            // Creation succeeds even for an empty node reference or an unknown element; these show
            // up only when the plane is asked for. Stopping here also happens before any switch is
            // turned on.
            ASSERT_TRUE(reference);
            const orra::IModelView* pView = c.NullView ? nullptr : (c.Plan ? m_planView : m_elevationView);
            // Turned on only after the reference and its node reference exist, so the failure hits
            // the plane computation and not their creation.
            c.Fail(true);
            kivtest::ClearWarnings();
            EXPECT_FALSE(reference->GetGraphicsPlane(pView));
            // Comparing whole lists checks the number and the order of the warnings as well as
            // their texts.
            EXPECT_EQ(Messages(), c.PlaneWarnings);

            // Without this second clearing, the plane's warnings from the first call would be
            // counted twice in the comparison below.
            kivtest::ClearWarnings();
            EXPECT_TRUE(orra::Coordinate3d::IsEqual(reference->GetReferenceCoordinate(pView), orra::Coordinate3d()));
            std::vector<std::wstring> expected = c.PlaneWarnings;
            expected.push_back(L"opGPlane为空");
            EXPECT_EQ(Messages(), expected);
            // The switches are static and would otherwise stay on for the next case. No case turns
            // its own switch off again.
            kivtest::ResetHostFailureSwitches();
        }
    }

    TEST_F(GraphicsNodeReferences, TheInputIsExactlyTheElementsModelShapeId)
    {
        // Stands for an id that another object reported before. It must stay in front, which shows
        // that reporting appends to the list and does not replace it.
        const RegenDataId earlier(orra::ElementId(77), 1, -1);
        const RegenDataId shapeId = m_element->GetElementModelShape()->GetGraphicsElementShapeRdId();
        // A top-level node, a nested one and one that does not exist: the path plays no part in
        // the reported input, so all three give the same single id.
        for (const orra::GraphicsNodeIdPath& path :
             {orra::GraphicsNodeIdPath{kCurve}, orra::GraphicsNodeIdPath{kMoved, kFace}, orra::GraphicsNodeIdPath{99}})
        {
            std::vector<RegenDataId> ids = {earlier};
            ReferenceTo(path)->ReportInputDataIds(m_document.get(), ids);
            EXPECT_EQ(ids, (std::vector<RegenDataId>{earlier, shapeId})) << "whatever node, found or not";
        }
        EXPECT_TRUE(Messages().empty());

        // Gets no model shape, unlike the measured element, and so serves the last case of the
        // table.
        orra::PlainElement* pShapeless =
            m_document->CreatePlainElement(orra::BuiltInCategoryUniIdentities::BICU_WALL, L"Shapeless");
        struct Case
        {
            const char* Name;
            orra::OwnerPtr<orra::IGraphicsNodeReference> Node;
            orra::IDocument* Document;
            std::vector<std::wstring> Warnings;
        };
        // The table is not const because each node reference is moved out of it. The first case
        // also passes a null document yet expects no warning, so the missing node reference is
        // noticed before the document is looked at.
        Case cases[] = {
            {"no node reference", orra::OwnerPtr<orra::IGraphicsNodeReference>(), nullptr, {}},
            {"null document",
             orra::IGraphicsNodeReference::Create(m_element->GetElementId(), {kCurve}),
             nullptr,
             {L"pDoc为空"}},
            {"element not found",
             orra::IGraphicsNodeReference::Create(orra::ElementId(999), {kCurve}),
             m_document.get(),
             {L"pTargetElement为空"}},
            {"element without model shape",
             orra::IGraphicsNodeReference::Create(pShapeless->GetElementId(), {kCurve}),
             m_document.get(),
             {L"pElementModelShape为空"}},
        };
        for (Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            kivtest::ClearWarnings();
            orra::OwnerPtr<kiv::ITemporaryDimensionGraphicsNodeReference> reference =
                kiv::ITemporaryDimensionGraphicsNodeReference::Create(std::move(c.Node));
            std::vector<RegenDataId> ids = {earlier};
            reference->ReportInputDataIds(c.Document, ids);
            // A failure leaves the list as it was: nothing is added and the earlier id is kept.
            EXPECT_EQ(ids, std::vector<RegenDataId>{earlier});
            EXPECT_EQ(Messages(), c.Warnings);
        }
    }

    TEST_F(GraphicsNodeReferences, CreationTakesTheNodeReferenceOverInANotifiedWrite)
    {
        orra::OwnerPtr<orra::IGraphicsNodeReference> node =
            orra::IGraphicsNodeReference::Create(m_element->GetElementId(), {kCurve});
        orra::OwnerPtr<kiv::ITemporaryDimensionGraphicsNodeReference> reference =
            kiv::ITemporaryDimensionGraphicsNodeReference::Create(std::move(node));
        ASSERT_TRUE(reference);
        EXPECT_FALSE(node) << "moved into the reference";
        EXPECT_EQ(reference->GetReferenceElementId(), m_element->GetElementId());
        // Creation does not take a dimension id, so the reference answers the invalid one until
        // SetTemporaryDimensionId is called.
        EXPECT_EQ(reference->GetTemporaryDimensionId(), orra::ElementId::InvalidID);
        EXPECT_EQ(orra::NdbDataChangeUtils::GetKindsFor(AsBase(reference.get())), NotifiedWrites(2))
            << "the constructor's empty node reference, then the one given";

        orra::OwnerPtr<kiv::ITemporaryDimensionGraphicsNodeReference> empty =
            kiv::ITemporaryDimensionGraphicsNodeReference::Create(orra::OwnerPtr<orra::IGraphicsNodeReference>());
        ASSERT_TRUE(empty);
        EXPECT_EQ(empty->GetReferenceElementId(), orra::ElementId::InvalidID);

        orra::OwnerPtr<orra::NdbObject> made = kiv::TemporaryDimensionGraphicsNodeReference::CreateDefaultObject();
        auto* pMade = dynamic_cast<kiv::TemporaryDimensionGraphicsNodeReference*>(made.get());
        ASSERT_NE(pMade, nullptr);
        EXPECT_EQ(pMade->GetReferenceElementId(), orra::ElementId::InvalidID);
        // The default object sees the constructor's write alone, one fewer than Create, which goes
        // on to set the given node reference.
        EXPECT_EQ(orra::NdbDataChangeUtils::GetKindsFor(made.get()), NotifiedWrites(1));
        EXPECT_TRUE(Messages().empty());
    }

    TEST_F(GraphicsNodeReferences, ACloneCopiesTheNodeReferenceAndAnswersTheSamePlane)
    {
        CountingNodeReference::Clones = 0;
        CountingNodeReference::Destroyed = 0;
        orra::OwnerPtr<kiv::ITemporaryDimensionGraphicsNodeReference> reference =
            kiv::ITemporaryDimensionGraphicsNodeReference::Create(orra::OwnerPtr<orra::IGraphicsNodeReference>(
                new CountingNodeReference(m_element->GetElementId(), {kMoved, kCurve})));
        // Set before the copy is made, so that the clone can be checked for carrying it over.
        reference->SetTemporaryDimensionId(orra::ElementId(42));
        // Kept by value, because the reference it comes from is destroyed before the comparison.
        const orra::Coordinate3d original = reference->GetReferenceCoordinate(m_planView);

        orra::OwnerPtr<kiv::ITemporaryDimensionReference> clone =
            kiv::KivTemporaryDimensionCommonUtils::CopyDimensionReference(reference.get());
        ASSERT_TRUE(clone);
        EXPECT_EQ(CountingNodeReference::Clones, 1) << "the node reference is copied, not shared";
        EXPECT_NE(AsBase(clone.get()), AsBase(reference.get()));
        // The clone comes back as the general interface, so its concrete class and the specific
        // interface it answers to are both checked.
        EXPECT_EQ(clone->ObjectKind(), kiv::TemporaryDimensionGraphicsNodeReference::ClassType());
        EXPECT_NE(clone->QueryObject(kiv::ITemporaryDimensionGraphicsNodeReference::ClassType()), nullptr);
        EXPECT_EQ(clone->GetTemporaryDimensionId(), orra::ElementId(42));
        EXPECT_EQ(clone->GetReferenceElementId(), m_element->GetElementId());

        // The clone lives on its own copy once the original is gone.
        reference.reset();
        // Exactly one: the original's node reference went with it, the clone's is still alive, and
        // no extra copy was made and dropped on the way.
        EXPECT_EQ(CountingNodeReference::Destroyed, 1);
        EXPECT_TRUE(orra::Coordinate3d::IsEqual(clone->GetReferenceCoordinate(m_planView), original, 1e-12));
        clone.reset();
        EXPECT_EQ(CountingNodeReference::Destroyed, 2);

        // A reference without a node clones to one without a node.
        orra::OwnerPtr<kiv::ITemporaryDimensionGraphicsNodeReference> empty =
            kiv::ITemporaryDimensionGraphicsNodeReference::Create(orra::OwnerPtr<orra::IGraphicsNodeReference>());
        // Calls Clone directly instead of the common utility; with no node reference to copy, it
        // must still return an object.
        orra::OwnerPtr<kiv::ITemporaryDimensionReference> emptyClone = empty->Clone();
        ASSERT_TRUE(emptyClone);
        EXPECT_EQ(emptyClone->GetReferenceElementId(), orra::ElementId::InvalidID);
        EXPECT_TRUE(Messages().empty());
    }
}
