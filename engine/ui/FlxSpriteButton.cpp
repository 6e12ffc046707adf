/*
 * Carries a sprite as a button's label and can turn text into that label's picture.
 * createTextLabel draws the text in a temporary sprite, copies the pixels, registers the copy in
 * the bitmap cache and gives its frame to the label.
 */
#include "engine/ui/FlxSpriteButton.h"

#include "engine/core/FlxG.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/text/FlxText.h"
#include "platform/display/BitmapData.h"

namespace flixel::ui {

FlxSpriteButton::FlxSpriteButton(double x_, double y_, std::shared_ptr<FlxSprite> labelSprite,
                                 std::function<void()> onClick)
    : FlxTypedButton<FlxSprite>(x_, y_, std::move(onClick)) {
    // Shifted before the label is set, since the label is placed from these offsets: (0, 1)
    // becomes (-1, 5).
    for (auto& offset_ : labelOffsets) offset_->set(offset_->get_x() - 1, offset_->get_y() + 4);
    set_label(std::move(labelSprite));
}

FlxSpriteButton& FlxSpriteButton::createTextLabel(const std::optional<std::string>& labelText,
                                                  const std::optional<std::string>& font, int32_t size,
                                                  util::FlxColor color_, const std::string& align) {
    if (!labelText) return *this;
    // Rendered once through a throwaway text sprite; the label keeps only the picture.
    auto temp = std::make_shared<text::FlxText>(0, 0, frameWidth, labelText);
    temp->setFormat(font, size, color_, align);
    if (get_status() >= 0 && static_cast<size_t>(get_status()) < labelAlphas.size())
        temp->set_alpha(labelAlphas[static_cast<size_t>(get_status())]);
    temp->drawFrame(true);
    auto pixels = temp->get_pixels();
    // Pixels and key are both copied before destroy(), after which the text sprite's graphic can't
    // be relied on.
    BitmapDataPtr copy = pixels ? pixels->clone() : nullptr;
    const std::string key = temp->graphic ? temp->graphic->key : std::string();
    temp->destroy();
    if (!copy) return *this;
    // An existing label sprite is kept; only its frames are replaced.
    if (!label) set_label(std::make_shared<FlxSprite>());
    auto graphic_ = FlxG::bitmap->add(copy, false, key);
    label->set_frames(graphics::frames::FlxImageFrame::fromGraphic(graphic_));
    return *this;
}

}  // namespace flixel::ui
