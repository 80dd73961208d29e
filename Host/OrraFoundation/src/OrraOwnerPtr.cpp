/*
 * Counts each destruction made through an owner pointer's deleter and, while the journal is on,
 * records the destroyed type's readable name. TypedDeleter::Destroy calls CountDestroy before it
 * deletes the object, so an object whose destructor releases others is recorded ahead of them. The
 * counter and the journal are process-wide; the counter is atomic, and a mutex guards the
 * journal's entries.
 */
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
        std::atomic<uint64_t>& DestroyCounter()
        {
            // Allocated on first use and never deleted, so owner pointers destroyed during static
            // teardown can still count.
            static std::atomic<uint64_t>* s_counter = new std::atomic<uint64_t>(0);
            return *s_counter;
        }

        struct DestroyJournal
        {
            // Read without the mutex, so a Destroy running while the journal is switched off may
            // still append its entry.
            std::atomic<bool> Enabled{false};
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
        DestroyCounter().fetch_add(1);
        DestroyJournal& journal = Destroys();
        if (!journal.Enabled.load())
            return;
        // The name is copied: the type may belong to a library that is unloaded later.
        std::string name = ReadableName(destroyedType);
        // Taken after the name is built, keeping demangling outside the lock.
        std::lock_guard<std::mutex> lock(journal.Mutex);
        journal.Entries.Append(std::move(name));
    }

    // Switching off keeps the entries already recorded.
    void OwnerPtrDeleter::SetDestroyJournalEnabled(bool enabled) { Destroys().Enabled.store(enabled); }
    bool OwnerPtrDeleter::IsDestroyJournalEnabled() { return Destroys().Enabled.load(); }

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
