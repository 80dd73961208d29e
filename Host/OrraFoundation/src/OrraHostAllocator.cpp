#include "OrraHostAllocated.h"

#include <cstdint>

namespace orra
{
#if defined(__SANITIZE_ADDRESS__) || defined(ORRA_HOST_STORAGE_FROM_HEAP)
    void* HostAllocator::Allocate(size_t size) { return ::operator new(size); }
    void HostAllocator::Release(void* block, size_t) noexcept { ::operator delete(block); }
    size_t HostAllocator::GetChunkCount() { return 0; }
    size_t HostAllocator::GetPooledBlockCount() { return 0; }
#else
    namespace
    {
        constexpr size_t ClassCount = HostAllocator::LargestPooled / HostAllocator::Granule;

        struct FreeBlock
        {
            FreeBlock* Next;
        };

        // The head of every chunk; its blocks follow from HeaderSize on, of any class, in the
        // order they were first handed out.
        struct Chunk
        {
            char* Bump;
            uint32_t Live;
            // Bit c: the chunk is in class c's list (it got a free block of class c since it was last
            // found without one).
            uint32_t Listed;
            FreeBlock* Free[ClassCount];
            Chunk* Prev[ClassCount];
            Chunk* Next[ClassCount];
        };

        constexpr size_t HeaderSize =
            (sizeof(Chunk) + HostAllocator::Granule - 1) / HostAllocator::Granule * HostAllocator::Granule;
        static_assert(ClassCount <= 32, "a class's bit fits the chunk's listed mask");
        static_assert(HeaderSize * 16 <= HostAllocator::ChunkSize, "the header is a small part of its chunk");

        struct Storage
        {
            // Per class, the chunks that got a free block of it, the one that got its first most
            // recently first.
            Chunk* WithFree[ClassCount] = {};
            // Where blocks no free list offers are handed out; kept, even empty, until another
            // takes its place.
            Chunk* Current = nullptr;
            size_t Chunks = 0;
            size_t Blocks = 0;
        };

        // Initialised as a constant, before any code runs (objects are made while libraries
        // load), and with nothing to destroy (objects are destroyed while the process ends).
        Storage g_storage;

        Storage& TheStorage() { return g_storage; }

        char* Start(Chunk* chunk) { return reinterpret_cast<char*>(chunk) + HeaderSize; }
        char* End(Chunk* chunk) { return reinterpret_cast<char*>(chunk) + HostAllocator::ChunkSize; }

        void Reset(Chunk* chunk)
        {
            chunk->Bump = Start(chunk);
            chunk->Live = 0;
            chunk->Listed = 0;
            for (size_t c = 0; c < ClassCount; ++c)
                chunk->Free[c] = nullptr;
        }

        void List(Storage& storage, Chunk* chunk, size_t c)
        {
            chunk->Prev[c] = nullptr;
            chunk->Next[c] = storage.WithFree[c];
            if (storage.WithFree[c] != nullptr)
                storage.WithFree[c]->Prev[c] = chunk;
            storage.WithFree[c] = chunk;
            chunk->Listed |= uint32_t(1) << c;
        }

        void Unlist(Storage& storage, Chunk* chunk, size_t c)
        {
            if (chunk->Prev[c] != nullptr)
                chunk->Prev[c]->Next[c] = chunk->Next[c];
            else
                storage.WithFree[c] = chunk->Next[c];
            if (chunk->Next[c] != nullptr)
                chunk->Next[c]->Prev[c] = chunk->Prev[c];
            chunk->Listed &= ~(uint32_t(1) << c);
        }

        size_t ClassOf(size_t size) { return (size + HostAllocator::Granule - 1) / HostAllocator::Granule - 1; }

        inline __attribute__((always_inline)) void* TakeBlock(size_t size) noexcept
        {
            Storage& storage = TheStorage();
            const size_t c = ClassOf(size);
            // A block freed before, the most recently freed first. A chunk leaves the class's list
            // only when it is found without one (so that a block freed and taken again and again
            // moves nothing).
            for (Chunk* chunk = storage.WithFree[c]; chunk != nullptr; chunk = storage.WithFree[c])
            {
                if (FreeBlock* block = chunk->Free[c])
                {
                    chunk->Free[c] = block->Next;
                    ++chunk->Live;
                    ++storage.Blocks;
                    return block;
                }
                Unlist(storage, chunk, c);
            }
            // Otherwise the next one of the current chunk, after every block handed out so far.
            const size_t blockSize = (c + 1) * HostAllocator::Granule;
            Chunk* chunk = storage.Current;
            if (chunk == nullptr || chunk->Bump + blockSize > End(chunk))
            {
                void* memory =
                    ::operator new(HostAllocator::ChunkSize, std::align_val_t(HostAllocator::ChunkSize), std::nothrow);
                if (memory == nullptr)
                    return nullptr;
                chunk = static_cast<Chunk*>(memory);
                Reset(chunk);
                ++storage.Chunks;
                // The chunk before goes once its last block comes back (at once, if none lives).
                Chunk* previous = storage.Current;
                storage.Current = chunk;
                if (previous != nullptr && previous->Live == 0)
                {
                    for (uint32_t listed = previous->Listed; listed != 0; listed &= listed - 1)
                        Unlist(storage, previous, static_cast<size_t>(__builtin_ctz(listed)));
                    ::operator delete(static_cast<void*>(previous), std::align_val_t(HostAllocator::ChunkSize));
                    --storage.Chunks;
                }
            }
            void* block = chunk->Bump;
            chunk->Bump += blockSize;
            ++chunk->Live;
            ++storage.Blocks;
            return block;
        }
    }

    void* HostAllocator::Allocate(size_t size)
    {
        if (size > LargestPooled)
            return ::operator new(size);
        void* block = TakeBlock(size == 0 ? 1 : size);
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
        Chunk* chunk = reinterpret_cast<Chunk*>(reinterpret_cast<uintptr_t>(block) & ~uintptr_t(ChunkSize - 1));
        --storage.Blocks;
        if (--chunk->Live == 0 && chunk != storage.Current)
        {
            // Its free blocks leave every list, and the chunk goes (the current one stays, with
            // its free blocks, for what comes next).
            for (uint32_t listed = chunk->Listed; listed != 0; listed &= listed - 1)
                Unlist(storage, chunk, static_cast<size_t>(__builtin_ctz(listed)));
            ::operator delete(static_cast<void*>(chunk), std::align_val_t(ChunkSize));
            --storage.Chunks;
            return;
        }
        const size_t c = ClassOf(size);
        FreeBlock* freed = static_cast<FreeBlock*>(block);
        freed->Next = chunk->Free[c];
        chunk->Free[c] = freed;
        // A chunk that had no free block of the class goes first in the class's list, so that the
        // next block of the class is a recently freed one.
        if ((chunk->Listed & (uint32_t(1) << c)) == 0)
            List(storage, chunk, c);
    }

    size_t HostAllocator::GetChunkCount() { return TheStorage().Chunks; }
    size_t HostAllocator::GetPooledBlockCount() { return TheStorage().Blocks; }
#endif
}
