#pragma once
// Loads an add-in (a shared library), calls its InitializeAddin entry point, and on unload its
// UnInitializeAddin entry point before closing the library.
#include <string>
#include <vector>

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
        // Calls UnInitializeAddin, then closes the library.
        AddinLoadResult Unload();

        bool IsLoaded() const { return m_handle != nullptr; }
        const std::wstring& GetPath() const { return m_path; }
        // The reason of the last failure (empty after a success).
        const std::wstring& GetLastError() const { return m_lastError; }
        // Address of an entry point found in the loaded library, null when not loaded.
        void* GetEntryPointAddress(const std::string& entryPoint) const;

        // Every entry point called, in order.
        const std::vector<AddinEntryPointCall>& GetEntryPointCalls() const { return m_calls; }
        void ClearEntryPointCalls() { m_calls.clear(); }

        static const char* InitializeEntryPointName() { return "InitializeAddin"; }
        static const char* UnInitializeEntryPointName() { return "UnInitializeAddin"; }
        static const wchar_t* ToText(AddinLoadResult result);

    private:
        using EntryPoint = void (*)();
        void* m_handle = nullptr;
        EntryPoint m_initialize = nullptr;
        EntryPoint m_uninitialize = nullptr;
        std::wstring m_path;
        std::wstring m_lastError;
        std::vector<AddinEntryPointCall> m_calls;
    };
}
