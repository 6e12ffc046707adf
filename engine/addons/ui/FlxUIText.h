#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/addons/ui/interfaces/IFlxUIWidget.h"
#include "engine/addons/ui/interfaces/IHasParams.h"
#include "engine/addons/ui/interfaces/IResizable.h"
#include "engine/text/FlxText.h"
#include "platform/Dynamic.h"

namespace flixel::addons::ui {

// The text widget of the UI library: an engine text with a widget name, a parameter list, a lower
// bound for its height and a resize that fits the font size to the requested height.
class FlxUIText : public text::FlxText,
                  public interfaces::IFlxUIWidget,
                  public interfaces::IHasParams,
                  public interfaces::IResizable {
public:
    // Fitting gives up (and keeps the old size) after this many one-point steps.
    static constexpr int32_t MAX_FIT_STEPS = 999;

    // Free parameters of the creator (an array value, or null). Written through set_params.
    platform::Dynamic params;
    // The lowest height resize applies, at least 1. Written through set_minimumHeight.
    double minimumHeight = 1;

    explicit FlxUIText(double x = 0, double y = 0, double fieldWidth = 0,
                       const std::optional<std::string>& text = std::nullopt, int32_t size = 8,
                       bool embeddedFont = true);

    // Sets the size, then steps the font size one point at a time until the rendered height
    // reaches the height (growing stops before the text would take one more line) or no longer
    // exceeds it (shrinking).
    void resize(double w, double h) override;
    // A new text with this one's text, font, size, colour, alignment and border; position, name
    // and parameters are not copied.
    std::shared_ptr<FlxSprite> clone() override;

    const platform::Dynamic& get_params() const override { return params; }
    const platform::Dynamic& set_params(const platform::Dynamic& p) override;
    double set_minimumHeight(double value);

private:
    double graphicHeight() const;
};

using FlxUITextPtr = std::shared_ptr<FlxUIText>;

}  // namespace flixel::addons::ui
