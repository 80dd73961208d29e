#pragma once
// The temporary dimension that measures a radius: from the centre (the other reference) to a
// point on the arc (the target reference), as both show in the dimension's view. Drawn only in
// its own view: the radius line, an arrowhead of two lines at the point on the arc, and the
// zoom-free value text at the middle of the line, reading along it.
#include <string>
#include <vector>

#include "ITemporaryDimension.h"
#include "KivTemporaryDimensionBase.h"
#include "KivTemporaryDimensionExport.h"
#include "KivTemporaryDimensionPersistedClass.h"
#include "KivTemporaryDimensionReference.h"
#include "KivTemporaryDimensionTypes.h"
#include "OrraOwnerPtr.h"

namespace orra
{
    class IElementBasicInformation;
    class UniIdentity;
}

namespace kiv
{
    class TemporaryRadiuDimensionData;

    class KIV_TEMPORARY_DIMENSION_EXPORT TemporaryRadiuDimension : public TemporaryDimensionBase,
                                                                   public ITemporaryRadiusDimension
    {
    public:
        static const orra::ClassId& GetClassId();
        static const char* ClassType();
        static void AddNdbSchema();
        static orra::OwnerPtr<orra::NdbObject> CreateDefaultObject();
        const orra::NdbClassSchema* GetClassSchema() const override;
        bool CanUseSchema() const override;
        TemporaryRadiuDimension();
        ~TemporaryRadiuDimension() override;

        // Creates the dimension element in the view's document and answers the dimension; null on
        // failure. Both references are taken over in every case.
        static TemporaryRadiuDimension* Create(orra::IModelView* pModelView,
                                               orra::OwnerPtr<ITemporaryDimensionReference> targetRef,
                                               orra::OwnerPtr<ITemporaryDimensionReference> otherRef, double viewScale);

        // Persisted object and external object.
        const char* ObjectKind() const override;
        void* QueryObject(const char* classType) const override;
        orra::Guid GetClassGuid() const override;
        orra::DbSerializationBehavior GetSerializationBehavior() const override;
        orra::DbCloneBehavior GetCloneBehavior() const override;
        void ReportReferencedElementIds(orra::IElementIdsReporter& reporter) const override;

        // The kind's own operations.
        void UpdateByTargetElementChanged() override;
        orra::OwnerPtr<orra::IGraphicsElementShape> GetElementShape() const override;
        void ReportInputDataIdsImp(orra::IDocument* pDoc, std::vector<RegenDataId>& ids) const override;

        // ITemporaryDimension
        orra::ElementId GetElementId() const override;
        const orra::UniIdentity& GetCategoryUid() const override;
        const std::wstring& GetName() const override;
        std::vector<orra::ElementId> GetHostElementIds() const override;
        TemporaryDimensionType GetType() const override;
        bool IsValid() const override;
        orra::Coordinate3d GetTextPosition() const override;
        double GetValue() const override;
        TemporaryDimensionDrivedType GetDrivedType() const override;
        void SetDrivedType(TemporaryDimensionDrivedType type) override;
        orra::ElementId GetTargetElementId() const override;
        void SetTargetElementId(const orra::ElementId& id) override;
        orra::ElementId GetModelViewId() const override;
        orra::IDocument* GetDocument() const override;
        void Update() override;
        const orra::IElement* GetOwnerElement() const override;
        orra::IElement* GetOwnerElement() override;
        orra::ElementId GetOwnerElementId() const override;

        // ITemporaryRadiusDimension: the target reference gives the point on the arc, the other
        // the centre. The non-const getters mark the dimension for a write; the setters recompute
        // the data and mark the dimension's "TargetElementUpdate" data changed.
        ITemporaryDimensionReference* GetTargetRef() override;
        const ITemporaryDimensionReference* GetTargetRef() const override;
        void SetTargetRef(orra::OwnerPtr<ITemporaryDimensionReference> reference) override;
        ITemporaryDimensionReference* GetOtherRef() override;
        const ITemporaryDimensionReference* GetOtherRef() const override;
        void SetOtherRef(orra::OwnerPtr<ITemporaryDimensionReference> reference) override;

        static void AddNdbTargetRefProperty();
        static void AddNdbOtherRefProperty();

    private:
        class Creation;

        // The data object, or null when the dimension has none.
        const TemporaryRadiuDimensionData* GetRadiusData() const;
        const orra::IElementBasicInformation* GetBasicInformation() const;
        void StoreReference(orra::OwnerPtr<TemporaryDimensionReference>& property,
                            orra::OwnerPtr<ITemporaryDimensionReference> reference);

        orra::OwnerPtr<TemporaryDimensionReference> TargetRef;
        orra::OwnerPtr<TemporaryDimensionReference> OtherRef;
    };
}
