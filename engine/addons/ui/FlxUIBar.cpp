/*
 * A progress bar that can be remade at a new size or in a new style. resize() is the centre: it
 * stores the size, rebuilds the pictures from the current style and then applies range and value
 * again. set_style and clone both set the style first and then go through resize(), because that
 * is where the style is read.
 */
#include "engine/addons/ui/FlxUIBar.h"

#include "engine/core/DestroyedObjects.h"
#include "engine/core/FlxG.h"
#include "platform/Number.h"

namespace flixel::addons::ui {

using util::FlxColor;

FlxUIBar::FlxUIBar(double x_, double y_, flixel::ui::FlxBarFillDirection direction, int32_t width,
                   int32_t height, reflect::ObjectRef parentRef, const std::string& variable, double min_,
                   double max_, bool showBorder)
    : FlxBar(x_, y_, direction, width, height, std::move(parentRef), variable, min_, max_, showBorder) {
    broadcastToFlxUI = false;
}

void FlxUIBar::resize(double w, double h) {
    // A style written by name once the bar is destroyed has no pictures left to remake.
    if (wasDestroyed(*this)) return;
    set_width(w);
    set_height(h);
    barWidth = platform::toInt32(get_width());
    barHeight = platform::toInt32(get_height());
    if (FlxG::renderBlit) makeGraphic(barWidth, barHeight, FlxColor(0u), true);

    // A bar without a style draws the default colours.
    static const FlxBarStyle kNoStyle;
    // Binding to an empty style lets the lines below read each optional field without testing the
    // pointer again.
    const FlxBarStyle& s = style ? *style : kNoStyle;
    const bool border = s.borderColor.has_value();
    const FlxColor emptyColor = s.emptyColor.value_or(FlxColor(0xFF000000u));
    const FlxColor filledColor = s.filledColor.value_or(FlxColor(0xFFFF0000u));
    const FlxColor borderColor = s.borderColor.value_or(FlxColor(0xFF000000u));
    // These tests are independent and not a chain: a style with several kinds of fill runs each of
    // them, the images last.
    if (s.filledColor) createFilledBar(emptyColor, filledColor, border, borderColor);
    if (s.filledColors)
        createGradientBar(s.emptyColors.value_or(std::vector<FlxColor>{FlxColor(0xFF000000u)}),
                          *s.filledColors, s.chunkSize.value_or(1), s.gradRotation.value_or(180), border,
                          borderColor);
    // An absent image counts as none, so plain and gradient bars keep their look.
    if (s.filledImgSrc && !s.filledImgSrc->empty()) {
        graphics::FlxGraphicAsset empty;
        if (s.emptyImgSrc && !s.emptyImgSrc->empty()) empty = *s.emptyImgSrc;
        createImageBar(empty, *s.filledImgSrc, emptyColor, filledColor);
    }
    // Only a missing style gets the default opaque black and red; a style that names no fill
    // creates no pictures here.
    if (!style) createFilledBar(emptyColor, filledColor, false, borderColor);
    setRange(min, max);
    set_value(get_value());
}

const FlxBarStylePtr& FlxUIBar::set_style(const FlxBarStylePtr& value) {
    style = value;
    resize(barWidth, barHeight);
    return style;
}

std::shared_ptr<FlxSprite> FlxUIBar::clone() {
    int32_t w = platform::toInt32(get_width()), h = platform::toInt32(get_height());
    const bool border = style && style->borderColor;
    // A bar with a border passes on a size 2 smaller each way, so 102 by 12 becomes 100 by 10,
    // together with the border flag.
    if (border) w -= 2, h -= 2;
    auto copy =
        std::make_shared<FlxUIBar>(x, y, get_fillDirection(), w, h, parent, parentVariable, min, max, border);
    // Assigned directly, so the resize that follows is what draws it. The value comes last because
    // resize() applies the copy's own value again.
    copy->style = style;
    copy->resize(copy->barWidth, copy->barHeight);
    copy->set_value(get_value());
    return copy;
}

const platform::Dynamic& FlxUIBar::set_params(const platform::Dynamic& p) {
    params = p;
    return params;
}

}  // namespace flixel::addons::ui
