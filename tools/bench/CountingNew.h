#pragma once

// Replaces the global allocation operators of a benchmark program with counting ones:
// `gAllocations` is the number of C++ heap allocations made so far, on any thread, and
// `gLiveBlocks` / `gLiveBytes` the blocks and their usable bytes not yet freed (so a block's free
// takes back what its allocation counted). Include it in the program's one source file.

#include <malloc.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

inline std::atomic<int64_t> gAllocations{0};
inline std::atomic<int64_t> gLiveBlocks{0};
inline std::atomic<int64_t> gLiveBytes{0};

namespace counting_new {
inline void* counted(void* p) {
    if (p) {
        gAllocations.fetch_add(1, std::memory_order_relaxed);
        gLiveBlocks.fetch_add(1, std::memory_order_relaxed);
        gLiveBytes.fetch_add(static_cast<int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
    }
    return p;
}
inline void release(void* p) noexcept {
    if (!p) return;
    gLiveBlocks.fetch_sub(1, std::memory_order_relaxed);
    gLiveBytes.fetch_sub(static_cast<int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
    std::free(p);
}
}  // namespace counting_new

void* operator new(std::size_t n) {
    if (void* p = counting_new::counted(std::malloc(n ? n : 1))) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return counting_new::counted(std::malloc(n ? n : 1));
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void* operator new[](std::size_t n, const std::nothrow_t& tag) noexcept {
    return operator new(n, tag);
}
void operator delete(void* p) noexcept {
    counting_new::release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    counting_new::release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    counting_new::release(p);
}
void operator delete[](void* p) noexcept {
    counting_new::release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    counting_new::release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    counting_new::release(p);
}
