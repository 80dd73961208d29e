/*
 * Declares two singletons that collect reports instead of stopping the program: DebugMessageMgr
 * for warnings and AssertHelper for assertions. Other code reports through ShowDebugWarn, Assert
 * or DumpAssertToLog, and the getters then show what was kept.
 */
#pragma once
// Debug warnings and assertions. Nothing here aborts: every report is kept in an ordered,
// bounded journal (OrraJournal.h) that tests read and clear.
#include <string>
#include <vector>

#include "OrraJournal.h"

namespace orra
{
    struct DebugWarning
    {
        std::wstring File;
        int Line = 0;
        std::wstring Function;
        std::wstring Message;
        std::wstring Author;
        std::wstring Date;
    };

    class DebugMessageMgr
    {
    public:
        static DebugMessageMgr* GetDebugMessageMgr();

        void ShowDebugWarn(const std::wstring& file, int line, const std::wstring& function,
                           const std::wstring& message, const std::wstring& author, const std::wstring& date);

        // A reference to the live list, so it changes with later warnings and clears;
        // GetWarningMessages returns a vector of its own instead.
        const std::vector<DebugWarning>& GetWarnings() const { return m_warnings.Records(); }
        std::vector<std::wstring> GetWarningMessages() const;
        void ClearWarnings() { m_warnings.Clear(); }
        // Echo every warning to standard error as it arrives (off by default).
        void SetEcho(bool echo) { m_echo = echo; }

    private:
        DebugMessageMgr() = default;
        Journal<DebugWarning> m_warnings;
        bool m_echo = false;
    };

    enum class AssertRoute
    {
        Assert,
        DumpToLog
    };

    struct AssertRecord
    {
        AssertRoute Route = AssertRoute::Assert;
        std::string Message;
        std::string File;
        int Line = 0;
        // Assert has no parameter for this; only DumpAssertToLog is given a function name.
        std::string Function;
    };

    class AssertHelper
    {
    public:
        static AssertHelper* GetInstance();

        void Assert(const char* message, const char* file, int line);

        // Refers to the live journal: copy the records before ClearRecords if they are still
        // needed.
        const std::vector<AssertRecord>& GetRecords() const { return m_records.Records(); }
        void ClearRecords() { m_records.Clear(); }
        // Whether orra::IsAssertEnabled answers true (default).
        void SetEnabled(bool enabled) { m_enabled = enabled; }
        bool IsEnabled() const { return m_enabled; }

    private:
        // The free function needs this access because m_records is private and the public Assert
        // cannot take a function name.
        friend void DumpAssertToLog(const char*, const char*, int, const char*);
        AssertHelper() = default;
        Journal<AssertRecord> m_records;
        bool m_enabled = true;
    };

    bool IsAssertEnabled();
    void DumpAssertToLog(const char* message, const char* file, int line, const char* function);
}
