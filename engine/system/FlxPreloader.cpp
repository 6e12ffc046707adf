/*
 * Draws the loading screen and animates it from a single progress value. create builds the layers
 * once, bottom to top, inside one sprite at double scale, so positions count in units of two stage
 * pixels; update then changes just the bar's scale, the text and the alphas. Both logo pictures
 * are computed pixel by pixel rather than loaded. destroy detaches the sprite and drops the
 * pieces, after which update does nothing.
 */
#include "engine/system/FlxPreloader.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/FlxG.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/FlxVersion.h"
#include "platform/Number.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

namespace flixel::system {

namespace {
constexpr int32_t kSide = 64;

// Gives 0 when there is no random generator, so the logo stays dark instead of a null pointer
// being followed.
double flicker() {
    return FlxG::random ? FlxG::random->float_() : 0;
}
}  // namespace

std::shared_ptr<platform::BitmapData> FlxPreloader::graphicLogoLight() {
    auto b = std::make_shared<platform::BitmapData>(kSide, kSide, true, 0u);
    const double c = (kSide - 1) / 2.0;
    for (int32_t y = 0; y < kSide; ++y)
        for (int32_t x = 0; x < kSide; ++x) {
            const double d = std::hypot(x - c, y - c) / (kSide / 2.0);
            // Opacity falls off with the square of a: half way out, d = 0.5 gives 0.25 * 255,
            // rounded to 64; from d = 1 on the pixel is clear.
            const double a = std::clamp(1 - d, 0.0, 1.0);
            b->setPixel32(x, y, (uint32_t(std::lround(a * a * 255)) << 24) | 0x006EA1u);
        }
    return b;
}

std::shared_ptr<platform::BitmapData> FlxPreloader::graphicLogoCorners() {
    auto b = std::make_shared<platform::BitmapData>(kSide, kSide, true, 0u);
    const double c = (kSide - 1) / 2.0;
    for (int32_t y = 0; y < kSide; ++y)
        for (int32_t x = 0; x < kSide; ++x) {
            // Distance from the middle, largest in the corners.
            const double d = std::hypot(x - c, y - c) / std::hypot(c, c);
            // Clear up to half the corner distance, then rising to full black: d = 0.75 gives a =
            // 0.5 and alpha 64, d = 1 gives 255.
            const double a = std::clamp((d - 0.5) * 2, 0.0, 1.0);
            b->setPixel32(x, y, uint32_t(std::lround(a * a * 255)) << 24);
        }
    return b;
}

void FlxPreloader::create() {
    _buffer = std::make_shared<platform::Sprite>();
    _buffer->scaleX = _buffer->scaleY = 2;
    addChild(_buffer);
    platform::Stage* stage = get_stage();
    const double stageW = stage ? stage->get_stageWidth() : 0, stageH = stage ? stage->get_stageHeight() : 0;
    // The buffer is drawn at twice its size, so a 640 x 480 stage gives a 320 x 240 layout.
    _width = static_cast<int32_t>(stageW / _buffer->scaleX);
    _height = static_cast<int32_t>(stageH / _buffer->scaleY);
    // Without a stage the layout size is 0; the bitmaps still get at least one pixel each way.
    const int32_t w = std::max(_width, 1), h = std::max(_height, 1);

    _buffer->addChild(
        std::make_shared<platform::Bitmap>(std::make_shared<platform::BitmapData>(w, h, false, 0x00345E)));
    _buffer->addChild(createBitmap(graphicLogoLight, [this](platform::Bitmap& light) {
        light.set_height(_height);
        light.set_width(_height);
        light.x = (_width - light.get_width()) * 0.5;
        light.smoothing = true;
    }));

    _bmpBar =
        std::make_shared<platform::Bitmap>(std::make_shared<platform::BitmapData>(1, 7, false, 0x5F6AFF));
    _bmpBar->x = 4;
    _bmpBar->y = _height - 11;
    _buffer->addChild(_bmpBar);

    _text = std::make_shared<platform::TextField>();
    _text->set_defaultTextFormat(platform::TextFormat(FlxAssets::FONT_DEFAULT, 8, 0x5F6AFF));
    _text->embedFonts = true;
    _text->selectable = false;
    _text->set_multiline(false);
    _text->x = 2;
    _text->y = _bmpBar->y - 11;
    _text->set_width(200);
    _buffer->addChild(_text);

    auto logo = [this](std::shared_ptr<platform::Sprite>& s) {
        s = std::make_shared<platform::Sprite>();
        FlxAssets::drawLogo(s->graphics);
        // At a layout height of 240 the scale is 1.2. It is set before the centring below reads
        // the sprite's size.
        s->scaleX = s->scaleY = _height * 0.125 * 0.04;
        s->x = (_width - s->get_width()) * 0.5;
        s->y = (_height - s->get_height()) * 0.5;
        _buffer->addChild(s);
    };
    logo(_logo);
    logo(_logoGlow);
    _logoGlow->blendMode = platform::BlendMode::SCREEN;

    _buffer->addChild(createBitmap(graphicLogoCorners, [this](platform::Bitmap& corners) {
        corners.set_width(_width);
        corners.set_height(get_height());
        corners.smoothing = true;
    }));

    auto lines = std::make_shared<platform::BitmapData>(w, h, false, 0xFFFFFF);
    // Even rows turn black and odd rows stay white, which the overlay blend turns into faint scan
    // lines.
    for (int32_t y_ = 0; y_ < _height; y_ += 2)
        for (int32_t x_ = 0; x_ < _width; ++x_) lines->setPixel(x_, y_, 0);
    auto scan = std::make_shared<platform::Bitmap>(lines);
    scan->blendMode = platform::BlendMode::OVERLAY;
    scan->alpha = 0.25;
    _buffer->addChild(scan);
    FlxBasePreloader::create();
}

void FlxPreloader::update(double percent) {
    if (!_buffer) return;
    // The pieces and the width are fields a script may write (null, any Int) or update may come
    // before create made them: a missing piece is left out, the bar's width is worked out wide.
    auto fade = [](const std::shared_ptr<platform::Sprite>& s, double to) {
        if (s) s->alpha = to;
    };
    // The bar's bitmap is one pixel wide, so its scale is its width: at a layout width of 320, 0.5
    // gives 156 and 1 gives 312, leaving 4 pixels free on both sides.
    if (_bmpBar) _bmpBar->scaleX = percent * (_width - 8.0);
    if (_text)
        _text->set_text((FlxG::VERSION ? FlxG::VERSION->toString() : std::string()) + " " +
                        std::to_string(platform::toInt32(percent * 100)) + "%");
    // From 0.7 up to and including 0.8, and at exactly 0.9, no branch applies and the alphas keep
    // their last values.
    if (percent < 0.1) {
        fade(_logoGlow, 0);
        fade(_logo, 0);
    } else if (percent < 0.15) {
        fade(_logoGlow, flicker());
        fade(_logo, 0);
    } else if (percent < 0.2) {
        fade(_logoGlow, 0);
        fade(_logo, 0);
    } else if (percent < 0.25) {
        fade(_logoGlow, 0);
        fade(_logo, flicker());
    } else if (percent < 0.7) {
        fade(_logoGlow, (percent - 0.45) / 0.45);
        fade(_logo, 1);
    } else if (percent > 0.8 && percent < 0.9) {
        fade(_logoGlow, 1 - (percent - 0.8) / 0.1);
        fade(_logo, 0);
    } else if (percent > 0.9) {
        // Fades all layers together: 0.95 gives 0.5 and 1 gives 0.
        _buffer->alpha = 1 - (percent - 0.9) / 0.1;
    }
}

void FlxPreloader::destroy() {
    if (_buffer) removeChild(_buffer);
    _buffer = nullptr;
    _bmpBar = nullptr;
    _text = nullptr;
    _logo = nullptr;
    _logoGlow = nullptr;
}

}  // namespace flixel::system
