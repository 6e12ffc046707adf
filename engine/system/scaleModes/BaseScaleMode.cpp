#include "engine/system/scaleModes/BaseScaleMode.h"

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"

namespace flixel::system::scaleModes {

void BaseScaleMode::onMeasure(int32_t width, int32_t height) {
    FlxG::width = FlxG::initialWidth;
    FlxG::height = FlxG::initialHeight;
    updateGameSize(width, height);
    updateDeviceSize(width, height);
    updateScaleOffset();
    updateGamePosition();
}

void BaseScaleMode::updateGameSize(int32_t width, int32_t height) {
    gameSize->set(width, height);
}

void BaseScaleMode::updateDeviceSize(int32_t width, int32_t height) {
    deviceSize->set(width, height);
}

void BaseScaleMode::updateScaleOffset() {
    if (FlxG::width <= 0 || FlxG::height <= 0) {
        scale->set(1, 1);
    } else {
        scale->set(gameSize->get_x() / FlxG::width, gameSize->get_y() / FlxG::height);
    }
    offset->set((deviceSize->get_x() - gameSize->get_x()) * 0.5,
                (deviceSize->get_y() - gameSize->get_y()) * 0.5);
}

void BaseScaleMode::updateGamePosition() {
    if (!FlxG::game) return;
    FlxG::game->x = offset->get_x();
    FlxG::game->y = offset->get_y();
}

}  // namespace flixel::system::scaleModes
