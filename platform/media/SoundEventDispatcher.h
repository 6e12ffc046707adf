#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/media/SoundEvent.h"

namespace platform {

// Listener lists of the sound classes. Listeners are called on the main thread only (the audio
// mixer's update delivers what the audio thread reported).
class SoundEventDispatcher {
public:
    using Listener = std::function<void(SoundEvent&)>;

    virtual ~SoundEventDispatcher() = default;

    // Returns an id for removeEventListener.
    int addEventListener(const std::string& type, Listener listener);
    void removeEventListener(const std::string& type, int id);
    bool hasEventListener(const std::string& type) const;
    // Calls the listeners of the event's type in the order they were added; a listener removed
    // by an earlier one in the same dispatch is not called.
    void dispatchEvent(SoundEvent& event);

private:
    struct Entry {
        int id;
        std::string type;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace platform
