#include "engine/effects/FlxFlicker.h"

#include <vector>

#include "engine/core/FlxG.h"
#include "engine/core/FlxObject.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/util/FlxTimer.h"

namespace flixel::effects {

namespace {
constexpr uintptr_t kStateSwitchKey = 0x464C4B52;  // "FLKR"
}

util::FlxPool<FlxFlicker>& FlxFlicker::_pool() {
    static util::FlxPool<FlxFlicker> pool;
    return pool;
}

std::unordered_map<const FlxObject*, std::shared_ptr<FlxFlicker>>& FlxFlicker::_boundObjects() {
    static std::unordered_map<const FlxObject*, std::shared_ptr<FlxFlicker>> bound;
    return bound;
}

void FlxFlicker::listenForStateSwitch() {
    // The signal ignores a second add of the same keyed listener; the signals object may have been
    // made anew by a game reset, so this runs at every start.
    if (FlxG::signals)
        FlxG::signals->preStateSwitch.add(
            util::FlxSignal::Listener(&_boundObjects(), kStateSwitchKey, [] { onStateSwitch(); }));
}

void FlxFlicker::onStateSwitch() {
    // The timer manager drops every timer at a switch, so no running flicker would ever end:
    // release them all instead of leaving them registered with their objects.
    std::vector<std::shared_ptr<FlxFlicker>> running;
    running.reserve(_boundObjects().size());
    for (auto& [object, flicker] : _boundObjects()) running.push_back(flicker);
    for (auto& flicker : running) {
        if (flicker->timer) flicker->timer->cancel();
        flicker->release();
    }
    _boundObjects().clear();
}

void FlxFlicker::resetAll() {
    for (auto& [object, flicker] : _boundObjects()) {
        if (flicker->timer) flicker->timer->cancel();
        flicker->destroy();
    }
    _boundObjects().clear();
    _pool().clear();
}

FlxFlicker* FlxFlicker::flicker(const std::shared_ptr<FlxObject>& object, double duration, double interval,
                                bool endVisibility, bool forceRestart, Callback completionCallback,
                                Callback progressCallback) {
    if (!object) return nullptr;
    auto& bound = _boundObjects();
    if (auto it = bound.find(object.get()); it != bound.end()) {
        if (!forceRestart) return it->second.get();
        stopFlickering(object.get());
    }
    if (interval <= 0) interval = FlxG::elapsed;
    std::shared_ptr<FlxFlicker> flicker = _pool().get();
    flicker->start(object, duration, interval, endVisibility, std::move(completionCallback),
                   std::move(progressCallback));
    bound[object.get()] = flicker;
    listenForStateSwitch();
    return flicker.get();
}

bool FlxFlicker::isFlickering(const FlxObject* object) {
    return _boundObjects().count(object) != 0;
}

void FlxFlicker::stopFlickering(const FlxObject* object) {
    auto& bound = _boundObjects();
    auto it = bound.find(object);
    if (it == bound.end()) return;
    std::shared_ptr<FlxFlicker> flicker = it->second;
    flicker->stop();
}

void FlxFlicker::start(const std::shared_ptr<FlxObject>& obj, double dur, double inter, bool endVis,
                       Callback completion, Callback progress) {
    ++_generation;
    object = obj;
    duration = dur;
    interval = inter;
    completionCallback = std::move(completion);
    progressCallback = std::move(progress);
    endVisibility = endVis;
    // A duration shorter than the interval (or 0) gives 0 loops: the timer repeats until
    // stopFlickering. The ratio is clamped so NaN or a huge ratio converts defined.
    double ratio = interval > 0 ? duration / interval : 0;
    int32_t loops = 0;
    if (ratio >= 2147483647.0)
        loops = 2147483647;
    else if (ratio >= 1)
        loops = static_cast<int32_t>(ratio);
    timer = std::make_shared<util::FlxTimer>();
    timer->start(
        interval, [this](util::FlxTimer& t) { flickerProgress(t); }, loops);
}

void FlxFlicker::flickerProgress(util::FlxTimer& t) {
    if (!object) return;
    object->set_visible(!object->visible);
    if (progressCallback) {
        Callback progress = progressCallback;
        progress(*this);
    }
    if (t.loops > 0 && t.get_elapsedLoops() == t.loops) {
        const uint32_t generation = _generation;
        if (object) object->set_visible(endVisibility);
        if (completionCallback) {
            Callback completion = completionCallback;
            completion(*this);
        }
        // A callback that stopped this flicker released it already; one that started it afresh
        // (same pooled object) must keep it running.
        if (generation == _generation && object) release();
    }
}

void FlxFlicker::stop() {
    if (timer) timer->cancel();
    if (object) object->set_visible(true);
    release();
}

void FlxFlicker::release() {
    auto& bound = _boundObjects();
    std::shared_ptr<FlxFlicker> self;
    if (object) {
        auto it = bound.find(object.get());
        if (it != bound.end() && it->second.get() == this) {
            self = it->second;
            bound.erase(it);
        }
    }
    if (self) _pool().put(self);
}

void FlxFlicker::destroy() {
    object = nullptr;
    if (timer) timer->onComplete = nullptr;
    timer = nullptr;
    completionCallback = nullptr;
    progressCallback = nullptr;
}

}  // namespace flixel::effects
