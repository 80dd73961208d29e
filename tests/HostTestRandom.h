#pragma once
// Small helpers of the host's container tests: a repeatable random sequence and a value that
// counts its living copies.
#include <cstdint>

namespace hosttest
{
    // A linear congruential sequence: the same numbers on every run for the same seed.
    struct Lcg
    {
        explicit Lcg(uint64_t seed) : State(seed) {}
        uint64_t operator()()
        {
            State = State * 6364136223846793005ULL + 1442695040888963407ULL;
            return State >> 33;
        }
        uint64_t State;
    };

    // Counts itself in *Alive while it lives.
    struct Counted
    {
        explicit Counted(int* alive) : Alive(alive) { ++*Alive; }
        ~Counted() { --*Alive; }
        Counted(const Counted&) = delete;
        Counted& operator=(const Counted&) = delete;
        int* Alive;
    };
}
