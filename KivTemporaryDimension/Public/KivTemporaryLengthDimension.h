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
#include "KivTemporaryDimensionKind.h"
#include "KivTemporaryDimensionPersistedClass.h"
#include "KivTemporaryDimensionReference.h"
#include "KivTemporaryDimensionTypes.h"
#include "OrraConstants.h"
#include "OrraOwnerPtr.h"

namespace kiv
{
    class KIV_TEMPORARY_DIMENSION_EXPORT TemporaryLengthDimension
        : public TemporaryDimensionTwoReferenceKind<TemporaryLengthDimension, ITemporaryLengthDimension,
                                                    TemporaryDimensionType::Length>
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

        // The kind's own operations.
        void UpdateByTargetElementChanged() override;
        orra::OwnerPtr<orra::IGraphicsElementShape> GetElementShape() const override;

        // ITemporaryDimension
        bool IsValid() const override;
        orra::Coordinate3d GetTextPosition() const override;
        double GetValue() const override;

        // ITemporaryLengthDimension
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

        TemporaryLengthDimensionTextSideType TextSideType;
        orra::Bool IsSingleSide;
    };
}
