#pragma once

#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"

namespace flixel::input::gamepad::mappings {

// The PS Vita: no stick clicks, no guide, and trigger labels without triggers. Both sticks read up as
// positive.
class PSVitaMapping : public FlxGamepadMapping {
public:
    void initValues() override;
    bool isAxisFlipped(int32_t axisID) const override;
    const MappingTable* table() const override;
};

}  // namespace flixel::input::gamepad::mappings
