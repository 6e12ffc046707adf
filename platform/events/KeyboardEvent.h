#pragma once

#include <cstdint>

#include "platform/events/Event.h"

namespace platform {

// keyCode uses the kit's numbering (letters 65-90, digits 48-57, arrows 37-40, F1 112 ...);
// charCode is the key's unmodified character, the same on key-down and key-up.
class KeyboardEvent : public Event {
public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

    explicit KeyboardEvent(std::string type_, bool bubbles_ = true, bool cancelable_ = false,
                           uint32_t charCode_ = 0, uint32_t keyCode_ = 0, int32_t keyLocation_ = 0,
                           bool ctrlKey_ = false, bool altKey_ = false, bool shiftKey_ = false)
        : Event(std::move(type_), bubbles_, cancelable_),
          charCode(charCode_),
          keyCode(keyCode_),
          keyLocation(keyLocation_),
          ctrlKey(ctrlKey_),
          altKey(altKey_),
          shiftKey(shiftKey_) {}

    uint32_t charCode = 0;
    uint32_t keyCode = 0;
    int32_t keyLocation = 0;
    bool ctrlKey = false;
    bool altKey = false;
    bool shiftKey = false;
    bool commandKey = false;
    // An auto-repeated key-down of a key already held; gameplay ignores these.
    bool repeat = false;
};

}  // namespace platform
