/*
 * Starts the game as a sprite under the root clip. The constructor runs init at once or when the
 * sprite reaches the stage, and init hands over to setupGame. That fits the game area to the
 * stage, installs the video and game hooks, then adds the game and the frame-rate counter.
 * Settings code finds the object again through documentRoot, which relies on it being the root
 * clip's first child.
 */
#include "app/Main.h"

#include <cmath>

#include "app/GameHooks.h"
#include "engine/core/FlxG.h"
#include "engine/util/FlxSave.h"
#include "menus/LoadingState.h"
#include "menus/MainMenuState.h"
#include "menus/TitleState.h"
#include "platform/app/Lib.h"
#include "platform/display/FPS.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "play/SongSession.h"  // complete type: the game's session
#include "video/MP4Handler.h"

flixel::FlxGame::StateFactory Main::firstScreen() {
    return [] { return std::make_shared<TitleState>(); };
}

Main::Main() : initialState(firstScreen()) {
    // Main::main builds the object before adding it to the root clip, so on that path the set-up
    // waits for the event.
    if (get_stage() != nullptr)
        init();
    else
        addedListener_ = addEventListener("addedToStage", [this](platform::Event& e) { init(&e); });
}

void Main::main() {
    platform::Lib::current()->addChild(std::make_shared<Main>());
}

std::shared_ptr<Main> Main::documentRoot() {
    auto root = platform::Lib::current();
    if (!root || root->numChildren() == 0) return nullptr;
    return std::dynamic_pointer_cast<Main>(root->getChildAt(0));
}

void Main::init(platform::Event*) {
    // The constructor can also call init directly, with no listener registered. Removing the
    // listener keeps a later re-adding to the stage from building a second game.
    if (hasEventListener("addedToStage")) removeEventListener("addedToStage", addedListener_);
    setupGame();
}

// A 1920 by 1200 stage and a 1280 by 720 game give ratios 1.5 and 1.67; the smaller becomes the
// zoom and the area grows to 1280 by 800, filling the spare height.
Main::Fit Main::fit(int32_t stageWidth, int32_t stageHeight, int32_t gameWidth, int32_t gameHeight) {
    const double ratioX = static_cast<double>(stageWidth) / gameWidth;
    const double ratioY = static_cast<double>(stageHeight) / gameHeight;
    const double zoom = ratioX < ratioY ? ratioX : ratioY;
    return {zoom, static_cast<int32_t>(std::ceil(stageWidth / zoom)),
            static_cast<int32_t>(std::ceil(stageHeight / zoom))};
}

void Main::installVideoHooks() {
    // Cutscenes reach the next screen through the loading screen and mark story mode when ready.
    MP4Handler::loadAndSwitchState = [](std::shared_ptr<flixel::FlxState> next) {
        LoadingState::loadAndSwitchState(std::move(next), gameSession());
    };
    MP4Handler::markStoryMode = [] { gameSession().isStoryMode = true; };
    MP4Handler::mainMenu = [] { return std::make_shared<MainMenuState>(); };
}

void Main::setupGame() {
    platform::Stage* stage = platform::Lib::current()->get_stage();
    const int32_t stageWidth = stage ? stage->get_stageWidth() : gameWidth;
    const int32_t stageHeight = stage ? stage->get_stageHeight() : gameHeight;
    // A zoom set beforehand keeps the configured size. A stage without area is skipped, since it
    // would make the zoom 0 and fit would divide by it.
    if (zoom == -1 && stageWidth > 0 && stageHeight > 0) {
        const Fit f = fit(stageWidth, stageHeight, gameWidth, gameHeight);
        zoom = f.zoom;
        gameWidth = f.width;
        gameHeight = f.height;
    }
    initialState = firstScreen();
    installVideoHooks();
    installGameHooks();
    game = std::make_shared<flixel::FlxGame>(gameWidth, gameHeight, initialState, zoom, framerate, framerate,
                                             skipSplash, startFullscreen);
    addChild(game);

    fpsCounter = std::make_shared<platform::FPS>(10, 3, 0xFFFFFF);
    addChild(fpsCounter);
    // The slot bound now is the engine's own; the game binds its slot later.
    const auto& save = flixel::FlxG::save;
    toggleFPS(save && save->data.get("fps").boolOr(false));
}

void Main::toggleFPS(bool visible_) {
    fpsVisible = visible_;
    if (fpsCounter) fpsCounter->visible = visible_;
}

void Main::changeFPSColor(uint32_t color) {
    fpsColor = color;
    // The mask drops an alpha byte, so 0xFF00FF00 becomes 0x00FF00, while fpsColor keeps the value
    // as given.
    if (fpsCounter) fpsCounter->set_textColor(color & 0xFFFFFF);
}

double Main::getFPS() const {
    return fpsCounter ? fpsCounter->get_currentFPS() : 0;
}

void Main::setFPSCap(double cap) {
    // Without a stage the cap is dropped, not kept for later.
    if (auto* stage = platform::Lib::current()->get_stage()) stage->set_frameRate(cap);
}

double Main::getFPSCap() const {
    auto* stage = platform::Lib::current()->get_stage();
    return stage ? stage->get_frameRate() : 0;
}
