#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "chart/Song.h"
#include "content/ContentTable.h"
#include "editor/AnimationDebug.h"
#include "editor/ChartingState.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/system/scaleModes/BaseScaleMode.h"
#include "menus/CreditsState.h"
#include "menus/FreeplayState.h"
#include "menus/LoadReplayState.h"
#include "menus/MainMenuState.h"
#include "menus/StoryMenuState.h"
#include "menus/TitleState.h"
#include "menus/Youtube.h"
#include "options/GameplayCustomizeState.h"
#include "options/KeyBindMenu.h"
#include "options/OptionsMenu.h"
#include "platform/app/HeadlessStage.h"
#include "platform/app/Lib.h"
#include "platform/app/NativeEvents.h"
#include "platform/display/FPS.h"
#include "platform/display/Stage.h"
#include "play/GameOverSubstate.h"
#include "play/PauseSubState.h"
#include "play/PlayState.h"
#include "play/ResultsScreen.h"
#include "scoring/Highscore.h"
#include "support/Patience.h"
#include "tests/source/ScreenCheck.h"
#include "tests/source/menus/MenuFixture.h"
#include "video/MP4Handler.h"

using flixel::FlxG;

namespace {

// The game on a real (offscreen) window that the test resizes as a window manager does: the
// window takes its new size and sends its resize event, which the next frame's event pump hands
// to the stage. After each screen and setting of a long play, the picture read back from the
// window must be the whole game picture scaled to fit, with bars where the ratios differ.
class WindowResize : public MenuFixture {
protected:
    void SetUp() override {
        // The game is made on the window's stage, so it hears the window's resize events.
        headless = std::make_unique<platform::HeadlessStage>(1280, 720);
        headless->stage().addChild(platform::Lib::current());
        MenuFixture::SetUp();
    }
    void TearDown() override {
        MP4Handler::resetStatics();
        MenuFixture::TearDown();
        game.stage->addChild(platform::Lib::current());
        headless.reset();
    }
    // Frames as the window's loop runs them: events, the game's step, the picture.
    void pump(int n = 1) {
        for (int i = 0; i < n; ++i) headless->frame(17);
    }
    void resize(int w, int h) {
        platform::NativeEvents::resizeWindow(w, h);
        pump(2);
    }
    std::vector<uint32_t> picture() {
        game.game->draw();
        return headless->render();
    }
    static uint32_t luma(uint32_t c) {
        return ((c >> 16 & 0xFF) * 3 + (c >> 8 & 0xFF) * 6 + (c & 0xFF)) / 10;
    }

    // Resizes the window to w x h and back, and checks the picture at that size against the one at
    // 1280 x 720 just before.
    void expectScaledAt(int w, int h, const std::string& name) {
        SCOPED_TRACE(testing::Message() << name << " at " << w << "x" << h);
        if (FlxG::mouse) FlxG::mouse->set_visible(false);
        const auto full = picture();
        resize(w, h);
        ASSERT_EQ(headless->stage().get_stageWidth(), w);
        ASSERT_EQ(headless->stage().get_stageHeight(), h);
        const auto shown = picture();
        const auto scale = std::make_pair(FlxG::scaleMode->scale->get_x(), FlxG::scaleMode->scale->get_y());
        expectFitted(shown, full, scale, w, h, name);
        resize(1280, 720);
        EXPECT_NEAR(FlxG::scaleMode->scale->get_x(), 1.0, 1e-9);
    }
    // The picture of a w x h window shows the whole game picture `full` (1280 x 720) scaled to fit
    // and centred: the bars black (but for the frame counter, which the window shows at its own
    // place), and the game area's 16 x 9 blocks as bright as the full picture's.
    // `scale` is the scale mode's at that size.
    void expectFitted(const std::vector<uint32_t>& shown, const std::vector<uint32_t>& full,
                      std::pair<double, double> scale, int w, int h, const std::string& name) {
        screencheck::savePicture(shown, w, h,
                                 "resized-" + name + "-" + std::to_string(w) + "x" + std::to_string(h));
        const bool tall = static_cast<double>(w) / h < 1280.0 / 720.0;
        const int gw = tall ? w : static_cast<int>(std::floor(h * 1280.0 / 720.0));
        const int gh = tall ? static_cast<int>(std::floor(w * 720.0 / 1280.0)) : h;
        const int ox = static_cast<int>(std::ceil((w - gw) * 0.5)),
                  oy = static_cast<int>(std::ceil((h - gh) * 0.5));
        EXPECT_NEAR(scale.first, gw / 1280.0, 1e-9);
        EXPECT_NEAR(scale.second, gh / 720.0, 1e-9);
        int64_t barLight = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool inArea = x >= ox && x < ox + gw && y >= oy && y < oy + gh;
                const bool counter = x < kCounterBox.first && y < kCounterBox.second;
                if (!inArea && !counter) barLight += luma(shown[static_cast<size_t>(y) * w + x]) > 8;
            }
        EXPECT_EQ(barLight, 0) << "the bars are black";
        double total = 0, worst = 0;
        for (int by = 0; by < 9; ++by)
            for (int bx = 0; bx < 16; ++bx) {
                double a = 0, b = 0;
                int na = 0, nb = 0;
                for (int y = by * 80; y < by * 80 + 80; y += 2)
                    for (int x = bx * 80; x < bx * 80 + 80; x += 2, ++na)
                        if (x >= kCounterBox.first || y >= kCounterBox.second)
                            a += luma(full[static_cast<size_t>(y) * 1280 + x]);
                const int x0 = ox + bx * gw / 16, x1 = ox + (bx + 1) * gw / 16;
                const int y0 = oy + by * gh / 9, y1 = oy + (by + 1) * gh / 9;
                for (int y = y0; y < y1; ++y)
                    for (int x = x0; x < x1; ++x, ++nb)
                        if (x >= kCounterBox.first || y >= kCounterBox.second)
                            b += luma(shown[static_cast<size_t>(y) * w + x]);
                const double d = std::abs(a / std::max(na, 1) - b / std::max(nb, 1));
                total += d;
                worst = std::max(worst, d);
            }
        EXPECT_LT(total / (16 * 9), 10) << "the whole picture is shown, scaled (worst block " << worst << ")";
    }
    // The frame counter's corner of the window.
    static constexpr std::pair<int, int> kCounterBox{200, 40};

    // A week's library, beside the menus' ones.
    static void loadLibrary(const char* name) {
        auto f = platform::Assets::loadLibrary(name);
        testsupport::waitUntil([&] { return f.isComplete() || f.isError(); },
                               [] { platform::MainThread::runPending(); });
        ASSERT_TRUE(f.isComplete()) << name;
    }
    std::unique_ptr<platform::HeadlessStage> headless;
};

// The screens and settings of a long play in turn, each measured at a window size of its own; one
// window manager's resize arrives in the very frame a switch was asked for.
TEST_F(WindowResize, AfterEachScreenAndSettingOfALongPlayTheWholePictureIsScaled) {
    // The frame counter shows above the game, as the document root puts it (settings on below).
    auto fps = std::make_shared<platform::FPS>(10, 3, 0xFFFFFF);
    platform::Lib::current()->addChild(fps);
    std::shared_ptr<PlayState> song;
    const auto to = [](std::shared_ptr<flixel::FlxState> next) {
        return [next] { FlxG::switchState(next); };
    };
    struct Row {
        const char* name;
        std::function<void()> enter;
        int frames, w, h;
    };
    const Row rows[] = {
        {"title", to(std::make_shared<TitleState>()), 90, 800, 600},
        {"main-menu", to(std::make_shared<MainMenuState>()), 60, 1280, 400},
        {"story-menu", to(std::make_shared<StoryMenuState>()), 60, 800, 600},
        {"credits", to(std::make_shared<CreditShit>()), 60, 640, 360},
        {"replays", to(std::make_shared<LoadReplayState>()), 60, 800, 600},
        {"options", to(std::make_shared<OptionsMenu>()), 60, 800, 600},
        {"key-binding", [] { FlxG::get_state()->openSubState(std::make_shared<KeyBindMenu>()); }, 90, 800,
         600},
        {"layout", to(std::make_shared<GameplayCustomizeState>()), 60, 1280, 400},
        {"free-play", to(std::make_shared<FreeplayState>()), 60, 800, 600},
        {"gallery", to(std::make_shared<Youtube>()), 60, 800, 600},
        {"character-editor", to(std::make_shared<AnimationDebug>()), 60, 800, 600},
        {"chart-editor",
         [&] {
             SongSession::current().SONG = platform::Dynamic();
             FlxG::switchState(std::make_shared<ChartingState>());
         },
         30, 640, 360},
        {"song-with-its-video",
         [&] {
             set("botplay", true);
             set("downscroll", true);
             set("scrollSpeed", 2);
             set("fps", true);
             loadLibrary("week2");
             Paths::setCurrentLevel("week2");
             SongSession::current().SONG =
                 Song::loadFromJson(Highscore::formatSong(content::scoreKey("Lumen"), 1), "Lumen");
             song = std::make_shared<PlayState>();
             FlxG::switchState(song);
             pump();
             // The scene is built once its pictures are decoded: any number of frames on a busy
             // machine.
             ASSERT_TRUE(testsupport::waitUntil([&] { return song->generatedMusic; }, [&] { play(0.02); }))
                 << "the song's scene was never built";
         },
         60, 800, 600},
        {"pause", [&] { song->openSubState(std::make_shared<PauseSubState>(0, 0)); }, 30, 800, 600},
        {"game-over",
         [&] {
             song->closeSubState();
             song->openSubState(std::make_shared<GameOverSubstate>(0, 0));
         },
         120, 1280, 400},
        {"results",
         [&] {
             song->closeSubState();
             song->openSubState(std::make_shared<ResultsScreen>());
         },
         120, 800, 600},
        {"main-menu-again", to(std::make_shared<MainMenuState>()), 60, 640, 360},
    };
    for (const Row& row : rows) {
        row.enter();
        pump(row.frames);
        expectScaledAt(row.w, row.h, row.name);
    }
    song = nullptr;

    // The resize comes in the frame that carries out a switch.
    SCOPED_TRACE("a resize as the screen switches");
    FlxG::switchState(std::make_shared<FreeplayState>());
    platform::NativeEvents::resizeWindow(800, 600);
    pump(60);
    if (FlxG::mouse) FlxG::mouse->set_visible(false);
    const auto shown = picture();
    const auto scale = std::make_pair(FlxG::scaleMode->scale->get_x(), FlxG::scaleMode->scale->get_y());
    resize(1280, 720);
    expectFitted(shown, picture(), scale, 800, 600, "switch");
    platform::Lib::current()->removeChild(fps);
}

}  // namespace
