/*
 * Declares a controller-bound chord whose main input is read by buttonState and whose modifiers
 * are read by anyHeld, both open to subclasses.
 */
#pragma once

#include <memory>

#include "engine/addons/ui/FlxBaseMultiInput.h"

namespace flixel::input::gamepad {
class FlxGamepad;
}

namespace flixel::addons::ui {

// A gamepad button chord on one controller. Without a controller every answer is false.
class FlxMultiGamepad : public FlxBaseMultiInput {
public:
    // Shared ownership; destroy drops this reference, and the checks answer false from then on.
    std::shared_ptr<input::gamepad::FlxGamepad> gamepad;

    FlxMultiGamepad(std::shared_ptr<input::gamepad::FlxGamepad> gamepad, int32_t input,
                    Inputs combos = std::nullopt, Inputs forbiddens = std::nullopt);

    void destroy() override;
    bool checkJustPressed() const override;
    bool checkJustReleased() const override;
    bool checkPressed() const override;
    bool checkCombos(bool value) const override;
    bool checkForbiddens(bool value) const override;

protected:
    bool buttonState(int32_t state) const;
    // Dereferences gamepad without a test, so callers must check it first.
    bool anyHeld(const Inputs& ids) const;
};

}  // namespace flixel::addons::ui
