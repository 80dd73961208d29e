#pragma once
// Debug warnings of the plug-in: every failed check reports through the host's debug message
// manager with the source file, line, qualified function name, message, author and date.
//
// There is one way to warn: from a site (KivTemporaryDimensionWarnSite.h). KIV_WARN_SITE(date)
// is the site of the code that writes it, KIV_DEBUG_WARN(message, date) warns from there. A
// routine of an anonymous namespace warns under its bare name ("CreateGraphicsText"); a shared
// routine that warns for its caller takes the caller's site.
#include <string>

#include "KivTemporaryDimensionExport.h"
#include "KivTemporaryDimensionWarnSite.h"

namespace kiv
{
    class KIV_TEMPORARY_DIMENSION_EXPORT DebugWarnUtils
    {
    public:
        static void Warn(const DebugWarnSite& site, const std::wstring& message);
        // prettyFunction is the compiler's full signature; the answer is only the qualified name
        // ("kiv::TemporaryDimensionBase::ReportInputDataIds"), without an anonymous namespace and
        // what encloses it.
        static std::wstring QualifiedFunctionName(const char* prettyFunction);
        static std::wstring FileName(const char* path);
        static std::wstring Widen(const char* text);
    };
}

#define KIV_WARN_SITE(date) (::kiv::DebugWarnSite{__FILE__, __LINE__, __PRETTY_FUNCTION__, date})
#define KIV_DEBUG_WARN(message, date) ::kiv::DebugWarnUtils::Warn(KIV_WARN_SITE(date), message)
