#include "OrraDevUtils.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <cxxabi.h>

namespace orra
{
    Guid GuidUtils::GetInvalid() { return Guid{0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}}; }

    // Only equality with GetInvalid is tested; version and variant bits are not looked at.
    bool GuidUtils::IsValid(const Guid& guid) { return guid != GetInvalid(); }

    std::wstring GuidUtils::ToString(const Guid& g)
    {
        // The text takes 38 characters (32 digits, 4 dashes, 2 braces) plus the terminator.
        wchar_t buffer[64];
        std::swprintf(buffer, 64, L"{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.Data1, g.Data2, g.Data3,
                      g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
        return buffer;
    }

    // Braces are optional, digits may be in either case and spaces are skipped. The guid is
    // written only after every check has passed, so a failed parse leaves the caller's value
    // untouched.
    bool GuidUtils::FromString(const std::wstring& text, Guid& guid)
    {
        // Collect the hexadecimal digits, checking the dash positions of the 8-4-4-4-12 form.
        std::wstring digits;
        int groups[5] = {0, 0, 0, 0, 0};
        int group = 0;
        size_t begin = 0, end = text.size();
        while (begin < end && text[begin] == L' ')
            ++begin;
        while (end > begin && text[end - 1] == L' ')
            --end;
        if (begin < end && text[begin] == L'{')
        {
            // A lone "{" fails here, being its own last character, so begin cannot pass end below.
            if (text[end - 1] != L'}')
                return false;
            ++begin;
            --end;
        }
        for (size_t i = begin; i < end; ++i)
        {
            wchar_t c = text[i];
            if (c == L' ')
                continue;
            if (c == L'-')
            {
                // Tested before groups is indexed again: a fifth dash would make the index 5, past
                // the array.
                if (++group > 4)
                    return false;
                continue;
            }
            if (!std::iswxdigit(c))
                return false;
            digits.push_back(c);
            ++groups[group];
        }
        static const int expected[5] = {8, 4, 4, 4, 12};
        if (group != 4)
            return false;
        // Exact group lengths also guarantee 32 digits, which keeps every read by hex in range.
        for (int i = 0; i < 5; ++i)
            if (groups[i] != expected[i])
                return false;
        auto hex = [&](size_t from, size_t count)
        {
            unsigned long long v = 0;
            for (size_t i = from; i < from + count; ++i)
            {
                wchar_t c = digits[i];
                // The digits were checked above, so a letter can only be A to F: "1F" gives 1 * 16
                // + 15 = 31.
                int d = (c >= L'0' && c <= L'9') ? c - L'0' : (std::towupper(c) - L'A' + 10);
                v = v * 16 + static_cast<unsigned long long>(d);
            }
            return v;
        };
        guid.Data1 = static_cast<uint32_t>(hex(0, 8));
        guid.Data2 = static_cast<uint16_t>(hex(8, 4));
        guid.Data3 = static_cast<uint16_t>(hex(12, 4));
        // Pairs start at digit 16; the last one, i = 7, reads digits 30 and 31.
        for (int i = 0; i < 8; ++i)
            guid.Data4[i] = static_cast<uint8_t>(hex(16 + 2 * static_cast<size_t>(i), 2));
        return true;
    }

    namespace
    {
        // "%.*f" of the common value without the formatter: up to four decimals, magnitude below
        // 1e11. value × 10^precision is hi + lo exactly (lo, the product's rounding error, from a
        // fused multiply-add), |hi| < 2^53, so the nearest integer, ties to even as the formatter
        // rounds the exact binary value, follows from hi's nearest integer n and, when hi lies
        // exactly halfway, from the sign of lo. False for any other value or precision.
        bool FormatFixedExactly(double value, int precision, std::wstring& text)
        {
            static constexpr double kScales[] = {1.0, 10.0, 100.0, 1000.0, 10000.0};
            if (precision > 4 || !(std::fabs(value) < 1e11))
                return false; // also NaN and infinities
            const double scale = kScales[precision];
            const double hi = value * scale;
            const double lo = std::fma(value, scale, -hi);
            double n = std::nearbyint(hi); // halfway: the even neighbour
            const double offset = hi - n;  // exact
            if (offset == 0.5 && lo > 0.0)
                n += 1.0;
            else if (offset == -0.5 && lo < 0.0)
                n -= 1.0;
            uint64_t digits = static_cast<uint64_t>(std::fabs(n));
            wchar_t buffer[32];
            wchar_t* end = buffer + 32;
            wchar_t* p = end;
            for (int written = 0; digits != 0 || written <= precision; ++written)
            {
                if (written == precision && precision > 0)
                    *--p = L'.';
                *--p = static_cast<wchar_t>(L'0' + digits % 10);
                digits /= 10;
            }
            if (std::signbit(value))
                *--p = L'-'; // also "-0.00" for a negative value that rounds to zero, as the formatter
            text.assign(p, end);
            return true;
        }
    }

    std::wstring StringUtil::ToWString(double value, int precision)
    {
        if (precision < 0)
            precision = 0;
        std::wstring text;
        if (FormatFixedExactly(value, precision, text))
            return text;
        wchar_t buffer[512];
        int n = std::swprintf(buffer, 512, L"%.*f", precision, value);
        if (n < 0)
            return std::wstring();
        return std::wstring(buffer, static_cast<size_t>(n));
    }

    std::string StringUtil::ToUtf8(const std::wstring& text)
    {
        std::string out;
        for (wchar_t wc : text)
        {
            // Each wchar_t is taken as a whole code point; surrogate pairs are not joined.
            uint32_t c = static_cast<uint32_t>(wc);
            if (c < 0x80)
                out += static_cast<char>(c);
            else if (c < 0x800)
            {
                // U+00E9 becomes C3 A9: the top bits give 3, the low six give 0x29.
                out += static_cast<char>(0xC0 | (c >> 6));
                out += static_cast<char>(0x80 | (c & 0x3F));
            }
            else if (c < 0x10000)
            {
                // U+20AC becomes E2 82 AC.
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

    // Malformed input never fails: a byte that starts no complete sequence becomes one character
    // of the same value, and decoding resumes at the next byte.
    std::wstring StringUtil::FromUtf8(const std::string& text)
    {
        std::wstring out;
        size_t i = 0;
        while (i < text.size())
        {
            unsigned char b = static_cast<unsigned char>(text[i]);
            // The lead byte tells how many continuation bytes follow; a stray continuation byte
            // (0x80 to 0xBF) counts as 0 and passes through as it is.
            size_t extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
            uint32_t c = extra == 3 ? (b & 0x07u) : extra == 2 ? (b & 0x0Fu) : extra == 1 ? (b & 0x1Fu) : b;
            // The last byte of the sequence sits at i + extra, so this check keeps the loop below
            // inside the text.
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
                // Each step appends six bits: C3 A9 gives (3 << 6) | 0x29 = 0xE9.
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

    TranslatorManager* TranslatorManager::Get()
    {
        static TranslatorManager* s_manager = new TranslatorManager();
        return s_manager;
    }

    std::wstring TranslatorManager::Translate(const std::wstring& domain, const std::wstring& text) const
    {
        auto it = m_table.find({domain, text});
        // Text without an entry comes back unchanged. The domain is part of the key, so one text
        // may be translated differently in two domains.
        return it == m_table.end() ? text : it->second;
    }

    void TranslatorManager::AddTranslation(const std::wstring& domain, const std::wstring& text,
                                           const std::wstring& translation)
    {
        // Adding the same domain and text again replaces the earlier translation.
        m_table[{domain, text}] = translation;
    }

    std::string TypeNameUtils::GetRuntimeTypeName(const std::type_info& type)
    {
        int status = 0;
        char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
        std::string name = (status == 0 && demangled != nullptr) ? demangled : type.name();
        // The demangler allocates its result with malloc, so it is freed here, after name has
        // copied it; freeing null does nothing.
        std::free(demangled);
        // The prefix goes on whatever the type is, so int gives "class int".
        return "class " + name;
    }
}
