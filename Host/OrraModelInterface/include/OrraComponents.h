#pragma once
// Element components: regeneration, view-specific shape and transformation. An element owns its
// components and tells each its owner through SetOwnerElement as soon as it is installed.
#include <vector>

#include "OrraExternalObject.h"
#include "OrraGraphicsElementShape.h"
#include "OrraMatrix4d.h"
#include "OrraOwnerPtr.h"
#include "OrraVector.h"

namespace orra
{
    class ICalculatorCollection;
    class IModelView;

    class IElementRegenerationComponent : public INoElementIdDbObject
    {
    public:
        const char* ObjectKind() const override;
        // Answers this object for "orra::IElementRegenerationComponent", else as INoElementIdDbObject.
        void* QueryObject(const char* classType) const override;

        virtual bool CanHaveRegenData() const = 0;
        virtual bool CanHaveCalculators() const = 0;
        // Adds this element's calculators to the collection.
        virtual void GetCalculators(ICalculatorCollection* calculators) const = 0;

        // The host's default component: answers true to both questions, records its owner and
        // adds no calculator (see DefaultRegenerationComponent for the switch that changes that).
        static OwnerPtr<IElementRegenerationComponent> CreateDefaultRegenerationComponent();

        static const char* ClassType(); // "orra::IElementRegenerationComponent"
    };

    // Settings of the host's default regeneration component.
    class DefaultRegenerationComponent
    {
    public:
        // When on, every default component adds one calculator without inputs (named
        // "DefaultRegenerationCalculator", output {owner, "DefaultRegeneration", -1}).
        static void SetAddsCalculator(bool addsCalculator);
        static bool GetAddsCalculator();
        // While on, CreateDefaultRegenerationComponent answers an empty pointer.
        static void SetCreationFails(bool fails);
        // The collections every default component was asked to fill, in order (null included); a
        // journal, so it keeps at most the newest JournalCapacity requests.
        static const std::vector<const ICalculatorCollection*>& GetCalculatorRequests();
        static void ClearCalculatorRequests();
        // The name of the calculator added while the switch is on.
        static const wchar_t* GetCalculatorName() { return L"DefaultRegenerationCalculator"; }
    };

    class IElementViewSpecificShapeComponent : public INoElementIdDbObject
    {
    public:
        const char* ObjectKind() const override;
        // Answers this object for "orra::IElementViewSpecificShapeComponent", else as INoElementIdDbObject.
        void* QueryObject(const char* classType) const override;

        virtual bool IsVisibleInModelView(const IModelView* modelView) const = 0;
        virtual OwnerPtr<IGraphicsElementShape> CreateViewSpecificElementShape(const IModelView* modelView) const = 0;
        virtual bool IsShapeFlagSet(int flag) const = 0;
        virtual void ReceiveShapeNotification(int notification) = 0;

        static const char* ClassType(); // "orra::IElementViewSpecificShapeComponent"
    };

    // What a move driver tells the element it moves.
    class IElementMoveContext
    {
    public:
        virtual ~IElementMoveContext() = default;
        // The total displacement since the move began, never an increment.
        virtual Vector3d GetMoveVector() const = 0;
    };

    class ElementMoveContext : public IElementMoveContext
    {
    public:
        explicit ElementMoveContext(const Vector3d& totalMove) : m_move(totalMove) {}
        Vector3d GetMoveVector() const override { return m_move; }

    private:
        Vector3d m_move;
    };

    class IElementTransformationComponent : public INoElementIdDbObject
    {
    public:
        const char* ObjectKind() const override;
        // Answers this object for "orra::IElementTransformationComponent", else as INoElementIdDbObject.
        void* QueryObject(const char* classType) const override;

        virtual bool Translate(const IElementMoveContext& moveContext) = 0;
        // Angle in radians, counter-clockwise about the axis.
        virtual bool Rotate(const Vector3d& origin, const Vector3d& axis, double angle) = 0;
        virtual bool Scale(const Vector3d& origin, double factor) = 0;
        virtual bool Transform(const Matrix4d& matrix) = 0;
        virtual bool CanBeMoved() const = 0;
        virtual bool CanBeRotated() const = 0;
        virtual bool CanBeScaled() const = 0;

        static const char* ClassType(); // "orra::IElementTransformationComponent"
    };
}
