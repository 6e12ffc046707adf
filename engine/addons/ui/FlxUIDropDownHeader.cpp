/*
 * Builds a bar from a background, a text and a button, making a stock part for each one passed as
 * null. The background is settled first because the button takes its size from it. Parts passed in
 * are destroyed along with the header.
 */
#include "engine/addons/ui/FlxUIDropDownHeader.h"

#include "engine/addons/ui/FlxUI9SliceSprite.h"
#include "engine/util/FlxStringUtil.h"
#include "platform/Number.h"

namespace flixel::addons::ui {

FlxUIDropDownHeader::FlxUIDropDownHeader(int32_t width, std::shared_ptr<FlxSprite> background_,
                                         std::shared_ptr<FlxUIText> text_,
                                         std::shared_ptr<FlxUISpriteButton> button_)
    : FlxUIGroup(0, 0),
      background(std::move(background_)),
      text(std::move(text_)),
      button(std::move(button_)) {
    if (!background)
        background = std::make_shared<FlxUI9SliceSprite>(0, 0, std::string("flixel/flixel-ui/img/box.png"),
                                                         platform::Rectangle(0, 0, width, 20),
                                                         std::vector<int32_t>{1, 1, 14, 14});
    if (!button) {
        auto mark = std::make_shared<FlxSprite>(0, 0, std::string("flixel/flixel-ui/img/dropdown_mark.png"));
        button = std::make_shared<FlxUISpriteButton>(0, 0, mark);
        FlxUISpriteButton::Slice9List slices{util::FlxStringUtil::toIntArray("6,6,11,11")};
        button->loadGraphicSlice9(std::vector<std::string>{"flixel/flixel-ui/img/button_thin.png"}, 80, 20,
                                  slices, 0, -1, false, 18, 18);
    }
    // The mark sits at the right end while a click anywhere on the header hits the button.
    const double h = background->get_height();
    // Sizes the picture to a square as high as the background, before set_width widens the hitbox
    // alone.
    button->resize(h, h);
    button->set_x(background->x + background->get_width() - button->get_width());
    button->set_width(width);
    // A sprite is drawn at its position minus its offset, so lowering the offset moves the picture
    // right while the hitbox stays. With width 120, a frame 20 wide and an offset of 0, the offset
    // becomes -100 and the picture spans 100 to 120.
    button->offset->set_x(button->offset->get_x() - (static_cast<double>(width) - button->frameWidth));
    button->set_x(offset->get_x());
    // The label is drawn with its own offset, so it needs the same shift to follow the picture.
    if (button->label) button->label->offset->set_x(button->label->offset->get_x() + button->offset->get_x());

    if (!text)
        text = std::make_shared<FlxUIText>(0, 0, platform::toInt32(background->get_width()), std::string());
    // Position and colour also replace those of a text passed in.
    text->set_x(2);
    text->set_y(4);
    text->set_color(util::FlxColor(0xFF000000u));

    // Members draw in the order added, so the text comes last.
    add(background);
    add(button);
    add(text);
}

void FlxUIDropDownHeader::destroy() {
    FlxUIGroup::destroy();
    // Members already went with the group; a second destroy of each does nothing more.
    if (background) background->destroy();
    // Nulling each pointer lets a repeated call skip it.
    background = nullptr;
    if (text) text->destroy();
    text = nullptr;
    if (button) button->destroy();
    button = nullptr;
}

}  // namespace flixel::addons::ui
