/*
 * Declares a dimension reference whose coordinate is given to Create and handed back by
 * GetReferenceCoordinate, with no setter for it in between.
 */
#pragma once
// A reference that stands for one fixed coordinate system in every view.
#include "ITemporaryDimensionReference.h"
#include "KivTemporaryDimensionReference.h"
#include "OrraCoordinate3d.h"

namespace kiv
{
    class KIV_TEMPORARY_DIMENSION_EXPORT TemporaryDimensionDirectionReference
        : public TemporaryDimensionReference,
          public ITemporaryDimensionDirectionReference
    {
    public:
        // This block of schema members has no written-out bodies; the class-definition macro in
        // the source file provides them.
        static const orra::ClassId& GetClassId();
        static const char* ClassType();
        static void AddNdbSchema();
        static orra::OwnerPtr<orra::NdbObject> CreateDefaultObject();
        const orra::NdbClassSchema* GetClassSchema() const override;
        bool CanUseSchema() const override;
        TemporaryDimensionDirectionReference();
        ~TemporaryDimensionDirectionReference() override;

        static orra::OwnerPtr<TemporaryDimensionDirectionReference> Create(const orra::Coordinate3d& coordinate);

        const char* ObjectKind() const override;
        void* QueryObject(const char* classType) const override;
        // Returns a copy, so changing the result does not alter the reference.
        orra::Coordinate3d GetReferenceCoordinate(const orra::IModelView* pModelView) const override;
        orra::ElementId GetReferenceElementId() const override;
        orra::OwnerPtr<ITemporaryDimensionReference> Clone() const override;
        orra::ElementId GetTemporaryDimensionId() const override;
        void SetTemporaryDimensionId(const orra::ElementId& id) override;
        void ReportInputDataIds(orra::IDocument* pDoc, std::vector<RegenDataId>& ids) const override;

        // The source file passes this name to the class-definition macro, so a rename has to be
        // made in both places.
        static void AddNdbCoordinateProperty();

    private:
        // The field name is also an argument of the property macro, which registers it with the
        // type name orra::Coordinate3d; name and type must stay in step with that registration.
        orra::Coordinate3d Coordinate;
    };
}
