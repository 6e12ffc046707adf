#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace flixel {
class FlxSprite;
}

// The menus' background picture: the image at 1.1 times its size, centred on the screen and
// smoothed, tinted when a colour is given.
std::shared_ptr<flixel::FlxSprite> makeMenuBackground(const std::string& image,
                                                      std::optional<uint32_t> tint = std::nullopt);
