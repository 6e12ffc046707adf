#pragma once

#include <memory>
#include <string>

#include "engine/addons/ui/Xml.h"
#include "engine/text/FlxTextBorderStyle.h"
#include "engine/util/FlxColor.h"

namespace flixel::text {
class FlxText;
}

namespace flixel::addons::ui {

class BorderDef;
using BorderDefPtr = std::shared_ptr<BorderDef>;

// A text border: style, colour, thickness and quality, read from layout attributes and copied
// onto text sprites.
class BorderDef {
public:
    flixel::text::FlxTextBorderStyle style = flixel::text::FlxTextBorderStyle::NONE;
    util::FlxColor color = util::FlxColor(0u);
    double size = 1;
    double quality = 1;

    BorderDef(flixel::text::FlxTextBorderStyle style_, util::FlxColor color_, double size_ = 1,
              double quality_ = 1)
        : style(style_), color(color_), size(size_), quality(quality_) {}

    BorderDefPtr clone() const { return std::make_shared<BorderDef>(style, color, size, quality); }
    // Sets the text's border style, colour, size and quality, in that order.
    flixel::text::FlxText& apply(flixel::text::FlxText& f) const;
    std::string toString() const;

    // From "border" (compared as written: "false", "none", "shadow", "outline", "outline_fast"),
    // else the first of the shortcuts "shadow", "outline", "outline_fast" holding a colour, with
    // "border_color", "border_size" and "border_quality" (default 0). Only a "border_color" that
    // is no colour raises ("U.parseHex() unable to parse hex String <text>").
    static BorderDefPtr fromXML(const Xml& data);
};

}  // namespace flixel::addons::ui
