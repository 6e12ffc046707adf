#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/text/FlxTextFormat.h"

namespace flixel::text {

// One markup rule: text between two occurrences of the marker gets the format.
class FlxTextFormatMarkerPair {
public:
    FlxTextFormatPtr format;
    std::optional<std::string> marker;

    FlxTextFormatMarkerPair(FlxTextFormatPtr format_, std::optional<std::string> marker_)
        : format(std::move(format_)), marker(std::move(marker_)) {}
};

using FlxTextFormatMarkerPairPtr = std::shared_ptr<FlxTextFormatMarkerPair>;

}  // namespace flixel::text
