/*
 * Turns a window size into a picture size, a scale and a position, and writes the position to the
 * running game. onMeasure drives the chain, and each step reads what the earlier ones stored in
 * the shared points, so the order matters. Only updateGameSize is virtual, so a derived mode
 * changes the picture size and inherits the rest. The alignment setters rerun just the offset and
 * position steps for their axis.
 */
#include "engine/system/scaleModes/BaseScaleMode.h"

#include <cmath>

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"

namespace flixel::system::scaleModes {

namespace {

// The four points are fields a script may write null into: each is made again, as the
// constructor makes it, before the mode uses it.
void keepPoints(BaseScaleMode& mode) {
    if (!mode.deviceSize) mode.deviceSize = math::FlxPoint::get();
    if (!mode.gameSize) mode.gameSize = math::FlxPoint::get();
    if (!mode.scale) mode.scale = math::FlxPoint::get(1, 1);
    if (!mode.offset) mode.offset = math::FlxPoint::get();
}

}  // namespace

BaseScaleMode::BaseScaleMode() {
    // The points do not exist yet, so both setters only store their value here and skip the offset
    // work.
    set_verticalAlign(util::FlxVerticalAlign::CENTER);
    set_horizontalAlign(util::FlxHorizontalAlign::CENTER);
    deviceSize = math::FlxPoint::get();
    gameSize = math::FlxPoint::get();
    // 1 rather than 0 until the first measure, so cameras and pointers made before it work.
    scale = math::FlxPoint::get(1, 1);
    offset = math::FlxPoint::get();
}

void BaseScaleMode::onMeasure(int32_t width, int32_t height) {
    // Each measure starts from the initial game size, whatever FlxG::width and height held before.
    // updateGameSize and updateScaleOffset both read them.
    FlxG::width = FlxG::initialWidth;
    FlxG::height = FlxG::initialHeight;
    updateGameSize(width, height);
    updateDeviceSize(width, height);
    updateScaleOffset();
    updateGamePosition();
}

void BaseScaleMode::updateGameSize(int32_t width, int32_t height) {
    keepPoints(*this);
    gameSize->set(width, height);
}

void BaseScaleMode::updateDeviceSize(int32_t width, int32_t height) {
    keepPoints(*this);
    deviceSize->set(width, height);
}

// The scale is picture size over zoomed game size. With a picture 1280 wide, a game width of 640
// and zoom 1 it is 2; with zoom 2 it is 1. A zoom of 0 counts as 1.
void BaseScaleMode::updateScaleOffset() {
    keepPoints(*this);
    const double zoom = FlxG::initialZoom != 0 ? FlxG::initialZoom : 1.0;
    // A game of no size yet (nothing started) keeps a neutral scale rather than an infinite one.
    const double w = FlxG::width > 0 ? FlxG::width * zoom : 0;
    const double h = FlxG::height > 0 ? FlxG::height * zoom : 0;
    scale->set(w > 0 ? gameSize->get_x() / w : 1.0, h > 0 ? gameSize->get_y() / h : 1.0);
    updateOffsetX();
    updateOffsetY();
}

void BaseScaleMode::updateOffsetX() {
    keepPoints(*this);
    switch (horizontalAlign) {
        case util::FlxHorizontalAlign::LEFT:
            offset->set_x(0);
            break;
        case util::FlxHorizontalAlign::CENTER:
            // Rounded up to a whole pixel: a 1281 wide window and a 1280 wide picture give 0.5, so
            // 1. A picture wider than the window gives a negative offset, which crops it on both
            // sides.
            offset->set_x(std::ceil((deviceSize->get_x() - gameSize->get_x()) * 0.5));
            break;
        case util::FlxHorizontalAlign::RIGHT:
            offset->set_x(deviceSize->get_x() - gameSize->get_x());
            break;
    }
}

void BaseScaleMode::updateOffsetY() {
    keepPoints(*this);
    switch (verticalAlign) {
        case util::FlxVerticalAlign::TOP:
            offset->set_y(0);
            break;
        case util::FlxVerticalAlign::CENTER:
            offset->set_y(std::ceil((deviceSize->get_y() - gameSize->get_y()) * 0.5));
            break;
        case util::FlxVerticalAlign::BOTTOM:
            offset->set_y(deviceSize->get_y() - gameSize->get_y());
            break;
    }
}

void BaseScaleMode::updateGamePosition() {
    // Without a game the offset stays stored in the point, and a later call can still apply it.
    if (!FlxG::game) return;
    keepPoints(*this);
    FlxG::game->x = offset->get_x();
    FlxG::game->y = offset->get_y();
}

util::FlxHorizontalAlign BaseScaleMode::set_horizontalAlign(util::FlxHorizontalAlign value) {
    horizontalAlign = value;
    if (offset) {
        updateOffsetX();
        updateGamePosition();
    }
    return value;
}

util::FlxVerticalAlign BaseScaleMode::set_verticalAlign(util::FlxVerticalAlign value) {
    verticalAlign = value;
    if (offset) {
        updateOffsetY();
        updateGamePosition();
    }
    return value;
}

}  // namespace flixel::system::scaleModes
