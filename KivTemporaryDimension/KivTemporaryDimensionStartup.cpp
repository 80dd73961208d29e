// Start-up registration of the plug-in's persisted classes. The host's object database must
// know every class schema and schema change before any exported function can be used, so one
// routine registers them all, in a fixed order, while the library loads: class by class in the
// order of their source files, and within one class the schema changes before the schema.
#include "KivTemporaryDimensionBase.h"
#include "KivTemporaryDimensionComponents.h"
#include "KivTemporaryDimensionData.h"
#include "KivTemporaryDimensionDirectionReference.h"
#include "KivTemporaryDimensionProxyReference.h"
#include "KivTemporaryDimensionReference.h"
#include "KivTemporaryDimensionSchemaRegistration.h"

namespace kiv
{
    namespace
    {
        void RegisterPersistedClasses()
        {
            NdbSchemaRegistration::InsertSchemaChange(TemporaryDimensionBase::GetClassId(), 2,
                                                      &TemporaryDimensionBase::MigrateSchemaToV2);
            NdbSchemaRegistration::InsertSchemaChange(TemporaryDimensionBase::GetClassId(), 3,
                                                      &TemporaryDimensionBase::MigrateSchemaToV3);
            TemporaryDimensionBase::AddNdbSchema();
            TemporaryDimensionViewSpecificShapeComponent::AddNdbSchema();
            TemporaryDimensionRegenerationComponent::AddNdbSchema();
            TemporaryDimensionData::AddNdbSchema();
            TemporaryDimensionDirectionReference::AddNdbSchema();
            TemporaryDimensionProxyReference::AddNdbSchema();
            NdbSchemaRegistration::InsertSchemaChange(TemporaryDimensionReference::GetClassId(), 2,
                                                      &TemporaryDimensionReference::MigrateSchemaToV2);
            NdbSchemaRegistration::InsertSchemaChange(TemporaryDimensionReference::GetClassId(), 3,
                                                      &TemporaryDimensionReference::MigrateSchemaToV3);
            TemporaryDimensionReference::AddNdbSchema();
        }

        struct StartupRegistration
        {
            StartupRegistration() { RegisterPersistedClasses(); }
        };

        const StartupRegistration s_startupRegistration;
    }
}
