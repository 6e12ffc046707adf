#pragma once

#include <optional>

#include "engine/addons/ui/ButtonLabelStyle.h"

namespace flixel::addons::ui {

class FlxUICheckBox;

// A label style with a colour for the whole check box (applied with the check boxes).
class CheckStyle : public ButtonLabelStyle {
public:
    std::optional<util::FlxColor> checkColor;

    // The check colour first, then the label style's arguments in their order.
    explicit CheckStyle(std::optional<util::FlxColor> checkColor_ = std::nullopt, FontDefPtr font_ = nullptr,
                        std::optional<std::string> align_ = std::nullopt,
                        std::optional<util::FlxColor> color_ = std::nullopt, BorderDefPtr border_ = nullptr)
        : ButtonLabelStyle(std::move(font_), std::move(align_), color_, std::move(border_)),
          checkColor(checkColor_) {}

    // The check colour to the whole box (label and members), then the label style to its label.
    void applyToCheck(FlxUICheckBox& checkBox) const;
};

}  // namespace flixel::addons::ui
