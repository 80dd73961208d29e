#pragma once
// A test-only dimension kind and its installation on a generic element, done exactly as a
// dimension kind's creation does it, for the tests of the dimension framework.
#include <vector>

#include "KivCommonCategories.h"
#include "KivTemporaryDimensionBase.h"
#include "KivTemporaryDimensionComponents.h"
#include "KivTemporaryDimensionData.h"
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
            shape->SetElementId(GetOwnerElementId());
            return shape;
        }
        void ReportInputDataIdsImp(orra::IDocument*, std::vector<RegenDataId>& ids) const override
        {
            ids.insert(ids.end(), ReferenceInputs.begin(), ReferenceInputs.end());
        }

        void SetTargetElementId(const orra::ElementId& id) { NotifiedWrite(TargetElementId, id); }
        TestDimensionData* GetTestData() const { return static_cast<TestDimensionData*>(GetDimensionData()); }

        int UpdateCalls = 0;
        // What the test kind's references would report.
        std::vector<RegenDataId> ReferenceInputs;
    };

    // An external object of some other plug-in: not a dimension.
    class ForeignExternalObject : public orra::IExternalObject
    {
    public:
        orra::Guid GetClassGuid() const override { return orra::GuidUtils::GetInvalid(); }
        orra::DbSerializationBehavior GetSerializationBehavior() const override { return orra::DbSerializationBehavior::BuiltIn; }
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
        return orra::IGenericElement::Create(&document, orra::OwnerPtr<orra::IExternalObject>(new ForeignExternalObject()),
                                             orra::GuidUtils::GetInvalid(), orra::ElementCreationOptions::Normal,
                                             orra::GuidUtils::GetInvalid(), false);
    }

    // Creates a test dimension in the view's document the way a kind's creation does: fill the
    // object, hand it to a new generic element, set the category, install both components,
    // then compute and hand over the data object.
    inline TestDimension* InstallTestDimension(orra::Document& document, const orra::IModelView* pView,
                                               orra::ElementId targetElementId = orra::ElementId::InvalidID)
    {
        auto* pDimension = new TestDimension();
        pDimension->SetModelViewId(pView->GetElementId());
        pDimension->SetViewScale(1.0);
        pDimension->SetTargetElementId(targetElementId);
        orra::IGenericElement* pElement = orra::IGenericElement::Create(
            &document, orra::OwnerPtr<orra::IExternalObject>(pDimension),
            kiv::TemporaryDimensionBase::GetClassId().GetGuid(), orra::ElementCreationOptions::Normal,
            orra::GuidUtils::GetInvalid(), false);
        if (pElement == nullptr)
            return nullptr;
        pElement->GetBasicInformation()->SetCategoryUid(kiv::BuiltInCategoryUniIdentities::BICU_TEMPORARY_DIMENSION);
        pElement->SetElementViewSpecificShapeComponent(orra::OwnerPtr<orra::IElementViewSpecificShapeComponent>(
            new kiv::TemporaryDimensionViewSpecificShapeComponent()));
        pElement->SetElementRegenerationComponent(
            orra::OwnerPtr<orra::IElementRegenerationComponent>(new kiv::TemporaryDimensionRegenerationComponent()));
        orra::OwnerPtr<TestDimensionData> opData(new TestDimensionData());
        opData->Init(pDimension);
        pDimension->SetDimensionData(std::move(opData));
        return pDimension;
    }
}
