#pragma once

#include <functional>

namespace platform {

// Work handed to the main thread from any thread (finished loads, network results). The frame
// loop runs what is pending once per frame, before "enterFrame"; tests call runPending themselves.
class MainThread {
public:
    static void post(std::function<void()> task);
    // Runs the tasks posted so far, in order; tasks they post wait for the next call. Returns how
    // many ran.
    static int runPending();
    // Drops every pending task.
    static void clear();
};

}  // namespace platform
