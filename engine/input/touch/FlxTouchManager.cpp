/*
 * Turns stage touch events into FlxTouch objects and reuses those objects. Begin, end and move
 * events find a finger by its id in _touchesCache and change it at once; update later steps the
 * listed touches and retires those already RELEASED. An active touch sits in both list and
 * _touchesCache, a retired one in _inactiveTouches, so code that retires a touch has to change all
 * three together.
 */
#include "engine/input/touch/FlxTouchManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FlxG.h"
#include "platform/display/Stage.h"
#include "platform/events/TouchEvent.h"
#include "platform/ui/Multitouch.h"

namespace flixel::input::touch {

int32_t FlxTouchManager::maxTouchPoints = 0;

namespace {
// Truncates toward zero, so 12.9 gives 12 and -0.5 gives 0. The clamp comes before the cast
// because converting an out-of-range double to int32_t is undefined behaviour.
int32_t stagePixel(double v) {
    return std::isfinite(v) ? static_cast<int32_t>(std::trunc(std::clamp(v, -2147483648.0, 2147483647.0)))
                            : 0;
}
}  // namespace

FlxTouchManager::FlxTouchManager() : _self(std::make_shared<FlxTouchManager*>(this)) {
    maxTouchPoints = platform::Multitouch::maxTouchPoints();
    _stage = FlxG::get_stage();
    if (!_stage) return;
    // The listeners hold the cell weakly, so they do not keep it alive, and lock fails once the
    // manager's own reference is gone.
    std::weak_ptr<FlxTouchManager*> self = _self;
    auto listen = [this, self](const char* type,
                               void (FlxTouchManager::*handler)(const platform::TouchEvent&)) {
        platform::ListenerId id = _stage->addEventListener(type, [self, handler](platform::Event& e) {
            auto cell = self.lock();
            if (!cell || !*cell) return;
            if (auto* touch = dynamic_cast<platform::TouchEvent*>(&e)) ((**cell).*handler)(*touch);
        });
        _listeners.push_back({type, id});
    };
    listen(platform::TouchEvent::TOUCH_BEGIN, &FlxTouchManager::handleTouchBegin);
    listen(platform::TouchEvent::TOUCH_END, &FlxTouchManager::handleTouchEnd);
    listen(platform::TouchEvent::TOUCH_MOVE, &FlxTouchManager::handleTouchMove);
}

FlxTouchManager::~FlxTouchManager() {
    // The stage may already be gone at exit; the cleared cell silences the listeners left on it.
    *_self = nullptr;
}

FlxTouchManager::TouchPtr FlxTouchManager::getByID(int32_t touchPointID) const {
    auto it = _touchesCache.find(touchPointID);
    return it == _touchesCache.end() ? nullptr : it->second;
}

std::shared_ptr<std::vector<FlxTouchManager::TouchPtr>> FlxTouchManager::inState(
    int32_t state, std::shared_ptr<std::vector<TouchPtr>> into) const {
    if (into)
        into->clear();
    else
        into = std::make_shared<std::vector<TouchPtr>>();
    for (const TouchPtr& t : list)
        if (t->input && t->input->current == state) into->push_back(t);
    return into;
}

std::shared_ptr<std::vector<FlxTouchManager::TouchPtr>> FlxTouchManager::justStarted(
    std::shared_ptr<std::vector<TouchPtr>> into) const {
    return inState(FlxInputState::JUST_PRESSED, std::move(into));
}

std::shared_ptr<std::vector<FlxTouchManager::TouchPtr>> FlxTouchManager::justReleased(
    std::shared_ptr<std::vector<TouchPtr>> into) const {
    return inState(FlxInputState::JUST_RELEASED, std::move(into));
}

FlxTouchManager::TouchPtr FlxTouchManager::add(const TouchPtr& touch) {
    list.push_back(touch);
    _touchesCache[touch->get_touchPointID()] = touch;
    return touch;
}

FlxTouchManager::TouchPtr FlxTouchManager::recycle(int32_t x, int32_t y, int32_t pointID) {
    if (!_inactiveTouches.empty()) {
        TouchPtr touch = std::move(_inactiveTouches.back());
        _inactiveTouches.pop_back();
        touch->recycle(x, y, pointID);
        return add(touch);
    }
    return add(std::make_shared<FlxTouch>(x, y, pointID));
}

void FlxTouchManager::handleTouchBegin(const platform::TouchEvent& event) {
    if (_destroyed) return;
    const int32_t x = stagePixel(event.stageX), y = stagePixel(event.stageY);
    TouchPtr touch = getByID(event.touchPointID);
    // An id that is still listed, such as one reused before its old touch is retired, moves that
    // touch instead of adding a second one under the same key.
    if (touch)
        touch->setXY(x, y);
    else
        touch = recycle(x, y, event.touchPointID);
    touch->input->press();
}

void FlxTouchManager::handleTouchEnd(const platform::TouchEvent& event) {
    if (_destroyed) return;
    if (TouchPtr touch = getByID(event.touchPointID)) touch->input->release();
}

void FlxTouchManager::handleTouchMove(const platform::TouchEvent& event) {
    if (_destroyed) return;
    if (TouchPtr touch = getByID(event.touchPointID))
        touch->setXY(stagePixel(event.stageX), stagePixel(event.stageY));
}

void FlxTouchManager::update() {
    // Goes from the back so that erasing does not shift entries still to be visited: with three
    // touches and index 1 retired, the one at 2 slides to 1 but has already been handled.
    for (size_t i = list.size(); i-- > 0;) {
        TouchPtr& touch = list[i];
        // Tested before stepping, so a touch that becomes RELEASED in this pass stays listed until
        // the next one.
        if (touch->input->current == FlxInputState::RELEASED) {
            touch->input->reset();
            // Has to come before the move below, which leaves touch null and its id out of reach.
            _touchesCache.erase(touch->get_touchPointID());
            _inactiveTouches.push_back(std::move(touch));
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            touch->update();
        }
    }
}

// Retires touches without stepping them, so a finger still down adds no swipe and its later move
// and end events find nothing.
void FlxTouchManager::reset() {
    _touchesCache.clear();
    for (TouchPtr& touch : list) {
        touch->input->reset();
        _inactiveTouches.push_back(std::move(touch));
    }
    // The loop moved the pointers out, so list holds only nulls until this clear.
    list.clear();
}

void FlxTouchManager::destroy() {
    // Later touch events find nothing: the manager is empty and stays so.
    for (TouchPtr& t : list) t->destroy();
    for (TouchPtr& t : _inactiveTouches) t->destroy();
    list.clear();
    _inactiveTouches.clear();
    _touchesCache.clear();
    _destroyed = true;
}

}  // namespace flixel::input::touch
