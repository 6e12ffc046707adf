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
#include "engine/system/ui/FlxSystemButton.h"
#include "engine/tweens/FlxTween.h"
#include "engine/util/FlxBitmapDataPool.h"
#include "engine/util/FlxPath.h"
#include "engine/util/FlxTimer.h"

namespace flixel::reflect {

// The rest of the engine's classes reachable by name (the core hierarchy is in CoreProperties).
// Runs after the core registrations, so bases are declared before the classes extending them.
void registerEngineProperties() {
    using namespace flixel;
    using math::FlxRect;

    // A vector is a point: its properties are the point's, under both names.
    using math::FlxPoint;
    using math::FlxVector;
    define<FlxPoint>("flixel.math.FlxPoint")
        .alias("flixel.math.FlxVector")
        .readOnly("dx", &FlxVector::get_dx)
        .readOnly("dy", &FlxVector::get_dy)
        .property("length", &FlxVector::get_length, &FlxVector::set_length)
        .readOnly("lengthSquared", &FlxVector::get_lengthSquared)
        .property("degrees", &FlxVector::get_degrees, &FlxVector::set_degrees)
        .property("radians", &FlxVector::get_radians, &FlxVector::set_radians)
        .readOnly("rx", &FlxVector::get_rx)
        .readOnly("ry", &FlxVector::get_ry)
        .readOnly("lx", &FlxVector::get_lx)
        .readOnly("ly", &FlxVector::get_ly)
        .staticReadOnly("EPSILON", [] { return FlxVector::EPSILON; })
        .staticReadOnly("EPSILON_SQUARED", [] { return FlxVector::EPSILON_SQUARED; });

    using util::FlxBitmapDataPool;
    using util::FlxBitmapDataPoolNode;
    define<FlxBitmapDataPoolNode>("flixel.util._FlxBitmapDataPool.FlxBitmapDataPoolNode")
        .readOnly("bmd", &FlxBitmapDataPoolNode::bmd)
        .readOnly("prev", &FlxBitmapDataPoolNode::prev)
        .readOnly("next", &FlxBitmapDataPoolNode::next);
    define<FlxBitmapDataPool>("flixel.util.FlxBitmapDataPool")
        .staticProperty("maxLength", &FlxBitmapDataPool::maxLength, &FlxBitmapDataPool::set_maxLength)
        .staticReadOnly("length", &FlxBitmapDataPool::length)
        .staticReadOnly("_head", &FlxBitmapDataPool::_head)
        .staticReadOnly("_tail", &FlxBitmapDataPool::_tail);

    define<math::FlxCallbackPoint>("flixel.math.FlxCallbackPoint").extends<math::FlxPoint>();

    define<FlxRect>("flixel.math.FlxRect")
        .field("x", &FlxRect::x)
        .field("y", &FlxRect::y)
        .field("width", &FlxRect::width)
        .field("height", &FlxRect::height)
        .property("left", &FlxRect::get_left, &FlxRect::set_left)
        .property("right", &FlxRect::get_right, &FlxRect::set_right)
        .property("top", &FlxRect::get_top, &FlxRect::set_top)
        .property("bottom", &FlxRect::get_bottom, &FlxRect::set_bottom)
        .readOnly("isEmpty", &FlxRect::get_isEmpty);

    define<FlxBasic>("flixel.FlxBasic").property("camera", &FlxBasic::get_camera, &FlxBasic::set_camera);

    define<FlxSprite>("flixel.FlxSprite")
        .property("graphic", &FlxSprite::graphic, &FlxSprite::set_graphic)
        .property("clipRect", &FlxSprite::clipRect, &FlxSprite::set_clipRect)
        .property("blend", &FlxSprite::blend, &FlxSprite::set_blend)
        .object("animation", &FlxSprite::animation);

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
        .staticField("defaultZoom", &FlxCamera::defaultZoom);

    define<group::FlxGroupBase>("flixel.group.FlxTypedGroup")
        .extends<FlxBasic>()
        .readOnly("length", &group::FlxGroupBase::length);
    define<group::FlxGroup>("flixel.group.FlxGroup")
        .extends<group::FlxGroupBase>()
        .property("maxSize", &group::FlxGroup::get_maxSize, &group::FlxGroup::set_maxSize);

    define<FlxState>("flixel.FlxState")
        .extends<group::FlxGroup>()
        .field("persistentUpdate", &FlxState::persistentUpdate)
        .field("persistentDraw", &FlxState::persistentDraw)
        .field("destroySubStates", &FlxState::destroySubStates)
        .property("bgColor", &FlxState::get_bgColor, &FlxState::set_bgColor)
        .readOnly("subState", &FlxState::subState);
    define<FlxSubState>("flixel.FlxSubState")
        .extends<FlxState>()
        .readOnly("parentState", &FlxSubState::get_parentState);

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

    using system::FlxBasePreloader;
    define<FlxBasePreloader>("flixel.system.FlxBasePreloader")
        .field("minDisplayTime", &FlxBasePreloader::minDisplayTime)
        .field("_percent", &FlxBasePreloader::_percent)
        .field("_width", &FlxBasePreloader::_width)
        .field("_height", &FlxBasePreloader::_height)
        .field("_loaded", &FlxBasePreloader::_loaded)
        .field("_destroyed", &FlxBasePreloader::_destroyed)
        .field("_startTime", &FlxBasePreloader::_startTime);
    define<system::FlxPreloader>("flixel.system.FlxPreloader").extends<FlxBasePreloader>();
    using system::ui::FlxSystemButton;
    define<FlxSystemButton>("flixel.system.ui.FlxSystemButton")
        .field("enabled", &FlxSystemButton::enabled)
        .field("toggleMode", &FlxSystemButton::toggleMode)
        .property("toggled", &FlxSystemButton::toggled, &FlxSystemButton::set_toggled)
        .field("_mouseDown", &FlxSystemButton::_mouseDown);

    using tweens::FlxTween;
    define<FlxTween>("flixel.tweens.FlxTween")
        .property("active", &FlxTween::active, &FlxTween::set_active)
        .property("type", &FlxTween::type, &FlxTween::set_type)
        .property("startDelay", &FlxTween::startDelay, &FlxTween::set_startDelay)
        .property("loopDelay", &FlxTween::loopDelay, &FlxTween::set_loopDelay)
        .property("percent", &FlxTween::get_percent, &FlxTween::set_percent)
        .field("duration", &FlxTween::duration)
        .readOnly("finished", &FlxTween::finished)
        .readOnly("scale", &FlxTween::scale)
        .readOnly("backward", &FlxTween::backward)
        .readOnly("executions", &FlxTween::executions);

    using util::FlxTimer;
    define<FlxTimer>("flixel.util.FlxTimer")
        .field("time", &FlxTimer::time)
        .field("loops", &FlxTimer::loops)
        .field("active", &FlxTimer::active)
        .readOnly("finished", &FlxTimer::finished)
        .readOnly("timeLeft", &FlxTimer::get_timeLeft)
        .readOnly("elapsedTime", &FlxTimer::get_elapsedTime)
        .readOnly("loopsLeft", &FlxTimer::get_loopsLeft)
        .readOnly("elapsedLoops", &FlxTimer::get_elapsedLoops)
        .readOnly("progress", &FlxTimer::get_progress);

    using util::FlxPath;
    define<FlxPath>("flixel.util.FlxPath")
        .field("speed", &FlxPath::speed)
        .field("angle", &FlxPath::angle)
        .field("autoCenter", &FlxPath::autoCenter)
        .field("active", &FlxPath::active)
        .field("nodeIndex", &FlxPath::nodeIndex)
        .readOnly("finished", &FlxPath::finished)
        .readOnly("mode", &FlxPath::get_mode)
        .property("object", &FlxPath::get_object, &FlxPath::set_object);

    using input::FlxPointer;
    using input::mouse::FlxMouse;
    define<FlxPointer>("flixel.input.FlxPointer")
        .field("x", &FlxPointer::x)
        .field("y", &FlxPointer::y)
        .field("screenX", &FlxPointer::screenX)
        .field("screenY", &FlxPointer::screenY);
    define<FlxMouse>("flixel.input.mouse.FlxMouse")
        .extends<FlxPointer>()
        .field("enabled", &FlxMouse::enabled)
        .field("wheel", &FlxMouse::wheel)
        .property("visible", &FlxMouse::get_visible, &FlxMouse::set_visible)
        .property("useSystemCursor", &FlxMouse::get_useSystemCursor, &FlxMouse::set_useSystemCursor)
        .readOnly("pressed", &FlxMouse::get_pressed)
        .readOnly("justPressed", &FlxMouse::get_justPressed)
        .readOnly("justReleased", &FlxMouse::get_justReleased)
        .readOnly("pressedRight", &FlxMouse::get_pressedRight)
        .readOnly("justPressedRight", &FlxMouse::get_justPressedRight)
        .readOnly("justReleasedRight", &FlxMouse::get_justReleasedRight)
        .readOnly("pressedMiddle", &FlxMouse::get_pressedMiddle)
        .readOnly("justPressedMiddle", &FlxMouse::get_justPressedMiddle)
        .readOnly("justReleasedMiddle", &FlxMouse::get_justReleasedMiddle)
        .readOnly("justMoved", &FlxMouse::get_justMoved);
    using input::touch::FlxTouch;
    using input::touch::FlxTouchManager;
    define<FlxTouch>("flixel.input.touch.FlxTouch")
        .extends<FlxPointer>()
        .field("justPressedTimeInTicks", &FlxTouch::justPressedTimeInTicks)
        .object("justPressedPosition", &FlxTouch::justPressedPosition)
        .readOnly("touchPointID", &FlxTouch::get_touchPointID)
        .readOnly("justReleased", &FlxTouch::get_justReleased)
        .readOnly("released", &FlxTouch::get_released)
        .readOnly("pressed", &FlxTouch::get_pressed)
        .readOnly("justPressed", &FlxTouch::get_justPressed);
    define<FlxTouchManager>("flixel.input.touch.FlxTouchManager")
        .staticReadOnly("maxTouchPoints", &FlxTouchManager::maxTouchPoints)
        .readOnly("first", &FlxTouchManager::getFirst);
    define<input::FlxKeyManager>("flixel.input.FlxKeyManager")
        .field("enabled", &input::FlxKeyManager::enabled);
    define<input::keyboard::FlxKeyboard>("flixel.input.keyboard.FlxKeyboard").extends<input::FlxKeyManager>();

    define<FlxGame>("flixel.FlxGame")
        .field("focusLostFramerate", &FlxGame::focusLostFramerate)
        .field("filtersEnabled", &FlxGame::filtersEnabled)
        .readOnly("ticks", &FlxGame::ticks);

    // The global access point: statics only, in the order of its declaration.
    define<FlxG>("flixel.FlxG")
        .staticField("autoPause", &FlxG::autoPause)
        .staticField("fixedTimestep", &FlxG::fixedTimestep)
        .staticField("timeScale", &FlxG::timeScale)
        .staticField("worldDivisions", &FlxG::worldDivisions)
        .staticField("camera", &FlxG::camera)
        .staticReadOnly("game", &FlxG::game)
        .staticProperty("updateFramerate", &FlxG::updateFramerate, &FlxG::set_updateFramerate)
        .staticProperty("drawFramerate", &FlxG::drawFramerate, &FlxG::set_drawFramerate)
        .staticReadOnly("renderMethod", &FlxG::renderMethod)
        .staticReadOnly("renderBlit", &FlxG::renderBlit)
        .staticReadOnly("renderTile", &FlxG::renderTile)
        .staticField("elapsed", &FlxG::elapsed)
        .staticField("maxElapsed", &FlxG::maxElapsed)
        .staticReadOnly("width", &FlxG::width)
        .staticReadOnly("height", &FlxG::height)
        .staticField("worldBounds", &FlxG::worldBounds)
        .staticProperty("mouse", &FlxG::mouse, &FlxG::set_mouse)
        .staticReadOnly("keys", &FlxG::keys)
        .staticReadOnly("touches", &FlxG::touches)
        .staticReadOnly("initialWidth", &FlxG::initialWidth)
        .staticReadOnly("initialHeight", &FlxG::initialHeight)
        .staticReadOnly("initialZoom", &FlxG::initialZoom)
        .staticProperty("fullscreen", &FlxG::get_fullscreen, &FlxG::set_fullscreen)
        .staticReadOnly("state", &FlxG::get_state)
        .staticReadOnly("onMobile", &FlxG::get_onMobile);
}

}  // namespace flixel::reflect
