#pragma once
// The components every temporary dimension installs on its generic element, and the
// regeneration calculator that re-runs a dimension's update when its target element changes.
#include <string>
#include <vector>

#include "KivTemporaryDimensionSchemaRegistration.h"
#include "OrraComponents.h"
#include "OrraNdbObject.h"
#include "OrraOwnerPtr.h"
#include "OrraRegenDataId.h"
#include "OrraWeakReference.h"
#include "PeskCalculatorBase.h"

namespace kiv
{
    class KIV_TEMPORARY_DIMENSION_EXPORT TemporaryDimensionRegenerationComponent : public orra::NdbObjectSchematic,
                                                                                   public orra::IElementRegenerationComponent
    {
        KIV_NDB_CLASS_DECLARE(TemporaryDimensionRegenerationComponent)

    public:
        TemporaryDimensionRegenerationComponent();
        // Points the weak reference at the owner; the default component is not told.
        explicit TemporaryDimensionRegenerationComponent(orra::IElement* pOwnerElement);
        ~TemporaryDimensionRegenerationComponent() override;

        const char* ObjectKind() const override;
        void* QueryObject(const char* classType) const override;
        orra::Guid GetClassGuid() const override;
        orra::DbSerializationBehavior GetSerializationBehavior() const override;
        orra::DbCloneBehavior GetCloneBehavior() const override;
        bool SetOwnerElement(orra::IElement* pOwnerElement) override;
        const orra::IElement* GetOwnerElement() const override;
        orra::IElement* GetOwnerElement() override;
        bool CanHaveRegenData() const override;
        bool CanHaveCalculators() const override;
        void GetCalculators(orra::ICalculatorCollection* pCalculators) const override;

        orra::IDocument* GetDocument() const;
        void InitDefaultProperties();

    private:
        orra::WeakPtr<orra::IElement> m_wpOwnerElement;
        orra::OwnerPtr<orra::IElementRegenerationComponent> m_ElementRegenerationBehavior;
    };

    class KIV_TEMPORARY_DIMENSION_EXPORT TemporaryDimensionViewSpecificShapeComponent
        : public orra::NdbObjectSchematic,
          public orra::IElementViewSpecificShapeComponent
    {
        KIV_NDB_CLASS_DECLARE(TemporaryDimensionViewSpecificShapeComponent)

    public:
        TemporaryDimensionViewSpecificShapeComponent();
        ~TemporaryDimensionViewSpecificShapeComponent() override;

        const char* ObjectKind() const override;
        void* QueryObject(const char* classType) const override;
        orra::Guid GetClassGuid() const override;
        orra::DbSerializationBehavior GetSerializationBehavior() const override;
        orra::DbCloneBehavior GetCloneBehavior() const override;
        bool SetOwnerElement(orra::IElement* pOwnerElement) override;
        const orra::IElement* GetOwnerElement() const override;
        orra::IElement* GetOwnerElement() override;
        // Only in the dimension's own view.
        bool IsVisibleInModelView(const orra::IModelView* pModelView) const override;
        orra::OwnerPtr<orra::IGraphicsElementShape> CreateViewSpecificElementShape(
            const orra::IModelView* pModelView) const override;
        bool IsShapeFlagSet(int flag) const override;
        void ReceiveShapeNotification(int notification) override;

    private:
        orra::IElement* m_pOwnerElement;
    };

    class KIV_TEMPORARY_DIMENSION_EXPORT TemporaryDimensionRegenerationCalculator : public PeskCalculatorBase
    {
    public:
        static orra::OwnerPtr<TemporaryDimensionRegenerationCalculator> CreateRegenerationCalculator(
            orra::IDocument* pDoc, const RegenDataId& outputId);

        // The target element's model shape, the view's data and what the references depend on;
        // nothing for a dimension without target element.
        void ReportInputDataIds(std::vector<RegenDataId>& ids) const override;
        // Re-runs the dimension's update.
        void Execute() override;
        std::wstring GetCalculatorName() const override;

    private:
        TemporaryDimensionRegenerationCalculator(orra::IDocument* pDoc, const RegenDataId& outputId);
    };
}
