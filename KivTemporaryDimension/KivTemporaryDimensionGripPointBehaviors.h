#pragma once
// The three components a grip element carries, and the calculator that clears a grip's shadow
// when its dimension is recomputed. Each component reaches its grip through its owner element
// and never holds the grip itself.
#include <string>
#include <vector>

#include "KivTemporaryDimensionComponents.h"
#include "KivTemporaryDimensionExport.h"
#include "KivTemporaryDimensionPersistedClass.h"
#include "OrraComponents.h"
#include "OrraOwnerPtr.h"
#include "OrraRegenDataId.h"
#include "OrraWeakReference.h"
#include "PeskCalculatorBase.h"

namespace kiv
{
    // Turns the host's move of the grip element into the grip's drag rule; the element itself
    // never moves. Holds its owner weakly.
    class KIV_TEMPORARY_DIMENSION_EXPORT TemporaryDimensionGripPointTransformationComponent
        : public TemporaryDimensionComponent<orra::IElementTransformationComponent, false>
    {
    public:
        static const orra::ClassId& GetClassId();
        static const char* ClassType();
        static void AddNdbSchema();
        static orra::OwnerPtr<orra::NdbObject> CreateDefaultObject();
        const orra::NdbClassSchema* GetClassSchema() const override;
        bool CanUseSchema() const override;
        TemporaryDimensionGripPointTransformationComponent();
        ~TemporaryDimensionGripPointTransformationComponent() override;

        // Its own class-type name, then the persisted-object base only.
        const char* ObjectKind() const override;
        bool SetOwnerElement(orra::IElement* pOwnerElement) override;
        const orra::IElement* GetOwnerElement() const override;
        orra::IElement* GetOwnerElement() override;

        // The drag rule with the grip's reference position plus the total move; its answer.
        bool Translate(const orra::IElementMoveContext& moveContext) override;
        bool Rotate(const orra::Vector3d& origin, const orra::Vector3d& axis, double angle) override;
        bool Scale(const orra::Vector3d& origin, double factor) override;
        // Answers true and changes nothing.
        bool Transform(const orra::Matrix4d& matrix) override;
        bool CanBeMoved() const override;
        bool CanBeRotated() const override;
        bool CanBeScaled() const override;

        // Leaves the component without owner.
        void InitDefaultProperties();

    private:
        orra::WeakPtr<orra::IElement> m_wpOwnerElement;
    };

    // The host's default regeneration behaviour, and one grip calculator per request.
    class KIV_TEMPORARY_DIMENSION_EXPORT TemporaryDimensionGripPointRegenerationBehavior
        : public TemporaryDimensionRegenerationComponentBase
    {
    public:
        static const orra::ClassId& GetClassId();
        static const char* ClassType();
        static void AddNdbSchema();
        static orra::OwnerPtr<orra::NdbObject> CreateDefaultObject();
        const orra::NdbClassSchema* GetClassSchema() const override;
        bool CanUseSchema() const override;

        TemporaryDimensionGripPointRegenerationBehavior();
        // Points the weak reference at the owner; the default component is not told.
        explicit TemporaryDimensionGripPointRegenerationBehavior(orra::IElement* pOwnerElement);
        ~TemporaryDimensionGripPointRegenerationBehavior() override;

        const char* ObjectKind() const override;

    protected:
        // A new grip calculator for the grip behind the owner.
        void AddOwnCalculators(orra::ICalculatorCollection& calculators, const DebugWarnSite& site) const override;
    };

    // Shows the grip only in its dimension's view and asks the grip for its shape.
    class KIV_TEMPORARY_DIMENSION_EXPORT TemporaryDimensionGripPointViewSpecificShapeComponent
        : public TemporaryDimensionViewSpecificShapeComponentBase
    {
    public:
        static const orra::ClassId& GetClassId();
        static const char* ClassType();
        static void AddNdbSchema();
        static orra::OwnerPtr<orra::NdbObject> CreateDefaultObject();
        const orra::NdbClassSchema* GetClassSchema() const override;
        bool CanUseSchema() const override;
        TemporaryDimensionGripPointViewSpecificShapeComponent();
        ~TemporaryDimensionGripPointViewSpecificShapeComponent() override;

        const char* ObjectKind() const override;
        bool IsVisibleInModelView(const orra::IModelView* pModelView) const override;
        orra::OwnerPtr<orra::IGraphicsElementShape> CreateViewSpecificElementShape(
            const orra::IModelView* pModelView) const override;
    };

    // Reads the grip's dimension's "TargetElementUpdate" data and clears the grip's shadow flag
    // whenever that data changes.
    class KIV_TEMPORARY_DIMENSION_EXPORT TemporaryDimensionGripPointRegenerationCalculator : public PeskCalculatorBase
    {
    public:
        TemporaryDimensionGripPointRegenerationCalculator(orra::IDocument* pDoc, const RegenDataId& outputId);

        // The dimension's "TargetElementUpdate" id.
        void ReportInputDataIds(std::vector<RegenDataId>& ids) const override;
        // The grip's shadow flag becomes false; both positions stay.
        void Execute() override;
        std::wstring GetCalculatorName() const override;
    };
}
