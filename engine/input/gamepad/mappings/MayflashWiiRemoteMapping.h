#pragma once

#include "engine/input/gamepad/mappings/WiiAttachmentMapping.h"

namespace flixel::input::gamepad::mappings {

// A Wii remote behind the Mayflash adapter: the tables follow the attachment (remote alone, nunchuk, classic
// controller), and so do the sticks, which set_attachment puts in place.
class MayflashWiiRemoteMapping : public WiiAttachmentMapping {
public:
    void initValues() override;
    FlxGamepadAttachment set_attachment(FlxGamepadAttachment value) override;
    std::optional<std::string> getInputLabel(int32_t id) const override;

    int32_t getIDNunchuk(int32_t rawID) const override;
    int32_t getIDClassicController(int32_t rawID) const override;
    int32_t getIDDefault(int32_t rawID) const override;
    int32_t getRawNunchuk(int32_t id) const override;
    int32_t getRawClassicController(int32_t id) const override;
    int32_t getRawDefault(int32_t id) const override;
};

}  // namespace flixel::input::gamepad::mappings
