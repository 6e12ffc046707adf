/*
 * Dresses a clickable button with a text label, one label style for each mouse state, and an icon
 * that can be drawn into the skin. Each state handler lets the base button react first and then
 * passes its plain and toggled styles to applyStyle, which recolours the label. The icon is
 * stamped into a separately keyed copy of the skin, and a backup taken just before lets removeIcon
 * paint the old pixels back. copyStyle pulls settings from the other button into this one, and
 * clone relies on it after copying the graphic.
 */
#include "engine/addons/ui/FlxUIButton.h"

#include <cmath>

#include "engine/addons/ui/FontDef.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/text/FlxTextAlign.h"
#include "engine/util/FlxDestroyUtil.h"
#include "platform/display/BitmapData.h"
#include "platform/text/TextField.h"

namespace flixel::addons::ui {

FlxUIButton::FlxUIButton(double x_, double y_, const std::optional<std::string>& labelText,
                         std::function<void()> onClick, bool defaultSkin, bool blank, util::FlxColor color_)
    : Base(NoDefaultGraphic{}, x_, y_, std::move(onClick)) {
    set_color(color_);
    if (labelText) {
        set_label(std::make_shared<FlxUIText>(0, 0, 80, labelText, 8, true));
        label->setFormat(std::nullopt, 8, util::FlxColor(0x00333333u), std::string("center"));
    }
    // Set before the sizing below, because the branch without the default skin hands this flag on
    // to doResize.
    if (blank) _no_graphic = true;
    if (defaultSkin)
        resize(get_width(), get_height());
    else
        doResize(get_width(), get_height(), _no_graphic);
}

std::shared_ptr<FlxUIText> FlxUIButton::getLabel() {
    return label;
}

std::shared_ptr<FlxUIText> FlxUIButton::setLabel(std::shared_ptr<FlxUIText> text) {
    set_label(std::move(text));
    return getLabel();
}

std::shared_ptr<text::FlxText> FlxUIButton::setLabelFormat(
    const std::optional<std::string>& font, int32_t size, util::FlxColor color_,
    const std::optional<std::string>& alignment, std::optional<text::FlxTextBorderStyle> borderStyle,
    util::FlxColor borderColor, bool embeddedFont) {
    if (!label) return nullptr;
    label->setFormat(font, size, color_, alignment, borderStyle, borderColor, embeddedFont);
    return label;
}

// Works on a copy of the skin stored under a key of its own: skin "a" with icon "b" becomes
// "a,icon:b". The pixels under the plain skin's key therefore stay without the icon. Does nothing
// while the button has no bitmap.
void FlxUIButton::addIcon(FlxSprite& icon, int32_t x_, int32_t y_, bool centered) {
    if (!graphic || !graphic->bitmap) return;
    _noIconGraphicsBkup = graphic->bitmap->clone();
    const std::string key =
        graphic->key + ",icon:" + (icon.graphic ? icon.graphic->key : std::string("null"));
    if (FlxG::bitmap) FlxG::bitmap->add(_noIconGraphicsBkup->clone(), false, key);
    loadGraphic(key, true, static_cast<int32_t>(get_width()), static_cast<int32_t>(get_height()));
    if (centered) {
        x_ = static_cast<int32_t>((get_width() - icon.get_width()) * 0.5);
        y_ = static_cast<int32_t>((get_height() - icon.get_height()) * 0.5);
    }
    for (int32_t i = 0; i < numFrames; ++i) {
        // Only three label offsets are used, so frames from the fourth on share the third: frame 5
        // reads offset 2. A missing offset counts as 0.
        const size_t at = std::min<size_t>(static_cast<size_t>(i), 2);
        const double px = at < labelOffsets.size() && labelOffsets[at] ? labelOffsets[at]->get_x() : 0;
        const double py = at < labelOffsets.size() && labelOffsets[at] ? labelOffsets[at]->get_y() : 0;
        // Frames lie below each other in the skin, so at a height of 20 frame 2 is stamped 40
        // pixels further down.
        stamp(icon, x_ + static_cast<int32_t>(px),
              y_ + static_cast<int32_t>(get_height() * i) + static_cast<int32_t>(py));
    }
}

// Paints the backup over the current bitmap instead of loading the old graphic. The backup is
// kept, so calling this again gives the same picture.
void FlxUIButton::removeIcon() {
    if (!_noIconGraphicsBkup || !graphic || !graphic->bitmap) return;
    auto& bmp = *graphic->bitmap;
    bmp.fillRect(bmp.rect(), 0x00000000u);
    bmp.copyPixels(*_noIconGraphicsBkup, _noIconGraphicsBkup->rect(), platform::Point(0, 0));
    dirty = true;
}

void FlxUIButton::changeIcon(FlxSprite& icon) {
    // Must come first: addIcon takes its backup from the current skin, and an icon still in it
    // would become part of that backup.
    removeIcon();
    addIcon(icon);
}

void FlxUIButton::destroy() {
    _noIconGraphicsBkup = util::FlxDestroyUtil::dispose(_noIconGraphicsBkup);
    Base::destroy();
}

// Built without the default skin, since copyGraphic supplies the picture right after. The click
// callback is taken over as well.
std::shared_ptr<FlxSprite> FlxUIButton::clone() {
    auto copy =
        std::make_shared<FlxUIButton>(0, 0, label ? std::optional<std::string>(label->text) : std::nullopt,
                                      onUp ? onUp->callback : nullptr, false);
    copy->copyGraphic(*this);
    copy->copyStyle(*this);
    return copy;
}

// The six style pointers are shared, not duplicated, so a later edit to a style object shows on
// both buttons. Any other kind of button gives only what the base copies.
void FlxUIButton::copyStyle(Base& other) {
    Base::copyStyle(other);
    auto* button = dynamic_cast<FlxUIButton*>(&other);
    if (!button) return;
    up_style = button->up_style;
    over_style = button->over_style;
    down_style = button->down_style;
    up_toggle_style = button->up_toggle_style;
    over_toggle_style = button->over_toggle_style;
    down_toggle_style = button->down_toggle_style;
    // Without a label on either side there is no text look to take over.
    const auto& theirs = button->label;
    if (!label || !theirs || !theirs->textField) return;
    // A label in another font is carried over through a FontDef. One in the default font only
    // needs size, colour, alignment and border, with size 8 and white standing in for values its
    // format lacks.
    if (theirs->get_font().find(system::FlxAssets::FONT_DEFAULT) == std::string::npos) {
        FontDef::copyFromFlxText(*theirs)->apply(nullptr, label.get());
        return;
    }
    const platform::TextFormat format = theirs->textField->get_defaultTextFormat();
    label->setFormat(std::nullopt, static_cast<int32_t>(format.size.value_or(8)),
                     format.color ? util::FlxColor(*format.color) : util::FlxColor(0xFFFFFFFFu),
                     text::FlxTextAlign::fromOpenFL(format.align), theirs->borderStyle, theirs->borderColor,
                     theirs->get_embedded());
}

// Fits the label to the button in whole pixels, so a width of 80.7 gives 80. The label's width is
// set before the field width, which is read back from it.
void FlxUIButton::resetHelpers() {
    Base::resetHelpers();
    if (!label) return;
    const int32_t w = static_cast<int32_t>(get_width());
    label->frameWidth = w;
    label->set_width(w);
    label->set_fieldWidth(label->get_width());
    label->set_size(label->get_size());
}

// A toggled button without a toggle style keeps its present look and does not fall back to the
// plain one. A style without a colour sets colour 0, while one without a border leaves the border
// of the previous state in place.
void FlxUIButton::applyStyle(const ButtonLabelStylePtr& plain, const ButtonLabelStylePtr& toggledStyle) {
    if (!label) return;
    const ButtonLabelStylePtr& style = get_toggled() ? toggledStyle : plain;
    if (!style) return;
    label->set_color(style->color.value_or(util::FlxColor(0u)));
    if (!style->border) return;
    label->set_borderStyle(style->border->style);
    label->set_borderColor(style->border->color);
    label->set_borderSize(style->border->size);
    label->set_borderQuality(style->border->quality);
}

void FlxUIButton::onUpHandler() {
    Base::onUpHandler();
    applyStyle(up_style, up_toggle_style);
}

void FlxUIButton::onDownHandler() {
    Base::onDownHandler();
    applyStyle(down_style, down_toggle_style);
}

void FlxUIButton::onOverHandler() {
    Base::onOverHandler();
    applyStyle(over_style, over_toggle_style);
}

// Leaving the button has no style of its own and returns the label to the up look.
void FlxUIButton::onOutHandler() {
    Base::onOutHandler();
    applyStyle(up_style, up_toggle_style);
}

}  // namespace flixel::addons::ui
