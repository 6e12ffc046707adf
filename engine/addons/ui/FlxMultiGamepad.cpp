/*
 * Answers button questions for one controller: the three press and release checks pass a state to
 * buttonState, while combos and forbiddens go through anyHeld.
 */
#include "engine/addons/ui/FlxMultiGamepad.h"

#include "engine/input/FlxInput.h"
#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/FlxGamepadButton.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"

namespace flixel::addons::ui {

using input::FlxInputState;
using input::gamepad::FlxGamepadInputID;

FlxMultiGamepad::FlxMultiGamepad(std::shared_ptr<input::gamepad::FlxGamepad> gamepad_, int32_t input_,
                                 Inputs combos_, Inputs forbiddens_)
    : gamepad(std::move(gamepad_)) {
    // These fields belong to the base class, so they cannot stand in the initializer list.
    input = input_;
    combos = std::move(combos_);
    forbiddens = std::move(forbiddens_);
}

void FlxMultiGamepad::destroy() {
    FlxBaseMultiInput::destroy();
    gamepad = nullptr;
}

bool FlxMultiGamepad::buttonState(int32_t state) const {
    if (!gamepad) return false;
    if (input == FlxGamepadInputID::ANY) return gamepad->anyButton(state);
    // NONE negates ANY: asked for JUST_PRESSED, it holds while anyButton finds no fresh press.
    if (input == FlxGamepadInputID::NONE) return !gamepad->anyButton(state);
    // Without a mapping raw is -1 and fails the range check below, which also keeps an outside ID
    // from indexing buttons.
    const int32_t raw = gamepad->mapping ? gamepad->mapping->getRawID(input) : -1;
    if (raw < 0 || raw >= static_cast<int32_t>(gamepad->buttons.size())) return false;
    const auto& button = gamepad->buttons[static_cast<size_t>(raw)];
    return button && button->hasState(state);
}

bool FlxMultiGamepad::anyHeld(const Inputs& ids) const {
    return ids && gamepad->checkButtonArrayState(*ids, FlxInputState::PRESSED);
}

bool FlxMultiGamepad::checkJustPressed() const {
    return buttonState(FlxInputState::JUST_PRESSED);
}

bool FlxMultiGamepad::checkJustReleased() const {
    return buttonState(FlxInputState::JUST_RELEASED);
}

bool FlxMultiGamepad::checkPressed() const {
    return buttonState(FlxInputState::PRESSED);
}

// Absent combos count as nothing held, so checkCombos(false) then succeeds and checkCombos(true)
// fails.
bool FlxMultiGamepad::checkCombos(bool value) const {
    return gamepad && value == anyHeld(combos);
}

bool FlxMultiGamepad::checkForbiddens(bool value) const {
    return gamepad && value == anyHeld(forbiddens);
}

}  // namespace flixel::addons::ui
