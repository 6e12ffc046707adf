#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/FlxState.h"
#include "engine/core/FlxSubState.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/atlas/FlxAtlas.h"
#include "engine/group/FlxGroup.h"
#include "engine/group/FlxSpriteGroup.h"
#include "engine/input/FlxKeyManager.h"
#include "engine/input/FlxPointer.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/input/touch/FlxTouchManager.h"
#include "engine/math/FlxCallbackPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/math/FlxVector.h"
#include "engine/reflect/Registry.h"
#include "engine/system/FlxPreloader.h"
#include "engine/system/replay/CodeValuePair.h"
#include "engine/system/ui/FlxSoundTray.h"
#include "engine/system/ui/FlxSystemButton.h"
#include "engine/tweens/FlxTween.h"
#include "engine/util/FlxBitmapDataPool.h"
#include "engine/util/FlxPath.h"
#include "engine/util/FlxTimer.h"
#include "engine/util/FlxTimerManager.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/events/Event.h"
#include "platform/text/TextField.h"

namespace flixel::reflect {

// The rest of the engine's classes reachable by name (the core hierarchy is in CoreProperties).
// Runs after the core registrations, so bases are declared before the classes extending them.
void registerEngineProperties() {
    using namespace flixel;
    using group::FlxGroup;
    using math::FlxRect;

    // A vector is a point: its properties are the point's, under both names.
    using math::FlxPoint;
    using math::FlxVector;

    using util::FlxBitmapDataPool;
    using util::FlxBitmapDataPoolNode;

    define<FlxCamera>("flixel.FlxCamera")
        .extends<FlxBasic>()
        .property("x", &FlxCamera::x, &FlxCamera::set_x)
        .property("y", &FlxCamera::y, &FlxCamera::set_y)
        .property("width", &FlxCamera::width, &FlxCamera::set_width)
        .property("height", &FlxCamera::height, &FlxCamera::set_height)
        .property("zoom", &FlxCamera::zoom, &FlxCamera::set_zoom)
        .property("alpha", &FlxCamera::alpha, &FlxCamera::set_alpha)
        .property("angle", &FlxCamera::angle, &FlxCamera::set_angle)
        .property("color", &FlxCamera::color, &FlxCamera::set_color)
        .property("antialiasing", &FlxCamera::antialiasing, &FlxCamera::set_antialiasing)
        .property("followLerp", &FlxCamera::followLerp, &FlxCamera::set_followLerp)
        .field("bgColor", &FlxCamera::bgColor)
        .field("useBgAlphaBlending", &FlxCamera::useBgAlphaBlending)
        .field("pixelPerfectRender", &FlxCamera::pixelPerfectRender)
        .field("filtersEnabled", &FlxCamera::filtersEnabled)
        .field("target", &FlxCamera::target)
        .field("deadzone", &FlxCamera::deadzone)
        .field("minScrollX", &FlxCamera::minScrollX)
        .field("maxScrollX", &FlxCamera::maxScrollX)
        .field("minScrollY", &FlxCamera::minScrollY)
        .field("maxScrollY", &FlxCamera::maxScrollY)
        .readOnly("scaleX", &FlxCamera::scaleX)
        .readOnly("scaleY", &FlxCamera::scaleY)
        .readOnly("totalScaleX", &FlxCamera::totalScaleX)
        .readOnly("totalScaleY", &FlxCamera::totalScaleY)
        .readOnly("initialZoom", &FlxCamera::initialZoom)
        .readOnly("viewOffsetX", &FlxCamera::viewOffsetX)
        .readOnly("viewOffsetY", &FlxCamera::viewOffsetY)
        .readOnly("viewOffsetWidth", &FlxCamera::viewOffsetWidth)
        .readOnly("viewOffsetHeight", &FlxCamera::viewOffsetHeight)
        .readOnly("viewWidth", &FlxCamera::viewWidth)
        .readOnly("viewHeight", &FlxCamera::viewHeight)
        .object("scroll", &FlxCamera::scroll)
        .object("targetOffset", &FlxCamera::targetOffset)
        .object("followLead", &FlxCamera::followLead)
        .staticField("defaultZoom", &FlxCamera::defaultZoom)
        // Made by name with a position, a size and a zoom.
        .constructorOf<double, double, int32_t, int32_t, double>(defaults(0, 0, 0, 0, 0))
        .method("destroy", &FlxCamera::destroy)
        .method("update", &FlxCamera::update)
        .method(
            "follow",
            [](FlxCamera& c, std::shared_ptr<FlxObject> target, std::optional<int32_t> style,
               std::optional<double> lerp) {
                c.follow(std::move(target),
                         style ? std::optional(static_cast<FlxCameraFollowStyle>(*style)) : std::nullopt,
                         lerp);
            },
            defaults(nullptr, nullptr))
        .method("updateFollow", &FlxCamera::updateFollow)
        .method("snapToTarget", &FlxCamera::snapToTarget)
        .method("focusOn", &FlxCamera::focusOn)
        .method("updateScroll", &FlxCamera::updateScroll)
        .method("setScrollBounds", &FlxCamera::setScrollBounds)
        .method("setScrollBoundsRect", &FlxCamera::setScrollBoundsRect, defaults(0, 0, 0, 0, false))
        .method("setScale", &FlxCamera::setScale)
        .method("onResize", &FlxCamera::onResize)
        .method("setSize", &FlxCamera::setSize)
        .method("setPosition", &FlxCamera::setPosition, defaults(0, 0))
        .method("containsPoint", &FlxCamera::containsPoint, defaults(0, 0))
        .method("containsRect", &FlxCamera::containsRect)
        .method("copyFrom", &FlxCamera::copyFrom)
        .method(
            "fill",
            [](FlxCamera& c, uint32_t color, bool blendAlpha, double fxAlpha) {
                c.fill(color, blendAlpha, fxAlpha);
            },
            defaults(true, 1.0))
        .method("flash", &FlxCamera::flash, defaults(0xFFFFFFFFu, 1, nullptr, false))
        .method("fade", &FlxCamera::fade, defaults(0xFF000000u, 1, false, nullptr, false))
        .method(
            "shake",
            [](FlxCamera& c, double intensity, double duration, FlxCamera::Callback onComplete, bool force,
               std::optional<int32_t> axes) {
                c.shake(intensity, duration, std::move(onComplete), force,
                        axes ? std::optional(static_cast<util::FlxAxes>(*axes)) : std::nullopt);
            },
            defaults(0.05, 0.5, nullptr, true, nullptr))
        .method("stopFX", &FlxCamera::stopFX);

    define<group::FlxGroupBase>("flixel.group.FlxTypedGroup")
        .extends<FlxBasic>()
        .readOnly("length", &group::FlxGroupBase::length);
    define<group::FlxGroup>("flixel.group.FlxGroup")
        .extends<group::FlxGroupBase>()
        .property("maxSize", &group::FlxGroup::get_maxSize, &group::FlxGroup::set_maxSize)
        .constructorOf<int32_t>(defaults(0))
        .method("destroy", &FlxGroup::destroy)
        .method("kill", &FlxGroup::kill)
        .method("revive", &FlxGroup::revive)
        .method("update", &FlxGroup::update)
        .method("draw", &FlxGroup::draw)
        .method("add", &FlxGroup::add)
        .method("insert", &FlxGroup::insert)
        .method("remove", &FlxGroup::remove, defaults(false))
        .method("replace", &FlxGroup::replace)
        .method("clear", &FlxGroup::clear)
        .method("getFirstNull", &FlxGroup::getFirstNull)
        .method("getFirstExisting", &FlxGroup::getFirstExisting)
        .method("getFirstAlive", &FlxGroup::getFirstAlive)
        .method("getFirstDead", &FlxGroup::getFirstDead)
        .method("getFirstAvailable", &FlxGroup::getFirstAvailable<void>, defaults(false))
        .method("countLiving", &FlxGroup::countLiving)
        .method("countDead", &FlxGroup::countDead)
        .method("getRandom", &FlxGroup::getRandom, defaults(0, 0))
        .method("indexOf", &FlxGroup::indexOf)
        .method("contains", &FlxGroup::contains)
        .method("forEach", &FlxGroup::forEach, defaults(false))
        .method("forEachAlive", &FlxGroup::forEachAlive, defaults(false))
        .method("forEachDead", &FlxGroup::forEachDead, defaults(false))
        .method("forEachExists", &FlxGroup::forEachExists, defaults(false))
        .method("get_maxSize", &FlxGroup::get_maxSize)
        .method("set_maxSize", &FlxGroup::set_maxSize)
        .readOnly("members", &group::FlxGroup::members);

    define<FlxState>("flixel.FlxState")
        .extends<group::FlxGroup>()
        .field("persistentUpdate", &FlxState::persistentUpdate)
        .field("persistentDraw", &FlxState::persistentDraw)
        .field("destroySubStates", &FlxState::destroySubStates)
        .property("bgColor", &FlxState::get_bgColor, &FlxState::set_bgColor)
        .readOnly("subState", &FlxState::subState)
        .field("factory", &FlxState::factory)
        .method("create", &FlxState::create)
        .method("openSubState", &FlxState::openSubState)
        .method("closeSubState", &FlxState::closeSubState)
        .method("resetSubState", &FlxState::resetSubState)
        .method("switchTo", &FlxState::switchTo)
        .method("tryUpdate", &FlxState::tryUpdate)
        .method("onResize", &FlxState::onResize)
        .method("onFocus", &FlxState::onFocus)
        .method("onFocusLost", &FlxState::onFocusLost);
    define<FlxSubState>("flixel.FlxSubState")
        .extends<FlxState>()
        .method("close", &FlxSubState::close)
        .readOnly("parentState", &FlxSubState::get_parentState)
        .field("openCallback", &FlxSubState::openCallback)
        .field("closeCallback", &FlxSubState::closeCallback);

    using group::FlxSpriteGroup;
    define<FlxSpriteGroup>("flixel.group.FlxSpriteGroup")
        .extends<FlxSprite>()
        .alias("flixel.group.FlxTypedSpriteGroup")
        .readOnly("length", &FlxSpriteGroup::get_length)
        .property("maxSize", &FlxSpriteGroup::get_maxSize, &FlxSpriteGroup::set_maxSize)
        .field("directAlpha", &FlxSpriteGroup::directAlpha)
        .object("group", &FlxSpriteGroup::group);

    using animation::FlxAnimation;
    using animation::FlxAnimationController;
    using animation::FlxBaseAnimation;
    define<FlxAnimationController>("flixel.animation.FlxAnimationController")
        .property("frameIndex", &FlxAnimationController::frameIndex, &FlxAnimationController::set_frameIndex)
        .property("frameName", &FlxAnimationController::get_frameName, &FlxAnimationController::set_frameName)
        .property("name", &FlxAnimationController::get_name, &FlxAnimationController::set_name)
        .property("paused", &FlxAnimationController::get_paused, &FlxAnimationController::set_paused)
        .property("finished", &FlxAnimationController::get_finished, &FlxAnimationController::set_finished)
        .property("curAnim", &FlxAnimationController::get_curAnim, &FlxAnimationController::set_curAnim)
        .readOnly("frames", &FlxAnimationController::get_frames);
    define<FlxBaseAnimation>("flixel.animation.FlxBaseAnimation")
        .field("name", &FlxBaseAnimation::name)
        .property("curIndex", &FlxBaseAnimation::curIndex, &FlxBaseAnimation::set_curIndex);
    define<FlxAnimation>("flixel.animation.FlxAnimation")
        .extends<FlxBaseAnimation>()
        .property("frameRate", &FlxAnimation::frameRate, &FlxAnimation::set_frameRate)
        .property("curFrame", &FlxAnimation::curFrame, &FlxAnimation::set_curFrame)
        .field("delay", &FlxAnimation::delay)
        .field("finished", &FlxAnimation::finished)
        .field("paused", &FlxAnimation::paused)
        .field("looped", &FlxAnimation::looped)
        .field("reversed", &FlxAnimation::reversed)
        .field("flipX", &FlxAnimation::flipX)
        .field("flipY", &FlxAnimation::flipY)
        .readOnly("numFrames", &FlxAnimation::get_numFrames);

    using graphics::FlxGraphic;
    define<FlxGraphic>("flixel.graphics.FlxGraphic")
        .readOnly("key", &FlxGraphic::key)
        .readOnly("width", &FlxGraphic::width)
        .readOnly("height", &FlxGraphic::height)
        .field("assetsKey", &FlxGraphic::assetsKey)
        .field("persist", &FlxGraphic::persist)
        .field("unique", &FlxGraphic::unique)
        .readOnly("isDumped", &FlxGraphic::isDumped)
        .readOnly("canBeDumped", &FlxGraphic::get_canBeDumped)
        .property("useCount", &FlxGraphic::get_useCount, &FlxGraphic::set_useCount)
        .property("destroyOnNoUse", &FlxGraphic::get_destroyOnNoUse, &FlxGraphic::set_destroyOnNoUse);

    using graphics::atlas::FlxAtlas;
    using graphics::atlas::FlxNode;
    define<FlxNode>("flixel.graphics.atlas.FlxNode")
        .field("key", &FlxNode::key)
        .field("filled", &FlxNode::filled)
        .field("rotated", &FlxNode::rotated)
        .field("left", &FlxNode::left)
        .field("right", &FlxNode::right)
        .field("rect", &FlxNode::rect)
        .property("width", &FlxNode::get_width, &FlxNode::set_width)
        .property("height", &FlxNode::get_height, &FlxNode::set_height)
        .readOnly("x", &FlxNode::get_x)
        .readOnly("y", &FlxNode::get_y)
        .readOnly("isEmpty", &FlxNode::get_isEmpty);
    define<FlxAtlas>("flixel.graphics.atlas.FlxAtlas")
        .field("name", &FlxAtlas::name)
        .field("border", &FlxAtlas::border)
        .field("allowRotation", &FlxAtlas::allowRotation)
        .field("root", &FlxAtlas::root)
        .property("width", &FlxAtlas::get_width, &FlxAtlas::set_width)
        .property("height", &FlxAtlas::get_height, &FlxAtlas::set_height)
        .property("minWidth", &FlxAtlas::minWidth, &FlxAtlas::set_minWidth)
        .property("minHeight", &FlxAtlas::minHeight, &FlxAtlas::set_minHeight)
        .property("maxWidth", &FlxAtlas::maxWidth, &FlxAtlas::set_maxWidth)
        .property("maxHeight", &FlxAtlas::maxHeight, &FlxAtlas::set_maxHeight)
        .property("powerOfTwo", &FlxAtlas::get_powerOfTwo, &FlxAtlas::set_powerOfTwo)
        .property("persist", &FlxAtlas::get_persist, &FlxAtlas::set_persist);

    // The loading screens: the display kit's protocol calls, each reachable by name (the frame and
    // stage events carry nothing the screens read, so they are made for the call).
    using system::DefaultPreloader;
    define<DefaultPreloader>("flixel.system._FlxBasePreloader.DefaultPreloader")
        .constructorOf<>()
        .staticReadOnly("UNLOAD", [] { return std::string(DefaultPreloader::UNLOAD); })
        .method("onInit", &DefaultPreloader::onInit)
        .method("onLoaded", &DefaultPreloader::onLoaded)
        .method("onUpdate", &DefaultPreloader::onUpdate);
    using system::FlxBasePreloader;
    define<FlxBasePreloader>("flixel.system.FlxBasePreloader")
        .extends<DefaultPreloader>()
        .constructorOf<double>(defaults(0))
        .method("onInit", &FlxBasePreloader::onInit)
        .method("onLoaded", &FlxBasePreloader::onLoaded)
        .method("onUpdate", &FlxBasePreloader::onUpdate)
        .method(
            "onEnterFrame",
            [](FlxBasePreloader& p, const Value&) {
                platform::Event e("enterFrame");
                p.onEnterFrame(e);
            },
            defaults(nullptr))
        .method("create", &FlxBasePreloader::create)
        .method("destroy", &FlxBasePreloader::destroy)
        .method("update", &FlxBasePreloader::update)
        .field("minDisplayTime", &FlxBasePreloader::minDisplayTime)
        .field("_percent", &FlxBasePreloader::_percent)
        .field("_width", &FlxBasePreloader::_width)
        .field("_height", &FlxBasePreloader::_height)
        .field("_loaded", &FlxBasePreloader::_loaded)
        .field("_destroyed", &FlxBasePreloader::_destroyed)
        .field("_startTime", &FlxBasePreloader::_startTime);
    define<system::FlxPreloader>("flixel.system.FlxPreloader")
        .extends<FlxBasePreloader>()
        .constructorOf<double>(defaults(0))
        .field("_buffer", &system::FlxPreloader::_buffer)
        .field("_bmpBar", &system::FlxPreloader::_bmpBar)
        .field("_text", &system::FlxPreloader::_text)
        .field("_logo", &system::FlxPreloader::_logo)
        .field("_logoGlow", &system::FlxPreloader::_logoGlow)
        .method("create", &system::FlxPreloader::create)
        .method("update", &system::FlxPreloader::update)
        .method("destroy", &system::FlxPreloader::destroy)
        .staticMethod("graphicLogoLight", &system::FlxPreloader::graphicLogoLight)
        .staticMethod("graphicLogoCorners", &system::FlxPreloader::graphicLogoCorners);
    using system::ui::FlxSystemButton;
    define<FlxSystemButton>("flixel.system.ui.FlxSystemButton")
        .field("enabled", &FlxSystemButton::enabled)
        .field("toggleMode", &FlxSystemButton::toggleMode)
        .property("toggled", &FlxSystemButton::toggled, &FlxSystemButton::set_toggled)
        .field("_mouseDown", &FlxSystemButton::_mouseDown)
        .field("upHandler", &FlxSystemButton::upHandler)
        .method("changeIcon", &FlxSystemButton::changeIcon)
        .method("destroy", &FlxSystemButton::destroy)
        .method("onMouseDown", &FlxSystemButton::onMouseDown)
        .method("onMouseUp", &FlxSystemButton::onMouseUp)
        .method("onMouseOver", &FlxSystemButton::onMouseOver)
        .method("onMouseOut", &FlxSystemButton::onMouseOut);

    using tweens::FlxTween;

    using util::FlxTimer;
    define<FlxTimer>("flixel.util.FlxTimer")
        // Set once by the constructor.
        .readOnly("manager", [](const FlxTimer& t) { return t.manager.lock(); })
        .field("time", &FlxTimer::time)
        .field("loops", &FlxTimer::loops)
        .field("active", &FlxTimer::active)
        .readOnly("finished", &FlxTimer::finished)
        .field("onComplete", &FlxTimer::onComplete)
        // Kept by start and cancel, which add the timer to its manager and take it out.
        .readOnly("_inManager", &FlxTimer::inManager)
        .staticField("globalManager", &FlxTimer::globalManager)
        .readOnly("timeLeft", &FlxTimer::get_timeLeft)
        .readOnly("elapsedTime", &FlxTimer::get_elapsedTime)
        .readOnly("loopsLeft", &FlxTimer::get_loopsLeft)
        .readOnly("elapsedLoops", &FlxTimer::get_elapsedLoops)
        .readOnly("progress", &FlxTimer::get_progress)
        .constructorOf<std::shared_ptr<util::FlxTimerManager>>(defaults(nullptr))
        .method("destroy", &FlxTimer::destroy)
        .method("start", &FlxTimer::start, defaults(1, nullptr, 1))
        .method("reset", &FlxTimer::reset, defaults(-1))
        .method("cancel", &FlxTimer::cancel)
        .method("update", &FlxTimer::update)
        .method("onLoopFinished", &FlxTimer::onLoopFinished)
        .method("get_timeLeft", &FlxTimer::get_timeLeft)
        .method("get_elapsedTime", &FlxTimer::get_elapsedTime)
        .method("get_loopsLeft", &FlxTimer::get_loopsLeft)
        .method("get_elapsedLoops", &FlxTimer::get_elapsedLoops)
        .method("get_progress", &FlxTimer::get_progress);

    using util::FlxPath;

    using input::FlxPointer;
    using input::mouse::FlxMouse;
    using input::touch::FlxTouch;
    using input::touch::FlxTouchManager;
    // The replay's key states: read as a list handle of code-value pairs, written back with one.
    using system::replay::CodeValuePair;
    define<input::keyboard::FlxKeyboard>("flixel.input.keyboard.FlxKeyboard")
        .extends<input::FlxKeyManager>()
        .method("record", &input::keyboard::FlxKeyboard::record)
        .method("playback", [](input::keyboard::FlxKeyboard& k, const reflect::Value& v) {
            const auto list = v.asObject().as<ListRef>();
            if (!list) detail::wrongKind("flixel.reflect.List", v);
            std::vector<CodeValuePair> states;
            for (int32_t i = 0; i < list->length(); ++i)
                if (const auto pair = list->get(i).asObject().as<CodeValuePair>()) states.push_back(*pair);
            k.playback(states);
        });

    define<FlxGame>("flixel.FlxGame")
        .field("focusLostFramerate", &FlxGame::focusLostFramerate)
        .field("filtersEnabled", &FlxGame::filtersEnabled)
        .readOnly("ticks", &FlxGame::ticks)
        .field("soundTray", &FlxGame::soundTray)
        .field("getTimer", &FlxGame::getTimer);
}

}  // namespace flixel::reflect
