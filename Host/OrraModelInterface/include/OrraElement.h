#pragma once
// Elements of a document and the data every element may carry.
#include <cstdint>
#include <string>
#include <vector>

#include "OrraComponents.h"
#include "OrraCoordinate3d.h"
#include "OrraElementId.h"
#include "OrraGraphicsElementShape.h"
#include "OrraObject.h"
#include "OrraOwnerPtr.h"
#include "OrraRegenDataId.h"
#include "OrraUniIdentity.h"
#include "OrraVector.h"

namespace orra
{
    class IDocument;

    // How an element is created; recorded by the host.
    enum class ElementCreationOptions : int32_t
    {
        Default = 0,
        Normal = 1,
        Transient = 2
    };

    // Category, implementation identity and name. Getters answer references into storage the
    // element owns; they stay valid while the element lives.
    class IElementBasicInformation
    {
    public:
        virtual ~IElementBasicInformation() = default;
        virtual const UniIdentity& GetCategoryUid() const = 0;
        virtual void SetCategoryUid(const UniIdentity& categoryUid) = 0;
        virtual const UniIdentity& GetImplementationUid() const = 0;
        virtual void SetImplementationUid(const UniIdentity& implementationUid) = 0;
        virtual const std::wstring& GetName() const = 0;
        virtual void SetName(const std::wstring& name) = 0;
    };

    // The element's shape in the model (the same in every view).
    class IElementModelShape
    {
    public:
        virtual ~IElementModelShape() = default;
        // Null while the element has no shape.
        virtual const IGraphicsElementShape* GetGraphicsElementShape() const = 0;
        // {element id, "GraphicsElementShape", -1}
        virtual RegenDataId GetGraphicsElementShapeRdId() const = 0;
    };

    // Control points and coordinate systems placing the element. Control points of an arc-like
    // element are ordered start, end, through.
    class IElementPosition
    {
    public:
        virtual ~IElementPosition() = default;
        virtual int GetControlPointCount() const = 0;
        // The control point at index; the zero vector outside the range.
        virtual Vector3d GetControlPoint(int index) const = 0;
        virtual std::vector<Coordinate3d> GetCoordinateSystems() const = 0;
        // {element id, "Position1" .. "Position4", -1}
        virtual RegenDataId GetFirstPositionRdId() const = 0;
        virtual RegenDataId GetSecondPositionRdId() const = 0;
        virtual RegenDataId GetThirdPositionRdId() const = 0;
        virtual RegenDataId GetFourthPositionRdId() const = 0;
    };

    // Points by which an element is positioned, each with its own data id.
    class IElementPositionBehavior
    {
    public:
        virtual ~IElementPositionBehavior() = default;
        virtual int GetPointCount() const = 0;
        // The point at index; the zero vector outside the range.
        virtual Vector3d GetPoint(int index) const = 0;
        // {element id, "PositionPoint", index}
        virtual RegenDataId GetPointRdId(int index) const = 0;
    };

    class IElement : public IObject
    {
    public:
        virtual ElementId GetElementId() const = 0;
        virtual IDocument* GetDocument() const = 0;

        // Null only when the element was created without basic information (a host switch).
        virtual const IElementBasicInformation* GetBasicInformation() const = 0;
        virtual IElementBasicInformation* GetBasicInformation() = 0;

        // Null when the element has no model shape data.
        virtual const IElementModelShape* GetElementModelShape() const = 0;
        virtual IElementModelShape* GetElementModelShape() = 0;
        // Null when the element has no position data.
        virtual const IElementPosition* GetElementPosition() const = 0;
        // Null when the element has no position behaviour.
        virtual const IElementPositionBehavior* GetElementPositionBehavior() const = 0;
        // The element this one is hosted by; InvalidID when none.
        virtual ElementId GetHostElementId() const = 0;

        // Each setter takes the component over, destroys the one it replaces and tells the new one
        // its owner before returning; an empty pointer removes the component. Answers true.
        virtual bool SetElementRegenerationComponent(OwnerPtr<IElementRegenerationComponent> component) = 0;
        virtual bool SetElementViewSpecificShapeComponent(OwnerPtr<IElementViewSpecificShapeComponent> component) = 0;
        virtual bool SetElementTransformationComponent(OwnerPtr<IElementTransformationComponent> component) = 0;

        virtual const IElementRegenerationComponent* GetElementRegenerationComponent() const = 0;
        virtual IElementRegenerationComponent* GetElementRegenerationComponent() = 0;
        virtual const IElementViewSpecificShapeComponent* GetElementViewSpecificShapeComponent() const = 0;
        virtual IElementViewSpecificShapeComponent* GetElementViewSpecificShapeComponent() = 0;
        virtual const IElementTransformationComponent* GetElementTransformationComponent() const = 0;
        virtual IElementTransformationComponent* GetElementTransformationComponent() = 0;

        static const char* ClassType(); // "orra::IElement"
    };
}
