/*
 * Registers the editable text field and its UI variant with the reflection registry. The plain
 * field carries nearly all the members, and the UI variant extends it with event names, the two
 * widget fields and a resize call. Constants are exposed as read-only statics, settings as getter
 * and setter pairs, and the background, border and caret sprites as objects.
 */
#include <memory>
#include <optional>
#include <string>

#include "engine/addons/ui/FlxInputText.h"
#include "engine/addons/ui/FlxUIInputText.h"
#include "engine/reflect/Registry.h"
#include "engine/util/FlxRegex.h"

namespace flixel::reflect {

// The UI library's editable fields. Every property with a setter is written through it, so a
// layout or script setting one by name gets the same side effects as code.
void registerUiFieldProperties() {
    using addons::ui::FlxInputText;
    using addons::ui::FlxUIInputText;
    using util::FlxColor;

    // Defaults fill the constructor in order, so a field made with just 10 and 20 gets 10, 20,
    // 150, no text, 8, opaque black, opaque white and true. The colours are written alpha first:
    // 0xFF000000 has full alpha and no red, green or blue. The action names are returned as new
    // std::string values, while the filter and case constants are returned as they are.
    // "insertSubstring" is registered as a static method, so it is called without a field, unlike
    // "filter" and "onChange" beside it.
    define<FlxInputText>("flixel.addons.ui.FlxInputText")
        .extends<text::FlxText>()
        .constructorOf<double, double, int32_t, std::optional<std::string>, int32_t, FlxColor, FlxColor,
                       bool>(defaults(0, 0, 150, nullptr, 8, 0xFF000000u, 0xFFFFFFFFu, true))
        .staticReadOnly("NO_FILTER", [] { return FlxInputText::NO_FILTER; })
        .staticReadOnly("ONLY_ALPHA", [] { return FlxInputText::ONLY_ALPHA; })
        .staticReadOnly("ONLY_NUMERIC", [] { return FlxInputText::ONLY_NUMERIC; })
        .staticReadOnly("ONLY_ALPHANUMERIC", [] { return FlxInputText::ONLY_ALPHANUMERIC; })
        .staticReadOnly("CUSTOM_FILTER", [] { return FlxInputText::CUSTOM_FILTER; })
        .staticReadOnly("ALL_CASES", [] { return FlxInputText::ALL_CASES; })
        .staticReadOnly("UPPER_CASE", [] { return FlxInputText::UPPER_CASE; })
        .staticReadOnly("LOWER_CASE", [] { return FlxInputText::LOWER_CASE; })
        .staticReadOnly("BACKSPACE_ACTION", [] { return std::string(FlxInputText::BACKSPACE_ACTION); })
        .staticReadOnly("DELETE_ACTION", [] { return std::string(FlxInputText::DELETE_ACTION); })
        .staticReadOnly("ENTER_ACTION", [] { return std::string(FlxInputText::ENTER_ACTION); })
        .staticReadOnly("INPUT_ACTION", [] { return std::string(FlxInputText::INPUT_ACTION); })
        .field("background", &FlxInputText::background)
        .property("caretColor", &FlxInputText::caretColor, &FlxInputText::set_caretColor)
        .property("caretWidth", &FlxInputText::caretWidth, &FlxInputText::set_caretWidth)
        .property("params", &FlxInputText::params, &FlxInputText::set_params)
        .property("hasFocus", &FlxInputText::hasFocus, &FlxInputText::set_hasFocus)
        .property("caretIndex", &FlxInputText::caretIndex, &FlxInputText::set_caretIndex)
        .property("forceCase", &FlxInputText::forceCase, &FlxInputText::set_forceCase)
        .property("maxLength", &FlxInputText::maxLength, &FlxInputText::set_maxLength)
        .property("lines", &FlxInputText::lines, &FlxInputText::set_lines)
        .property("filterMode", &FlxInputText::filterMode, &FlxInputText::set_filterMode)
        .property("fieldBorderColor", &FlxInputText::fieldBorderColor, &FlxInputText::set_fieldBorderColor)
        .property("fieldBorderThickness", &FlxInputText::fieldBorderThickness,
                  &FlxInputText::set_fieldBorderThickness)
        .property("backgroundColor", &FlxInputText::backgroundColor, &FlxInputText::set_backgroundColor)
        .property("passwordMode", &FlxInputText::get_passwordMode, &FlxInputText::set_passwordMode)
        // A pattern by name is text, compiled once with the custom filter's match limit.
        .property(
            "customFilterPattern", [](const FlxInputText&) { return platform::Dynamic(); },
            [](FlxInputText& f, const std::optional<std::string>& pattern) {
                // Text is compiled before it reaches the setter, and an absent pattern passes
                // nullptr in place of a compiled one. Reading the property gives an empty Dynamic
                // whatever was set, since the compiled form is not turned back into text. Code
                // that copies properties by reading and writing them by name therefore cannot
                // carry a filter across this way.
                f.set_customFilterPattern(pattern ? FlxInputText::compileFilter(*pattern) : nullptr);
            })
        .object("backgroundSprite", &FlxInputText::backgroundSprite)
        .object("fieldBorderSprite", &FlxInputText::fieldBorderSprite)
        .object("caret", &FlxInputText::caret)
        .readOnly("lastScroll", [](const FlxInputText& f) { return f.lastScroll; })
        .method("onChange", &FlxInputText::onChange)
        .method("filter", &FlxInputText::filter)
        .staticMethod("insertSubstring", &FlxInputText::insertSubstring)
        .method("getCaretIndex", &FlxInputText::getCaretIndex)
        .method("getCharIndexAtPoint", &FlxInputText::getCharIndexAtPoint)
        .method("prepareCharBoundaries", &FlxInputText::prepareCharBoundaries)
        .method("onSetTextCheck", &FlxInputText::onSetTextCheck)
        .method("toggleCaret", &FlxInputText::toggleCaret)
        .method("getAlignStr", &FlxInputText::getAlignStr);

    // The constructor signature and its defaults repeat those of FlxInputText, so a default
    // changed there has to be changed here too if both are to start alike. The event names are
    // separate from the parent's action names: "ENTER_EVENT" is registered here and "ENTER_ACTION"
    // there. "name" and "broadcastToFlxUI" are reached through the IFlxUIWidget interface, which
    // the plain field's registration does not list.
    define<FlxUIInputText>("flixel.addons.ui.FlxUIInputText")
        .extends<FlxInputText>()
        .constructorOf<double, double, int32_t, std::optional<std::string>, int32_t, FlxColor, FlxColor,
                       bool>(defaults(0, 0, 150, nullptr, 8, 0xFF000000u, 0xFFFFFFFFu, true))
        .staticReadOnly("CHANGE_EVENT", [] { return std::string(FlxUIInputText::CHANGE_EVENT); })
        .staticReadOnly("ENTER_EVENT", [] { return std::string(FlxUIInputText::ENTER_EVENT); })
        .staticReadOnly("DELETE_EVENT", [] { return std::string(FlxUIInputText::DELETE_EVENT); })
        .staticReadOnly("INPUT_EVENT", [] { return std::string(FlxUIInputText::INPUT_EVENT); })
        .field("name", &addons::ui::interfaces::IFlxUIWidget::name)
        .field("broadcastToFlxUI", &addons::ui::interfaces::IFlxUIWidget::broadcastToFlxUI)
        .method("resize", &FlxUIInputText::resize);
}

}  // namespace flixel::reflect
