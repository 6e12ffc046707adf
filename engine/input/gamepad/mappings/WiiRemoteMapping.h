#pragma once

#include "engine/input/gamepad/mappings/WiiAttachmentMapping.h"

namespace flixel::input::gamepad::mappings {

// A Wii remote: the tables follow the attachment (remote alone, nunchuk, classic
// controller), and so do the sticks, which set_attachment puts in place.
class WiiRemoteMapping : public WiiAttachmentMapping {
public:
    void initValues() override;
    bool isAxisFlipped(int32_t axisID) const override;
    bool isAxisForMotion(int32_t axisID) const override;
    FlxGamepadAttachment set_attachment(FlxGamepadAttachment value) override;

    // The labels shared by both Wii models: minus, plus and home whatever the attachment, else the
    // attachment's own table; nothing when neither names the id.
    static std::optional<std::string> getWiiInputLabel(int32_t id, FlxGamepadAttachment attachment);
    static std::optional<std::string> getLabelNunchuk(int32_t id);
    static std::optional<std::string> getLabelClassicController(int32_t id);
    static std::optional<std::string> getLabelDefault(int32_t id);

protected:
    const MappingTable& tableFor(FlxGamepadAttachment attachment) const override;
};

}  // namespace flixel::input::gamepad::mappings
