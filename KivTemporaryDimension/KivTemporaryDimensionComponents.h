#pragma once
// The components every temporary dimension installs on its generic element, and the
// regeneration calculator that re-runs a dimension's update when its target element changes.
#include <string>
#include <vector>

#include "KivTemporaryDimensionClassType.h"
#include "KivTemporaryDimensionDebug.h"
#include "KivTemporaryDimensionElementAccess.h"
#include "KivTemporaryDimensionExport.h"
#include "KivTemporaryDimensionPersistedClass.h"
#include "OrraComponents.h"
#include "OrraDbObjectUtils.h"
#include "OrraNdbObject.h"
#include "OrraOwnerPtr.h"
#include "OrraRegenDataId.h"
#include "OrraWeakReference.h"
#include "PeskCalculatorBase.h"

namespace kiv
{
    // What every component of the plug-in answers alike, on the host component interface
    // Interface: its own class-type name (ObjectKind of the derived class) answers the component,
    // then the persisted-object base, then (when AskInterface) the interface; the class GUID,
    // serialization and clone answers are the host's built-in ones.
    template <class Interface, bool AskInterface = true>
    class TemporaryDimensionComponent : public orra::NdbObjectSchematic, public Interface
    {
    public:
        const char* ObjectKind() const override = 0;
        void* QueryObject(const char* classType) const override
        {
            const void* pThis = this;
            return detail::QueryObjectRule(
                classType, {{ObjectKind(), pThis}},
                [this](const char* name) { return orra::NdbObjectSchematic::QueryObject(name); },
                [this](const char* name) { return AskInterface ? Interface::QueryObject(name) : nullptr; });
        }
        orra::Guid GetClassGuid() const override { return orra::DbObjectUtils::GetClassGuidThroughBuiltInMethod(this); }
        orra::DbSerializationBehavior GetSerializationBehavior() const override
        {
            return orra::DbObjectUtils::GetBuiltInSerializationBehavior(this);
        }
        orra::DbCloneBehavior GetCloneBehavior() const override
        {
            return orra::DbObjectUtils::GetBuiltInCloneBehavior(this);
        }
    };

    // Base of the regeneration components that hold their owner element weakly and answer
    // through the host's default regeneration component: the default component answers the two
    // questions and adds its calculators first, then the derived component adds its own.
    class KIV_TEMPORARY_DIMENSION_EXPORT TemporaryDimensionRegenerationComponentBase
        : public TemporaryDimensionComponent<orra::IElementRegenerationComponent>
    {
    public:
        ~TemporaryDimensionRegenerationComponentBase() override;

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

        // The component's own calculators, after the default component's; its warnings go to site,
        // that of the component's GetCalculators.
        virtual void AddOwnCalculators(orra::ICalculatorCollection& calculators, const DebugWarnSite& site) const = 0;

    private:
        // The qualified name of the derived component's member ("kiv::<component>::<member>"): the
        // name its warnings carry.
        std::string MemberName(const char* member) const;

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
        void AddOwnCalculators(orra::ICalculatorCollection& calculators, const DebugWarnSite& site) const override;
    };

    // Base of the view-specific shape components: the owner element as a plain pointer, set by the
    // host; the derived component says in which views its element is seen and builds its shape.
    class KIV_TEMPORARY_DIMENSION_EXPORT TemporaryDimensionViewSpecificShapeComponentBase
        : public TemporaryDimensionComponent<orra::IElementViewSpecificShapeComponent>
    {
    public:
        ~TemporaryDimensionViewSpecificShapeComponentBase() override;

        bool SetOwnerElement(orra::IElement* pOwnerElement) override;
        const orra::IElement* GetOwnerElement() const override;
        orra::IElement* GetOwnerElement() override;
        bool IsShapeFlagSet(int flag) const override;
        void ReceiveShapeNotification(int notification) override;

    protected:
        TemporaryDimensionViewSpecificShapeComponentBase();

    private:
        orra::IElement* m_pOwnerElement;
    };

    class KIV_TEMPORARY_DIMENSION_EXPORT TemporaryDimensionViewSpecificShapeComponent
        : public TemporaryDimensionViewSpecificShapeComponentBase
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
        // Only in the dimension's own view.
        bool IsVisibleInModelView(const orra::IModelView* pModelView) const override;
        orra::OwnerPtr<orra::IGraphicsElementShape> CreateViewSpecificElementShape(
            const orra::IModelView* pModelView) const override;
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

    namespace detail
    {
        // What a calculator works on: the external object, as T, of the generic element its output
        // id names. Warns at the caller's site "invalid pOwnerElement" when there is no such
        // element, and notFound when its external object is no T; null then. The element goes to
        // *ppElement when asked for.
        template <class T>
        T* CalculatorOwnerObject(const PeskCalculatorBase& calculator, const DebugWarnSite& site,
                                 const wchar_t* notFound, orra::IGenericElement** ppElement = nullptr)
        {
            orra::IGenericElement* pGenericElement = calculator.GetElement<orra::IGenericElement>();
            if (ppElement != nullptr)
                *ppElement = pGenericElement;
            if (pGenericElement == nullptr)
            {
                DebugWarnUtils::Warn(site, L"invalid pOwnerElement");
                return nullptr;
            }
            T* pObject = QueryExternalObject<T>(static_cast<orra::IElement*>(pGenericElement));
            if (pObject == nullptr)
                DebugWarnUtils::Warn(site, notFound);
            return pObject;
        }
    }
}
