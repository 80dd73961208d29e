#pragma once
// The temporary dimension that measures a straight distance between two references: the
// target reference, on the element being measured, and the other reference. Both must have
// parallel Z axes in the dimension's view; the distance is measured along that direction in the
// view's work plane. Drawn only in its own view: the dimension line, two witness lines with
// zoom-free extensions, two zoom-free slashes and the zoom-free value text.
#include <string>
#include <vector>

#include "ITemporaryDimension.h"
#include "KivTemporaryDimensionBase.h"
#include "KivTemporaryDimensionExport.h"
#include "KivTemporaryDimensionPersistedClass.h"
#include "KivTemporaryDimensionReference.h"
#include "KivTemporaryDimensionTypes.h"
#include "OrraConstants.h"
#include "OrraOwnerPtr.h"

namespace orra
{
    class IElementBasicInformation;
    class UniIdentity;
}

namespace kiv
{
    class TemporaryLengthDimensionData;

    class KIV_TEMPORARY_DIMENSION_EXPORT TemporaryLengthDimension : public TemporaryDimensionBase,
                                                                    public ITemporaryLengthDimension
    {
    public:
        static const orra::ClassId& GetClassId();
        static const char* ClassType();
        static void AddNdbSchema();
        static orra::OwnerPtr<orra::NdbObject> CreateDefaultObject();
        const orra::NdbClassSchema* GetClassSchema() const override;
        bool CanUseSchema() const override;
        TemporaryLengthDimension();
        ~TemporaryLengthDimension() override;

        // Creates the dimension element in the view's document and answers the dimension; null on
        // failure. Both references are taken over in every case.
        static TemporaryLengthDimension* Create(orra::IModelView* pModelView,
                                                orra::OwnerPtr<ITemporaryDimensionReference> targetRef,
                                                orra::OwnerPtr<ITemporaryDimensionReference> otherRef, double viewScale,
                                                const TemporaryDimensionDrivedType& drivedType,
                                                orra::ElementId targetElementId, bool isSingleSide);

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

        // ITemporaryLengthDimension
        ITemporaryDimensionReference* GetTargetRef() override;
        const ITemporaryDimensionReference* GetTargetRef() const override;
        void SetTargetRef(orra::OwnerPtr<ITemporaryDimensionReference> reference) override;
        ITemporaryDimensionReference* GetOtherRef() override;
        const ITemporaryDimensionReference* GetOtherRef() const override;
        void SetOtherRef(orra::OwnerPtr<ITemporaryDimensionReference> reference) override;
        void SetTextSideType(TemporaryLengthDimensionTextSideType type) override;
        TemporaryLengthDimensionTextSideType GetTextSideType() const override;
        bool GetIsSingleSide() const override;
        void SetIsSingleSide(bool isSingleSide) override;
        bool GetGripPoints(orra::Vector3d& firstPosition, orra::Vector3d& firstDirection,
                           orra::Vector3d& secondPosition, orra::Vector3d& secondDirection) const override;
        orra::Vector3d GetDirection() const override;

        static void AddNdbTargetRefProperty();
        static void AddNdbOtherRefProperty();
        static void AddNdbTextSideTypeProperty();
        static void AddNdbIsSingleSideProperty();
        static void MigrateSchemaToV2(const orra::ClassId& classId, orra::NdbClassSchemaChange& change);

    private:
        class Creation;

        // The data object, or null when the dimension has none.
        const TemporaryLengthDimensionData* GetLengthData() const;
        // The owner's basic information, or null.
        const orra::IElementBasicInformation* GetBasicInformation() const;
        // The notified store of a reference property, converted to the persisted reference base.
        void StoreReference(orra::OwnerPtr<TemporaryDimensionReference>& property,
                            orra::OwnerPtr<ITemporaryDimensionReference> reference);

        orra::OwnerPtr<TemporaryDimensionReference> TargetRef;
        orra::OwnerPtr<TemporaryDimensionReference> OtherRef;
        TemporaryLengthDimensionTextSideType TextSideType;
        orra::Bool IsSingleSide;
    };
}
