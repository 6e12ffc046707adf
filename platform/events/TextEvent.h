#pragma once

#include <string>

#include "platform/events/Event.h"

namespace platform {

// Text typed by the user (after keyboard layout and input methods), dispatched on the stage.
class TextEvent : public Event {
public:
    static constexpr const char* TEXT_INPUT = "textInput";

    explicit TextEvent(std::string type, bool bubbles = true, bool cancelable = false, std::string text = "")
        : Event(std::move(type), bubbles, cancelable), text(std::move(text)) {}

    // UTF-8.
    std::string text;
};

}  // namespace platform
