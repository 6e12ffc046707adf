/*
 * Keeps a list of timers and moves it forward in two passes: update first advances the running
 * timers, then calls back those that completed a loop, so a callback sees the whole list at the
 * same step. The constructor also ties clear to the preStateSwitch signal, and destroy unties it.
 */
#include "engine/util/FlxTimerManager.h"

#include "engine/core/FlxG.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/util/FlxArrayUtil.h"
#include "engine/util/FlxTimer.h"

namespace flixel::util {

namespace {

// Built from the manager and the method, so destroy can name the listener again without having
// stored its id.
FlxListenerId clearListenerId(FlxTimerManager* manager) {
    return FlxListenerId::bound(manager, &FlxTimerManager::clear);
}

}  // namespace

FlxTimerManager::FlxTimerManager() : _self(std::make_shared<FlxTimerManager*>(this)) {
    visible = false;
    if (FlxG::signals) {
        FlxSignal::Listener listener;
        std::weak_ptr<FlxTimerManager*> self = _self;
        listener.function = [self] {
            if (auto p = self.lock()) (*p)->clear();
        };
        listener.id = clearListenerId(this);
        FlxG::signals->preStateSwitch.add(std::move(listener));
        _listening = true;
    }
}

FlxTimerManager::~FlxTimerManager() = default;

void FlxTimerManager::destroy() {
    clear();
    if (_listening && FlxG::signals) FlxG::signals->preStateSwitch.remove(clearListenerId(this));
    _listening = false;
    FlxBasic::destroy();
}

void FlxTimerManager::update(double elapsed) {
    _loopedTimers.clear();
    for (size_t i = 0; i < _timers.size(); ++i) {
        const std::shared_ptr<FlxTimer>& timer = _timers[i];
        if (timer->active && !timer->finished && timer->time >= 0) {
            // A changed counter means a loop was passed; a timer is listed once however far the
            // counter moved.
            int32_t before = timer->_loopsCounter;
            timer->update(elapsed);
            if (before != timer->_loopsCounter) _loopedTimers.push_back(timer);
        }
    }
    // Callbacks run after every timer was advanced; they may start, cancel or clear timers.
    std::vector<std::shared_ptr<FlxTimer>> looped;
    looped.swap(_loopedTimers);
    for (size_t i = 0; i < looped.size(); ++i) looped[i]->onLoopFinished();
    looped.clear();
    // Hands the emptied vector back, so its capacity serves the next step.
    if (_loopedTimers.empty()) _loopedTimers.swap(looped);
}

// Does not look for duplicates: a timer listed twice would be advanced twice per step.
void FlxTimerManager::add(const std::shared_ptr<FlxTimer>& timer) {
    _timers.push_back(timer);
}

void FlxTimerManager::remove(const std::shared_ptr<FlxTimer>& timer) {
    FlxArrayUtil::fastSplice(_timers, timer);
}

void FlxTimerManager::completeAll() {
    std::vector<std::shared_ptr<FlxTimer>> timersToFinish;
    // Collected first, because callbacks may change _timers during the run. Timers with loops at 0
    // are left out.
    for (const auto& timer : _timers)
        if (timer->loops > 0 && timer->active) timersToFinish.push_back(timer);
    for (const auto& timer : timersToFinish) {
        // Bounded by the loops left, so a callback that restarts its timer cannot loop forever.
        for (int32_t left = timer->get_loopsLeft(); !timer->finished && left > 0; --left) {
            timer->update(timer->get_timeLeft());
            timer->onLoopFinished();
        }
    }
}

void FlxTimerManager::clear() {
    // Dropped timers are no longer listed, so starting one again must list it again.
    for (const auto& timer : _timers) timer->_inManager = false;
    FlxArrayUtil::clearArray(_timers);
}

// The reference points into the list, so a function that changes the list must copy the pointer
// first.
void FlxTimerManager::forEach(const std::function<void(const std::shared_ptr<FlxTimer>&)>& function) {
    for (size_t i = 0; i < _timers.size(); ++i) function(_timers[i]);
}

}  // namespace flixel::util
