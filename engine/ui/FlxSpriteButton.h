#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/FlxTypedButton.h"

namespace flixel::ui {

// A button whose label is any sprite.
class FlxSpriteButton : public FlxTypedButton<FlxSprite> {
public:
    FlxSpriteButton(double x = 0, double y = 0, std::shared_ptr<FlxSprite> label = nullptr,
                    std::function<void()> onClick = nullptr);

    // Renders the text once into a picture that becomes the label (a new sprite without one).
    FlxSpriteButton& createTextLabel(const std::optional<std::string>& text,
                                     const std::optional<std::string>& font = std::nullopt, int32_t size = 8,
                                     util::FlxColor color = util::FlxColor(0x333333u),
                                     const std::string& align = "center");
};

}  // namespace flixel::ui
