#pragma once
// A set of ranks in [0, n) that answers its least member: a tree of 64-bit words, one bit per
// rank at the bottom and one bit per non-empty word above. Adding a rank and taking the least
// cost one word per level (three levels up to 262,144 ranks), so a queue of n ranks is set up,
// filled and emptied in linear time.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace orra
{
    class RankQueue
    {
    public:
        // Empties the queue and makes it take ranks in [0, n).
        void Reset(size_t n)
        {
            size_t levels = 0;
            size_t words = n;
            do
            {
                words = words == 0 ? 1 : (words + 63) / 64;
                if (levels == m_levels.size())
                    m_levels.emplace_back();
                m_levels[levels].assign(words, 0);
                ++levels;
            } while (words > 1);
            m_levels.resize(levels);
        }

        bool Empty() const { return m_levels.empty() || m_levels.back()[0] == 0; }

        // Adding a rank already there changes nothing.
        void Add(size_t rank)
        {
            for (std::vector<uint64_t>& level : m_levels)
            {
                uint64_t& word = level[rank / 64];
                const uint64_t bit = uint64_t(1) << (rank % 64);
                const bool wasEmpty = word == 0;
                word |= bit;
                if (!wasEmpty)
                    return;
                rank /= 64;
            }
        }

        // The least rank, taken out. The queue must not be empty.
        size_t TakeLeast()
        {
            size_t index = 0;
            for (size_t level = m_levels.size(); level-- > 0;)
                index = index * 64 + static_cast<size_t>(__builtin_ctzll(m_levels[level][index]));
            const size_t least = index;
            for (std::vector<uint64_t>& level : m_levels)
            {
                uint64_t& word = level[index / 64];
                word &= ~(uint64_t(1) << (index % 64));
                if (word != 0)
                    break;
                index /= 64;
            }
            return least;
        }

    private:
        std::vector<std::vector<uint64_t>> m_levels; // bottom first
    };
}
