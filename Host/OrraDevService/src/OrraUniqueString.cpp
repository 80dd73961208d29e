#include "OrraUniqueString.h"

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

    size_t UniqueString::GetCount()
    {
        Table& table = GetTable();
        std::lock_guard<std::mutex> guard(table.Lock);
        return table.Entries.size();
    }
}
