#pragma once
// Process-wide table of interned strings: one object per text, living for the whole process,
// so equal texts always give the same character pointer.
#include <cstddef>
#include <string>

namespace orra
{
    class UniqueString
    {
    public:
        // The interned string of text; created on first use when create is true, otherwise
        // null for a text never interned.
        static const UniqueString* Find(const std::string& text, bool create);
        static size_t GetCount();
        // The interned character pointer of a text: the text itself when it already is one
        // (answered without touching the table after the first time), otherwise the interned
        // copy of its content. "" for null. For journals that keep a class-type name beyond the
        // life of the object or module that gave it.
        static const char* Intern(const char* text);

        const std::string& GetContent() const { return m_content; }
        const char* c_str() const { return m_content.c_str(); }

        explicit UniqueString(std::string content) : m_content(std::move(content)) {}
        UniqueString(const UniqueString&) = delete;
        UniqueString& operator=(const UniqueString&) = delete;

    private:
        std::string m_content;
    };
}
