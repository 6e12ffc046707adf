#pragma once

#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"

namespace flixel::input::gamepad::mappings {

// OUYA pads: no back and no start button.
class OUYAMapping : public FlxGamepadMapping {
public:
    void initValues() override;
    const MappingTable* table() const override;
};

}  // namespace flixel::input::gamepad::mappings
