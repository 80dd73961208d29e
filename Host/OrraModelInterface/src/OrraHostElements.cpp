/*
 * Implements the elements a document holds: a common base with the data, components and
 * regeneration ids, and the generic, view, style and plain elements built on it. An element owns
 * its parts, and those that persist are given the element as change owner, which is how their
 * changes lead back to it. Interfaces are handed out by QueryObject: each class answers for its
 * own and leaves the rest to the base. Before an element is deleted, DestroyParts has to run, so
 * that components go before the objects they may still use.
 */
#include "OrraHostElements.h"

#include "OrraClassType.h"
#include "OrraDocument.h"

namespace orra
{
    namespace
    {
        int ModelShapeDataId()
        {
            // Created on first use and then the same for all elements; the element id inside the
            // RegenDataId tells one element's shape from another's.
            static const int s_id =
                IRegeneratorDataIdCreator::CreateRegenDataId(L"GraphicsElementShape", L"ElementModelShape");
            return s_id;
        }

        int PositionDataId(int index)
        {
            static const int s_ids[4] = {
                IRegeneratorDataIdCreator::CreateRegenDataId(L"Position1", L"ElementPosition"),
                IRegeneratorDataIdCreator::CreateRegenDataId(L"Position2", L"ElementPosition"),
                IRegeneratorDataIdCreator::CreateRegenDataId(L"Position3", L"ElementPosition"),
                IRegeneratorDataIdCreator::CreateRegenDataId(L"Position4", L"ElementPosition")};
            // The index is not checked here. GetPositionRdId has already turned away anything
            // outside 0 to 3.
            return s_ids[index];
        }

        int PositionPointDataId()
        {
            // One data id serves all points; the point's index goes into the RegenDataId as its
            // third argument.
            static const int s_id =
                IRegeneratorDataIdCreator::CreateRegenDataId(L"PositionPoint", L"ElementPositionBehavior");
            return s_id;
        }

        int ReferencePlaneDataId()
        {
            static const int s_id = IRegeneratorDataIdCreator::CreateRegenDataId(L"ReferencePlane", L"ReferencePlane");
            return s_id;
        }

        int ViewDataId(int index)
        {
            static const int s_ids[4] = {
                IRegeneratorDataIdCreator::CreateRegenDataId(L"ViewOrigin", L"ModelView"),
                IRegeneratorDataIdCreator::CreateRegenDataId(L"ViewDirection", L"ModelView"),
                IRegeneratorDataIdCreator::CreateRegenDataId(L"ViewRightDirection", L"ModelView"),
                IRegeneratorDataIdCreator::CreateRegenDataId(L"ViewUpDirection", L"ModelView")};
            // Not range checked; the four view methods below pass the constants 0 to 3, in the
            // order origin, direction, right, up.
            return s_ids[index];
        }
    }

    // ---- Element data (from the host's storage, like the element) ----
    class HostElement::BasicInformationData final : public IElementBasicInformation, public HostAllocated
    {
    public:
        const UniIdentity& GetCategoryUid() const override { return m_category; }
        void SetCategoryUid(const UniIdentity& categoryUid) override { m_category = categoryUid; }
        const UniIdentity& GetImplementationUid() const override { return m_implementation; }
        void SetImplementationUid(const UniIdentity& implementationUid) override
        {
            m_implementation = implementationUid;
        }
        const std::wstring& GetName() const override { return m_name; }
        void SetName(const std::wstring& name) override { m_name = name; }

    private:
        // Both uids read as InvalidUid until they are set.
        UniIdentity m_category = UniIdentity::InvalidUid;
        UniIdentity m_implementation = UniIdentity::InvalidUid;
        std::wstring m_name;
    };

    class HostElement::ModelShapeData final : public IElementModelShape, public HostAllocated
    {
    public:
        explicit ModelShapeData(const HostElement* owner) : m_owner(owner) {}
        // Null when the part was given a null shape, so having a model shape part does not mean
        // having a shape.
        const IGraphicsElementShape* GetGraphicsElementShape() const override { return m_shape.get(); }
        RegenDataId GetGraphicsElementShapeRdId() const override { return m_owner->GetModelShapeRdId(); }
        void SetShape(OwnerPtr<IGraphicsElementShape> shape) { m_shape = std::move(shape); }

    private:
        // A plain back pointer is enough, because the element owns this object and so outlives it.
        const HostElement* m_owner;
        OwnerPtr<IGraphicsElementShape> m_shape;
    };

    class HostElement::PositionData final : public IElementPosition, public HostAllocated
    {
    public:
        PositionData(const HostElement* owner, const std::vector<Vector3d>& points,
                     const std::vector<Coordinate3d>& systems)
            : m_owner(owner), m_points(points), m_systems(systems)
        {
        }
        int GetControlPointCount() const override { return static_cast<int>(m_points.size()); }
        Vector3d GetControlPoint(int index) const override
        {
            // An index out of range gives the zero vector, which looks the same as a point at the
            // origin. Callers that need to tell them apart check the count first.
            if (index < 0 || index >= GetControlPointCount())
                return Vector3d::Zero;
            return m_points[static_cast<size_t>(index)];
        }
        std::vector<Coordinate3d> GetCoordinateSystems() const override { return m_systems; }
        // The four ids exist whatever the number of control points, so a position with one point
        // still answers all of them.
        RegenDataId GetFirstPositionRdId() const override { return m_owner->GetPositionRdId(0); }
        RegenDataId GetSecondPositionRdId() const override { return m_owner->GetPositionRdId(1); }
        RegenDataId GetThirdPositionRdId() const override { return m_owner->GetPositionRdId(2); }
        RegenDataId GetFourthPositionRdId() const override { return m_owner->GetPositionRdId(3); }

    private:
        const HostElement* m_owner;
        std::vector<Vector3d> m_points;
        std::vector<Coordinate3d> m_systems;
    };

    class HostElement::PositionBehaviorData final : public IElementPositionBehavior, public HostAllocated
    {
    public:
        PositionBehaviorData(const HostElement* owner, const std::vector<Vector3d>& points)
            : m_owner(owner), m_points(points)
        {
        }
        int GetPointCount() const override { return static_cast<int>(m_points.size()); }
        Vector3d GetPoint(int index) const override
        {
            if (index < 0 || index >= GetPointCount())
                return Vector3d::Zero;
            return m_points[static_cast<size_t>(index)];
        }
        // The index is not held against the point count. Document::SetElementPositionBehavior
        // depends on that in the element's own method, to mark ids of points that no longer exist.
        RegenDataId GetPointRdId(int index) const override { return m_owner->GetPositionPointRdId(index); }

    private:
        const HostElement* m_owner;
        std::vector<Vector3d> m_points;
    };

    // ---- HostElement ----
    HostElement::HostElement(Document* document, const ElementId& id, bool withBasicInformation, Kind kind)
        : m_kind(kind), m_document(document), m_id(id)
    {
        // The element is its own change owner, so a change to its own persisted data touches it
        // just as a change to a part's does.
        SetChangeOwner(this);
        // Without it BasicInformation() answers null, which callers such as CreatePlainElement
        // test for.
        if (withBasicInformation)
            m_basicInformation = std::make_unique<BasicInformationData>();
    }

    void HostElement::TakeOver(IObject* object)
    {
        // Once per object taken over, never on a change notification: the object's persisted
        // part, if it has one, learns which element its changes are.
        if (NdbObject* persisted = dynamic_cast<NdbObject*>(object))
            persisted->SetChangeOwner(this);
    }

    // Defined in this file because the data classes above are complete only here, and the owning
    // pointers need the complete classes to delete them.
    HostElement::~HostElement() = default;

    RegenDataId HostElement::GetModelShapeRdId() const { return RegenDataId(m_id, ModelShapeDataId(), -1); }

    RegenDataId HostElement::GetPositionRdId(int index) const
    {
        // An index outside 0 to 3 gives a default RegenDataId instead of reading past the table in
        // PositionDataId.
        if (index < 0 || index > 3)
            return RegenDataId();
        return RegenDataId(m_id, PositionDataId(index), -1);
    }

    RegenDataId HostElement::GetPositionPointRdId(int index) const
    {
        return RegenDataId(m_id, PositionPointDataId(), index);
    }

    IDocument* HostElement::ElementDocument() const
    {
        // With the document's switch on, the element acts as if it had no document. The null test
        // comes first since the switch lives in the document.
        return m_document != nullptr && m_document->GetElementsAnswerWithoutDocument() ? nullptr : m_document;
    }
    IElementBasicInformation* HostElement::BasicInformation() const { return m_basicInformation.get(); }
    IElementModelShape* HostElement::ModelShape() const { return m_modelShape.get(); }
    const IElementPosition* HostElement::Position() const { return m_position.get(); }
    const IElementPositionBehavior* HostElement::PositionBehavior() const { return m_positionBehavior.get(); }

    bool HostElement::InstallRegenerationComponent(OwnerPtr<IElementRegenerationComponent> component)
    {
        // The new component is in place before the old one is destroyed, so an old component that
        // looks at the element while dying sees its successor. A null component simply uninstalls
        // the old one.
        OwnerPtr<IElementRegenerationComponent> replaced = std::move(m_regeneration);
        m_regeneration = std::move(component);
        replaced.reset();
        if (m_regeneration)
        {
            // The change owner is set before the component learns its element, so anything it
            // writes to its persisted data from SetOwnerElement already touches the element.
            TakeOver(m_regeneration.get());
            m_regeneration->SetOwnerElement(GetElement());
        }
        // Also reached when a component was removed, since the element then regenerates
        // differently as well.
        ComponentChanged();
        return true;
    }

    bool HostElement::InstallViewSpecificShapeComponent(OwnerPtr<IElementViewSpecificShapeComponent> component)
    {
        // Same order as for the regeneration component: swap, destroy the old one, set the change
        // owner, then announce the element.
        OwnerPtr<IElementViewSpecificShapeComponent> replaced = std::move(m_viewSpecificShape);
        m_viewSpecificShape = std::move(component);
        replaced.reset();
        if (m_viewSpecificShape)
        {
            TakeOver(m_viewSpecificShape.get());
            m_viewSpecificShape->SetOwnerElement(GetElement());
        }
        ComponentChanged();
        return true;
    }

    bool HostElement::InstallTransformationComponent(OwnerPtr<IElementTransformationComponent> component)
    {
        // Swapped in the same order as the other two components, and null uninstalls here too.
        OwnerPtr<IElementTransformationComponent> replaced = std::move(m_transformation);
        m_transformation = std::move(component);
        replaced.reset();
        if (m_transformation)
        {
            TakeOver(m_transformation.get());
            m_transformation->SetOwnerElement(GetElement());
        }
        ComponentChanged();
        return true;
    }

    void HostElement::ComponentChanged()
    {
        // An element without a document has no regenerator to tell.
        if (m_document != nullptr)
            m_document->GetHostRegenerator()->TouchElement(m_id);
    }

    void* HostElement::QueryElementParts(const char* classType) const
    {
        if (classType == nullptr)
            return nullptr;
        // The query is const but hands out pointers through which the element can be changed,
        // hence the const_cast.
        IElement* element = const_cast<HostElement*>(this)->GetElement();
        // Pointers are compared, not characters: a caller has to pass the pointer that ClassType()
        // returns, and a string that merely has the same text need not match.
        if (classType == IElement::ClassType())
            return element;
        // Each branch casts to the type asked for before the result becomes void*. Base class
        // addresses within one object can differ, so the caller must cast the void* back to
        // exactly the type it named.
        if (classType == IObject::ClassType())
            return static_cast<IObject*>(element);
        if (classType == NdbObject::ClassType())
            return static_cast<NdbObject*>(const_cast<HostElement*>(this));
        return nullptr;
    }

    void HostElement::DestroyParts()
    {
        // The components go before the owned objects, so a component can still reach the external
        // object or the view's shapes while it dies. This can't be left to the destructor: by the
        // time the base destructor runs, the derived override of DestroyOwnedObjects is no longer
        // called.
        m_transformation.reset();
        m_viewSpecificShape.reset();
        m_regeneration.reset();
        DestroyOwnedObjects();
    }

    void HostElement::SetModelShape(OwnerPtr<IGraphicsElementShape> shape)
    {
        // Made on the first shape and reused after that, so a pointer from ModelShape() stays
        // valid across later shape changes until RemoveModelShape.
        if (!m_modelShape)
            m_modelShape = std::make_unique<ModelShapeData>(this);
        m_modelShape->SetShape(std::move(shape));
    }

    void HostElement::RemoveModelShape() { m_modelShape.reset(); }

    void HostElement::SetPosition(const std::vector<Vector3d>& controlPoints,
                                  const std::vector<Coordinate3d>& coordinateSystems)
    {
        // Unlike the model shape, the whole object is replaced, so a pointer obtained earlier from
        // Position() is invalid after this call.
        m_position = std::make_unique<PositionData>(this, controlPoints, coordinateSystems);
    }

    void HostElement::RemovePosition() { m_position.reset(); }

    void HostElement::SetPositionBehavior(const std::vector<Vector3d>& points)
    {
        // Replaces the old object too; anything needed from it, such as its point count, has to be
        // read before.
        m_positionBehavior = std::make_unique<PositionBehaviorData>(this, points);
    }

    void HostElement::RemovePositionBehavior() { m_positionBehavior.reset(); }

    // ---- GenericElement ----
    GenericElement::GenericElement(Document* document, const ElementId& id, bool withBasicInformation,
                                   const GenericElementCreationData& creation)
        : HostElementImpl<IGenericElement>(document, id, withBasicInformation, Kind::Generic), m_creation(creation)
    {
    }

    GenericElement::~GenericElement() = default;

    const char* GenericElement::ObjectKind() const { return ClassType(); }

    void* GenericElement::QueryObject(const char* classType) const
    {
        // Only this class's own interface is handled here; a null classType and all other types go
        // on to QueryElementParts, which answers null for what it does not know.
        if (classType != nullptr && classType == IGenericElement::ClassType())
            return static_cast<IGenericElement*>(const_cast<GenericElement*>(this));
        return QueryElementParts(classType);
    }

    const char* GenericElement::ClassType() { ORRA_INTERN_CLASS_TYPE("orra::GenericElement"); }

    void GenericElement::AttachExternalObject(OwnerPtr<IExternalObject> externalObject)
    {
        // Stored before the object is told its owner, so the element already holds it when
        // SetOwnerElement calls back. Document::CreateGenericElement calls this after adding the
        // element to the map, for the same reason.
        m_externalObject = std::move(externalObject);
        if (m_externalObject)
        {
            TakeOver(m_externalObject.get());
            m_externalObject->SetOwnerElement(this);
        }
    }

    // Called from DestroyParts when the components are already gone.
    void GenericElement::DestroyOwnedObjects() { m_externalObject.reset(); }

    // ---- ModelView ----
    ModelView::ModelView(Document* document, const ElementId& id, bool withBasicInformation)
        : HostElementImpl<IModelView>(document, id, withBasicInformation, Kind::View)
    {
    }

    ModelView::~ModelView() = default;

    const char* ModelView::ObjectKind() const { return ClassType(); }

    void* ModelView::QueryObject(const char* classType) const
    {
        if (classType != nullptr && classType == IModelView::ClassType())
            return static_cast<IModelView*>(const_cast<ModelView*>(this));
        return QueryElementParts(classType);
    }

    const char* ModelView::ClassType() { ORRA_INTERN_CLASS_TYPE("orra::ModelView"); }

    // The four ids stand for origin, view direction, right and up, in that order.
    // Document::SetModelViewFrame marks them together.
    RegenDataId ModelView::GetFirstViewRdId() const { return RegenDataId(GetId(), ViewDataId(0), -1); }
    RegenDataId ModelView::GetSecondViewRdId() const { return RegenDataId(GetId(), ViewDataId(1), -1); }
    RegenDataId ModelView::GetThirdViewRdId() const { return RegenDataId(GetId(), ViewDataId(2), -1); }
    RegenDataId ModelView::GetFourthViewRdId() const { return RegenDataId(GetId(), ViewDataId(3), -1); }

    const IGraphicsElementShape* ModelView::GetViewElementShape(const ElementId& elementId) const
    {
        // Null means either no entry or an entry with a null shape, as Draw leaves for an
        // invisible element. HasViewElementEntry tells the two apart.
        auto it = m_viewShapes.find(elementId);
        return it == m_viewShapes.end() ? nullptr : it->second.get();
    }

    bool ModelView::HasViewElementEntry(const ElementId& elementId) const { return m_viewShapes.count(elementId) != 0; }

    void ModelView::SetFrame(const Vector3d& origin, const Vector3d& viewDirection, const Vector3d& rightDirection,
                             const Vector3d& upDirection)
    {
        // Stored as given: the directions are neither normalized nor checked for being
        // perpendicular.
        m_origin = origin;
        m_viewDirection = viewDirection;
        m_rightDirection = rightDirection;
        m_upDirection = upDirection;
    }

    void ModelView::SetViewElementShape(const ElementId& elementId, OwnerPtr<IGraphicsElementShape> shape)
    {
        // The replaced shape dies only after the new one is in place.
        OwnerPtr<IGraphicsElementShape>& slot = m_viewShapes[elementId];
        // The lookup above has already made an entry if there was none, so a null shape still
        // leaves the element with an entry.
        OwnerPtr<IGraphicsElementShape> replaced = std::move(slot);
        slot = std::move(shape);
    }

    // Does nothing when the view has no entry for the id, so DeleteElement can call it on each
    // view without asking first.
    void ModelView::RemoveViewElementEntry(const ElementId& elementId) { m_viewShapes.erase(elementId); }

    void ModelView::DestroyOwnedObjects() { m_viewShapes.clear(); }

    // ---- GraphicsStyle ----
    GraphicsStyle::GraphicsStyle(Document* document, const ElementId& id, bool withBasicInformation,
                                 ElementCreationOptions options)
        : HostElementImpl<IGraphicsStyle>(document, id, withBasicInformation, Kind::Style), m_options(options),
          m_data(IGraphicsStyleData::Create())
    {
    }

    GraphicsStyle::~GraphicsStyle() = default;

    const char* GraphicsStyle::ObjectKind() const { return ClassType(); }

    void* GraphicsStyle::QueryObject(const char* classType) const
    {
        if (classType != nullptr && classType == IGraphicsStyle::ClassType())
            return static_cast<IGraphicsStyle*>(const_cast<GraphicsStyle*>(this));
        return QueryElementParts(classType);
    }

    const char* GraphicsStyle::ClassType() { ORRA_INTERN_CLASS_TYPE("orra::GraphicsStyle"); }

    OwnerPtr<IGraphicsStyleData> GraphicsStyle::GetGraphicsStyleData() const
    {
        // Asked at each call; the style keeps its data, and answers with it again once the switch
        // is off.
        if (IGraphicsStyle::GetAnswerWithoutStyleData())
            return nullptr;
        // The caller owns a copy, so changes to it reach the style only through
        // SetGraphicsStyleData.
        return m_data->Clone();
    }

    void GraphicsStyle::SetGraphicsStyleData(const IGraphicsStyleData& data)
    {
        // Cloned first: data may be this style's own.
        OwnerPtr<IGraphicsStyleData> copy = data.Clone();
        // If cloning gives null the old data stays, so a failed set leaves the style as it was.
        if (copy)
            m_data = std::move(copy);
    }

    // ---- PlainElement ----
    PlainElement::PlainElement(Document* document, const ElementId& id, bool withBasicInformation)
        : HostElementImpl<IElement>(document, id, withBasicInformation, Kind::Plain)
    {
    }

    PlainElement::~PlainElement() = default;

    const char* PlainElement::ObjectKind() const { return ClassType(); }

    void* PlainElement::QueryObject(const char* classType) const
    {
        if (classType == nullptr)
            return nullptr;
        // The class implements all five role interfaces at all times; the roles decide which of
        // them the query admits to. A dynamic_cast would ignore the roles, so callers have to ask
        // through the query.
        PlainElement* self = const_cast<PlainElement*>(this);
        if (classType == IInstance::ClassType())
            return HasRole(ElementRole::Instance) ? static_cast<IInstance*>(self) : nullptr;
        if (classType == IReferencePlane::ClassType())
            return HasRole(ElementRole::ReferencePlane) ? static_cast<IReferencePlane*>(self) : nullptr;
        if (classType == ILinkElementProxy::ClassType())
            return HasRole(ElementRole::LinkElementProxy) ? static_cast<ILinkElementProxy*>(self) : nullptr;
        if (classType == ILinkDocumentElement::ClassType())
            return HasRole(ElementRole::LinkDocumentElement) ? static_cast<ILinkDocumentElement*>(self) : nullptr;
        if (classType == ILinkDocumentType::ClassType())
            return HasRole(ElementRole::LinkDocumentType) ? static_cast<ILinkDocumentType*>(self) : nullptr;
        return QueryElementParts(classType);
    }

    const char* PlainElement::ClassType() { ORRA_INTERN_CLASS_TYPE("orra::PlainElement"); }

    // Roles are bits in one mask. With two roles worth 1 and 4, adding both gives 5 and removing
    // the first leaves 4; adding a role twice changes nothing.
    void PlainElement::AddRole(ElementRole role) { m_roles |= static_cast<unsigned>(role); }
    void PlainElement::RemoveRole(ElementRole role) { m_roles &= ~static_cast<unsigned>(role); }
    bool PlainElement::HasRole(ElementRole role) const
    {
        unsigned bits = static_cast<unsigned>(role);
        // All bits of the role have to be present. The test for zero is needed because (m_roles &
        // 0) == 0 would hold for every element.
        return bits != 0 && (m_roles & bits) == bits;
    }

    void PlainElement::SetLinkedElement(IDocument* linkedDocument, const ElementId& linkedElementId)
    {
        // Just the pointer and the id are kept, without ownership or lookup, so the linked
        // document has to outlive the link. Passing null clears it.
        m_linkedDocument = linkedDocument;
        m_linkedElementId = linkedElementId;
    }

    RegenDataId PlainElement::GetReferencePlaneRdId() const { return RegenDataId(GetId(), ReferencePlaneDataId(), -1); }

    const IElement* PlainElement::GetLinkedElement() const
    {
        if (m_linkedDocument == nullptr)
            return nullptr;
        // The cast picks the const overload of GetElement. The element is looked up at each call,
        // so one deleted from a linked Document gives null and not a stale pointer.
        return static_cast<const IDocument*>(m_linkedDocument)->GetElement(m_linkedElementId);
    }
}
