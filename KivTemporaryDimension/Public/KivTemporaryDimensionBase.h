#pragma once
// Persisted base of the four temporary-dimension kinds. An object of a kind is the external
// object of one host generic element: the element owns it and reaches it through the
// external-object interface.
//
// What a kind provides. A kind derives from TemporaryDimensionKind (KivTemporaryDimensionKind.h),
// which answers once what every kind answers alike (its type name, QueryObject, the owner's id,
// category and name, driven type, target element id, view, document, Update, ...). The kind
// itself writes only what is its own:
//   - its persisted-class members and its properties, among them its references, each an
//     orra::OwnerPtr<TemporaryDimensionReference> (ReferenceProperty) handled by the reference
//     steps below;
//   - its creation (TemporaryDimensionKindCreation, KivTemporaryDimensionCreation.h) and its data
//     class (a TemporaryDimensionData whose InitData computes every point from the references);
//   - IsValid, GetValue, GetTextPosition and GetElementShape (drawn with the pieces of
//     KivTemporaryDimensionDrawingUtils.h; the shape's line-width styles go through
//     ReleaseShapeStyles and AdoptShapeStyles);
//   - UpdateByTargetElementChanged (RefreshReferences), ReportInputDataIdsImp
//     (ReportReferenceInputs) and ReportReferencedElementIds (ReportReferenceElementIds).
//
// The points of a length dimension, as its data holds them (the other kinds name theirs alike):
//
//        T +----------------------+ O        dimension line T-O, along the measuring direction D;
//          |        value         |          the value text at its middle
//          |                      |
//          | W                    |          witness lines A-T and B-O, running along W from the
//          |                      |          references toward the dimension line
//        A +                      + B
//     target reference       other reference
//
// Two paths run through every kind:
//
//   creation:    Create -> element, components -> data object -> Init (Clear, InitData) -> valid
//                data -> GetElementShape, asked by the view-specific shape component in the
//                dimension's own view;
//   regeneration: the target element, the view or what a reference reads changes -> the
//                regeneration calculator -> UpdateByTargetElementChanged (fresh reference copies,
//                recomputed data) -> the "TargetElementUpdate" data marked changed -> whatever
//                reads it (the grip points) runs next.
#include <initializer_list>
#include <string>
#include <vector>

#include "KivTemporaryDimensionData.h"
#include "KivTemporaryDimensionExport.h"
#include "KivTemporaryDimensionNotifiedWrite.h"
#include "KivTemporaryDimensionPersistedClass.h"
#include "KivTemporaryDimensionReference.h"
#include "KivTemporaryDimensionTypes.h"
#include "KivTemporaryDimensionWarnSite.h"
#include "OrraCoordinate3d.h"
#include "OrraElementId.h"
#include "OrraExternalObject.h"
#include "OrraNdbObject.h"
#include "OrraNdbUtils.h"
#include "OrraOwnerPtr.h"
#include "OrraRegenDataId.h"

namespace orra
{
    class IDocument;
    class IElement;
    class IModelView;
    class IGraphicsElementShape;
    class IElementIdsReporter;
}

namespace kiv
{
    class ITemporaryDimensionReference;

    class KIV_TEMPORARY_DIMENSION_EXPORT TemporaryDimensionBase : public orra::NdbObjectSchematic,
                                                                  public orra::IExternalObject
    {
    public:
        static const orra::ClassId& GetClassId();
        static const char* ClassType();
        static void AddNdbSchema();
        static orra::OwnerPtr<orra::NdbObject> CreateDefaultObject();
        const orra::NdbClassSchema* GetClassSchema() const override;
        bool CanUseSchema() const override;
        TemporaryDimensionBase();
        // The styles of the dimension's last shape leave its document with it.
        ~TemporaryDimensionBase() override;

        const char* ObjectKind() const override;
        void* QueryObject(const char* classType) const override;
        orra::NdbObject* GetTopOwnerObject() const override;

        // Id of the owning element; InvalidID without owner.
        virtual orra::ElementId GetOwnerElementId() const;
        // The kind's update after its target element changed.
        virtual void UpdateByTargetElementChanged();
        // The kind's shape in its view.
        virtual orra::OwnerPtr<orra::IGraphicsElementShape> GetElementShape() const;
        // The kind's own regeneration inputs (as a rule those of its references).
        virtual void ReportInputDataIdsImp(orra::IDocument* pDoc, std::vector<RegenDataId>& ids) const;

        // External object.
        orra::Guid GetClassGuid() const override;
        orra::DbSerializationBehavior GetSerializationBehavior() const override;
        orra::DbCloneBehavior GetCloneBehavior() const override;
        bool SetOwnerElement(orra::IElement* pOwnerElement) override;
        orra::IElement* GetOwnerElement() override;
        const orra::IElement* GetOwnerElement() const override;
        void UpdateForHostNotification(int notification) override;
        // The view and the target element, each when set.
        void ReportReferencedElementIds(orra::IElementIdsReporter& reporter) const override;
        bool IsExternalFlagSet(int flag) const override;

        // Routines for the kinds.
        orra::IDocument* GetDocument() const;
        orra::IModelView* GetModelView() const;
        static int GetTargetElementUpdateRegenDataId(const std::wstring& className);
        RegenDataId GetTargetElementUpdateRdId() const;
        void MarkTargetElementUpdateChanged();
        // The view's four data ids, then the kind's own inputs.
        void ReportInputDataIds(orra::IDocument* pDoc, std::vector<RegenDataId>& ids) const;
        // Marks the dimension for a write and recomputes its data object.
        void UpdateDimensionData();
        void InitDefaultProperties();
        void LogTargetElementUpdateRead();

        void SetModelViewId(const orra::ElementId& id);
        void SetViewScale(const double& viewScale);
        void SetDimensionData(orra::OwnerPtr<TemporaryDimensionData> data);

        orra::ElementId GetModelViewId() const { return ModelViewId; }
        TemporaryDimensionDrivedType GetDrivedType() const { return DrivedType; }
        orra::ElementId GetTargetElementId() const { return TargetElementId; }
        double GetViewScale() const { return ViewScale; }
        TemporaryDimensionData* GetDimensionData() const { return DimensionData.get(); }

        static void AddNdbpOwnerElementProperty();
        static void AddNdbModelViewIdProperty();
        static void AddNdbDrivedTypeProperty();
        static void AddNdbTargetElementIdProperty();
        static void AddNdbDimensionDataProperty();
        static void AddNdbViewScaleProperty();
        static void MigrateSchemaToV2(const orra::ClassId& classId, orra::NdbClassSchemaChange& change);
        static void MigrateSchemaToV3(const orra::ClassId& classId, orra::NdbClassSchemaChange& change);

    protected:
        // Stores a creation's reference arguments.
        friend class TemporaryDimensionCreation;

        // A reference property of a kind.
        using ReferenceProperty = orra::OwnerPtr<TemporaryDimensionReference>;

        template <class T, class V>
        void NotifiedWrite(T& field, V&& value)
        {
            kiv::NotifiedWrite(this, field, std::forward<V>(value));
        }

        // ---- the reference steps of every kind ----
        // Notified store of a reference argument; an object that is no persisted reference is
        // stored as empty and released with the argument.
        void StoreReference(ReferenceProperty& property, orra::OwnerPtr<ITemporaryDimensionReference> reference);
        // A reference setter: the store, then the data recomputed, then the dimension's
        // "TargetElementUpdate" data marked changed.
        void ReplaceReference(ReferenceProperty& property, orra::OwnerPtr<ITemporaryDimensionReference> reference);
        // The const getter of a reference: its interface, null when the property is empty.
        static const ITemporaryDimensionReference* ReferenceOf(const ReferenceProperty& property);
        // The non-const getter: the write mark on the dimension, then the interface.
        ITemporaryDimensionReference* ReferenceForWrite(const ReferenceProperty& property);
        // The update after the target element changed: every reference (through the non-const
        // getter) replaced by a fresh copy, the data recomputed once and the change marked once.
        // Without document "pDoc为空", and when a copy fails "newRef为空"; then nothing changes.
        // The warnings name the caller's site.
        void RefreshReferences(const DebugWarnSite& site, std::initializer_list<ReferenceProperty*> properties);
        // What the references present report as inputs, in the order given.
        void ReportReferenceInputs(orra::IDocument* pDoc, std::vector<RegenDataId>& ids,
                                   std::initializer_list<const ReferenceProperty*> properties) const;
        // The base's ids, then the element id of each reference present, when it is set.
        void ReportReferenceElementIds(orra::IElementIdsReporter& reporter,
                                       std::initializer_list<const ReferenceProperty*> properties) const;
        // Both references present and their frames in the dimension's view, first then second, with
        // origins that are not equal within DOUBLE_EPS. The frames are written only on success.
        bool GetDistinctReferenceFrames(const ReferenceProperty& first, const ReferenceProperty& second,
                                        orra::Coordinate3d& firstFrame, orra::Coordinate3d& secondFrame) const;
        // The data object is there and its computation succeeded.
        bool IsDataValid() const;
        // The data object as the kind's data class Data; null when there is none or it is another.
        template <class Data>
        const Data* GetKindData() const
        {
            return DimensionData ? static_cast<const Data*>(DimensionData->QueryObject(Data::ClassType())) : nullptr;
        }

        // ---- the styles of the shape ----
        // Every shape build begins here: the style elements given to the previous shape's pieces
        // leave the document.
        void ReleaseShapeStyles() const;
        // A successful build ends here: the style elements the shape's top-level pieces carry (the
        // ones SetDimensionLineWidth made for it) become the dimension's, until the next build or
        // the dimension's end. Answers the shape.
        orra::OwnerPtr<orra::IGraphicsElementShape> AdoptShapeStyles(
            orra::OwnerPtr<orra::IGraphicsElementShape> shape) const;

        orra::IElement* pOwnerElement;
        orra::ElementId ModelViewId;
        TemporaryDimensionDrivedType DrivedType;
        orra::ElementId TargetElementId;
        orra::OwnerPtr<TemporaryDimensionData> DimensionData;
        double ViewScale;

    private:
        // Not persisted: the style elements of the current shape in the owner's document.
        mutable std::vector<orra::ElementId> m_shapeStyleIds;
    };
}
