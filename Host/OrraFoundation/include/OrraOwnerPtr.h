#pragma once
// Owning pointer with a deleter object.
//
// The deleter is chosen for the static type the pointer was created with, so an object can be
// handed on through interfaces that have no virtual destructor and still be destroyed as what
// it really is. Up-casts and successful dynamic casts keep the original deleter.
//
// Two kinds of deleter:
// - shared: constant objects, one per created-as type C and place of the pointer held within the
//   object (its offset from the start, in steps of 8 bytes up to SharedDeleterSteps), used when
//   the object was made as a C at its start (`new C`). Owning costs no block of its own; a cast
//   that moves the pointer within that range takes the shared deleter of the new place.
// - own: a small block of the host's storage beside the object, holding the pointer to delete,
//   for a pointer held elsewhere (a C inside a larger object, an odd offset or a far one).
#include <cstddef>
#include <cstdint>
#include <array>
#include <new>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "OrraHostAllocated.h"

namespace orra
{
    class OwnerPtrDeleter
    {
    public:
        // Destroys the object. held: the pointer the owner pointer holds (as void*).
        virtual void Destroy(void* held) const noexcept = 0;

        // Ownership given up without destroying the object: an own deleter frees itself.
        virtual void Forget() const noexcept = 0;

        // The deleter once the pointer held moves from `from` to `to` (a cast): an own deleter
        // answers itself; a shared one the shared deleter of the new place, or a new own deleter
        // beyond the shared ones' range (throws std::bad_alloc when there is no room).
        virtual const OwnerPtrDeleter* Moved(void* from, void* to) const = 0;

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
        constexpr OwnerPtrDeleter() noexcept = default;
        ~OwnerPtrDeleter() = default;
        static void CountDestroy(const std::type_info& destroyedType);
    };

    // The deleter of an object whose start is the pointer held.
    template <class C>
    class TypedDeleter final : public OwnerPtrDeleter, public HostAllocated
    {
    public:
        explicit TypedDeleter(C* p) noexcept : m_p(p) {}
        void Destroy(void*) const noexcept override
        {
            CountDestroy(typeid(C));
            delete m_p;
            delete this;
        }
        void Forget() const noexcept override { delete this; }
        const OwnerPtrDeleter* Moved(void*, void*) const override { return this; }

    private:
        C* m_p;
    };

    // An own deleter made from a shared one when a cast moved the pointer beyond the shared
    // deleters' range: the shared deleter of the object's start, and that start.
    class DetachedDeleter final : public OwnerPtrDeleter, public HostAllocated
    {
    public:
        DetachedDeleter(const OwnerPtrDeleter* shared, void* start) noexcept : m_shared(shared), m_start(start) {}
        void Destroy(void*) const noexcept override
        {
            m_shared->Destroy(m_start);
            delete this;
        }
        void Forget() const noexcept override { delete this; }
        const OwnerPtrDeleter* Moved(void*, void*) const override { return this; }

    private:
        const OwnerPtrDeleter* m_shared;
        void* m_start;
    };

    // Places of the pointer held that have shared deleters: offsets 0, 8, ..., 8 * (steps - 1).
    constexpr size_t SharedDeleterSteps = 16;

    // The shared deleter of an object made as a C whose pointer held lies m_offset bytes after
    // the object's start. The deleters of one C lie in one array, in offset order.
    template <class C>
    class SharedDeleter final : public OwnerPtrDeleter
    {
    public:
        constexpr SharedDeleter() noexcept = default;
        constexpr explicit SharedDeleter(size_t step) noexcept : m_offset(step * 8) {}

        void Destroy(void* held) const noexcept override
        {
            CountDestroy(typeid(C));
            delete static_cast<C*>(static_cast<void*>(static_cast<char*>(held) - m_offset));
        }
        void Forget() const noexcept override {}
        const OwnerPtrDeleter* Moved(void* from, void* to) const override
        {
            // The new offset as unsigned: a negative one is beyond the range too.
            const size_t offset = m_offset + static_cast<size_t>(static_cast<char*>(to) - static_cast<char*>(from));
            const SharedDeleter* first = this - (m_offset >> 3);
            if ((offset & 7) == 0 && offset < SharedDeleterSteps * 8)
                return first + (offset >> 3);
            return new DetachedDeleter(first, static_cast<char*>(from) - m_offset);
        }

        // The deleter of the offset (in range, a multiple of 8).
        static const SharedDeleter* At(size_t offset) noexcept;

    private:
        size_t m_offset = 0;
    };

    namespace detail
    {
        template <class C, size_t... Step>
        constexpr std::array<SharedDeleter<C>, sizeof...(Step)> MakeSharedDeleters(std::index_sequence<Step...>)
        {
            return {{SharedDeleter<C>(Step)...}};
        }

        template <class C>
        struct SharedDeleters
        {
            static constexpr std::array<SharedDeleter<C>, SharedDeleterSteps> Places =
                MakeSharedDeleters<C>(std::make_index_sequence<SharedDeleterSteps>());
        };
    }

    template <class C>
    const SharedDeleter<C>* SharedDeleter<C>::At(size_t offset) noexcept
    {
        return &detail::SharedDeleters<C>::Places[offset / 8];
    }

    namespace detail
    {
        template <class T>
        void* Address(T* p) noexcept
        {
            return const_cast<void*>(static_cast<const volatile void*>(p));
        }

        // The deleter for p, owned as a T: a shared one when p is the start of its complete
        // object (for a polymorphic C read from its virtual table: no type search) and the T
        // part lies within the shared deleters' range, otherwise an own one (throws
        // std::bad_alloc).
        template <class T, class C>
        const OwnerPtrDeleter* DeleterFor(C* p)
        {
            bool atStart = true;
            if constexpr (std::is_polymorphic<C>::value)
                atStart = dynamic_cast<const volatile void*>(p) == static_cast<const volatile void*>(p);
            const std::ptrdiff_t offset = static_cast<char*>(Address(static_cast<T*>(p))) - static_cast<char*>(Address(p));
            if (atStart && offset >= 0 && offset % 8 == 0 && static_cast<size_t>(offset) / 8 < SharedDeleterSteps)
                return SharedDeleter<C>::At(static_cast<size_t>(offset));
            return new TypedDeleter<C>(p);
        }

        // The deleter once a pointer held at from is held at to: kept when the address did not
        // move, else detached (throws std::bad_alloc).
        template <class From, class To>
        const OwnerPtrDeleter* DeleterMoved(const OwnerPtrDeleter* d, From* from, To* to)
        {
            return d == nullptr || Address(from) == Address(to) ? d : d->Moved(Address(from), Address(to));
        }
    }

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
                m_d = detail::DeleterFor<T>(p);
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

        // An up-cast that moves the pointer beyond the shared deleters' range makes an own
        // deleter, and may throw std::bad_alloc (the source then still owns the object).
        template <class U, class = std::enable_if_t<std::is_convertible<U*, T*>::value>>
        OwnerPtr(OwnerPtr<U>&& o) : m_p(o.m_p), m_d(detail::DeleterMoved(o.m_d, o.m_p, m_p))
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
        OwnerPtr& operator=(OwnerPtr<U>&& o)
        {
            OwnerPtr moved(std::move(o));
            return *this = std::move(moved);
        }

        ~OwnerPtr() { reset(); }

        T* get() const noexcept { return m_p; }
        T* operator->() const noexcept { return m_p; }
        T& operator*() const noexcept { return *m_p; }
        explicit operator bool() const noexcept { return m_p != nullptr; }

        // Destroys the owned object through its deleter.
        void reset() noexcept
        {
            const OwnerPtrDeleter* d = m_d;
            void* held = detail::Address(m_p);
            m_p = nullptr;
            m_d = nullptr;
            if (d != nullptr)
                d->Destroy(held);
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
        const OwnerPtrDeleter* m_d;
    };

    // Raw access for the object database, which moves owner pointers slot by slot.
    struct OwnerPtrAccess
    {
        template <class T>
        static const OwnerPtrDeleter* GetDeleter(const OwnerPtr<T>& p)
        {
            return p.m_d;
        }
        template <class T>
        static void DropDeleter(OwnerPtr<T>& p)
        {
            const OwnerPtrDeleter* d = p.m_d;
            p.m_p = nullptr;
            p.m_d = nullptr;
            if (d != nullptr)
                d->Forget();
        }
        // Installs a raw pointer and deleter (the object database fills slots this way).
        template <class T>
        static void Assign(OwnerPtr<T>& p, T* object, const OwnerPtrDeleter* d)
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
    // leaves the source owning the object. A cast that moves the pointer beyond the shared
    // deleters' range may throw std::bad_alloc (see the up-cast), leaving the source owning.
    template <class U, class T>
    OwnerPtr<U> DynamicOwnerCast(OwnerPtr<T>& src)
    {
        OwnerPtr<U> result;
        if (U* p = dynamic_cast<U*>(src.m_p))
        {
            result.m_d = detail::DeleterMoved(src.m_d, src.m_p, p);
            result.m_p = p;
            src.m_p = nullptr;
            src.m_d = nullptr;
        }
        return result;
    }

    // Moves ownership into an OwnerPtr<U> where the caller knows the object is a U (may throw
    // std::bad_alloc like the up-cast, leaving the source owning).
    template <class U, class T>
    OwnerPtr<U> StaticOwnerCast(OwnerPtr<T>&& src)
    {
        OwnerPtr<U> result;
        U* p = static_cast<U*>(src.m_p);
        result.m_d = detail::DeleterMoved(src.m_d, src.m_p, p);
        result.m_p = p;
        src.m_p = nullptr;
        src.m_d = nullptr;
        return result;
    }

    static_assert(sizeof(OwnerPtr<int>) == 16, "an owner pointer is persisted as 16 bytes");
}
