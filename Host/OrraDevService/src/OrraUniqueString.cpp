/*
 * Interns strings, so that equal texts share one UniqueString for the life of the process. Find
 * looks up or adds an entry under the table's lock, and Intern puts a small lock-free cache of
 * pointers in front of it.
 */
#include "OrraUniqueString.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace orra
{
    namespace
    {
        struct Table
        {
            std::mutex Lock;
            // Held by pointer, so a rehash of the map does not move the UniqueString objects.
            std::unordered_map<std::string, std::unique_ptr<UniqueString>> Entries;
        };

        Table& GetTable()
        {
            static Table* s_table = new Table();
            return *s_table;
        }
    }

    const UniqueString* UniqueString::Find(const std::string& text, bool create)
    {
        Table& table = GetTable();
        // Held across both look-up and insertion, so two threads cannot add the same text twice.
        std::lock_guard<std::mutex> guard(table.Lock);
        auto it = table.Entries.find(text);
        if (it != table.Entries.end())
            return it->second.get();
        if (!create)
            return nullptr;
        auto entry = std::make_unique<UniqueString>(text);
        const UniqueString* result = entry.get();
        table.Entries.emplace(text, std::move(entry));
        return result;
    }

    const char* UniqueString::Intern(const char* text)
    {
        if (text == nullptr)
            return "";
        // A small cache of pointers known to be interned. Only interned pointers are kept, and
        // they live for the whole process, so no entry can outlive the text it names.
        static std::atomic<const char*> s_known[64];
        // Dropping three low bits and masking gives a slot from 0 to 63: address 0x1238 gives
        // 0x247, slot 7. Colliding pointers simply overwrite each other.
        std::atomic<const char*>& slot = s_known[(reinterpret_cast<uintptr_t>(text) >> 3) & 63];
        if (slot.load(std::memory_order_relaxed) == text)
            return text;
        const char* interned = Find(text, true)->c_str();
        if (interned == text)
            slot.store(text, std::memory_order_relaxed);
        return interned;
    }

    size_t UniqueString::GetCount()
    {
        Table& table = GetTable();
        std::lock_guard<std::mutex> guard(table.Lock);
        return table.Entries.size();
    }
}
