/*
 * Turns display frames into game steps. Once the game has a stage, create asks for the first
 * state, switches to it and then hooks the frame event; from there a frame measures its time, runs
 * its update steps and draws, unless the game is paused. A state change has two phases: a state is
 * put into _requestedState, and the next update sees that it differs from _state and calls
 * switchState. Timing, cameras, sound and signals are shared through the static members of FlxG,
 * so the constructor calls FlxG::init before anything uses them.
 */
#include "engine/core/FlxGame.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxState.h"
#include "engine/math/FlxRandom.h"
#include "engine/reflect/Registry.h"
#include "engine/system/FlxSplash.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/frontEnds/InputFrontEnd.h"
#include "engine/system/frontEnds/PluginFrontEnd.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/frontEnds/VCRFrontEnd.h"
#include "engine/system/ui/FlxSoundTray.h"
#include "platform/Error.h"
#include "platform/Trace.h"
#include "platform/app/Lib.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"

namespace flixel {

FlxGame::FlxGame(int32_t gameWidth, int32_t gameHeight, StateFactory initialState, double zoom,
                 int32_t updateFramerate, int32_t drawFramerate, bool skipSplash, bool startFullscreen)
    : getTimer([] { return platform::Lib::getTimer(); }),
      _customSoundTray([] { return std::make_shared<system::ui::FlxSoundTray>(); }) {
    // Every class is reachable by name before the first frame.
    reflect::Registry::ensureBuiltins();
    _startFullscreen = startFullscreen;
    _inputContainer = std::make_shared<platform::Sprite>();

    // Each side is filled in separately: 0 by 480 on an 800 by 600 stage becomes 800 by 480. With
    // no stage the side stays 0.
    if (gameWidth == 0 || gameHeight == 0) {
        platform::Stage* stage = platform::Lib::current()->get_stage();
        if (gameWidth == 0) gameWidth = stage ? stage->get_stageWidth() : 0;
        if (gameHeight == 0) gameHeight = stage ? stage->get_stageHeight() : 0;
    }

    FlxG::init(this, gameWidth, gameHeight, zoom);
    FlxG::set_updateFramerate(updateFramerate);
    FlxG::set_drawFramerate(drawFramerate);
    // One whole step is banked in advance, so with a fixed timestep the first frame can run a step
    // even if hardly any time has passed. It comes after the rates are set because the step length
    // depends on the update rate.
    _accumulator = _stepMS;
    _skipSplash = skipSplash;
    _initialState =
        initialState ? std::move(initialState) : StateFactory([] { return std::make_shared<FlxState>(); });

    _addedToStageListener =
        addEventListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event& e) { create(&e); });
}

FlxGame::~FlxGame() {
    detachFromStage();
    // Another game may have registered itself in the meantime; its pointer must survive the end of
    // this one.
    if (FlxG::game == this) FlxG::game = nullptr;
}

void FlxGame::detachFromStage() {
    // The stage's listeners call into this object; they go when it leaves the stage.
    if (!_listeningStage) return;
    _listeningStage->removeEventListener(platform::Event::DEACTIVATE, _deactivateListener);
    _listeningStage->removeEventListener(platform::Event::ACTIVATE, _activateListener);
    _listeningStage->removeEventListener(platform::Event::ENTER_FRAME, _enterFrameListener);
    _listeningStage->removeEventListener(platform::Event::RESIZE, _resizeListener);
    // The null marks the game as detached, so the destructor's call does nothing after
    // REMOVED_FROM_STAGE has been handled.
    _listeningStage = nullptr;
}

int32_t FlxGame::getTicks() const {
    return getTimer() - _startTime;
}

void FlxGame::create(platform::Event*) {
    platform::Stage* stage = get_stage();
    // The listener is still in place here, so a later ADDED_TO_STAGE can start the game.
    if (!stage) return;
    removeEventListener(platform::Event::ADDED_TO_STAGE, _addedToStageListener);

    _startTime = getTimer();
    _total = getTicks();

    FlxG::set_fullscreen(_startFullscreen);
    stage->scaleMode = platform::StageScaleMode::NO_SCALE;
    stage->align = platform::StageAlign::TOP_LEFT;
    stage->set_frameRate(FlxG::drawFramerate);

    addChild(_inputContainer);
    if (_customSoundTray) {
        soundTray = _customSoundTray();
        if (soundTray) addChild(soundTray);
    }

    _listeningStage = stage;
    addEventListener(platform::Event::REMOVED_FROM_STAGE, [this](platform::Event&) { detachFromStage(); });
    _deactivateListener =
        stage->addEventListener(platform::Event::DEACTIVATE, [this](platform::Event& e) { onFocusLost(&e); });
    _activateListener =
        stage->addEventListener(platform::Event::ACTIVATE, [this](platform::Event& e) { onFocus(&e); });

    // runReset leaves the first state in _requestedState and switchState installs it. Both run
    // before the frame listener is added, so the loop does not start ahead of the first state.
    runReset();
    switchState();

    _enterFrameListener = stage->addEventListener(platform::Event::ENTER_FRAME,
                                                  [this](platform::Event& e) { onEnterFrame(&e); });
    _resizeListener =
        stage->addEventListener(platform::Event::RESIZE, [this](platform::Event& e) { onResize(&e); });

    // Comes last so that the new state and its cameras also receive the starting size.
    resizeGame(stage->get_stageWidth(), stage->get_stageHeight());
}

void FlxGame::onEnterFrame(platform::Event*) {
    ticks = getTicks();
    _elapsedMS = static_cast<double>(ticks - _total);
    // Updated before the early returns below, so time spent paused is not handed to the game in
    // one lump when it resumes.
    _total = ticks;

    if (soundTray && soundTray->active) soundTray->update(_elapsedMS);

    if (_lostFocus && FlxG::autoPause) return;

    // While paused, a requested step lets one frame through and is used up by it. A pending state
    // change also gets through, since it is carried out in update.
    if (FlxG::vcr && FlxG::vcr->paused) {
        if (FlxG::vcr->stepRequested)
            FlxG::vcr->stepRequested = false;
        else if (_state == _requestedState)
            return;
    }

    if (FlxG::fixedTimestep) {
        // With a step of 16 ms, 5 ms left over and a frame of 40 ms, the accumulator reaches 45,
        // two steps run and 13 ms carry over. The cap limits how many steps a long stall can
        // cause.
        _accumulator = std::min(_maxAccumulation, _accumulator + _elapsedMS);
        while (_accumulator >= _stepMS) {
            step();
            _accumulator -= _stepMS;
        }
    } else {
        step();
    }
    draw();
}

void FlxGame::step() {
    // The reset goes before update, which then finds the newly requested state and switches to it
    // within the same step.
    if (_resetGame) {
        runReset();
        _resetGame = false;
    }
    update();
}

void FlxGame::resetGame() {
    runReset();
}

void FlxGame::runReset() {
    FlxG::signals->preGameReset.dispatch();
    // The splash runs at most once per process, and never when the game skips it.
    if (_skipSplash || system::FlxSplash::nextState) {
        _requestedState = _initialState ? _initialState() : nullptr;
        // With the splash skipped, the state requested here is the game's real first one, so
        // switchState must send the game start signals for it.
        if (!system::FlxSplash::nextState) _gameJustStarted = true;
    } else {
        system::FlxSplash::nextState = _initialState;
        _requestedState = std::make_shared<system::FlxSplash>();
        _skipSplash = true;
    }
    FlxG::reset();
    FlxG::signals->postGameReset.dispatch();
}

void FlxGame::update() {
    // A pending switch is carried out even while the current state is inactive or gone, so a
    // state that switched itself off can still leave.
    if (_state != _requestedState) switchState();
    if (!_state || !_state->active || !_state->exists) return;

    // Comes before preUpdate so that listeners already read this step's elapsed time.
    updateElapsed();
    FlxG::signals->preUpdate.dispatch();
    updateInput();
    if (FlxG::sound) FlxG::sound->update(FlxG::elapsed);
    // An error out of a plugin (a tween whose field is no number, a tween callback that raises)
    // costs the plugins the rest of this step and one log line; the game goes on.
    try {
        if (FlxG::plugins) FlxG::plugins->update(FlxG::elapsed);
    } catch (const std::exception& e) {
        // Remembers the last message, so an error that repeats on each step is logged once; a
        // different message is logged again.
        static std::string lastPluginError;
        if (lastPluginError != e.what()) {
            lastPluginError = e.what();
            TRACE(std::string("A plugin's update failed (the game goes on): ") + e.what());
        }
    }
    // The current state may have been replaced by a listener; take it afresh.
    if (_state) _state->tryUpdate(FlxG::elapsed);

    FlxCameraListPtr list = FlxG::cameras->list;
    // The size is read again on each turn, so a camera added during the loop is updated too.
    for (size_t i = 0; i < list->size(); ++i) {
        FlxCamera* camera = (*list)[i].get();
        if (camera && camera->exists && camera->active) camera->update(FlxG::elapsed);
    }
    // Sent before the swipes are cleared, so listeners can still read them.
    FlxG::signals->postUpdate.dispatch();
    while (!FlxG::swipes.empty()) FlxG::swipes.pop_back();
    // Filters given to setFilters take effect here. Switching filtersEnabled off empties the
    // active list but keeps _filters for later.
    filters = filtersEnabled ? _filters : std::vector<std::shared_ptr<platform::BitmapFilter>>();
}

void FlxGame::updateElapsed() {
    if (FlxG::fixedTimestep) {
        FlxG::elapsed = FlxG::timeScale * _stepSeconds;
    } else {
        FlxG::elapsed = (_elapsedMS / 1000.0) * FlxG::timeScale;
        // The limit is scaled as well, so it caps real time. With maxElapsed 0.1 and timeScale
        // 0.5, a 300 ms frame gives 0.15 and is cut to 0.05.
        const double max = FlxG::maxElapsed * FlxG::timeScale;
        if (FlxG::elapsed > max) FlxG::elapsed = max;
    }
}

void FlxGame::updateInput() {
    FlxG::inputs->update();
}

void FlxGame::draw() {
    if (!_state || !_state->visible || !_state->exists) return;
    FlxG::signals->preDraw.dispatch();
    FlxG::cameras->lock();
    // Nothing drawn may end the game: a picture that cannot be made (a size past the limits) costs
    // the rest of that frame's drawing and one log line; the cameras still close the frame.
    try {
        if (FlxG::plugins) FlxG::plugins->draw();
        _state->draw();
    } catch (const platform::Error& e) {
        static std::string lastDrawError;
        if (lastDrawError != e.what()) {
            lastDrawError = e.what();
            TRACE(std::string("A frame could not be drawn whole (the game goes on): ") + e.what());
        }
    }
    if (FlxG::renderTile) FlxG::cameras->render();
    FlxG::cameras->unlock();
    FlxG::signals->postDraw.dispatch();
}

void FlxGame::switchState() {
    FlxG::cameras->reset();
    FlxG::inputs->onStateSwitch();
    if (FlxG::sound) FlxG::sound->destroy();
    // Listeners still find the outgoing state in _state; it is destroyed right after this.
    FlxG::signals->preStateSwitch.dispatch();
    if (_state) _state->destroy();
    // What clearCache removes, but the decoded pictures stay for the screens that follow.
    FlxG::bitmap->releaseUnused();
    // Makes the two pointers equal, which stops update from switching again. If create asks for
    // yet another state they differ once more, and the next update carries that out.
    _state = _requestedState;
    if (_gameJustStarted) FlxG::signals->preGameStart.dispatch();
    FlxG::signals->preStateCreate.dispatch(_state);
    if (_state) _state->create();
    // Clears _gameJustStarted after create, so the start signals go out around the first real
    // state and not for later switches.
    if (_gameJustStarted) gameStart();
    FlxG::signals->postStateSwitch.dispatch();
}

void FlxGame::gameStart() {
    FlxG::signals->postGameStart.dispatch();
    _gameJustStarted = false;
}

void FlxGame::onFocusLost(platform::Event*) {
    // Set even with autoPause off, so turning autoPause on while the window is in the background
    // pauses the next frame.
    _lostFocus = true;
    FlxG::signals->focusLost.dispatch();
    if (_state) _state->onFocusLost();
    // Without autoPause the game keeps running in the background, so frame rate, sound and input
    // are left alone.
    if (!FlxG::autoPause) return;
    if (platform::Stage* stage = get_stage()) stage->set_frameRate(focusLostFramerate);
    if (FlxG::sound) FlxG::sound->onFocusLost();
    FlxG::inputs->onFocusLost();
}

void FlxGame::onFocus(platform::Event*) {
    _lostFocus = false;
    FlxG::signals->focusGained.dispatch();
    if (_state) _state->onFocus();
    if (!FlxG::autoPause) return;
    if (platform::Stage* stage = get_stage()) stage->set_frameRate(FlxG::drawFramerate);
    if (FlxG::sound) FlxG::sound->onFocus();
    FlxG::inputs->onFocus();
}

void FlxGame::onResize(platform::Event*) {
    platform::Stage* stage = get_stage();
    if (!stage) return;
    if (FlxG::renderTile) FlxG::bitmap->onContext();
    resizeGame(stage->get_stageWidth(), stage->get_stageHeight());
}

void FlxGame::resizeGame(int32_t width, int32_t height) {
    FlxG::resizeGame(width, height);
    if (_state) _state->onResize(width, height);
    FlxG::cameras->resize();
    FlxG::signals->gameResized.dispatch(width, height);
    if (soundTray) soundTray->screenCenter();
}

}  // namespace flixel
