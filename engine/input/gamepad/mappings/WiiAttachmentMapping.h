#pragma once

#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"

namespace flixel::input::gamepad::mappings {

// Shared by the Wii models: the id tables follow the attachment (remote alone, nunchuk,
// classic controller), so the lookups pick the table of the current attachment.
class WiiAttachmentMapping : public FlxGamepadMapping {
public:
    int32_t getID(int32_t rawID) const override;
    int32_t getRawID(int32_t id) const override;

    virtual int32_t getIDNunchuk(int32_t rawID) const = 0;
    virtual int32_t getIDClassicController(int32_t rawID) const = 0;
    virtual int32_t getIDDefault(int32_t rawID) const = 0;
    virtual int32_t getRawNunchuk(int32_t id) const = 0;
    virtual int32_t getRawClassicController(int32_t id) const = 0;
    virtual int32_t getRawDefault(int32_t id) const = 0;
};

}  // namespace flixel::input::gamepad::mappings
