/*
 * Event type that carries the full-screen flags along with the base event data.
 */
#pragma once

#include "platform/events/Event.h"

namespace platform {

class FullScreenEvent : public Event {
public:
    // Same string as Event::FULLSCREEN, so listeners registered under either constant receive it.
    static constexpr const char* FULL_SCREEN = "fullScreen";

    FullScreenEvent(std::string type_, bool bubbles_ = false, bool cancelable_ = false,
                    bool fullScreen_ = false, bool interactive_ = false)
        : Event(std::move(type_), bubbles_, cancelable_),
          fullScreen(fullScreen_),
          interactive(interactive_) {}

    bool fullScreen = false;
    bool interactive = false;
};

}  // namespace platform
