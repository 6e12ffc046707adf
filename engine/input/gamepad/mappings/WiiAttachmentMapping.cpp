/*
 * Looks for a label among the shared Wii labels of the current attachment, and asks the base
 * mapping when they have none.
 */
#include "engine/input/gamepad/mappings/WiiAttachmentMapping.h"

#include "engine/input/gamepad/mappings/WiiRemoteMapping.h"

namespace flixel::input::gamepad::mappings {

std::optional<std::string> WiiAttachmentMapping::getInputLabel(int32_t id) const {
    if (auto label = WiiRemoteMapping::getWiiInputLabel(id, attachment)) return label;
    return FlxGamepadMapping::getInputLabel(id);
}

}  // namespace flixel::input::gamepad::mappings
