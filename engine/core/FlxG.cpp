/*
 * Holds the state shared by the whole game (size, timing, render mode, input, sound, cameras) in
 * static members, with the functions that change it. Some front ends exist from program start;
 * init() stores the game, picks the render mode and creates the rest, so it has to run before code
 * that uses input, plugins or sound. Calls that affect the running game mostly write into the
 * stored FlxGame: state switches and resets are left there as requests, and frame rates are turned
 * into its step and accumulation limits. Most functions accept a missing game or stage and then do
 * nothing or return a fallback.
 */
#include "engine/core/FlxG.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/FlxCamera.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxObject.h"
#include "engine/core/FlxState.h"
#include "engine/group/FlxGroup.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/input/touch/FlxTouchManager.h"
#include "engine/math/FlxRandom.h"
#include "engine/math/FlxRect.h"
#include "engine/system/FlxQuadTree.h"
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
#include "engine/system/scaleModes/RatioScaleMode.h"
#include "engine/util/FlxCollision.h"
#include "engine/util/FlxSave.h"
#include "platform/Trace.h"
#include "platform/app/Application.h"
#include "platform/app/Lib.h"
#include "platform/app/Window.h"
#include "platform/display/Stage.h"

namespace flixel {

using namespace system::frontEnds;

// Made first so it is destroyed last: managers and plugins remove their listeners from it when
// they are destroyed at exit.
std::shared_ptr<SignalFrontEnd> FlxG::signals = std::make_shared<SignalFrontEnd>();
bool FlxG::autoPause = true;
bool FlxG::fixedTimestep = true;
double FlxG::timeScale = 1.0;
int32_t FlxG::worldDivisions = 6;
std::shared_ptr<FlxCamera> FlxG::camera;
std::shared_ptr<system::FlxVersion> FlxG::VERSION = std::make_shared<system::FlxVersion>(4, 9, 0);
FlxGame* FlxG::game = nullptr;
int32_t FlxG::updateFramerate = 0;
int32_t FlxG::drawFramerate = 0;
FlxRenderMethod FlxG::renderMethod = FlxRenderMethod::BLITTING;
// Both flags stay false until initRenderMethod() runs; after that exactly one is true. Code that
// branches on them must therefore run after init().
bool FlxG::renderBlit = false;
bool FlxG::renderTile = false;
double FlxG::elapsed = 0;
double FlxG::maxElapsed = 0.1;
int32_t FlxG::width = 0;
int32_t FlxG::height = 0;
// Exists before init() because init() already measures through it by way of resizeGame().
std::shared_ptr<system::scaleModes::BaseScaleMode> FlxG::scaleMode =
    std::make_shared<system::scaleModes::RatioScaleMode>(false);
// Empty until reset() derives it from width and height. overlap() builds its tree from this
// rectangle, so code that changes the world size has to update it first.
std::shared_ptr<math::FlxRect> FlxG::worldBounds = math::FlxRect::get(0, 0, 0, 0);
std::shared_ptr<util::FlxSave> FlxG::save = std::make_shared<util::FlxSave>();
std::shared_ptr<math::FlxRandom> FlxG::random = std::make_shared<math::FlxRandom>();
// The input managers stay null until init() registers them; vcr, plugins and sound below are
// likewise created there.
std::shared_ptr<input::mouse::FlxMouse> FlxG::mouse;
std::shared_ptr<input::touch::FlxTouchManager> FlxG::touches;
std::vector<std::shared_ptr<input::FlxSwipe>> FlxG::swipes;
std::shared_ptr<input::keyboard::FlxKeyboard> FlxG::keys;
std::shared_ptr<input::gamepad::FlxGamepadManager> FlxG::gamepads;
std::shared_ptr<InputFrontEnd> FlxG::inputs = std::make_shared<InputFrontEnd>();
std::shared_ptr<ConsoleFrontEnd> FlxG::console = std::make_shared<ConsoleFrontEnd>();
std::shared_ptr<LogFrontEnd> FlxG::log = std::make_shared<LogFrontEnd>();
std::shared_ptr<BitmapLogFrontEnd> FlxG::bitmapLog = std::make_shared<BitmapLogFrontEnd>();
std::shared_ptr<WatchFrontEnd> FlxG::watch = std::make_shared<WatchFrontEnd>();
std::shared_ptr<DebuggerFrontEnd> FlxG::debugger = std::make_shared<DebuggerFrontEnd>();
std::shared_ptr<VCRFrontEnd> FlxG::vcr;
std::shared_ptr<BitmapFrontEnd> FlxG::bitmap = std::make_shared<BitmapFrontEnd>();
std::shared_ptr<CameraFrontEnd> FlxG::cameras = std::make_shared<CameraFrontEnd>();
std::shared_ptr<PluginFrontEnd> FlxG::plugins;
int32_t FlxG::initialWidth = 0;
int32_t FlxG::initialHeight = 0;
double FlxG::initialZoom = 0.0;
std::shared_ptr<SoundFrontEnd> FlxG::sound;

platform::Stage* FlxG::get_stage() {
    return platform::Lib::current()->get_stage();
}

// Null both without a game and before the game has its first state.
std::shared_ptr<FlxState> FlxG::get_state() {
    return game ? game->_state : nullptr;
}

// Both full screen states count, although set_fullscreen() only ever requests the plain one.
// Without a stage the answer is false.
bool FlxG::get_fullscreen() {
    platform::Stage* stage = get_stage();
    if (!stage) return false;
    platform::StageDisplayState s = stage->get_displayState();
    return s == platform::StageDisplayState::FULL_SCREEN ||
           s == platform::StageDisplayState::FULL_SCREEN_INTERACTIVE;
}

// Returns the requested value even when there is no stage to apply it to; get_fullscreen() tells
// the actual state.
bool FlxG::set_fullscreen(bool value) {
    if (platform::Stage* stage = get_stage())
        stage->set_displayState(value ? platform::StageDisplayState::FULL_SCREEN
                                      : platform::StageDisplayState::NORMAL);
    return value;
}

// The order matters: size and render flags are set before resizeGame() runs the scale mode, and
// the save slot is bound before the sound front end reads it. A negative size is taken by
// magnitude, so -640 gives a width of 640.
void FlxG::init(FlxGame* newGame, int32_t gameWidth, int32_t gameHeight, double zoom) {
    game = newGame;
    width = std::abs(gameWidth);
    height = std::abs(gameHeight);
    initRenderMethod();
    initialWidth = width;
    initialHeight = height;
    // Cameras constructed with a zoom of 0 take this value, so it has to be set before such a
    // camera is made.
    FlxCamera::defaultZoom = zoom;
    initialZoom = zoom;
    if (platform::Stage* stage = get_stage()) resizeGame(stage->get_stageWidth(), stage->get_stageHeight());

    // Input managers are registered in this order: keyboard, mouse, touches, gamepads.
    keys = inputs->add(std::make_shared<input::keyboard::FlxKeyboard>());
    mouse = inputs->add(std::make_shared<input::mouse::FlxMouse>(game ? game->_inputContainer : nullptr));
    touches = inputs->add(std::make_shared<input::touch::FlxTouchManager>());
    gamepads = inputs->add(std::make_shared<input::gamepad::FlxGamepadManager>());

    save->bind("flixel");
    plugins = std::make_shared<PluginFrontEnd>();
    vcr = std::make_shared<VCRFrontEnd>();
    // The sound front end comes last: it reads the saved volume from the bound slot.
    sound = std::make_shared<SoundFrontEnd>();
}

void FlxG::initRenderMethod() {
    // The type of the stage's window's render context; without a window, the type a window would
    // get now.
    platform::Stage* stage = get_stage();
    platform::Window* window = stage ? stage->get_window() : nullptr;
    if (!window && platform::Application::get_current())
        window = platform::Application::get_current()->get_window();
    const std::string type = window ? window->renderContextType()
                                    : platform::Window::requestedContextType(platform::WindowAttributes());
    renderMethod = FlxRenderMethod::BLITTING;
    // Only these three context types select tile rendering; every other string keeps blitting. For
    // "opengl", renderTile becomes true, and renderBlit and defaultPixelPerfectPosition become
    // false.
    if (type == "opengl" || type == "opengles" || type == "webgl") renderMethod = FlxRenderMethod::DRAW_TILES;
    renderBlit = renderMethod == FlxRenderMethod::BLITTING;
    renderTile = renderMethod == FlxRenderMethod::DRAW_TILES;
    FlxObject::defaultPixelPerfectPosition = renderBlit;
}

// Puts the timing settings back to their starting values and resets the front ends it uses. Frame
// rates, render mode and scale mode are kept.
void FlxG::reset() {
    random->resetInitialSeed();
    bitmap->reset();
    inputs->reset();
    // The sound front end is null until the end of init().
    if (sound) sound->destroy(true);
    elapsed = 0;
    timeScale = 1.0;
    maxElapsed = 0.1;
    autoPause = true;
    fixedTimestep = true;
    // Leaves a margin of 10 on each side: a 640 by 480 game gets bounds from -10 to 650 across and
    // from -10 to 490 down.
    worldBounds->set(-10, -10, width + 20, height + 20);
    worldDivisions = 6;
}

// Tests one object or group against another, or against itself when the second is null or the same
// as the first. A null first argument means the current state; with no state either, the result is
// false.
bool FlxG::overlap(const FlxBasicPtr& objectOrGroup1, const FlxBasicPtr& objectOrGroup2,
                   NotifyCallback notifyCallback, ProcessCallback processCallback) {
    FlxBasicPtr first = objectOrGroup1;
    if (!first && game) first = game->_state;
    FlxBasicPtr second = objectOrGroup2;
    // Passing the same group twice becomes the single-list case. This runs after the default is
    // filled in, so a null first with the current state as second also ends up here.
    if (second == first) second = nullptr;
    if (!first) return false;
    // Set before the tree is recycled, so that a changed worldDivisions applies to this very call.
    system::FlxQuadTree::divisions = worldDivisions;
    system::FlxQuadTree* tree =
        system::FlxQuadTree::recycle(worldBounds->x, worldBounds->y, worldBounds->width, worldBounds->height);
    tree->load(first.get(), second.get(), std::move(notifyCallback), std::move(processCallback));
    bool result = tree->execute();
    // The tree comes from recycle() and is given up here, so the result has to be read out
    // beforehand and the pointer must not be kept.
    tree->destroy();
    return result;
}

// An overlap() with FlxObject::separate as the process callback, so the same null and same-object
// rules apply.
bool FlxG::collide(const FlxBasicPtr& objectOrGroup1, const FlxBasicPtr& objectOrGroup2,
                   NotifyCallback notifyCallback) {
    return overlap(objectOrGroup1, objectOrGroup2, std::move(notifyCallback), &FlxObject::separate);
}

// Only records the request in the game; the current state is not replaced inside this call. The
// current state's switchTo() can refuse by returning false, and then nothing is recorded.
void FlxG::switchState(std::shared_ptr<FlxState> nextState) {
    // The loop needs a current state at all times.
    if (!nextState) {
        TRACE("switchState: no state given; the current state stays");
        return;
    }
    if (!game || !game->_state) {
        // With no current state there is nothing to ask, so the first state is accepted directly.
        // Without a game the request is dropped.
        if (game) game->_requestedState = std::move(nextState);
        return;
    }
    // switchTo() receives the pointer before it is moved, and the move happens only if it agrees.
    if (game->_state->switchTo(nextState)) game->_requestedState = std::move(nextState);
}

void FlxG::resetState() {
    if (!game || !game->_state) return;
    if (!game->_state->factory) {
        TRACE("resetState: the current state cannot be made again (no factory)");
        return;
    }
    // The factory builds a fresh state, which then goes through the normal switch, so the current
    // state can still refuse the reset.
    switchState(game->_state->factory());
}

// Only raises a flag on the game, so the caller's code continues with the old state still in
// place.
void FlxG::resetGame() {
    if (game) game->_resetGame = true;
}

void FlxG::resizeGame(int32_t w, int32_t h) {
    if (scaleMode) scaleMode->onMeasure(w, h);
}

void FlxG::resizeWindow(int32_t w, int32_t h) {
    platform::Stage* stage = get_stage();
    if (stage && stage->get_window()) stage->get_window()->resize(w, h);
}

// Inserting at the input container's own index pushes that container up by one: with it at index 3
// and a modifier of 0, the child lands at 3 and the container moves to 4. Modifiers that lead
// outside the list are clamped to its ends.
std::shared_ptr<platform::DisplayObject> FlxG::addChildBelowMouse(
    std::shared_ptr<platform::DisplayObject> child, int32_t indexModifier) {
    if (!game || !child) return child;
    int32_t index = game->getChildIndex(game->_inputContainer);
    int32_t max = game->numChildren();
    index += indexModifier;
    if (index > max) index = max;
    if (index < 0) index = 0;
    game->addChildAt(child, index);
    return child;
}

std::shared_ptr<platform::DisplayObject> FlxG::removeChild(std::shared_ptr<platform::DisplayObject> child) {
    if (game && child && game->contains(child)) {
        // Removal goes through the child's actual parent, so the child need not sit directly under
        // the game.
        if (platform::DisplayObjectContainer* parent = child->get_parent()) parent->removeChild(child);
    }
    return child;
}

void FlxG::openURL(const std::string& url, const std::string& target) {
    auto lower = [](std::string s) {
        // The cast is needed because std::tolower is undefined for negative char values other than
        // EOF.
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    // Eight characters are enough for the longer of the two prefixes. Only this copy is
    // lowercased, so the prefix test ignores case while the address keeps its original spelling.
    const std::string head = lower(url.substr(0, 8));
    std::string address = url;
    if (!head.starts_with("http://") && !head.starts_with("https://")) address = "http://" + url;
    platform::Lib::getURL(address, target.empty() ? "_blank" : target);
}

std::shared_ptr<system::scaleModes::BaseScaleMode> FlxG::set_scaleMode(
    std::shared_ptr<system::scaleModes::BaseScaleMode> value) {
    scaleMode = value;
    // The new mode is stored first, so a resize handler that reads scaleMode finds the new one.
    if (game) game->onResize(nullptr);
    return value;
}

// The first mouse is simply registered. Later ones must take the old one's place in the input
// list; if replace() returns null, the old mouse stays in use and is returned, so callers should
// check the result.
std::shared_ptr<input::mouse::FlxMouse> FlxG::set_mouse(std::shared_ptr<input::mouse::FlxMouse> newMouse) {
    if (!mouse) {
        mouse = inputs->add(newMouse);
        return mouse;
    }
    std::shared_ptr<input::mouse::FlxMouse> oldMouse = mouse;
    if (std::shared_ptr<input::mouse::FlxMouse> replaced = inputs->replace(oldMouse, newMouse)) {
        mouse = replaced;
        // Destroyed only after the replacement succeeded; the local copy keeps the old mouse alive
        // until here.
        oldMouse->destroy();
        return newMouse;
    }
    return oldMouse;
}

// Both sprites are dereferenced and must not be null.
bool FlxG::pixelPerfectOverlap(const std::shared_ptr<FlxSprite>& sprite1,
                               const std::shared_ptr<FlxSprite>& sprite2, int32_t alphaTolerance,
                               const std::shared_ptr<FlxCamera>& camera) {
    return util::FlxCollision::pixelPerfectCheck(*sprite1, *sprite2, alphaTolerance, camera);
}

int32_t FlxG::set_updateFramerate(int32_t framerate) {
    // A negative rate is kept as given (the step uses its magnitude); only 0, which would make the
    // step infinite, is refused.
    if (framerate == 0) {
        TRACE("FlxG.updateFramerate: refused 0, the rate must not be 0");
        return updateFramerate;
    }
    updateFramerate = framerate;
    if (game) {
        // A rate of 60, or -60, gives a step of about 16.67 ms.
        game->_stepMS = std::abs(1000.0 / framerate);
        game->_stepSeconds = game->_stepMS / 1000.0;
        // The limit must hold at least one whole step. It is only raised here; set_drawFramerate()
        // is what computes it anew.
        if (game->_maxAccumulation < game->_stepMS) game->_maxAccumulation = game->_stepMS;
    }
    return framerate;
}

int32_t FlxG::set_drawFramerate(int32_t framerate) {
    // The stored rate is the magnitude; the setter still returns what it was given. Only 0 (an
    // infinite catch-up) is refused.
    if (framerate == 0) {
        TRACE("FlxG.drawFramerate: refused 0, the rate must not be 0");
        return drawFramerate;
    }
    // The magnitude of INT32_MIN does not fit in an int32_t, so it is capped at INT32_MAX instead
    // of being passed to std::abs.
    drawFramerate = framerate == INT32_MIN ? INT32_MAX : std::abs(framerate);
    if (game) {
        if (platform::Stage* stage = game->get_stage()) stage->set_frameRate(drawFramerate);
        // One millisecond less than two drawn frames: at 60 this is about 32.33 ms. With an update
        // rate of 30 the step is about 33.33 ms, so the next line raises the limit to that.
        game->_maxAccumulation = 2000.0 / drawFramerate - 1;
        if (game->_maxAccumulation < game->_stepMS) game->_maxAccumulation = game->_stepMS;
    }
    return framerate;
}

}  // namespace flixel
