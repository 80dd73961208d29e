/*
 * Implements the base that keeps the temporary dimension id for the reference kinds, as its single
 * persisted property. The two migration routines describe how the stored layout changed: version 2
 * drops IsPointReference and version 3 brings in TemporaryDimensionId.
 */
#include "KivTemporaryDimensionReference.h"

#include "KivTemporaryDimensionClassType.h"
#include "KivTemporaryDimensionSchemaRegistration.h"

namespace kiv
{
    namespace
    {
        const char* const kFullName = "kiv::TemporaryDimensionReference";
    }

    KIV_NDB_CLASS_DEFINE(TemporaryDimensionReference, kFullName, orra::NdbObjectSchematic, "orra::NdbObjectSchematic",
                         L"701DE1EF - 4361 - 4EED - 841D - 75F2F1C72DFC", AddNdbTemporaryDimensionIdProperty)
    KIV_NDB_PROPERTY(TemporaryDimensionReference, kFullName, TemporaryDimensionId, L"ElementId", KIV_NDB_NO_PROPERTY)

    void TemporaryDimensionReference::MigrateSchemaToV2(const orra::ClassId&, orra::NdbClassSchemaChange& change)
    {
        NdbSchemaRegistration::AddDeletedProperty(change, L"IsPointReference");
    }

    // Has the signature of MigrateRoutine, so InsertSchemaChange can call it to fill the change.
    // The property name and the ElementId codes (size 8) have to agree with what KIV_NDB_PROPERTY
    // registers above for the same member.
    void TemporaryDimensionReference::MigrateSchemaToV3(const orra::ClassId& classId,
                                                        orra::NdbClassSchemaChange& change)
    {
        NdbSchemaRegistration::AddAddedProperty(change, L"TemporaryDimensionId", classId,
                                                NdbPropertyCodesOf<orra::ElementId>::Value);
    }

    // The id stays InvalidID until a dimension is assigned.
    TemporaryDimensionReference::TemporaryDimensionReference() : TemporaryDimensionId(orra::ElementId::InvalidID) {}

    TemporaryDimensionReference::~TemporaryDimensionReference() = default;

    const char* TemporaryDimensionReference::ObjectKind() const { return ClassType(); }

    void* TemporaryDimensionReference::QueryObject(const char* classType) const
    {
        // Kinds built with KIV_REFERENCE_KIND_SHARED_OPERATIONS don't pass through here: they list
        // this class's name themselves and fall back to NdbObjectSchematic directly, so a change
        // here must be repeated there.
        return detail::QueryObjectRule(classType, {{ClassType(), this}},
                                       [this](const char* name)
                                       { return orra::NdbObjectSchematic::QueryObject(name); });
    }
}
