#pragma once

#include <string>

namespace platform {

class EventDispatcher;

// Base of every event the display list and the stage dispatch. Events are values created by the
// sender and passed by reference to the listeners, which may downcast to the concrete type.
class Event {
public:
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* ADDED = "added";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* CHANGE = "change";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* EXIT_FRAME = "exitFrame";
    static constexpr const char* FULLSCREEN = "fullScreen";
    static constexpr const char* MOUSE_LEAVE = "mouseLeave";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* RENDER = "render";
    static constexpr const char* RESIZE = "resize";
    static constexpr const char* SOUND_COMPLETE = "soundComplete";

    explicit Event(std::string type_, bool bubbles_ = false, bool cancelable_ = false)
        : type(std::move(type_)), bubbles(bubbles_), cancelable(cancelable_) {}
    virtual ~Event() = default;

    std::string type;
    bool bubbles = false;
    bool cancelable = false;
    // Set by dispatchEvent: the object the event was sent to and the one whose listeners run now.
    EventDispatcher* target = nullptr;
    EventDispatcher* currentTarget = nullptr;

    // Stops the event from reaching further objects (listeners of the current object still run).
    void stopPropagation() { propagationStopped_ = true; }
    // Stops the event at once, also for the remaining listeners of the current object.
    void stopImmediatePropagation() {
        propagationStopped_ = true;
        immediatePropagationStopped_ = true;
    }
    void preventDefault() {
        if (cancelable) defaultPrevented_ = true;
    }
    bool isDefaultPrevented() const { return defaultPrevented_; }
    bool propagationStopped() const { return propagationStopped_; }
    bool immediatePropagationStopped() const { return immediatePropagationStopped_; }

private:
    bool propagationStopped_ = false;
    bool immediatePropagationStopped_ = false;
    bool defaultPrevented_ = false;
};

}  // namespace platform
