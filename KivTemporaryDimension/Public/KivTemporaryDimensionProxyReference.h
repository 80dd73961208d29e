/*
 * Declares a persisted reference whose state is its own coordinate system and point index, next to
 * the owning dimension's id kept by the base. It joins two bases: the persisted one supplies
 * storage and schema support, the interface is what dimensions work with. The coordinate system
 * can be replaced later through SetCoordinate, while the point index has no setter here.
 */
#pragma once
// A reference that stands for one fixed coordinate system and carries the index of the point
// it was made for.
#include "ITemporaryDimensionReference.h"
#include "KivTemporaryDimensionReference.h"
#include "OrraCoordinate3d.h"

namespace kiv
{
    class KIV_TEMPORARY_DIMENSION_EXPORT TemporaryDimensionProxyReference : public TemporaryDimensionReference,
                                                                            public ITemporaryDimensionProxyReference
    {
    public:
        static const orra::ClassId& GetClassId();
        static const char* ClassType();
        static void AddNdbSchema();
        static orra::OwnerPtr<orra::NdbObject> CreateDefaultObject();
        const orra::NdbClassSchema* GetClassSchema() const override;
        bool CanUseSchema() const override;
        TemporaryDimensionProxyReference();
        ~TemporaryDimensionProxyReference() override;

        static orra::OwnerPtr<TemporaryDimensionProxyReference> Create(const orra::Coordinate3d& coordinate,
                                                                       int pointIndex);

        const char* ObjectKind() const override;
        void* QueryObject(const char* classType) const override;
        orra::Coordinate3d GetReferenceCoordinate(const orra::IModelView* pModelView) const override;
        orra::ElementId GetReferenceElementId() const override;
        orra::OwnerPtr<ITemporaryDimensionReference> Clone() const override;
        // The persisted base has plain, non-virtual functions of the same names. These overrides
        // answer calls made through the interface, and they keep a call on the concrete class from
        // being ambiguous between the two bases.
        orra::ElementId GetTemporaryDimensionId() const override;
        void SetTemporaryDimensionId(const orra::ElementId& id) override;
        void ReportInputDataIds(orra::IDocument* pDoc, std::vector<RegenDataId>& ids) const override;
        int GetPointIndex() const override;
        void SetCoordinate(const orra::Coordinate3d& coordinate) override;

        static void AddNdbCoordinateProperty();
        static void AddNdbPointIndexProperty();

    private:
        orra::Coordinate3d Coordinate;
        // Stored at a fixed width, although Create and GetPointIndex use int.
        int32_t PointIndex;
    };
}
