/*
 * Reads a key chord from the global keyboard: the main key goes through status and the modifier
 * lists through anyHeld, and both answer false while FlxG::keys is null.
 */
#include "engine/addons/ui/FlxMultiKey.h"

#include "engine/core/FlxG.h"
#include "engine/input/FlxInput.h"
#include "engine/input/keyboard/FlxKeyboard.h"

namespace flixel::addons::ui {

using input::FlxInputState;

namespace {

bool status(int32_t key, int32_t state) {
    return FlxG::keys && FlxG::keys->checkStatus(key, state);
}

bool anyHeld(const FlxBaseMultiInput::Inputs& keys) {
    return FlxG::keys && keys && FlxG::keys->checkKeyArrayState(*keys, FlxInputState::PRESSED);
}

}  // namespace

FlxMultiKey::FlxMultiKey(int32_t input_, Inputs combos_, Inputs forbiddens_) {
    input = input_;
    combos = std::move(combos_);
    forbiddens = std::move(forbiddens_);
}

bool FlxMultiKey::checkJustPressed() const {
    return status(input, FlxInputState::JUST_PRESSED);
}

bool FlxMultiKey::checkJustReleased() const {
    return status(input, FlxInputState::JUST_RELEASED);
}

bool FlxMultiKey::checkPressed() const {
    return status(input, FlxInputState::PRESSED);
}

// A missing keyboard or absent combos count as nothing held, so checkCombos(false) is then true
// and checkCombos(true) false.
bool FlxMultiKey::checkCombos(bool value) const {
    return value == anyHeld(combos);
}

bool FlxMultiKey::checkForbiddens(bool value) const {
    return value == anyHeld(forbiddens);
}

}  // namespace flixel::addons::ui
