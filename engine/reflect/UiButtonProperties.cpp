/*
 * Describes the UI library's buttons, check box, list and radio group to the reflection registry,
 * so that their members can be reached by string. Each define call opens a builder for one class
 * under its full dotted name, and the chained calls add its parent, constructor, defaults and
 * members. Members common to the two button families are added by one template, which runs on a
 * builder after that class has its parent and constructor. Lambdas stand between the string side
 * and the C++ side where an argument has to be converted, checked for null or filled in.
 */
#include "engine/addons/ui/FlxUIButton.h"
#include "engine/addons/ui/FlxUICheckBox.h"
#include "engine/addons/ui/FlxUIList.h"
#include "engine/addons/ui/FlxUIRadioGroup.h"
#include "engine/addons/ui/FlxUISpriteButton.h"
#include "engine/addons/ui/FlxUITypedButton.h"
#include "engine/addons/ui/U.h"
#include "engine/reflect/Registry.h"

namespace flixel::reflect {

namespace {

// What every UI button offers by name, whatever its label type.
template <class B>
ClassBuilder<B>& typedButtonMembers(ClassBuilder<B>& c) {
    using addons::ui::interfaces::IFlxUIButton;
    using addons::ui::interfaces::IFlxUIWidget;
    // The widget and button fields are named through their interfaces and the rest through B, so B
    // has to derive from IFlxUIWidget and IFlxUIButton and also offer resize_ratio_axis, tile,
    // round_labels and the accessors and calls used below. A type that lacks one of them fails to
    // compile instead of failing at a lookup. Entries added with property go through the get_ and
    // set_ pair, so writing "toggled" by name runs set_toggled. The event names are turned into a
    // fresh std::string at each read.
    return c.field("name", &IFlxUIWidget::name)
        .field("broadcastToFlxUI", &IFlxUIWidget::broadcastToFlxUI)
        .field("up_color", &IFlxUIButton::up_color)
        .field("over_color", &IFlxUIButton::over_color)
        .field("down_color", &IFlxUIButton::down_color)
        .field("up_toggle_color", &IFlxUIButton::up_toggle_color)
        .field("over_toggle_color", &IFlxUIButton::over_toggle_color)
        .field("down_toggle_color", &IFlxUIButton::down_toggle_color)
        .field("up_visible", &IFlxUIButton::up_visible)
        .field("over_visible", &IFlxUIButton::over_visible)
        .field("down_visible", &IFlxUIButton::down_visible)
        .field("up_toggle_visible", &IFlxUIButton::up_toggle_visible)
        .field("over_toggle_visible", &IFlxUIButton::over_toggle_visible)
        .field("down_toggle_visible", &IFlxUIButton::down_toggle_visible)
        .field("resize_ratio", &IFlxUIButton::resize_ratio)
        .field("has_toggle", &IFlxUIButton::has_toggle)
        .field("autoResizeLabel", &IFlxUIButton::autoResizeLabel)
        .field("resize_ratio_axis", &B::resize_ratio_axis)
        .field("tile", &B::tile)
        .field("round_labels", &B::round_labels)
        .property(
            "toggled", [](const B& b) { return b.get_toggled(); }, [](B& b, bool v) { b.set_toggled(v); })
        .property(
            "skipButtonUpdate", [](const B& b) { return b.get_skipButtonUpdate(); },
            [](B& b, bool v) { b.set_skipButtonUpdate(v); })
        .property(
            "params", [](const B& b) { return b.get_params(); },
            [](B& b, const platform::Dynamic& v) { b.set_params(v); })
        .readOnly("justMousedOver", [](const B& b) { return b.get_justMousedOver(); })
        .readOnly("justMousedOut", [](const B& b) { return b.get_justMousedOut(); })
        .readOnly("mouseIsOver", [](const B& b) { return b.get_mouseIsOver(); })
        .readOnly("mouseIsOut", [](const B& b) { return b.get_mouseIsOut(); })
        .staticReadOnly("CLICK_EVENT", [] { return std::string(B::CLICK_EVENT); })
        .staticReadOnly("OVER_EVENT", [] { return std::string(B::OVER_EVENT); })
        .staticReadOnly("DOWN_EVENT", [] { return std::string(B::DOWN_EVENT); })
        .staticReadOnly("OUT_EVENT", [] { return std::string(B::OUT_EVENT); })
        .method("setAllLabelOffsets", [](B& b, double x, double y) { b.setAllLabelOffsets(x, y); })
        .method("setCenterLabelOffset", [](B& b, double x, double y) { b.setCenterLabelOffset(x, y); })
        .method("autoCenterLabel", [](B& b) { b.autoCenterLabel(); })
        .method("forceStateHandler",
                [](B& b, const std::optional<std::string>& event) { b.forceStateHandler(event); })
        .method("resize", [](B& b, double w, double h) { b.resize(w, h); })
        .method(
            "loadGraphicsUpOverDown",
            [](B& b, const std::string& asset, bool forToggle) {
                // The single default belongs to the last parameter: a call by name with just an
                // asset arrives here with forToggle false. The asset itself has no default.
                b.loadGraphicsUpOverDown(asset, forToggle);
            },
            defaults(false))
        .method("cleanup", [](B& b) { b.cleanup(); });
}

}  // namespace

// The UI library's buttons, check box, radio group and list (after the UI group, their base).
void registerUiButtonProperties() {
    using addons::ui::FlxUIButton;
    using addons::ui::FlxUICheckBox;
    using addons::ui::FlxUIGroup;
    using addons::ui::FlxUIList;
    using addons::ui::FlxUIRadioGroup;
    using addons::ui::FlxUISpriteButton;
    using addons::ui::FlxUIText;
    using addons::ui::FlxUITypedButton;
    using ui::FlxTypedButtonBase;
    using util::FlxColor;

    // The builder is kept in a variable because typedButtonMembers takes it by non-const reference
    // and adds to it after the parent and constructor are set.
    auto typed = define<FlxUITypedButton<FlxSprite>>("flixel.addons.ui.FlxUITypedButton");
    // Defaults line up with the constructor's parameters in order, so a button made by name with
    // no arguments gets 0, 0 and an empty click callback.
    typed.extends<FlxTypedButtonBase>().constructorOf<double, double, std::function<void()>>(
        defaults(0, 0, nullptr));
    // Added to the typed button itself, which the sprite button below names as its parent, so the
    // shared list is not repeated for that class.
    typedButtonMembers(typed);

    // This class adds a constructor of its own and nothing else. Its parent is the FlxSprite
    // instance of the typed button, so that registration has to stay ahead of this one and keep
    // the same template argument.
    auto sprite = define<FlxUISpriteButton>("flixel.addons.ui.FlxUISpriteButton");
    // The third argument is the label sprite's slot and defaults to null, which puts the callback
    // fourth here but third in the typed button. Positional arguments for one class therefore do
    // not fit the other.
    sprite.extends<FlxUITypedButton<FlxSprite>>()
        .constructorOf<double, double, std::shared_ptr<FlxSprite>, std::function<void()>>(
            defaults(0, 0, nullptr, nullptr));

    auto label = define<FlxUIButton>("flixel.addons.ui.FlxUIButton");
    // The parent is FlxTypedButtonBase and not the typed button registered above, which is why the
    // shared members are added separately further down. Given just 10 and 20, the constructor
    // receives 10, 20, no label, no callback, true, false and 0xFFFFFFFF. "getLabel" hands the
    // label out as a FlxSprite pointer that shares ownership with the original.
    label.extends<FlxTypedButtonBase>()
        .constructorOf<double, double, std::optional<std::string>, std::function<void()>, bool, bool,
                       FlxColor>(defaults(0, 0, nullptr, nullptr, true, false, 0xFFFFFFFFu))
        .field("up_style", &FlxUIButton::up_style)
        .field("over_style", &FlxUIButton::over_style)
        .field("down_style", &FlxUIButton::down_style)
        .field("up_toggle_style", &FlxUIButton::up_toggle_style)
        .field("over_toggle_style", &FlxUIButton::over_toggle_style)
        .field("down_toggle_style", &FlxUIButton::down_toggle_style)
        .method("getLabel", [](FlxUIButton& b) { return std::static_pointer_cast<FlxSprite>(b.getLabel()); })
        .method("removeIcon", &FlxUIButton::removeIcon)
        .method(
            "addIcon",
            [](FlxUIButton& b, const std::shared_ptr<FlxSprite>& icon, int32_t x, int32_t y, bool centered) {
                // addIcon is given the sprite by reference, so a null pointer must be stopped
                // before it is dereferenced; a null icon makes the call do nothing. With an icon
                // alone, x and y are 0 and centered is true.
                if (icon) b.addIcon(*icon, x, y, centered);
            },
            defaults(0, 0, true))
        .method("changeIcon", [](FlxUIButton& b, const std::shared_ptr<FlxSprite>& icon) {
            // A null icon leaves the button as it was. It does not clear the present icon;
            // "removeIcon" is the separate entry for that.
            if (icon) b.changeIcon(*icon);
        });
    // Needed because this class does not descend from the typed button in the registry. Without
    // it, names such as "toggled", "resize" and "CLICK_EVENT" would not be registered for the text
    // button.
    typedButtonMembers(label);

    // By name the box and check pictures are given as optional asset keys, while the C++
    // constructor wants Art values, so a lambda builds the object. Its arguments stop at the label
    // width, which defaults to 100. Writes to "checked", "text", "textX" and "textY" go through
    // setters, whereas "box_space", "max_width" and "textIsClickable" are plain fields.
    define<FlxUICheckBox>("flixel.addons.ui.FlxUICheckBox")
        .extends<FlxUIGroup>()
        .constructor(
            [](double x, double y, const std::optional<std::string>& box,
               const std::optional<std::string>& check, const std::optional<std::string>& label,
               int32_t labelW) {
                // Keeps "no key given" apart from a key: a missing one becomes a
                // default-constructed Art, and a present one is passed on to Art's constructor.
                auto art = [](const std::optional<std::string>& key) {
                    return key ? FlxUICheckBox::Art(*key) : FlxUICheckBox::Art();
                };
                return std::make_shared<FlxUICheckBox>(x, y, art(box), art(check), label, labelW);
            },
            defaults(0, 0, nullptr, nullptr, nullptr, 100))
        .staticReadOnly("CLICK_EVENT", [] { return std::string(FlxUICheckBox::CLICK_EVENT); })
        .field("box_space", &FlxUICheckBox::box_space)
        .field("max_width", &FlxUICheckBox::max_width)
        .field("textIsClickable", &FlxUICheckBox::textIsClickable)
        .object("box", &FlxUICheckBox::box)
        .object("mark", &FlxUICheckBox::mark)
        .property("checked", &FlxUICheckBox::get_checked, &FlxUICheckBox::set_checked)
        .property("text", &FlxUICheckBox::get_text, &FlxUICheckBox::set_text)
        .property("textX", &FlxUICheckBox::get_textX, &FlxUICheckBox::set_textX)
        .property("textY", &FlxUICheckBox::get_textY, &FlxUICheckBox::set_textY)
        .property(
            "params", [](const FlxUICheckBox& b) { return b.get_params(); },
            [](FlxUICheckBox& b, const platform::Dynamic& v) { b.set_params(v); })
        .property(
            "skipButtonUpdate", [](const FlxUICheckBox& b) { return b.get_skipButtonUpdate(); },
            [](FlxUICheckBox& b, bool v) { b.set_skipButtonUpdate(v); });

    // "amountPrevious" and "amountNext" can be read but not written by name, while the scroll
    // index, stacking, spacing and "moreString" are changed through their setters.
    define<FlxUIList>("flixel.addons.ui.FlxUIList")
        .extends<FlxUIGroup>()
        .constructor(
            [](double x, double y, double w, double h, const std::optional<std::string>& more,
               int32_t stacking, double spacing) {
                // The C++ constructor has one more parameter, between y and w, which cannot be set
                // by name and is filled with nullopt. The by-name order is therefore x, y, w, h,
                // more, stacking, spacing: the third value is the width.
                return std::make_shared<FlxUIList>(x, y, std::nullopt, w, h, more, stacking, spacing);
            },
            defaults(0, 0, 0, 0, nullptr, FlxUIList::STACK_VERTICAL, 0))
        .staticReadOnly("STACK_HORIZONTAL", [] { return FlxUIList::STACK_HORIZONTAL; })
        .staticReadOnly("STACK_VERTICAL", [] { return FlxUIList::STACK_VERTICAL; })
        .readOnly("amountPrevious", [](const FlxUIList& l) { return l.amountPrevious; })
        .readOnly("amountNext", [](const FlxUIList& l) { return l.amountNext; })
        .property("scrollIndex", &FlxUIList::get_scrollIndex, &FlxUIList::set_scrollIndex)
        .property("stacking", &FlxUIList::get_stacking, &FlxUIList::set_stacking)
        .property("spacing", &FlxUIList::get_spacing, &FlxUIList::set_spacing)
        .property("moreString", &FlxUIList::get_moreString, &FlxUIList::set_moreString)
        .method("refreshList", &FlxUIList::refreshList)
        .method("onClick", &FlxUIList::onClick)
        .method("getMoreString", &FlxUIList::getMoreString);

    // This chain registers no constructor, unlike the check box and list above. The selection can
    // be written by index, id or label, each through its own setter, and "numRadios" is read-only
    // because it comes from a getter with no matching setter here.
    define<FlxUIRadioGroup>("flixel.addons.ui.FlxUIRadioGroup")
        .extends<FlxUIGroup>()
        .staticReadOnly("CLICK_EVENT", [] { return std::string(FlxUIRadioGroup::CLICK_EVENT); })
        .field("fixedSize", &FlxUIRadioGroup::fixedSize)
        .readOnly("numRadios", &FlxUIRadioGroup::get_numRadios)
        .property("clickable", &FlxUIRadioGroup::get_clickable, &FlxUIRadioGroup::set_clickable)
        .property("selectedIndex", &FlxUIRadioGroup::get_selectedIndex, &FlxUIRadioGroup::set_selectedIndex)
        .property("selectedId", &FlxUIRadioGroup::get_selectedId, &FlxUIRadioGroup::set_selectedId)
        .property("selectedLabel", &FlxUIRadioGroup::get_selectedLabel, &FlxUIRadioGroup::set_selectedLabel)
        .property("activeStyle", &FlxUIRadioGroup::get_activeStyle, &FlxUIRadioGroup::set_activeStyle)
        .property("inactiveStyle", &FlxUIRadioGroup::get_inactiveStyle, &FlxUIRadioGroup::set_inactiveStyle)
        .property(
            "params", [](const FlxUIRadioGroup& g) { return g.get_params(); },
            [](FlxUIRadioGroup& g, const platform::Dynamic& v) { g.set_params(v); })
        .method("getLabel", &FlxUIRadioGroup::getLabel)
        .method("getId", &FlxUIRadioGroup::getId)
        .method("getIsVisible", &FlxUIRadioGroup::getIsVisible)
        .method("updateLabel", &FlxUIRadioGroup::updateLabel)
        .method("updateId", &FlxUIRadioGroup::updateId)
        .method("show", &FlxUIRadioGroup::show)
        .method("setRadioActive", &FlxUIRadioGroup::setRadioActive)
        .method("updateActives", &FlxUIRadioGroup::updateActives);
}

}  // namespace flixel::reflect
