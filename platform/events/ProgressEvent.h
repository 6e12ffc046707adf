#pragma once

#include <string>

#include "platform/events/Event.h"

namespace platform {

// Loading progress: bytes loaded so far of the total expected.
class ProgressEvent : public Event {
public:
    static constexpr const char* PROGRESS = "progress";

    explicit ProgressEvent(std::string type, bool bubbles = false, bool cancelable = false,
                           double bytesLoaded = 0, double bytesTotal = 0)
        : Event(std::move(type), bubbles, cancelable), bytesLoaded(bytesLoaded), bytesTotal(bytesTotal) {}

    double bytesLoaded = 0;
    double bytesTotal = 0;
};

}  // namespace platform
