#pragma once

#include <optional>
#include <string>

#include "engine/addons/ui/BorderDef.h"
#include "engine/addons/ui/FontDef.h"
#include "engine/util/FlxColor.h"

namespace flixel::text {
class FlxText;
}

namespace flixel::addons::ui {

// The look of a button's label. Applying sets only what the style holds; a colour of 0 counts as
// set.
class ButtonLabelStyle {
public:
    FontDefPtr font;
    BorderDefPtr border;
    std::optional<util::FlxColor> color;
    std::optional<std::string> align;  // "left", "right", "center" or "justify"

    // The arguments come in this order, not the fields'.
    explicit ButtonLabelStyle(FontDefPtr font_ = nullptr, std::optional<std::string> align_ = std::nullopt,
                              std::optional<util::FlxColor> color_ = std::nullopt,
                              BorderDefPtr border_ = nullptr)
        : font(std::move(font_)), border(std::move(border_)), color(color_), align(std::move(align_)) {}
    virtual ~ButtonLabelStyle() = default;

    // Font, border, colour, alignment, each only when set.
    void apply(flixel::text::FlxText& f) const;
};

}  // namespace flixel::addons::ui
