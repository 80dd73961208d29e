#pragma once
// Documents: the elements of one model, its regenerator and its graphics styles.
//
// orra::Document is the host's document. Besides the IDocument operations it builds scenes
// (plain elements, model views, their data), deletes elements and drives drawing, moving and
// regeneration. Each document numbers its elements from 1; ids are never reused.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "OrraCoordinate3d.h"
#include "OrraElement.h"
#include "OrraElementIdTable.h"
#include "OrraGenericElement.h"
#include "OrraGraphicsStyleManager.h"
#include "OrraHostElements.h"
#include "OrraJournal.h"
#include "OrraModelView.h"
#include "OrraRegenerator.h"
#include "OrraVector.h"

namespace orra
{
    class IDocument
    {
    public:
        virtual ~IDocument() = default;
        // Null for an id the document does not hold.
        virtual IElement* GetElement(const ElementId& elementId) = 0;
        virtual const IElement* GetElement(const ElementId& elementId) const = 0;
        // Never null.
        virtual IRegenerator* GetRegenerator() = 0;
        // Null when the document has no style manager.
        virtual IGraphicsStyleManager* GetGraphicsStyleManager() = 0;
        // Destroys the element (see Document::DeleteElement); false for an id the document does
        // not hold.
        virtual bool DeleteElement(const ElementId& elementId) = 0;
    };

    // One element asked while a view was drawn.
    struct DrawRecord
    {
        ElementId ViewId;
        ElementId Element;
        bool Visible;
        // A shape was answered (only asked when visible).
        bool ShapeCreated;
    };

    struct MoveRecord
    {
        ElementId Element;
        Vector3d TotalMove;
        bool HasComponent;
        bool CanBeMoved;
        // Translate's answer; false when it was not called.
        bool Result;
    };

    struct GenericElementCreationRecord
    {
        ElementId Element; // InvalidID when creation failed
        GenericElementCreationData Creation;
        bool Succeeded;
    };

    class Document : public IDocument
    {
    public:
        Document();
        ~Document() override;
        Document(const Document&) = delete;
        Document& operator=(const Document&) = delete;

        // IDocument
        IElement* GetElement(const ElementId& elementId) override;
        const IElement* GetElement(const ElementId& elementId) const override;
        IRegenerator* GetRegenerator() override;
        IGraphicsStyleManager* GetGraphicsStyleManager() override;

        Regenerator* GetHostRegenerator() { return m_regenerator.get(); }
        // The style manager, whether removed or not.
        GraphicsStyleManager* GetHostGraphicsStyleManager() { return m_styleManager.get(); }
        // Switch: while removed, GetGraphicsStyleManager answers null.
        void SetGraphicsStyleManagerRemoved(bool removed) { m_styleManagerRemoved = removed; }

        // ---- Scene building ----
        PlainElement* CreatePlainElement(const UniIdentity& categoryUid, const std::wstring& name = std::wstring());
        // A new style element with default data; what IGraphicsStyle::Create does for this
        // document, past its failure switch. Null only while the document is being destroyed.
        GraphicsStyle* CreateGraphicsStyle(ElementCreationOptions options = ElementCreationOptions::Normal);
        ModelView* CreateModelView(const Vector3d& origin, const Vector3d& viewDirection,
                                   const Vector3d& rightDirection, const Vector3d& upDirection,
                                   const std::wstring& name = std::wstring());
        // Changes a view's frame and marks its four view ids.
        bool SetModelViewFrame(const ElementId& viewId, const Vector3d& origin, const Vector3d& viewDirection,
                               const Vector3d& rightDirection, const Vector3d& upDirection);
        // Gives the element model shape data (the shape may be empty) and marks its shape and
        // position ids.
        bool SetElementModelShape(const ElementId& elementId, OwnerPtr<IGraphicsElementShape> shape);
        // Takes the model shape data away (GetElementModelShape answers null); marks as above.
        bool RemoveElementModelShape(const ElementId& elementId);
        // Gives the element position data and marks its shape and position ids.
        bool SetElementPosition(const ElementId& elementId, const std::vector<Vector3d>& controlPoints,
                                const std::vector<Coordinate3d>& coordinateSystems = std::vector<Coordinate3d>());
        bool RemoveElementPosition(const ElementId& elementId);
        // Gives the element position-behaviour points and marks each point's id.
        bool SetElementPositionBehavior(const ElementId& elementId, const std::vector<Vector3d>& points);
        bool SetElementHostId(const ElementId& elementId, const ElementId& hostElementId);
        // Puts a shape into a view as if the view had drawn it for the element.
        bool SetViewElementShape(const ElementId& viewId, const ElementId& elementId,
                                 OwnerPtr<IGraphicsElementShape> shape);

        // Destroys the element: components, then external object, then the element; its weak
        // references die and the regenerator forgets it. False for an unknown id.
        bool DeleteElement(const ElementId& elementId) override;

        // Every element id, ascending.
        std::vector<ElementId> GetElementIds() const;
        size_t GetElementCount() const { return m_elements.Size(); }
        HostElement* GetHostElement(const ElementId& elementId);
        const HostElement* GetHostElement(const ElementId& elementId) const;
        ModelView* GetModelView(const ElementId& viewId);
        PlainElement* GetPlainElement(const ElementId& elementId);
        GenericElement* GetGenericElement(const ElementId& elementId);
        GraphicsStyle* GetGraphicsStyle(const ElementId& elementId);
        // The ids of every style element, ascending (that is, in creation order).
        std::vector<ElementId> GetGraphicsStyleIds() const;

        // ---- Drivers ----
        // Snapshot of the ids; for each element (id order) with a view-specific shape component:
        // IsVisibleInModelView, and only when true CreateViewSpecificElementShape. The answers
        // are kept in the view (when it is a view of this document) per element.
        void Draw(const IModelView* modelView);
        // When the element's transformation component answers CanBeMoved, Translate with a
        // context whose move vector is totalMove. Answers Translate's result, false otherwise.
        bool MoveElement(const ElementId& elementId, const Vector3d& totalMove);
        void Regenerate();

        // Modules above this one that keep data per document (element joins) are told when a
        // document goes away, after its elements.
        using DestructionListener = void (*)(const IDocument*);
        static void AddDestructionListener(DestructionListener listener);

        // Journals of this document (bounded, see OrraJournal.h; they die with the document).
        const std::vector<DrawRecord>& GetDrawRecords() const { return m_drawRecords.Records(); }
        void ClearDrawRecords() { m_drawRecords.Clear(); }
        const std::vector<MoveRecord>& GetMoveRecords() const { return m_moveRecords.Records(); }
        void ClearMoveRecords() { m_moveRecords.Clear(); }
        const std::vector<GenericElementCreationRecord>& GetGenericElementCreations() const
        {
            return m_creations.Records();
        }
        void ClearGenericElementCreations() { m_creations.Clear(); }
        // The ids deleted so far, in order of deletion.
        const std::vector<ElementId>& GetDeletedElementIds() const { return m_deleted.Records(); }
        void ClearDeletedElementIds() { m_deleted.Clear(); }

        // ---- Failure switches ----
        // The next element created gets a negative id (one element only).
        void SetNextElementIdNegative(bool negative) { m_nextIdNegative = negative; }
        // The next element created has no basic information (one element only).
        void SetNextElementWithoutBasicInformation(bool without) { m_nextWithoutBasicInformation = without; }
        // While on, IGenericElement::Create fails (answers null, destroys the object handed over).
        void SetGenericElementCreationFails(bool fails) { m_genericCreationFails = fails; }

        // What IGenericElement::Create does for this document.
        IGenericElement* CreateGenericElement(OwnerPtr<IExternalObject> externalObject, const Guid& classGuid,
                                              ElementCreationOptions options, const Guid& implementationGuid,
                                              bool flag);

    private:
        static std::vector<DestructionListener>& DestructionListeners();
        ElementId TakeNextElementId();
        bool TakeWithoutBasicInformation();
        void AddElement(OwnerPtr<HostElement> element);
        void MarkShapeAndPositionIds(const HostElement& element);
        void DestroyElement(OwnerPtr<HostElement> element);

        std::unique_ptr<Regenerator> m_regenerator;
        std::unique_ptr<GraphicsStyleManager> m_styleManager;
        bool m_styleManagerRemoved = false;
        // Elements by id (walked in ascending id order).
        ElementIdTable<OwnerPtr<HostElement>> m_elements;
        std::vector<ElementId> m_viewIds;
        int64_t m_nextId = 1;
        int64_t m_nextNegativeId = -2;
        bool m_nextIdNegative = false;
        bool m_nextWithoutBasicInformation = false;
        bool m_genericCreationFails = false;
        bool m_destroying = false;

        Journal<DrawRecord> m_drawRecords;
        Journal<MoveRecord> m_moveRecords;
        Journal<GenericElementCreationRecord> m_creations;
        Journal<ElementId> m_deleted;
    };
}
