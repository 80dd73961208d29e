#pragma once
// The harness's source of randomness: xoshiro256** seeded through splitmix64. Every choice of a
// run comes from one generator, so a seed and a step count replay a run exactly, on any build.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kivharness
{
    class HarnessRandom
    {
    public:
        explicit HarnessRandom(uint64_t seed)
        {
            uint64_t x = seed;
            for (uint64_t& word : m_state)
                word = SplitMix(x);
        }

        uint64_t Next()
        {
            const uint64_t result = Rotate(m_state[1] * 5, 7) * 9;
            const uint64_t t = m_state[1] << 17;
            m_state[2] ^= m_state[0];
            m_state[3] ^= m_state[1];
            m_state[1] ^= m_state[2];
            m_state[0] ^= m_state[3];
            m_state[2] ^= t;
            m_state[3] = Rotate(m_state[3], 45);
            return result;
        }

        // Uniform in [0, count); 0 for a count of 0.
        size_t Below(size_t count)
        {
            if (count == 0)
                return 0;
            // Multiply-shift on the upper 32 bits: the counts here are small.
            return static_cast<size_t>(((Next() >> 32) * static_cast<uint64_t>(count)) >> 32);
        }

        // Uniform in [low, high].
        int Between(int low, int high) { return low + static_cast<int>(Below(static_cast<size_t>(high - low) + 1)); }

        // True with a probability of percent / 100.
        bool Percent(int percent) { return static_cast<int>(Below(100)) < percent; }

        // Uniform in [low, high).
        double Real(double low, double high)
        {
            const double unit = static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
            return low + (high - low) * unit;
        }

        // One element of a non-empty vector.
        template <class T>
        const T& Pick(const std::vector<T>& values)
        {
            return values[Below(values.size())];
        }

    private:
        static uint64_t Rotate(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
        static uint64_t SplitMix(uint64_t& x)
        {
            uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
            return z ^ (z >> 31);
        }

        uint64_t m_state[4];
    };
}
