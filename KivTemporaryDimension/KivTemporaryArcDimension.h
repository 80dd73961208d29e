#pragma once
// The temporary dimension that measures an angle in its view, in degrees. The other reference
// gives the vertex (its origin) and the first side (its X axis); the target reference gives the
// second side, from the vertex towards its origin. The dimension arc is drawn around the vertex
// between the two sides, with two witness lines, two slashes and the value text, only in the
// dimension's own view.
#include <vector>

#include "ITemporaryDimension.h"
#include "KivTemporaryDimensionExport.h"
#include "KivTemporaryDimensionKind.h"
#include "KivTemporaryDimensionPersistedClass.h"
#include "KivTemporaryDimensionReference.h"
#include "OrraOwnerPtr.h"

namespace kiv
{
    class KIV_TEMPORARY_DIMENSION_EXPORT TemporaryArcDimension
        : public TemporaryDimensionTwoReferenceKind<TemporaryArcDimension, ITemporaryArcDimension,
                                                    TemporaryDimensionType::Arc>
    {
    public:
        static const orra::ClassId& GetClassId();
        static const char* ClassType();
        static void AddNdbSchema();
        static orra::OwnerPtr<orra::NdbObject> CreateDefaultObject();
        const orra::NdbClassSchema* GetClassSchema() const override;
        bool CanUseSchema() const override;
        TemporaryArcDimension();
        ~TemporaryArcDimension() override;

        // Creates the dimension element in the view's document and answers the dimension; null on
        // failure. Both references are taken over in every case.
        static TemporaryArcDimension* Create(orra::IModelView* pModelView,
                                             orra::OwnerPtr<ITemporaryDimensionReference> targetRef,
                                             orra::OwnerPtr<ITemporaryDimensionReference> otherRef, double viewScale);

        void UpdateByTargetElementChanged() override;
        orra::OwnerPtr<orra::IGraphicsElementShape> GetElementShape() const override;

        // Both references present, their origins apart and their Z axes not parallel in the view,
        // and the data computed.
        bool IsValid() const override;
        orra::Coordinate3d GetTextPosition() const override;
        double GetValue() const override;

        // Notified stores of the reference properties, without recomputation.
        void SetTargetRefProperty(ReferenceProperty reference);
        void SetOtherRefProperty(ReferenceProperty reference);

        static void AddNdbTargetRefProperty();
        static void AddNdbOtherRefProperty();
        static void MigrateSchemaToV2(const orra::ClassId& classId, orra::NdbClassSchemaChange& change);

    private:
    };
}
