/*
 * Puts a background colour beneath a sub-state's members, by filling cameras in blit mode and by
 * drawing a sprite in tile mode, and hands a request to close over to the parent state.
 */
#include "engine/core/FlxSubState.h"

#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/system/FlxBGSprite.h"
#include "platform/display/BitmapData.h"

namespace flixel {

FlxSubState::FlxSubState(uint32_t bgColor) : FlxState(0) {
    if (FlxG::renderTile) _bgSprite = std::make_shared<system::FlxBGSprite>();
    // Comes after the sprite is made, so that in tile mode the colour can reach its pixel as well
    // as _bgColor.
    set_bgColor(bgColor);
}

FlxSubState::~FlxSubState() = default;

uint32_t FlxSubState::set_bgColor(uint32_t value) {
    if (FlxG::renderTile && _bgSprite && _bgSprite->get_pixels())
        _bgSprite->get_pixels()->setPixel32(0, 0, value);
    return _bgColor = value;
}

void FlxSubState::draw() {
    if (FlxG::renderBlit) {
        if (FlxCameraListPtr list = get_cameras()) {
            for (size_t i = 0; i < list->size(); ++i) {
                FlxCamera* camera = (*list)[i].get();
                if (camera && camera->exists && camera->visible) camera->fill(_bgColor, true, 1.0);
            }
        }
    } else if (_bgSprite) {
        _bgSprite->draw();
    }
    FlxState::draw();
}

void FlxSubState::close() {
    std::shared_ptr<FlxState> parent = _parentState.lock();
    // A sub-state that was already replaced, or whose parent is gone, does nothing here.
    if (parent && parent->subState.get() == this) parent->closeSubState();
}

void FlxSubState::destroy() {
    FlxState::destroy();
    openCallback = nullptr;
    closeCallback = nullptr;
    _bgSprite = nullptr;
    _parentState.reset();
}

}  // namespace flixel
