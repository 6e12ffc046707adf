#include "engine/input/gamepad/mappings/WiiAttachmentMapping.h"

#include "engine/input/gamepad/FlxGamepadInputID.h"

namespace flixel::input::gamepad::mappings {

int32_t WiiAttachmentMapping::getID(int32_t rawID) const {
    switch (attachment) {
        case FlxGamepadAttachment::WII_NUNCHUCK:
            return getIDNunchuk(rawID);
        case FlxGamepadAttachment::WII_CLASSIC_CONTROLLER:
            return getIDClassicController(rawID);
        case FlxGamepadAttachment::NONE:
            return getIDDefault(rawID);
    }
    return FlxGamepadInputID::NONE;
}

int32_t WiiAttachmentMapping::getRawID(int32_t id) const {
    switch (attachment) {
        case FlxGamepadAttachment::WII_NUNCHUCK:
            return getRawNunchuk(id);
        case FlxGamepadAttachment::WII_CLASSIC_CONTROLLER:
            return getRawClassicController(id);
        case FlxGamepadAttachment::NONE:
            return getRawDefault(id);
    }
    return -1;
}

}  // namespace flixel::input::gamepad::mappings
