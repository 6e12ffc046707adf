#pragma once

#include <string>

#include "platform/events/Event.h"

namespace platform {

// Text typed by the user (after keyboard layout and input methods), dispatched on the stage.
class TextEvent : public Event {
public:
    static constexpr const char* TEXT_INPUT = "textInput";

    explicit TextEvent(std::string type_, bool bubbles_ = true, bool cancelable_ = false,
                       std::string text_ = "")
        : Event(std::move(type_), bubbles_, cancelable_), text(std::move(text_)) {}

    // UTF-8.
    std::string text;
};

}  // namespace platform
