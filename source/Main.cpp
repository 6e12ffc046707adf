/*
 * Creates the game object once the root has a stage, sized to fit the window. The constructor runs
 * init at once when a stage exists and otherwise waits for addedToStage; init then hands over to
 * setupGame.
 */
#include "Main.h"

#include <cmath>

#include "StandInState.h"
#include "platform/app/Lib.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"

bool Main::watermarks = true;

flixel::FlxGame::StateFactory Main::firstScreen() {
    return [] { return std::make_shared<StandInState>(); };
}

Main::Main() : initialState(firstScreen()) {
    if (get_stage() != nullptr)
        init();
    else
        addedListener_ = addEventListener("addedToStage", [this](platform::Event& e) { init(&e); });
}

void Main::main() {
    platform::Lib::current()->addChild(std::make_shared<Main>());
}

void Main::init(platform::Event*) {
    // Dropping the listener keeps a later addedToStage event from building a second game.
    if (hasEventListener("addedToStage")) removeEventListener("addedToStage", addedListener_);
    setupGame();
}

Main::Fit Main::fit(int32_t stageWidth, int32_t stageHeight, int32_t gameWidth, int32_t gameHeight) {
    const double ratioX = static_cast<double>(stageWidth) / gameWidth;
    const double ratioY = static_cast<double>(stageHeight) / gameHeight;
    // The smaller ratio wins, so the tighter axis keeps its size and the other grows: a 1600 by
    // 720 stage with a 1280 by 720 game gives zoom 1 and size 1600 by 720.
    const double zoom = ratioX < ratioY ? ratioX : ratioY;
    return {zoom, static_cast<int32_t>(std::ceil(stageWidth / zoom)), static_cast<int32_t>(std::ceil(stageHeight / zoom))};
}

void Main::setupGame() {
    platform::Stage* stage = platform::Lib::current()->get_stage();
    const int32_t stageWidth = stage ? stage->get_stageWidth() : gameWidth;
    const int32_t stageHeight = stage ? stage->get_stageHeight() : gameHeight;
    // A zoom of -1 asks for fitting. The positive checks keep a zero zoom out of fit's divisions.
    if (zoom == -1 && stageWidth > 0 && stageHeight > 0) {
        const Fit f = fit(stageWidth, stageHeight, gameWidth, gameHeight);
        zoom = f.zoom;
        gameWidth = f.width;
        gameHeight = f.height;
    }
    initialState = firstScreen();
    game = std::make_shared<flixel::FlxGame>(gameWidth, gameHeight, initialState, zoom, framerate, framerate,
                                             skipSplash, startFullscreen);
    addChild(game);
}

void Main::setFPSCap(double cap) {
    if (auto* stage = platform::Lib::current()->get_stage()) stage->set_frameRate(cap);
}

double Main::getFPSCap() const {
    auto* stage = platform::Lib::current()->get_stage();
    return stage ? stage->get_frameRate() : 0;
}
