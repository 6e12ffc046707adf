#pragma once

#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"

namespace flixel::input::gamepad::mappings {

// A left Joy-Con held alone: its direction buttons are the face buttons, its one stick the left stick. The
// capture button has a raw id but no logical one.
class SwitchJoyconLeftMapping : public FlxGamepadMapping {
public:
    void initValues() override;
    const MappingTable* table() const override;
};

}  // namespace flixel::input::gamepad::mappings
