/*
 * Wraps a screen's entry and exit in transitions that run in a substate. On exit, switchTo starts
 * the out-transition and returns false; when the effect reports its end, finishTransOut sets
 * transOutFinished and runs the stored exit callback, which requests the switch again, and
 * switchTo now agrees. On entry, create starts the in-transition, whose end closes the substate.
 * The skip flags are static, so they apply to whichever screen reaches them next.
 */
#include "engine/addons/transition/FlxTransitionableState.h"

#include "engine/addons/transition/Transition.h"
#include "engine/core/FlxG.h"
#include "platform/Trace.h"

namespace flixel::addons::transition {

TransitionDataPtr FlxTransitionableState::defaultTransIn;
TransitionDataPtr FlxTransitionableState::defaultTransOut;
bool FlxTransitionableState::skipNextTransIn = false;
bool FlxTransitionableState::skipNextTransOut = false;

FlxTransitionableState::FlxTransitionableState(TransitionDataPtr in, TransitionDataPtr out)
    : FlxState(0),
      transIn(in ? std::move(in) : defaultTransIn),
      transOut(out ? std::move(out) : defaultTransOut) {}

FlxTransitionableState::~FlxTransitionableState() = default;

void FlxTransitionableState::resetDefaults() {
    defaultTransIn = nullptr;
    defaultTransOut = nullptr;
    skipNextTransIn = false;
    skipNextTransOut = false;
}

void FlxTransitionableState::destroy() {
    FlxState::destroy();
    // Records may be shared with other screens, so only the references are dropped; clearing
    // _onExit also releases the next state held by its lambda.
    transIn = nullptr;
    transOut = nullptr;
    _onExit = nullptr;
}

void FlxTransitionableState::create() {
    FlxState::create();
    transitionIn();
}

bool FlxTransitionableState::switchTo(const std::shared_ptr<FlxState>& nextState) {
    if (!get_hasTransOut()) return true;
    if (!_exiting) transitionToState(nextState);
    return transOutFinished;
}

void FlxTransitionableState::transitionToState(const std::shared_ptr<FlxState>& nextState) {
    // Set before the transition starts, so that repeated switchTo calls do not restart it and
    // finishTransOut leaves the covering substate open.
    _exiting = true;
    transitionOut([nextState] { FlxG::switchState(nextState); });
    if (skipNextTransOut) {
        skipNextTransOut = false;
        // A record of an unknown kind has finished already.
        if (!transOutFinished) finishTransOut();
    }
}

std::shared_ptr<Transition> FlxTransitionableState::createTransition(const TransitionDataPtr& data) {
    if (!data || !data->type) return nullptr;
    if (*data->type == "fade" || *data->type == "tiles") return std::make_shared<Transition>(data);
    return nullptr;
}

void FlxTransitionableState::transitionOut(std::function<void()> onExit) {
    _onExit = std::move(onExit);
    if (!get_hasTransOut()) {
        if (_onExit) _onExit();
        return;
    }
    std::shared_ptr<Transition> trans = createTransition(transOut);
    if (!trans) {
        TRACE("out-transition of unknown type \"" + transOut->type.value_or("null") +
              "\": switching at once");
        finishTransOut();
        return;
    }
    // Tiles are built showing "full", so they are emptied before the substate opens; otherwise
    // they would hide the screen before the cover has begun.
    trans->setStatus(TransitionStatus::EMPTY);
    openSubState(trans);
    trans->set_finishCallback([this] { finishTransOut(); });
    trans->start(TransitionStatus::IN);
}

void FlxTransitionableState::finishTransOut() {
    transOutFinished = true;
    if (!_exiting) closeSubState();
    if (_onExit) {
        // A copy is run, because the switch may destroy this state and clear _onExit during the
        // call.
        std::function<void()> exit = _onExit;
        exit();
    }
}

void FlxTransitionableState::transitionIn() {
    // Tested before the skip flag, so a screen without an in-transition leaves the flag set for a
    // later one.
    if (!get_hasTransIn()) return;
    if (skipNextTransIn) {
        skipNextTransIn = false;
        finishTransIn();
        return;
    }
    std::shared_ptr<Transition> trans = createTransition(transIn);
    if (!trans) {
        TRACE("in-transition of unknown type \"" + transIn->type.value_or("null") + "\": skipped");
        finishTransIn();
        return;
    }
    trans->setStatus(TransitionStatus::FULL);
    openSubState(trans);
    trans->set_finishCallback([this] { finishTransIn(); });
    trans->start(TransitionStatus::OUT);
}

void FlxTransitionableState::finishTransIn() {
    closeSubState();
}

}  // namespace flixel::addons::transition
