#pragma once
// The host's storage for its objects.
//
// Every object of the host's object model (the persisted objects, the objects behind the host's
// interfaces, the owner pointers' deleters) is made from this storage, through the class
// operators of HostAllocated. Small blocks are handed out by size class (16-byte steps up to
// LargestPooled bytes) from slabs of SlabSize bytes, each slab one size class: a fresh slab
// hands out its blocks in address order, so objects made one after the other (the element, its
// external object, its components, its calculators, as a document is built) lie side by side,
// and work that walks the document in element order walks memory in order. A freed block goes
// into its slab's own free list and is reused first; nothing is merged, so freeing touches the
// freed block and its slab's header only, however long ago the block was made. A slab whose last
// block comes back is given back (a few empty slabs wait for the next class that needs one), so a
// document's storage leaves with it. Larger blocks come from the general heap.
//
// Like the rest of the host's object model, the storage is used from the thread that drives the
// model only. Under AddressSanitizer every block comes from the general heap, so that the
// sanitizer sees each object on its own.
#include <cstddef>
#include <new>

namespace orra
{
    class HostAllocator
    {
    public:
        static constexpr size_t SlabSize = 4096;
        static constexpr size_t Granule = 16;
        static constexpr size_t LargestPooled = 512;

        // Never null (throws std::bad_alloc when the heap has no room, as operator new does).
        static void* Allocate(size_t size);
        // Null when the heap has no room.
        static void* TryAllocate(size_t size) noexcept;
        // size: as given to Allocate.
        static void Release(void* block, size_t size) noexcept;

        // Slabs in use now (the empty ones kept aside not counted), and blocks handed out from
        // them and not given back.
        static size_t GetSlabCount();
        static size_t GetPooledBlockCount();
    };

    // A standard allocator over the host's storage, for the lists the host keeps per element
    // (the regenerator's index and records): small lists come from its slabs like the objects.
    template <class T>
    class HostStdAllocator
    {
    public:
        using value_type = T;
        HostStdAllocator() noexcept = default;
        template <class U>
        HostStdAllocator(const HostStdAllocator<U>&) noexcept
        {
        }
        T* allocate(size_t n) { return static_cast<T*>(HostAllocator::Allocate(n * sizeof(T))); }
        void deallocate(T* block, size_t n) noexcept { HostAllocator::Release(block, n * sizeof(T)); }
        template <class U>
        bool operator==(const HostStdAllocator<U>&) const noexcept
        {
            return true;
        }
        template <class U>
        bool operator!=(const HostStdAllocator<U>&) const noexcept
        {
            return false;
        }
    };

    // Base of the classes whose objects come from the host's storage.
    class HostAllocated
    {
    public:
        static void* operator new(size_t size) { return HostAllocator::Allocate(size); }
        static void* operator new(size_t size, const std::nothrow_t&) noexcept
        {
            return HostAllocator::TryAllocate(size);
        }
        static void operator delete(void* block, size_t size) noexcept { HostAllocator::Release(block, size); }

    protected:
        HostAllocated() = default;
        ~HostAllocated() = default;
    };
}
