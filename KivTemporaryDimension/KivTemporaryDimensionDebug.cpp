#include "KivTemporaryDimensionDebug.h"

#include <cstring>

#include "OrraDebugMessage.h"

namespace kiv
{
    namespace
    {
        const wchar_t* const kAuthor = L"kiv";
    }

    std::wstring DebugWarnUtils::Widen(const char* text)
    {
        std::wstring result;
        if (text == nullptr)
            return result;
        // Each byte becomes one wide character, with no decoding of multi-byte text. The cast
        // through unsigned char keeps byte 0xE9 at 0x00E9 where char is signed, instead of
        // sign-extending it.
        for (const char* p = text; *p != '\0'; ++p)
            result.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*p)));
        return result;
    }

    std::wstring DebugWarnUtils::QualifiedFunctionName(const char* prettyFunction)
    {
        if (prettyFunction == nullptr)
            return std::wstring();
        // The name ends where the parameter list opens (outside any template brackets) and
        // starts after the last blank before it (the return type's end, if any).
        size_t length = std::strlen(prettyFunction);
        size_t open = length;
        size_t start = 0;
        int depth = 0;
        for (size_t i = 0; i < length; ++i)
        {
            char c = prettyFunction[i];
            if (c == '<')
                ++depth;
            else if (c == '>')
                --depth;
            else if (depth == 0 && c == ' ')
                start = i + 1;
            else if (depth == 0 && c == '(')
            {
                open = i;
                break;
            }
        }
        if (start > open)
            start = 0;
        std::string name(prettyFunction + start, prettyFunction + open);
        static const std::string s_anonymous = "{anonymous}::";
        const size_t anonymous = name.rfind(s_anonymous);
        if (anonymous != std::string::npos)
            name.erase(0, anonymous + s_anonymous.size());
        return Widen(name.c_str());
    }

    std::wstring DebugWarnUtils::FileName(const char* path)
    {
        if (path == nullptr)
            return std::wstring();
        const char* name = path;
        // Both separators count, so "a/b\c.cpp" gives "c.cpp"; a path without any is kept whole.
        for (const char* p = path; *p != '\0'; ++p)
            if (*p == '/' || *p == '\\')
                name = p + 1;
        return Widen(name);
    }

    void DebugWarnUtils::Warn(const DebugWarnSite& site, const std::wstring& message)
    {
        orra::DebugMessageMgr::GetDebugMessageMgr()->ShowDebugWarn(FileName(site.File), site.Line,
                                                                   QualifiedFunctionName(site.Function), message,
                                                                   kAuthor, site.Date ? site.Date : L"");
    }
}
