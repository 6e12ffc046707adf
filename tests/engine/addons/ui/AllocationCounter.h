#pragma once

// Counts heap allocations made on one thread through the sanitizer's allocator hooks (the tests
// are built with the sanitizers; without them `available()` is false and the test is skipped).
// The GL driver's own allocations are left out, as tests/platform/gl/WarmFrameAllocationTest.cpp
// does.

#include <dlfcn.h>
#include <execinfo.h>
#include <pthread.h>

#include <atomic>
#include <cstddef>
#include <cstring>

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*))
    __attribute__((weak));

namespace uitest {

class AllocationCounter {
public:
    // The hooks are installed once per program; false without the sanitizer runtime.
    static bool available() {
        if (__sanitizer_install_malloc_and_free_hooks == nullptr) return false;
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
        return installed;
    }
    // Starts counting on the calling thread.
    static void start() {
        void* warm[4];
        backtrace(warm, 4);  // loads the unwinder before counting starts
        thread() = pthread_self();
        count() = 0;
        counting() = true;
    }
    // Stops counting and answers the allocations since `start`.
    static long stop() {
        counting() = false;
        return count().load();
    }

private:
    static std::atomic<bool>& counting() {
        static std::atomic<bool> value{false};
        return value;
    }
    static std::atomic<long>& count() {
        static std::atomic<long> value{0};
        return value;
    }
    static pthread_t& thread() {
        static pthread_t value;
        return value;
    }
    static bool calledFromDriver() {
        void* frames[24];
        const int n = backtrace(frames, 24);
        for (int i = 0; i < n; ++i) {
            Dl_info info;
            if (dladdr(frames[i], &info) == 0 || info.dli_fname == nullptr) continue;
            const char* f = info.dli_fname;
            if (std::strstr(f, "_dri.so") || std::strstr(f, "libGL") || std::strstr(f, "libgallium") ||
                std::strstr(f, "libLLVM") || std::strstr(f, "libglapi") || std::strstr(f, "libEGL"))
                return true;
        }
        return false;
    }
    static void onMalloc(const volatile void*, size_t) {
        if (!counting().load(std::memory_order_relaxed) || !pthread_equal(pthread_self(), thread())) return;
        counting() = false;
        const bool ours = !calledFromDriver();
        counting() = true;
        if (ours) count().fetch_add(1, std::memory_order_relaxed);
    }
    static void onFree(const volatile void*) {}
};

}  // namespace uitest
