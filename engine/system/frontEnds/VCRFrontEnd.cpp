#include "engine/system/frontEnds/VCRFrontEnd.h"

#include "engine/core/FlxG.h"
#include "engine/input/mouse/FlxMouse.h"
#include "platform/ui/Mouse.h"

namespace flixel::system::frontEnds {

void VCRFrontEnd::pause() {
    if (paused) return;
    // Give the user the system cursor back while the game stands still.
    if (!FlxG::mouse || !FlxG::mouse->get_useSystemCursor()) platform::Mouse::show();
    paused = true;
}

void VCRFrontEnd::resume() {
    if (!paused) return;
    if (!FlxG::mouse || !FlxG::mouse->get_useSystemCursor()) platform::Mouse::hide();
    paused = false;
}

}  // namespace flixel::system::frontEnds
