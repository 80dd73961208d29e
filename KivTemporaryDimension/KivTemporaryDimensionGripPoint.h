#pragma once
// A grip point: one of the two drag handles of a length dimension, an element of its own whose
// external object this is. It keeps only its dimension's element id and finds the dimension
// anew whenever it needs it. It is drawn in its dimension's view at the end it belongs to; when
// the host moves its element it does not move, but computes a shadow position on the measured
// direction, keeps it with the dragged point, and draws it until the dimension is recomputed.
#include <string>
#include <utility>
#include <vector>

#include "ITemporaryDimensionGripPoint.h"
#include "KivTemporaryDimensionExport.h"
#include "KivTemporaryDimensionNotifiedWrite.h"
#include "KivTemporaryDimensionPersistedClass.h"
#include "KivTemporaryDimensionTypes.h"
#include "OrraElementId.h"
#include "OrraExternalObject.h"
#include "OrraNdbObject.h"
#include "OrraNdbUtils.h"
#include "OrraOwnerPtr.h"
#include "OrraRegenDataId.h"
#include "OrraVector.h"

namespace orra
{
    class IDocument;
    class IElement;
    class IElementIdsReporter;
    class IGraphicsElementShape;
    class IModelView;
    class UniIdentity;
}

namespace kiv
{
    class ITemporaryLengthDimension;

    class KIV_TEMPORARY_DIMENSION_EXPORT TemporaryDimensionGripPoint : public orra::NdbObjectSchematic,
                                                                       public orra::IExternalObject,
                                                                       public ITemporaryDimensionGripPoint
    {
    public:
        static const orra::ClassId& GetClassId();
        static const char* ClassType();
        static void AddNdbSchema();
        static orra::OwnerPtr<orra::NdbObject> CreateDefaultObject();
        const orra::NdbClassSchema* GetClassSchema() const override;
        bool CanUseSchema() const override;
        // No owner, no dimension, no shadow; the grip type is TargetEnd.
        TemporaryDimensionGripPoint();
        ~TemporaryDimensionGripPoint() override;

        // Creates the grip element of one end of the dimension in the document, with its three
        // components, and answers the grip; null on failure.
        static TemporaryDimensionGripPoint* Create(orra::IDocument* pDoc, const ITemporaryLengthDimension* pDimension,
                                                   TemporaryDimensionGripPointType type);

        // Persisted object.
        const char* ObjectKind() const override;
        void* QueryObject(const char* classType) const override;
        orra::NdbObject* GetTopOwnerObject() const override;
        // Id of the owning element; InvalidID without owner.
        virtual orra::ElementId GetOwnerElementId() const;

        // External object.
        orra::Guid GetClassGuid() const override;
        orra::DbSerializationBehavior GetSerializationBehavior() const override;
        orra::DbCloneBehavior GetCloneBehavior() const override;
        bool SetOwnerElement(orra::IElement* pOwnerElement) override;
        orra::IElement* GetOwnerElement() override;
        const orra::IElement* GetOwnerElement() const override;
        void UpdateForHostNotification(int notification) override;
        // The dimension's element id.
        void ReportReferencedElementIds(orra::IElementIdsReporter& reporter) const override;
        bool IsExternalFlagSet(int flag) const override;

        // ITemporaryDimensionGripPoint
        orra::ElementId GetElementId() const override;
        const orra::UniIdentity& GetCategoryUid() const override;
        const std::wstring& GetName() const override;
        std::vector<orra::ElementId> GetHostElementIds() const override;
        // The dimension's reference at the grip's end, through the dimension's for-write getter.
        ITemporaryDimensionReference* GetTemporaryDimensionReference() const override;
        orra::ElementId GetTemporaryDimensionId() const override;
        bool SetTemporaryDimensionId(const orra::ElementId& id) override;
        TemporaryDimensionGripPointType GetGripPointType() const override;
        // The element the dimension's target reference stands on, whatever the grip's end.
        orra::ElementId GetTemporaryDimensionTargetRefernceElementId() const override;
        // The shadow at the unmoved grip, the mouse at the reference position, no shadow; true.
        bool ResetShadow() override;
        bool IsValid() const override;

        // What the grip's components ask.
        // The position and direction of the grip's end of the dimension; on failure the outputs
        // keep what the caller put in them.
        void GetReferencePosition(orra::Vector3d& position, orra::Vector3d& direction) const;
        // The drag rule: the point projected along the view direction onto the work plane, only
        // its part along the measured direction taken from the grip's end (a single-sided
        // dimension stops 0.01 short of the other end), stored as the shadow with the projected
        // point and the shadow flag. False, with nothing written, on failure.
        bool SetShadowPosition(const orra::Vector3d& point);
        // The grip symbol at the grip's end and, while there is a shadow, the shadow symbol, the
        // line from the end to the shadow and the guide line across; empty when not valid.
        orra::OwnerPtr<orra::IGraphicsElementShape> CreateViewSpecificElementShape(
            const orra::IModelView* pModelView) const;
        // The model view of the grip's dimension; null without dimension.
        orra::IModelView* GetModelView() const;
        // {owner id, "HasShadow" of "TemporaryDimensionGripPoint", -1}.
        RegenDataId GetHasShadowRdId() const;
        void LogHasShadowRead() const;
        // The notified write of the shadow flag.
        void SetHasShadow(bool hasShadow);

        // Members for other modules.
        orra::ElementId GetTemporaryDimensionOtherRefernceElementId() const;
        void MarkHasShadowChanged();
        void InitDefaultProperties();

        static void AddNdbpOwnerElementProperty();
        static void AddNdbTemporaryDimensionIdProperty();
        static void AddNdbShadowPositionProperty();
        static void AddNdbMousePositionProperty();
        static void AddNdbHasShadowProperty();

    private:
        template <class T, class V>
        void NotifiedWrite(T& field, V&& value)
        {
            kiv::NotifiedWrite(this, field, std::forward<V>(value));
        }

        // The owner's document; null without owner.
        orra::IDocument* GetOwnerDocument() const;

        orra::IElement* pOwnerElement;
        orra::ElementId TemporaryDimensionId;
        orra::Vector3d ShadowPosition;
        orra::Vector3d MousePosition;
        orra::Bool HasShadow;
        TemporaryDimensionGripPointType m_GripPointType;
    };
}
