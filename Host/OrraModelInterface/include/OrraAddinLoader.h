#pragma once
// Loads an add-in (a shared library), calls its InitializeAddin entry point, and on unload its
// UnInitializeAddin entry point before closing the library.
//
// What the library registers with the object database while it loads (its static initialisers
// and InitializeAddin) belongs to that load. When the library has really left the process after
// closing, the loader removes those class schemas (with their factories) and schema changes, so
// nothing points into unloaded code and a later load registers everything afresh, once.
//
// A library still resident after this loader closed it keeps its registrations while it stays:
// its code is still there and it will not register again. When something else holds it (another
// loader that loaded the same path, another loaded library that depends on it, or a handle opened
// elsewhere), that load's registrations wait in a process-wide list; after every close by any
// loader, and before every load, each waiting load whose library has left the process since loses
// its registrations. A library linked into the program registered nothing under a load and stays
// for good, with everything it registered before main.
#include <string>
#include <vector>

#include "OrraJournal.h"

namespace orra
{
    enum class AddinLoadResult
    {
        Success,
        AlreadyLoaded,            // Load while a library is loaded
        NotLoaded,                // Unload without a loaded library
        FileNotFound,             // no file at the path
        OpenFailed,               // the file exists but the dynamic loader refused it
        MissingInitializeEntry,   // no InitializeAddin in the library (nothing was called)
        MissingUnInitializeEntry, // no UnInitializeAddin in the library (nothing was called)
        CloseFailed               // the dynamic loader refused to close the library
    };

    struct AddinEntryPointCall
    {
        std::string EntryPoint; // "InitializeAddin" or "UnInitializeAddin"
        std::wstring Path;
    };

    class AddinLoader
    {
    public:
        AddinLoader() = default;
        // Unloads a library still loaded.
        ~AddinLoader();
        AddinLoader(const AddinLoader&) = delete;
        AddinLoader& operator=(const AddinLoader&) = delete;

        // Opens the library, finds both entry points and calls InitializeAddin. On any failure
        // nothing is called and nothing stays open.
        AddinLoadResult Load(const std::wstring& path);
        AddinLoadResult Load(const std::string& utf8Path);
        // Calls UnInitializeAddin, then closes the library: removes the registrations of this load
        // when the library has left the process, or leaves them waiting for it to leave when it is
        // held elsewhere. Then removes those of every earlier load whose library this close took
        // out of the process.
        AddinLoadResult Unload();

        bool IsLoaded() const { return m_handle != nullptr; }
        const std::wstring& GetPath() const { return m_path; }
        // The reason of the last failure (empty after a success).
        const std::wstring& GetLastError() const { return m_lastError; }
        // Address of an entry point found in the loaded library, null when not loaded.
        void* GetEntryPointAddress(const std::string& entryPoint) const;

        // The entry points called, in order; a bounded journal (orra::Journal) that keeps the
        // newest records.
        const std::vector<AddinEntryPointCall>& GetEntryPointCalls() const { return m_calls.Records(); }
        void ClearEntryPointCalls() { m_calls.Clear(); }

        static const char* InitializeEntryPointName() { return "InitializeAddin"; }
        static const char* UnInitializeEntryPointName() { return "UnInitializeAddin"; }
        static const wchar_t* ToText(AddinLoadResult result);

        // Whether the library of the last successful load left the process when this loader
        // closed it (false when it stayed, held elsewhere, even after it left later).
        bool WasLibraryUnmapped() const { return m_unmapped; }

    private:
        using EntryPoint = void (*)();
        // Closes handle; when the library at path is no longer resident, removes what owner
        // registered, otherwise leaves it waiting for the library to leave; then removes what
        // waits for a library that has left.
        bool Close(void* handle, const std::wstring& path, uint64_t owner);
        void* m_handle = nullptr;
        EntryPoint m_initialize = nullptr;
        EntryPoint m_uninitialize = nullptr;
        uint64_t m_registrationOwner = 0;
        bool m_unmapped = false;
        std::wstring m_path;
        std::wstring m_lastError;
        Journal<AddinEntryPointCall> m_calls;
    };
}
