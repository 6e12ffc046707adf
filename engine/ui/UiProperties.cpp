/*
 * Puts the engine's bars, buttons and button events into the reflection registry, so code holding
 * only a class name and a member name can build them, read and write their members and call their
 * methods. Each chain that starts at define describes one class, and extends lets a class answer
 * to the entries of its base as well. Members whose C++ types fit are bound directly; the others
 * go through small lambdas or the helpers above registerUiProperties, which unwrap a Value into
 * the object or image the class expects and wrap results again. Nothing here keeps state of its
 * own.
 */
#include <memory>
#include <string>

#include "engine/core/FlxSprite.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/input/FlxInput.h"
#include "engine/input/touch/FlxTouch.h"
#include "engine/reflect/GraphicAsset.h"
#include "engine/reflect/Registry.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/text/FlxText.h"
#include "engine/ui/FlxBar.h"
#include "engine/ui/FlxButton.h"
#include "engine/ui/FlxButtonEvent.h"
#include "engine/ui/FlxSpriteButton.h"
#include "engine/ui/FlxTypedButton.h"

namespace flixel::reflect {

namespace {

// The status whose animation was played last is the button's own protected field; the entry
// reaches it through a member pointer taken here.
struct ButtonAccess : ui::FlxTypedButtonBase {
    // Naming the field through ButtonAccess is what makes this compile: C++ lets a derived class
    // form a pointer to a protected base member only through its own type. The pointer still has
    // the base's type, since the member is declared there, so it applies to any button. No
    // ButtonAccess object is ever made. The field starts at -1, which equals none of the statuses
    // 0, 1 and 2.
    static int32_t ui::FlxTypedButtonBase::*lastStatusField() { return &ButtonAccess::lastStatus; }
};

// The pointer input that pressed a button: a mouse button (an FlxInput), a touch or another button.
Value currentInputOf(const ui::FlxTypedButtonBase& b) {
    // The button stores its input as the bare IFlxInput interface, so the concrete class has to be
    // found again before an object can be handed out. Each cast shares ownership with the button,
    // so the returned object stays alive even if the button drops it.
    if (auto in = std::dynamic_pointer_cast<input::FlxInput>(b.currentInput)) return Value(ObjectRef(in));
    if (auto touch = std::dynamic_pointer_cast<input::touch::FlxTouch>(b.currentInput))
        return Value(ObjectRef(touch));
    // A button implements IFlxInput itself, so one button can stand as the pressing input of
    // another. It only contains a FlxInput and does not derive from it, so it is not caught by the
    // first cast.
    if (auto button = std::dynamic_pointer_cast<ui::FlxTypedButtonBase>(b.currentInput))
        return Value(ObjectRef(button));
    // Reached when no input is stored, because a cast of an empty pointer is empty too, and also
    // when the input is of some fourth class. A caller reading null can't tell the two apart.
    return Value();
}

// Anything but one of those stores null.
void setCurrentInput(ui::FlxTypedButtonBase& b, const Value& v) {
    // Accepts the same three classes that currentInputOf hands out, so a value read from one
    // button can be written to another. A new input class has to be added to both functions, or it
    // would read as null and clear the field when written.
    const ObjectRef o = v.asObject();
    if (auto in = o.as<input::FlxInput>()) {
        b.currentInput = in;
    } else if (auto touch = o.as<input::touch::FlxTouch>()) {
        b.currentInput = touch;
    } else {
        // The last conversion is stored without a test: for an object that is not a button it
        // yields null, and that null is what clears the field.
        b.currentInput = o.as<ui::FlxTypedButtonBase>();
    }
}

}  // namespace

// Bars and buttons. A write of a bar's value or percent, or of a button's status, label or text,
// runs the setter.
void registerUiProperties() {
    using ui::FlxBar;
    using ui::FlxBarFillDirection;
    // Defaults fill the trailing parameters. The constructor has ten of each, so a bar made with
    // no arguments sits at 0, 0, is 100 by 10 and runs from 0 to 100; setParent has five
    // parameters and three defaults, so parent and variable must be given. When a parameter is
    // added to one of these methods, its defaults list has to be checked against the new order.
    // The members min, max, range and pct can only be read by name.
    define<FlxBar>("flixel.ui.FlxBar")
        .extends<FlxSprite>()
        .constructor(
            [](double x, double y, int32_t direction, int32_t width, int32_t height, const Value& parent,
               const std::string& variable, double min, double max, bool showBorder) {
                // The direction comes in as a plain number and the cast changes only its type, so
                // callers must pass the numeric value of an existing FlxBarFillDirection.
                return std::make_shared<FlxBar>(x, y, static_cast<FlxBarFillDirection>(direction), width,
                                                height, parent.asObject(), variable, min, max, showBorder);
            },
            defaults(0, 0, 0, 100, 10, nullptr, "", 0, 100, false))
        .property("value", &FlxBar::get_value, &FlxBar::set_value)
        .property("percent", &FlxBar::get_percent, &FlxBar::set_percent)
        .property("numDivisions", &FlxBar::get_numDivisions, &FlxBar::set_numDivisions)
        .property("fillDirection", &FlxBar::get_fillDirection, &FlxBar::set_fillDirection)
        .readOnly("min", &FlxBar::min)
        .readOnly("max", &FlxBar::max)
        .readOnly("range", &FlxBar::range)
        .readOnly("pct", &FlxBar::pct)
        .field("killOnEmpty", &FlxBar::killOnEmpty)
        .field("fixedPosition", &FlxBar::fixedPosition)
        .field("pxPerPercent", &FlxBar::pxPerPercent)
        .field("positionOffset", &FlxBar::positionOffset)
        .field("parentVariable", &FlxBar::parentVariable)
        .property(
            "parent", [](const FlxBar& b) { return Value(b.parent); },
            [](FlxBar& b, const Value& v) { b.parent = v.asObject(); })
        .method("setRange", &FlxBar::setRange)
        .method(
            "setParent",
            [](FlxBar& b, const Value& parent, const std::string& variable, bool track, int32_t offsetX,
               int32_t offsetY) { b.setParent(parent.asObject(), variable, track, offsetX, offsetY); },
            defaults(false, 0, 0))
        .method("trackParent", &FlxBar::trackParent)
        .method("stopTrackingParent", &FlxBar::stopTrackingParent)
        .method("setCallbacks", &FlxBar::setCallbacks, defaults(false))
        .method("createFilledBar", &FlxBar::createFilledBar, defaults(false, 0xFFFFFFFFu))
        .method("createColoredEmptyBar", &FlxBar::createColoredEmptyBar, defaults(false, 0xFFFFFFFFu))
        .method("createColoredFilledBar", &FlxBar::createColoredFilledBar, defaults(false, 0xFFFFFFFFu))
        .method("createGradientBar", &FlxBar::createGradientBar, defaults(1, 180, false, 0xFFFFFFFFu))
        .method("createGradientEmptyBar", &FlxBar::createGradientEmptyBar,
                defaults(1, 180, false, 0xFFFFFFFFu))
        .method("createGradientFilledBar", &FlxBar::createGradientFilledBar,
                defaults(1, 180, false, 0xFFFFFFFFu))
        .method("update", &FlxBar::update)
        .method("draw", &FlxBar::draw)
        .method("destroy", &FlxBar::destroy)
        .method("get_value", &FlxBar::get_value)
        .method("set_value", &FlxBar::set_value)
        .method("get_percent", &FlxBar::get_percent)
        .method("set_percent", &FlxBar::set_percent)
        // The size the bar's images were made at: a later write would not remake them.
        .readOnly("barWidth", &FlxBar::barWidth)
        .readOnly("barHeight", &FlxBar::barHeight)
        .field("emptyCallback", &FlxBar::emptyCallback)
        .field("filledCallback", &FlxBar::filledCallback)
        .property("frontFrames", &FlxBar::get_frontFrames, &FlxBar::set_frontFrames)
        .property("backFrames", &FlxBar::get_backFrames, &FlxBar::set_backFrames)
        .method("frontFrame", &FlxBar::frontFrame)
        .method("filledBarRect", &FlxBar::filledBarRect)
        .method("filledBarPoint", &FlxBar::filledBarPoint)
        .method(
            "createImageBar",
            [](FlxBar& b, const Value& empty, const Value& fill, util::FlxColor emptyBackground,
               util::FlxColor fillBackground) -> FlxBar& {
                // The declared return type FlxBar& matters: without it the lambda's deduced type
                // would drop the reference and ask for a copy of the bar. Left-out images arrive
                // as null, with opaque black behind the empty part and opaque green behind the
                // filled one, as the colours are ARGB.
                return b.createImageBar(graphicAsset(empty), graphicAsset(fill), emptyBackground,
                                        fillBackground);
            },
            defaults(nullptr, nullptr, 0xFF000000u, 0xFF00FF00u))
        .method(
            "createImageEmptyBar",
            [](FlxBar& b, const Value& empty, util::FlxColor background) -> FlxBar& {
                // Takes the same background default as the empty side of createImageBar; keep the
                // two equal so that both ways of making the image agree.
                return b.createImageEmptyBar(graphicAsset(empty), background);
            },
            defaults(nullptr, 0xFF000000u))
        .method(
            "createImageFilledBar",
            [](FlxBar& b, const Value& fill, util::FlxColor background) -> FlxBar& {
                // The filled side's counterpart, with the same green default as in createImageBar.
                return b.createImageFilledBar(graphicAsset(fill), background);
            },
            defaults(nullptr, 0xFF00FF00u))
        .method("updateValueFromParent", &FlxBar::updateValueFromParent)
        .method("updateBar", &FlxBar::updateBar)
        .method("updateEmptyBar", &FlxBar::updateEmptyBar)
        .method("updateFilledBar", &FlxBar::updateFilledBar)
        .staticMethod("hexKey", &FlxBar::hexKey);

    using ui::FlxButtonEvent;
    // Both constructor arguments may be left out, giving an event with neither callback nor sound.
    // The two are plain fields, so either can be swapped later without replacing the event on its
    // button.
    define<FlxButtonEvent>("flixel.ui.FlxButtonEvent")
        .constructorOf<std::function<void()>, std::shared_ptr<system::FlxSound>>(defaults(nullptr, nullptr))
        .field("callback", &FlxButtonEvent::callback)
        .field("sound", &FlxButtonEvent::sound)
        .method("fire", &FlxButtonEvent::fire)
        .method("destroy", &FlxButtonEvent::destroy);

    // The typed button under its script name; a label written by name must be a sprite (anything
    // else clears it).
    using ui::FlxTypedButtonBase;
    // No constructor is registered, because setLabelFromSprite is pure virtual and the class can't
    // be instantiated; objects come from the derived classes below. Virtual methods bound here
    // still run a derived class's override, since calls through a member pointer dispatch
    // virtually. A written label is narrowed twice, first to a sprite and then to the button's own
    // label type, so a sprite of the wrong type also clears it. The justPressed family reads the
    // button's embedded input, whereas currentInput is the pointer that pressed it.
    define<FlxTypedButtonBase>("flixel.ui.FlxTypedButton")
        .extends<FlxSprite>()
        .alias("flixel.ui.FlxTypedButtonBase")
        .property("status", &FlxTypedButtonBase::get_status, &FlxTypedButtonBase::set_status)
        .property(
            "label", [](const FlxTypedButtonBase& b) { return b.get_spriteLabel(); },
            [](FlxTypedButtonBase& b, const Value& v) { b.setLabelFromSprite(v.asObject().as<FlxSprite>()); })
        .field("allowSwiping", &FlxTypedButtonBase::allowSwiping)
        .field("maxInputMovement", &FlxTypedButtonBase::maxInputMovement)
        .field("labelAlphas", &FlxTypedButtonBase::labelAlphas)
        .field("onUp", &FlxTypedButtonBase::onUp)
        .field("onDown", &FlxTypedButtonBase::onDown)
        .field("onOver", &FlxTypedButtonBase::onOver)
        .field("onOut", &FlxTypedButtonBase::onOut)
        .readOnly("justReleased", &FlxTypedButtonBase::get_justReleased)
        .readOnly("released", &FlxTypedButtonBase::get_released)
        .readOnly("pressed", &FlxTypedButtonBase::get_pressed)
        .readOnly("justPressed", &FlxTypedButtonBase::get_justPressed)
        .staticReadOnly("NORMAL", [] { return FlxTypedButtonBase::NORMAL; })
        .staticReadOnly("HIGHLIGHT", [] { return FlxTypedButtonBase::HIGHLIGHT; })
        .staticReadOnly("PRESSED", [] { return FlxTypedButtonBase::PRESSED; })
        .method("update", &FlxTypedButtonBase::update)
        .method("draw", &FlxTypedButtonBase::draw)
        .method("destroy", &FlxTypedButtonBase::destroy)
        .method("loadDefaultGraphic", &FlxTypedButtonBase::loadDefaultGraphic)
        .method("updateStatusAnimation", &FlxTypedButtonBase::updateStatusAnimation)
        .method("updateButton", &FlxTypedButtonBase::updateButton)
        .method("onUpHandler", &FlxTypedButtonBase::onUpHandler)
        .method("onDownHandler", &FlxTypedButtonBase::onDownHandler)
        .method("onOverHandler", &FlxTypedButtonBase::onOverHandler)
        .method("onOutHandler", &FlxTypedButtonBase::onOutHandler)
        .method("get_status", &FlxTypedButtonBase::get_status)
        .method("set_status", &FlxTypedButtonBase::set_status)
        .staticReadOnly("DEFAULT_GRAPHIC", [] { return std::string(FlxTypedButtonBase::DEFAULT_GRAPHIC); })
        // One point per status, the button's own (given back to the point pool by destroy):
        // moved by name, not replaced.
        .readOnly("labelOffsets", &FlxTypedButtonBase::labelOffsets)
        .field("statusAnimations", &FlxTypedButtonBase::statusAnimations)
        .field("mouseButtons", &FlxTypedButtonBase::mouseButtons)
        .object("input", &FlxTypedButtonBase::input)
        .property("currentInput", &currentInputOf, &setCurrentInput)
        .field("lastStatus", ButtonAccess::lastStatusField())
        .readOnly("_spriteLabel", &FlxTypedButtonBase::get_spriteLabel)
        .method("get_spriteLabel", &FlxTypedButtonBase::get_spriteLabel)
        .method("setLabelFromSprite", &FlxTypedButtonBase::setLabelFromSprite)
        .method("setupAnimation", &FlxTypedButtonBase::setupAnimation)
        .method("graphicLoaded", &FlxTypedButtonBase::graphicLoaded);

    // Made by name with a position, a label text and a click function.
    using ui::FlxButton;
    // The label text is an optional string, so that leaving it out stays distinct from passing an
    // empty text. The click function may be null as well, which makes a button without arguments
    // possible.
    define<FlxButton>("flixel.ui.FlxButton")
        .extends<FlxTypedButtonBase>()
        .constructorOf<double, double, std::optional<std::string>, std::function<void()>>(
            defaults(0, 0, nullptr, nullptr))
        .property("text", &FlxButton::get_text, &FlxButton::set_text)
        .method("get_text", &FlxButton::get_text)
        .method("set_text", &FlxButton::set_text);

    using ui::FlxSpriteButton;
    // Differs from the text button in its third argument, which is a ready-made sprite to use as
    // the label. The defaults of createTextLabel cover its last four parameters; those before them
    // must be passed.
    define<FlxSpriteButton>("flixel.ui.FlxSpriteButton")
        .extends<FlxTypedButtonBase>()
        .constructorOf<double, double, std::shared_ptr<FlxSprite>, std::function<void()>>(
            defaults(0, 0, nullptr, nullptr))
        .method("createTextLabel", &FlxSpriteButton::createTextLabel,
                defaults(nullptr, 8, 0x333333, "center"));
}

}  // namespace flixel::reflect
