#pragma once
// Regeneration data ids: which data of which element a calculator reads or writes.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "OrraElementId.h"

// {element id, data id, third id}. The third id tells apart several data of one name on one
// element (the host uses it only for position-behaviour points); -1 otherwise.
struct RegenDataId
{
    orra::ElementId ObjectId;
    int DataId;
    int ExtraId;

    RegenDataId() : ObjectId(orra::ElementId::InvalidID), DataId(-1), ExtraId(-1) {}
    RegenDataId(orra::ElementId objectId, int dataId, int extraId)
        : ObjectId(objectId), DataId(dataId), ExtraId(extraId)
    {
    }

    bool operator==(const RegenDataId& o) const
    {
        return ObjectId == o.ObjectId && DataId == o.DataId && ExtraId == o.ExtraId;
    }
    bool operator!=(const RegenDataId& o) const { return !(*this == o); }
    bool operator<(const RegenDataId& o) const
    {
        if (ObjectId != o.ObjectId)
            return ObjectId < o.ObjectId;
        if (DataId != o.DataId)
            return DataId < o.DataId;
        return ExtraId < o.ExtraId;
    }
};

template <>
struct std::hash<RegenDataId>
{
    size_t operator()(const RegenDataId& id) const noexcept
    {
        size_t h = std::hash<int64_t>()(id.ObjectId.AsInt64());
        h ^= std::hash<int>()(id.DataId) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        h ^= std::hash<int>()(id.ExtraId) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        return h;
    }
};

namespace orra
{
    // One data id per (data name, class name) pair, process-wide, counting from 1 in order of
    // first request.
    class IRegeneratorDataIdCreator
    {
    public:
        struct Entry
        {
            std::wstring DataName;
            std::wstring ClassName;
            int DataId;
        };

        static int CreateRegenDataId(const std::wstring& dataName, const std::wstring& className);

        // The id of a pair, -1 when it was never created.
        static int FindRegenDataId(const std::wstring& dataName, const std::wstring& className);
        // The pair of an id, null for an unknown id.
        static const Entry* FindEntry(int dataId);
        // Every pair in order of creation.
        static std::vector<Entry> GetEntries();
        // Number of CreateRegenDataId calls so far (repeated requests included).
        static uint64_t GetCallCount();
    };
}
