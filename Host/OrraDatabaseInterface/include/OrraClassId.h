#pragma once
// Class identity of a persisted class, parsed from GUID text such as
// "BAC480A3 - 957A - 4938 - A03C - 66E74AA3F6F9" (blanks and case ignored).
#include <string>

#include "OrraGuid.h"

namespace orra
{
    class ClassId
    {
    public:
        ClassId(); // the empty id
        // A text that is no GUID gives the empty id and an assertion entry.
        explicit ClassId(const wchar_t* text);

        const Guid& GetGuid() const { return m_guid; }
        bool IsValid() const;
        std::wstring ToString() const;

        bool operator==(const ClassId& o) const { return m_guid == o.m_guid; }
        bool operator!=(const ClassId& o) const { return !(m_guid == o.m_guid); }
        bool operator<(const ClassId& o) const { return m_guid < o.m_guid; }

    private:
        Guid m_guid;
    };
}
