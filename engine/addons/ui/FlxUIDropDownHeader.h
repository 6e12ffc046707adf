#pragma once

#include <cstdint>
#include <memory>

#include "engine/addons/ui/FlxUIGroup.h"
#include "engine/addons/ui/FlxUISpriteButton.h"
#include "engine/addons/ui/FlxUIText.h"

namespace flixel::addons::ui {

// The closed face of a drop-down menu: a box, the selected label over it and an arrow mark at its
// right end, whose button's hit box covers the whole header.
class FlxUIDropDownHeader : public FlxUIGroup {
public:
    std::shared_ptr<FlxSprite> background;
    std::shared_ptr<FlxUIText> text;
    std::shared_ptr<FlxUISpriteButton> button;

    explicit FlxUIDropDownHeader(int32_t width = 120, std::shared_ptr<FlxSprite> background = nullptr,
                                 std::shared_ptr<FlxUIText> text = nullptr,
                                 std::shared_ptr<FlxUISpriteButton> button = nullptr);

    void destroy() override;
};

using FlxUIDropDownHeaderPtr = std::shared_ptr<FlxUIDropDownHeader>;

}  // namespace flixel::addons::ui
