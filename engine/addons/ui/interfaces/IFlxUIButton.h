#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/FlxGraphic.h"
#include "engine/math/FlxPoint.h"
#include "engine/util/FlxColor.h"

namespace flixel {
class FlxSprite;
}

namespace flixel::addons::ui::interfaces {

// What every button of the UI library offers whatever its label type: the per-state label
// colours and visibility, the toggle, the mouse-over flags, the skins and forced states.
class IFlxUIButton {
public:
    virtual ~IFlxUIButton() = default;

    // Label colours applied as the button becomes normal, highlighted or pressed (none: keep).
    std::optional<util::FlxColor> up_color, over_color, down_color;
    std::optional<util::FlxColor> up_toggle_color, over_toggle_color, down_toggle_color;
    bool up_visible = true, over_visible = true, down_visible = true;
    bool up_toggle_visible = true, over_toggle_visible = true, down_toggle_visible = true;
    // Width-to-height ratio the skin keeps when sized; 0 or less keeps none.
    double resize_ratio = -1;
    // The fraction of the box a resize keeps in place (null: the top-left corner).
    math::FlxPointPtr resize_point;
    bool has_toggle = false;
    bool autoResizeLabel = false;

    virtual bool get_toggled() const = 0;
    virtual bool set_toggled(bool value) = 0;
    // The label shown while toggled; only a button with a label takes one (else null back).
    virtual std::shared_ptr<FlxSprite> get_toggleLabelSprite() const = 0;
    virtual std::shared_ptr<FlxSprite> set_toggle_label(const std::shared_ptr<FlxSprite>& value) = 0;
    virtual bool get_justMousedOver() const = 0;
    virtual bool get_mouseIsOver() const = 0;
    virtual bool get_mouseIsOut() const = 0;
    virtual bool get_justMousedOut() const = 0;
    virtual int32_t get_status() const = 0;
    virtual int32_t set_status(int32_t value) = 0;

    virtual void autoCenterLabel() = 0;
    virtual void loadGraphicSlice9(
        std::optional<std::vector<std::string>> assets = std::nullopt, int32_t w = 80, int32_t h = 20,
        std::optional<std::vector<std::optional<std::vector<int32_t>>>> slice9 = std::nullopt,
        int32_t tile = 0, double resize_ratio = -1, bool isToggle = false, int32_t src_w = 0,
        int32_t src_h = 0, std::optional<std::vector<int32_t>> frame_indeces = std::nullopt) = 0;
    virtual void loadGraphicsMultiple(std::vector<std::optional<std::string>> assets,
                                      const std::optional<std::string>& key = std::string()) = 0;
    virtual void loadGraphicsUpOverDown(const graphics::FlxGraphicAsset& asset, bool for_toggle = false,
                                        const std::optional<std::string>& key = std::nullopt) = 0;
    // "click_button", "down_button", "out_button", "over_button": that handler, as if the pointer
    // had done it; any other name nothing.
    virtual void forceStateHandler(const std::optional<std::string>& event) = 0;
};

using IFlxUIButtonPtr = std::shared_ptr<IFlxUIButton>;

}  // namespace flixel::addons::ui::interfaces
