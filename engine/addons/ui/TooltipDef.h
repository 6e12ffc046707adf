#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/addons/ui/Anchor.h"
#include "engine/addons/ui/TooltipStyleDef.h"

namespace flixel::addons::ui {

// What one tooltip shows: texts, placement and look, as a layout document or screen code gives
// them. The caller keeps it; the tooltip manager fills in `delay` and `moving` when it registers
// the record and sets `init` once it has fixed the style. An absent and a null field are alike.
struct TooltipDef {
    std::optional<std::string> title = std::string();
    std::optional<std::string> body = std::string();
    AnchorPtr anchor;  // null: the manager's default anchor
    TooltipStyleDefPtr style = std::make_shared<TooltipStyleDef>();
    std::optional<double> delay;  // seconds; a negative delay is none
    std::optional<bool> moving;
    std::optional<bool> init;
};

using TooltipDefPtr = std::shared_ptr<TooltipDef>;

}  // namespace flixel::addons::ui
