#include "engine/ui/FlxSpriteButton.h"

namespace flixel::ui {

FlxSpriteButton::FlxSpriteButton(double x, double y, std::shared_ptr<FlxSprite> labelSprite,
                                 std::function<void()> onClick)
    : FlxTypedButton<FlxSprite>(x, y, std::move(onClick)) {
    for (auto& offset : labelOffsets) offset->set(offset->get_x() - 1, offset->get_y() + 4);
    set_label(std::move(labelSprite));
}

}  // namespace flixel::ui
