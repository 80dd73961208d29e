#include "OrraAddinLoader.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include "OrraNdbSchema.h"

namespace orra
{
    namespace
    {
        // UTF-8 from wide text (wchar_t holds code points here).
        std::string ToUtf8(const std::wstring& text)
        {
            std::string out;
            for (wchar_t wc : text)
            {
                uint32_t c = static_cast<uint32_t>(wc);
                if (c < 0x80)
                    out += static_cast<char>(c);
                else if (c < 0x800)
                {
                    out += static_cast<char>(0xC0 | (c >> 6));
                    out += static_cast<char>(0x80 | (c & 0x3F));
                }
                else if (c < 0x10000)
                {
                    out += static_cast<char>(0xE0 | (c >> 12));
                    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                    out += static_cast<char>(0x80 | (c & 0x3F));
                }
                else
                {
                    out += static_cast<char>(0xF0 | (c >> 18));
                    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
                    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                    out += static_cast<char>(0x80 | (c & 0x3F));
                }
            }
            return out;
        }

        // Wide text from UTF-8; a malformed byte stands for itself.
        std::wstring FromUtf8(const std::string& text)
        {
            std::wstring out;
            size_t i = 0;
            while (i < text.size())
            {
                unsigned char b = static_cast<unsigned char>(text[i]);
                size_t extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
                uint32_t c = extra == 3 ? (b & 0x07u) : extra == 2 ? (b & 0x0Fu) : extra == 1 ? (b & 0x1Fu) : b;
                if (extra != 0 && i + extra >= text.size())
                {
                    out += static_cast<wchar_t>(b);
                    ++i;
                    continue;
                }
                bool valid = true;
                for (size_t k = 1; k <= extra; ++k)
                {
                    unsigned char n = static_cast<unsigned char>(text[i + k]);
                    if ((n & 0xC0) != 0x80)
                    {
                        valid = false;
                        break;
                    }
                    c = (c << 6) | (n & 0x3Fu);
                }
                if (!valid)
                {
                    out += static_cast<wchar_t>(b);
                    ++i;
                    continue;
                }
                out += static_cast<wchar_t>(c);
                i += extra + 1;
            }
            return out;
        }

        std::wstring LastDlError()
        {
            const char* error = dlerror();
            return error ? FromUtf8(error) : std::wstring();
        }
    }

    AddinLoader::~AddinLoader()
    {
        if (m_handle != nullptr)
            Unload();
    }

    AddinLoadResult AddinLoader::Load(const std::string& utf8Path) { return Load(FromUtf8(utf8Path)); }

    AddinLoadResult AddinLoader::Load(const std::wstring& path)
    {
        if (m_handle != nullptr)
        {
            m_lastError = L"an add-in is already loaded: " + m_path;
            return AddinLoadResult::AlreadyLoaded;
        }
        const std::string narrow = ToUtf8(path);
        struct stat info;
        if (narrow.empty() || stat(narrow.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        {
            m_lastError = L"no add-in file at " + path;
            return AddinLoadResult::FileNotFound;
        }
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
            m_lastError = std::wstring(L"entry point ") + (initialize == nullptr ? L"InitializeAddin" : L"UnInitializeAddin") +
                          L" missing in " + path;
            Close(handle, path, registrations.GetOwner());
            return initialize == nullptr ? AddinLoadResult::MissingInitializeEntry : AddinLoadResult::MissingUnInitializeEntry;
        }
        m_handle = handle;
        m_initialize = reinterpret_cast<EntryPoint>(initialize);
        m_uninitialize = reinterpret_cast<EntryPoint>(uninitialize);
        m_registrationOwner = registrations.GetOwner();
        m_unmapped = false;
        m_path = path;
        m_lastError.clear();
        m_calls.push_back(AddinEntryPointCall{InitializeEntryPointName(), m_path});
        m_initialize();
        return AddinLoadResult::Success;
    }

    bool AddinLoader::Close(void* handle, const std::wstring& path, uint64_t owner)
    {
        dlerror();
        if (dlclose(handle) != 0)
            return false;
        // Still resident: linked into the program or opened elsewhere. Its code and its
        // registrations stay; it will not register again.
        const std::string narrow = ToUtf8(path);
        if (void* resident = dlopen(narrow.c_str(), RTLD_NOW | RTLD_NOLOAD))
        {
            dlclose(resident);
            return true;
        }
        m_unmapped = true;
        NdbRegistrationScope::RemoveRegistrations(owner);
        return true;
    }

    AddinLoadResult AddinLoader::Unload()
    {
        if (m_handle == nullptr)
        {
            m_lastError = L"no add-in is loaded";
            return AddinLoadResult::NotLoaded;
        }
        m_calls.push_back(AddinEntryPointCall{UnInitializeEntryPointName(), m_path});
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
        case AddinLoadResult::Success: return L"Success";
        case AddinLoadResult::AlreadyLoaded: return L"AlreadyLoaded";
        case AddinLoadResult::NotLoaded: return L"NotLoaded";
        case AddinLoadResult::FileNotFound: return L"FileNotFound";
        case AddinLoadResult::OpenFailed: return L"OpenFailed";
        case AddinLoadResult::MissingInitializeEntry: return L"MissingInitializeEntry";
        case AddinLoadResult::MissingUnInitializeEntry: return L"MissingUnInitializeEntry";
        case AddinLoadResult::CloseFailed: return L"CloseFailed";
        }
        return L"Unknown";
    }
}
