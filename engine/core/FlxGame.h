#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/events/EventDispatcher.h"

namespace platform {
class BitmapFilter;
class Event;
}  // namespace platform

namespace flixel {

class FlxState;
namespace system::ui {
class FlxSoundTray;
}

// The root display object of the engine and the owner of the frame loop. Every display frame
// passes through onEnterFrame, which measures time, runs zero or more update steps and one draw.
// Screen switches and game resets asked for through FlxG happen at a fixed point of the next step.
class FlxGame : public platform::Sprite {
public:
    using StateFactory = std::function<std::shared_ptr<FlxState>()>;
    using SoundTrayFactory = std::function<std::shared_ptr<system::ui::FlxSoundTray>()>;

    int32_t focusLostFramerate = 10;
    std::shared_ptr<system::ui::FlxSoundTray> soundTray;
    int32_t ticks = 0;
    bool filtersEnabled = true;

    // The millisecond clock behind getTicks; tests may replace it.
    std::function<int32_t()> getTimer;

    // A width or height of 0 takes the stage's. With no initial state a plain FlxState is shown.
    FlxGame(int32_t gameWidth = 0, int32_t gameHeight = 0, StateFactory initialState = nullptr,
            double zoom = 1.0, int32_t updateFramerate = 60, int32_t drawFramerate = 60,
            bool skipSplash = false, bool startFullscreen = false);
    ~FlxGame() override;

    void create(platform::Event* event = nullptr);
    void onEnterFrame(platform::Event* event = nullptr);
    void step();
    void update();
    void updateElapsed();
    void updateInput();
    void draw();
    void switchState();
    void resetGame();
    void gameStart();
    int32_t getTicks() const;
    void onFocus(platform::Event* event = nullptr);
    void onFocusLost(platform::Event* event = nullptr);
    void onResize(platform::Event* event = nullptr);
    void resizeGame(int32_t width, int32_t height);
    void setFilters(std::vector<std::shared_ptr<platform::BitmapFilter>> filters_) {
        _filters = std::move(filters_);
    }
    void handleReplayRequests() {}

    // State of the loop, read and written by FlxG.
    bool _gameJustStarted = false;
    StateFactory _initialState;
    std::shared_ptr<FlxState> _state;
    int32_t _total = 0;
    int32_t _startTime = 0;
    double _accumulator = 0;
    double _elapsedMS = 0;
    double _stepMS = 0;
    double _stepSeconds = 0;
    double _maxAccumulation = 0;
    bool _lostFocus = false;
    std::vector<std::shared_ptr<platform::BitmapFilter>> _filters;
    std::shared_ptr<platform::Sprite> _inputContainer;
    SoundTrayFactory _customSoundTray;
    bool _skipSplash = false;
    bool _startFullscreen = false;
    std::shared_ptr<FlxState> _requestedState;
    bool _resetGame = false;

private:
    void runReset();
    void detachFromStage();

    platform::ListenerId _addedToStageListener = 0;
    platform::ListenerId _enterFrameListener = 0;
    platform::ListenerId _resizeListener = 0;
    platform::ListenerId _activateListener = 0;
    platform::ListenerId _deactivateListener = 0;
    platform::Stage* _listeningStage = nullptr;
};

}  // namespace flixel
