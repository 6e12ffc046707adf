#pragma once

#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"

namespace flixel::input::gamepad::mappings {

// MFi pads. The triggers read one way only, as on PS4 pads.
class MFiMapping : public FlxGamepadMapping {
public:
    void initValues() override;
    const MappingTable* table() const override;
};

}  // namespace flixel::input::gamepad::mappings
