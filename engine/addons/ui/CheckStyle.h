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
    explicit CheckStyle(std::optional<util::FlxColor> checkColor = std::nullopt, FontDefPtr font = nullptr,
                        std::optional<std::string> align = std::nullopt,
                        std::optional<util::FlxColor> color = std::nullopt, BorderDefPtr border = nullptr)
        : ButtonLabelStyle(std::move(font), std::move(align), color, std::move(border)),
          checkColor(checkColor) {}

    // The check colour to the whole box (label and members), then the label style to its label.
    void applyToCheck(FlxUICheckBox& checkBox) const;
};

}  // namespace flixel::addons::ui
