#pragma once
// The host's storage for its objects.
//
// Every object of the host's object model (the persisted objects, the objects behind the host's
// interfaces, the owner pointers' deleters, the weak-reference proxies) and the lists the host
// keeps per element are made from this storage, through the class operators of HostAllocated and
// HostStdAllocator. Small blocks (in 16-byte steps up to LargestPooled bytes) are handed out from
// chunks of ChunkSize bytes in the order they are asked for, whatever their size: the objects of
// one element, made one after the other as a document is built (the element, its external
// object, its references and data, its components and deleters), lie side by side in one or two
// pages, and work that walks the document in element order walks memory in order. A freed block
// goes into its chunk's free list of its size and is among the first handed out again for that
// size (within a chunk the most recently freed first, so a warm one); nothing is merged, so freeing touches the freed
// block and its chunk's header only, however long ago the block was made. A chunk whose last
// block comes back is given back at once, so a document's storage leaves with it (the chunk
// blocks are handed out from stays until another takes its place). Larger blocks come from the
// general heap.
//
// Like the rest of the host's object model, the storage is used from the thread that drives the
// model only. Under AddressSanitizer every block comes from the general heap, so that the
// sanitizer sees each object on its own; so does a build with ORRA_HOST_STORAGE_FROM_HEAP on, for
// a heap profiler that names each object's allocation site.
#include <cstddef>
#include <new>

namespace orra
{
    class HostAllocator
    {
    public:
        static constexpr size_t ChunkSize = 16384;
        static constexpr size_t Granule = 16;
        static constexpr size_t LargestPooled = 256;

        // Never null (throws std::bad_alloc when the heap has no room, as operator new does).
        static void* Allocate(size_t size);
        // size: as given to Allocate.
        static void Release(void* block, size_t size) noexcept;

        // Chunks held now, and blocks handed out from them and not given back.
        static size_t GetChunkCount();
        static size_t GetPooledBlockCount();
    };

    // A standard allocator over the host's storage, for the lists the host keeps per element
    // (the regenerator's index and records): small lists come from its chunks like the objects.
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
        // No form that answers null instead of throwing: a throwing constructor's block could not be
        // given back by size. Callers that want null catch std::bad_alloc.
        static void* operator new(size_t size) { return HostAllocator::Allocate(size); }
        static void operator delete(void* block, size_t size) noexcept { HostAllocator::Release(block, size); }

    protected:
        HostAllocated() = default;
        ~HostAllocated() = default;
    };
}
