/*
 * Stores listeners by priority and runs them so that they may add or remove listeners, or destroy
 * the dispatcher, in the middle of a dispatch. While a dispatch runs, entries are only marked or
 * appended, and the outermost one tidies up when it ends. Dispatchers with an enterFrame listener
 * also sit in a shared registry, which defers its own cleanup in the same way during a broadcast.
 */
#include "platform/events/EventDispatcher.h"

#include <algorithm>

namespace platform {

namespace {

// Shared by all dispatchers, so a token from one never matches an entry of another; counting
// starts at 1, above the default id of 0.
ListenerId nextListenerId = 1;

// Dispatchers with "enterFrame" listeners, in the order they first listened. During a broadcast a
// leaving dispatcher only clears its slot, so the walk over the list stays valid.
struct EnterFrameRegistry {
    std::vector<EventDispatcher*> members;
    // Counts nested broadcasts; holes are erased only when the outermost one ends.
    int broadcastDepth = 0;
    bool hasHoles = false;
};

// Never destroyed: display objects held by static objects leave it during exit.
EnterFrameRegistry& registry() {
    static auto* r = new EnterFrameRegistry();
    return *r;
}

}  // namespace

EventDispatcher::~EventDispatcher() {
    // Tells any invokeListeners still on the call stack that its object is gone; alive_ is null if
    // no listener was ever added.
    if (alive_) *alive_ = false;
    if (inEnterFrameRegistry_) {
        auto& r = registry();
        auto it = std::find(r.members.begin(), r.members.end(), this);
        if (it != r.members.end()) {
            if (r.broadcastDepth > 0) {
                *it = nullptr;
                r.hasHoles = true;
            } else {
                r.members.erase(it);
            }
        }
    }
}

// The two unnamed flags, capture and weak reference, have no effect.
ListenerId EventDispatcher::addEventListener(const std::string& type, EventListener listener, bool,
                                             int32_t priority, bool) {
    // Created with the first listener, so a dispatcher with entries has a flag for invokeListeners
    // to check.
    if (!alive_) alive_ = std::make_shared<bool>(true);
    ListenerId id = nextListenerId++;
    Entry entry{type, id, priority, std::make_shared<EventListener>(std::move(listener)), false};
    if (dispatchDepth_ > 0) {
        // Keep indices of the running dispatch stable: append, and sort into place afterwards.
        entries_.push_back(std::move(entry));
        needsCompact_ = true;
    } else {
        // Inserts before the first lower priority: adding 3 to 5, 3, 0 gives 5, 3, 3, 0 with the
        // new one third.
        auto pos = std::find_if(entries_.begin(), entries_.end(),
                                [&](const Entry& e) { return e.priority < priority; });
        entries_.insert(pos, std::move(entry));
    }
    updateEnterFrameRegistration();
    return id;
}

// Both token and type must match. An entry marked during a dispatch no longer counts for
// hasEventListener, so the enterFrame registration is dropped at once.
void EventDispatcher::removeEventListener(const std::string& type, ListenerId id) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.id == id && e.type == type && !e.removed) {
            if (dispatchDepth_ > 0) {
                e.removed = true;
                needsCompact_ = true;
            } else {
                entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
            }
            break;
        }
    }
    updateEnterFrameRegistration();
}

void EventDispatcher::removeEventListeners(const std::string& type) {
    for (Entry& e : entries_) {
        if (e.type == type) e.removed = true;
    }
    needsCompact_ = true;
    if (dispatchDepth_ == 0) compact();
    updateEnterFrameRegistration();
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    for (const Entry& e : entries_) {
        if (!e.removed && e.type == type) return true;
    }
    return false;
}

// After the listeners run only the event is read, since one of them may have destroyed this
// object.
bool EventDispatcher::dispatchEvent(Event& event) {
    event.target = this;
    invokeListeners(event);
    return !event.isDefaultPrevented();
}

bool EventDispatcher::invokeListeners(Event& event) {
    event.currentTarget = this;
    if (entries_.empty()) return true;
    // A local copy keeps the flag readable after the object and its alive_ member are destroyed.
    const std::shared_ptr<bool> alive = alive_;
    ++dispatchDepth_;
    // Only listeners present when the dispatch began run; the vector does not reorder meanwhile.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].removed || entries_[i].type != event.type) continue;
        // Hold the listener: it may add listeners and so move the entries.
        std::shared_ptr<EventListener> listener = entries_[i].listener;
        (*listener)(event);
        // Leaves without lowering dispatchDepth_, which no longer exists.
        if (!*alive) return false;
        if (event.immediatePropagationStopped()) break;
    }
    --dispatchDepth_;
    if (dispatchDepth_ == 0 && needsCompact_) compact();
    return true;
}

// Must run only at depth 0, as it moves entries. The stable sort keeps equal priorities in the
// order added: 5, 0 with an appended 3 becomes 5, 3, 0.
void EventDispatcher::compact() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.removed; }),
                   entries_.end());
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.priority > b.priority; });
    needsCompact_ = false;
}

void EventDispatcher::updateEnterFrameRegistration() {
    bool wants = hasEventListener(Event::ENTER_FRAME);
    if (wants == inEnterFrameRegistry_) return;
    auto& r = registry();
    if (wants) {
        // A dispatcher that leaves and rejoins during a broadcast lands past the count taken at
        // its start, so that broadcast does not reach it again.
        r.members.push_back(this);
    } else {
        auto it = std::find(r.members.begin(), r.members.end(), this);
        if (it != r.members.end()) {
            if (r.broadcastDepth > 0) {
                *it = nullptr;
                r.hasHoles = true;
            } else {
                r.members.erase(it);
            }
        }
    }
    inEnterFrameRegistry_ = wants;
}

void EventDispatcher::broadcastEnterFrame() {
    auto& r = registry();
    ++r.broadcastDepth;
    const size_t count = r.members.size();
    for (size_t i = 0; i < count; ++i) {
        // Indexed and read afresh each time, because listeners may grow the vector or clear later
        // slots.
        EventDispatcher* d = r.members[i];
        if (d == nullptr) continue;
        // A new event for each dispatcher keeps a stopped propagation from carrying over to the
        // next.
        Event event(Event::ENTER_FRAME);
        d->dispatchEvent(event);
    }
    --r.broadcastDepth;
    if (r.broadcastDepth == 0 && r.hasHoles) {
        r.members.erase(std::remove(r.members.begin(), r.members.end(), nullptr), r.members.end());
        r.hasHoles = false;
    }
}

}  // namespace platform
