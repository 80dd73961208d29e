// Start-up registration of the plug-in. The host's object database must know every class schema
// and schema change before any exported function can be used, so one routine registers them
// all, in a fixed order, while the library loads: class by class in the order of their source
// files, and within one class the schema changes before the schema. Among them, in its own
// place, the release of the element position manager at unload is registered.
#include "KivTemporaryDimensionStartup.h"

#include "KivTemporaryArc3PtsDimension.h"
#include "KivTemporaryArcDimension.h"
#include "KivTemporaryArcDimensionData.h"
#include "KivTemporaryDimensionBase.h"
#include "KivTemporaryDimensionComponents.h"
#include "KivTemporaryDimensionData.h"
#include "KivTemporaryDimensionDirectionReference.h"
#include "KivTemporaryDimensionElementPositionManager.h"
#include "KivTemporaryDimensionGraphicsNodeReference.h"
#include "KivTemporaryDimensionGripPoint.h"
#include "KivTemporaryDimensionGripPointBehaviors.h"
#include "KivTemporaryDimensionPositioningReference.h"
#include "KivTemporaryDimensionProxyReference.h"
#include "KivTemporaryDimensionReference.h"
#include "KivTemporaryDimensionSchemaRegistration.h"
#include "KivTemporaryLengthDimension.h"
#include "KivTemporaryLengthDimensionData.h"
#include "KivTemporaryRadiuDimension.h"
#include "KivTemporaryRadiuDimensionData.h"

namespace kiv
{
    namespace
    {
        struct StartupStep
        {
            const char* Name;
            void (*Run)();
        };

        // One schema-change version of a class as a start-up step.
        template <class Class, int32_t Version, NdbSchemaRegistration::MigrateRoutine Migrate>
        void InsertSchemaChange()
        {
            NdbSchemaRegistration::InsertSchemaChange(Class::GetClassId(), Version, Migrate);
        }

        const StartupStep kStartupSteps[] = {
            {"kiv::TemporaryArc3PtsDimension schema", &TemporaryArc3PtsDimension::AddNdbSchema},
            {"kiv::TemporaryArcDimension change 2",
             &InsertSchemaChange<TemporaryArcDimension, 2, &TemporaryArcDimension::MigrateSchemaToV2>},
            {"kiv::TemporaryArcDimension change 3", &InsertSchemaChange<TemporaryArcDimension, 3, nullptr>},
            {"kiv::TemporaryArcDimension schema", &TemporaryArcDimension::AddNdbSchema},
            {"kiv::TemporaryArcDimensionData schema", &TemporaryArcDimensionData::AddNdbSchema},
            {"kiv::TemporaryDimensionBase change 2",
             &InsertSchemaChange<TemporaryDimensionBase, 2, &TemporaryDimensionBase::MigrateSchemaToV2>},
            {"kiv::TemporaryDimensionBase change 3",
             &InsertSchemaChange<TemporaryDimensionBase, 3, &TemporaryDimensionBase::MigrateSchemaToV3>},
            {"kiv::TemporaryDimensionBase schema", &TemporaryDimensionBase::AddNdbSchema},
            {"kiv::TemporaryDimensionViewSpecificShapeComponent schema",
             &TemporaryDimensionViewSpecificShapeComponent::AddNdbSchema},
            {"kiv::TemporaryDimensionRegenerationComponent schema",
             &TemporaryDimensionRegenerationComponent::AddNdbSchema},
            {"kiv::TemporaryDimensionData schema", &TemporaryDimensionData::AddNdbSchema},
            {"kiv::TemporaryDimensionDirectionReference schema", &TemporaryDimensionDirectionReference::AddNdbSchema},
            {"element position manager clean-up", &TemporaryDimensionElementPositionManager::RegisterUnloadCleanup},
            {"kiv::TemporaryDimensionGraphicsNodeReference schema",
             &TemporaryDimensionGraphicsNodeReference::AddNdbSchema},
            {"kiv::TemporaryDimensionGripPoint schema", &TemporaryDimensionGripPoint::AddNdbSchema},
            {"kiv::TemporaryDimensionGripPointViewSpecificShapeComponent schema",
             &TemporaryDimensionGripPointViewSpecificShapeComponent::AddNdbSchema},
            {"kiv::TemporaryDimensionGripPointTransformationComponent schema",
             &TemporaryDimensionGripPointTransformationComponent::AddNdbSchema},
            {"kiv::TemporaryDimensionGripPointRegenerationBehavior schema",
             &TemporaryDimensionGripPointRegenerationBehavior::AddNdbSchema},
            {"kiv::TemporaryDimensionPositioningReference change 2",
             &InsertSchemaChange<TemporaryDimensionPositioningReference, 2,
                                 &TemporaryDimensionPositioningReference::MigrateSchemaToV2>},
            {"kiv::TemporaryDimensionPositioningReference schema",
             &TemporaryDimensionPositioningReference::AddNdbSchema},
            {"kiv::TemporaryDimensionProxyReference schema", &TemporaryDimensionProxyReference::AddNdbSchema},
            {"kiv::TemporaryDimensionReference change 2",
             &InsertSchemaChange<TemporaryDimensionReference, 2, &TemporaryDimensionReference::MigrateSchemaToV2>},
            {"kiv::TemporaryDimensionReference change 3",
             &InsertSchemaChange<TemporaryDimensionReference, 3, &TemporaryDimensionReference::MigrateSchemaToV3>},
            {"kiv::TemporaryDimensionReference schema", &TemporaryDimensionReference::AddNdbSchema},
            {"kiv::TemporaryLengthDimension change 2",
             &InsertSchemaChange<TemporaryLengthDimension, 2, &TemporaryLengthDimension::MigrateSchemaToV2>},
            {"kiv::TemporaryLengthDimension schema", &TemporaryLengthDimension::AddNdbSchema},
            {"kiv::TemporaryLengthDimensionData schema", &TemporaryLengthDimensionData::AddNdbSchema},
            {"kiv::TemporaryRadiuDimension change 2", &InsertSchemaChange<TemporaryRadiuDimension, 2, nullptr>},
            {"kiv::TemporaryRadiuDimension schema", &TemporaryRadiuDimension::AddNdbSchema},
            {"kiv::TemporaryRadiuDimensionData schema", &TemporaryRadiuDimensionData::AddNdbSchema},
        };

        struct StartupRegistration
        {
            StartupRegistration()
            {
                for (const StartupStep& step : kStartupSteps)
                    step.Run();
            }
        };

        const StartupRegistration s_startupRegistration;
    }

    std::vector<std::string> TemporaryDimensionStartup::GetStepNames()
    {
        std::vector<std::string> names;
        for (const StartupStep& step : kStartupSteps)
            names.emplace_back(step.Name);
        return names;
    }
}
