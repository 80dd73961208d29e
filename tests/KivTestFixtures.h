#pragma once
// Shared test fixtures: a document with a plan view, an elevation view and a wall-like element,
// a base that starts every test with empty warning, assertion and notification journals and
// with every host failure switch off, the helpers that read the warnings; grids and linked
// walls, and a scene holding both for the element position service.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KivCommonStyles.h"
#include "KivGridNew.h"
#include "KivVectorNear.h"
#include "OrraAlgorithmProject.h"
#include "OrraArc3d.h"
#include "OrraBody.h"
#include "OrraComponents.h"
#include "OrraCoordinate3d.h"
#include "OrraDebugMessage.h"
#include "OrraDevUtils.h"
#include "OrraDocument.h"
#include "OrraElementRoles.h"
#include "OrraGraphicsBRepBody.h"
#include "OrraGraphicsBRepFace.h"
#include "OrraGraphicsCurve3d.h"
#include "OrraGraphicsElementShape.h"
#include "OrraGraphicsNode.h"
#include "OrraGraphicsNodePath.h"
#include "OrraGraphicsPlane.h"
#include "OrraGraphicsStyle.h"
#include "OrraGraphicsText.h"
#include "OrraGraphicsZoomFree.h"
#include "OrraLine3d.h"
#include "OrraNdbObject.h"
#include "OrraNdbSchema.h"
#include "OrraNdbUtils.h"
#include "OrraOwnerPtr.h"
#include "OrraPlane.h"
#include "OrraPolyCurve.h"
#include "OrraPolygon.h"
#include "OrraUniIdentity.h"
#include "OrraVector.h"
#include "TuloMWAPWall.h"

namespace kivtest
{
    // Every process-wide failure switch of every host module, back to its default. A module
    // that gains a switch adds its reset here. (Per-document switches die with their document.)
    inline void ResetHostFailureSwitches()
    {
        // OrraFoundation
        orra::OwnerPtrDeleter::SetDestroyJournalEnabled(false);
        // OrraDevService
        orra::AssertHelper::GetInstance()->SetEnabled(true);
        // OrraGeometryInterface
        orra::IArc3d::SetCreateFails(false);
        orra::IPlane::SetCreateFails(false);
        orra::IPolygon::SetCreateFails(false);
        orra::IPolyCurve::SetCreateFails(false);
        orra::GmBodyBuilder::SetCreateExtrudeBodyFails(false);
        orra::AlgorithmProject::SetPointProjectionFails(false);
        orra::AlgorithmProject::SetCurveProjectionFails(false);
        // OrraGraphicsNodeInterface
        orra::IGraphicsNodeGroup::SetCreateFails(false);
        orra::IGraphicsElementShape::SetCreateFails(false);
        orra::IGraphicsText::SetCreateFails(false);
        orra::IGraphicsPlane::SetCreateFails(false);
        orra::IGraphicsCurve3d::SetCreateFails(false);
        orra::IGraphicsCurve3d::SetAnswerWithoutGeometry(false);
        orra::IGraphicsLine::SetCreateFails(false);
        orra::IGraphicsBRepBody::SetCreateFails(false);
        orra::IGraphicsBRepFace::SetCreateFails(false);
        orra::IGraphicsBRepFace::SetAnswerWithoutPlane(false);
        orra::IGraphicsZoomFree::SetCreateFails(false);
        // OrraDatabase
        orra::NdbClassSchemaLibraryOfCode::GetInstance()->ResetFailureSwitches();
        orra::NdbDataChangeUtils::SetValidateAnswer(true);
        orra::NdbObjectCopyUtils::SetFailCopies(false);
        orra::NdbObjectCopyUtils::SetSubstituteFactory(nullptr);
        // OrraModelInterface
        orra::DefaultRegenerationComponent::SetAddsCalculator(false);
        orra::DefaultRegenerationComponent::SetCreationFails(false);
        orra::IGraphicsNodePathCollector::ResetSwitches();
        orra::IGraphicsStyle::ResetSwitches();
    }

    // Resets every host failure switch when made and when destroyed, so a test that fails
    // half-way cannot leave one on for the next.
    class HostFailureSwitchGuard
    {
    public:
        HostFailureSwitchGuard() { ResetHostFailureSwitches(); }
        ~HostFailureSwitchGuard() { ResetHostFailureSwitches(); }
        HostFailureSwitchGuard(const HostFailureSwitchGuard&) = delete;
        HostFailureSwitchGuard& operator=(const HostFailureSwitchGuard&) = delete;
    };

    // The debug warnings written since they were last cleared, and their messages, in order.
    inline const std::vector<orra::DebugWarning>& Warnings()
    {
        return orra::DebugMessageMgr::GetDebugMessageMgr()->GetWarnings();
    }
    inline std::vector<std::wstring> Messages()
    {
        return orra::DebugMessageMgr::GetDebugMessageMgr()->GetWarningMessages();
    }
    inline void ClearWarnings() { orra::DebugMessageMgr::GetDebugMessageMgr()->ClearWarnings(); }

    // The graphics-style element of that id in the document; null when there is none.
    inline const orra::IGraphicsStyle* GraphicsStyleOf(orra::IDocument& document, const orra::ElementId& id)
    {
        orra::IElement* pElement = document.GetElement(id);
        return pElement
                   ? static_cast<const orra::IGraphicsStyle*>(pElement->QueryObject(orra::IGraphicsStyle::ClassType()))
                   : nullptr;
    }

    // A plan view: looking down (-Z), right +X, up +Y, origin at the world origin.
    inline orra::ModelView* CreatePlanView(orra::Document& document,
                                           const orra::Vector3d& origin = orra::Vector3d::Zero)
    {
        return document.CreateModelView(origin, orra::Vector3d::NegaUnitZ, orra::Vector3d::UnitX, orra::Vector3d::UnitY,
                                        L"Plan");
    }

    // An elevation view: looking along +Y, right +X, up +Z.
    inline orra::ModelView* CreateElevationView(orra::Document& document,
                                                const orra::Vector3d& origin = orra::Vector3d::Zero)
    {
        return document.CreateModelView(origin, orra::Vector3d::UnitY, orra::Vector3d::UnitX, orra::Vector3d::UnitZ,
                                        L"Elevation");
    }

    // A model shape for an element: an empty shape on the model layer carrying the element's id.
    inline orra::OwnerPtr<orra::IGraphicsElementShape> CreateModelShapeFor(const orra::ElementId& elementId)
    {
        orra::OwnerPtr<orra::IGraphicsElementShape> shape =
            orra::IGraphicsElementShape::Create(orra::GraphicsRenderLayer::Model);
        shape->SetElementId(elementId);
        return shape;
    }

    // A wall-like element: category wall, control points start and end, one coordinate system at
    // the start with X along the wall, and a model shape.
    inline orra::PlainElement* CreateWallLikeElement(orra::Document& document, const orra::Vector3d& start,
                                                     const orra::Vector3d& end, const std::wstring& name = L"Wall")
    {
        orra::PlainElement* wall = document.CreatePlainElement(orra::BuiltInCategoryUniIdentities::BICU_WALL, name);
        const orra::ElementId id = wall->GetElementId();
        orra::Vector3d along = end - start;
        std::vector<orra::Coordinate3d> systems;
        if (!along.IsZero())
            systems.push_back(orra::Coordinate3d(start, along, orra::Vector3d::UnitZ.Cross(along)));
        document.SetElementPosition(id, {start, end}, systems);
        document.SetElementModelShape(id, CreateModelShapeFor(id));
        return wall;
    }

    // A grid element (category BICU_NEW_GRID) with no curves yet; its grid object is answered.
    inline kiv::GridObject* CreateGrid(orra::Document& document, const std::wstring& name = L"Grid A")
    {
        return kiv::GridObject::Create(&document, name);
    }

    // A proxy in the host document for a wall of the linked document, as the host links elements:
    // category BICU_TEMPORARY_ELEMENT, the proxy's implementation identity and the proxy role.
    inline orra::PlainElement* CreateLinkElementProxy(orra::Document& hostDocument, orra::Document& linkedDocument,
                                                      const orra::ElementId& linkedElementId)
    {
        orra::PlainElement* proxy =
            hostDocument.CreatePlainElement(orra::BuiltInCategoryUniIdentities::BICU_TEMPORARY_ELEMENT, L"Linked wall");
        proxy->GetBasicInformation()->SetImplementationUid(orra::ILinkElementProxy::GetImplementationUid());
        proxy->AddRole(orra::ElementRole::LinkElementProxy);
        proxy->SetLinkedElement(&linkedDocument, linkedElementId);
        return proxy;
    }

    // The middleware's record of a wall: two plan points, or three with the flag set.
    inline TULOMWAPWallInfo MakeWallInfo(const orra::Vector2d& first, const orra::Vector2d& second)
    {
        TULOMWAPWallInfo info;
        info.FirstPoint = first;
        info.SecondPoint = second;
        info.Height = 3000.0;
        return info;
    }
    inline TULOMWAPWallInfo MakeWallInfo(const orra::Vector2d& first, const orra::Vector2d& second,
                                         const orra::Vector2d& third)
    {
        TULOMWAPWallInfo info = MakeWallInfo(first, second);
        info.HasThirdPoint = true;
        info.ThirdPoint = third;
        return info;
    }

    // A linked wall: a wall-like element of the linked document from the record's first to its
    // second plan point, its proxy in the host document, and the middleware's record for the proxy.
    struct LinkedWall
    {
        orra::PlainElement* Proxy = nullptr;
        orra::PlainElement* Wall = nullptr;
    };

    inline LinkedWall CreateLinkedWall(orra::Document& hostDocument, orra::Document& linkedDocument,
                                       const TULOMWAPWallInfo& wallInfo)
    {
        LinkedWall linked;
        linked.Wall = CreateWallLikeElement(linkedDocument, orra::Vector3d(wallInfo.FirstPoint, 0.0),
                                            orra::Vector3d(wallInfo.SecondPoint, 0.0));
        linked.Proxy = CreateLinkElementProxy(hostDocument, linkedDocument, linked.Wall->GetElementId());
        ITULOMWAPWall::SetWallInfo(&hostDocument, linked.Proxy->GetElementId(), wallInfo);
        return linked;
    }

    // Base of test components: a persisted-object part (so data-change notifications can be sent
    // on it), the IDbObject answers, and a record of the owner the element gave it.
    template <class I>
    class ComponentBase : public orra::NdbObject, public I
    {
    public:
        const char* ObjectKind() const override { return I::ObjectKind(); }
        void* QueryObject(const char* classType) const override { return I::QueryObject(classType); }

        orra::Guid GetClassGuid() const override { return orra::GuidUtils::GetInvalid(); }
        orra::DbSerializationBehavior GetSerializationBehavior() const override
        {
            return orra::DbSerializationBehavior::BuiltIn;
        }
        orra::DbCloneBehavior GetCloneBehavior() const override { return orra::DbCloneBehavior::BuiltIn; }

        bool SetOwnerElement(orra::IElement* owner) override
        {
            m_owner = owner;
            ++m_setOwnerCalls;
            return true;
        }
        const orra::IElement* GetOwnerElement() const override { return m_owner; }
        orra::IElement* GetOwnerElement() override { return m_owner; }
        int GetSetOwnerCalls() const { return m_setOwnerCalls; }

        // A notified write on this component (validate, pre-change, post-change).
        void NotifyChange() const
        {
            orra::NdbDataChangeUtils::ValidatePropertyChange(this);
            orra::NdbDataChangeUtils::NotifyElementPreChange(this);
            orra::NdbDataChangeUtils::NotifyElementPostChange(this);
        }

    private:
        orra::IElement* m_owner = nullptr;
        int m_setOwnerCalls = 0;
    };

    // The data-change notifications of count notified writes in a row: validation, pre-change
    // and post-change each.
    inline std::vector<orra::NdbChangeKind> NotifiedWrites(size_t count)
    {
        std::vector<orra::NdbChangeKind> kinds;
        for (size_t i = 0; i < count; ++i)
            kinds.insert(kinds.end(), {orra::NdbChangeKind::Validate, orra::NdbChangeKind::PreChange,
                                       orra::NdbChangeKind::PostChange});
        return kinds;
    }

    // Vectors and coordinate systems compared with a tolerance, printing both on failure.
    inline std::string ToText(const orra::Vector3d& v)
    {
        return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
    }
    inline bool IsFinite(const orra::Coordinate3d& frame)
    {
        return frame.GetOrigin().IsFinite() && frame.GetX().IsFinite() && frame.GetY().IsFinite() &&
               frame.GetZ().IsFinite();
    }

    // Clears the journals a test reads, before the test runs; every host failure switch is off
    // before and after it.
    class HostJournalTest : public ::testing::Test
    {
    protected:
        HostFailureSwitchGuard m_switchGuard;

        void SetUp() override
        {
            ResetHostFailureSwitches();
            ClearWarnings();
            orra::AssertHelper::GetInstance()->ClearRecords();
            orra::NdbDataChangeUtils::ClearRecords();
        }
    };

    // A document with a plan view, an elevation view, a wall from (0,0,0) to (10,0,0) and the
    // temporary-dimension styles (kiv::CommonModelStyles, element ids 4 and 5). The scene's own
    // collections and marks are worked off, and the regenerator's journals cleared, before the
    // test begins.
    class HostSceneTest : public HostJournalTest
    {
    protected:
        void SetUp() override
        {
            HostJournalTest::SetUp();
            m_document = std::make_unique<orra::Document>();
            m_planView = CreatePlanView(*m_document);
            m_elevationView = CreateElevationView(*m_document);
            m_wall = CreateWallLikeElement(*m_document, orra::Vector3d(0, 0, 0), orra::Vector3d(10, 0, 0));
            m_styles = kiv::CommonModelStyles::AddTemporaryDimensionStyles(*m_document);
            m_document->Regenerate();
            Regenerator().ClearJournals();
            m_document->ClearDrawRecords();
            m_document->ClearMoveRecords();
            orra::NdbDataChangeUtils::ClearRecords();
        }

        void TearDown() override { m_document.reset(); }

        orra::Regenerator& Regenerator() { return *m_document->GetHostRegenerator(); }

        std::unique_ptr<orra::Document> m_document;
        orra::ModelView* m_planView = nullptr;
        orra::ModelView* m_elevationView = nullptr;
        orra::PlainElement* m_wall = nullptr;
        kiv::TemporaryDimensionStyleIds m_styles;
    };

    // The scene of HostSceneTest with a linked document, a straight grid shown from (0,5,0) to
    // (10,5,0) in the plan view and from (0,5,0) to (0,5,3) in the elevation, and a linked wall
    // recorded by the middleware as (0,0), (3000,0), (1500,400) with the flag set.
    class PositionSceneTest : public HostSceneTest
    {
    protected:
        void SetUp() override
        {
            HostSceneTest::SetUp();
            m_linkedDocument = std::make_unique<orra::Document>();
            m_grid = CreateGrid(*m_document);
            m_gridElement = m_grid->GetOwnerElement();
            orra::OwnerPtr<orra::ILine3d> planLine =
                orra::ILine3d::Create(orra::Vector3d(0, 5, 0), orra::Vector3d(10, 5, 0));
            orra::OwnerPtr<orra::ILine3d> trace =
                orra::ILine3d::Create(orra::Vector3d(0, 5, 0), orra::Vector3d(0, 5, 3));
            m_grid->SetCurvesInView(m_planView->GetElementId(), {planLine.get()});
            m_grid->SetCurvesInView(m_elevationView->GetElementId(), {trace.get()});
            m_linkedWall = CreateLinkedWall(
                *m_document, *m_linkedDocument,
                MakeWallInfo(orra::Vector2d(0, 0), orra::Vector2d(3000, 0), orra::Vector2d(1500, 400)));
            m_document->Regenerate();
            Regenerator().ClearJournals();
            ITULOMWAPWall::ClearCalls();
        }

        // The host document goes first: its proxies point into the linked document.
        void TearDown() override
        {
            HostSceneTest::TearDown();
            m_linkedDocument.reset();
        }

        std::unique_ptr<orra::Document> m_linkedDocument;
        kiv::GridObject* m_grid = nullptr;
        orra::IElement* m_gridElement = nullptr;
        LinkedWall m_linkedWall;
    };
}
