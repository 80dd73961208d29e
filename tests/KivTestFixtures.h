#pragma once
// Shared test fixtures: a document with a plan view, an elevation view and a wall-like element,
// and a base that starts every test with empty warning, assertion and notification journals.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KivCommonStyles.h"
#include "OrraComponents.h"
#include "OrraCoordinate3d.h"
#include "OrraDebugMessage.h"
#include "OrraDevUtils.h"
#include "OrraDocument.h"
#include "OrraGraphicsElementShape.h"
#include "OrraNdbObject.h"
#include "OrraNdbUtils.h"
#include "OrraUniIdentity.h"
#include "OrraVector.h"

namespace kivtest
{
    // A plan view: looking down (-Z), right +X, up +Y, origin at the world origin.
    inline orra::ModelView* CreatePlanView(orra::Document& document, const orra::Vector3d& origin = orra::Vector3d::Zero)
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

    // Clears the journals a test reads, before the test runs.
    class HostJournalTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            orra::DebugMessageMgr::GetDebugMessageMgr()->ClearWarnings();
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
}
