#pragma once

#include <functional>
#include <memory>

#include "engine/addons/ui/FlxUITypedButton.h"

namespace flixel::addons::ui {

// The UI button whose label is any sprite, typically an icon or a group of sprites; the label is
// tinted white in every state.
class FlxUISpriteButton : public FlxUITypedButton<FlxSprite> {
public:
    using Base = FlxUITypedButton<FlxSprite>;

    explicit FlxUISpriteButton(double x = 0, double y = 0, std::shared_ptr<FlxSprite> label = nullptr,
                               std::function<void()> onClick = nullptr);

    void resize(double w, double h) override;
    // A sprite-group label has its members centred on one another first.
    void autoCenterLabel() override;
};

using FlxUISpriteButtonPtr = std::shared_ptr<FlxUISpriteButton>;

}  // namespace flixel::addons::ui
