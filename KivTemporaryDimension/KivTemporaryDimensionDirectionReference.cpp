/*
 * Implements a reference that answers from a stored coordinate system and not from an element. The
 * view argument is ignored, no element id is given and no regeneration inputs are reported. The
 * interface's Create forwards to the class's own Create, and the macros generate the schema
 * members and the operations shared with other reference kinds.
 */
#include "KivTemporaryDimensionDirectionReference.h"

#include "KivTemporaryDimensionReferenceKind.h"
#include "KivTemporaryDimensionSchemaRegistration.h"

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
        // The object is built with a default coordinate first, and the real one is then stored
        // through NotifiedWrite and not by plain assignment.
        opReference->NotifiedWrite(opReference->Coordinate, coordinate);
        return opReference;
    }

    // Supplies the members that the header declares but this file does not write out, such as
    // Clone, QueryObject and the dimension id accessors.
    KIV_REFERENCE_KIND_SHARED_OPERATIONS(TemporaryDimensionDirectionReference, ITemporaryDimensionDirectionReference)

    orra::Coordinate3d TemporaryDimensionDirectionReference::GetReferenceCoordinate(const orra::IModelView*) const
    {
        return Coordinate;
    }

    orra::ElementId TemporaryDimensionDirectionReference::GetReferenceElementId() const
    {
        // No element stands behind the coordinate, so callers must be ready for the invalid id.
        return orra::ElementId::InvalidID;
    }

    // Leaves ids as it was: a fixed coordinate depends on nothing in the document.
    void TemporaryDimensionDirectionReference::ReportInputDataIds(orra::IDocument*, std::vector<RegenDataId>&) const {}

    orra::OwnerPtr<ITemporaryDimensionDirectionReference> ITemporaryDimensionDirectionReference::Create(
        const orra::Coordinate3d& coordinate)
    {
        return orra::OwnerPtr<ITemporaryDimensionDirectionReference>(
            TemporaryDimensionDirectionReference::Create(coordinate));
    }
}
