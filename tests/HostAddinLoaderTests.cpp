// The add-in loader: opening the plug-in by path, finding and calling its entry points, and
// clear failures for files that are no add-in.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "KivTemporaryDimensionAddin.h"
#include "OrraAddinLoader.h"
#include "OrraJournal.h"
#include "OrraNdbSchema.h"

namespace
{
    // KIV_PLUGIN_PATH is a macro that the build has to define, as something that converts to
    // std::string.
    std::string PluginPath() { return KIV_PLUGIN_PATH; }

    // A shared library next to the plug-in that has no entry points (a host module).
    std::string LibraryWithoutEntryPoints()
    {
        // Everything up to the last slash is kept: "/build/bin/x.so" has it at index 10, so 11
        // characters, "/build/bin/", remain. Without a slash find_last_of gives npos, npos + 1
        // wraps to 0, and the bare file name is left.
        const std::string path = PluginPath();
        return path.substr(0, path.find_last_of('/') + 1) + "libOrraFoundation.so";
    }

    // Reduces the loader's journal to names in call order, so one comparison checks which entry
    // points ran, how often and in what order.
    std::vector<std::string> CalledEntryPoints(const orra::AddinLoader& loader)
    {
        std::vector<std::string> names;
        for (const orra::AddinEntryPointCall& call : loader.GetEntryPointCalls())
            names.push_back(call.EntryPoint);
        return names;
    }

    TEST(HostAddinLoader, LoadsThePluginAndCallsItsEntryPointsInOrder)
    {
        orra::AddinLoader loader;
        // Fatal on failure, because the journal is indexed at [0] further down and an empty one
        // has no such record.
        ASSERT_EQ(loader.Load(PluginPath()), orra::AddinLoadResult::Success) << loader.GetLastError();
        EXPECT_TRUE(loader.IsLoaded());
        EXPECT_TRUE(loader.GetLastError().empty());
        EXPECT_EQ(CalledEntryPoints(loader), std::vector<std::string>({"InitializeAddin"}));

        // The entry points found are the plug-in's own functions.
        EXPECT_EQ(loader.GetEntryPointAddress("InitializeAddin"), reinterpret_cast<void*>(&InitializeAddin));
        // The addresses can be equal because this program links the plug-in too: opening the same
        // file again yields the copy already in the process.
        EXPECT_EQ(loader.GetEntryPointAddress("UnInitializeAddin"), reinterpret_cast<void*>(&UnInitializeAddin));
        const std::wstring& path = loader.GetEntryPointCalls()[0].Path;
        // Narrows one wide character to one char, which reproduces the path as long as it is plain
        // ASCII.
        EXPECT_EQ(std::string(path.begin(), path.end()), PluginPath());

        EXPECT_EQ(loader.Load(PluginPath()), orra::AddinLoadResult::AlreadyLoaded);
        EXPECT_EQ(CalledEntryPoints(loader).size(), 1u) << "a second load calls nothing";

        EXPECT_EQ(loader.Unload(), orra::AddinLoadResult::Success);
        EXPECT_FALSE(loader.IsLoaded());
        // The journal outlives the unload, while the entry-point addresses are gone with it.
        EXPECT_EQ(CalledEntryPoints(loader), std::vector<std::string>({"InitializeAddin", "UnInitializeAddin"}));
        EXPECT_EQ(loader.GetEntryPointAddress("InitializeAddin"), nullptr);
        EXPECT_EQ(loader.Unload(), orra::AddinLoadResult::NotLoaded);
    }

    // This program links the plug-in: closing the loader's handle leaves it resident, so its
    // registrations (made before main, outside any load) stay.
    TEST(HostAddinLoader, UnloadingALibraryThatStaysResidentKeepsItsRegistrations)
    {
        // Taken before the load as the baseline, since the linked plug-in has registered its
        // schemas already.
        const size_t schemas = orra::NdbClassSchemaLibraryOfCode::GetInstance()->GetSchemas().size();
        const size_t changes = orra::NdbUpgradeManager::GetInstance()->GetEntries().size();
        // With no schemas at all the later comparisons would hold as 0 == 0 and prove nothing.
        ASSERT_GT(schemas, 0u);
        orra::AddinLoader loader;
        ASSERT_EQ(loader.Load(PluginPath()), orra::AddinLoadResult::Success) << loader.GetLastError();
        EXPECT_EQ(orra::NdbClassSchemaLibraryOfCode::GetInstance()->GetSchemas().size(), schemas)
            << "a resident library runs no initialiser again";
        ASSERT_EQ(loader.Unload(), orra::AddinLoadResult::Success);
        // The program's own link still holds the library, so closing the loader's handle does not
        // unmap it.
        EXPECT_FALSE(loader.WasLibraryUnmapped());
        EXPECT_EQ(orra::NdbClassSchemaLibraryOfCode::GetInstance()->GetSchemas().size(), schemas);
        EXPECT_EQ(orra::NdbUpgradeManager::GetInstance()->GetEntries().size(), changes);
    }

    TEST(HostAddinLoader, FilesThatAreNoAddinFailClearlyAndCallNothing)
    {
        const std::string textFile = ::testing::TempDir() + "kivtest_not_a_library.so";
        {
            // The inner scope closes the stream, so the text is on disk before the loader opens
            // the file.
            std::ofstream out(textFile);
            out << "this is no shared library\n";
        }
        struct Case
        {
            const char* Name;
            std::string Path;
            orra::AddinLoadResult Expected;
        };
        // The cases fail at successive stages: the path must name a file, the file must open as a
        // library, and the library must have the initialise entry.
        const Case cases[] = {
            {"missing file", ::testing::TempDir() + "kivtest_missing_addin.so", orra::AddinLoadResult::FileNotFound},
            {"empty path", std::string(), orra::AddinLoadResult::FileNotFound},
            {"a directory", ::testing::TempDir(), orra::AddinLoadResult::FileNotFound},
            {"no library", textFile, orra::AddinLoadResult::OpenFailed},
            {"no entry points", LibraryWithoutEntryPoints(), orra::AddinLoadResult::MissingInitializeEntry},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            orra::AddinLoader loader;
            EXPECT_EQ(loader.Load(c.Path), c.Expected);
            EXPECT_FALSE(loader.IsLoaded());
            EXPECT_FALSE(loader.GetLastError().empty());
            EXPECT_TRUE(loader.GetEntryPointCalls().empty());
            // The last case does open as a library, so this also checks that a rejected one does
            // not count as loaded.
            EXPECT_EQ(loader.Unload(), orra::AddinLoadResult::NotLoaded);
        }
        // The loop uses EXPECT checks, which do not return, so this cleanup runs even when a case
        // fails.
        std::remove(textFile.c_str());
    }

    // Like every host journal, the journal of entry-point calls keeps at most orra::JournalCapacity
    // records, the newest, in order. The plug-in stays resident here, so each cycle is cheap.
    TEST(HostAddinLoader, TheJournalOfEntryPointCallsIsBounded)
    {
        orra::AddinLoader loader;
        // A cycle records two calls, so this just exceeds the capacity: for 1000 it is 501 cycles
        // and 1002 calls.
        const size_t cycles = orra::JournalCapacity / 2 + 1;
        for (size_t i = 0; i < cycles; ++i)
        {
            ASSERT_EQ(loader.Load(PluginPath()), orra::AddinLoadResult::Success) << loader.GetLastError();
            ASSERT_EQ(loader.Unload(), orra::AddinLoadResult::Success) << loader.GetLastError();
        }
        const std::vector<std::string> names = CalledEntryPoints(loader);
        EXPECT_LE(names.size(), orra::JournalCapacity);
        // Together with the upper bound this leaves the journal free to drop old records in
        // blocks.
        EXPECT_GT(names.size(), orra::JournalCapacity / 2) << "the newest half is kept";
        // The newest record is an UnInitializeAddin, so an even count means that the oldest one
        // kept is an InitializeAddin, which the alternation check below starts from.
        ASSERT_EQ(names.size() % 2, 0u);
        for (size_t i = 0; i < names.size(); ++i)
            ASSERT_EQ(names[i], i % 2 == 0 ? "InitializeAddin" : "UnInitializeAddin") << "record " << i;

        loader.ClearEntryPointCalls();
        EXPECT_TRUE(loader.GetEntryPointCalls().empty());
        ASSERT_EQ(loader.Load(PluginPath()), orra::AddinLoadResult::Success);
        EXPECT_EQ(CalledEntryPoints(loader), std::vector<std::string>({"InitializeAddin"}));
        EXPECT_EQ(loader.Unload(), orra::AddinLoadResult::Success);
    }

    TEST(HostAddinLoader, WideAndNarrowPathsLoadTheSameLibrary)
    {
        const std::string narrow = PluginPath();
        orra::AddinLoader loader;
        // Exercises the wide-string overload; widening character by character again assumes an
        // ASCII path.
        ASSERT_EQ(loader.Load(std::wstring(narrow.begin(), narrow.end())), orra::AddinLoadResult::Success);
        EXPECT_EQ(loader.GetEntryPointAddress("InitializeAddin"), reinterpret_cast<void*>(&InitializeAddin));
        EXPECT_EQ(loader.Unload(), orra::AddinLoadResult::Success);
    }
}
