/*
 * Implements a reference that carries its own coordinate and point index and names no element. The
 * macros chain the schema registration from the class to Coordinate and then to PointIndex, on top
 * of the schema of TemporaryDimensionReference. Callers come in through the interface's Create,
 * which forwards to the concrete Create and returns the object as an interface pointer.
 */
#include "KivTemporaryDimensionProxyReference.h"

#include "KivTemporaryDimensionReferenceKind.h"
#include "KivTemporaryDimensionSchemaRegistration.h"

namespace kiv
{
    namespace
    {
        const char* const kFullName = "kiv::TemporaryDimensionProxyReference";
    }

    // AddNdbSchema ends by calling AddNdbCoordinateProperty, which calls AddNdbPointIndexProperty,
    // where KIV_NDB_NO_PROPERTY ends the chain. A new persisted member needs a link in this chain,
    // or it is never registered.
    KIV_NDB_CLASS_DEFINE(TemporaryDimensionProxyReference, kFullName, TemporaryDimensionReference,
                         "kiv::TemporaryDimensionReference", L"1629916B - D1E9 - 428C - 9DBF - 2FF1FE179F11",
                         AddNdbCoordinateProperty)
    KIV_NDB_PROPERTY(TemporaryDimensionProxyReference, kFullName, Coordinate, L"orra::Coordinate3d",
                     AddNdbPointIndexProperty)
    KIV_NDB_PROPERTY(TemporaryDimensionProxyReference, kFullName, PointIndex, L"int32_t", KIV_NDB_NO_PROPERTY)

    TemporaryDimensionProxyReference::TemporaryDimensionProxyReference() : PointIndex(0) {}
    TemporaryDimensionProxyReference::~TemporaryDimensionProxyReference() = default;

    orra::OwnerPtr<TemporaryDimensionProxyReference> TemporaryDimensionProxyReference::Create(
        const orra::Coordinate3d& coordinate, int pointIndex)
    {
        orra::OwnerPtr<TemporaryDimensionProxyReference> opReference(new TemporaryDimensionProxyReference());
        // Both fields are set through NotifiedWrite, as in SetCoordinate, and not by plain
        // assignment.
        opReference->NotifiedWrite(opReference->Coordinate, coordinate);
        opReference->NotifiedWrite(opReference->PointIndex, static_cast<int32_t>(pointIndex));
        return opReference;
    }

    KIV_REFERENCE_KIND_SHARED_OPERATIONS(TemporaryDimensionProxyReference, ITemporaryDimensionProxyReference)

    orra::Coordinate3d TemporaryDimensionProxyReference::GetReferenceCoordinate(const orra::IModelView*) const
    {
        // The model view is ignored, so the answer is the same stored coordinate for each view.
        return Coordinate;
    }

    orra::ElementId TemporaryDimensionProxyReference::GetReferenceElementId() const
    {
        // InvalidID tells callers that no element stands behind this reference.
        return orra::ElementId::InvalidID;
    }

    // Leaves the list as it was handed in, since the coordinate is stored here and not computed
    // from other data.
    void TemporaryDimensionProxyReference::ReportInputDataIds(orra::IDocument*, std::vector<RegenDataId>&) const {}

    int TemporaryDimensionProxyReference::GetPointIndex() const { return PointIndex; }

    void TemporaryDimensionProxyReference::SetCoordinate(const orra::Coordinate3d& coordinate)
    {
        NotifiedWrite(Coordinate, coordinate);
    }

    orra::OwnerPtr<ITemporaryDimensionProxyReference> ITemporaryDimensionProxyReference::Create(
        const orra::Coordinate3d& coordinate, int pointIndex)
    {
        return orra::OwnerPtr<ITemporaryDimensionProxyReference>(
            TemporaryDimensionProxyReference::Create(coordinate, pointIndex));
    }
}
