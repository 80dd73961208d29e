#pragma once
// The host's element classes.
//
// HostElement holds what every element may carry (id, document, basic information, model shape,
// position, position behaviour, host id, components) and is the element's orra::NdbObject part,
// so that an owned object's GetTopOwnerObject can answer its element. HostElementImpl joins it to
// one element interface; GenericElement, ModelView, GraphicsStyle and PlainElement are the
// concrete kinds.
// Elements are made and destroyed by orra::Document only; data changes go through the document,
// which marks the data ids they affect.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "OrraElement.h"
#include "OrraElementRoles.h"
#include "OrraGenericElement.h"
#include "OrraGraphicsStyle.h"
#include "OrraModelView.h"
#include "OrraNdbObject.h"

namespace orra
{
    class Document;

    class HostElement : public NdbObject
    {
    public:
        // The concrete kind, so that the document finds views, styles and generic elements
        // among its elements without a type search.
        enum class Kind : uint8_t
        {
            Generic,
            View,
            Style,
            Plain
        };

        ~HostElement() override;
        HostElement(const HostElement&) = delete;
        HostElement& operator=(const HostElement&) = delete;

        // This element as its element interface.
        virtual IElement* GetElement() = 0;
        virtual const IElement* GetElement() const = 0;

        Document* GetHostDocument() const { return m_document; }
        const ElementId& GetId() const { return m_id; }
        Kind GetKind() const { return m_kind; }

        // The element's own data ids (made by IRegeneratorDataIdCreator, class names
        // "ElementModelShape", "ElementPosition", "ElementPositionBehavior").
        RegenDataId GetModelShapeRdId() const;
        RegenDataId GetPositionRdId(int index) const; // index 0..3: "Position1".."Position4"
        RegenDataId GetPositionPointRdId(int index) const;

    protected:
        HostElement(Document* document, const ElementId& id, bool withBasicInformation, Kind kind);

        // What stands behind the IElement operations, shared by every element kind.
        IDocument* ElementDocument() const;
        IElementBasicInformation* BasicInformation() const;
        IElementModelShape* ModelShape() const;
        const IElementPosition* Position() const;
        const IElementPositionBehavior* PositionBehavior() const;
        ElementId HostElementId() const { return m_hostElementId; }
        bool InstallRegenerationComponent(OwnerPtr<IElementRegenerationComponent> component);
        bool InstallViewSpecificShapeComponent(OwnerPtr<IElementViewSpecificShapeComponent> component);
        bool InstallTransformationComponent(OwnerPtr<IElementTransformationComponent> component);
        IElementRegenerationComponent* RegenerationComponent() const { return m_regeneration.get(); }
        IElementViewSpecificShapeComponent* ViewSpecificShapeComponent() const { return m_viewSpecificShape.get(); }
        IElementTransformationComponent* TransformationComponent() const { return m_transformation.get(); }
        // QueryObject of the parts every element answers: "orra::IElement", "orra::IObject",
        // "orra::NdbObject"; null otherwise.
        void* QueryElementParts(const char* classType) const;

        // Destroys what the element owns besides its components (the external object).
        virtual void DestroyOwnedObjects() {}
        // Makes this element the change owner of an object it takes over (see
        // NdbObject::GetChangeOwner), before the object learns its owner.
        void TakeOver(IObject* object);

    private:
        friend class Document;
        class BasicInformationData;
        class ModelShapeData;
        class PositionData;
        class PositionBehaviorData;

        // Components first, then the owned objects (the element itself stays alive).
        void DestroyParts();
        void SetModelShape(OwnerPtr<IGraphicsElementShape> shape);
        void RemoveModelShape();
        void SetPosition(const std::vector<Vector3d>& controlPoints,
                         const std::vector<Coordinate3d>& coordinateSystems);
        void RemovePosition();
        void SetPositionBehavior(const std::vector<Vector3d>& points);
        void RemovePositionBehavior();
        void SetHostElementId(const ElementId& hostId) { m_hostElementId = hostId; }
        void ComponentChanged();

        // First, so that it takes the spare byte at the end of the persisted-object base.
        Kind m_kind;
        Document* m_document;
        ElementId m_id;
        ElementId m_hostElementId = ElementId::InvalidID;
        std::unique_ptr<BasicInformationData> m_basicInformation;
        std::unique_ptr<ModelShapeData> m_modelShape;
        std::unique_ptr<PositionData> m_position;
        std::unique_ptr<PositionBehaviorData> m_positionBehavior;
        OwnerPtr<IElementRegenerationComponent> m_regeneration;
        OwnerPtr<IElementViewSpecificShapeComponent> m_viewSpecificShape;
        OwnerPtr<IElementTransformationComponent> m_transformation;
    };

    // HostElement joined to the element interface I (IElement or an interface derived from it).
    template <class I>
    class HostElementImpl : public I, public HostElement
    {
    public:
        IElement* GetElement() override { return this; }
        const IElement* GetElement() const override { return this; }

        // One override serves the IObject and the NdbObject bases.
        const char* ObjectKind() const override { return IElement::ClassType(); }
        void* QueryObject(const char* classType) const override { return QueryElementParts(classType); }

        ElementId GetElementId() const override { return GetId(); }
        IDocument* GetDocument() const override { return ElementDocument(); }
        const IElementBasicInformation* GetBasicInformation() const override { return BasicInformation(); }
        IElementBasicInformation* GetBasicInformation() override { return BasicInformation(); }
        const IElementModelShape* GetElementModelShape() const override { return ModelShape(); }
        IElementModelShape* GetElementModelShape() override { return ModelShape(); }
        const IElementPosition* GetElementPosition() const override { return Position(); }
        const IElementPositionBehavior* GetElementPositionBehavior() const override { return PositionBehavior(); }
        ElementId GetHostElementId() const override { return HostElementId(); }

        bool SetElementRegenerationComponent(OwnerPtr<IElementRegenerationComponent> component) override
        {
            return InstallRegenerationComponent(std::move(component));
        }
        bool SetElementViewSpecificShapeComponent(OwnerPtr<IElementViewSpecificShapeComponent> component) override
        {
            return InstallViewSpecificShapeComponent(std::move(component));
        }
        bool SetElementTransformationComponent(OwnerPtr<IElementTransformationComponent> component) override
        {
            return InstallTransformationComponent(std::move(component));
        }
        const IElementRegenerationComponent* GetElementRegenerationComponent() const override
        {
            return RegenerationComponent();
        }
        IElementRegenerationComponent* GetElementRegenerationComponent() override { return RegenerationComponent(); }
        const IElementViewSpecificShapeComponent* GetElementViewSpecificShapeComponent() const override
        {
            return ViewSpecificShapeComponent();
        }
        IElementViewSpecificShapeComponent* GetElementViewSpecificShapeComponent() override
        {
            return ViewSpecificShapeComponent();
        }
        const IElementTransformationComponent* GetElementTransformationComponent() const override
        {
            return TransformationComponent();
        }
        IElementTransformationComponent* GetElementTransformationComponent() override
        {
            return TransformationComponent();
        }

    protected:
        HostElementImpl(Document* document, const ElementId& id, bool withBasicInformation, Kind kind)
            : HostElement(document, id, withBasicInformation, kind)
        {
        }
    };

    // What a generic element was created with.
    struct GenericElementCreationData
    {
        Guid ClassGuid{};
        ElementCreationOptions Options = ElementCreationOptions::Default;
        Guid ImplementationGuid{};
        bool Flag = false;
    };

    class GenericElement final : public HostElementImpl<IGenericElement>
    {
    public:
        ~GenericElement() override;

        const char* ObjectKind() const override;
        // Also answers "orra::IGenericElement".
        void* QueryObject(const char* classType) const override;

        IExternalObject* GetExternalObject() override { return m_externalObject.get(); }
        const IExternalObject* GetExternalObject() const override { return m_externalObject.get(); }
        const GenericElementCreationData& GetCreationData() const { return m_creation; }

        static const char* ClassType(); // "orra::GenericElement"

    private:
        friend class Document;
        GenericElement(Document* document, const ElementId& id, bool withBasicInformation,
                       const GenericElementCreationData& creation);
        void DestroyOwnedObjects() override;
        // Takes the object over and tells it its owner.
        void AttachExternalObject(OwnerPtr<IExternalObject> externalObject);

        GenericElementCreationData m_creation;
        OwnerPtr<IExternalObject> m_externalObject;
    };

    class ModelView final : public HostElementImpl<IModelView>
    {
    public:
        ~ModelView() override;

        const char* ObjectKind() const override;
        // Also answers "orra::IModelView".
        void* QueryObject(const char* classType) const override;

        Vector3d GetOrigin() const override { return m_origin; }
        Vector3d GetViewDirection() const override { return m_viewDirection; }
        Vector3d GetRightDirection() const override { return m_rightDirection; }
        Vector3d GetUpDirection() const override { return m_upDirection; }
        RegenDataId GetFirstViewRdId() const override;
        RegenDataId GetSecondViewRdId() const override;
        RegenDataId GetThirdViewRdId() const override;
        RegenDataId GetFourthViewRdId() const override;
        const IGraphicsElementShape* GetViewElementShape(const ElementId& elementId) const override;

        // Whether this view holds an answer for the element (drawn, possibly without shape).
        bool HasViewElementEntry(const ElementId& elementId) const;

        static const char* ClassType(); // "orra::ModelView"

    private:
        friend class Document;
        ModelView(Document* document, const ElementId& id, bool withBasicInformation);
        void SetFrame(const Vector3d& origin, const Vector3d& viewDirection, const Vector3d& rightDirection,
                      const Vector3d& upDirection);
        void SetViewElementShape(const ElementId& elementId, OwnerPtr<IGraphicsElementShape> shape);
        void RemoveViewElementEntry(const ElementId& elementId);
        void DestroyOwnedObjects() override;

        Vector3d m_origin;
        Vector3d m_viewDirection;
        Vector3d m_rightDirection;
        Vector3d m_upDirection;
        std::map<ElementId, OwnerPtr<IGraphicsElementShape>> m_viewShapes;
    };

    // A graphics style element (IGraphicsStyle::Create, Document::CreateGraphicsStyle).
    class GraphicsStyle final : public HostElementImpl<IGraphicsStyle>
    {
    public:
        ~GraphicsStyle() override;

        const char* ObjectKind() const override;
        // Also answers "orra::IGraphicsStyle".
        void* QueryObject(const char* classType) const override;

        OwnerPtr<IGraphicsStyleData> GetGraphicsStyleData() const override;
        void SetGraphicsStyleData(const IGraphicsStyleData& data) override;
        // The style's own data, whatever the switches say.
        const IGraphicsStyleData& GetData() const { return *m_data; }
        ElementCreationOptions GetCreationOptions() const { return m_options; }

        static const char* ClassType(); // "orra::GraphicsStyle"

    private:
        friend class Document;
        GraphicsStyle(Document* document, const ElementId& id, bool withBasicInformation,
                      ElementCreationOptions options);

        ElementCreationOptions m_options;
        OwnerPtr<IGraphicsStyleData> m_data;
    };

    // Roles a plain element can be given (combinable).
    enum class ElementRole : unsigned
    {
        None = 0,
        Instance = 1u << 0,
        ReferencePlane = 1u << 1,
        LinkElementProxy = 1u << 2,
        LinkDocumentElement = 1u << 3,
        LinkDocumentType = 1u << 4
    };

    // A scene element (wall-like elements, reference planes, link proxies...): data set through
    // the document, roles set here.
    class PlainElement final : public HostElementImpl<IElement>,
                               public IInstance,
                               public IReferencePlane,
                               public ILinkElementProxy,
                               public ILinkDocumentElement,
                               public ILinkDocumentType
    {
    public:
        ~PlainElement() override;

        const char* ObjectKind() const override;
        // Also answers each role given to the element.
        void* QueryObject(const char* classType) const override;

        void AddRole(ElementRole role);
        void RemoveRole(ElementRole role);
        bool HasRole(ElementRole role) const;

        // The element a link proxy stands for: looked up in the other document on every call (the
        // other document must outlive this element, or be set to null before it goes).
        void SetLinkedElement(IDocument* linkedDocument, const ElementId& linkedElementId);

        // IReferencePlane
        RegenDataId GetReferencePlaneRdId() const override;
        // ILinkElementProxy
        const IElement* GetLinkedElement() const override;

        static const char* ClassType(); // "orra::PlainElement"

    private:
        friend class Document;
        PlainElement(Document* document, const ElementId& id, bool withBasicInformation);

        unsigned m_roles = 0;
        IDocument* m_linkedDocument = nullptr;
        ElementId m_linkedElementId = ElementId::InvalidID;
    };
}
