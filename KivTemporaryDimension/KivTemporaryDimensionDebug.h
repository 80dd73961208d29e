#pragma once
// Debug warnings of the plug-in: every failed check reports through the host's debug message
// manager with the source file, line, qualified function name, message, author and date.
#include <string>

#include "KivTemporaryDimensionExport.h"

namespace kiv
{
    class KIV_TEMPORARY_DIMENSION_EXPORT DebugWarnUtils
    {
    public:
        // prettyFunction is the compiler's full signature; the warning carries only the
        // qualified name ("kiv::TemporaryDimensionBase::ReportInputDataIds").
        static void Warn(const char* file, int line, const char* prettyFunction, const std::wstring& message,
                         const wchar_t* date);
        static std::wstring QualifiedFunctionName(const char* prettyFunction);
        static std::wstring FileName(const char* path);
        static std::wstring Widen(const char* text);
    };
}

#define KIV_DEBUG_WARN(message, date)                                                                                  \
    ::kiv::DebugWarnUtils::Warn(__FILE__, __LINE__, __PRETTY_FUNCTION__, message, date)
