/*
 * Keeps a bitmap the size of the area and, on every delay-th draw, fades it and stamps the group's
 * sprites into it. The constructor and the size setters go through remake, which only replaces
 * _areaPixels; the sprite goes on showing its former bitmap until a refreshing draw notices the
 * difference and swaps them. The group, blend mode and colour multipliers are read afresh at each
 * refresh, so they may change between draws.
 */
#include "engine/addons/effects/FlxTrailArea.h"

#include "engine/core/FlxG.h"
#include "engine/math/FlxMatrix.h"
#include "engine/util/FlxDestroyUtil.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace flixel::addons::effects {

FlxTrailArea::FlxTrailArea(int32_t x_, int32_t y_, int32_t width_, int32_t height_, double alphaMultiplier_,
                           int32_t delay_, bool simpleRender_, bool antialiasing_,
                           std::optional<platform::BlendMode> trailBlendMode)
    : FlxSprite(x_, y_) {
    // The base constructor's size assignments do not reach this class's setters in C++; the game
    // sized bitmap they would have made is made here.
    set_width(0);
    set_height(0);
    group = std::make_shared<group::FlxTypedGroup<FlxSprite>>(0);
    delay = delay_;
    simpleRender = simpleRender_;
    blendMode = trailBlendMode;
    set_antialiasing(antialiasing_);
    alphaMultiplier = alphaMultiplier_;
    setSize(width_, height_);
    set_pixels(_areaPixels);
}

void FlxTrailArea::remake(double width, double height) {
    const int32_t w = static_cast<int32_t>(width);
    const int32_t h = static_cast<int32_t>(height);
    // Fractions are cut off and each side is at least 1, so 0.5 by 20.9 gives 1 by 20.
    _areaPixels = std::make_shared<platform::BitmapData>(w > 0 ? w : 1, h > 0 ? h : 1, true, 0);
}

void FlxTrailArea::setSize(double width, double height) {
    if (width <= 0) width = FlxG::width;
    if (height <= 0) height = FlxG::height;
    // An unchanged size returns early, which keeps the trail; a real change starts with an empty
    // bitmap.
    if (width == _width && height == _height) return;
    _width = width;
    _height = height;
    remake(_width, _height);
}

double FlxTrailArea::set_width(double value) {
    if (value <= 0) value = FlxG::width;
    if (value != _width) remake(value, _height);
    return _width = value;
}

double FlxTrailArea::set_height(double value) {
    if (value <= 0) value = FlxG::height;
    if (value != _height) remake(_width, value);
    return _height = value;
}

FlxSpritePtr FlxTrailArea::add(const FlxSpritePtr& sprite) {
    return group ? group->add(sprite) : nullptr;
}

void FlxTrailArea::resetTrail() {
    if (_areaPixels) _areaPixels->fillRect(_areaPixels->rect(), 0);
}

void FlxTrailArea::draw() {
    _counter++;
    if (_counter >= delay && _areaPixels) {
        _counter = 0;
        const platform::ColorTransform fade(redMultiplier, greenMultiplier, blueMultiplier, alphaMultiplier,
                                            redOffset, greenOffset, blueOffset, alphaOffset);
        // Fading before stamping weakens only the older images and leaves the new ones at full
        // strength: with alphaMultiplier 0.8 and no offset, an image keeps about 0.51 of its alpha
        // after three refreshes.
        _areaPixels->colorTransform(_areaPixels->rect(), fade);
        if (group) {
            for (const auto& member : group->members) {
                if (!member || !member->exists) continue;
                auto bitmap = member->updateFramePixels();
                if (!bitmap) {
                    // Marking the sprite dirty allows one more attempt; if that gives nothing
                    // either, it is left out of this refresh.
                    member->dirty = true;
                    bitmap = member->updateFramePixels();
                }
                if (!bitmap) continue;
                // Bitmap coordinates are relative to the area: a member at x 120 with offset 4
                // lands at 16 when the area is at 100.
                const double fx = member->x - x - member->offset->get_x();
                const double fy = member->y - y - member->offset->get_y();
                if (simpleRender) {
                    _areaPixels->copyPixels(
                        *bitmap, platform::Rectangle(0, 0, member->frameWidth, member->frameHeight),
                        platform::Point(fx, fy), nullptr, nullptr, true);
                    continue;
                }
                _matrix.identity();
                const bool scaled = member->scale->get_x() != 1 || member->scale->get_y() != 1;
                const bool rotated = member->angle != 0 && member->bakedRotationAngle <= 0;
                if (scaled || rotated) {
                    // The origin is moved to 0,0 and back so that scale and rotation pivot on it;
                    // scaling comes first, so it acts along the sprite's own axes.
                    _matrix.translate(-member->origin->get_x(), -member->origin->get_y());
                    if (scaled) _matrix.scale(member->scale->get_x(), member->scale->get_y());
                    if (rotated) _matrix.rotate(member->angle * M_PI / 180.0);
                    _matrix.translate(member->origin->get_x(), member->origin->get_y());
                }
                _matrix.translate(fx, fy);
                _areaPixels->draw(*bitmap, &_matrix, member->colorTransform.get(), blendMode, nullptr,
                                  antialiasing);
            }
        }
        // A size change made a new bitmap: show it, and free the one it replaces.
        auto shown = get_pixels();
        if (shown != _areaPixels) {
            set_pixels(_areaPixels);
            util::FlxDestroyUtil::dispose(shown);
        }
    }
    FlxSprite::draw();
}

void FlxTrailArea::destroy() {
    group = util::FlxDestroyUtil::destroy(group);
    blendMode = std::nullopt;
    // Only a bitmap the sprite does not show is disposed here; the shown one is left to the base
    // destroy, so this comparison must come before it.
    if (_areaPixels && _areaPixels != get_pixels()) _areaPixels->dispose();
    _areaPixels = nullptr;
    FlxSprite::destroy();
}

}  // namespace flixel::addons::effects
