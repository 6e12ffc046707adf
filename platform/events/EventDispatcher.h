#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/events/Event.h"

namespace platform {

// Listeners are std::function values, which cannot be compared, so addEventListener returns a
// token that removeEventListener takes instead of the listener itself.
using ListenerId = uint64_t;
using EventListener = std::function<void(Event&)>;

// Keeps listeners per event type, highest priority first, equal priorities in the order added.
// Listeners may add or remove listeners (also their own) while an event is being dispatched: a
// removed listener is not called again, one added during a dispatch runs from the next dispatch on.
//
// Every dispatcher with an "enterFrame" listener is also known to the frame loop, which raises
// "enterFrame" on all of them once per frame whether or not they are on the display list.
class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher();

    ListenerId addEventListener(const std::string& type, EventListener listener, bool useCapture = false,
                                int32_t priority = 0, bool useWeakReference = false);
    // Removes the listener with this token from `type`; unknown tokens are ignored.
    void removeEventListener(const std::string& type, ListenerId id);
    // Removes every listener of the type.
    void removeEventListeners(const std::string& type);
    bool hasEventListener(const std::string& type) const;

    // Sends the event to this object's listeners (a display object also bubbles it to its parents
    // when the event bubbles). Returns false when a listener prevented the default action.
    virtual bool dispatchEvent(Event& event);

    // Raises "enterFrame" on every dispatcher listening for it, in the order they first listened.
    static void broadcastEnterFrame();

protected:
    // Calls this object's own listeners of event.type with currentTarget = this. Returns false
    // when a listener destroyed this object (then nothing of it may be touched any more).
    bool invokeListeners(Event& event);

private:
    struct Entry {
        std::string type;
        ListenerId id = 0;
        int32_t priority = 0;
        std::shared_ptr<EventListener> listener;
        bool removed = false;
    };
    void compact();
    void updateEnterFrameRegistration();

    std::vector<Entry> entries_;
    // Cleared by the destructor, so a dispatch notices when a listener destroyed the object.
    std::shared_ptr<bool> alive_;
    int dispatchDepth_ = 0;
    bool needsCompact_ = false;
    bool inEnterFrameRegistry_ = false;
};

}  // namespace platform
