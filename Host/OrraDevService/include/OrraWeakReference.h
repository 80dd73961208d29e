#pragma once
// Weak references: a referent hands out one counted proxy that reports whether it still lives.
// Referents (every host interface object) and proxies come from the host's storage.
#include "OrraHostAllocated.h"

namespace orra
{
    class WeakReferenceable : public HostAllocated
    {
    public:
        class Proxy : public HostAllocated
        {
        public:
            void Ref() { ++m_count; }
            // Drops one count; the last one frees the proxy.
            void UnRef();
            bool IsValid() const { return m_target != nullptr; }
            WeakReferenceable* Get() const { return m_target; }
            int GetRefCount() const { return m_count; }

        private:
            friend class WeakReferenceable;
            explicit Proxy(WeakReferenceable* target) : m_target(target) {}
            ~Proxy() = default;
            WeakReferenceable* m_target;
            int m_count = 1; // the referent's own count
        };

        // The referent's proxy, made on first request.
        Proxy* GetOrCreateProxy() const
        {
            if (m_proxy == nullptr)
                m_proxy = new Proxy(const_cast<WeakReferenceable*>(this));
            return m_proxy;
        }

    protected:
        WeakReferenceable() = default;
        // A copy is a new referent: it does not share the original's proxy.
        WeakReferenceable(const WeakReferenceable&) : m_proxy(nullptr) {}
        WeakReferenceable& operator=(const WeakReferenceable&) { return *this; }
        virtual ~WeakReferenceable()
        {
            if (m_proxy != nullptr)
            {
                m_proxy->m_target = nullptr;
                m_proxy->UnRef();
            }
        }

    private:
        mutable Proxy* m_proxy = nullptr;
    };

    // Counted holder of a referent's proxy; Get answers null once the referent is gone, and the
    // referent as it was given while it lives (kept beside the proxy, so no type search).
    template <class T>
    class WeakPtr
    {
    public:
        WeakPtr() = default;
        explicit WeakPtr(const T* target) { Reset(target); }
        WeakPtr(const WeakPtr& o) : m_proxy(o.m_proxy), m_target(o.m_target)
        {
            if (m_proxy)
                m_proxy->Ref();
        }
        WeakPtr& operator=(const WeakPtr& o)
        {
            // Read before the release, which clears this holder (o may be this one).
            WeakReferenceable::Proxy* proxy = o.m_proxy;
            T* target = o.m_target;
            if (proxy)
                proxy->Ref();
            Release();
            m_proxy = proxy;
            m_target = target;
            return *this;
        }
        ~WeakPtr() { Release(); }

        void Reset(const T* target)
        {
            WeakReferenceable::Proxy* proxy = target ? target->GetOrCreateProxy() : nullptr;
            if (proxy == m_proxy)
                return;
            if (proxy)
                proxy->Ref();
            Release();
            m_proxy = proxy;
            m_target = proxy ? const_cast<T*>(target) : nullptr;
        }

        bool IsEmpty() const { return m_proxy == nullptr; }
        WeakReferenceable::Proxy* GetProxy() const { return m_proxy; }
        T* Get() const
        {
            if (m_proxy == nullptr || !m_proxy->IsValid())
                return nullptr;
            return m_target;
        }

    private:
        void Release()
        {
            if (m_proxy)
                m_proxy->UnRef();
            m_proxy = nullptr;
            m_target = nullptr;
        }
        WeakReferenceable::Proxy* m_proxy = nullptr;
        // Read only while the proxy says the referent lives.
        T* m_target = nullptr;
    };
}
