#pragma once

#include <string>

#include "platform/events/Event.h"

namespace platform {

// Loading progress: bytes loaded so far of the total expected.
class ProgressEvent : public Event {
public:
    static constexpr const char* PROGRESS = "progress";

    explicit ProgressEvent(std::string type_, bool bubbles_ = false, bool cancelable_ = false,
                           double bytesLoaded_ = 0, double bytesTotal_ = 0)
        : Event(std::move(type_), bubbles_, cancelable_),
          bytesLoaded(bytesLoaded_),
          bytesTotal(bytesTotal_) {}

    double bytesLoaded = 0;
    double bytesTotal = 0;
};

}  // namespace platform
