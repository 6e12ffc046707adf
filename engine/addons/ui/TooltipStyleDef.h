#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/addons/ui/BorderDef.h"
#include "engine/addons/ui/FontDef.h"
#include "engine/math/FlxPoint.h"
#include "engine/util/FlxColor.h"

namespace flixel::addons::ui {

// The look of a tooltip box. Shared by reference between the layout data that read it, the
// tooltip manager and the box, and changed in place by FlxUITooltip::styleFix. A field is unset
// when null; the numbers marked below are unset when negative too (0 is a real value). The
// layout reader leaves those at -1 when the document does not give them.
struct TooltipStyleDef {
    FontDefPtr titleFormat;
    std::optional<double> titleWidth = -1;  // unset when negative
    math::FlxPointPtr titleOffset;
    BorderDefPtr titleBorder;
    FontDefPtr bodyFormat;
    std::optional<double> bodyWidth = -1;  // unset when negative
    math::FlxPointPtr bodyOffset;
    BorderDefPtr bodyBorder;
    std::optional<util::FlxColor> background;
    std::optional<double> borderSize = -1;  // unset when negative
    std::optional<util::FlxColor> borderColor;
    std::optional<std::string> arrow;
    std::optional<double> leftPadding = -1;  // unset when negative (all four paddings)
    std::optional<double> rightPadding = -1;
    std::optional<double> topPadding = -1;
    std::optional<double> bottomPadding = -1;
    std::optional<bool> autoSizeHorizontal;
    std::optional<bool> autoSizeVertical;

    // True when the number is present and not negative.
    static bool isSet(const std::optional<double>& n) { return n && *n >= 0; }
};

using TooltipStyleDefPtr = std::shared_ptr<TooltipStyleDef>;

}  // namespace flixel::addons::ui
