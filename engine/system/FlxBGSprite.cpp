#include "engine/system/FlxBGSprite.h"

#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"

namespace flixel::system {

FlxBGSprite::FlxBGSprite() : FlxSprite() {
    makeGraphic(1, 1, util::FlxColor(0xFFFFFFFFu), true, FlxG::bitmap->getUniqueKey("bg_graphic_"));
    scrollFactor->set(0, 0);
}

void FlxBGSprite::draw() {
    const FlxCameraListPtr& cams = get_cameras();
    // A frame whose picture was destroyed (its graphic written or destroyed by name) draws nothing.
    if (!cams || !_frame || !_frame->parent || !_frame->get_frame()) return;
    for (size_t i = 0; i < cams->size(); ++i) {
        const std::shared_ptr<FlxCamera>& camera = (*cams)[i];
        if (!camera || !camera->visible || !camera->exists) continue;
        // Placed at the view's corner too: a camera zoomed away from its start zoom shows local
        // space from (viewOffsetX, viewOffsetY), and the pixel must cover all of it.
        _matrix.identity();
        _matrix.scale(camera->viewWidth, camera->viewHeight);
        _matrix.translate(camera->viewOffsetX, camera->viewOffsetY);
        camera->drawPixels(_frame, framePixels, _matrix, colorTransform.get());
    }
}

}  // namespace flixel::system
