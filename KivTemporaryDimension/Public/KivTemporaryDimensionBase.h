#pragma once
// Persisted base of the four temporary-dimension kinds. An object of a kind is the external
// object of one host generic element: the element owns it and reaches it through the
// external-object interface.
#include <string>
#include <vector>

#include "KivTemporaryDimensionData.h"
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
        template <class T, class V>
        void NotifiedWrite(T& field, V&& value)
        {
            kiv::NotifiedWrite(this, field, std::forward<V>(value));
        }

        orra::IElement* pOwnerElement;
        orra::ElementId ModelViewId;
        TemporaryDimensionDrivedType DrivedType;
        orra::ElementId TargetElementId;
        orra::OwnerPtr<TemporaryDimensionData> DimensionData;
        double ViewScale;
    };
}
