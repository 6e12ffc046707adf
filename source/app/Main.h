#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/FlxGame.h"
#include "platform/display/Sprite.h"
#include "util/DocumentRoot.h"

namespace platform {
class Event;
class FPS;
}  // namespace platform

// The document root: once on the stage it fits the game into the stage, creates the game at 120
// frames per second with the first screen, and puts the frame-rate counter above it. It stays the
// first child of the root clip, where others find it for the frame-rate services.
class Main : public platform::Sprite {
public:
    struct Fit {
        double zoom;
        int32_t width;
        int32_t height;
    };

    Main();

    int32_t gameWidth = 1280;
    int32_t gameHeight = 720;
    flixel::FlxGame::StateFactory initialState;
    double zoom = -1;  // -1: fit the game area to the stage
    int32_t framerate = 120;
    bool skipSplash = true;
    bool startFullscreen = false;
    std::shared_ptr<flixel::FlxGame> game;
    std::shared_ptr<platform::FPS> fpsCounter;

    // Whether version watermarks are shown (the flag the screens read through DocumentRoot).
    static inline bool& watermarks = DocumentRoot::watermarks;

    // Creates the document root and adds it to the root clip.
    static void main();
    // The document root: the root clip's first child. Before start-up has made it (tests, tools)
    // there is none, and the frame-rate settings have nothing to act on.
    static std::shared_ptr<Main> documentRoot();
    void init(platform::Event* event = nullptr);
    void setupGame();
    // The game services the cutscene handler reaches (it sits below the screens).
    static void installVideoHooks();

    // The zoom that fits a game area into a stage (the smaller ratio), and the game area at it.
    static Fit fit(int32_t stageWidth, int32_t stageHeight, int32_t gameWidth, int32_t gameHeight);

    // Sets the stage frame rate only; the game keeps its update and draw rates.
    void setFPSCap(double cap);
    double getFPSCap() const;
    // The frame-rate counter's visibility and text colour (RGB), as the settings and the screens
    // set them; the counter shows them once it is on the stage.
    void toggleFPS(bool visible);
    void changeFPSColor(uint32_t color);
    // What the counter shows, in frames per second (0 before set-up).
    double getFPS() const;
    // The last visibility and colour asked for, also before the counter exists.
    bool fpsVisible = false;
    uint32_t fpsColor = 0xFFFFFF;

    // The first screen: the title.
    static flixel::FlxGame::StateFactory firstScreen();

private:
    uint64_t addedListener_ = 0;
};
