/*
 * Builds the tables through which the camera, the game object and the global access point are
 * reached by name at run time. Each register function chains entries onto one define call, and the
 * kind of entry decides what a name may do: a field is written directly, a property sends the
 * write through a setter, and a read-only entry offers no write. Lambdas stand in where a member
 * cannot be handed over as it is: they turn plain numbers into enums, drop an argument, or refuse
 * a value before it reaches the engine.
 */
#include <memory>
#include <optional>
#include <string>

#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxObject.h"
#include "engine/core/FlxSprite.h"
#include "engine/core/FlxState.h"
#include "engine/effects/postprocess/PostProcess.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/tile/FlxGraphicsShader.h"
#include "engine/input/FlxSwipe.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/input/touch/FlxTouchManager.h"
#include "engine/math/FlxCallbackPoint.h"
#include "engine/math/FlxRandom.h"
#include "engine/math/FlxRect.h"
#include "engine/reflect/Registry.h"
#include "engine/system/FlxVersion.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/system/frontEnds/BitmapLogFrontEnd.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/frontEnds/ConsoleFrontEnd.h"
#include "engine/system/frontEnds/DebuggerFrontEnd.h"
#include "engine/system/frontEnds/InputFrontEnd.h"
#include "engine/system/frontEnds/LogFrontEnd.h"
#include "engine/system/frontEnds/PluginFrontEnd.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/frontEnds/VCRFrontEnd.h"
#include "engine/system/frontEnds/WatchFrontEnd.h"
#include "engine/system/scaleModes/BaseScaleMode.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/system/ui/FlxSoundTray.h"
#include "engine/util/FlxPath.h"
#include "engine/util/FlxSave.h"
#include "engine/util/FlxTimer.h"
#include "platform/display/Stage.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace flixel::reflect {

namespace {

// The fastest update rate taken by name: a step of a millisecond.
constexpr int32_t MAX_UPDATE_RATE = 1000;

}  // namespace

// The camera.
void registerCamera() {
    using namespace flixel;

    // The kind of each entry follows from what a write has to set off. A write to x, width or zoom
    // goes through its set_ function, as a write to bgColor, deadzone or minScrollX does not:
    // those are stored and nothing else runs. scaleX and scaleY take no write, and setScale is the
    // method registered for them. The string is what callers look up, and the compiler does not
    // compare it with the member beside it, so renaming one leaves the other unchanged. Five
    // defaults match the constructor's five parameters, so a camera can be made by name with no
    // arguments.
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
                // By name the style comes as a plain number, while follow takes an
                // FlxCameraFollowStyle, so it is cast here with its value unchanged: 1 becomes the
                // enumerator whose value is 1. A style left out goes on as nullopt, which is not
                // the same as 0, since 0 is a style that was given. The std::optional around the
                // cast gives both branches of the conditional a common type; a bare enum and
                // nullopt have none. The two defaults stand for style and lerp, so the target has
                // to be passed. It is moved because the lambda holds its own reference and has no
                // further use for it.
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
                // Three parameters are open to a call by name, and the two defaults belong to the
                // last two, so the colour must be given. A call with only a colour runs as
                // c.fill(color, true, 1.0), the same blending and alpha that FlxSubState::draw
                // uses for its background. Default arguments in a C++ declaration are not part of
                // a function's type, so they are lost through a pointer or a lambda. That is why
                // they are written out again in defaults(), and why a change to a default in the
                // class has to be repeated here by hand.
                c.fill(color, blendAlpha, fxAlpha);
            },
            defaults(true, 1.0))
        .method("flash", &FlxCamera::flash, defaults(0xFFFFFFFFu, 1, nullptr, false))
        .method("fade", &FlxCamera::fade, defaults(0xFF000000u, 1, false, nullptr, false))
        .method(
            "shake",
            [](FlxCamera& c, double intensity, double duration, FlxCamera::Callback onComplete, bool force,
               std::optional<int32_t> axes) {
                // All five parameters have a default, matched by position, so shake called by name
                // with nothing runs as c.shake(0.05, 0.5, nullptr, true, nullopt). Passing 0.1
                // alone changes the intensity and leaves the other four as they are. The axes are
                // treated like the style in follow: a number is cast to FlxAxes, and none at all
                // is passed on as nullopt, which leaves the choice to shake itself. A parameter
                // added in the middle of this list needs its default at the same place, or the
                // later values shift onto the wrong parameters.
                c.shake(intensity, duration, std::move(onComplete), force,
                        axes ? std::optional(static_cast<util::FlxAxes>(*axes)) : std::nullopt);
            },
            defaults(0.05, 0.5, nullptr, true, nullptr))
        .method("stopFX", &FlxCamera::stopFX)
        // Read only by name: the camera front end keeps its own list here, and a write by name
        // would hand over a copy of the list.
        .staticReadOnly("defaultCameras", &FlxCamera::get_defaultCameras)
        .staticMethod("batchesCreated", &FlxCamera::batchesCreated)
        .field("style", &FlxCamera::style)
        // The camera's pictures and display objects: made by the camera for its size and render
        // mode, so they are read, never replaced.
        .readOnly("buffer", &FlxCamera::buffer)
        .readOnly("screen", &FlxCamera::screen)
        .readOnly("flashSprite", &FlxCamera::flashSprite)
        .readOnly("canvas", &FlxCamera::canvas)
        .readOnly("_scrollRect", &FlxCamera::_scrollRect)
        .readOnly("_fill", &FlxCamera::_fill)
        // Effect state: plain values the effect steps read each frame.
        .field("_fxFlashColor", &FlxCamera::_fxFlashColor)
        .field("_fxFlashDuration", &FlxCamera::_fxFlashDuration)
        .field("_fxFlashComplete", &FlxCamera::_fxFlashComplete)
        .field("_fxFlashAlpha", &FlxCamera::_fxFlashAlpha)
        .field("_fxFadeColor", &FlxCamera::_fxFadeColor)
        .field("_fxFadeDuration", &FlxCamera::_fxFadeDuration)
        .field("_fxFadeIn", &FlxCamera::_fxFadeIn)
        .field("_fxFadeComplete", &FlxCamera::_fxFadeComplete)
        .field("_fxFadeCompleted", &FlxCamera::_fxFadeCompleted)
        .field("_fxFadeAlpha", &FlxCamera::_fxFadeAlpha)
        .field("_fxShakeIntensity", &FlxCamera::_fxShakeIntensity)
        .field("_fxShakeDuration", &FlxCamera::_fxShakeDuration)
        .field("_fxShakeComplete", &FlxCamera::_fxShakeComplete)
        .field("_fxShakeAxes", &FlxCamera::_fxShakeAxes)
        // Scratch and derived geometry, read by name; the camera's steps rewrite them.
        .object("_flashOffset", &FlxCamera::_flashOffset)
        .object("_scrollTarget", &FlxCamera::_scrollTarget)
        .readOnly("_lastTargetPosition", &FlxCamera::_lastTargetPosition)
        .object("_point", &FlxCamera::_point)
        .object("_bounds", &FlxCamera::_bounds)
        .object("_flashRect", [](const FlxCamera& c) -> const platform::Rectangle& { return c._flashRect; })
        .object("_flashPoint", [](const FlxCamera& c) -> const platform::Point& { return c._flashPoint; })
        .object("_helperMatrix", [](const FlxCamera& c) -> const math::FlxMatrix& { return c._helperMatrix; })
        .object("_helperPoint", [](const FlxCamera& c) -> const platform::Point& { return c._helperPoint; })
        .object("_blitMatrix", [](const FlxCamera& c) -> const math::FlxMatrix& { return c._blitMatrix; })
        .readOnly("_useBlitMatrix", &FlxCamera::_useBlitMatrix)
        .method("calcOffsetX", &FlxCamera::calcOffsetX)
        .method("calcOffsetY", &FlxCamera::calcOffsetY)
        .method("updateScrollRect", &FlxCamera::updateScrollRect)
        .method("updateFlashOffset", &FlxCamera::updateFlashOffset)
        .method("updateFlashSpritePosition", &FlxCamera::updateFlashSpritePosition)
        .method("updateInternalSpritePositions", &FlxCamera::updateInternalSpritePositions)
        .method("drawPixels", &FlxCamera::drawPixels, defaults(nullptr, nullptr, false, nullptr))
        .method("copyPixels", &FlxCamera::copyPixels, defaults(nullptr, nullptr, false, nullptr))
        .method("drawTriangles", &FlxCamera::drawTriangles, defaults(nullptr, nullptr, nullptr, false, false))
        .method("clearDrawStack", &FlxCamera::clearDrawStack)
        .method("render", &FlxCamera::render)
        .method("checkResize", &FlxCamera::checkResize)
        .method("updateBlitMatrix", &FlxCamera::updateBlitMatrix)
        .method("drawFX", &FlxCamera::drawFX)
        .method("updateFlash", &FlxCamera::updateFlash)
        .method("updateFade", &FlxCamera::updateFade)
        .method("completeFade", &FlxCamera::completeFade)
        .method("updateShake", &FlxCamera::updateShake)
        .method("transformRect", &FlxCamera::transformRect)
        .method("transformPoint", &FlxCamera::transformPoint)
        .method("transformVector", &FlxCamera::transformVector);
}

// The game object.
void registerGame() {
    using namespace flixel;

    // Fields here are written raw, with no setter run: putting true in _lostFocus does not call
    // onFocusLost, and changing _elapsedMS does not advance the loop. _state is read only because
    // the running screen is replaced by way of a request, not by overwriting the pointer. _filters
    // is likewise changed through setFilters. The five listeners need lambdas because their event
    // argument has a default, and a pointer to the member would still demand that argument; the
    // lambda makes the call in C++, where the default applies. No constructor is registered in
    // this chain, so it gives access to a game but no way to make one.
    define<FlxGame>("flixel.FlxGame")
        .field("focusLostFramerate", &FlxGame::focusLostFramerate)
        // The display kit's filters as handles, set as a list.
        .readOnly("_filters", &FlxGame::_filters)
        .method("setFilters", &FlxGame::setFilters)
        .field("filtersEnabled", &FlxGame::filtersEnabled)
        .readOnly("ticks", &FlxGame::ticks)
        .field("soundTray", &FlxGame::soundTray)
        .field("getTimer", &FlxGame::getTimer)
        // The loop's state. The step lengths and the accumulation cap are the frame-rate setters'
        // (FlxG.updateFramerate, FlxG.drawFramerate), and a switch is asked for through
        // _requestedState: those read only.
        .field("_gameJustStarted", &FlxGame::_gameJustStarted)
        .field("_initialState", &FlxGame::_initialState)
        .readOnly("_state", &FlxGame::_state)
        .field("_total", &FlxGame::_total)
        .field("_startTime", &FlxGame::_startTime)
        .field("_accumulator", &FlxGame::_accumulator)
        .field("_elapsedMS", &FlxGame::_elapsedMS)
        .readOnly("_stepMS", &FlxGame::_stepMS)
        .readOnly("_stepSeconds", &FlxGame::_stepSeconds)
        .readOnly("_maxAccumulation", &FlxGame::_maxAccumulation)
        .field("_lostFocus", &FlxGame::_lostFocus)
        .readOnly("_inputContainer", &FlxGame::_inputContainer)
        .field("_customSoundTray", &FlxGame::_customSoundTray)
        .field("_skipSplash", &FlxGame::_skipSplash)
        .field("_startFullscreen", &FlxGame::_startFullscreen)
        .field("_requestedState", &FlxGame::_requestedState)
        .field("_resetGame", &FlxGame::_resetGame)
        // The display kit's event listeners, called by name without their event.
        .method("create", [](FlxGame& g) { g.create(); })
        .method("onEnterFrame", [](FlxGame& g) { g.onEnterFrame(); })
        .method("onFocus", [](FlxGame& g) { g.onFocus(); })
        .method("onFocusLost", [](FlxGame& g) { g.onFocusLost(); })
        .method("onResize", [](FlxGame& g) { g.onResize(); })
        .method("step", &FlxGame::step)
        .method("update", &FlxGame::update)
        .method("updateElapsed", &FlxGame::updateElapsed)
        .method("updateInput", &FlxGame::updateInput)
        .method("draw", &FlxGame::draw)
        .method("switchState", &FlxGame::switchState)
        .method("resetGame", &FlxGame::resetGame)
        .method("gameStart", &FlxGame::gameStart)
        .method("getTicks", &FlxGame::getTicks)
        .method("resizeGame", &FlxGame::resizeGame)
        .method("handleReplayRequests", &FlxGame::handleReplayRequests);
}

// The global access point.
void registerFlxG() {
    // The global access point: statics only, the fields in the order of their declaration, then
    // the computed properties, then the operations (the order its list of statics gives). The
    // plain ones code may set are written directly, the others through their setters or not at all.
    define<FlxG>("flixel.FlxG")
        .staticField("autoPause", &FlxG::autoPause)
        .staticField("fixedTimestep", &FlxG::fixedTimestep)
        .staticField("timeScale", &FlxG::timeScale)
        .staticField("worldDivisions", &FlxG::worldDivisions)
        .staticProperty("camera", &FlxG::camera,
                        [](const std::shared_ptr<FlxCamera>& camera) {
                            // What draws and tests against the screen without a camera of its own.
                            if (!camera) throw platform::Error("FlxG.camera cannot be null");
                            // Reached only with a camera in hand: the throw above comes first, so
                            // a refused write leaves the earlier camera in place. The assignment
                            // shares ownership with the caller and releases the engine's hold on
                            // the old camera through this pointer, which destroys that camera if
                            // nothing else holds it. Nothing else happens here; in particular the
                            // new camera is not added to the list kept by FlxG::cameras. The null
                            // test guards writes by name, while C++ code that assigns FlxG::camera
                            // directly does not pass through it.
                            FlxG::camera = camera;
                        })
        .staticField("VERSION", &FlxG::VERSION)
        .staticReadOnly("game", &FlxG::game)
        .staticProperty("updateFramerate", &FlxG::updateFramerate,
                        [](int32_t rate) {
                            // A frame runs every step it is late by: past a step a millisecond a
                            // frame would run thousands of them.
                            if (rate > MAX_UPDATE_RATE || rate < -MAX_UPDATE_RATE)
                                throw platform::Error("FlxG.updateFramerate: " + std::to_string(rate) +
                                                      " steps a second is more than " +
                                                      std::to_string(MAX_UPDATE_RATE));
                            // Rates from -1000 to 1000 get this far. The comparisons are strict,
                            // so 1000 is accepted and 1001 throws, and the rate in force stays as
                            // it was. At 1000 a step lasts one millisecond, so a frame that is 50
                            // ms late has 50 steps to run; at 100000 the same delay would mean
                            // 5000. Testing both ends instead of taking the absolute value also
                            // covers the lowest int32_t, whose absolute value does not fit the
                            // type. drawFramerate, the next entry, has no such limit and goes
                            // straight to its setter.
                            FlxG::set_updateFramerate(rate);
                        })
        .staticProperty("drawFramerate", &FlxG::drawFramerate, &FlxG::set_drawFramerate)
        .staticReadOnly("renderMethod", &FlxG::renderMethod)
        .staticReadOnly("renderBlit", &FlxG::renderBlit)
        .staticReadOnly("renderTile", &FlxG::renderTile)
        .staticField("elapsed", &FlxG::elapsed)
        .staticField("maxElapsed", &FlxG::maxElapsed)
        .staticReadOnly("width", &FlxG::width)
        .staticReadOnly("height", &FlxG::height)
        .staticProperty("scaleMode", &FlxG::scaleMode,
                        [](const std::shared_ptr<system::scaleModes::BaseScaleMode>& mode) {
                            // Every resize of the window measures through it.
                            if (!mode) throw platform::Error("FlxG.scaleMode cannot be null");
                            // Unlike the camera and the world bounds, which are assigned directly,
                            // a scale mode goes through its setter, so a write by name takes the
                            // same path as C++ code that calls set_scaleMode. The null test sits
                            // in front of that call, which means the setter is never handed null
                            // from here and a refused write leaves the current mode working. Keep
                            // the test ahead of the call if more is added to this lambda.
                            FlxG::set_scaleMode(mode);
                        })
        .staticProperty("worldBounds", &FlxG::worldBounds,
                        [](const std::shared_ptr<math::FlxRect>& bounds) {
                            // Every overlap and collision lays its tree over the bounds.
                            if (!bounds) throw platform::Error("FlxG.worldBounds cannot be null");
                            // The pointer is stored, not a copy of the rectangle, so whoever
                            // passed it in still shares it: moving its edges later changes the
                            // world bounds without another write. Further down, read-only entries
                            // such as game, sound and cameras protect the reference alone.
                            // FlxG.game cannot be swapped for another object, yet the fields
                            // registered for FlxGame can still be written through it. fullscreen
                            // has no stored member in this table and is computed by its getter and
                            // setter. For overlap all four arguments may be left out, while
                            // pixelPerfectOverlap has defaults only for its last two, 255 and
                            // null.
                            FlxG::worldBounds = bounds;
                        })
        .staticReadOnly("save", &FlxG::save)
        .staticReadOnly("random", &FlxG::random)
        .staticProperty("mouse", &FlxG::mouse, &FlxG::set_mouse)
        .staticReadOnly("touches", &FlxG::touches)
        .staticReadOnly("swipes", &FlxG::swipes)
        .staticReadOnly("keys", &FlxG::keys)
        .staticReadOnly("gamepads", &FlxG::gamepads)
        .staticReadOnly("inputs", &FlxG::inputs)
        .staticReadOnly("console", &FlxG::console)
        .staticReadOnly("log", &FlxG::log)
        .staticReadOnly("bitmapLog", &FlxG::bitmapLog)
        .staticReadOnly("watch", &FlxG::watch)
        .staticReadOnly("debugger", &FlxG::debugger)
        .staticReadOnly("vcr", &FlxG::vcr)
        .staticReadOnly("bitmap", &FlxG::bitmap)
        .staticReadOnly("cameras", &FlxG::cameras)
        .staticReadOnly("plugins", &FlxG::plugins)
        .staticReadOnly("initialWidth", &FlxG::initialWidth)
        .staticReadOnly("initialHeight", &FlxG::initialHeight)
        .staticReadOnly("initialZoom", &FlxG::initialZoom)
        .staticReadOnly("sound", &FlxG::sound)
        .staticReadOnly("signals", &FlxG::signals)
        .staticProperty("fullscreen", &FlxG::get_fullscreen, &FlxG::set_fullscreen)
        .staticReadOnly("stage", &FlxG::get_stage)
        .staticReadOnly("state", &FlxG::get_state)
        .staticReadOnly("onMobile", &FlxG::get_onMobile)
        .staticMethod("init", &FlxG::init)
        .staticMethod("reset", &FlxG::reset)
        .staticMethod("initRenderMethod", &FlxG::initRenderMethod)
        .staticMethod("overlap", &FlxG::overlap, defaults(nullptr, nullptr, nullptr, nullptr))
        .staticMethod("collide", &FlxG::collide, defaults(nullptr, nullptr, nullptr))
        .staticMethod("pixelPerfectOverlap", &FlxG::pixelPerfectOverlap, defaults(255, nullptr))
        .staticMethod("switchState", &FlxG::switchState)
        .staticMethod("resetState", &FlxG::resetState)
        .staticMethod("resetGame", &FlxG::resetGame)
        .staticMethod("resizeGame", &FlxG::resizeGame)
        .staticMethod("resizeWindow", &FlxG::resizeWindow)
        .staticMethod("addChildBelowMouse", &FlxG::addChildBelowMouse, defaults(0))
        .staticMethod("removeChild", &FlxG::removeChild)
        .staticMethod("addPostProcess", &FlxG::addPostProcess)
        .staticMethod("removePostProcess", &FlxG::removePostProcess)
        .staticMethod("openURL", &FlxG::openURL, defaults("_blank"));
}

}  // namespace flixel::reflect
