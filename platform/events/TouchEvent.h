/*
 * Touch event that identifies its contact by number, so that simultaneous touches can be told
 * apart.
 */
#pragma once

#include <cstdint>

#include "platform/events/Event.h"

namespace platform {

class TouchEvent : public Event {
public:
    static constexpr const char* TOUCH_BEGIN = "touchBegin";
    static constexpr const char* TOUCH_END = "touchEnd";
    static constexpr const char* TOUCH_MOVE = "touchMove";

    // Takes only the contact's identity; the sender fills in the other fields afterwards,
    // otherwise positions stay 0 and pressure and sizes stay 1.
    explicit TouchEvent(std::string type_, bool bubbles_ = true, bool cancelable_ = false,
                        int32_t touchPointID_ = 0, bool isPrimaryTouchPoint_ = false)
        : Event(std::move(type_), bubbles_, cancelable_),
          touchPointID(touchPointID_),
          isPrimaryTouchPoint(isPrimaryTouchPoint_) {}

    int32_t touchPointID = 0;
    bool isPrimaryTouchPoint = false;
    double localX = 0;
    double localY = 0;
    double stageX = 0;
    double stageY = 0;
    double pressure = 1;
    double sizeX = 1;
    double sizeY = 1;
};

}  // namespace platform
