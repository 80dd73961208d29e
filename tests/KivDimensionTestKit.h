#pragma once
// A test-only dimension kind and its creation through the framework's creation steps, for the
// tests of the dimension framework, and the persisted object behind a reference. Only public
// headers of the plug-in are used here.
#include <vector>

#include "ITemporaryDimensionReference.h"
#include "KivCommonCategories.h"
#include "KivTemporaryDimensionBase.h"
#include "KivTemporaryDimensionCreation.h"
#include "KivTemporaryDimensionData.h"
#include "KivTemporaryDimensionReference.h"
#include "OrraDevUtils.h"
#include "OrraDocument.h"
#include "OrraGenericElement.h"
#include "OrraGraphicsElementShape.h"
#include "OrraModelView.h"

namespace kivtest
{
    class TestDimensionData : public kiv::TemporaryDimensionData
    {
    public:
        bool Clear() override
        {
            ++ClearCalls;
            SetIsValid(false);
            return ClearSucceeds;
        }
        bool InitData(kiv::TemporaryDimensionBase* pDimension) override
        {
            ++InitDataCalls;
            LastDimension = pDimension;
            SetIsValid(InitDataSucceeds);
            return InitDataSucceeds;
        }

        int ClearCalls = 0;
        int InitDataCalls = 0;
        bool ClearSucceeds = true;
        bool InitDataSucceeds = true;
        kiv::TemporaryDimensionBase* LastDimension = nullptr;
    };

    class TestDimension : public kiv::TemporaryDimensionBase
    {
    public:
        void UpdateByTargetElementChanged() override
        {
            ++UpdateCalls;
            UpdateDimensionData();
            MarkTargetElementUpdateChanged();
        }
        orra::OwnerPtr<orra::IGraphicsElementShape> GetElementShape() const override
        {
            orra::OwnerPtr<orra::IGraphicsElementShape> shape =
                orra::IGraphicsElementShape::Create(orra::GraphicsRenderLayer::Annotation);
            // Empty while the host's shape creation fails.
            if (shape)
                shape->SetElementId(GetOwnerElementId());
            return shape;
        }
        void ReportInputDataIdsImp(orra::IDocument* pDoc, std::vector<RegenDataId>& ids) const override
        {
            ids.insert(ids.end(), ReferenceInputs.begin(), ReferenceInputs.end());
            if (HeldReference)
                HeldReference->ReportInputDataIds(pDoc, ids);
        }

        void SetTargetElementId(const orra::ElementId& id) { NotifiedWrite(TargetElementId, id); }
        TestDimensionData* GetTestData() const { return static_cast<TestDimensionData*>(GetDimensionData()); }

        int UpdateCalls = 0;
        // What the test kind's references would report.
        std::vector<RegenDataId> ReferenceInputs;
        // A reference of the plug-in whose inputs the test kind reports after those above.
        orra::OwnerPtr<kiv::ITemporaryDimensionReference> HeldReference;
    };

    // The persisted object behind a reference of any kind (the one notifications are sent on).
    inline const kiv::TemporaryDimensionReference* ReferenceObjectOf(
        const kiv::ITemporaryDimensionReference* pReference)
    {
        return static_cast<const kiv::TemporaryDimensionReference*>(
            pReference->QueryObject(kiv::TemporaryDimensionReference::ClassType()));
    }

    // An external object of some other plug-in: not a dimension.
    class ForeignExternalObject : public orra::IExternalObject
    {
    public:
        orra::Guid GetClassGuid() const override { return orra::GuidUtils::GetInvalid(); }
        orra::DbSerializationBehavior GetSerializationBehavior() const override
        {
            return orra::DbSerializationBehavior::BuiltIn;
        }
        orra::DbCloneBehavior GetCloneBehavior() const override { return orra::DbCloneBehavior::BuiltIn; }
        bool SetOwnerElement(orra::IElement* pOwner) override
        {
            m_pOwner = pOwner;
            return true;
        }
        orra::IElement* GetOwnerElement() override { return m_pOwner; }
        const orra::IElement* GetOwnerElement() const override { return m_pOwner; }
        void UpdateForHostNotification(int) override {}
        void ReportReferencedElementIds(orra::IElementIdsReporter&) const override {}
        bool IsExternalFlagSet(int) const override { return false; }

    private:
        orra::IElement* m_pOwner = nullptr;
    };

    inline orra::IGenericElement* CreateForeignElement(orra::Document& document)
    {
        return orra::IGenericElement::Create(
            &document, orra::OwnerPtr<orra::IExternalObject>(new ForeignExternalObject()),
            orra::GuidUtils::GetInvalid(), orra::ElementCreationOptions::Normal, orra::GuidUtils::GetInvalid(), false);
    }

    // The test kind's creation: the framework's own steps, with the test kind's object, its
    // target element id as its only property, and a test data object.
    class TestDimensionCreation : public kiv::TemporaryDimensionCreation
    {
    public:
        explicit TestDimensionCreation(orra::ElementId targetElementId)
            : kiv::TemporaryDimensionCreation(
                  {__FILE__, __LINE__, "kivtest::TestDimension* kivtest::TestDimension::Create()", L"2020-09-08"},
                  {L"创建TestDimension失败", L"pBasicInformation无效", L"opDimensionData无效"}),
              m_targetElementId(targetElementId)
        {
        }
        ~TestDimensionCreation() = default;

        // The test kind takes no reference over; those given are only checked.
        TestDimension* Create(orra::IModelView* pModelView, std::initializer_list<ReferenceArgument> references = {},
                              double viewScale = 1.0)
        {
            return static_cast<TestDimension*>(
                static_cast<kiv::TemporaryDimensionBase*>(Run(pModelView, references, viewScale)));
        }

        // What the creation's hooks do, for tests that make a step fail.
        bool AllocationFails = false;
        bool DataCreationFails = false;

    protected:
        orra::OwnerPtr<kiv::TemporaryDimensionBase> NewDimension() const override
        {
            return AllocationFails ? orra::OwnerPtr<kiv::TemporaryDimensionBase>()
                                   : orra::OwnerPtr<kiv::TemporaryDimensionBase>(new TestDimension());
        }
        void WriteKindProperties(kiv::TemporaryDimensionBase& dimension) override
        {
            static_cast<TestDimension&>(dimension).SetTargetElementId(m_targetElementId);
        }
        const orra::ClassId& GetClassId() const override { return kiv::TemporaryDimensionBase::GetClassId(); }
        orra::OwnerPtr<kiv::TemporaryDimensionData> NewDimensionData() const override
        {
            return DataCreationFails ? orra::OwnerPtr<kiv::TemporaryDimensionData>()
                                     : orra::OwnerPtr<kiv::TemporaryDimensionData>(new TestDimensionData());
        }
        // The test kind answers to the base's name.
        const char* GetClassType() const override { return kiv::TemporaryDimensionBase::ClassType(); }

    private:
        orra::ElementId m_targetElementId;
    };

    // Creates a test dimension in the view's document through the framework's creation.
    inline TestDimension* InstallTestDimension(orra::IModelView* pView,
                                               orra::ElementId targetElementId = orra::ElementId::InvalidID)
    {
        return TestDimensionCreation(targetElementId).Create(pView);
    }
}
