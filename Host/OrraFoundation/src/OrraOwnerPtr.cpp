#include "OrraOwnerPtr.h"

#include "OrraJournal.h"

#include <atomic>
#include <cstdlib>
#include <mutex>

#if defined(__GNUC__)
#include <cxxabi.h>
#endif

namespace orra
{
    namespace
    {
        // Initialised as constants, before any code runs, and with nothing to destroy: owned
        // objects are released while libraries load and while the process ends.
        std::atomic<uint64_t> g_destroyCount{0};
        std::atomic<bool> g_destroyJournalEnabled{false};

        std::atomic<uint64_t>& DestroyCounter() { return g_destroyCount; }

        struct DestroyJournal
        {
            std::mutex Mutex;
            orra::Journal<std::string> Entries;
        };

        DestroyJournal& Destroys()
        {
            static DestroyJournal* s_journal = new DestroyJournal();
            return *s_journal;
        }

        // The type's name as written in code ("kiv::Foo"); the compiler's own name where it
        // cannot be demangled.
        std::string ReadableName(const std::type_info& type)
        {
#if defined(__GNUC__)
            int status = 0;
            char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
            if (status == 0 && demangled != nullptr)
            {
                // __cxa_demangle returns a malloc'd buffer, hence the copy and std::free.
                std::string name(demangled);
                std::free(demangled);
                return name;
            }
            std::free(demangled);
#endif
            return type.name();
        }
    }

    uint64_t OwnerPtrDeleter::GetDestroyCount() { return DestroyCounter().load(); }

    void OwnerPtrDeleter::CountDestroy(const std::type_info& destroyedType)
    {
        g_destroyCount.fetch_add(1, std::memory_order_relaxed);
        if (!g_destroyJournalEnabled.load(std::memory_order_relaxed))
            return;
        DestroyJournal& journal = Destroys();
        // The name is copied: the type may belong to a library that is unloaded later.
        std::string name = ReadableName(destroyedType);
        std::lock_guard<std::mutex> lock(journal.Mutex);
        journal.Entries.Append(std::move(name));
    }

    void OwnerPtrDeleter::SetDestroyJournalEnabled(bool enabled) { g_destroyJournalEnabled.store(enabled); }
    bool OwnerPtrDeleter::IsDestroyJournalEnabled() { return g_destroyJournalEnabled.load(); }

    std::vector<std::string> OwnerPtrDeleter::GetDestroyJournal()
    {
        DestroyJournal& journal = Destroys();
        std::lock_guard<std::mutex> lock(journal.Mutex);
        // The returned vector is constructed before the lock is released.
        return journal.Entries.Records();
    }

    void OwnerPtrDeleter::ClearDestroyJournal()
    {
        DestroyJournal& journal = Destroys();
        std::lock_guard<std::mutex> lock(journal.Mutex);
        journal.Entries.Clear();
    }
}
