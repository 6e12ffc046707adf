/*
 * Counts elapsed time into loops in two steps: update advances the counters and marks the end,
 * while onLoopFinished takes an ended timer out of its manager and runs the callback. The manager
 * is held weakly, and _inManager keeps a running timer from being added twice.
 */
#include "engine/util/FlxTimer.h"

#include <cmath>
#include <cstdlib>

#include "engine/util/FlxTimerManager.h"

namespace flixel::util {

std::shared_ptr<FlxTimerManager> FlxTimer::globalManager;

FlxTimer::FlxTimer(const std::shared_ptr<FlxTimerManager>& manager_)
    : manager(manager_ ? manager_ : globalManager) {}

void FlxTimer::destroy() {
    onComplete = nullptr;
}

FlxTimer& FlxTimer::start(double time_, Callback onComplete_, int32_t loops_) {
    if (auto m = manager.lock(); m && !_inManager) {
        m->add(shared_from_this());
        _inManager = true;
    }
    active = true;
    finished = false;
    this->time = std::fabs(time_);
    this->loops = loops_ < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(loops_)) : loops_;
    this->onComplete = std::move(onComplete_);
    _timeCounter = 0;
    _loopsCounter = 0;
    return *this;
}

FlxTimer& FlxTimer::reset(double newTime) {
    if (newTime < 0) newTime = time;
    return start(newTime, onComplete, loops);
}

void FlxTimer::cancel() {
    finished = true;
    active = false;
    if (auto m = manager.lock(); m && _inManager) {
        m->remove(shared_from_this());
        _inManager = false;
    }
}

void FlxTimer::update(double elapsed) {
    _timeCounter += elapsed;
    // One long update can cover several loops: with a period of 0.5, an elapsed 1.25 counts two
    // and carries 0.25 over.
    while (_timeCounter >= time && active && !finished) {
        _timeCounter -= time;
        ++_loopsCounter;
        if (loops > 0 && _loopsCounter >= loops) finished = true;
        // A period of 0 without end would never leave this loop: count one loop per update.
        if (time <= 0 && loops == 0) break;
    }
}

void FlxTimer::onLoopFinished() {
    // Cancelling comes before the callback, so a callback that calls start finds _inManager false
    // and the timer is added again.
    if (finished) cancel();
    if (onComplete) {
        // A copy: the callback may restart, destroy or replace this timer's callback.
        Callback callback = onComplete;
        callback(*this);
    }
}

}  // namespace flixel::util
