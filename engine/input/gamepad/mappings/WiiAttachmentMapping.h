#pragma once

#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"

namespace flixel::input::gamepad::mappings {

// Shared by the Wii models: each attachment (remote alone, nunchuk, classic controller) has a table
// of its own, and the translations read the table of the current attachment.
class WiiAttachmentMapping : public FlxGamepadMapping {
public:
    const MappingTable* table() const override { return &tableFor(attachment); }

    // The translations of one attachment's table, whatever the current attachment.
    int32_t getIDNunchuk(int32_t rawID) const {
        return idFromTable(tableFor(FlxGamepadAttachment::WII_NUNCHUCK), rawID);
    }
    int32_t getIDClassicController(int32_t rawID) const {
        return idFromTable(tableFor(FlxGamepadAttachment::WII_CLASSIC_CONTROLLER), rawID);
    }
    int32_t getIDDefault(int32_t rawID) const {
        return idFromTable(tableFor(FlxGamepadAttachment::NONE), rawID);
    }
    int32_t getRawNunchuk(int32_t id) const {
        return rawFromTable(tableFor(FlxGamepadAttachment::WII_NUNCHUCK), id);
    }
    int32_t getRawClassicController(int32_t id) const {
        return rawFromTable(tableFor(FlxGamepadAttachment::WII_CLASSIC_CONTROLLER), id);
    }
    int32_t getRawDefault(int32_t id) const { return rawFromTable(tableFor(FlxGamepadAttachment::NONE), id); }

    // Minus, plus and home whatever the attachment, else the attachment's own label; then the base.
    std::optional<std::string> getInputLabel(int32_t id) const override;

protected:
    virtual const MappingTable& tableFor(FlxGamepadAttachment attachment) const = 0;
};

}  // namespace flixel::input::gamepad::mappings
