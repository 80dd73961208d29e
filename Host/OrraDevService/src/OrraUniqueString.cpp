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
        // A cache of pointers known to be interned, two ways per set, the sets chosen by a hash
        // of the whole address (interned texts lie at addresses a few allocator steps apart, so
        // their low bits alone would crowd them into few sets). Only interned pointers are kept,
        // and they live for the whole process, so no entry can outlive the text it names.
        constexpr size_t kSets = 128;
        static std::atomic<const char*> s_known[kSets][2];
        const uintptr_t address = reinterpret_cast<uintptr_t>(text);
        std::atomic<const char*>* set = s_known[(address * 0x9E3779B97F4A7C15ULL) >> 57];
        static_assert(kSets == 128, "the hash keeps the top 7 bits");
        if (set[0].load(std::memory_order_relaxed) == text || set[1].load(std::memory_order_relaxed) == text)
            return text;
        const char* interned = Find(text, true)->c_str();
        if (interned == text)
        {
            // The newer entry in the first way, the one it replaces in the second.
            set[1].store(set[0].load(std::memory_order_relaxed), std::memory_order_relaxed);
            set[0].store(text, std::memory_order_relaxed);
        }
        return interned;
    }

    size_t UniqueString::GetCount()
    {
        Table& table = GetTable();
        std::lock_guard<std::mutex> guard(table.Lock);
        return table.Entries.size();
    }
}
