#pragma once

#include "engine/input/gamepad/mappings/WiiAttachmentMapping.h"

namespace flixel::input::gamepad::mappings {

// A Wii remote behind the Mayflash adapter: the tables follow the attachment (remote alone, nunchuk, classic
// controller), and so do the sticks, which set_attachment puts in place.
class MayflashWiiRemoteMapping : public WiiAttachmentMapping {
public:
    void initValues() override;
    FlxGamepadAttachment set_attachment(FlxGamepadAttachment value) override;

protected:
    const MappingTable& tableFor(FlxGamepadAttachment attachment) const override;
};

}  // namespace flixel::input::gamepad::mappings
