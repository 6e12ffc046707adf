#pragma once

#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"

namespace flixel::input::gamepad::mappings {

// XInput pads, and devices the manager does not recognise.
class XInputMapping : public FlxGamepadMapping {
public:
    void initValues() override;
    const MappingTable* table() const override;
};

}  // namespace flixel::input::gamepad::mappings
