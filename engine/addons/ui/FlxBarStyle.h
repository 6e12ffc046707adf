#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/FlxColor.h"

namespace flixel::addons::ui {

// How a UI bar draws its images; every field may be absent. A filled colour makes plain parts, a
// list of filled colours gradient parts, a filled image (not empty) image parts; a border colour
// turns the frame on.
struct FlxBarStyle {
    std::optional<std::vector<util::FlxColor>> filledColors;
    std::optional<util::FlxColor> filledColor;
    std::optional<int32_t> chunkSize;
    std::optional<std::string> emptyImgSrc;
    std::optional<util::FlxColor> emptyColor;
    std::optional<util::FlxColor> borderColor;
    std::optional<std::vector<util::FlxColor>> emptyColors;
    std::optional<int32_t> gradRotation;
    std::optional<std::string> filledImgSrc;
};

using FlxBarStylePtr = std::shared_ptr<FlxBarStyle>;

}  // namespace flixel::addons::ui
