#include "KivTemporaryDimensionDirectionReference.h"

namespace kiv
{
    namespace
    {
        const char* const kFullName = "kiv::TemporaryDimensionDirectionReference";
    }

    KIV_NDB_CLASS_DEFINE(TemporaryDimensionDirectionReference, kFullName, TemporaryDimensionReference,
                         "kiv::TemporaryDimensionReference", L"906E1D0A - 19CA - 40B6 - 8FB8 - 6FAD5B327B7E",
                         AddNdbCoordinateProperty)
    KIV_NDB_PROPERTY(TemporaryDimensionDirectionReference, kFullName, Coordinate, L"orra::Coordinate3d",
                     KIV_NDB_NO_PROPERTY)

    TemporaryDimensionDirectionReference::TemporaryDimensionDirectionReference() = default;
    TemporaryDimensionDirectionReference::~TemporaryDimensionDirectionReference() = default;

    orra::OwnerPtr<TemporaryDimensionDirectionReference> TemporaryDimensionDirectionReference::Create(
        const orra::Coordinate3d& coordinate)
    {
        orra::OwnerPtr<TemporaryDimensionDirectionReference> opReference(new TemporaryDimensionDirectionReference());
        opReference->NotifiedWrite(opReference->Coordinate, coordinate);
        return opReference;
    }

    const char* TemporaryDimensionDirectionReference::ObjectKind() const { return ClassType(); }

    void* TemporaryDimensionDirectionReference::QueryObject(const char* classType) const
    {
        if (void* result = QueryKindObject(classType, ClassType()))
            return result;
        return classType == nullptr ? nullptr : ITemporaryDimensionDirectionReference::QueryObject(classType);
    }

    orra::Coordinate3d TemporaryDimensionDirectionReference::GetReferenceCoordinate(const orra::IModelView*) const
    {
        return Coordinate;
    }

    orra::ElementId TemporaryDimensionDirectionReference::GetReferenceElementId() const
    {
        return orra::ElementId::InvalidID;
    }

    orra::OwnerPtr<ITemporaryDimensionReference> TemporaryDimensionDirectionReference::Clone() const
    {
        return CloneKind(this);
    }

    orra::ElementId TemporaryDimensionDirectionReference::GetTemporaryDimensionId() const
    {
        return TemporaryDimensionReference::GetTemporaryDimensionId();
    }

    void TemporaryDimensionDirectionReference::SetTemporaryDimensionId(const orra::ElementId& id)
    {
        TemporaryDimensionReference::SetTemporaryDimensionId(id);
    }

    void TemporaryDimensionDirectionReference::ReportInputDataIds(orra::IDocument*, std::vector<RegenDataId>&) const {}

    orra::OwnerPtr<ITemporaryDimensionDirectionReference> ITemporaryDimensionDirectionReference::Create(
        const orra::Coordinate3d& coordinate)
    {
        return orra::OwnerPtr<ITemporaryDimensionDirectionReference>(TemporaryDimensionDirectionReference::Create(coordinate));
    }
}
