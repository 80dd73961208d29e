#include "KivTemporaryDimensionReference.h"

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
        change.AddPropertyChange(orra::NdbDeletePropertyChange(L"IsPointReference"));
    }

    void TemporaryDimensionReference::MigrateSchemaToV3(const orra::ClassId& classId, orra::NdbClassSchemaChange& change)
    {
        change.AddPropertyChange(NdbSchemaRegistration::MakeAddPropertyChange(L"TemporaryDimensionId", classId,
                                                                              NdbPropertyCodesOf<orra::ElementId>::Value));
    }

    TemporaryDimensionReference::TemporaryDimensionReference() : TemporaryDimensionId(orra::ElementId::InvalidID) {}

    TemporaryDimensionReference::~TemporaryDimensionReference() = default;

    const char* TemporaryDimensionReference::ObjectKind() const { return ClassType(); }

    void* TemporaryDimensionReference::QueryObject(const char* classType) const
    {
        if (classType == nullptr)
            return nullptr;
        if (classType == ClassType())
            return const_cast<TemporaryDimensionReference*>(this);
        return orra::NdbObjectSchematic::QueryObject(classType);
    }

    void* TemporaryDimensionReference::QueryKindObject(const char* classType, const char* ownClassType) const
    {
        if (classType == nullptr)
            return nullptr;
        if (classType == ownClassType || classType == ClassType())
            return const_cast<TemporaryDimensionReference*>(this);
        return orra::NdbObjectSchematic::QueryObject(classType);
    }
}
