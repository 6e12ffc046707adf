#pragma once

// Replaces the global allocation operators of a test program with ones that report each
// allocation to testsupport::AllocationCounter (as tools/bench/CountingNew.h does for the
// benchmarks). Include it in exactly one source file of the program.

#include <cstdlib>
#include <new>

#include "tests/support/AllocationCounter.h"

void* operator new(std::size_t n) {
    testsupport::AllocationCounter::noteAllocation();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    testsupport::AllocationCounter::noteAllocation();
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void* operator new[](std::size_t n, const std::nothrow_t& tag) noexcept {
    return operator new(n, tag);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
