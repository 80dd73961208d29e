#pragma once
// The failure switch of one host call, for tests: off, on for every call, or armed for one chosen
// call, so that a routine making several calls of the same kind can be failed at each of them in
// turn. The two settings are independent; a call fails when either says so.
#include <atomic>

namespace orra
{
    class FailureSwitch
    {
    public:
        // While on, every call fails.
        void SetFails(bool fails) { m_every.store(fails); }
        bool GetFails() const { return m_every.load(); }

        // Only the callNumber-th call from now fails (1: the next one), once; the calls before and
        // after it succeed. Zero or less disarms it.
        void SetFailsAtCall(int callNumber) { m_callsToFailure.store(callNumber > 0 ? callNumber : 0); }
        // The calls still to come up to and including the one that fails; 0 when disarmed.
        int GetCallsToFailure() const { return m_callsToFailure.load(); }

        // Counts one call: true when this call must fail.
        bool CountCall()
        {
            int remaining = m_callsToFailure.load();
            while (remaining > 0 && !m_callsToFailure.compare_exchange_weak(remaining, remaining - 1))
            {
            }
            return remaining == 1 || m_every.load();
        }

        void Reset()
        {
            m_every.store(false);
            m_callsToFailure.store(0);
        }

    private:
        std::atomic<bool> m_every{false};
        std::atomic<int> m_callsToFailure{0};
    };
}
