#include "OrraHostAllocated.h"

#include <cstdint>

namespace orra
{
#if defined(__SANITIZE_ADDRESS__)
    void* HostAllocator::Allocate(size_t size) { return ::operator new(size); }
    void* HostAllocator::TryAllocate(size_t size) noexcept { return ::operator new(size, std::nothrow); }
    void HostAllocator::Release(void* block, size_t) noexcept { ::operator delete(block); }
    size_t HostAllocator::GetSlabCount() { return 0; }
    size_t HostAllocator::GetPooledBlockCount() { return 0; }
#else
    namespace
    {
        struct FreeBlock
        {
            FreeBlock* Next;
        };

        // The head of every slab; its blocks follow from HeaderSize on.
        struct Slab
        {
            FreeBlock* Free;
            char* Bump;
            Slab* Prev;
            Slab* Next;
            uint32_t Live;
            uint32_t BlockSize;
            // In its class's list of slabs with a block to hand out.
            bool Listed;
        };

        constexpr size_t HeaderSize = 64;
        static_assert(sizeof(Slab) <= HeaderSize, "the slab header fits before the first block");
        constexpr size_t ClassCount = HostAllocator::LargestPooled / HostAllocator::Granule;

        struct SizeClass
        {
            // Slabs with a free block or room not handed out yet, the most recently used first.
            Slab* Available = nullptr;
        };

        // Empty slabs kept for the next class that needs one, so that an object made and
        // destroyed over and over alone in its class does not take a slab from the heap and give
        // it back every time; at most this many (a few pages), whatever the document's size.
        constexpr size_t KeptEmptySlabs = 4;

        struct Storage
        {
            SizeClass Classes[ClassCount];
            void* Empty[KeptEmptySlabs] = {};
            size_t EmptyCount = 0;
            size_t Slabs = 0;
            size_t Blocks = 0;
        };

        Storage& TheStorage()
        {
            // Made on first use (objects are made while libraries load) and never destroyed
            // (objects are destroyed while the process ends).
            static Storage* s_storage = new Storage();
            return *s_storage;
        }

        bool IsFull(const Slab* slab)
        {
            return slab->Free == nullptr &&
                   slab->Bump + slab->BlockSize > reinterpret_cast<const char*>(slab) + HostAllocator::SlabSize;
        }

        void Unlist(SizeClass& sizeClass, Slab* slab)
        {
            if (slab->Prev != nullptr)
                slab->Prev->Next = slab->Next;
            else
                sizeClass.Available = slab->Next;
            if (slab->Next != nullptr)
                slab->Next->Prev = slab->Prev;
            slab->Prev = slab->Next = nullptr;
            slab->Listed = false;
        }

        void ListFirst(SizeClass& sizeClass, Slab* slab)
        {
            slab->Prev = nullptr;
            slab->Next = sizeClass.Available;
            if (sizeClass.Available != nullptr)
                sizeClass.Available->Prev = slab;
            sizeClass.Available = slab;
            slab->Listed = true;
        }

        void* TakeBlock(size_t size) noexcept
        {
            Storage& storage = TheStorage();
            const size_t index = (size + HostAllocator::Granule - 1) / HostAllocator::Granule - 1;
            SizeClass& sizeClass = storage.Classes[index];
            Slab* slab = sizeClass.Available;
            if (slab == nullptr)
            {
                void* memory = storage.EmptyCount > 0
                                   ? storage.Empty[--storage.EmptyCount]
                                   : ::operator new(HostAllocator::SlabSize, std::align_val_t(HostAllocator::SlabSize),
                                                    std::nothrow);
                if (memory == nullptr)
                    return nullptr;
                slab = static_cast<Slab*>(memory);
                slab->Free = nullptr;
                slab->Bump = static_cast<char*>(memory) + HeaderSize;
                slab->Live = 0;
                slab->BlockSize = static_cast<uint32_t>((index + 1) * HostAllocator::Granule);
                ListFirst(sizeClass, slab);
                ++storage.Slabs;
            }
            void* block;
            if (slab->Free != nullptr)
            {
                block = slab->Free;
                slab->Free = slab->Free->Next;
            }
            else
            {
                block = slab->Bump;
                slab->Bump += slab->BlockSize;
            }
            ++slab->Live;
            ++storage.Blocks;
            if (IsFull(slab))
                Unlist(sizeClass, slab);
            return block;
        }
    }

    void* HostAllocator::TryAllocate(size_t size) noexcept
    {
        if (size == 0)
            size = 1;
        if (size > LargestPooled)
            return ::operator new(size, std::nothrow);
        return TakeBlock(size);
    }

    void* HostAllocator::Allocate(size_t size)
    {
        if (size > LargestPooled)
            return ::operator new(size);
        void* block = TryAllocate(size);
        if (block == nullptr)
            throw std::bad_alloc();
        return block;
    }

    void HostAllocator::Release(void* block, size_t size) noexcept
    {
        if (block == nullptr)
            return;
        if (size == 0)
            size = 1;
        if (size > LargestPooled)
        {
            ::operator delete(block);
            return;
        }
        Storage& storage = TheStorage();
        Slab* slab = reinterpret_cast<Slab*>(reinterpret_cast<uintptr_t>(block) & ~uintptr_t(SlabSize - 1));
        SizeClass& sizeClass = storage.Classes[slab->BlockSize / Granule - 1];
        FreeBlock* freed = static_cast<FreeBlock*>(block);
        freed->Next = slab->Free;
        slab->Free = freed;
        --slab->Live;
        --storage.Blocks;
        if (slab->Live == 0)
        {
            if (slab->Listed)
                Unlist(sizeClass, slab);
            --storage.Slabs;
            if (storage.EmptyCount < KeptEmptySlabs)
                storage.Empty[storage.EmptyCount++] = slab;
            else
                ::operator delete(static_cast<void*>(slab), std::align_val_t(SlabSize));
            return;
        }
        if (!slab->Listed)
            ListFirst(sizeClass, slab);
    }

    size_t HostAllocator::GetSlabCount() { return TheStorage().Slabs; }
    size_t HostAllocator::GetPooledBlockCount() { return TheStorage().Blocks; }
#endif
}
