#pragma once
// The components every temporary dimension installs on its generic element, and the
// regeneration calculator that re-runs a dimension's update when its target element changes.
#include <string>
#include <vector>

#include "KivTemporaryDimensionExport.h"
#include "KivTemporaryDimensionPersistedClass.h"
#include "OrraComponents.h"
#include "OrraNdbObject.h"
#include "OrraOwnerPtr.h"
#include "OrraRegenDataId.h"
#include "OrraWeakReference.h"
#include "PeskCalculatorBase.h"

namespace kiv
{
    // Base of the regeneration components that hold their owner element weakly and answer
    // through the host's default regeneration component: the default component answers the two
    // questions and adds its calculators first, then the derived component adds its own.
    class KIV_TEMPORARY_DIMENSION_EXPORT TemporaryDimensionRegenerationComponentBase
        : public orra::NdbObjectSchematic,
          public orra::IElementRegenerationComponent
    {
    public:
        ~TemporaryDimensionRegenerationComponentBase() override;

        // The component's own class-type name.
        const char* ObjectKind() const override = 0;
        // The component's own class-type name answers the component.
        void* QueryObject(const char* classType) const override;
        orra::Guid GetClassGuid() const override;
        orra::DbSerializationBehavior GetSerializationBehavior() const override;
        orra::DbCloneBehavior GetCloneBehavior() const override;
        // Points the weak reference at the owner and tells the default component.
        bool SetOwnerElement(orra::IElement* pOwnerElement) override;
        const orra::IElement* GetOwnerElement() const override;
        orra::IElement* GetOwnerElement() override;
        bool CanHaveRegenData() const override;
        bool CanHaveCalculators() const override;
        void GetCalculators(orra::ICalculatorCollection* pCalculators) const override;

        // The owner's document; null when the owner is gone.
        orra::IDocument* GetDocument() const;
        // No owner, and a new default component in place of the present one.
        void InitDefaultProperties();

    protected:
        // No owner (set through SetOwnerElement, while there is no default component yet), then
        // the default component.
        TemporaryDimensionRegenerationComponentBase();
        // The weak reference points at the owner; the default component is not told.
        explicit TemporaryDimensionRegenerationComponentBase(orra::IElement* pOwnerElement);

        // The component's own calculators, after the default component's.
        virtual void AddOwnCalculators(orra::ICalculatorCollection& calculators) const = 0;

    private:
        orra::WeakPtr<orra::IElement> m_wpOwnerElement;
        orra::OwnerPtr<orra::IElementRegenerationComponent> m_ElementRegenerationBehavior;
    };

    class KIV_TEMPORARY_DIMENSION_EXPORT TemporaryDimensionRegenerationComponent
        : public TemporaryDimensionRegenerationComponentBase
    {
    public:
        static const orra::ClassId& GetClassId();
        static const char* ClassType();
        static void AddNdbSchema();
        static orra::OwnerPtr<orra::NdbObject> CreateDefaultObject();
        const orra::NdbClassSchema* GetClassSchema() const override;
        bool CanUseSchema() const override;

        TemporaryDimensionRegenerationComponent();
        // Points the weak reference at the owner; the default component is not told.
        explicit TemporaryDimensionRegenerationComponent(orra::IElement* pOwnerElement);
        ~TemporaryDimensionRegenerationComponent() override;

        const char* ObjectKind() const override;

    protected:
        // One dimension calculator for the dimension behind the owner.
        void AddOwnCalculators(orra::ICalculatorCollection& calculators) const override;
    };

    class KIV_TEMPORARY_DIMENSION_EXPORT TemporaryDimensionViewSpecificShapeComponent
        : public orra::NdbObjectSchematic,
          public orra::IElementViewSpecificShapeComponent
    {
    public:
        static const orra::ClassId& GetClassId();
        static const char* ClassType();
        static void AddNdbSchema();
        static orra::OwnerPtr<orra::NdbObject> CreateDefaultObject();
        const orra::NdbClassSchema* GetClassSchema() const override;
        bool CanUseSchema() const override;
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
