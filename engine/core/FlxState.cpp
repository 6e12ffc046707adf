/*
 * Runs one screen together with the sub-state it may hold. A request to open or close does no work
 * by itself: it is stored and flagged, and tryUpdate carries it out through resetSubState, after
 * this state's own update and before the sub-state's. Drawing and updating both recurse into the
 * sub-state, so sub-states opened from sub-states form a chain.
 */
#include "engine/core/FlxState.h"

#include "engine/core/FlxG.h"
#include "engine/core/FlxSubState.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/frontEnds/InputFrontEnd.h"

namespace flixel {

FlxState::FlxState(int32_t maxSize) : group::FlxTypedGroup<FlxBasic>(maxSize) {}

FlxState::~FlxState() = default;

void FlxState::create() {}

void FlxState::draw() {
    if (persistentDraw || !subState) group::FlxTypedGroup<FlxBasic>::draw();
    if (subState) subState->draw();
}

void FlxState::openSubState(FlxSubStatePtr requested) {
    _requestSubStateReset = true;
    _requestedSubState = std::move(requested);
}

void FlxState::closeSubState() {
    // A close asked for after an open in the same step wins: the pending open is dropped.
    _requestedSubState = nullptr;
    _requestSubStateReset = true;
}

bool FlxState::switchTo(const std::shared_ptr<FlxState>&) {
    return true;
}

void FlxState::onResize(int32_t, int32_t) {}
void FlxState::onFocus() {}
void FlxState::onFocusLost() {}

uint32_t FlxState::get_bgColor() const {
    return FlxG::cameras->get_bgColor();
}

uint32_t FlxState::set_bgColor(uint32_t value) {
    return FlxG::cameras->set_bgColor(value);
}

util::FlxSignal1<FlxSubStatePtr>& FlxState::get_subStateOpened() {
    // Made on first use, so a state that nobody listens to has no signal; hence the null tests
    // before dispatch and destroy.
    if (!_subStateOpened) _subStateOpened = std::make_unique<util::FlxSignal1<FlxSubStatePtr>>();
    return *_subStateOpened;
}

util::FlxSignal1<FlxSubStatePtr>& FlxState::get_subStateClosed() {
    if (!_subStateClosed) _subStateClosed = std::make_unique<util::FlxSignal1<FlxSubStatePtr>>();
    return *_subStateClosed;
}

void FlxState::destroy() {
    if (_subStateOpened) _subStateOpened->destroy();
    if (_subStateClosed) _subStateClosed->destroy();
    if (subState) {
        // Moved out first, so subState is already null while the sub-state tears itself down.
        FlxSubStatePtr sub = std::move(subState);
        subState = nullptr;
        sub->destroy();
    }
    _requestedSubState = nullptr;
    group::FlxTypedGroup<FlxBasic>::destroy();
}

void FlxState::tryUpdate(double elapsed) {
    if (persistentUpdate || !subState) update(elapsed);
    if (_requestSubStateReset) {
        // Cleared before the reset, so a request raised while the new sub-state is being created
        // stays flagged for the next step.
        _requestSubStateReset = false;
        resetSubState();
    }
    // Tested again after the reset: a sub-state opened just now gets its first update in this same
    // step.
    if (subState) subState->tryUpdate(elapsed);
}

void FlxState::resetSubState() {
    // Opening the sub-state that is already open would close (and destroy) it only to reopen a
    // dead screen; it stays open as it is.
    if (_requestedSubState && _requestedSubState == subState) {
        _requestedSubState = nullptr;
        return;
    }
    if (subState) {
        FlxSubStatePtr closing = subState;
        if (closing->closeCallback) closing->closeCallback();
        if (_subStateClosed) _subStateClosed->dispatch(closing);
        if (destroySubStates) closing->destroy();
    }
    subState = _requestedSubState;
    _requestedSubState = nullptr;
    if (subState) {
        FlxSubStatePtr opened = subState;
        if (!persistentUpdate) FlxG::inputs->onStateSwitch();
        opened->_parentState = std::static_pointer_cast<FlxState>(weak_from_this().lock());
        // A sub-state kept by destroySubStates = false and opened again skips create(), but its
        // openCallback still runs.
        if (!opened->_created) {
            opened->_created = true;
            opened->create();
        }
        if (opened->openCallback) opened->openCallback();
        if (_subStateOpened) _subStateOpened->dispatch(opened);
    }
}

}  // namespace flixel
