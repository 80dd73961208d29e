// The constructors, assignments and destructors of the exported interfaces are symbols of the
// plug-in's dynamic symbol table, so that modules deriving from or copying an interface link
// against the library. Looked up by their mangled names in the loaded plug-in, which this program
// does not link.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>
#include <vector>

#include "KivTestFixtures.h"
#include "OrraAddinLoader.h"

namespace
{
    // The members an interface exports: constructors (default, copy, move) and both assignments;
    // an interface on the entity base also its virtual destructor.
    struct ExportedClass
    {
        const char* Name; // in namespace kiv
        bool Constructors;
        bool Destructor;
    };

    std::vector<std::string> MangledMembers(const ExportedClass& c)
    {
        const std::string prefix = "_ZN3kiv" + std::to_string(std::string(c.Name).size()) + c.Name;
        std::vector<std::string> names = {prefix + "aSERKS0_", prefix + "aSEOS0_"};
        if (c.Constructors)
            for (const char* suffix : {"C1Ev", "C1ERKS0_", "C1EOS0_"})
                names.push_back(prefix + suffix);
        if (c.Destructor)
            for (const char* suffix : {"D0Ev", "D1Ev"})
                names.push_back(prefix + suffix);
        return names;
    }

    class PluginExports : public kivtest::HostJournalTest
    {
    };

    TEST_F(PluginExports, EveryInterfaceExportsItsConstructorsAndAssignments)
    {
        const ExportedClass classes[] = {
            {"ITemporaryDimension", true, true},
            {"ITemporaryLengthDimension", true, true},
            {"ITemporaryArcDimension", true, true},
            {"ITemporaryArcBy3PtsDimension", true, true},
            {"ITemporaryRadiusDimension", true, true},
            {"ITemporaryDimensionGripPoint", true, true},
            {"ITemporaryDimensionReference", true, false},
            {"ITemporaryDimensionDirectionReference", true, false},
            {"ITemporaryDimensionGraphicsNodeReference", true, false},
            {"ITemporaryDimensionPositioningReference", true, false},
            {"ITemporaryDimensionProxyReference", true, false},
            {"ITemporaryDimensionElementPositionManager", true, false},
            {"ITemporaryDimensionElementPositionReporter", true, false},
            {"ITemporaryDimensionElementPositionReporterFactory", true, false},
            // The utility class: its copy and move assignments only.
            {"KivTemporaryDimensionCommonUtils", false, false},
        };
        orra::AddinLoader loader;
        ASSERT_EQ(loader.Load(KIV_PLUGIN_PATH), orra::AddinLoadResult::Success) << loader.GetLastError();
        void* handle = dlopen(KIV_PLUGIN_PATH, RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(handle, nullptr);
        for (const ExportedClass& c : classes)
            for (const std::string& name : MangledMembers(c))
                EXPECT_NE(dlsym(handle, name.c_str()), nullptr) << c.Name << ": " << name << " is not exported";
        dlclose(handle);
        ASSERT_EQ(loader.Unload(), orra::AddinLoadResult::Success) << loader.GetLastError();
    }
}
