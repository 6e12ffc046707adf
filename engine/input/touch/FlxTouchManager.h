#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/input/IFlxInputManager.h"
#include "engine/input/touch/FlxTouch.h"
#include "platform/events/EventDispatcher.h"

namespace platform {
class Stage;
class TouchEvent;
}  // namespace platform

namespace flixel::input::touch {

// The touch input, FlxG::touches: one FlxTouch per finger, fed by the stage's "touchBegin",
// "touchEnd" and "touchMove" events. A lifted finger stays listed for two more steps (one just
// released, one released) and is retired at the start of the third, to be reused by the next new
// finger. Every release adds a swipe to FlxG::swipes.
class FlxTouchManager : public IFlxInputManager {
public:
    using TouchPtr = std::shared_ptr<FlxTouch>;

    // The simultaneous touch points the platform reports; 0 before the first manager. Only
    // informational: every finger is tracked.
    static int32_t maxTouchPoints;

    std::vector<TouchPtr> list;
    std::vector<TouchPtr> _inactiveTouches;
    std::unordered_map<int32_t, TouchPtr> _touchesCache;

    FlxTouchManager();
    ~FlxTouchManager() override;

    TouchPtr getByID(int32_t touchPointID) const;
    TouchPtr getFirst() const { return list.empty() ? nullptr : list.front(); }
    // Every active touch in that state, written into `into` after emptying it (a new list when null).
    std::shared_ptr<std::vector<TouchPtr>> justStarted(
        std::shared_ptr<std::vector<TouchPtr>> into = nullptr) const;
    std::shared_ptr<std::vector<TouchPtr>> justReleased(
        std::shared_ptr<std::vector<TouchPtr>> into = nullptr) const;

    TouchPtr add(const TouchPtr& touch);
    // A touch for a new finger: the most recently retired one, or a new one. x and y in stage pixels.
    TouchPtr recycle(int32_t x, int32_t y, int32_t pointID);

    void handleTouchBegin(const platform::TouchEvent& event);
    void handleTouchEnd(const platform::TouchEvent& event);
    void handleTouchMove(const platform::TouchEvent& event);

    void update() override;
    void reset() override;
    void onFocus() override {}
    void onFocusLost() override { reset(); }
    void destroy() override;

private:
    std::shared_ptr<std::vector<TouchPtr>> inState(int32_t state,
                                                   std::shared_ptr<std::vector<TouchPtr>> into) const;

    platform::Stage* _stage = nullptr;
    struct Listener {
        const char* type;
        platform::ListenerId id;
    };
    std::vector<Listener> _listeners;
    // The listeners reach the manager through this cell, cleared by the destructor (the stage may
    // outlive the manager, or go first at exit).
    std::shared_ptr<FlxTouchManager*> _self;
    bool _destroyed = false;
};

}  // namespace flixel::input::touch
