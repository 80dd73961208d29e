#pragma once
// Stable sorting by an unsigned 64-bit key in linear time: a counting pass per byte in which the
// keys differ, lowest byte first. Keys that agree in every byte but one cost one pass; keys that
// are all equal cost none. Short lists are sorted by insertion.
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace orra
{
    // A key of a signed value, ordered as the value.
    constexpr uint64_t OrderedKey(int64_t value) { return static_cast<uint64_t>(value) ^ (uint64_t(1) << 63); }

    // Sorts items by key(item), keeping the order of items with equal keys. scratch is working
    // storage, kept by the caller to reuse it.
    template <class T, class Key>
    void RadixSort(std::vector<T>& items, std::vector<T>& scratch, Key key)
    {
        const size_t n = items.size();
        if (n < 2)
            return;
        if (n <= 32)
        {
            for (size_t i = 1; i < n; ++i)
            {
                T item = std::move(items[i]);
                const uint64_t k = key(item);
                size_t j = i;
                for (; j > 0 && key(items[j - 1]) > k; --j)
                    items[j] = std::move(items[j - 1]);
                items[j] = std::move(item);
            }
            return;
        }
        const uint64_t first = key(items[0]);
        uint64_t differing = 0;
        for (const T& item : items)
            differing |= key(item) ^ first;
        scratch.resize(n);
        for (unsigned shift = 0; shift < 64; shift += 8)
        {
            if (((differing >> shift) & 0xff) == 0)
                continue;
            std::array<size_t, 257> start{};
            for (const T& item : items)
                ++start[((key(item) >> shift) & 0xff) + 1];
            for (size_t b = 1; b < start.size(); ++b)
                start[b] += start[b - 1];
            for (T& item : items)
                scratch[start[(key(item) >> shift) & 0xff]++] = std::move(item);
            items.swap(scratch);
        }
    }
}
