/*
 * Keeps listeners in the order they were added and calls those whose type matches an event, all
 * with the same event object, so a later listener sees what an earlier one changed.
 */
#include "platform/media/SoundEventDispatcher.h"

#include <algorithm>

namespace platform {

int SoundEventDispatcher::addEventListener(const std::string& type, Listener listener) {
    if (!listener) return 0;
    const int id = nextId_++;
    listeners_.push_back({id, type, std::move(listener)});
    return id;
}

void SoundEventDispatcher::removeEventListener(const std::string& type, int id) {
    std::erase_if(listeners_, [&](const Entry& e) { return e.id == id && e.type == type; });
}

bool SoundEventDispatcher::hasEventListener(const std::string& type) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [&](const Entry& e) { return e.type == type; });
}

void SoundEventDispatcher::dispatchEvent(SoundEvent& event) {
    // Only ids are collected, because a listener may change the list while it runs: one added
    // meanwhile waits for the next event, and one removed before its turn is skipped.
    std::vector<int> ids;
    for (const Entry& e : listeners_)
        if (e.type == event.type) ids.push_back(e.id);
    for (int id : ids) {
        auto it =
            std::find_if(listeners_.begin(), listeners_.end(), [&](const Entry& e) { return e.id == id; });
        if (it == listeners_.end()) continue;
        // A copy, so the listener may remove itself while it runs.
        Listener listener = it->listener;
        listener(event);
    }
}

}  // namespace platform
