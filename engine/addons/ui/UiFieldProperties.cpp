/*
 * Fills the reflection registry with the editable widgets: text inputs, numeric stepper, tab menu,
 * drop-down with its header, and the name and label pairs the drop-down lists. One function builds
 * a chain of calls per class, whose links tie a name to a member, to a getter and setter, or to a
 * small adapter lambda. The adapters stand where the C++ signature does not suit a caller by name:
 * they build platform events from plain values, turn sprites into widgets, and copy values into
 * shared handles. The lambdas keep no state of their own, so a call by name acts on the live
 * object.
 */
#include <memory>
#include <optional>
#include <string>

#include "engine/addons/ui/FlxInputText.h"
#include "engine/addons/ui/FlxUIDropDownHeader.h"
#include "engine/addons/ui/FlxUIDropDownMenu.h"
#include "engine/addons/ui/FlxUIGroup.h"
#include "engine/addons/ui/FlxUIInputText.h"
#include "engine/addons/ui/FlxUINumericStepper.h"
#include "engine/addons/ui/FlxUITabMenu.h"
#include "engine/addons/ui/StrNameLabel.h"
#include "engine/reflect/Registry.h"
#include "engine/util/FlxRegex.h"
#include "engine/util/FlxTimer.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/TextEvent.h"
#include "platform/geom/Rectangle.h"

namespace flixel::reflect {

// The UI library's editable fields. Every property with a setter is written through it, so a
// layout or script setting one by name gets the same side effects as code.
void registerUiFieldProperties() {
    using addons::ui::FlxInputText;
    using addons::ui::FlxUIInputText;
    using util::FlxColor;

    // The eight defaults cover all eight constructor arguments, so a field can be made by name
    // with none given. Members listed with field are stored as they are, with no setter run:
    // writing background only changes the member, while backgroundColor goes through
    // set_backgroundColor. The action names are copied into std::string, so a read hands out a
    // string of its own. CUSTOM_FILTER_MATCH_LIMIT goes out as a double, which holds whole numbers
    // exactly up to 9007199254740992.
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
                // A null pattern passes nullptr instead of compiling anything, while an empty
                // string still counts as a pattern and is compiled. The getter above answers with
                // an empty Dynamic whatever was set, so code that saves and restores properties by
                // name cannot carry the pattern over and must keep the text itself.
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
        .method("getAlignStr", &FlxInputText::getAlignStr)
        .staticReadOnly("CUSTOM_FILTER_MATCH_LIMIT",
                        [] { return static_cast<double>(FlxInputText::CUSTOM_FILTER_MATCH_LIMIT); })
        .field("callback", &FlxInputText::callback)
        .field("focusGained", &FlxInputText::focusGained)
        .field("focusLost", &FlxInputText::focusLost)
        // The blink timer and the boundaries are the field's own, remade as it lays out.
        .readOnly("_caretTimer", &FlxInputText::_caretTimer)
        .readOnly("_charBoundaries", &FlxInputText::_charBoundaries)
        .method("calcFrame", &FlxInputText::calcFrame, defaults(false))
        // A key press by name: the key code in the kit's numbering, its character and the
        // modifier keys, as the stage would send them.
        .method(
            "onKeyDown",
            [](FlxInputText& f, int32_t keyCode, int32_t charCode, bool ctrl, bool alt, bool shift) {
                // Mind the order: the adapter takes the key code first and the character second,
                // while the event takes the character first. Both are uint32_t here, so swapping
                // them would still compile. Only the key code is required; onKeyDown(13) sends
                // character 0 with ctrl, alt and shift all false. The casts wrap negative numbers,
                // so -1 arrives as 4294967295. The event is a temporary and ends when the call
                // returns.
                f.onKeyDown(platform::KeyboardEvent(platform::KeyboardEvent::KEY_DOWN, true, false,
                                                    static_cast<uint32_t>(charCode),
                                                    static_cast<uint32_t>(keyCode), 0, ctrl, alt, shift));
            },
            defaults(0, false, false, false))
        // Typed text by name: the characters as the stage's text input would send them.
        .method("onTextInput",
                [](FlxInputText& f, const std::string& text) {
                    // The whole string travels in one event, so "abc" reaches onTextInput as a
                    // single call with three characters, not as three calls. As with the key
                    // press, the event is a temporary that ends with the call.
                    f.onTextInput(platform::TextEvent("textInput", true, false, text));
                })
        .method("getCharBoundaries",
                [](const FlxInputText& f, int32_t index) -> std::shared_ptr<platform::Rectangle> {
                    // The result can be empty, so it is tested before it is read.
                    auto r = f.getCharBoundaries(index);
                    // The caller gets a Rectangle of its own: changing it moves nothing in the
                    // field, and it keeps its numbers when the boundaries are next laid out. Code
                    // that needs the current box has to ask again. Null stands for an index that
                    // has no box.
                    return r ? std::make_shared<platform::Rectangle>(*r) : nullptr;
                })
        .method("drawSprite", &FlxInputText::drawSprite)
        .method("textLength", &FlxInputText::textLength)
        .method("caretKey", &FlxInputText::caretKey)
        .staticMethod("compileFilter", &FlxInputText::compileFilter);

    // The constructor arguments and defaults repeat those of the base entry, so a change to one
    // list usually belongs in both. name and broadcastToFlxUI come from the IFlxUIWidget
    // interface; extends names only FlxInputText, so the two interface members are listed here by
    // hand.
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

    using addons::ui::FlxUINumericStepper;
    // All eight constructor arguments have defaults, ending with STACK_HORIZONTAL, which is an
    // integer here, unlike the tab menu's stacking constants, which go out as text. stepSize is a
    // plain field, so writing it runs no setter, while value, min, max and decimals go through
    // theirs. text_field is held as a widget and read as its sprite, the form in which widgets are
    // handed out by name. _doCallback receives a character pointer into the caller's string, so it
    // must not keep that pointer after it returns.
    define<FlxUINumericStepper>("flixel.addons.ui.FlxUINumericStepper")
        .extends<addons::ui::FlxUIGroup>()
        .constructorOf<double, double, double, double, double, double, int32_t, int32_t>(
            defaults(0, 0, 1, 0, -999, 999, 0, FlxUINumericStepper::STACK_HORIZONTAL))
        .staticReadOnly("STACK_VERTICAL", [] { return FlxUINumericStepper::STACK_VERTICAL; })
        .staticReadOnly("STACK_HORIZONTAL", [] { return FlxUINumericStepper::STACK_HORIZONTAL; })
        .staticReadOnly("CLICK_EVENT", [] { return std::string(FlxUINumericStepper::CLICK_EVENT); })
        .staticReadOnly("EDIT_EVENT", [] { return std::string(FlxUINumericStepper::EDIT_EVENT); })
        .staticReadOnly("CHANGE_EVENT", [] { return std::string(FlxUINumericStepper::CHANGE_EVENT); })
        .field("stepSize", &FlxUINumericStepper::stepSize)
        .property("value", &FlxUINumericStepper::get_value, &FlxUINumericStepper::set_value)
        .property("min", &FlxUINumericStepper::get_min, &FlxUINumericStepper::set_min)
        .property("max", &FlxUINumericStepper::get_max, &FlxUINumericStepper::set_max)
        .property("decimals", &FlxUINumericStepper::get_decimals, &FlxUINumericStepper::set_decimals)
        .property("isPercent", &FlxUINumericStepper::get_isPercent, &FlxUINumericStepper::set_isPercent)
        .property("stack", &FlxUINumericStepper::get_stack, &FlxUINumericStepper::set_stack)
        .property("params", &FlxUINumericStepper::get_params, &FlxUINumericStepper::set_params)
        .property("skipButtonUpdate", &FlxUINumericStepper::get_skipButtonUpdate,
                  &FlxUINumericStepper::set_skipButtonUpdate)
        .object("button_plus", &FlxUINumericStepper::button_plus)
        .object("button_minus", &FlxUINumericStepper::button_minus)
        .readOnly("text_field",
                  [](const FlxUINumericStepper& s) { return addons::ui::interfaces::asSprite(s.text_field); })
        .staticMethod("decimalize", &FlxUINumericStepper::decimalize)
        .method("_onPlus", &FlxUINumericStepper::_onPlus)
        .method("_onMinus", &FlxUINumericStepper::_onMinus)
        .method("_onInputTextEvent", &FlxUINumericStepper::_onInputTextEvent)
        .method("_doCallback",
                [](FlxUINumericStepper& s, const std::string& event) { s._doCallback(event.c_str()); });

    using addons::ui::FlxUITabMenu;
    // This entry lists no constructor, unlike the stepper's. The selection can be written through
    // selected_tab or selected_tab_id, each with its own setter, while the underscored members
    // behind them can only be read. The four underscored layout settings, _stretch_tabs,
    // _tab_spacing, _tab_stacking and _tab_offset, are plain fields: writing one stores the value
    // and runs no setter. getTab and getTabGroup end in two arguments that default to null, so a
    // caller may give just the one it knows.
    define<FlxUITabMenu>("flixel.addons.ui.FlxUITabMenu")
        .extends<addons::ui::FlxUIGroup>()
        .staticReadOnly("STACK_FRONT", [] { return std::string(FlxUITabMenu::STACK_FRONT); })
        .staticReadOnly("STACK_BACK", [] { return std::string(FlxUITabMenu::STACK_BACK); })
        .staticReadOnly("CLICK_EVENT", [] { return std::string(FlxUITabMenu::CLICK_EVENT); })
        .readOnly("numTabs", &FlxUITabMenu::get_numTabs)
        .property("selected_tab", &FlxUITabMenu::get_selected_tab, &FlxUITabMenu::set_selected_tab)
        .property("selected_tab_id", &FlxUITabMenu::get_selected_tab_id, &FlxUITabMenu::set_selected_tab_id)
        .property("skipButtonUpdate", &FlxUITabMenu::get_skipButtonUpdate,
                  &FlxUITabMenu::set_skipButtonUpdate)
        .method("resize", &FlxUITabMenu::resize)
        .method("distributeTabs", &FlxUITabMenu::distributeTabs, defaults(-1))
        .method("showTabId", &FlxUITabMenu::showTabId)
        .method("showTabInt", &FlxUITabMenu::showTabInt)
        .method("stackTabs", &FlxUITabMenu::stackTabs)
        .method("getBack", &FlxUITabMenu::getBack)
        // The back, tabs and groups are the menu's own: replaced through replaceBack and addGroup,
        // the selection through showTabId and showTabInt.
        .readOnly("_back", &FlxUITabMenu::_back)
        .readOnly("_tabs", &FlxUITabMenu::_tabs)
        .readOnly("_tab_groups", &FlxUITabMenu::_tab_groups)
        .readOnly("_selected_tab_id", &FlxUITabMenu::_selected_tab_id)
        .readOnly("_selected_tab", &FlxUITabMenu::_selected_tab)
        .field("_stretch_tabs", &FlxUITabMenu::_stretch_tabs)
        .field("_tab_spacing", &FlxUITabMenu::_tab_spacing)
        .field("_tab_stacking", &FlxUITabMenu::_tab_stacking)
        .field("_tab_offset", &FlxUITabMenu::_tab_offset)
        .method("addGroup", &FlxUITabMenu::addGroup)
        .method("getTab", &FlxUITabMenu::getTab, defaults(nullptr, nullptr))
        .method("getTabGroup", &FlxUITabMenu::getTabGroup, defaults(nullptr, nullptr))
        .method("getFirstTab", &FlxUITabMenu::getFirstTab)
        .method("replaceBack", &FlxUITabMenu::replaceBack)
        .staticMethod("sortTabs", &FlxUITabMenu::sortTabs)
        .method("_onTabEvent", &FlxUITabMenu::_onTabEvent)
        .method("_showOnlyGroup", &FlxUITabMenu::_showOnlyGroup)
        // The menu hears no widget events of its own (it answers nothing); the sender goes as its
        // sprite.
        .method(
            "getEvent",
            [](FlxUITabMenu& t, const std::string& name, const Value& sender, const platform::Dynamic& data,
               const platform::Dynamic& params) {
                // The sender arrives as a generic Value, is read as a sprite and then as a widget.
                // asWidget returns an owning handle that lives here as a temporary until the end
                // of this statement, so the raw pointer from get holds for the length of the call.
                // getEvent must not store it without an owner of its own.
                t.getEvent(name, addons::ui::interfaces::asWidget(sender.asObject().as<FlxSprite>()).get(),
                           data, params);
            },
            defaults(nullptr, nullptr, nullptr))
        .method(
            "getRequest",
            [](FlxUITabMenu& t, const std::string& name, const Value& sender, const platform::Dynamic& data,
               const platform::Dynamic& params) {
                // The sender is converted as in getEvent, and the raw pointer lasts for the call
                // in the same way. The difference is the result: a request has an answer, which is
                // passed back to the caller by name.
                return t.getRequest(name,
                                    addons::ui::interfaces::asWidget(sender.asObject().as<FlxSprite>()).get(),
                                    data, params);
            },
            defaults(nullptr, nullptr, nullptr))
        // A tab's name: its widget name (empty for a button that is no layout widget).
        .staticMethod("nameOf", [](const std::shared_ptr<FlxUITabMenu::Tab>& tab) {
            // The C++ function takes the tab by reference, so a null handle has to be caught
            // before it is dereferenced. Null therefore gives the same empty string as a button
            // without a widget name, and a caller cannot tell the two apart from the result.
            return tab ? FlxUITabMenu::nameOf(*tab) : std::string();
        });

    using addons::ui::StrNameLabel;
    // Both constructor arguments default to the empty string. copy returns a plain value in C++,
    // so the adapter moves it into a new shared object; the caller then owns a pair that is
    // independent of the one it was copied from. The drop-down's setData takes a list of these
    // objects.
    define<StrNameLabel>("flixel.addons.ui.StrNameLabel")
        .constructorOf<std::optional<std::string>, std::optional<std::string>>(defaults("", ""))
        .field("name", &StrNameLabel::name)
        .field("label", &StrNameLabel::label)
        .method("toString", &StrNameLabel::toString)
        .method("copy", [](const StrNameLabel& s) { return std::make_shared<StrNameLabel>(s.copy()); })
        .staticMethod("sortByName", &StrNameLabel::sortByName)
        .staticMethod("sortByLabel", &StrNameLabel::sortByLabel);

    using addons::ui::FlxUIDropDownHeader;
    // The single constructor argument is a whole number that defaults to 120. The background, text
    // and button are reached as objects, so a caller changes them through their own entries and
    // not by putting another object in their place.
    define<FlxUIDropDownHeader>("flixel.addons.ui.FlxUIDropDownHeader")
        .extends<addons::ui::FlxUIGroup>()
        .constructorOf<int32_t>(defaults(120))
        .object("background", &FlxUIDropDownHeader::background)
        .object("text", &FlxUIDropDownHeader::text)
        .object("button", &FlxUIDropDownHeader::button);

    using addons::ui::FlxUIDropDownMenu;
    // Like the tab menu, this entry lists no constructor. selectedId and selectedLabel are two
    // ways to the selection, each written through its own setter. callback is a plain field, so
    // assigning it replaces the function that was there and runs nothing else. The choices have no
    // property: they go in through setData, and list only shows the buttons that result.
    define<FlxUIDropDownMenu>("flixel.addons.ui.FlxUIDropDownMenu")
        .extends<addons::ui::FlxUIGroup>()
        .staticReadOnly("CLICK_EVENT", [] { return std::string(FlxUIDropDownMenu::CLICK_EVENT); })
        .property("selectedId", &FlxUIDropDownMenu::get_selectedId, &FlxUIDropDownMenu::set_selectedId)
        .property("selectedLabel", &FlxUIDropDownMenu::get_selectedLabel,
                  &FlxUIDropDownMenu::set_selectedLabel)
        .property("params", &FlxUIDropDownMenu::get_params, &FlxUIDropDownMenu::set_params)
        .property("skipButtonUpdate", &FlxUIDropDownMenu::get_skipButtonUpdate,
                  &FlxUIDropDownMenu::set_skipButtonUpdate)
        .object("header", &FlxUIDropDownMenu::header)
        .object("dropPanel", &FlxUIDropDownMenu::dropPanel)
        .method("showList", &FlxUIDropDownMenu::showList)
        .method("selectSomething", &FlxUIDropDownMenu::selectSomething)
        .method("changeLabelByIndex", &FlxUIDropDownMenu::changeLabelByIndex)
        .method("changeLabelById", &FlxUIDropDownMenu::changeLabelById)
        .field("callback", &FlxUIDropDownMenu::callback)
        // The item buttons are the menu's own, rebuilt by setData.
        .readOnly("list", &FlxUIDropDownMenu::list)
        .property("dropDirection", &FlxUIDropDownMenu::get_dropDirection,
                  &FlxUIDropDownMenu::set_dropDirection)
        .property("scroll", &FlxUIDropDownMenu::get_scroll, &FlxUIDropDownMenu::set_scroll)
        .staticMethod("makeStrIdLabelArray", &FlxUIDropDownMenu::makeStrIdLabelArray, defaults(false))
        // The choices by name are a list of StrNameLabel objects (null clears the menu).
        .method(
            "setData",
            [](FlxUIDropDownMenu& m, const std::optional<std::vector<std::shared_ptr<StrNameLabel>>>& data) {
                // Null and an empty list take different paths. Null is passed on as nullopt and
                // the adapter stops here; an empty list goes on and reaches setData as a vector
                // with no items.
                if (!data) return m.setData(std::nullopt);
                // By name the choices are shared objects, but the menu takes plain values, so they
                // are copied into a new vector. Changing a StrNameLabel afterwards does not alter
                // what was handed to the menu; call setData again to show the change.
                std::vector<StrNameLabel> items;
                // The given size is an upper limit, since null entries are dropped below.
                items.reserve(data->size());
                // Null entries are skipped, which closes the gap and shifts the later ones. With
                // the list A, null, B the menu gets two items, and B is at index 1, not 2. Callers
                // that use changeLabelByIndex or getBtnByIndex have to count the entries that
                // remain.
                for (const auto& item : *data)
                    if (item) items.push_back(*item);
                // The items go over in one call, after the whole list has been read, so the menu
                // is never given half a list.
                m.setData(items);
            })
        .method("onDropdown", &FlxUIDropDownMenu::onDropdown)
        .method("onClickItem", &FlxUIDropDownMenu::onClickItem)
        .method("makeListButton", &FlxUIDropDownMenu::makeListButton)
        .method("updateButtonPositions", &FlxUIDropDownMenu::updateButtonPositions)
        .method("dropsUp", &FlxUIDropDownMenu::dropsUp)
        .method("exceedsHeight", &FlxUIDropDownMenu::exceedsHeight)
        .method("getPanelHeight", &FlxUIDropDownMenu::getPanelHeight)
        .method("shownCount", &FlxUIDropDownMenu::shownCount)
        .method("isOpen", &FlxUIDropDownMenu::isOpen)
        .method("getBtnByIndex", &FlxUIDropDownMenu::getBtnByIndex)
        .method("getBtnById", &FlxUIDropDownMenu::getBtnById);
}

}  // namespace flixel::reflect
