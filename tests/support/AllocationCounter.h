#pragma once

// Counts the heap allocations one thread makes through operator new, in every build: the test
// program replaces the global allocation operators (tests/support/CountingNew.h, included by one
// source file of the program), which report here. The GL driver's own allocations are left out,
// as tests/platform/gl/WarmFrameAllocationTest.cpp does.

#include <dlfcn.h>
#include <execinfo.h>
#include <pthread.h>

#include <atomic>
#include <cstring>

namespace testsupport {

class AllocationCounter {
public:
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
    // Called by the replaced operator new for every allocation.
    static void noteAllocation() {
        if (!counting().load(std::memory_order_relaxed) || !pthread_equal(pthread_self(), thread())) return;
        thread_local bool inside = false;  // the driver check may allocate itself
        if (inside) return;
        inside = true;
        const bool ours = !calledFromDriver();
        inside = false;
        if (ours) count().fetch_add(1, std::memory_order_relaxed);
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
};

}  // namespace testsupport
