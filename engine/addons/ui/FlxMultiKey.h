/*
 * Declares a keyboard chord that stores no keyboard pointer of its own, so each check reads the
 * state current at the call.
 */
#pragma once

#include "engine/addons/ui/FlxBaseMultiInput.h"

namespace flixel::addons::ui {

// A key chord, read through FlxG.keys.
class FlxMultiKey : public FlxBaseMultiInput {
public:
    explicit FlxMultiKey(int32_t input, Inputs combos = std::nullopt, Inputs forbiddens = std::nullopt);

    bool checkJustPressed() const override;
    bool checkJustReleased() const override;
    bool checkPressed() const override;
    bool checkCombos(bool value) const override;
    bool checkForbiddens(bool value) const override;
};

}  // namespace flixel::addons::ui
