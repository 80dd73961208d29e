// Loading, unloading and loading the plug-in again in a program that does not link it: after an
// unload nothing of it stays registered, a second load registers everything exactly once, and
// the schema factories registered then make working objects. A library held by two loads keeps
// its registrations until the last of them takes it out of the process. The element position
// manager made during a load is released when that load's library is closed.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <memory>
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
    // The harness's plug-in kinds: an add-in that links the plug-in and registers nothing itself.
    std::string PluginKindsPath() { return KIV_PLUGIN_KINDS_PATH; }

    // RTLD_NOLOAD maps nothing: dlopen returns a handle only if the library is already in the
    // process, so asking does not change the answer.
    bool PluginIsResident()
    {
        void* handle = dlopen(PluginPath().c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (handle == nullptr)
            return false;
        // A successful dlopen adds a reference even with RTLD_NOLOAD. Without this dlclose the
        // probe itself would keep the plug-in mapped after a later unload.
        dlclose(handle);
        return true;
    }

    // The result holds borrowed pointers in registry order. Fetch it again after each load, since
    // an earlier result may point at schemas that went away with the unload.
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

    // Copies the names into strings owned by the test, so they can still be compared once the
    // plug-in that supplied the schemas has been unloaded.
    std::vector<std::wstring> NamesOf(const std::vector<const orra::NdbClassSchema*>& schemas)
    {
        std::vector<std::wstring> names;
        for (const orra::NdbClassSchema* schema : schemas)
            names.push_back(schema->GetName());
        return names;
    }

    // The plug-in is loaded and has registered the classes named, in that order, each once, and
    // the count of schema changes; nothing was registered twice, and every factory makes an
    // object of its own class.
    void ExpectEachClassOnceWithWorkingFactories(const std::vector<std::wstring>& names, size_t changes)
    {
        std::vector<const orra::NdbClassSchema*> schemas = PluginSchemas();
        EXPECT_EQ(NamesOf(schemas), names) << "the same classes, in the same order";
        std::set<orra::ClassId> ids;
        for (const orra::NdbClassSchema* schema : schemas)
            ids.insert(schema->GetClassId());
        EXPECT_EQ(ids.size(), schemas.size()) << "each class exactly once";
        EXPECT_EQ(SchemaChangeCount(), changes);
        EXPECT_TRUE(orra::AssertHelper::GetInstance()->GetRecords().empty()) << "nothing registered twice";
        EXPECT_TRUE(kivtest::Messages().empty());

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
        // The factories registered by the second load make objects of their own classes.
        ExpectEachClassOnceWithWorkingFactories(firstNames, firstChanges);

        ASSERT_EQ(loader.Unload(), orra::AddinLoadResult::Success);
        EXPECT_TRUE(PluginSchemas().empty());
        EXPECT_EQ(SchemaChangeCount(), 0u);
    }

    // Two loads hold the plug-in: one loads it by path, the other loads it again by path or loads
    // a library that links it. The first unload leaves the plug-in in the process with its
    // registrations; the unload that takes it out removes every registration of the plug-in,
    // whichever of the two loads made it, so a new load registers everything once again.
    TEST_F(PluginReload, ALibraryHeldByTwoLoadsLosesItsRegistrationsWhenTheLastOneTakesItOut)
    {
        ASSERT_FALSE(PluginIsResident()) << "this program must not link the plug-in";
        std::vector<std::wstring> names;
        size_t changes = 0;
        {
            orra::AddinLoader loader;
            ASSERT_EQ(loader.Load(PluginPath()), orra::AddinLoadResult::Success) << loader.GetLastError();
            names = NamesOf(PluginSchemas());
            changes = SchemaChangeCount();
            ASSERT_EQ(loader.Unload(), orra::AddinLoadResult::Success);
        }
        ASSERT_FALSE(names.empty());
        ASSERT_GT(changes, 0u);
        ASSERT_TRUE(PluginSchemas().empty());

        struct Case
        {
            const char* Name;
            std::string FirstPath;
            std::string SecondPath;
            bool FirstUnloadsFirst;
        };
        const Case cases[] = {
            {"the plug-in, then the kinds library; the plug-in unloads first", PluginPath(), PluginKindsPath(), true},
            {"the kinds library, then the plug-in; the plug-in unloads first", PluginKindsPath(), PluginPath(), false},
            // The plug-in, brought in by the kinds library, binds symbols (type information of
            // interfaces) into it, so the kinds library stays as long as the plug-in does, and so
            // does what its load registered while bringing the plug-in in.
            {"the kinds library, then the plug-in; the kinds library unloads first", PluginKindsPath(), PluginPath(),
             true},
            {"the plug-in twice; the first load unloads first", PluginPath(), PluginPath(), true},
            {"the plug-in twice; the second load unloads first", PluginPath(), PluginPath(), false},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            {
                orra::AddinLoader first;
                orra::AddinLoader second;
                ASSERT_EQ(first.Load(c.FirstPath), orra::AddinLoadResult::Success) << first.GetLastError();
                ASSERT_EQ(second.Load(c.SecondPath), orra::AddinLoadResult::Success) << second.GetLastError();
                EXPECT_EQ(NamesOf(PluginSchemas()), names) << "the plug-in registered once";
                orra::AddinLoader& early = c.FirstUnloadsFirst ? first : second;
                orra::AddinLoader& late = c.FirstUnloadsFirst ? second : first;

                ASSERT_EQ(early.Unload(), orra::AddinLoadResult::Success) << early.GetLastError();
                ASSERT_TRUE(PluginIsResident()) << "the other load holds the plug-in";
                EXPECT_FALSE(early.WasLibraryUnmapped());
                EXPECT_EQ(NamesOf(PluginSchemas()), names) << "a library that stays keeps its registrations";
                EXPECT_EQ(SchemaChangeCount(), changes);

                ASSERT_EQ(late.Unload(), orra::AddinLoadResult::Success) << late.GetLastError();
                ASSERT_FALSE(PluginIsResident());
                EXPECT_TRUE(late.WasLibraryUnmapped());
                ASSERT_TRUE(PluginSchemas().empty()) << "no schema, and no factory, into the unloaded code";
                EXPECT_EQ(SchemaChangeCount(), 0u);
            }

            orra::AddinLoader again;
            ASSERT_EQ(again.Load(PluginPath()), orra::AddinLoadResult::Success) << again.GetLastError();
            ExpectEachClassOnceWithWorkingFactories(names, changes);
            ASSERT_EQ(again.Unload(), orra::AddinLoadResult::Success);
            EXPECT_FALSE(PluginIsResident());
            EXPECT_TRUE(PluginSchemas().empty());
            EXPECT_EQ(SchemaChangeCount(), 0u);
        }
    }

    // A handle opened outside any loader holds the plug-in past its loader's unload; when that
    // handle closes, the plug-in leaves without any loader closing it, and the next load removes
    // what the earlier load registered before the library registers again.
    TEST_F(PluginReload, ALoadAfterTheLibraryLeftThroughAnotherHandleRegistersItOnce)
    {
        ASSERT_FALSE(PluginIsResident()) << "this program must not link the plug-in";
        orra::AddinLoader loader;
        ASSERT_EQ(loader.Load(PluginPath()), orra::AddinLoadResult::Success) << loader.GetLastError();
        const std::vector<std::wstring> names = NamesOf(PluginSchemas());
        const size_t changes = SchemaChangeCount();
        ASSERT_FALSE(names.empty());
        std::unique_ptr<void, int (*)(void*)> handle(dlopen(PluginPath().c_str(), RTLD_NOW | RTLD_NOLOAD), dlclose);
        ASSERT_NE(handle, nullptr);

        ASSERT_EQ(loader.Unload(), orra::AddinLoadResult::Success) << loader.GetLastError();
        ASSERT_TRUE(PluginIsResident());
        EXPECT_FALSE(loader.WasLibraryUnmapped());
        EXPECT_EQ(NamesOf(PluginSchemas()), names) << "kept while the other handle holds the plug-in";
        ASSERT_EQ(dlclose(handle.release()), 0);
        ASSERT_FALSE(PluginIsResident());

        ASSERT_EQ(loader.Load(PluginPath()), orra::AddinLoadResult::Success) << loader.GetLastError();
        ExpectEachClassOnceWithWorkingFactories(names, changes);
        ASSERT_EQ(loader.Unload(), orra::AddinLoadResult::Success);
        EXPECT_TRUE(loader.WasLibraryUnmapped());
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
            // Shows that this cycle really registered something, so the empty check after the
            // unload means more than that nothing happened.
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
