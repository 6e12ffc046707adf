#include "play/OFLSprite.h"

#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"

OFLSprite::OFLSprite(double x_, double y_, int32_t width, int32_t height,
                     std::shared_ptr<platform::Sprite> sprite)
    : flixel::FlxSprite(x_, y_) {
    // A graphic of its own: drawing into a shared cached bitmap would show in every sprite of
    // that size and colour.
    makeGraphic(width, height, flixel::util::FlxColor(0x00000000u), true);
    flSprite = std::move(sprite);
    updateDisplay();
}

void OFLSprite::updateDisplay() {
    auto target = get_pixels();
    if (!target || !flSprite) return;
    // Drawn as if opaque: the source's own alpha is left out (it may well be 0 while it fades
    // in); this sprite's alpha shows it.
    target->draw(*flSprite);
    dirty = true;
}

void OFLSprite::update(double) {
    if (_frameCount == 2) return;
    updateDisplay();
    ++_frameCount;
}
