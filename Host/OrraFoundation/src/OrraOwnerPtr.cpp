#include "OrraOwnerPtr.h"

#include <atomic>

namespace orra
{
    namespace
    {
        std::atomic<uint64_t>& DestroyCounter()
        {
            static std::atomic<uint64_t>* s_counter = new std::atomic<uint64_t>(0);
            return *s_counter;
        }
    }

    uint64_t OwnerPtrDeleter::GetDestroyCount() { return DestroyCounter().load(); }
    void OwnerPtrDeleter::CountDestroy() { DestroyCounter().fetch_add(1); }
}
