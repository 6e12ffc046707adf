#include "engine/core/FlxSubState.h"

#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"

namespace flixel {

FlxSubState::FlxSubState(uint32_t bgColor) : FlxState(0) {
    set_bgColor(bgColor);
}

FlxSubState::~FlxSubState() = default;

uint32_t FlxSubState::set_bgColor(uint32_t value) {
    return _bgColor = value;
}

void FlxSubState::draw() {
    // The background covers the cameras of this sub-state's own list (the default cameras when it
    // has none), in both render modes.
    if (FlxCameraListPtr list = get_cameras()) {
        for (size_t i = 0; i < list->size(); ++i) {
            FlxCamera* camera = (*list)[i].get();
            if (!camera || !camera->exists || !camera->visible) continue;
            if (FlxG::renderBlit)
                camera->fill(_bgColor, true, 1.0);
            else if ((_bgColor >> 24) != 0)
                camera->fill(_bgColor & 0x00FFFFFFu, true, static_cast<double>(_bgColor >> 24) / 255.0);
        }
    }
    FlxState::draw();
}

void FlxSubState::close() {
    std::shared_ptr<FlxState> parent = _parentState.lock();
    if (parent && parent->subState.get() == this) parent->closeSubState();
}

void FlxSubState::destroy() {
    FlxState::destroy();
    openCallback = nullptr;
    closeCallback = nullptr;
    _parentState.reset();
}

}  // namespace flixel
