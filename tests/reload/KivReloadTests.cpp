// Loading, unloading and loading the plug-in again in a program that does not link it: after an
// unload nothing of it stays registered, a second load registers everything exactly once, and
// the schema factories registered then make working objects. The element position manager made
// during a load is released when that load's library is closed.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <set>
#include <string>
#include <vector>

#include "KivTestFixtures.h"
#include "OrraAddinLoader.h"
#include "OrraNdbObject.h"
#include "OrraNdbSchema.h"
#include "OrraOwnerPtr.h"

namespace
{
    std::string PluginPath() { return KIV_PLUGIN_PATH; }

    bool PluginIsResident()
    {
        void* handle = dlopen(PluginPath().c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (handle == nullptr)
            return false;
        dlclose(handle);
        return true;
    }

    std::vector<const orra::NdbClassSchema*> PluginSchemas()
    {
        std::vector<const orra::NdbClassSchema*> schemas;
        for (const orra::NdbClassSchema* schema : orra::NdbClassSchemaLibraryOfCode::GetInstance()->GetSchemas())
            if (schema->GetModuleName() == L"KivTemporaryDimension")
                schemas.push_back(schema);
        return schemas;
    }

    // Nothing else in this program registers schema changes.
    size_t SchemaChangeCount() { return orra::NdbUpgradeManager::GetInstance()->GetEntries().size(); }

    std::vector<std::wstring> NamesOf(const std::vector<const orra::NdbClassSchema*>& schemas)
    {
        std::vector<std::wstring> names;
        for (const orra::NdbClassSchema* schema : schemas)
            names.push_back(schema->GetName());
        return names;
    }

    class PluginReload : public kivtest::HostJournalTest
    {
    protected:
        void TearDown() override
        {
            orra::OwnerPtrDeleter::SetDestroyJournalEnabled(false);
            orra::OwnerPtrDeleter::ClearDestroyJournal();
            kivtest::HostJournalTest::TearDown();
        }
    };

    // Asks the loaded plug-in for its element position manager through the exported
    // kiv::ITemporaryDimensionElementPositionManager::Get (this program does not link the plug-in),
    // which makes the manager on first use.
    bool MakePositionManager()
    {
        void* handle = dlopen(PluginPath().c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (handle == nullptr)
            return false;
        using GetFunction = void* (*)();
        auto get =
            reinterpret_cast<GetFunction>(dlsym(handle, "_ZN3kiv41ITemporaryDimensionElementPositionManager3GetEv"));
        const bool made = get != nullptr && get() != nullptr;
        dlclose(handle);
        return made;
    }

    TEST_F(PluginReload, UnloadRemovesEverythingAndASecondLoadRegistersItOnce)
    {
        ASSERT_FALSE(PluginIsResident()) << "this program must not link the plug-in";
        ASSERT_TRUE(PluginSchemas().empty());

        orra::AddinLoader loader;
        ASSERT_EQ(loader.Load(PluginPath()), orra::AddinLoadResult::Success) << loader.GetLastError();
        const std::vector<std::wstring> firstNames = NamesOf(PluginSchemas());
        const size_t firstChanges = SchemaChangeCount();
        ASSERT_FALSE(firstNames.empty());
        ASSERT_GT(firstChanges, 0u);

        ASSERT_EQ(loader.Unload(), orra::AddinLoadResult::Success) << loader.GetLastError();
        EXPECT_FALSE(PluginIsResident());
        EXPECT_TRUE(loader.WasLibraryUnmapped());
        EXPECT_TRUE(PluginSchemas().empty()) << "no schema, and no factory, into the unloaded code";
        EXPECT_EQ(SchemaChangeCount(), 0u);

        ASSERT_EQ(loader.Load(PluginPath()), orra::AddinLoadResult::Success) << loader.GetLastError();
        std::vector<const orra::NdbClassSchema*> schemas = PluginSchemas();
        EXPECT_EQ(NamesOf(schemas), firstNames) << "the same classes, in the same order";
        std::set<orra::ClassId> ids;
        for (const orra::NdbClassSchema* schema : schemas)
            ids.insert(schema->GetClassId());
        EXPECT_EQ(ids.size(), schemas.size()) << "each class exactly once";
        EXPECT_EQ(SchemaChangeCount(), firstChanges);
        EXPECT_TRUE(orra::AssertHelper::GetInstance()->GetRecords().empty()) << "nothing registered twice";
        EXPECT_TRUE(kivtest::Messages().empty());

        // The factories registered by the second load make objects of their own classes.
        for (const orra::NdbClassSchema* schema : schemas)
        {
            SCOPED_TRACE(std::string(schema->GetName().begin(), schema->GetName().end()));
            ASSERT_NE(schema->GetFactory(), nullptr);
            orra::OwnerPtr<orra::NdbObject> object = schema->GetFactory()();
            ASSERT_TRUE(object);
            EXPECT_EQ(object->GetClassSchema(), schema);
            const std::wstring& name = schema->GetName();
            EXPECT_EQ(std::string(object->ObjectKind()), "kiv::" + std::string(name.begin(), name.end()));
            EXPECT_EQ(object->QueryObject(object->ObjectKind()), static_cast<void*>(object.get()));
        }

        ASSERT_EQ(loader.Unload(), orra::AddinLoadResult::Success);
        EXPECT_TRUE(PluginSchemas().empty());
        EXPECT_EQ(SchemaChangeCount(), 0u);
    }

    TEST_F(PluginReload, ManyLoadCyclesLeaveNothingBehind)
    {
        orra::AddinLoader loader;
        for (int cycle = 0; cycle < 20; ++cycle)
        {
            SCOPED_TRACE(cycle);
            ASSERT_EQ(loader.Load(PluginPath()), orra::AddinLoadResult::Success) << loader.GetLastError();
            ASSERT_FALSE(PluginSchemas().empty());
            ASSERT_EQ(loader.Unload(), orra::AddinLoadResult::Success) << loader.GetLastError();
            ASSERT_TRUE(PluginSchemas().empty());
        }
        EXPECT_TRUE(orra::AssertHelper::GetInstance()->GetRecords().empty());
    }

    TEST_F(PluginReload, ClosingTheLibraryReleasesThePositionManagerOfThatLoadOnce)
    {
        const std::vector<std::string> released = {"kiv::TemporaryDimensionElementPositionManager",
                                                   "kiv::TemporaryDimensionElementPositionReporterFactory"};
        orra::OwnerPtrDeleter::SetDestroyJournalEnabled(true);
        orra::AddinLoader loader;
        for (int cycle = 0; cycle < 2; ++cycle)
        {
            SCOPED_TRACE(cycle);
            ASSERT_EQ(loader.Load(PluginPath()), orra::AddinLoadResult::Success) << loader.GetLastError();
            ASSERT_TRUE(MakePositionManager());
            orra::OwnerPtrDeleter::ClearDestroyJournal();
            ASSERT_EQ(loader.Unload(), orra::AddinLoadResult::Success) << loader.GetLastError();
            ASSERT_TRUE(loader.WasLibraryUnmapped());
            EXPECT_EQ(orra::OwnerPtrDeleter::GetDestroyJournal(), released)
                << "the manager, then its built-in factory, once per load";
        }

        // A load that never made a manager releases none.
        ASSERT_EQ(loader.Load(PluginPath()), orra::AddinLoadResult::Success) << loader.GetLastError();
        orra::OwnerPtrDeleter::ClearDestroyJournal();
        ASSERT_EQ(loader.Unload(), orra::AddinLoadResult::Success);
        EXPECT_TRUE(orra::OwnerPtrDeleter::GetDestroyJournal().empty());
    }
}
