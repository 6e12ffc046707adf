#include "engine/addons/ui/FlxUIRegion.h"

namespace flixel::addons::ui {

FlxUIRegion::FlxUIRegion(double x_, double y_, double w, double h) : FlxSprite(x_, y_) {
    broadcastToFlxUI = true;
    makeGraphic(1, 1, util::FlxColor(0x00000000u));
    set_width(w < 1 ? 1 : w);
    set_height(h < 1 ? 1 : h);
}

void FlxUIRegion::resize(double w, double h) {
    set_width(w);
    set_height(h);
}

}  // namespace flixel::addons::ui
