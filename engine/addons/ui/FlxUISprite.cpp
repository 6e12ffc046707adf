#include "engine/addons/ui/FlxUISprite.h"

#include <cmath>

#include "engine/addons/ui/U.h"
#include "engine/graphics/FlxGraphic.h"

namespace flixel::addons::ui {

FlxUISprite::FlxUISprite(double x_, double y_, const graphics::FlxGraphicAsset& graphic_)
    : FlxSprite(x_, y_) {
    // Loaded here rather than by the base constructor, so the source is remembered.
    if (!std::holds_alternative<std::monostate>(graphic_)) loadGraphic(graphic_);
}

void FlxUISprite::destroy() {
    ptr_owner.reset();
    FlxSprite::destroy();
}

FlxSprite& FlxUISprite::loadGraphic(const graphics::FlxGraphicAsset& graphic_, bool animated, int32_t width,
                                    int32_t height, bool unique, const std::string& key) {
    FlxSprite::loadGraphic(graphic_, animated, width, height, unique, key);
    // A load that found nothing leaves a sprite that never had a graphic without a source.
    if (graphic) _originalKey = graphic->assetsKey.empty() ? graphic->key : graphic->assetsKey;
    return *this;
}

void FlxUISprite::loadFromScaledGraphic(const graphics::FlxGraphicAsset& graphic_, bool animated,
                                        int32_t width, int32_t height, bool unique, const std::string& key) {
    FlxSprite::loadGraphic(graphic_, animated, width, height, unique, key);
}

void FlxUISprite::loadGraphicAtScale(const graphics::FlxGraphicAsset& graphic_, double w, double h) {
    loadGraphic(graphic_);
    resize(w, h);
}

void FlxUISprite::resize(double w, double h) {
    const double oldWidth = get_width(), oldHeight = get_height();
    // The ratio is held as U::applyResize holds it: both sides divide by it.
    if (resize_ratio > 0 && std::abs(w / h - resize_ratio) > 0.0001) {
        if (resize_ratio_axis == RESIZE_RATIO_Y)
            h = w * (1 / resize_ratio);
        else
            w = h * (1 / resize_ratio);
    }
    if (!_originalKey.empty()) {
        std::optional<std::string> scaled = U::loadScaledImage(_originalKey, w, h);
        if (scaled && !scaled->empty()) FlxSprite::loadGraphic(*scaled, false, 0, 0, false, "");
    }
    anchorResize(oldWidth, oldHeight);
}

void FlxUISprite::anchorResize(double oldWidth, double oldHeight) {
    const double dw = get_width() - oldWidth, dh = get_height() - oldHeight;
    if (!resize_point) return;
    set_x(x - dw * resize_point->get_x());
    set_y(y - dh * resize_point->get_y());
}

void FlxUISprite::recycle(const platform::Dynamic&) {
    recycled = true;
}

double FlxUISprite::set_resize_ratio(double value) {
    resize_ratio = value;
    return resize_ratio;
}

const math::FlxPointPtr& FlxUISprite::set_resize_point(const math::FlxPointPtr& point) {
    if (point) resize_point = math::FlxPoint::get(point->get_x(), point->get_y());
    return resize_point;
}

}  // namespace flixel::addons::ui
