/*
 * Makes the UI library's buttons, check box, list and radio group usable by string name: each
 * class is described to the reflection registry with its base, constructor, fields, properties and
 * methods. registerUiButtonProperties does this in one pass, defining the typed button before the
 * sprite button that extends it. The members shared by buttons come from the template
 * typedButtonMembers, which is applied to the two button classes that do not inherit from each
 * other. The small converters ahead of it translate between what a caller passes by name and the
 * C++ types, such as a picture given as a key or a sprite. A data member given as a field is
 * written directly, while a property with a setter runs that setter, so moving a name from one
 * kind to the other changes what a write does.
 */
#include "engine/addons/ui/FlxUIButton.h"
#include "engine/addons/ui/FlxUICheckBox.h"
#include "engine/addons/ui/FlxUIList.h"
#include "engine/addons/ui/FlxUIRadioGroup.h"
#include "engine/addons/ui/FlxUISpriteButton.h"
#include "engine/addons/ui/FlxUITypedButton.h"
#include "engine/addons/ui/U.h"
#include "engine/reflect/GraphicAsset.h"
#include "engine/reflect/Registry.h"
#include "engine/util/FlxTimer.h"
#include "platform/display/BitmapData.h"

namespace flixel::reflect {

namespace {

// What every UI button offers by name, whatever its label type.
template <class B>
ClassBuilder<B>& typedButtonMembers(ClassBuilder<B>& c) {
    using addons::ui::interfaces::IFlxUIButton;
    using addons::ui::interfaces::IFlxUIWidget;
    using BitmapDataPtr = typename B::BitmapDataPtr;
    using Slice9List = typename B::Slice9List;
    // A template is needed because the member pointers and lambdas must name the concrete class B,
    // which also has to supply the BitmapDataPtr and Slice9List types. Names such as "toggled" and
    // "params" go through their get and set functions, and the mouse states have no setter, so
    // they can only be read. "toggle_label" is mixed: it reads the member itself but writes
    // through set_toggle_label. In every defaults(...) list the values belong to the last
    // parameters, so a new trailing parameter needs a new value at the end.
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
                // The single default belongs to forToggle, so a call with just an asset name
                // passes false and the asset itself stays required.
                b.loadGraphicsUpOverDown(asset, forToggle);
            },
            defaults(false))
        .method("cleanup", [](B& b) { b.cleanup(); })
        .object("inputOver", &B::inputOver)
        .property("toggle_label", &B::toggle_label,
                  [](B& b, const std::shared_ptr<FlxSprite>& label) { b.set_toggle_label(label); })
        .readOnly("toggleLabelSprite", [](const B& b) { return b.get_toggleLabelSprite(); })
        .field("_autoCleanup", &B::_autoCleanup)
        .field("_assetsToCleanup", &B::_assetsToCleanup)
        .field("_no_graphic", &B::_no_graphic)
        .field("_src_w", &B::_src_w)
        .field("_src_h", &B::_src_h)
        .field("_frame_indeces", &B::_frame_indeces)
        .field("_slice9_arrays", &B::_slice9_arrays)
        .field("_slice9_assets", &B::_slice9_assets)
        .field("_centerLabelOffset", &B::_centerLabelOffset)
        .method("getCenterLabelOffset", [](const B& b) { return b.getCenterLabelOffset(); })
        .method("fetchAndShowCorrectLabel", [](B& b) { return b.fetchAndShowCorrectLabel(); })
        .method("graphicLoaded", [](B& b) { b.graphicLoaded(); })
        .method(
            "loadGraphicSlice9",
            [](B& b, const std::optional<std::vector<std::string>>& assets, int32_t w, int32_t h,
               const std::optional<Slice9List>& slice9, int32_t tile, double resize_ratio, bool isToggle,
               int32_t src_w, int32_t src_h, const std::optional<std::vector<int32_t>>& frames) {
                // All ten parameters have defaults, in the same order as the lambda's list. A call
                // with no arguments therefore passes no assets, a size of 80 by 20, no slice grid,
                // tile 0, ratio -1, no toggle, source size 0 by 0 and no frame list. Inserting or
                // reordering a parameter means doing the same in the defaults.
                b.loadGraphicSlice9(assets, w, h, slice9, tile, resize_ratio, isToggle, src_w, src_h, frames);
            },
            defaults(nullptr, 80, 20, nullptr, 0, -1, false, 0, 0, nullptr))
        .method(
            "loadGraphicsMultiple",
            [](B& b, const std::vector<std::optional<std::string>>& assets,
               const std::optional<std::string>& key) { b.loadGraphicsMultiple(assets, key); },
            defaults(""))
        .method(
            "grabButtonFrame",
            [](B& b, const BitmapDataPtr& all, int32_t state, bool forToggle, int32_t w, int32_t h,
               const std::optional<std::string>& key) {
                // Four defaults cover forToggle, w, h and key, so the bitmap and the state number
                // must be given: a call with (all, 2) passes (all, 2, false, 0, 0, null). The
                // grabbed frame is handed back to the caller.
                return b.grabButtonFrame(all, state, forToggle, w, h, key);
            },
            defaults(false, 0, 0, nullptr))
        .method(
            "doResize", [](B& b, double w, double h, bool redraw) { b.doResize(w, h, redraw); },
            defaults(true))
        .method("copyStyle",
                [](B& b, const std::shared_ptr<B>& other) {
                    // copyStyle takes a reference, so the pointer has to be tested before it is
                    // dereferenced. A null source leaves this button's style as it was and raises
                    // no error.
                    if (other) b.copyStyle(*other);
                })
        .method("copyGraphic",
                [](B& b, const std::shared_ptr<B>& other) {
                    // As with copyStyle, a null source makes the call do nothing.
                    if (other) b.copyGraphic(*other);
                })
        .method("addToCleanup", [](B& b, const std::optional<std::string>& key) { b.addToCleanup(key); })
        .staticMethod("assembleButtonFrames", &B::assembleButtonFrames)
        .staticMethod("combineToggleBitmaps", &B::combineToggleBitmaps)
        .staticMethod("getBmp", [](const Value& asset) { return B::getBmp(graphicAsset(asset)); })
        // One name for the three key spellings: a list of asset names, of slice grids (lists or
        // null) or of integers.
        .staticMethod("keyText", [](const Value& list) {
            // The C++ side has three overloads of keyText, chosen by element type at compile time.
            // A value passed by name shows its type only at run time, so its items are inspected
            // first and then converted for the matching overload.
            const platform::Dynamic& d = list.dynamic();
            // Null, or anything else that is not a list, goes to the integer overload as an absent
            // list, which is different from a list with no items.
            if (!d.isArray()) return B::keyText(std::optional<std::vector<int32_t>>());
            // The two flags start differently on purpose: every item must be a string to make a
            // list of names, while one nested list or null is enough to make a list of grids. An
            // empty list must not count as names, hence the size test; it ends up in the integer
            // overload.
            bool strings = d.size() > 0, grids = false;
            for (const auto& item : d.asArray()) {
                // For ["a", "b"] strings stays true and grids false. For [null, [1, 2]] the first
                // item already turns strings off and grids on. For [3, 4] both end false, which
                // selects the integers.
                strings = strings && item.isString();
                grids = grids || item.isArray() || item.isNull();
            }
            if (strings) return B::keyText(detail::fromValue<std::optional<std::vector<std::string>>>(list));
            if (grids) return B::keyText(detail::fromValue<std::optional<Slice9List>>(list));
            return B::keyText(detail::fromValue<std::optional<std::vector<int32_t>>>(list));
        });
}

// The button interface and FlxSprite are separate types, so going from one to the other takes a
// run-time cast. The result shares ownership with the original pointer, and a null button gives a
// null sprite. FlxUIList's page buttons are read through this.
std::shared_ptr<FlxSprite> buttonSprite(const addons::ui::interfaces::IFlxUIButtonPtr& b) {
    return std::dynamic_pointer_cast<FlxSprite>(b);
}
// The reverse of buttonSprite, used when a page button is written. The cast yields null for a
// sprite that does not implement the button interface, so no separate check or error is needed at
// the call.
addons::ui::interfaces::IFlxUIButtonPtr asButton(const std::shared_ptr<FlxSprite>& s) {
    return std::dynamic_pointer_cast<addons::ui::interfaces::IFlxUIButton>(s);
}

// A check box or radio picture by name: null (the default), an asset key or a sprite.
addons::ui::FlxUICheckBox::Art artOf(const Value& v) {
    // Null gives a default-constructed Art, so a caller can ask for the default picture without
    // knowing its key.
    if (v.isNull()) return {};
    if (v.dynamic().isString()) return v.dynamic().asString();
    // Only objects should get this far, since null and strings have returned already. An object of
    // another class gives a null sprite and is reported with the two accepted kinds, so it does
    // not pass for the default picture.
    auto sprite = v.asObject().as<FlxSprite>();
    if (!sprite) detail::wrongKind("String or flixel.FlxSprite", v);
    return sprite;
}
// The counterpart of artOf for reading: a key comes back as a string, a sprite as an object
// reference and anything else as null.
Value artValue(const addons::ui::FlxUICheckBox::Art& art) {
    if (const auto* key = std::get_if<std::string>(&art)) return Value(*key);
    // Two tests are needed because the variant may hold the sprite alternative with a null pointer
    // in it. That case falls through to the null value below, so no reference is built around
    // nothing.
    if (const auto* sprite = std::get_if<std::shared_ptr<FlxSprite>>(&art); sprite && *sprite)
        return Value(ObjectRef(*sprite));
    return Value();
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

    // The builder is kept in a named variable because typedButtonMembers takes it by non-const
    // reference, which cannot bind to a temporary. The classes that do not use that template are
    // chained straight from define.
    auto typed = define<FlxUITypedButton<FlxSprite>>("flixel.addons.ui.FlxUITypedButton");
    // All three arguments are optional: without any, the button is made at 0, 0 with no click
    // function.
    typed.extends<FlxTypedButtonBase>().constructorOf<double, double, std::function<void()>>(
        defaults(0, 0, nullptr));
    typedButtonMembers(typed);

    auto sprite = define<FlxUISpriteButton>("flixel.addons.ui.FlxUISpriteButton");
    // Extending the typed button brings in the shared button names, so typedButtonMembers is not
    // applied again here. Only the constructor differs: it takes a label sprite as third argument,
    // ahead of the click function.
    sprite.extends<FlxUITypedButton<FlxSprite>>()
        .constructorOf<double, double, std::shared_ptr<FlxSprite>, std::function<void()>>(
            defaults(0, 0, nullptr, nullptr));

    auto label = define<FlxUIButton>("flixel.addons.ui.FlxUIButton");
    // FlxUIButton extends the plain button base and not the typed button above, so it inherits
    // none of the shared names from there and needs its own call to typedButtonMembers further
    // down. Its seven constructor defaults match the seven types in order, from the position to
    // the colour. The label is handed out as an FlxSprite, through an upcast that needs no
    // run-time check.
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
                // A null icon is ignored, since addIcon needs a reference. The three defaults
                // belong to x, y and centered, so a call with just an icon passes 0, 0 and true.
                if (icon) b.addIcon(*icon, x, y, centered);
            },
            defaults(0, 0, true))
        .method("changeIcon",
                [](FlxUIButton& b, const std::shared_ptr<FlxSprite>& icon) {
                    // A null icon keeps the current one. To take the icon away, a caller uses
                    // removeIcon.
                    if (icon) b.changeIcon(*icon);
                })
        .field("_noIconGraphicsBkup", &FlxUIButton::_noIconGraphicsBkup)
        .method("setLabel", &FlxUIButton::setLabel)
        .method("setLabelFormat", &FlxUIButton::setLabelFormat,
                defaults(nullptr, 8, 0xFFFFFFFFu, nullptr, nullptr, 0, true));
    // This binds the shared names to FlxUIButton's own members. A name added to typedButtonMembers
    // must therefore exist in this class as well as in FlxUITypedButton<FlxSprite>, or one of the
    // two calls will not compile.
    typedButtonMembers(label);

    // The state that others depend on ("checked", "text" and the text position) is written through
    // setters, while "box_space", "max_width" and "checkbox_dirty" are bare members, so writing
    // those by name runs no code of the check box.
    define<FlxUICheckBox>("flixel.addons.ui.FlxUICheckBox")
        .extends<FlxUIGroup>()
        .constructor(
            [](double x, double y, const std::optional<std::string>& box,
               const std::optional<std::string>& check, const std::optional<std::string>& labelText,
               int32_t labelW) {
                // By name the constructor takes pictures as asset keys only, not as sprites. This
                // helper turns a given key into an Art and an absent one into the default Art, so
                // the box and the check mark are treated alike.
                auto art = [](const std::optional<std::string>& key) {
                    return key ? FlxUICheckBox::Art(*key) : FlxUICheckBox::Art();
                };
                // With no arguments this makes a check box at 0, 0 with default pictures, no label
                // text and a label width of 100.
                return std::make_shared<FlxUICheckBox>(x, y, art(box), art(check), labelText, labelW);
            },
            defaults(0, 0, nullptr, nullptr, nullptr, 100))
        .staticReadOnly("CLICK_EVENT", [] { return std::string(FlxUICheckBox::CLICK_EVENT); })
        .field("box_space", &FlxUICheckBox::box_space)
        .field("max_width", &FlxUICheckBox::max_width)
        .field("textIsClickable", &FlxUICheckBox::textIsClickable)
        .object("box", &FlxUICheckBox::box)
        .object("mark", &FlxUICheckBox::mark)
        // The hit area and label carrier, hooked to the box when it is made: not replaced by name.
        .object("button", &FlxUICheckBox::button)
        .field("checkbox_dirty", &FlxUICheckBox::checkbox_dirty)
        .field("callback", &FlxUICheckBox::callback)
        .method("anchorLabelX", &FlxUICheckBox::anchorLabelX)
        .method("anchorLabelY", &FlxUICheckBox::anchorLabelY)
        .method("anchorTime", &FlxUICheckBox::anchorTime)
        .method("getLabel", &FlxUICheckBox::getLabel)
        .method("setLabel", &FlxUICheckBox::setLabel)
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

    // Stacking, spacing, scroll position and the "more" text go through setters. "_skipRefresh"
    // and the two button offsets are written directly, and the previous and next amounts can only
    // be read.
    define<FlxUIList>("flixel.addons.ui.FlxUIList")
        .extends<FlxUIGroup>()
        .constructor(
            [](double x, double y, double w, double h, const std::optional<std::string>& more,
               int32_t stacking, double spacing) {
                // The constructor's third argument is not offered by name and is always passed as
                // nullopt. From there on the positions differ by one: the width is third by name
                // but fourth in C++. The seven defaults follow the order by name, so a bare call
                // gives a vertical list of size 0 by 0 with spacing 0.
                return std::make_shared<FlxUIList>(x, y, std::nullopt, w, h, more, stacking, spacing);
            },
            defaults(0, 0, 0, 0, nullptr, FlxUIList::STACK_VERTICAL, 0))
        .staticReadOnly("STACK_HORIZONTAL", [] { return FlxUIList::STACK_HORIZONTAL; })
        .staticReadOnly("STACK_VERTICAL", [] { return FlxUIList::STACK_VERTICAL; })
        .staticReadOnly("DEFAULT_MORE_STRING", [] { return std::string(FlxUIList::DEFAULT_MORE_STRING); })
        .field("_skipRefresh", &FlxUIList::_skipRefresh)
        .field("prevButtonOffset", &FlxUIList::prevButtonOffset)
        .field("nextButtonOffset", &FlxUIList::nextButtonOffset)
        // The page buttons are any UI buttons; by name they read as the sprite they are, and a
        // sprite that is no UI button clears one.
        .property(
            "prevButton", [](const FlxUIList& l) { return buttonSprite(l.prevButton); },
            [](FlxUIList& l, const std::shared_ptr<FlxSprite>& b) { l.prevButton = asButton(b); })
        .property(
            "nextButton", [](const FlxUIList& l) { return buttonSprite(l.nextButton); },
            [](FlxUIList& l, const std::shared_ptr<FlxSprite>& b) { l.nextButton = asButton(b); })
        .method("safeAdd", &FlxUIList::safeAdd)
        .readOnly("amountPrevious", [](const FlxUIList& l) { return l.amountPrevious; })
        .readOnly("amountNext", [](const FlxUIList& l) { return l.amountNext; })
        .property("scrollIndex", &FlxUIList::get_scrollIndex, &FlxUIList::set_scrollIndex)
        .property("stacking", &FlxUIList::get_stacking, &FlxUIList::set_stacking)
        .property("spacing", &FlxUIList::get_spacing, &FlxUIList::set_spacing)
        .property("moreString", &FlxUIList::get_moreString, &FlxUIList::set_moreString)
        .method("refreshList", &FlxUIList::refreshList)
        .method("onClick", &FlxUIList::onClick)
        .method("getMoreString", &FlxUIList::getMoreString);

    // Unlike the check box and the list, this chain registers no constructor. The selection can be
    // written by index, id or label, each through its own setter. "_labels", "_ids" and the size
    // members are plain fields, so writing them runs no setter and does not by itself call
    // updateRadios; updateLabel, updateId and updateRadios are offered as methods beside them.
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
        .method("updateActives", &FlxUIRadioGroup::updateActives)
        .property("skipButtonUpdate", &FlxUIRadioGroup::get_skipButtonUpdate,
                  &FlxUIRadioGroup::set_skipButtonUpdate)
        .field("callback", &FlxUIRadioGroup::callback)
        .field("_list_active", &FlxUIRadioGroup::_list_active)
        // The list holding the radios and the radios themselves are the group's own: reached, not
        // replaced, by name (updateRadios rebuilds them).
        .object("_list", &FlxUIRadioGroup::_list)
        .readOnly("_list_radios", &FlxUIRadioGroup::_list_radios)
        .property(
            "_box_asset", [](const FlxUIRadioGroup& g) { return artValue(g._box_asset); },
            [](FlxUIRadioGroup& g, const Value& v) { g._box_asset = artOf(v); })
        .property(
            "_dot_asset", [](const FlxUIRadioGroup& g) { return artValue(g._dot_asset); },
            [](FlxUIRadioGroup& g, const Value& v) { g._dot_asset = artOf(v); })
        .field("_labels", &FlxUIRadioGroup::_labels)
        .field("_ids", &FlxUIRadioGroup::_ids)
        .field("_label_width", &FlxUIRadioGroup::_label_width)
        .field("_width", &FlxUIRadioGroup::_width)
        .field("_height", &FlxUIRadioGroup::_height)
        .field("_y_space", &FlxUIRadioGroup::_y_space)
        .method("updateRadios", &FlxUIRadioGroup::updateRadios)
        .method(
            "loadGraphics",
            [](FlxUIRadioGroup& g, const Value& box, const Value& dot) {
                // Each picture is converted separately, so a key for the box can go with a sprite
                // for the dot. Both conversions happen before the group is called, and leaving
                // both arguments out passes two default pictures.
                g.loadGraphics(artOf(box), artOf(dot));
            },
            defaults(nullptr, nullptr))
        .method("getRadios", &FlxUIRadioGroup::getRadios)
        .method("makeActiveStyle", &FlxUIRadioGroup::makeActiveStyle)
        .method("setLineScroll", &FlxUIRadioGroup::setLineScroll, defaults(nullptr))
        .method("_onCheckBoxEvent", &FlxUIRadioGroup::_onCheckBoxEvent)
        .method("_onClick", &FlxUIRadioGroup::_onClick);
}

}  // namespace flixel::reflect
