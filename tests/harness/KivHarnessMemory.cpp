/*
 * Answers how many heap bytes are in use, in one of two ways chosen when compiling. With
 * AddressSanitizer the question goes to its runtime and the global operators stay untouched.
 * Otherwise the operators are replaced: the new forms end in Allocate and the delete forms in
 * Release, which add to and subtract from one atomic counter that HeapInUse reads. Memory taken
 * straight from malloc is not counted.
 */
#include "KivHarnessMemory.h"

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's runtime answers this (declared here: its header does not come with g++).
extern "C" size_t __sanitizer_get_current_allocated_bytes();

namespace kivharness
{
    size_t HeapInUse() { return __sanitizer_get_current_allocated_bytes(); }
}
#else
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
    // Constant initialization makes the counter ready before static constructors that allocate.
    // Relaxed order is enough because it is only a sum and guards no other data.
    std::atomic<size_t> g_bytesInUse{0};

    void* Allocate(std::size_t size, std::size_t alignment)
    {
        // operator new must return a pointer that is not null even for size 0, while malloc(0) may
        // return null, which would look like a failure here.
        if (size == 0)
            size = 1;
        // The size is rounded up to a multiple of the alignment for aligned_alloc: 100 bytes at
        // alignment 64 give 163 / 64 * 64 = 128.
        void* block = alignment <= alignof(std::max_align_t)
                          ? std::malloc(size)
                          : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
        if (block != nullptr)
            g_bytesInUse.fetch_add(malloc_usable_size(block), std::memory_order_relaxed);
        return block;
    }

    void* AllocateOrThrow(std::size_t size, std::size_t alignment)
    {
        void* block = Allocate(size, alignment);
        if (block == nullptr)
            throw std::bad_alloc();
        return block;
    }

    void Release(void* block) noexcept
    {
        if (block == nullptr)
            return;
        // Has to come before free, while the block can still be asked for its size. It is the same
        // measure Allocate added, so the two cancel out.
        g_bytesInUse.fetch_sub(malloc_usable_size(block), std::memory_order_relaxed);
        // free accepts blocks of both malloc and aligned_alloc, so one Release serves the plain
        // and the aligned forms.
        std::free(block);
    }

    constexpr std::size_t kPlain = alignof(std::max_align_t);
}

namespace kivharness
{
    size_t HeapInUse() { return g_bytesInUse.load(std::memory_order_relaxed); }
}

void* operator new(std::size_t size) { return AllocateOrThrow(size, kPlain); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size, kPlain); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, kPlain); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, kPlain); }
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
// The size passed in is ignored, since the counter works with usable sizes and not requested ones.
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Release(block); }
void operator delete(void* block, std::align_val_t) noexcept { Release(block); }
void operator delete[](void* block, std::align_val_t) noexcept { Release(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { Release(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { Release(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { Release(block); }
#endif
