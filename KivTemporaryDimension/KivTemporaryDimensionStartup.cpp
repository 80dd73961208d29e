// Start-up registration of the plug-in's persisted classes. The host's object database must
// know every class schema and schema change before any exported function can be used, so one
// routine registers them all, in a fixed order, while the library loads.
#include "KivTemporaryDimensionData.h"
#include "KivTemporaryDimensionSchemaRegistration.h"

namespace kiv
{
    namespace
    {
        void RegisterPersistedClasses()
        {
            TemporaryDimensionData::AddNdbSchema();
        }

        struct StartupRegistration
        {
            StartupRegistration() { RegisterPersistedClasses(); }
        };

        const StartupRegistration s_startupRegistration;
    }
}
