#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/addons/ui/ButtonLabelStyle.h"
#include "engine/addons/ui/FlxUIText.h"
#include "engine/addons/ui/FlxUITypedButton.h"
#include "engine/addons/ui/interfaces/ILabeled.h"
#include "engine/util/FlxColor.h"

namespace flixel::addons::ui {

using ButtonLabelStylePtr = std::shared_ptr<ButtonLabelStyle>;

// The UI button with a text label: dark grey 8-point text centred on an 80-pixel field by default,
// a label style per state (shared with whoever gave it), and an icon that can be stamped onto
// every frame of the skin and taken off again.
class FlxUIButton : public FlxUITypedButton<FlxUIText>, public interfaces::ILabeled {
public:
    using Base = FlxUITypedButton<FlxUIText>;

    // The skin as it was before the last addIcon.
    BitmapDataPtr _noIconGraphicsBkup;
    ButtonLabelStylePtr up_style, over_style, down_style;
    ButtonLabelStylePtr up_toggle_style, over_toggle_style, down_toggle_style;

    // defaultSkin paints the default skin; without it only a blank button gets a (transparent)
    // skin here.
    explicit FlxUIButton(double x = 0, double y = 0, const std::optional<std::string>& label = std::nullopt,
                         std::function<void()> onClick = nullptr, bool defaultSkin = true, bool blank = false,
                         util::FlxColor color = util::FlxColor(0xFFFFFFFFu));

    std::shared_ptr<FlxUIText> getLabel() override;
    std::shared_ptr<FlxUIText> setLabel(std::shared_ptr<FlxUIText> text) override;
    // Null without a label.
    std::shared_ptr<text::FlxText> setLabelFormat(
        const std::optional<std::string>& font = std::nullopt, int32_t size = 8,
        util::FlxColor color = util::FlxColor(0xFFFFFFFFu),
        const std::optional<std::string>& alignment = std::nullopt,
        std::optional<text::FlxTextBorderStyle> borderStyle = std::nullopt,
        util::FlxColor borderColor = util::FlxColor(0u), bool embeddedFont = true);
    // Stamps the icon onto every frame (centred, or at x, y), moved by each state's label offset.
    void addIcon(FlxSprite& icon, int32_t x = 0, int32_t y = 0, bool centered = true);
    void removeIcon();
    void changeIcon(FlxSprite& icon);

    void destroy() override;
    std::shared_ptr<FlxSprite> clone() override;
    void copyStyle(Base& other) override;
    void resetHelpers() override;
    void loadDefaultGraphic() override {}
    void onUpHandler() override;
    void onDownHandler() override;
    void onOverHandler() override;
    void onOutHandler() override;
    void resize(double w, double h) override { Base::resize(w, h); }
    void autoCenterLabel() override { Base::autoCenterLabel(); }

private:
    void applyStyle(const ButtonLabelStylePtr& plain, const ButtonLabelStylePtr& toggledStyle);
};

using FlxUIButtonPtr = std::shared_ptr<FlxUIButton>;

}  // namespace flixel::addons::ui
