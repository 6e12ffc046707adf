/*
 * Publishes the tooltip classes of the UI library under string names, so that callers of the
 * reflection registry can build them, read and write their members and call their methods. Each
 * define chain binds one C++ type. Plain members are bound directly, while those whose writes must
 * run code go through a getter and setter pair. Small lambdas stand where a C++ method wants a
 * reference or a raw pointer but the caller holds a shared pointer, and they settle what a null
 * argument does.
 */
#include "engine/addons/ui/Anchor.h"
#include "engine/addons/ui/FlxUIState.h"
#include "engine/addons/ui/FlxUISubState.h"
#include "engine/addons/ui/FlxUIText.h"
#include "engine/addons/ui/FlxUITooltip.h"
#include "engine/addons/ui/FlxUITooltipManager.h"
#include "engine/addons/ui/FontDef.h"
#include "engine/addons/ui/TooltipDef.h"
#include "engine/addons/ui/TooltipStyleDef.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxObject.h"
#include "engine/reflect/Registry.h"

namespace flixel::reflect {

// Anchors, tooltip records, the tooltip box and the tooltip manager of the UI library.
void registerUiTooltipProperties() {
    using namespace flixel::addons::ui;
    using ObjectPtr = std::shared_ptr<FlxObject>;

    // All three constructor arguments must be given, since no defaults are listed. The members are
    // bound as plain fields, so a write stores the value and runs no setter.
    define<AnchorPoint>("flixel.addons.ui.AnchorPoint")
        .constructorOf<double, std::string, std::string>()
        .field("offset", &AnchorPoint::offset)
        .field("side", &AnchorPoint::side)
        .field("flush", &AnchorPoint::flush);

    // The five side names are read through functions and have no write side, so a caller can
    // compare against them but not replace them. The constructor takes two numbers and then four
    // strings, all of them required; getFlipped may be called without its argument, which is then
    // null.
    define<Anchor>("flixel.addons.ui.Anchor")
        .constructorOf<double, double, std::string, std::string, std::string, std::string>()
        .staticReadOnly("LEFT", [] { return Anchor::LEFT; })
        .staticReadOnly("RIGHT", [] { return Anchor::RIGHT; })
        .staticReadOnly("TOP", [] { return Anchor::TOP; })
        .staticReadOnly("BOTTOM", [] { return Anchor::BOTTOM; })
        .staticReadOnly("CENTER", [] { return Anchor::CENTER; })
        .field("x", &Anchor::x)
        .field("y", &Anchor::y)
        .method("anchorThing",
                [](Anchor& a, const ObjectPtr& thing, const ObjectPtr& destination) {
                    // The C++ method takes both objects by reference, so neither pointer may be
                    // dereferenced before this test. With either one null the call does nothing
                    // and raises no error.
                    if (thing && destination) a.anchorThing(*thing, *destination);
                })
        .method("getFlipped", &Anchor::getFlipped, defaults(nullptr))
        .method("clone", &Anchor::clone)
        .method("destroy", &Anchor::destroy)
        .staticMethod("flipAnchorSide", &Anchor::flipAnchorSide);

    // The factory takes no arguments, so a new style starts with the initial values of the C++
    // type and is filled field by field. isSet is bound as a static method and needs no style
    // object to be called.
    define<TooltipStyleDef>("flixel.addons.ui.TooltipStyleDef")
        .constructor([] { return std::make_shared<TooltipStyleDef>(); })
        .field("titleFormat", &TooltipStyleDef::titleFormat)
        .field("titleWidth", &TooltipStyleDef::titleWidth)
        .field("titleOffset", &TooltipStyleDef::titleOffset)
        .field("titleBorder", &TooltipStyleDef::titleBorder)
        .field("bodyFormat", &TooltipStyleDef::bodyFormat)
        .field("bodyWidth", &TooltipStyleDef::bodyWidth)
        .field("bodyOffset", &TooltipStyleDef::bodyOffset)
        .field("bodyBorder", &TooltipStyleDef::bodyBorder)
        .field("background", &TooltipStyleDef::background)
        .field("borderSize", &TooltipStyleDef::borderSize)
        .field("borderColor", &TooltipStyleDef::borderColor)
        .field("arrow", &TooltipStyleDef::arrow)
        .field("leftPadding", &TooltipStyleDef::leftPadding)
        .field("rightPadding", &TooltipStyleDef::rightPadding)
        .field("topPadding", &TooltipStyleDef::topPadding)
        .field("bottomPadding", &TooltipStyleDef::bottomPadding)
        .field("autoSizeHorizontal", &TooltipStyleDef::autoSizeHorizontal)
        .field("autoSizeVertical", &TooltipStyleDef::autoSizeVertical)
        .staticMethod("isSet", &TooltipStyleDef::isSet);

    // Built empty like the style record. Here init is a data field, whereas on the manager the
    // same name is a method. Writing any of these fields changes the record alone; no setter of a
    // tooltip box runs.
    define<TooltipDef>("flixel.addons.ui.TooltipDef")
        .constructor([] { return std::make_shared<TooltipDef>(); })
        .field("title", &TooltipDef::title)
        .field("body", &TooltipDef::body)
        .field("anchor", &TooltipDef::anchor)
        .field("style", &TooltipDef::style)
        .field("delay", &TooltipDef::delay)
        .field("moving", &TooltipDef::moving)
        .field("init", &TooltipDef::init);

    // The two defaults fill the last two constructor parameters, so a call with (120, 40) gives a
    // null anchor and a null style, while the two integers must always be passed. Style, anchor,
    // title and body are written through their set_ functions; binding them as plain fields would
    // bypass those functions.
    define<FlxUITooltip>("flixel.addons.ui.FlxUITooltip")
        .extends<FlxUIGroup>()
        .constructorOf<int32_t, int32_t, AnchorPtr, TooltipStyleDefPtr>(defaults(nullptr, nullptr))
        .property("style", &FlxUITooltip::style, &FlxUITooltip::set_style)
        .property("anchor", &FlxUITooltip::anchor, &FlxUITooltip::set_anchor)
        .property("title", &FlxUITooltip::title, &FlxUITooltip::set_title)
        .property("body", &FlxUITooltip::body, &FlxUITooltip::set_body)
        .method(
            "show",
            [](FlxUITooltip& t, const ObjectPtr& target, const std::string& title, const std::string& body,
               bool autoSizeVertical, bool autoSizeHorizontal, bool showArrow) {
                // A null target makes the whole call a no-op, so a box that is already shown is
                // not hidden by it. Only the target is required: show(target) runs with two empty
                // texts and all three flags true. The vertical flag comes before the horizontal
                // one, and as both are bool a swap would go unnoticed by the compiler.
                if (target) t.show(*target, title, body, autoSizeVertical, autoSizeHorizontal, showArrow);
            },
            defaults("", "", true, true, true))
        .method("hide", &FlxUITooltip::hide)
        .method("getArrowAnchor", &FlxUITooltip::getArrowAnchor)
        .staticMethod("getStyleKey",
                      [](int32_t w, int32_t h, const TooltipStyleDefPtr& s) {
                          // A null style gives an empty key instead of being dereferenced.
                          // cloneStyle below follows the same rule and answers null with null.
                          return s ? FlxUITooltip::getStyleKey(w, h, *s) : std::string();
                      })
        .staticMethod("styleFix", &FlxUITooltip::styleFix)
        .staticMethod("cloneStyle",
                      [](const TooltipStyleDefPtr& s) { return s ? FlxUITooltip::cloneStyle(*s) : nullptr; })
        .staticReadOnly("DEFAULT_ARROW", [] { return FlxUITooltip::DEFAULT_ARROW; })
        .staticMethod("fillFontDefNulls", &FlxUITooltip::fillFontDefNulls)
        .method("refresh", &FlxUITooltip::refresh)
        .method("refreshBkg", &FlxUITooltip::refreshBkg)
        .method("makeArrowBkg", &FlxUITooltip::makeArrowBkg)
        // The box's parts, made and laid out by refresh.
        .readOnly("_bkg", &FlxUITooltip::_bkg)
        .readOnly("_titleText", &FlxUITooltip::_titleText)
        .readOnly("_bodyText", &FlxUITooltip::_bodyText)
        .readOnly("_arrow", &FlxUITooltip::_arrow)
        .readOnly("_arrowBkg", &FlxUITooltip::_arrowBkg)
        .readOnly("_anchorArrow", &FlxUITooltip::_anchorArrow);

    // Neither field can be passed at construction, so a caller makes the object first and then
    // assigns both.
    define<TooltipFixedPosition>("flixel.addons.ui.TooltipFixedPosition")
        .constructor([] { return std::make_shared<TooltipFixedPosition>(); })
        .field("object", &TooltipFixedPosition::object)
        .field("anchor", &TooltipFixedPosition::anchor);

    // No constructor is bound, so entries cannot be built through this definition. The registered
    // name carries an extra package part that the C++ type lacks, and lookups by name have to use
    // it exactly.
    define<FlxUITooltipEntry>("flixel.addons.ui._FlxUITooltipManager.FlxUITooltipEntry")
        .field("obj", &FlxUITooltipEntry::obj)
        .field("btn", &FlxUITooltipEntry::btn)
        .field("count", &FlxUITooltipEntry::count)
        .field("data", &FlxUITooltipEntry::data)
        .field("enabled", &FlxUITooltipEntry::enabled)
        .field("sticky", &FlxUITooltipEntry::sticky)
        .method("destroy", &FlxUITooltipEntry::destroy);

    // This type has no bound constructor either. The tooltip and current members can be read but
    // not assigned, which leaves changes to them to the manager's own methods. Methods about one
    // object receive it as a raw pointer, and a null shared pointer arrives there as nullptr.
    // enableTooltipFor lists no default, so its flag must be stated.
    define<FlxUITooltipManager>("flixel.addons.ui.FlxUITooltipManager")
        .field("autoFlipAnchor", &FlxUITooltipManager::autoFlipAnchor)
        .field("defaultAnchor", &FlxUITooltipManager::defaultAnchor)
        .field("defaultStyle", &FlxUITooltipManager::defaultStyle)
        .field("delay", &FlxUITooltipManager::delay)
        .readOnly("tooltip", [](const FlxUITooltipManager& m) { return m.tooltip; })
        .readOnly("current", [](const FlxUITooltipManager& m) { return m.current; })
        .property("fixedPosition", &FlxUITooltipManager::get_fixedPosition,
                  &FlxUITooltipManager::set_fixedPosition)
        .property("showTooltipArrow", &FlxUITooltipManager::get_showTooltipArrow,
                  &FlxUITooltipManager::set_showTooltipArrow)
        .method("init", &FlxUITooltipManager::init)
        .method("add", &FlxUITooltipManager::add)
        .method("remove", &FlxUITooltipManager::remove)
        .method("clear", &FlxUITooltipManager::clear)
        .method("enableTooltipFor", [](FlxUITooltipManager& m, const ObjectPtr& thing,
                                       bool enabled) { return m.enableTooltipFor(thing.get(), enabled); })
        .method(
            "stickyTooltipFor",
            [](FlxUITooltipManager& m, const ObjectPtr& thing, bool sticky) {
                // The shared pointer parameter refers to the caller's owner, and the manager gets
                // only the bare address from it. Leaving out the flag means true, so undoing
                // stickiness takes an explicit false.
                m.stickyTooltipFor(thing.get(), sticky);
            },
            defaults(true))
        .method(
            "showTooltipFor",
            [](FlxUITooltipManager& m, const ObjectPtr& thing, bool show) {
                // Called with the object alone this shows the tooltip; false must be passed for
                // the opposite.
                m.showTooltipFor(thing.get(), show);
            },
            defaults(true))
        .method(
            "doesCurrentTooltipBelongTo",
            [](FlxUITooltipManager& m, const ObjectPtr& thing, bool checkChildren) {
                // By default the children are checked too, so a caller who wants only the object
                // itself has to pass false.
                return m.doesCurrentTooltipBelongTo(thing.get(), checkChildren);
            },
            defaults(true))
        .method("findThing",
                [](FlxUITooltipManager& m, const ObjectPtr& thing) { return m.findThing(thing.get()); })
        .method("isVisible", &FlxUITooltipManager::isVisible)
        .method("hideCurrent", &FlxUITooltipManager::hideCurrent)
        .method("show", &FlxUITooltipManager::show)
        .method("hide", &FlxUITooltipManager::hide)
        .method("update", &FlxUITooltipManager::update)
        .method("destroy", &FlxUITooltipManager::destroy)
        .property("cameras", &FlxUITooltipManager::cameras, &FlxUITooltipManager::set_cameras)
        .field("lastPosition", &FlxUITooltipManager::lastPosition)
        // The screen that owns the manager (the state, or the substate when there is no state).
        .readOnly("state",
                  [](const FlxUITooltipManager& m) {
                      // The manager holds a raw pointer, which is turned into a shared owner
                      // through the object's own weak reference. Wrapping the raw pointer in a new
                      // shared_ptr would create a second owner count and delete the object twice.
                      // The result is null when there is no state or when no shared_ptr owns it.
                      return m.state ? m.state->weak_from_this().lock() : std::shared_ptr<FlxBasic>();
                  })
        .readOnly("subState",
                  [](const FlxUITooltipManager& m) {
                      // Same conversion as for the state, with an empty shared_ptr when the
                      // manager has no substate.
                      return m.subState ? m.subState->weak_from_this().lock() : std::shared_ptr<FlxBasic>();
                  })
        .method("findBtn", &FlxUITooltipManager::findBtn)
        .method("findObj", &FlxUITooltipManager::findObj)
        .method("checkAutoFlip", &FlxUITooltipManager::checkAutoFlip);
}

}  // namespace flixel::reflect
