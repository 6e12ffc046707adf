#pragma once

#include <functional>
#include <memory>

#include "engine/ui/FlxTypedButton.h"

namespace flixel::ui {

// A button whose label is any sprite.
class FlxSpriteButton : public FlxTypedButton<FlxSprite> {
public:
    FlxSpriteButton(double x = 0, double y = 0, std::shared_ptr<FlxSprite> label = nullptr,
                    std::function<void()> onClick = nullptr);
};

}  // namespace flixel::ui
