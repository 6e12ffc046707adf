/*
 * Joins the text field to the widget, resize and params interfaces, so that layout code can treat
 * it through any of them. Edits arrive in onChange under the base field's action names and leave
 * under the event names declared here.
 */
#pragma once

#include <memory>

#include "engine/addons/ui/FlxInputText.h"
#include "engine/addons/ui/interfaces/IFlxUIWidget.h"
#include "engine/addons/ui/interfaces/IHasParams.h"
#include "engine/addons/ui/interfaces/IResizable.h"

namespace flixel::addons::ui {

// The input text field as a layout widget: every edit also goes out as a named UI event, with
// the text as data and the field's params.
class FlxUIInputText : public FlxInputText,
                       public interfaces::IFlxUIWidget,
                       public interfaces::IResizable,
                       public interfaces::IHasParams {
public:
    // Follows a delete or input event as the second one, so a listener that only needs the new
    // text can wait for this name alone.
    static constexpr const char* CHANGE_EVENT = "change_input_text";
    static constexpr const char* ENTER_EVENT = "enter_input_text";
    static constexpr const char* DELETE_EVENT = "delete_input_text";
    static constexpr const char* INPUT_EVENT = "input_input_text";

    FlxUIInputText(double x = 0, double y = 0, int32_t width = 150,
                   const std::optional<std::string>& text = std::nullopt, int32_t size = 8,
                   util::FlxColor textColor = util::FlxColor(0xFF000000u),
                   util::FlxColor backgroundColor = util::FlxColor(0xFFFFFFFFu), bool embeddedFont = true);

    void onChange(const std::string& action) override;
    void resize(double width, double height) override;

    // Both accessors work on the params the base field already holds, so the interface and the
    // field share one value.
    const platform::Dynamic& get_params() const override { return params; }
    const platform::Dynamic& set_params(const platform::Dynamic& value) override {
        return FlxInputText::set_params(value);
    }
};

using FlxUIInputTextPtr = std::shared_ptr<FlxUIInputText>;

}  // namespace flixel::addons::ui
