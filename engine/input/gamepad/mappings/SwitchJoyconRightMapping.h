#pragma once

#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"

namespace flixel::input::gamepad::mappings {

// A right Joy-Con held alone: its lettered buttons are the face buttons with B and X crossed, its one stick
// the left stick.
class SwitchJoyconRightMapping : public FlxGamepadMapping {
public:
    void initValues() override;
    const MappingTable* table() const override;
};

}  // namespace flixel::input::gamepad::mappings
