#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/addons/ui/FlxUIButton.h"
#include "engine/addons/ui/FlxUIGroup.h"
#include "engine/addons/ui/interfaces/ICursorPointable.h"
#include "engine/addons/ui/interfaces/IFlxUIClickable.h"
#include "engine/addons/ui/interfaces/IHasParams.h"
#include "engine/addons/ui/interfaces/ILabeled.h"
#include "platform/Dynamic.h"

namespace flixel {
class FlxSprite;
}

namespace flixel::util {
class FlxTimer;
}

namespace flixel::addons::ui {

// A box, a check mark shown over it while checked, and a text label to its right. A transparent
// label button as wide as box, gap and label together takes the clicks and carries the label.
class FlxUICheckBox : public FlxUIGroup,
                      public interfaces::ILabeled,
                      public interfaces::IHasParams,
                      public interfaces::IFlxUIClickable,
                      public interfaces::ICursorPointable {
public:
    // A picture given as an asset key or as a sprite to use as it is; none takes the default.
    using Art = std::variant<std::monostate, std::string, std::shared_ptr<FlxSprite>>;

    static constexpr const char* CLICK_EVENT = "click_check_box";

    std::shared_ptr<FlxSprite> box;
    std::shared_ptr<FlxSprite> mark;
    FlxUIButtonPtr button;
    // Box, gap and label width at construction (whole pixels).
    double max_width = -1;
    bool textIsClickable = true;
    // The label's text changed: the next update lays label and hit area out again.
    bool checkbox_dirty = false;
    double box_space = 2;
    std::function<void()> callback;

    explicit FlxUICheckBox(double x = 0, double y = 0, const Art& box = {}, const Art& check = {},
                           const std::optional<std::string>& label = std::nullopt, int32_t labelW = 100,
                           const platform::Dynamic& params = {}, std::function<void()> callback = nullptr);
    ~FlxUICheckBox() override;

    bool get_checked() const { return checked; }
    // Shows or hides the mark; no callback, no event.
    bool set_checked(bool value);
    const platform::Dynamic& get_params() const override { return params; }
    // Keeps one {name: "checked", value} record in the array, its value following the state.
    const platform::Dynamic& set_params(const platform::Dynamic& value) override;
    bool get_skipButtonUpdate() const override { return skipButtonUpdate; }
    bool set_skipButtonUpdate(bool value) override;
    std::string get_text() const;
    // The layout follows at the next update.
    std::string set_text(const std::string& value);
    double get_textX() const { return textX; }
    double set_textX(double value);
    double get_textY() const { return textY; }
    double set_textY(double value);
    void anchorLabelX();
    void anchorLabelY();
    void anchorTime(const std::shared_ptr<util::FlxTimer>& timer);

    std::shared_ptr<FlxUIText> getLabel() override;
    std::shared_ptr<FlxUIText> setLabel(std::shared_ptr<FlxUIText> text) override;

    util::FlxColor set_color(util::FlxColor value) override;
    // Only the check box's own flag: the mark keeps showing the state when it is shown again.
    bool set_visible(bool value) override;
    void update(double elapsed) override;
    void destroy() override;

protected:
    void _clickCheck();

private:
    void syncCheckedRecord();

    bool checked = false;
    platform::Dynamic params;
    double textX = 0;
    double textY = 0;
    bool skipButtonUpdate = false;
    // The button's click reaches the box through this cell, cleared when the box goes.
    std::shared_ptr<FlxUICheckBox*> _self;
};

using FlxUICheckBoxPtr = std::shared_ptr<FlxUICheckBox>;

}  // namespace flixel::addons::ui
