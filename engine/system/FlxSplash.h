#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/FlxState.h"

namespace platform {
class Graphics;
class Sprite;
class TextField;
}  // namespace platform

namespace flixel::util {
class FlxTimer;
}

namespace flixel::system {

// The engine's splash screen, shown at most once before the first screen unless the game skips
// it: the logo built from five coloured shapes in about two thirds of a second under the engine's
// name, a jingle (when the content has one), then a three-second fade and a switch to nextState.
// It draws with display objects on the stage, above the game.
class FlxSplash : public FlxState {
public:
    using StateFactory = std::function<std::shared_ptr<FlxState>()>;

    // The screen that follows; the game object also takes a set value to mean the splash was shown.
    static StateFactory nextState;
    static bool muted;
    static constexpr const char* SOUND_ID = "flixel/sounds/flixel.ogg";

    std::shared_ptr<platform::Sprite> _sprite;
    platform::Graphics* _gfx = nullptr;
    std::shared_ptr<platform::TextField> _text;
    std::vector<double> _times;
    std::vector<uint32_t> _colors;
    std::vector<void (FlxSplash::*)()> _functions;
    int32_t _curPart = 0;
    uint32_t _cachedBgColor = 0;
    bool _cachedTimestep = false;
    bool _cachedAutoPause = false;

    void create() override;
    void destroy() override;
    void onResize(int32_t width, int32_t height) override;

    void timerCallback(util::FlxTimer& timer);
    void onComplete();

    void drawGreen();
    void drawYellow();
    void drawRed();
    void drawBlue();
    void drawLightBlue();

private:
    void drawShape(uint32_t color, const std::vector<std::pair<double, double>>& points);
    std::vector<std::shared_ptr<util::FlxTimer>> _timers;
};

}  // namespace flixel::system
