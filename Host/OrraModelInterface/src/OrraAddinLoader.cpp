#include "OrraAddinLoader.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include "OrraDevUtils.h"
#include "OrraNdbSchema.h"

namespace orra
{
    namespace
    {
        std::wstring LastDlError()
        {
            // dlerror clears the pending message as it returns it, so it is called once and the
            // result kept.
            const char* error = dlerror();
            return error ? StringUtil::FromUtf8(error) : std::wstring();
        }

        bool IsResident(const std::string& path)
        {
            void* resident = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
            if (resident == nullptr)
                return false;
            dlclose(resident);
            return true;
        }

        bool HasRegistrations(NdbRegistrationOwner owner)
        {
            for (const NdbClassSchema* schema : NdbClassSchemaLibraryOfCode::GetInstance()->GetSchemas())
                if (schema->GetOwner() == owner)
                    return true;
            for (const NdbUpgradeManager::Entry& entry : NdbUpgradeManager::GetInstance()->GetEntries())
                if (entry.Owner == owner)
                    return true;
            return false;
        }

        // A load whose library was still resident when its loader closed it (another loader, or
        // another loaded library that depends on it, holds it too). Its registrations wait here,
        // process-wide, for the library to leave the process.
        struct ResidentLoad
        {
            std::string Path;
            NdbRegistrationOwner Owner;
        };

        std::vector<ResidentLoad>& ResidentLoads()
        {
            static std::vector<ResidentLoad>* s_loads = new std::vector<ResidentLoad>();
            return *s_loads;
        }

        // Removes the registrations of every waiting load whose library has left the process.
        void RemoveRegistrationsOfLibrariesThatLeft()
        {
            std::vector<ResidentLoad>& loads = ResidentLoads();
            for (auto it = loads.begin(); it != loads.end();)
            {
                if (IsResident(it->Path))
                {
                    ++it;
                    continue;
                }
                NdbRegistrationScope::RemoveRegistrations(it->Owner);
                it = loads.erase(it);
            }
        }
    }

    AddinLoader::~AddinLoader()
    {
        if (m_handle != nullptr)
            Unload();
    }

    AddinLoadResult AddinLoader::Load(const std::string& utf8Path) { return Load(StringUtil::FromUtf8(utf8Path)); }

    AddinLoadResult AddinLoader::Load(const std::wstring& path)
    {
        if (m_handle != nullptr)
        {
            m_lastError = L"an add-in is already loaded: " + m_path;
            return AddinLoadResult::AlreadyLoaded;
        }
        const std::string narrow = StringUtil::ToUtf8(path);
        struct stat info;
        if (narrow.empty() || stat(narrow.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        {
            m_lastError = L"no add-in file at " + path;
            return AddinLoadResult::FileNotFound;
        }
        // A library that left the process outside any loader (its last holder closed it directly)
        // must not meet its old registrations when it loads again.
        RemoveRegistrationsOfLibrariesThatLeft();
        // Everything registered while the library loads and initialises belongs to this load.
        NdbRegistrationScope registrations;
        dlerror();
        void* handle = dlopen(narrow.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr)
        {
            m_lastError = L"cannot open " + path + L": " + LastDlError();
            return AddinLoadResult::OpenFailed;
        }
        dlerror();
        void* initialize = dlsym(handle, InitializeEntryPointName());
        void* uninitialize = dlsym(handle, UnInitializeEntryPointName());
        if (initialize == nullptr || uninitialize == nullptr)
        {
            m_lastError = std::wstring(L"entry point ") +
                          (initialize == nullptr ? L"InitializeAddin" : L"UnInitializeAddin") + L" missing in " + path;
            Close(handle, path, registrations.GetOwner());
            return initialize == nullptr ? AddinLoadResult::MissingInitializeEntry
                                         : AddinLoadResult::MissingUnInitializeEntry;
        }
        m_handle = handle;
        m_initialize = reinterpret_cast<EntryPoint>(initialize);
        m_uninitialize = reinterpret_cast<EntryPoint>(uninitialize);
        m_registrationOwner = registrations.GetOwner();
        m_unmapped = false;
        m_path = path;
        m_lastError.clear();
        m_calls.Append(AddinEntryPointCall{InitializeEntryPointName(), m_path});
        m_initialize();
        return AddinLoadResult::Success;
    }

    bool AddinLoader::Close(void* handle, const std::wstring& path, uint64_t owner)
    {
        dlerror();
        if (dlclose(handle) != 0)
            return false;
        const std::string narrow = StringUtil::ToUtf8(path);
        if (!IsResident(narrow))
        {
            m_unmapped = true;
            NdbRegistrationScope::RemoveRegistrations(owner);
        }
        else if (HasRegistrations(owner))
        {
            // Still resident because something else holds it: its code and the registrations of
            // this load stay, and they go when the library leaves. A library linked into the
            // program registered nothing under this load and stays for good.
            ResidentLoads().push_back(ResidentLoad{narrow, owner});
        }
        // This close may have released the last hold on a library an earlier load left resident.
        RemoveRegistrationsOfLibrariesThatLeft();
        return true;
    }

    AddinLoadResult AddinLoader::Unload()
    {
        if (m_handle == nullptr)
        {
            m_lastError = L"no add-in is loaded";
            return AddinLoadResult::NotLoaded;
        }
        m_calls.Append(AddinEntryPointCall{UnInitializeEntryPointName(), m_path});
        m_uninitialize();
        void* handle = m_handle;
        m_handle = nullptr;
        m_initialize = nullptr;
        m_uninitialize = nullptr;
        const uint64_t owner = m_registrationOwner;
        m_registrationOwner = 0;
        if (!Close(handle, m_path, owner))
        {
            m_lastError = L"cannot close " + m_path + L": " + LastDlError();
            return AddinLoadResult::CloseFailed;
        }
        m_lastError.clear();
        return AddinLoadResult::Success;
    }

    void* AddinLoader::GetEntryPointAddress(const std::string& entryPoint) const
    {
        if (m_handle == nullptr)
            return nullptr;
        return dlsym(m_handle, entryPoint.c_str());
    }

    const wchar_t* AddinLoader::ToText(AddinLoadResult result)
    {
        switch (result)
        {
        case AddinLoadResult::Success:
            return L"Success";
        case AddinLoadResult::AlreadyLoaded:
            return L"AlreadyLoaded";
        case AddinLoadResult::NotLoaded:
            return L"NotLoaded";
        case AddinLoadResult::FileNotFound:
            return L"FileNotFound";
        case AddinLoadResult::OpenFailed:
            return L"OpenFailed";
        case AddinLoadResult::MissingInitializeEntry:
            return L"MissingInitializeEntry";
        case AddinLoadResult::MissingUnInitializeEntry:
            return L"MissingUnInitializeEntry";
        case AddinLoadResult::CloseFailed:
            return L"CloseFailed";
        }
        // Reached only by a value outside the enumerators, since each case returns.
        return L"Unknown";
    }
}
