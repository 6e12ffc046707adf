#pragma once

#include <cstdint>

#include "platform/events/Event.h"

namespace platform {

// Mouse events are dispatched on the stage; stageX/stageY are in stage pixels, localX/localY in
// the target's own space (the same as stage pixels for the stage).
class MouseEvent : public Event {
public:
    static constexpr const char* CLICK = "click";
    static constexpr const char* DOUBLE_CLICK = "doubleClick";
    static constexpr const char* MIDDLE_CLICK = "middleClick";
    static constexpr const char* MIDDLE_MOUSE_DOWN = "middleMouseDown";
    static constexpr const char* MIDDLE_MOUSE_UP = "middleMouseUp";
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* MOUSE_OUT = "mouseOut";
    static constexpr const char* MOUSE_OVER = "mouseOver";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* MOUSE_WHEEL = "mouseWheel";
    static constexpr const char* RIGHT_CLICK = "rightClick";
    static constexpr const char* RIGHT_MOUSE_DOWN = "rightMouseDown";
    static constexpr const char* RIGHT_MOUSE_UP = "rightMouseUp";

    explicit MouseEvent(std::string type_, bool bubbles_ = true, bool cancelable_ = false, double localX_ = 0,
                        double localY_ = 0)
        : Event(std::move(type_), bubbles_, cancelable_), localX(localX_), localY(localY_) {}

    double localX = 0;
    double localY = 0;
    double stageX = 0;
    double stageY = 0;
    // Wheel steps, positive away from the user; 0 for other events.
    int32_t delta = 0;
    bool buttonDown = false;
    bool ctrlKey = false;
    bool altKey = false;
    bool shiftKey = false;
    int32_t clickCount = 0;
};

}  // namespace platform
