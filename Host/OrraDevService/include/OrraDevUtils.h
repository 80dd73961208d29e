#pragma once
// Small development services: GUID texts, number to text, UTF-8 text, translation, run-time type
// names.
#include <map>
#include <string>
#include <typeinfo>
#include <utility>

#include "OrraGuid.h"

namespace orra
{
    class GuidUtils
    {
    public:
        static Guid GetInvalid();
        static bool IsValid(const Guid& guid);
        // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case.
        static std::wstring ToString(const Guid& guid);
        // Accepts the form above with or without braces, blanks and case ignored.
        static bool FromString(const std::wstring& text, Guid& guid);
    };

    class StringUtil
    {
    public:
        // Fixed notation with precision digits after the point, C locale, printf rounding.
        static std::wstring ToWString(double value, int precision);
        // UTF-8 from wide text (wchar_t holds code points here), and back; a malformed byte of
        // UTF-8 text stands for itself.
        static std::string ToUtf8(const std::wstring& text);
        static std::wstring FromUtf8(const std::string& text);
    };

    class TranslatorManager
    {
    public:
        static TranslatorManager* Get();
        // The translation of text in domain; the text itself when none is known.
        std::wstring Translate(const std::wstring& domain, const std::wstring& text) const;
        void AddTranslation(const std::wstring& domain, const std::wstring& text, const std::wstring& translation);
        void Clear() { m_table.clear(); }

    private:
        TranslatorManager() = default;
        std::map<std::pair<std::wstring, std::wstring>, std::wstring> m_table;
    };

    class TypeNameUtils
    {
    public:
        // "class " followed by the fully qualified, demangled class name.
        static std::string GetRuntimeTypeName(const std::type_info& type);
    };
}
