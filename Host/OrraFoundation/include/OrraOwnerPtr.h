#pragma once
// Owning pointer with a deleter object.
//
// The deleter is made for the static type the pointer was created with, so an object can be
// handed on through interfaces that have no virtual destructor and still be destroyed as what
// it really is. Up-casts and successful dynamic casts keep the original deleter.
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "OrraHostAllocated.h"

namespace orra
{
    // Destroys one owned object, then itself. Deleters come from the host's storage (one small
    // block beside each owned object).
    class OwnerPtrDeleter : public HostAllocated
    {
    public:
        virtual void Destroy() noexcept = 0;

        // Frees this deleter without touching the object it was made for (ownership given up).
        void Forget() noexcept { delete this; }

        // Process-wide number of Destroy calls (every owned object released so far).
        static uint64_t GetDestroyCount();

        // Journal of Destroy calls, off by default: while on, every Destroy records the name of
        // the type its deleter was made for, as written in code ("kiv::Foo"), in call order
        // (bounded like every host journal, see OrraJournal.h).
        static void SetDestroyJournalEnabled(bool enabled);
        static bool IsDestroyJournalEnabled();
        static std::vector<std::string> GetDestroyJournal();
        static void ClearDestroyJournal();

    protected:
        virtual ~OwnerPtrDeleter() = default;
        static void CountDestroy(const std::type_info& destroyedType);
    };

    template <class C>
    class TypedDeleter final : public OwnerPtrDeleter
    {
    public:
        explicit TypedDeleter(C* p) : m_p(p) {}
        void Destroy() noexcept override
        {
            CountDestroy(typeid(C));
            delete m_p;
            delete this;
        }

    private:
        C* m_p;
    };

    struct OwnerPtrAccess;

    template <class T>
    class OwnerPtr
    {
    public:
        OwnerPtr() noexcept : m_p(nullptr), m_d(nullptr) {}
        OwnerPtr(std::nullptr_t) noexcept : m_p(nullptr), m_d(nullptr) {}

        template <class C, class = std::enable_if_t<std::is_convertible<C*, T*>::value>>
        explicit OwnerPtr(C* p) : m_p(p), m_d(nullptr)
        {
            if (p == nullptr)
                return;
            try
            {
                m_d = new TypedDeleter<C>(p);
            }
            catch (...)
            {
                delete p;
                throw;
            }
        }

        OwnerPtr(const OwnerPtr&) = delete;
        OwnerPtr& operator=(const OwnerPtr&) = delete;

        OwnerPtr(OwnerPtr&& o) noexcept : m_p(o.m_p), m_d(o.m_d)
        {
            o.m_p = nullptr;
            o.m_d = nullptr;
        }

        template <class U, class = std::enable_if_t<std::is_convertible<U*, T*>::value>>
        OwnerPtr(OwnerPtr<U>&& o) noexcept : m_p(o.m_p), m_d(o.m_d)
        {
            o.m_p = nullptr;
            o.m_d = nullptr;
        }

        OwnerPtr& operator=(OwnerPtr&& o) noexcept
        {
            if (this != &o)
            {
                reset();
                m_p = o.m_p;
                m_d = o.m_d;
                o.m_p = nullptr;
                o.m_d = nullptr;
            }
            return *this;
        }

        template <class U, class = std::enable_if_t<std::is_convertible<U*, T*>::value>>
        OwnerPtr& operator=(OwnerPtr<U>&& o) noexcept
        {
            reset();
            m_p = o.m_p;
            m_d = o.m_d;
            o.m_p = nullptr;
            o.m_d = nullptr;
            return *this;
        }

        ~OwnerPtr() { reset(); }

        T* get() const noexcept { return m_p; }
        T* operator->() const noexcept { return m_p; }
        T& operator*() const noexcept { return *m_p; }
        explicit operator bool() const noexcept { return m_p != nullptr; }

        // Destroys the owned object through its deleter.
        void reset() noexcept
        {
            OwnerPtrDeleter* d = m_d;
            m_p = nullptr;
            m_d = nullptr;
            if (d != nullptr)
                d->Destroy();
        }

        // Gives the object up: answers the pointer and destroys only the deleter.
        T* release() noexcept;

    private:
        template <class U>
        friend class OwnerPtr;
        friend struct OwnerPtrAccess;
        template <class U, class V>
        friend OwnerPtr<U> DynamicOwnerCast(OwnerPtr<V>& src);
        template <class U, class V>
        friend OwnerPtr<U> StaticOwnerCast(OwnerPtr<V>&& src);

        T* m_p;
        OwnerPtrDeleter* m_d;
    };

    // Raw access for the object database, which moves owner pointers slot by slot.
    struct OwnerPtrAccess
    {
        template <class T>
        static OwnerPtrDeleter* GetDeleter(const OwnerPtr<T>& p)
        {
            return p.m_d;
        }
        template <class T>
        static void DropDeleter(OwnerPtr<T>& p)
        {
            OwnerPtrDeleter* d = p.m_d;
            p.m_p = nullptr;
            p.m_d = nullptr;
            if (d != nullptr)
                d->Forget();
        }
        // Installs a raw pointer and deleter (the object database fills slots this way).
        template <class T>
        static void Assign(OwnerPtr<T>& p, T* object, OwnerPtrDeleter* d)
        {
            p.reset();
            p.m_p = object;
            p.m_d = d;
        }
    };

    template <class T>
    T* OwnerPtr<T>::release() noexcept
    {
        T* p = m_p;
        OwnerPtrAccess::DropDeleter(*this);
        return p;
    }

    template <class C, class... Args>
    OwnerPtr<C> MakeOwner(Args&&... args)
    {
        return OwnerPtr<C>(new C(std::forward<Args>(args)...));
    }

    // Moves ownership into an OwnerPtr<U> when the object is a U; otherwise answers empty and
    // leaves the source owning the object.
    template <class U, class T>
    OwnerPtr<U> DynamicOwnerCast(OwnerPtr<T>& src)
    {
        OwnerPtr<U> result;
        if (U* p = dynamic_cast<U*>(src.m_p))
        {
            result.m_p = p;
            result.m_d = src.m_d;
            src.m_p = nullptr;
            src.m_d = nullptr;
        }
        return result;
    }

    // Moves ownership into an OwnerPtr<U> where the caller knows the object is a U.
    template <class U, class T>
    OwnerPtr<U> StaticOwnerCast(OwnerPtr<T>&& src)
    {
        OwnerPtr<U> result;
        result.m_p = static_cast<U*>(src.m_p);
        result.m_d = src.m_d;
        src.m_p = nullptr;
        src.m_d = nullptr;
        return result;
    }

    static_assert(sizeof(OwnerPtr<int>) == 16, "an owner pointer is persisted as 16 bytes");
}
