/*
 * Owns the elements of a document in a map keyed by id and runs their whole life: creation,
 * lookup, change, drawing, moving and destruction. Creation takes the next id, builds the element,
 * puts it into the map and then touches it in the regenerator; changes to shape, position or view
 * frame mark the matching regeneration data ids instead. Changes reported by the database arrive
 * through one process-wide listener and end in the same touch. Components and external objects may
 * call back into the document at many points, so loops walk copied id lists, look elements up
 * again, and take an element out of the map before destroying it. Creations, deletions, draws and
 * moves are journaled as they happen.
 */
#include "OrraDocument.h"

#include <algorithm>

#include "OrraNdbUtils.h"

namespace orra
{
    namespace
    {
        // Every change notification of an object an element holds touches that element (the
        // database hands over the object's change owner, which only elements set, each to
        // itself); validations only ask and are journaled by the database alone.
        void OnDataChange(NdbObject* changeOwner, NdbChangeKind)
        {
            // The cast is unchecked, so it holds only while each change owner is a HostElement. A
            // class of another type that made itself a change owner would be misread here.
            const HostElement* element = static_cast<const HostElement*>(changeOwner);
            // An element that has no document has no regenerator to tell, so its change is passed
            // over.
            if (Document* document = element->GetHostDocument())
                document->GetHostRegenerator()->TouchElement(element->GetId());
        }

        void InstallDataChangeListener()
        {
            // The initializer of a local static runs once, on the first call, even when several
            // threads construct documents together. Later documents skip straight past it.
            static const bool s_installed = []
            {
                NdbDataChangeUtils::SetDataChangeListener(&OnDataChange);
                return true;
            }();
            (void)s_installed;
        }
    }

    IGenericElement* IGenericElement::Create(IDocument* document, OwnerPtr<IExternalObject> externalObject,
                                             const Guid& classGuid, ElementCreationOptions options,
                                             const Guid& implementationGuid, bool flag)
    {
        // The cast gives null both for a null document and for an IDocument that is not a
        // Document, so the two cases share the null answer.
        Document* hostDocument = dynamic_cast<Document*>(document);
        if (hostDocument == nullptr)
            return nullptr; // the object handed over dies with externalObject
        return hostDocument->CreateGenericElement(std::move(externalObject), classGuid, options, implementationGuid,
                                                  flag);
    }

    IGraphicsStyle* IGraphicsStyle::Create(IDocument* document, ElementCreationOptions options)
    {
        // The failure switch is asked here and not in Document::CreateGraphicsStyle, so a direct
        // call to that method is not affected by it.
        Document* hostDocument = dynamic_cast<Document*>(document);
        if (hostDocument == nullptr || GetCreateFails())
            return nullptr;
        return hostDocument->CreateGraphicsStyle(options);
    }

    Document::Document()
        : m_regenerator(std::make_unique<Regenerator>(this)), m_styleManager(std::make_unique<GraphicsStyleManager>())
    {
        // Done in the constructor, so the listener is in place before this document can hold an
        // element whose changes need reporting.
        InstallDataChangeListener();
    }

    // Elements go first, while the regenerator and the style manager still exist, because dying
    // components and external objects may call back into the document. The listeners are told
    // last, when the elements listed at the start are gone but the members are not.
    Document::~Document()
    {
        // Set before anything is destroyed: from here on CreateGenericElement and
        // CreateGraphicsStyle answer null to an object that asks for a new element while it dies.
        m_destroying = true;
        // In id order; nothing is created any more (m_destroying).
        const std::vector<ElementId> ids = GetElementIds();
        // Pending work is dropped before the first element goes, so the regenerator keeps no
        // entries for elements about to disappear.
        m_regenerator->ForgetAll();
        for (const ElementId& id : ids)
        {
            // Looked up again for each id, since destroying an earlier element may have led to a
            // DeleteElement call for this one.
            OwnerPtr<HostElement>* slot = m_elements.Find(id);
            if (slot == nullptr)
                continue;
            // Moved out and erased before it is destroyed, so a lookup made from a dying part gets
            // null and not a half-destroyed element.
            OwnerPtr<HostElement> element = std::move(*slot);
            m_elements.Erase(id);
            DestroyElement(std::move(element));
        }
        // Needed a second time: a part that changes persisted data while it dies reaches
        // TouchElement through OnDataChange and can leave new entries behind.
        m_regenerator->ForgetAll();
        // A copy: a listener may remove itself (or another) while it is told.
        const std::vector<DestructionListener> listeners = DestructionListeners();
        for (DestructionListener listener : listeners)
            listener(this);
    }

    std::vector<Document::DestructionListener>& Document::DestructionListeners()
    {
        // Allocated once and never deleted, so the list still exists for a document destroyed
        // during static destruction at program end. All documents share it.
        static auto* s_listeners = new std::vector<DestructionListener>();
        return *s_listeners;
    }

    void Document::AddDestructionListener(DestructionListener listener)
    {
        // Null is ignored, but duplicates are kept: a listener added twice is called twice for
        // each document.
        if (listener != nullptr)
            DestructionListeners().push_back(listener);
    }

    void Document::RemoveDestructionListener(DestructionListener listener)
    {
        std::vector<DestructionListener>& listeners = DestructionListeners();
        // Takes out every copy of the listener, so a list of A, B, A becomes B after removing A.
        // Removing one that was not added changes nothing.
        listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
    }

    IElement* Document::GetElement(const ElementId& elementId)
    {
        HostElement* element = GetHostElement(elementId);
        return element ? element->GetElement() : nullptr;
    }

    const IElement* Document::GetElement(const ElementId& elementId) const
    {
        const HostElement* element = GetHostElement(elementId);
        return element ? element->GetElement() : nullptr;
    }

    IRegenerator* Document::GetRegenerator() { return m_regenerator.get(); }

    IGraphicsStyleManager* Document::GetGraphicsStyleManager()
    {
        // The manager is still owned when the flag is set; just the answer turns to null.
        return m_styleManagerRemoved ? nullptr : m_styleManager.get();
    }

    HostElement* Document::GetHostElement(const ElementId& elementId)
    {
        // The result is borrowed from the map and lasts until the element is deleted. An unknown
        // id gives null.
        OwnerPtr<HostElement>* slot = m_elements.Find(elementId);
        return slot == nullptr ? nullptr : slot->get();
    }

    const HostElement* Document::GetHostElement(const ElementId& elementId) const
    {
        const OwnerPtr<HostElement>* slot = m_elements.Find(elementId);
        return slot == nullptr ? nullptr : slot->get();
    }

    namespace
    {
        // The element as its concrete class, when it is of that kind.
        template <class Concrete>
        Concrete* ElementOfKind(HostElement* element, HostElement::Kind kind)
        {
            // The kind tag stands in for a dynamic_cast, so kind and Concrete have to be paired
            // correctly by the caller. With a wrong pair the static_cast would yield a pointer to
            // the wrong class. A null element and one of another kind both give null.
            return element != nullptr && element->GetKind() == kind ? static_cast<Concrete*>(element) : nullptr;
        }
    }

    ModelView* Document::GetModelView(const ElementId& viewId)
    {
        return ElementOfKind<ModelView>(GetHostElement(viewId), HostElement::Kind::View);
    }
    PlainElement* Document::GetPlainElement(const ElementId& elementId)
    {
        return ElementOfKind<PlainElement>(GetHostElement(elementId), HostElement::Kind::Plain);
    }
    GenericElement* Document::GetGenericElement(const ElementId& elementId)
    {
        return ElementOfKind<GenericElement>(GetHostElement(elementId), HostElement::Kind::Generic);
    }

    GraphicsStyle* Document::GetGraphicsStyle(const ElementId& elementId)
    {
        return ElementOfKind<GraphicsStyle>(GetHostElement(elementId), HostElement::Kind::Style);
    }

    std::vector<ElementId> Document::GetGraphicsStyleIds() const
    {
        std::vector<ElementId> ids;
        m_elements.ForEach(
            [&ids](const ElementId& id, const OwnerPtr<HostElement>& element)
            {
                if (element->GetKind() == HostElement::Kind::Style)
                    ids.push_back(id);
            });
        return ids;
    }

    std::vector<ElementId> Document::GetElementIds() const
    {
        // A snapshot, which the destructor and Draw rely on: they walk it while elements are
        // created or deleted in the map behind it.
        std::vector<ElementId> ids;
        ids.reserve(m_elements.Size());
        m_elements.ForEach([&ids](const ElementId& id, const OwnerPtr<HostElement>&) { ids.push_back(id); });
        return ids;
    }

    ElementId Document::TakeNextElementId()
    {
        // The flag lasts for one id. With m_nextId at 5, m_nextNegativeId at -2 and the flag set,
        // three calls give -2, 5 and 6, and the negative counter is left at -3.
        if (m_nextIdNegative)
        {
            m_nextIdNegative = false;
            return ElementId(m_nextNegativeId--);
        }
        return ElementId(m_nextId++);
    }

    bool Document::TakeWithoutBasicInformation()
    {
        // Reading the flag also clears it, so it applies to the next element created and not to
        // those after it. Call it once per creation.
        bool without = m_nextWithoutBasicInformation;
        m_nextWithoutBasicInformation = false;
        return without;
    }

    void Document::AddElement(OwnerPtr<HostElement> element)
    {
        // Copied out first, because the element can't be asked for its id once it has been moved
        // into the map.
        const ElementId id = element->GetId();
        m_elements[id] = std::move(element);
    }

    void Document::DestroyElement(OwnerPtr<HostElement> element)
    {
        // Components, then the external object; the element itself last, which turns its weak
        // references invalid.
        element->DestroyParts();
        element.reset();
    }

    IGenericElement* Document::CreateGenericElement(OwnerPtr<IExternalObject> externalObject, const Guid& classGuid,
                                                    ElementCreationOptions options, const Guid& implementationGuid,
                                                    bool flag)
    {
        GenericElementCreationData creation{classGuid, options, implementationGuid, flag};
        // Refused before an id is taken or a one-shot flag is read, so a failed creation uses up
        // neither. It is still journaled, with InvalidID and false.
        if (!externalObject || m_genericCreationFails || m_destroying)
        {
            m_creations.Append(GenericElementCreationRecord{ElementId::InvalidID, creation, false});
            return nullptr; // the object handed over dies with externalObject
        }
        ElementId id = TakeNextElementId();
        bool withBasicInformation = !TakeWithoutBasicInformation();
        GenericElement* element = new GenericElement(this, id, withBasicInformation, creation);
        AddElement(OwnerPtr<HostElement>(element));
        // Recorded before the external object is attached, so creations that object triggers from
        // SetOwnerElement come later in the journal than its own element.
        m_creations.Append(GenericElementCreationRecord{id, creation, true});
        // In the document before it learns its owner, so the object can find everything at once.
        element->AttachExternalObject(std::move(externalObject));
        m_regenerator->TouchElement(id);
        return element;
    }

    PlainElement* Document::CreatePlainElement(const UniIdentity& categoryUid, const std::wstring& name)
    {
        ElementId id = TakeNextElementId();
        bool withBasicInformation = !TakeWithoutBasicInformation();
        PlainElement* element = new PlainElement(this, id, withBasicInformation);
        // Null when the one-shot flag suppressed the basic information; the category and the name
        // are then dropped.
        if (IElementBasicInformation* information = element->GetBasicInformation())
        {
            information->SetCategoryUid(categoryUid);
            information->SetName(name);
        }
        AddElement(OwnerPtr<HostElement>(element));
        m_regenerator->TouchElement(id);
        return element;
    }

    GraphicsStyle* Document::CreateGraphicsStyle(ElementCreationOptions options)
    {
        if (m_destroying)
            return nullptr;
        ElementId id = TakeNextElementId();
        bool withBasicInformation = !TakeWithoutBasicInformation();
        GraphicsStyle* style = new GraphicsStyle(this, id, withBasicInformation, options);
        AddElement(OwnerPtr<HostElement>(style));
        m_regenerator->TouchElement(id);
        return style;
    }

    ModelView* Document::CreateModelView(const Vector3d& origin, const Vector3d& viewDirection,
                                         const Vector3d& rightDirection, const Vector3d& upDirection,
                                         const std::wstring& name)
    {
        ElementId id = TakeNextElementId();
        bool withBasicInformation = !TakeWithoutBasicInformation();
        ModelView* view = new ModelView(this, id, withBasicInformation);
        // The frame and the name are set before the view enters the map, so a lookup by id does
        // not meet a view without them.
        view->SetFrame(origin, viewDirection, rightDirection, upDirection);
        if (IElementBasicInformation* information = view->GetBasicInformation())
            information->SetName(name);
        AddElement(OwnerPtr<HostElement>(view));
        // Kept beside the map so that DeleteElement can reach the views without walking all
        // elements.
        m_viewIds.push_back(id);
        m_regenerator->TouchElement(id);
        return view;
    }

    bool Document::SetModelViewFrame(const ElementId& viewId, const Vector3d& origin, const Vector3d& viewDirection,
                                     const Vector3d& rightDirection, const Vector3d& upDirection)
    {
        ModelView* view = GetModelView(viewId);
        if (view == nullptr)
            return false;
        view->SetFrame(origin, viewDirection, rightDirection, upDirection);
        // The old and new frames are not compared: all four ids are marked even when a single
        // vector differs.
        m_regenerator->MarkRegenDataChanged(view->GetFirstViewRdId());
        m_regenerator->MarkRegenDataChanged(view->GetSecondViewRdId());
        m_regenerator->MarkRegenDataChanged(view->GetThirdViewRdId());
        m_regenerator->MarkRegenDataChanged(view->GetFourthViewRdId());
        return true;
    }

    void Document::MarkShapeAndPositionIds(const HostElement& element)
    {
        // Shape and position are marked together, whichever of them changed: one shape id and the
        // four position ids, five marks per call.
        m_regenerator->MarkRegenDataChanged(element.GetModelShapeRdId());
        for (int i = 0; i < 4; ++i)
            m_regenerator->MarkRegenDataChanged(element.GetPositionRdId(i));
    }

    bool Document::SetElementModelShape(const ElementId& elementId, OwnerPtr<IGraphicsElementShape> shape)
    {
        HostElement* element = GetHostElement(elementId);
        if (element == nullptr)
            return false;
        // A null shape is not the same as removal: the element keeps a model shape part that
        // answers null, while RemoveElementModelShape takes the part away.
        element->SetModelShape(std::move(shape));
        MarkShapeAndPositionIds(*element);
        return true;
    }

    bool Document::RemoveElementModelShape(const ElementId& elementId)
    {
        HostElement* element = GetHostElement(elementId);
        if (element == nullptr)
            return false;
        element->RemoveModelShape();
        MarkShapeAndPositionIds(*element);
        return true;
    }

    bool Document::SetElementPosition(const ElementId& elementId, const std::vector<Vector3d>& controlPoints,
                                      const std::vector<Coordinate3d>& coordinateSystems)
    {
        HostElement* element = GetHostElement(elementId);
        if (element == nullptr)
            return false;
        element->SetPosition(controlPoints, coordinateSystems);
        MarkShapeAndPositionIds(*element);
        return true;
    }

    bool Document::RemoveElementPosition(const ElementId& elementId)
    {
        HostElement* element = GetHostElement(elementId);
        if (element == nullptr)
            return false;
        element->RemovePosition();
        MarkShapeAndPositionIds(*element);
        return true;
    }

    bool Document::SetElementPositionBehavior(const ElementId& elementId, const std::vector<Vector3d>& points)
    {
        HostElement* element = GetHostElement(elementId);
        if (element == nullptr)
            return false;
        const IElementPositionBehavior* previous = element->PositionBehavior();
        // The larger of the old and new counts, so that users of points that vanish are told as
        // well. Going from 5 points to 2 marks indices 0 to 4, not just 0 and 1. It has to be
        // worked out before the next call, which destroys what previous points to.
        int count = std::max(previous ? previous->GetPointCount() : 0, static_cast<int>(points.size()));
        element->SetPositionBehavior(points);
        for (int i = 0; i < count; ++i)
            m_regenerator->MarkRegenDataChanged(element->GetPositionPointRdId(i));
        return true;
    }

    bool Document::SetElementHostId(const ElementId& elementId, const ElementId& hostElementId)
    {
        HostElement* element = GetHostElement(elementId);
        if (element == nullptr)
            return false;
        element->SetHostElementId(hostElementId);
        return true;
    }

    bool Document::SetViewElementShape(const ElementId& viewId, const ElementId& elementId,
                                       OwnerPtr<IGraphicsElementShape> shape)
    {
        ModelView* view = GetModelView(viewId);
        if (view == nullptr)
            return false;
        view->SetViewElementShape(elementId, std::move(shape));
        return true;
    }

    bool Document::DeleteElement(const ElementId& elementId)
    {
        OwnerPtr<HostElement>* slot = m_elements.Find(elementId);
        if (slot == nullptr)
            return false;
        // Out of the map first and destroyed last. In between, the regenerator and the views drop
        // what they hold under this id, and the deletion is journaled, so parts that call back
        // while dying find the document already without the element.
        OwnerPtr<HostElement> element = std::move(*slot);
        m_elements.Erase(elementId);
        m_regenerator->ForgetElement(elementId);
        // Does nothing for an element that is not a view. For a view it comes before the loop, so
        // the loop does not look up the one being deleted.
        m_viewIds.erase(std::remove(m_viewIds.begin(), m_viewIds.end(), elementId), m_viewIds.end());
        for (const ElementId& viewId : m_viewIds)
            if (ModelView* view = GetModelView(viewId))
                view->RemoveViewElementEntry(elementId);
        m_deleted.Append(elementId);
        DestroyElement(std::move(element));
        return true;
    }

    void Document::Draw(const IModelView* modelView)
    {
        if (modelView == nullptr)
            return;
        // Taken once at the start, so the records and the lookup below use one and the same id
        // throughout the pass.
        const ElementId viewId = modelView->GetElementId();
        // Elements created while drawing (style elements, for instance) wait for the next pass.
        const std::vector<ElementId> ids = GetElementIds();
        for (const ElementId& id : ids)
        {
            // An element later in the list may have been deleted by a component asked earlier in
            // this pass.
            HostElement* element = GetHostElement(id);
            if (element == nullptr)
                continue;
            const IElementViewSpecificShapeComponent* component =
                element->GetElement()->GetElementViewSpecificShapeComponent();
            // Elements without this component leave no draw record and no entry in the view.
            if (component == nullptr)
                continue;
            const bool visible = component->IsVisibleInModelView(modelView);
            OwnerPtr<IGraphicsElementShape> shape;
            if (visible)
            {
                // Asked anew: the visibility question may have changed the document.
                element = GetHostElement(id);
                component = element ? element->GetElement()->GetElementViewSpecificShapeComponent() : nullptr;
                // The element or its component went away while visibility was asked. It is skipped
                // without a record, although it had answered that it is visible.
                if (component == nullptr)
                    continue;
                shape = component->CreateViewSpecificElementShape(modelView);
            }
            // Recorded before the shape is moved into the view, since the bool would be false
            // afterwards. An invisible element is recorded with both flags false.
            m_drawRecords.Append(DrawRecord{viewId, id, visible, static_cast<bool>(shape)});
            ModelView* view = GetModelView(viewId);
            // Shapes are stored only if the id leads back to the very view passed in; a view of
            // another document with an equal id gets records but no shapes. An invisible element
            // stores a null shape, which replaces the one from an earlier pass.
            if (view != nullptr && static_cast<const IModelView*>(view) == modelView)
                view->SetViewElementShape(id, std::move(shape));
        }
    }

    bool Document::MoveElement(const ElementId& elementId, const Vector3d& totalMove)
    {
        // The three flags tell how far the move got: all false for an unknown id or a missing
        // component, the first true when the component refuses, the first two true when Translate
        // was called. The third is Translate's own answer. Each call is journaled, including the
        // ones that fail.
        MoveRecord record{elementId, totalMove, false, false, false};
        HostElement* element = GetHostElement(elementId);
        IElementTransformationComponent* component =
            element ? element->GetElement()->GetElementTransformationComponent() : nullptr;
        if (component != nullptr)
        {
            record.HasComponent = true;
            record.CanBeMoved = component->CanBeMoved();
            if (record.CanBeMoved)
                record.Result = component->Translate(ElementMoveContext(totalMove));
        }
        m_moveRecords.Append(record);
        return record.Result;
    }

    void Document::Regenerate() { m_regenerator->Regenerate(); }
}
