#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/addons/ui/FlxBarStyle.h"
#include "engine/addons/ui/interfaces/IFlxUIWidget.h"
#include "engine/addons/ui/interfaces/IHasParams.h"
#include "engine/addons/ui/interfaces/IResizable.h"
#include "engine/ui/FlxBar.h"
#include "platform/Dynamic.h"

namespace flixel::addons::ui {

// The progress bar of the UI library: the engine's bar with a widget name, parameters and a style
// that is applied again at every resize, so a layout can size it freely. It sends no events.
class FlxUIBar : public flixel::ui::FlxBar,
                 public interfaces::IFlxUIWidget,
                 public interfaces::IHasParams,
                 public interfaces::IResizable {
public:
    // Shared with whoever built it and with copies. Written through set_style.
    FlxBarStylePtr style;
    platform::Dynamic params;  // written through set_params

    explicit FlxUIBar(
        double x = 0, double y = 0,
        flixel::ui::FlxBarFillDirection direction = flixel::ui::FlxBarFillDirection::LEFT_TO_RIGHT,
        int32_t width = 100, int32_t height = 10, reflect::ObjectRef parentRef = nullptr,
        const std::string& variable = "", double min = 0, double max = 100, bool showBorder = false);

    // Sets the size and redraws the bar from its style (the default colours while it has none),
    // keeping its value.
    void resize(double w, double h) override;
    // Stores the style and redraws the bar at its current size.
    const FlxBarStylePtr& set_style(const FlxBarStylePtr& value);
    // A bar of the same kind; 2 pixels smaller each way when the style has a border colour.
    std::shared_ptr<FlxSprite> clone() override;

    const platform::Dynamic& get_params() const override { return params; }
    const platform::Dynamic& set_params(const platform::Dynamic& p) override;
};

using FlxUIBarPtr = std::shared_ptr<FlxUIBar>;

}  // namespace flixel::addons::ui
