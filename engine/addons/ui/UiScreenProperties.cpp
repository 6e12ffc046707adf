/*
 * Fills the reflection registry with the layout engine, its helpers, the UI screens and the asset
 * names. At its core is a translator of signatures: byName wraps a C++ function in a lambda whose
 * parameters In swaps for types a caller by name can supply, text for elements and sprites for
 * widgets, and out turns the result back the same way. Functions with plain types are registered
 * directly, and odd shapes get lambdas that reuse the same pieces. The indexes of strings and
 * elements go out as copies, so edits to them do not reach the layout. registerUiScreenProperties
 * drives it all.
 */
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/addons/ui/ButtonLabelStyle.h"
#include "engine/addons/ui/FlxUI.h"
#include "engine/addons/ui/FlxUIAssets.h"
#include "engine/addons/ui/FlxUIBar.h"
#include "engine/addons/ui/FlxUICheckBox.h"
#include "engine/addons/ui/FlxUICursor.h"
#include "engine/addons/ui/FlxUIDropDownMenu.h"
#include "engine/addons/ui/FlxUIInputText.h"
#include "engine/addons/ui/FlxUILine.h"
#include "engine/addons/ui/FlxUINumericStepper.h"
#include "engine/addons/ui/FlxUIRadioGroup.h"
#include "engine/addons/ui/FlxUIRegion.h"
#include "engine/addons/ui/FlxUIState.h"
#include "engine/addons/ui/FlxUISubState.h"
#include "engine/addons/ui/FlxUITabMenu.h"
#include "engine/addons/ui/FlxUITileTest.h"
#include "engine/addons/ui/FlxUITooltipManager.h"
#include "engine/addons/ui/U.h"
#include "engine/addons/ui/Xml.h"
#include "engine/core/FlxObject.h"
#include "engine/reflect/GraphicAsset.h"
#include "engine/reflect/Registry.h"
#include "engine/text/FlxText.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"

namespace flixel::reflect {

namespace {

using addons::ui::Xml;
using addons::ui::interfaces::IFlxUIWidget;
using addons::ui::interfaces::IFlxUIWidgetPtr;
using SpritePtr = std::shared_ptr<FlxSprite>;
using SpriteList = std::vector<SpritePtr>;

// By name a layout element is the text of a document (its root element) and reads back as its
// text; a widget goes as the sprite it is. `In<A>` is what an operation's parameter of type A
// takes by name, `out` what a result gives.
Xml parseElement(const std::optional<std::string>& text) {
    // Null gives an empty Xml, which tests as false, so a function can tell that no element was
    // given. An empty string is not null: it still goes to the parser. The label is the same for
    // all callers, so it does not say which operation the text was meant for.
    return text ? Xml::parse(*text, "layout element given by name") : Xml();
}

// The general case hands a parameter through unchanged. type is what the lambda made by byName
// shows to the registry, and from turns a value of it into what the C++ function takes. To support
// a new kind of parameter, add a specialization with both members; byName itself needs no change.
template <class A>
struct In {
    using type = A;
    // forward keeps a reference a reference and moves a by-value argument out of a. A large object
    // passed by const reference is therefore not copied on its way through.
    static A from(A a) { return std::forward<A>(a); }
};
// Specializations match the parameter type exactly, const and reference included, so const Xml&
// and plain Xml each need one. Without them an Xml parameter would fall into the general case and
// the registry would see Xml instead of text.
template <>
struct In<const Xml&> {
    using type = const std::optional<std::string>&;
    // The element is returned by value. When the function takes const Xml&, that value is a
    // temporary which lives until the call ends, so a function that wants the element later has to
    // copy it.
    static Xml from(const std::optional<std::string>& text) { return parseElement(text); }
};
// Same conversion for functions that take the element by value; both members are inherited.
template <>
struct In<Xml> : In<const Xml&> {};
// Shared widget parameters take a shared sprite. Ownership stays shared through the conversion, so
// a function may keep the widget it receives, unlike the raw pointers further down.
template <>
struct In<const IFlxUIWidgetPtr&> {
    using type = const SpritePtr&;
    // Sprite and widget are two views of one object, so what the function changes on the widget
    // shows on the caller's sprite.
    static IFlxUIWidgetPtr from(const SpritePtr& s) { return addons::ui::interfaces::asWidget(s); }
};
// Covers functions that take the handle by value.
template <>
struct In<IFlxUIWidgetPtr> : In<const IFlxUIWidgetPtr&> {};
// Raw pointers are for functions that only look at the widget, such as the sender of an event. No
// ownership passes: the caller's sprite has to live as long as the pointer is used.
template <>
struct In<IFlxUIWidget*> {
    using type = FlxSprite*;
    // dynamic_cast gives null both for a null sprite and for a sprite that is no widget. An event
    // sent by a plain sprite therefore arrives without a sender, and the receiver has to allow for
    // null.
    static IFlxUIWidget* from(FlxSprite* s) { return dynamic_cast<IFlxUIWidget*>(s); }
};
// from returns a pointer to non-const, which converts to the const one when the function is
// called.
template <>
struct In<const IFlxUIWidget*> : In<IFlxUIWidget*> {};

// Shared by out and the cursor lists, so widget lists leave in one form.
SpriteList spritesOf(const std::vector<IFlxUIWidgetPtr>& widgets) {
    // The result has one entry for each widget in the same order, so an index into it is also an
    // index into the widget list. The vector is new but the sprites are the live ones: adding to
    // or removing from the list changes nothing in the layout, while moving a sprite does.
    SpriteList out;
    out.reserve(widgets.size());
    for (const auto& w : widgets) out.push_back(addons::ui::interfaces::asSprite(w));
    return out;
}

// The counterpart of In for results. D is R without reference and const, so const std::string& and
// std::string take the same branch. byName names R explicitly, which keeps a returned reference a
// reference up to this point; callers that write out(x) let it be deduced and pass a copy.
template <class R>
auto out(R r) {
    using D = std::remove_cv_t<std::remove_reference_t<R>>;
    // if constexpr compiles just the branch that fits D, which is what lets the branches return
    // different types from one function. With a plain if, the deduced return types would clash. A
    // new result type goes in before the final else, or it leaves unconverted.
    if constexpr (std::is_same_v<D, Xml>) {
        // The reverse of parseElement: an empty element becomes null and any other becomes its
        // printed text. Text that came from here can be given back to an operation that takes an
        // element.
        return r ? std::optional<std::string>(r.print()) : std::nullopt;
    } else if constexpr (std::is_same_v<D, IFlxUIWidgetPtr>) {
        // The widget leaves as its sprite, so the caller gets the live object and not a copy.
        return addons::ui::interfaces::asSprite(r);
    } else if constexpr (std::is_same_v<D, std::vector<IFlxUIWidgetPtr>>) {
        // A list that is always present goes out as a plain vector of sprites; the optional one
        // below needs a Value, so that it can also be null.
        return spritesOf(r);
    } else if constexpr (std::is_same_v<D, std::optional<std::vector<IFlxUIWidgetPtr>>>) {
        // A list handle over a copy the handle keeps (null for none).
        return r ? detail::listOf<SpriteList>(std::make_shared<const SpriteList>(spritesOf(*r))) : Value();
    } else if constexpr (std::is_same_v<D, addons::ui::ButtonLabelStyle>) {
        // The style is copied to the heap to give the caller a handle. Changing it does not touch
        // the style it was read from; to use the change, the caller has to apply the copy or hand
        // it back.
        return std::make_shared<addons::ui::ButtonLabelStyle>(r);
    } else if constexpr (std::is_same_v<D, std::optional<addons::ui::ButtonLabelStyle>>) {
        // No style becomes a null handle, and an existing one is copied as above.
        return r ? std::make_shared<addons::ui::ButtonLabelStyle>(*r) : nullptr;
    } else {
        // Other types leave as they are. A value is moved; a const reference is copied, because
        // std::move cannot take from a const object. The result is therefore an object of its own
        // and not a reference into the layout.
        return D(std::move(r));
    }
}

// An operation with its layout elements and widgets converted as above.
template <class C, class R, class... A>
auto byName(R (C::*fn)(A...)) {
    // Only the function pointer is captured, so the lambda stays valid after registration. For a
    // method taking (const Xml&, bool) it takes (const std::optional<std::string>&, bool). The
    // parameter list is spelled out from A and is no template, so the registry can read the types
    // from it. Since a is passed to from as a named value, by-value parameters are copied once
    // here and must be copyable. A and R are deduced from the pointer, so an overloaded function
    // needs its overload named.
    return [fn](C& self, typename In<A>::type... a) {
        // void has no value to hand to out, so such functions get their own branch. Conversions
        // happen inside the call expression, which keeps the temporaries alive until the function
        // returns.
        if constexpr (std::is_void_v<R>)
            (self.*fn)(In<A>::from(a)...);
        else
            return out<R>((self.*fn)(In<A>::from(a)...));
    };
}
template <class C, class R, class... A>
auto byName(R (C::*fn)(A...) const) {
    // A pointer to a const method does not match the overload above, so const methods need their
    // own. self stays const here, and the method can then be called on an object the registry
    // holds as const.
    return [fn](const C& self, typename In<A>::type... a) {
        if constexpr (std::is_void_v<R>)
            (self.*fn)(In<A>::from(a)...);
        else
            return out<R>((self.*fn)(In<A>::from(a)...));
    };
}
template <class R, class... A>
auto byName(R (*fn)(A...)) {
    // Static functions have no object, so the lambda takes the converted arguments alone. The
    // whole element-reading set of helpers is registered through this form.
    return [fn](typename In<A>::type... a) {
        if constexpr (std::is_void_v<R>)
            fn(In<A>::from(a)...);
        else
            return out<R>(fn(In<A>::from(a)...));
    };
}

// Layout size bounds as a record {min_width, min_height, max_width, max_height} (each may be
// missing).
platform::Dynamic boundsRecord(const std::optional<addons::ui::MaxMinSize>& b) {
    // No bounds at all gives null. Bounds that exist but set no side give an empty record, so the
    // two cases stay apart.
    if (!b) return platform::Dynamic();
    auto rec = std::make_shared<platform::DynamicRecord>();
    // A side without a limit is left out of the record and not written as zero, since zero would
    // be a real limit. Bounds with just min_width 100 read as {min_width: 100}, with one entry.
    auto put = [&](const char* name, const std::optional<double>& v) {
        if (v) rec->set(name, platform::Dynamic(*v));
    };
    // These names are also the ones boundsOf looks up; renaming one here without the other would
    // lose that side on the way back.
    put("min_width", b->min_width);
    put("min_height", b->min_height);
    put("max_width", b->max_width);
    put("max_height", b->max_height);
    return platform::Dynamic(rec);
}
// Reads the record that boundsRecord writes, so the size from calcMaxMinSize can be passed on to
// _resizeThing.
addons::ui::MaxMinSize boundsOf(const platform::Dynamic& d) {
    addons::ui::MaxMinSize b;
    // Anything but a record, null included, gives bounds with no side set and not an error. A
    // caller that must tell null from an empty record has to test before calling, as
    // conformToBounds does.
    if (!d.isRecord()) return b;
    // A side is set only when its value is a number. For {min_width: 100, max_width: "wide"} the
    // result has min_width 100 and the other three sides unset; the text is ignored without a
    // message.
    auto get = [&](const char* name) -> std::optional<double> {
        const platform::Dynamic& v = d.asRecord().get(name);
        return v.isNumber() ? std::optional<double>(v.asFloat()) : std::nullopt;
    };
    b.min_width = get("min_width");
    b.min_height = get("min_height");
    b.max_width = get("max_width");
    b.max_height = get("max_height");
    return b;
}

// A map of plain values (or of elements, as their text) as a record (a copy; null when unset).
template <class M, class F>
platform::Dynamic recordOf(const std::optional<M>& map, F value) {
    // An index that is unset reads as null, while one that exists without entries reads as an
    // empty record.
    if (!map) return platform::Dynamic();
    auto rec = std::make_shared<platform::DynamicRecord>();
    // The caller's function decides how a value is shown, which lets one helper serve strings,
    // elements and lists of names. Keys are taken as they are. The record is filled anew on each
    // read, so it shows the index as it was at that moment and does not follow later changes.
    for (const auto& [key, v] : *map) rec->set(key, value(v));
    return platform::Dynamic(rec);
}

// An observed screen or layout, as the object it is (null when none or not shared).
std::shared_ptr<FlxBasic> sharedOf(FlxBasic* basic) {
    // weak_from_this finds the owners an object already has, without making a second, rival owner.
    // An object that no shared_ptr holds, say one on the stack, gives null instead of a handle.
    // The pointer itself must be null or point to a live object, because it is followed to make
    // the check.
    return basic ? basic->weak_from_this().lock() : nullptr;
}

// The shared members of the UI screens (the state's and the substate's base).
template <class S>
void screenMembers(ClassBuilder<S>& c) {
    // Used once for the state's base and once for the substate, so a member named here has to
    // exist in both or the file does not compile. The builder comes by reference and keeps what
    // was added to it before. Plain fields such as _reload and _reload_countdown are stored
    // without a setter, so writing them by name changes just that one value.
    c.field("destroyed", &S::destroyed)
        .field("cursor", &S::cursor)
        .field("_makeCursor", &S::_makeCursor)
        .field("tooltips", &S::tooltips)
        .field("_xml_id", &S::_xml_id)
        // The layout is the screen's own child, made by create and reloadUI.
        .readOnly("_ui", [](const S& s) { return s._ui; })
        .field("reload_ui_on_resize", &S::reload_ui_on_resize)
        .field("_reload", &S::_reload)
        .field("_reload_countdown", &S::_reload_countdown)
        .field("getTextFallback", &S::getTextFallback)
        .method(
            "getEvent",
            [](S& s, const std::string& name, FlxSprite* sender, const platform::Dynamic& data,
               const platform::Dynamic& params) {
                // Uses the raw pointer form of In, so a sender that is null or no widget reaches
                // the screen as null. Only the event's name is required; the other three arguments
                // default to null.
                s.getEvent(name, In<IFlxUIWidget*>::from(sender), data, params);
            },
            defaults(nullptr, nullptr, nullptr))
        .method(
            "getRequest",
            [](S& s, const std::string& name, FlxSprite* sender, const platform::Dynamic& data,
               const platform::Dynamic& params) {
                // As with getEvent, but the screen's answer is returned to the caller.
                return s.getRequest(name, In<IFlxUIWidget*>::from(sender), data, params);
            },
            defaults(nullptr, nullptr, nullptr))
        .method("forceFocus",
                [](S& s, bool focused, const SpritePtr& thing) {
                    // Here the shared form of In is used, because forceFocus takes an owning
                    // handle and not a bare pointer.
                    s.forceFocus(focused, In<IFlxUIWidgetPtr>::from(thing));
                })
        .method("onShowTooltip",
                [](S& s, const std::shared_ptr<addons::ui::FlxUITooltip>& t) { s.onShowTooltip(t); })
        .method(
            "getText",
            [](const S& s, const std::string& flag, const std::string& context, bool safe) {
                // The flag is required, while the context defaults to "ui" and the last argument
                // to true. The layout's own getText has another default context, "data", so the
                // same flag asked of a screen and of its layout is looked up in different contexts
                // unless one is given.
                return s.getText(flag, context, safe);
            },
            defaults("ui", true))
        .method("createCursor", [](S& s) { return s.createCursor(); })
        .method("cleanup", [](S& s) { s.cleanup(); });
}

// Wrap a function in byName when its signature has an element, a widget or a label style; the
// registry would otherwise see the C++ type. Defaults belong to the last parameters and are given
// in the form a caller would use, so an optional element defaults to nullptr. For example, the two
// defaults of _loadScale are 1 and "scale". Hand-written lambdas remain for structs, which go out
// as records, and for arguments that need more than one conversion.
void registerLayoutEngine() {
    using namespace flixel::addons::ui;
    using util::FlxColor;

    // The layout engine. Elements go as document text, widgets as sprites; the indexes of
    // strings and elements read as records (copies).
    define<FlxUI>("flixel.addons.ui.FlxUI")
        .extends<FlxUIGroup>()
        .constructor(
            [](const std::optional<std::string>& data) {
                // Without data the layout gets an empty element, so it can be made first and given
                // its content later through load.
                return std::make_shared<FlxUI>(parseElement(data));
            },
            defaults(nullptr))
        .field("do_safe_input_delay", &FlxUI::do_safe_input_delay)
        .field("safe_input_delay_time", &FlxUI::safe_input_delay_time)
        .field("failed", &FlxUI::failed)
        .field("failed_by", &FlxUI::failed_by)
        .field("liveFilePath", &FlxUI::liveFilePath)
        .field("getTextFallback", &FlxUI::getTextFallback)
        // Each cursor list as a list of its widgets (copies of the lists, the layout's widgets).
        .readOnly("cursorLists",
                  [](const FlxUI& ui) -> Value {
                      // Null when the layout keeps no cursor lists, which differs from a list with
                      // nothing in it.
                      if (!ui.cursorLists) return Value();
                      // The result is a list of lists, so each inner list first becomes a handle
                      // of its own. The handle keeps the vector it points to alive, which matters
                      // because the vector from spritesOf is created inside the loop and has no
                      // other owner.
                      std::vector<std::shared_ptr<ListRef>> lists;
                      // The order of the outer and inner lists is kept, so a position found by
                      // name is the same position in cursorLists at the time of reading.
                      for (const auto& l : *ui.cursorLists)
                          lists.push_back(
                              detail::listOf<SpriteList>(std::make_shared<const SpriteList>(spritesOf(l)))
                                  .asObject()
                                  .as<ListRef>());
                      // The outer vector is moved into shared storage, since lists is a local that
                      // ends with this function.
                      return detail::listOf<std::vector<std::shared_ptr<ListRef>>>(
                          std::make_shared<const std::vector<std::shared_ptr<ListRef>>>(std::move(lists)));
                  })
        .method("load", byName(&FlxUI::load))
        .method("createUI", byName(&FlxUI::createUI), defaults(nullptr))
        .method("_loadThing", byName(&FlxUI::_loadThing))
        .method("_loadThingGetInfo", byName(&FlxUI::_loadThingGetInfo))
        .staticMethod("consolidateData", byName(&FlxUI::consolidateData), defaults(false))
        .method("getDefinition", byName(&FlxUI::getDefinition), defaults(true))
        .staticMethod("getParams", byName(&FlxUI::getParams))
        .staticMethod("sortParams", &FlxUI::sortParams)
        .method("_loadSub", byName(&FlxUI::_loadSub), defaults(0))
        .method("_postLoadThing", byName(&FlxUI::_postLoadThing), defaults(0))
        .method("_loadTooltip", byName(&FlxUI::_loadTooltip))
        .method("_loadTooltipData", byName(&FlxUI::_loadTooltipData))
        .method("_loadTooltipText", byName(&FlxUI::_loadTooltipText))
        .method("_loadTooltipStyle", byName(&FlxUI::_loadTooltipStyle))
        .method("_getDataSize", &FlxUI::_getDataSize, defaults(0))
        .method("_getStretch", &FlxUI::_getStretch)
        // {before, op, operand, points}, or null when the text holds no operation.
        .method("_getOperation",
                [](FlxUI& ui, const std::string& str) {
                    // The struct has no entry of its own, so its members are copied into a record
                    // under their own names.
                    auto op = ui._getOperation(str);
                    if (!op) return platform::Dynamic();
                    return record({{"before", op->before},
                                   {"op", op->op},
                                   {"operand", op->operand},
                                   {"points", op->points}});
                })
        .staticMethod("_doOperation", &FlxUI::_doOperation)
        .method("_getAnchorPos", byName(&FlxUI::_getAnchorPos))
        .method("getAssetProperty", &FlxUI::getAssetProperty)
        .method("_loadWidth", byName(&FlxUI::_loadWidth), defaults(10, "width", ""))
        .method("_loadHeight", byName(&FlxUI::_loadHeight), defaults(10, "height", ""))
        .method("_loadX", byName(&FlxUI::_loadX), defaults(0))
        .method("_loadY", byName(&FlxUI::_loadY), defaults(0))
        .staticMethod("getRound", byName(&FlxUI::getRound), defaults(""))
        .staticMethod("doRound", &FlxUI::doRound)
        .method(
            "calcMaxMinSize",
            [](FlxUI& ui, const std::optional<std::string>& data, std::optional<double> w,
               std::optional<double> h) { return boundsRecord(ui.calcMaxMinSize(parseElement(data), w, h)); },
            defaults(nullptr, nullptr))
        .staticMethod("_resizeThing",
                      [](const SpritePtr& thing, const platform::Dynamic& bounds) {
                          // Bounds come as the record that calcMaxMinSize returns. Null or any
                          // other non-record gives bounds with no side set, so the function is
                          // still called, just without limits.
                          FlxUI::_resizeThing(In<IFlxUIWidgetPtr>::from(thing), boundsOf(bounds));
                      })
        .staticMethod("getResizeRatio", byName(&FlxUI::getResizeRatio), defaults(1))
        .method("screenWidth", &FlxUI::screenWidth)
        .method("screenHeight", &FlxUI::screenHeight)
        .method("_sendTo", byName(&FlxUI::_sendTo))
        .method("sendToBack", &FlxUI::sendToBack, defaults(true))
        .method("sendToFront", &FlxUI::sendToFront, defaults(true))
        .method("_loadPosition", byName(&FlxUI::_loadPosition))
        .method("_loadGlobals", byName(&FlxUI::_loadGlobals))
        .method("_loadPointSize", byName(&FlxUI::_loadPointSize))
        .method("_alignThing", byName(&FlxUI::_alignThing), defaults(false))
        .method("_doAlign", &FlxUI::_doAlign, defaults(true, true))
        .method("_checkFailure", byName(&FlxUI::_checkFailure))
        .method("_changeThing", byName(&FlxUI::_changeThing))
        .method("_changeParamsThing", byName(&FlxUI::_changeParamsThing))
        .method("_loadColor", byName(&FlxUI::_loadColor), defaults("color", 0xFFFFFFFFu))
        .staticMethod("_loadCompass", byName(&FlxUI::_loadCompass), defaults("resize_point"))
        .staticMethod("_loadFontFace", byName(&FlxUI::_loadFontFace))
        .method("_loadFontDef", byName(&FlxUI::_loadFontDef))
        .method("_loadBorder", byName(&FlxUI::_loadBorder))
        .method("_loadAnchor", byName(&FlxUI::_loadAnchor))
        .staticMethod("_loadBitmapRect", &FlxUI::_loadBitmapRect)
        .method("getFlxText", &FlxUI::getFlxText, defaults(true))
        .method("removeAsset", byName(&FlxUI::removeAsset), defaults(true))
        .method("showAsset", &FlxUI::showAsset, defaults(nullptr))
        .method("showGroup", &FlxUI::showGroup, defaults(nullptr))
        .method("toggleShow", &FlxUI::toggleShow)
        .method("getLabelStyleFromData", byName(&FlxUI::getLabelStyleFromData))
        .method("getLabelStyleFromDefinition", byName(&FlxUI::getLabelStyleFromDefinition), defaults(true))
        .staticMethod("unparentXML", byName(&FlxUI::unparentXML))
        .staticMethod("thisWidth", &FlxUI::thisWidth)
        .staticMethod("thisHeight", &FlxUI::thisHeight)
        .staticMethod("_center", byName(&FlxUI::_center), defaults(true, true))
        .staticMethod("_delta", byName(&FlxUI::_delta), defaults(0, 0))
        .method("_loadTest", byName(&FlxUI::_loadTest))
        .method("_loadTestSub", byName(&FlxUI::_loadTestSub))
        // {variable, value, op}, or null.
        .staticMethod("parseVarValue",
                      [](const std::string& str) {
                          // Like an operation, the parsed parts leave as a record, so a caller
                          // tests for null before it reads variable, value or op.
                          auto v = FlxUI::parseVarValue(str);
                          if (!v) return platform::Dynamic();
                          return record({{"variable", v->variable}, {"value", v->value}, {"op", v->op}});
                      })
        .method("checkVariable", &FlxUI::checkVariable, defaults("==", true))
        .method("addAsset", byName(&FlxUI::addAsset), defaults("", false))
        .method("getAsset", byName(&FlxUI::getAsset), defaults(true))
        .method("hasAsset", &FlxUI::hasAsset, defaults(true))
        .method("getGroup", &FlxUI::getGroup, defaults(true))
        .method(
            "getAssetGroup",
            [](const FlxUI& ui, const std::string& key, const Value& thing) {
                // Takes the asset by name or by the object itself. key defaults to the empty
                // string and thing to null, so a caller who has only the widget still has to put
                // something in the first place, for example an empty key.
                return ui.getAssetGroup(key,
                                        addons::ui::interfaces::asWidget(thing.asObject().as<FlxSprite>()));
            },
            defaults("", nullptr))
        .method("getAllAssets", byName(&FlxUI::getAllAssets))
        .method("getAssetKeys", &FlxUI::getAssetKeys)
        .method("getAssetsWithTag", byName(&FlxUI::getAssetsWithTag))
        .method("replaceAsset", byName(&FlxUI::replaceAsset), defaults(true, true, true))
        .method("replaceInGroup", &FlxUI::replaceInGroup, defaults(false))
        .method("_addTags", &FlxUI::_addTags)
        .method("getEvent", byName(&FlxUI::getEvent), defaults(nullptr))
        .method("callEvent", byName(&FlxUI::callEvent), defaults(nullptr))
        .method("getRequest", byName(&FlxUI::getRequest), defaults(nullptr))
        // The request's prepared element, the element as written and the custom text.
        .method(
            "getWidgetRequest",
            [](FlxUI& ui, const std::string& name, FlxSprite* sender, const std::optional<std::string>& data,
               const std::optional<std::string>& element, const std::string& custom) {
                // The struct is filled by position: the prepared element, the element as written,
                // then the custom text. If its members were reordered, the two elements could swap
                // without a compile error, as both are Xml. Leaving out data or element gives an
                // empty Xml, and custom defaults to the empty string.
                FlxUI::WidgetRequest request{parseElement(data), parseElement(element), custom};
                // The request is a local and ends with this function, so the widget it leads to
                // must not keep a reference to it. out turns that widget into its sprite.
                return out(ui.getWidgetRequest(name, In<IFlxUIWidget*>::from(sender), request));
            },
            defaults(nullptr, nullptr, ""))
        .staticMethod("event", byName(&FlxUI::event), defaults(nullptr))
        .staticMethod("request", byName(&FlxUI::request), defaults(nullptr))
        .staticMethod("forceFocus", byName(&FlxUI::forceFocus))
        // The innermost open screen when it is a UI screen.
        .staticMethod("getLeafUIState",
                      [] { return sharedOf(dynamic_cast<FlxBasic*>(FlxUI::getLeafUIState())); })
        .readOnly("isRoot", &FlxUI::get_isRoot)
        .property("focus", byName(&FlxUI::get_focus),
                  [](FlxUI& ui, const SpritePtr& w) { ui.set_focus(In<IFlxUIWidgetPtr>::from(w)); })
        .method("onFocus", byName(&FlxUI::onFocus))
        .method("onFocusLost", byName(&FlxUI::onFocusLost))
        .method("setWidgetSuppression", byName(&FlxUI::setWidgetSuppression), defaults(true))
        .method("getText", &FlxUI::getText, defaults("data", true, ""))
        .staticMethod("font", &FlxUI::font, defaults("", ".ttf"))
        .staticMethod("fontSize", &FlxUI::fontSize)
        .staticMethod("fontStr", &FlxUI::fontStr, defaults(""))
        .staticMethod("formatFromCode", &FlxUI::formatFromCode)
        .method("setSuperIndex", &FlxUI::setSuperIndex)
        .method("setVariable", &FlxUI::setVariable)
        .method("getVariable", &FlxUI::getVariable, defaults(true))
        .property("currMode", &FlxUI::get_currMode, &FlxUI::set_currMode)
        .method("setMode", &FlxUI::setMode, defaults(""))
        .method("getMode", byName(&FlxUI::getMode), defaults(true))
        .method("showThing", &FlxUI::showThing, defaults(true, nullptr))
        .method("applyNodeConditionals", byName(&FlxUI::applyNodeConditionals))
        .method("applyNodeChanges", byName(&FlxUI::applyNodeChanges))
        .method("cleanup", &FlxUI::cleanup)
        .method("addToCleanup", &FlxUI::addToCleanup)
        .method("addToScaledAssets", &FlxUI::addToScaledAssets)
        .method("loadScaledSrc", byName(&FlxUI::loadScaledSrc), defaults("src", "scale", 1, 1))
        .method("load9SliceSprite_scaleSub", byName(&FlxUI::load9SliceSprite_scaleSub), defaults("src"))
        .staticMethod("loadSmooth", byName(&FlxUI::loadSmooth))
        .staticMethod("_loadTileRule", byName(&FlxUI::_loadTileRule))
        .method("_loadScale", byName(&FlxUI::_loadScale), defaults(1, "scale"))
        .method("_loadScaleX", byName(&FlxUI::_loadScaleX), defaults(1))
        .method("_loadScaleY", byName(&FlxUI::_loadScaleY), defaults(1))
        .method("_loadSprite", byName(&FlxUI::_loadSprite))
        .method("_load9SliceSprite", byName(&FlxUI::_load9SliceSprite), defaults(""))
        .method("_loadBox", byName(&FlxUI::_loadBox))
        .method("_loadText", byName(&FlxUI::_loadText))
        .method("_loadBar", byName(&FlxUI::_loadBar))
        .method("_loadLine", byName(&FlxUI::_loadLine))
        .method("_loadTileTest", byName(&FlxUI::_loadTileTest))
        .method("_loadString", byName(&FlxUI::_loadString))
        .method("_loadRegion", byName(&FlxUI::_loadRegion))
        .method("_loadButton", byName(&FlxUI::_loadButton), defaults(true, false, ""))
        .method("_loadCheckBox", byName(&FlxUI::_loadCheckBox))
        .method("_loadInputText", byName(&FlxUI::_loadInputText))
        .method("_loadNumericStepper", byName(&FlxUI::_loadNumericStepper), defaults(true))
        .method("_loadRadioGroup", byName(&FlxUI::_loadRadioGroup))
        .method("_loadDropDownMenu", byName(&FlxUI::_loadDropDownMenu))
        .method("_loadTabMenu", byName(&FlxUI::_loadTabMenu))
        .method("formatButtonText", byName(&FlxUI::formatButtonText))
        .method("_loadLayout", byName(&FlxUI::_loadLayout))
        .method("_loadCursor", byName(&FlxUI::_loadCursor))
        .readOnly("_data", [](const FlxUI& ui) { return out(ui._data); })
        .field("_postLoaded", &FlxUI::_postLoaded)
        .field("_pointX", &FlxUI::_pointX)
        .field("_pointY", &FlxUI::_pointY)
        .readOnly("_tag_index",
                  [](const FlxUI& ui) {
                      // Each key maps to a list of names and is shown as an array. An index that
                      // holds a and b under the key k reads as {k: [a, b]}, in the stored order.
                      return recordOf(ui._tag_index, [](const std::vector<std::string>& names) {
                          platform::DynamicArray items;
                          for (const auto& n : names) items.push_back(platform::Dynamic(n));
                          return platform::Dynamic(std::move(items));
                      });
                  })
        .readOnly("_definition_index",
                  [](const FlxUI& ui) {
                      // Definitions are printed as text, the form in which elements are taken
                      // elsewhere, so one can be read here and passed to a load function. Editing
                      // that text does not change the stored definition.
                      return recordOf(ui._definition_index,
                                      [](const Xml& x) { return platform::Dynamic(x.print()); });
                  })
        .readOnly("_variable_index",
                  [](const FlxUI& ui) {
                      // The values are already strings and are copied as they are. To change one,
                      // go through setVariable; writing to this record has no effect on the
                      // layout.
                      return recordOf(ui._variable_index,
                                      [](const std::string& v) { return platform::Dynamic(v); });
                  })
        .readOnly("_mode_index",
                  [](const FlxUI& ui) {
                      // Modes are elements as well and are printed like the definitions.
                      return recordOf(ui._mode_index,
                                      [](const Xml& x) { return platform::Dynamic(x.print()); });
                  })
        .field("_mode_order", &FlxUI::_mode_order)
        .readOnly("_curr_mode", &FlxUI::_curr_mode)
        // The parent layout holds this one; reached, not replaced (setSuperIndex sets it).
        .readOnly("_superIndexUI", [](const FlxUI& ui) { return sharedOf(ui._superIndexUI); })
        .field("_safe_input_delay_elapsed", &FlxUI::_safe_input_delay_elapsed)
        .readOnly("_failure_checks",
                  [](const FlxUI& ui) -> std::optional<std::vector<std::string>> {
                      // Null says that no list of checks exists, which is not the same as a list
                      // that is empty.
                      if (!ui._failure_checks) return std::nullopt;
                      std::vector<std::string> texts;
                      // The checks keep their order, each as the text of its element.
                      for (const auto& x : *ui._failure_checks) texts.push_back(x.print());
                      return texts;
                  })
        .field("_assetsToCleanUp", &FlxUI::_assetsToCleanUp)
        .field("_scaledAssets", &FlxUI::_scaledAssets);
}

// The layout library's helpers. Elements go as document text as above; documents are read
// from the assets only (the helpers that read or write files by path stay C++-only).
void registerLayoutHelpers() {
    using addons::ui::U;
    using util::FlxColor;
    // The rule is the one used for the layout: byName where elements or widgets are involved, the
    // plain pointer elsewhere. The defaults again fill the last parameters, so conformToBounds
    // needs a point but not its bounds. getBmp, fs and fsx take a generic Value and pass it
    // through graphicAsset first, because a caller by name may hold a graphic in more than one
    // form. getMatrix hands out an address and not a copy, so what one caller writes into that
    // matrix the next one sees.
    define<U>("flixel.addons.ui.U")
        .staticMethod("xml_str", byName(&U::xml_str), defaults(false, ""))
        .staticMethod("xml_name", byName(&U::xml_name))
        .staticMethod("xml_bool", byName(&U::xml_bool), defaults(false))
        .staticMethod("xml_i", byName(&U::xml_i), defaults(0))
        .staticMethod("xml_f", byName(&U::xml_f), defaults(0))
        .staticMethod("xml_color", byName(&U::xml_color), defaults(true, nullptr))
        .staticMethod("xml_pt", byName(&U::xml_pt), defaults(nullptr))
        .staticMethod("xml_strArray", byName(&U::xml_strArray), defaults(true, nullptr))
        .staticMethod("xml_iArray", byName(&U::xml_iArray))
        .staticMethod("xml_fArray", byName(&U::xml_fArray))
        .staticMethod("xml_colorArray", byName(&U::xml_colorArray), defaults(true))
        .staticMethod("xml_gfx", byName(&U::xml_gfx), defaults(true))
        .staticMethod("xml_blend", byName(&U::xml_blend))
        .staticMethod("blendModeFromString", &U::blendModeFromString)
        .staticMethod("pointify", &U::pointify)
        .staticMethod("xml", byName(&U::xml), defaults("xml", true, "assets/xml/"))
        .staticMethod("getXML", byName(&U::getXML), defaults(""))
        .staticMethod("copyXml", byName(&U::copyXml))
        .staticMethod("copyAccess", byName(&U::copyAccess))
        .staticMethod("unparentXML", byName(&U::unparentXML))
        .staticMethod("disposeXML", byName(&U::disposeXML))
        .staticMethod("formatXml", byName(&U::formatXml))
        .staticMethod("json", &U::json, defaults("json", "assets/json/"))
        .staticMethod("parseHex", &U::parseHex, defaults(false, false, 0))
        .staticMethod("hex2dec", &U::hex2dec)
        .staticMethod("hexChar2dec", &U::hexChar2dec)
        .staticMethod("hex2rgb", &U::hex2rgb)
        .staticMethod("rgb2hex", &U::rgb2hex)
        .staticMethod("interpolate", &U::interpolate, defaults(0))
        .staticMethod("isStrNum", &U::isStrNum)
        .staticMethod("isStrInt", &U::isStrInt)
        .staticMethod("isStrFloat", &U::isStrFloat)
        .staticMethod("perc_to_float", &U::perc_to_float)
        .staticMethod("padDigits", &U::padDigits, defaults("0"))
        .staticMethod("intStr_to_arr", &U::intStr_to_arr)
        .staticMethod("intStr_to_arrStr", &U::intStr_to_arrStr)
        .staticMethod("boolify", &U::boolify)
        .staticMethod("strCase", &U::strCase)
        .staticMethod("FU", &U::FU)
        .staticMethod("FUL", &U::FUL)
        .staticMethod("FU_", &U::FU_)
        .staticMethod("compareStringVars", &U::compareStringVars, defaults("=="))
        .staticMethod("test_int", &U::test_int)
        .staticMethod("test_float", &U::test_float)
        .staticMethod("checkBuildDefine", &U::checkBuildDefine)
        .staticMethod("checkQuarndef", &U::checkQuarndef)
        .staticMethod("gfx", &U::gfx, defaults("", "", "", "", false))
        .staticMethod("get_gfx", &U::get_gfx)
        .staticMethod("sfx", &U::sfx)
        .staticMethod("font", &U::font, defaults("", ".ttf"))
        .staticMethod("fontStr", &U::fontStr, defaults(""))
        .staticMethod("_font", &U::_font, defaults(""))
        .staticMethod("fontStyleLetter", &U::fontStyleLetter)
        .staticMethod("fixSlash", &U::fixSlash)
        .staticReadOnly("slash", [] { return U::slash; })
        .staticReadOnly("endline", [] { return U::endline; })
        // The shared scratch matrix itself.
        .staticMethod("getMatrix", [] { return &U::getMatrix(); })
        .staticMethod("getBmp", [](const Value& asset) { return U::getBmp(graphicAsset(asset)); })
        .staticMethod("loadScaledImage", &U::loadScaledImage, defaults(true))
        .staticMethod("loadMonoScaledImage", &U::loadMonoScaledImage, defaults(true, false, false))
        .staticMethod("loadImageScaleToHeight", &U::loadImageScaleToHeight, defaults(true, false))
        .staticMethod("scaleTileBmp", &U::scaleTileBmp, defaults(-1, -1, true))
        .staticMethod("scaleAndStoreTileset", &U::scaleAndStoreTileset, defaults(-1, -1, true))
        .staticMethod("applyResize", &U::applyResize, defaults(nullptr))
        // Bounds as a record {min_width, min_height, max_width, max_height}; the point given is
        // moved and handed back.
        .staticMethod(
            "conformToBounds",
            [](const std::shared_ptr<platform::Point>& pt, const platform::Dynamic& bounds) {
                // Null bounds become nullopt, while a record becomes bounds even if none of its
                // values is a number. The test is needed because boundsOf alone gives unset sides
                // in both cases. pt has to be a real point, since it is dereferenced at once; the
                // function then changes it in place.
                U::conformToBounds(*pt, bounds.isRecord() ? std::optional(boundsOf(bounds)) : std::nullopt);
                return pt;
            },
            defaults(nullptr))
        .staticMethod("bmpToArrayIntLayer", &U::bmpToArrayIntLayer)
        .staticMethod("bmpToCSVLayer", &U::bmpToCSVLayer)
        .staticMethod("splitBitString", &U::splitBitString)
        .staticMethod("bitStringDimensions",
                      [](const std::string& str) {
                          // The C++ function returns the size by value, and the copy on the heap
                          // gives the caller a Point it owns.
                          return std::make_shared<platform::Point>(U::bitStringDimensions(str));
                      })
        .staticMethod("getFlxKeyTextFromShortText", &U::getFlxKeyTextFromShortText)
        .staticMethod("getShortTextFromFlxKeyText", &U::getShortTextFromFlxKeyText)
        .staticMethod("setButtonLabel", &U::setButtonLabel)
        .staticMethod("aabb_test", &U::aabb_test)
        .staticMethod("aabb_test_mult", &U::aabb_test_mult, defaults(1, 1))
        .staticMethod("circle_test", &U::circle_test, defaults(0, 0, 0, 0, 0, 0))
        .staticMethod("point_circle_test", &U::point_circle_test, defaults(0, 0, 0, 0, 0))
        .staticMethod("center", &U::center, defaults(true, true))
        .staticMethod("obj_direction", &U::obj_direction)
        .staticMethod("dirStr", &U::dirStr, defaults(0, 0))
        .staticMethod("getLocList", &U::getLocList, defaults(0, 0, 0, 0))
        .staticMethod("fs", [](const Value& graphic) { return U::fs(graphicAsset(graphic)); })
        .staticMethod("fsx", [](const Value& graphic) { return U::fsx(graphicAsset(graphic)); })
        .staticMethod("copy_shallow_arr_i", &U::copy_shallow_arr_i)
        .staticMethod("copy_shallow_arr_str", &U::copy_shallow_arr_str)
        .staticMethod("copy_arr_arr_i", &U::copy_arr_arr_i)
        // A field of an object or record by name, or the default when it has none.
        .staticMethod(
            "field",
            [](const Value& object, const std::string& name, const Value& fallback) {
                // The Value is unwrapped to its object first, while the fallback is passed on as
                // it is, so it can be of any kind; it defaults to null.
                return U::field(object.asObject(), name, fallback);
            },
            defaults(nullptr));
}

}  // namespace

// The way into this group of entries: the two register functions above sit in an unnamed namespace
// and can be reached only from here. Registering a class means adding to one of the three blocks,
// the layout engine, the helpers or the screens below.
void registerUiScreenProperties() {
    using namespace flixel::addons::ui;
    registerLayoutEngine();
    registerLayoutHelpers();

    using StateScreen = FlxUIScreen<FlxUIState, addons::transition::FlxTransitionableState>;
    // The builder gets a name because screenMembers takes it by reference and goes on adding to
    // it; a single chained expression would not allow that.
    auto screen = define<StateScreen>("flixel.addons.ui.FlxUIScreen");
    screen.extends<addons::transition::FlxTransitionableState>();
    screenMembers(screen);

    // The members shared by screens are not repeated, since StateScreen is the base named in
    // extends and already carries them. What follows belongs to the state alone. Both transition
    // arguments default to null.
    define<FlxUIState>("flixel.addons.ui.FlxUIState")
        .extends<StateScreen>()
        .constructorOf<addons::transition::TransitionDataPtr, addons::transition::TransitionDataPtr>(
            defaults(nullptr, nullptr))
        .staticReadOnly("kResizeReloadUpdates", [] { return FlxUIState::kResizeReloadUpdates; })
        .field("hideCursorOnSubstate", &FlxUIState::hideCursorOnSubstate)
        .field("_cursorHidden", &FlxUIState::_cursorHidden)
        .property(
            "_ui_vars",
            [](const FlxUIState& s) {
                // Reads as a copy, or null when no variables are set. Changing an entry of the
                // record does nothing until the whole record is assigned back to _ui_vars;
                // setUIVariable changes a single one.
                return recordOf(s._ui_vars, [](const std::string& v) { return platform::Dynamic(v); });
            },
            [](FlxUIState& s, const platform::Dynamic& vars) {
                // Null, a number or any other non-record value clears the variables and is not
                // refused. After that the property reads as null, not as an empty record.
                if (!vars.isRecord()) {
                    s._ui_vars.reset();
                    return;
                }
                // The new map replaces the old one and is not merged with it: a variable left out
                // of the record is gone afterwards. Assigning an empty record leaves a map that
                // exists but has no entries.
                FlxUI::Variables out;
                // Variables are stored as text. Strings go in unchanged and other values through
                // toString, so {mode: "easy", lives: 3} stores easy as it is and the number 3 as
                // its text, and reading it back gives a string and not a number.
                for (const auto& [k, v] : vars.asRecord().entries())
                    out[k] = v.isString() ? v.asString() : v.toString();
                // The map is put in place only once it is complete, so if a conversion above
                // throws, the state keeps the variables it had.
                s._ui_vars = std::move(out);
            })
        .method(
            "createUI",
            [](FlxUIState& s, const std::optional<std::string>& data) {
                // Null becomes an empty element, so a state can be asked to create its UI without
                // a layout of its own.
                return s.createUI(parseElement(data));
            },
            defaults(nullptr))
        .method("reloadUI", &FlxUIState::reloadUI)
        .method("loadUIFromData", byName(&FlxUIState::loadUIFromData))
        .method("setUIVariable", &FlxUIState::setUIVariable)
        .method("onCursorEvent", byName(&FlxUIState::onCursorEvent))
        .method("resizeScreen", &FlxUIState::resizeScreen);

    // The substate's screen base is another instantiation: its shared members are declared here.
    auto sub = define<FlxUISubState>("flixel.addons.ui.FlxUISubState");
    // The substate extends FlxSubState and so inherits nothing from the state's entry. This entry
    // has no _ui_vars, loadUIFromData, setUIVariable or resizeScreen, so a caller that handles
    // both kinds of screen cannot count on them. The one constructor argument is an unsigned
    // number that defaults to 0.
    sub.extends<FlxSubState>()
        .constructorOf<uint32_t>(defaults(0))
        .staticReadOnly("kResizeReloadUpdates", [] { return FlxUISubState::kResizeReloadUpdates; })
        .method(
            "createUI",
            [](FlxUISubState& s, const std::optional<std::string>& data) {
                // Takes its element the same way as the state's createUI, with null for none.
                return s.createUI(parseElement(data));
            },
            defaults(nullptr))
        .method("reloadUI", &FlxUISubState::reloadUI)
        .method("onCursorEvent", byName(&FlxUISubState::onCursorEvent))
        .method("forceScrollFactor", &FlxUISubState::forceScrollFactor);
    // The same call as for the state's base, but with the substate itself as the type, so these
    // members end up in this entry and not in a base one.
    screenMembers(sub);

    // The library's asset keys.
    auto assets = define<FlxUIAssets>("flixel.addons.ui.FlxUIAssets");
    // The table pairs a public name with the address of the string, so the strings are not copied
    // at registration. The name is what callers look up and has to match the member by hand; a
    // wrong pairing compiles and returns another key. A new key needs just one more line here.
    const std::pair<const char*, const std::string*> keys[] = {
        {"IMG_BUTTON", &FlxUIAssets::IMG_BUTTON},
        {"IMG_BUTTON_ARROW_DOWN", &FlxUIAssets::IMG_BUTTON_ARROW_DOWN},
        {"IMG_BUTTON_ARROW_LEFT", &FlxUIAssets::IMG_BUTTON_ARROW_LEFT},
        {"IMG_BUTTON_ARROW_RIGHT", &FlxUIAssets::IMG_BUTTON_ARROW_RIGHT},
        {"IMG_BUTTON_ARROW_UP", &FlxUIAssets::IMG_BUTTON_ARROW_UP},
        {"IMG_BUTTON_THIN", &FlxUIAssets::IMG_BUTTON_THIN},
        {"IMG_BUTTON_TOGGLE", &FlxUIAssets::IMG_BUTTON_TOGGLE},
        {"IMG_CHECK_MARK", &FlxUIAssets::IMG_CHECK_MARK},
        {"IMG_CHECK_BOX", &FlxUIAssets::IMG_CHECK_BOX},
        {"IMG_CHROME", &FlxUIAssets::IMG_CHROME},
        {"IMG_CHROME_LIGHT", &FlxUIAssets::IMG_CHROME_LIGHT},
        {"IMG_CHROME_FLAT", &FlxUIAssets::IMG_CHROME_FLAT},
        {"IMG_CHROME_INSET", &FlxUIAssets::IMG_CHROME_INSET},
        {"IMG_RADIO", &FlxUIAssets::IMG_RADIO},
        {"IMG_RADIO_DOT", &FlxUIAssets::IMG_RADIO_DOT},
        {"IMG_TAB", &FlxUIAssets::IMG_TAB},
        {"IMG_TAB_BACK", &FlxUIAssets::IMG_TAB_BACK},
        {"IMG_BOX", &FlxUIAssets::IMG_BOX},
        {"IMG_DROPDOWN", &FlxUIAssets::IMG_DROPDOWN},
        {"IMG_PLUS", &FlxUIAssets::IMG_PLUS},
        {"IMG_MINUS", &FlxUIAssets::IMG_MINUS},
        {"IMG_HILIGHT", &FlxUIAssets::IMG_HILIGHT},
        {"IMG_INVIS", &FlxUIAssets::IMG_INVIS},
        {"IMG_SWATCH", &FlxUIAssets::IMG_SWATCH},
        {"IMG_TOOLTIP_ARROW", &FlxUIAssets::IMG_TOOLTIP_ARROW},
        {"IMG_FINGER_SMALL", &FlxUIAssets::IMG_FINGER_SMALL},
        {"IMG_FINGER_BIG", &FlxUIAssets::IMG_FINGER_BIG},
        {"SLICE9_BUTTON", &FlxUIAssets::SLICE9_BUTTON},
        {"SLICE9_BUTTON_THIN", &FlxUIAssets::SLICE9_BUTTON_THIN},
        {"SLICE9_BUTTON_TOGGLE", &FlxUIAssets::SLICE9_BUTTON_TOGGLE},
        {"SLICE9_TAB", &FlxUIAssets::SLICE9_TAB},
        {"XML_DEFAULTS_ID", &FlxUIAssets::XML_DEFAULTS_ID},
        {"XML_DEFAULT_POPUP_ID", &FlxUIAssets::XML_DEFAULT_POPUP_ID},
        {"XML_DEFAULT_LOADING_SCREEN_ID", &FlxUIAssets::XML_DEFAULT_LOADING_SCREEN_ID},
    };
    for (const auto& entry : keys) {
        // The pointer is copied into a local so that the lambda can capture it by value. keys is
        // an array on the stack that ends with this function, while the lambdas are called later;
        // one that captured entry by reference would read memory that is gone. The strings
        // themselves are static members and live until the program ends.
        const auto* key = entry.second;
        // The string is read when the property is asked for, not now, so the caller sees its value
        // at that time. The lambda returns a copy, so the key itself cannot be changed by name.
        assets.staticReadOnly(entry.first, [key] { return *key; });
    }
    assets.staticReadOnly("IMG_BUTTON_SIZE", [] { return FlxUIAssets::IMG_BUTTON_SIZE; });
}

}  // namespace flixel::reflect
