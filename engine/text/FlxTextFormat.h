#pragma once

#include <memory>
#include <optional>

#include "engine/util/FlxColor.h"
#include "platform/text/TextFormat.h"

namespace flixel::text {

// The look of one range of a text sprite: colour, bold and italic (unset ones keep the sprite's
// default format) and the colour of the range's border copies.
class FlxTextFormat {
public:
    util::FlxColor borderColor;
    platform::TextFormat format;

    FlxTextFormat(std::optional<util::FlxColor> fontColor = std::nullopt,
                  std::optional<bool> bold = std::nullopt, std::optional<bool> italic = std::nullopt,
                  std::optional<util::FlxColor> borderColor = std::nullopt);
};

using FlxTextFormatPtr = std::shared_ptr<FlxTextFormat>;

}  // namespace flixel::text
