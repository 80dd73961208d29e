/*
 * Two process-wide recorders, one for debug warnings and one for asserts. Callers reach each
 * through its accessor, and each call appends one record that can be read back later. Recording an
 * assert does not stop the program.
 */
#include "OrraDebugMessage.h"

#include <cstdio>

namespace orra
{
    DebugMessageMgr* DebugMessageMgr::GetDebugMessageMgr()
    {
        // Allocated on the first call and never deleted, so it can still be used while other
        // statics are being destroyed.
        static DebugMessageMgr* s_mgr = new DebugMessageMgr();
        return s_mgr;
    }

    void DebugMessageMgr::ShowDebugWarn(const std::wstring& file, int line, const std::wstring& function,
                                        const std::wstring& message, const std::wstring& author,
                                        const std::wstring& date)
    {
        m_warnings.Append(DebugWarning{file, line, function, message, author, date});
        // The echo only adds output on stderr; the record above is kept either way.
        if (m_echo)
            std::fwprintf(stderr, L"[warn] %ls:%d %ls: %ls\n", file.c_str(), line, function.c_str(), message.c_str());
    }

    std::vector<std::wstring> DebugMessageMgr::GetWarningMessages() const
    {
        std::vector<std::wstring> messages;
        messages.reserve(m_warnings.Records().size());
        for (const DebugWarning& w : m_warnings.Records())
            messages.push_back(w.Message);
        return messages;
    }

    AssertHelper* AssertHelper::GetInstance()
    {
        static AssertHelper* s_helper = new AssertHelper();
        return s_helper;
    }

    void AssertHelper::Assert(const char* message, const char* file, int line)
    {
        // Null text is recorded as empty, and the function name stays empty because this route
        // receives none.
        m_records.Append(AssertRecord{AssertRoute::Assert, message ? message : "", file ? file : "", line, ""});
    }

    bool IsAssertEnabled() { return AssertHelper::GetInstance()->IsEnabled(); }

    void DumpAssertToLog(const char* message, const char* file, int line, const char* function)
    {
        // The enabled flag is not consulted here; a caller that cares asks IsAssertEnabled first.
        AssertHelper::GetInstance()->m_records.Append(AssertRecord{AssertRoute::DumpToLog, message ? message : "",
                                                                   file ? file : "", line, function ? function : ""});
    }
}
