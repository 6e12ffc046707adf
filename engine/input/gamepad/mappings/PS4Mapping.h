#pragma once

#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"

namespace flixel::input::gamepad::mappings {

// PS4 pads. The triggers read one way only, and the touchpad click has a raw id but no logical one.
class PS4Mapping : public FlxGamepadMapping {
public:
    void initValues() override;
    const MappingTable* table() const override;
};

}  // namespace flixel::input::gamepad::mappings
