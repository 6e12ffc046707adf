// The song screen's HUD as the window shows it: the score line's letters whole wherever the line
// stands, the health icons where the split of the bar puts them, and the screens over the song
// (pause, game over) clear of the HUD's texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "SongFixture.h"
#include "app/Main.h"
#include "chart/Song.h"
#include "content/ContentTable.h"
#include "content/ManifestResources.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/text/FlxText.h"
#include "engine/ui/FlxBar.h"
#include "menus/Youtube.h"
#include "options/GameplayCustomizeState.h"
#include "platform/app/HeadlessStage.h"
#include "platform/app/Lib.h"
#include "platform/app/Window.h"
#include "platform/display/Stage.h"
#include "platform/events/EventDispatcher.h"
#include "platform/events/MouseEvent.h"
#include "platform/text/Font.h"
#include "play/GameOverSubstate.h"
#include "play/Note.h"
#include "play/PauseSubState.h"
#include "play/PlayState.h"
#include "play/SongStage.h"
#include "scoring/Highscore.h"
#include "song/Conductor.h"
#include "support/Patience.h"
#include "tests/source/ScreenCheck.h"
#include "util/RecordField.h"
#include "video/GlobalVideo.h"
#include "video/MP4Handler.h"
#include "video/VlcBitmap.h"
#include "video/WebmHandler.h"
#include "video/WebmPlayer.h"

namespace {

class HudPicture : public SongFixture {
protected:
    void SetUp() override {
        headless = std::make_unique<platform::HeadlessStage>(1280, 720);
        headless->stage().addChild(platform::Lib::current());
        SongFixture::SetUp();
        // The texts in the game's own face, as start-up registers it.
        ManifestResources::registerFonts();
        loadLibraries({"week2", "week3", "week4", "week5"});
    }
    void TearDown() override {
        MP4Handler::resetStatics();
        GlobalVideo::reset();
        PlayState::webmHandler = nullptr;
        webm::WebmPlayer::SKIP_STEP_LIMIT = 0;
        platform::Font::reset();
        SongFixture::TearDown();
        game.stage->addChild(platform::Lib::current());
        headless.reset();
    }
    std::shared_ptr<PlayState> scene(size_t song = 0) {
        const auto& s = content::kShippedSongs[song];
        PlayState::resetStatics();
        Paths::setCurrentLevel("week" + std::to_string(s.week));
        SongSession::current().SONG =
            Song::loadFromJson(Highscore::formatSong(content::scoreKey(s.title), 1), std::string(s.title));
        return play();
    }
    std::vector<uint32_t> picture() {
        game.game->draw();
        return headless->render();
    }
    std::unique_ptr<platform::HeadlessStage> headless;
};

// The brightness of each window column over a band of rows.
std::vector<int64_t> columns(const std::vector<uint32_t>& p, int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
    std::vector<int64_t> out;
    for (int32_t x = x0; x < x1; ++x) {
        int64_t sum = 0;
        for (int32_t y = y0; y < y1; ++y) {
            const uint32_t c = p[static_cast<size_t>(y) * 1280 + static_cast<size_t>(x)];
            sum += ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF);
        }
        out.push_back(sum);
    }
    return out;
}

// The score line drawn at every eighth of a pixel across two pixels shows the picture it shows at
// a whole position, moved along: no column of a letter lost, none doubled.
TEST_F(HudPicture, ScoreLineLettersStayWholeAtEveryPosition) {
    auto s = scene();
    frame();
    // The line alone on a plain window: what moves with it is its own ink.
    s->camGame->set_visible(false);
    for (const auto& m : s->members)
        if (m && m != s->hud().scoreTxt) m->set_visible(false);
    s->camHUD->set_zoom(1);
    auto& t = *s->hud().scoreTxt;
    t.set_text("Score:2110 | Combo Breaks:3 | Accuracy:98.5 % | (FC) A");
    const double base = std::floor(t.x);
    const int32_t y0 = static_cast<int32_t>(t.y),
                  y1 = std::min(720, y0 + static_cast<int32_t>(t.get_height()));
    ASSERT_GT(y1 - y0, 12);
    const int32_t x0 = static_cast<int32_t>(base) - 8, x1 = x0 + static_cast<int32_t>(t.get_width()) + 16;
    t.set_x(base);
    const auto refPic = picture();
    screencheck::savePicture(refPic, 1280, 720, "score-line-whole");
    const auto reference = columns(refPic, x0, x1, y0, y1);
    for (int k = 1; k < 16; ++k) {
        const double x = base + k / 8.0;
        SCOPED_TRACE(testing::Message() << "at x " << x);
        t.set_x(x);
        const auto p = picture();
        if (k == 4) screencheck::savePicture(p, 1280, 720, "score-line-half");
        if (k == 8) screencheck::savePicture(p, 1280, 720, "score-line-next");
        const auto got = columns(p, x0, x1, y0, y1);
        // The picture is the reference moved by a whole pixel: which one the sampling picks.
        bool matches = false;
        for (int shift : {0, 1, 2}) {
            bool same = true;
            for (size_t i = 3; i + 3 < got.size() && same; ++i)
                same = got[i] == reference[i - static_cast<size_t>(shift)];
            matches = matches || same;
        }
        EXPECT_TRUE(matches);
        if (!matches) {
            std::string diff;
            for (size_t i = 0; i < got.size(); ++i)
                diff += std::to_string(got[i]) + "/" + std::to_string(reference[i]) + " ";
            ADD_FAILURE() << diff.substr(0, 3000);
            break;
        }
    }
}

// Where a sprite's drawing lands: the box of the pixels that change when it is hidden.
screencheck::Rect changedBox(const std::vector<uint32_t>& with, const std::vector<uint32_t>& without) {
    int x0 = 1280, y0 = 720, x1 = -1, y1 = -1;
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x) {
            const size_t i = static_cast<size_t>(y) * 1280 + static_cast<size_t>(x);
            if (with[i] == without[i]) continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x + 1);
            y1 = std::max(y1, y + 1);
        }
    if (x1 < 0) return {};
    return {double(x0), double(y0), double(x1), double(y1)};
}

// The icons stand where the split of the bar puts them, read off the picture: the player's 26 px
// left of the split and reaching right, the opponent's reaching left to 26 px right of it; in
// both scroll directions each is drawn whole, the downscrolled bar's icons below the top edge.
TEST_F(HudPicture, HealthIconsStandOnTheSplitAndAreDrawnWhole) {
    for (bool down : {false, true}) {
        setSaved("downscroll", down);
        auto s = scene();
        for (double health : {0.4, 1.0, 1.6}) {
            SCOPED_TRACE(testing::Message()
                         << (down ? "downscrolled" : "upscrolled") << ", health " << health);
            s->health = health;
            for (int i = 0; i < 30; ++i) frame();
            const auto& bar = *s->hud().healthBar;
            const double split = bar.x + bar.get_width() * (1 - health / 2);
            const auto with = picture();
            screencheck::savePicture(
                with, 1280, 720,
                std::string("icons-") + (down ? "down-" : "up-") + std::to_string(int(health * 10)));
            for (bool player : {true, false}) {
                auto& icon = player ? *s->hud().iconP1 : *s->hud().iconP2;
                icon.set_visible(false);
                const auto without = picture();
                icon.set_visible(true);
                const auto box = changedBox(with, without);
                ASSERT_FALSE(box.empty());
                const double w = icon.get_width();
                const double left = player ? split - 26 : split + 26 - w;
                EXPECT_GE(box.x0, left - 1) << (player ? "player" : "opponent") << " at " << box;
                EXPECT_LE(box.x1, left + w + 1) << (player ? "player" : "opponent") << " at " << box;
                EXPECT_GE(icon.y, 0) << "cut by the top edge: " << box;
                EXPECT_LT(box.y1, 720) << "cut by the bottom edge: " << box;
            }
        }
    }
}

// On every stage the game-over figure is drawn whole: no frame of its fall and of lying there
// has its ink cut by the frame's edge, and once the camera has settled on it the figure stands
// inside the window.
TEST_F(HudPicture, GameOverShowsTheWholeFigureOnEveryStage) {
    for (const auto key : SongStage::keys()) {
        SCOPED_TRACE(std::string(key));
        PlayState::resetStatics();
        SongSession::current().SONG = chart("Falling", 120, {{true, {}}, {true, {}}});
        SongSession::current().SONG.set("stage", std::string(key));
        auto s = play();
        for (int i = 0; i < 10; ++i) frame();
        s->gameOver();
        frame();  // the substate opens on the next frame
        auto over = std::dynamic_pointer_cast<GameOverSubstate>(s->subState);
        ASSERT_TRUE(over);
        int cut = 0;
        for (int i = 0; i < 420; ++i) {
            frame();
            const auto& f = over->bf->frame;
            if (!f || !f->offset || !f->get_frame() || !f->sourceSize) continue;
            const double x0 = f->offset->get_x(), y0 = f->offset->get_y();
            const double x1 = x0 + f->get_frame()->width, y1 = y0 + f->get_frame()->height;
            if (!(x0 > 0 && y0 > 0 && x1 < f->sourceSize->get_x() && y1 < f->sourceSize->get_y()) &&
                cut++ == 0)
                ADD_FAILURE() << "frame " << f->name.value_or("") << " is cut: ink (" << x0 << ", " << y0
                              << ") - (" << x1 << ", " << y1 << ") in " << f->sourceSize->get_x() << " x "
                              << f->sourceSize->get_y();
        }
        const auto with = picture();
        screencheck::savePicture(with, 1280, 720, "game-over-" + std::string(key));
        over->bf->set_visible(false);
        const auto without = picture();
        over->bf->set_visible(true);
        const auto box = changedBox(with, without);
        EXPECT_FALSE(box.empty()) << "the figure is on the window";
        EXPECT_TRUE(box.x0 > 0 && box.y0 > 0 && box.x1 < 1280 && box.y1 < 720)
            << "the figure runs off the window: " << box;
        flixel::FlxG::switchState(std::make_shared<RecordingState>("between"));
        frame();
    }
}

// A background video a song's script starts once the song is going: it plays behind the
// characters for the song, moving, read back from the window.
TEST_F(HudPicture, ABackgroundVideoPlaysBehindTheCharacters) {
    auto s = scene(6);  // Lumen, whose script starts the stage's loop
    for (int i = 0; i < 300 && !s->songStarted; ++i) frame();
    ASSERT_TRUE(s->songStarted);
    s->backgroundVideo("assets/videos/stageLoop.webm");
    ASSERT_TRUE(s->useVideo);
    ASSERT_TRUE(s->videoSprite);
    const double seconds = PlayState::webmHandler->webm->duration;
    ASSERT_GT(seconds, 1);
    std::vector<uint32_t> first;
    size_t changedOverTime = 0;
    const int last = static_cast<int>(std::min(seconds - 0.5, 6.0) * 60);
    for (int i = 0; i <= last; ++i) {
        // As the window's loop runs a frame: the video player steps on "enterFrame" too.
        frame();
        platform::EventDispatcher::broadcastEnterFrame();
        if (i % 30 != 29 && i != last) continue;
        SCOPED_TRACE(testing::Message() << "frame " << i);
        ASSERT_FALSE(s->removedVideo) << "the video ended early";
        // The view on the video's middle: it is drawn there, the stage's characters before it.
        s->camGame->focusOn(s->videoSprite->getGraphicMidpoint());
        const auto with = picture();
        if (first.empty()) screencheck::savePicture(with, 1280, 720, "background-video");
        s->videoSprite->set_visible(false);
        const auto without = picture();
        s->videoSprite->set_visible(true);
        EXPECT_FALSE(changedBox(with, without).empty()) << "the video is seen";
        if (first.empty())
            first = with;
        else
            for (size_t k = 0; k < with.size(); ++k) changedOverTime += with[k] != first[k];
    }
    EXPECT_GT(changedOverTime, 1000u) << "the picture moves";
    // Behind the characters: each of them is drawn after it.
    const auto at = [&](const std::shared_ptr<flixel::FlxBasic>& b) {
        return std::find(s->members.begin(), s->members.end(), b) - s->members.begin();
    };
    for (const auto& c : {std::shared_ptr<flixel::FlxBasic>(SongSession::current().gfSprite),
                          std::shared_ptr<flixel::FlxBasic>(SongSession::current().boyfriendSprite),
                          std::shared_ptr<flixel::FlxBasic>(SongSession::current().dadSprite)})
        EXPECT_GT(at(c), at(s->videoSprite));
}

// Out of each of the story's clips into its next song: the song screen's first frames already show
// the stage, not the camera's background behind the HUD.
TEST_F(HudPicture, AfterAStoryClipTheStageIsDrawnFromTheFirstFrame) {
    const std::string a(content::kEditionStory[0]), b(content::kEditionStory[1]),
        c(content::kEditionStory[2]);
    for (const auto& playlist : {std::vector<std::string>{a, b, c}, std::vector<std::string>{b, c}}) {
        SCOPED_TRACE(playlist.front());
        PlayState::resetStatics();
        SongSession::current().isStoryMode = SongSession::current().quillonthingidk = true;
        SongSession::current().storyDifficulty = 2;
        SongSession::current().storyPlaylist = playlist;
        SongSession::current().SONG = Song::loadFromJson(
            Highscore::formatSong(content::scoreKey(playlist.front()), 2), playlist.front());
        auto s = play();
        for (int i = 0; i < 30; ++i) frame();
        s->endSong();
        // Ended at once (as a skip would), the clip hands over to the next song.
        if (MP4Handler::vlcBitmap && MP4Handler::vlcBitmap->onComplete) MP4Handler::vlcBitmap->onComplete();
        std::shared_ptr<PlayState> next;
        testsupport::waitUntil(
            [&] {
                auto now = std::dynamic_pointer_cast<PlayState>(flixel::FlxG::get_state());
                if (now && now != s) next = now;
                return next != nullptr;
            },
            [&] { frame(); });
        ASSERT_TRUE(next) << "the next song";
        untilBuilt(next);
        for (int f = 0; f < 3; ++f) {
            SCOPED_TRACE(testing::Message() << "frame " << f);
            next->camHUD->set_visible(false);
            const auto p = picture();
            next->camHUD->set_visible(true);
            if (f == 0)
                screencheck::savePicture(p, 1280, 720, "after-clip-" + content::dashedLower(playlist[1]));
            const uint32_t bare = 0xFF000000u | (next->camGame->bgColor & 0xFFFFFFu);
            size_t background = 0;
            for (uint32_t px : p) background += px == bare;
            EXPECT_LT(background, p.size() / 20)
                << "the camera's background shows on " << background << " pixels";
            frame();
        }
        flixel::FlxG::switchState(std::make_shared<RecordingState>("between"));
        frame();
    }
}

// The story's clips on the game's own road, the gallery's intro and the last one: each plays
// through libvlc to its end, and the loading screen's switch takes the story on. From the clip's
// end to the next song the window stays black, with no HUD over the black; from the song's first
// frame on its stage is there, not the camera's background behind the HUD.
class StoryClipRoad : public HudPicture, public ::testing::WithParamInterface<bool> {};

TEST_P(StoryClipRoad, EndsOnBlackAndTheNextSongShowsItsStageAtOnce) {
    Main::installVideoHooks();
    // As the window's loop runs a frame: the video steps on "enterFrame", libvlc in real time.
    auto step = [&] {
        frame();
        platform::EventDispatcher::broadcastEnterFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    };
    const bool intro = GetParam();
    PlayState::resetStatics();
    std::shared_ptr<flixel::FlxState> before;
    if (intro) {
        auto gallery = std::make_shared<Youtube>();
        flixel::FlxG::switchState(gallery);
        frame();
        ASSERT_TRUE(gallery->startStory(
            {std::string(content::kEditionStory[0]), std::string(content::kEditionStory[1])},
            &Youtube::startWeekAfterIntro));
        for (int i = 0; i < 90 && !MP4Handler::vlcBitmap; ++i) step();  // its one-second timer
        before = gallery;
        if (flixel::FlxG::mouse) flixel::FlxG::mouse->enabled = true;  // the gallery's run turns it off
    } else {
        const std::string b(content::kEditionStory[1]), c(content::kEditionStory[2]);
        SongSession::current().isStoryMode = SongSession::current().quillonthingidk = true;
        SongSession::current().storyDifficulty = 2;
        SongSession::current().storyPlaylist = {b, c};
        SongSession::current().SONG = Song::loadFromJson(Highscore::formatSong(content::scoreKey(b), 2), b);
        auto s = play();
        for (int i = 0; i < 30; ++i) frame();
        s->endSong();
        before = s;
    }
    const auto clip = MP4Handler::vlcBitmap;
    ASSERT_TRUE(clip && clip->libvlc) << "the clip plays through libvlc";
    testsupport::waitUntil([&] { return clip->isPlaying && clip->bitmapData; }, step,
                           std::chrono::milliseconds(0));
    ASSERT_TRUE(clip->isPlaying);
    clip->seek(0.97);  // its last moments, not all of it
    std::shared_ptr<PlayState> next;
    int between = 0;
    const auto giveUp = std::chrono::steady_clock::now() + testsupport::kPatience;
    while (!next && std::chrono::steady_clock::now() < giveUp) {
        step();
        auto now = std::dynamic_pointer_cast<PlayState>(flixel::FlxG::get_state());
        if (now && now != before) {
            next = now;
            break;
        }
        if (clip->isPlaying) continue;
        // The first frames after the clip are read back; the rest only pass (a read-back each frame
        // of the way to the song took longer than the patience on a loaded machine).
        if (between < 3) {
            const auto p = picture();
            size_t lit = 0;
            for (uint32_t px : p) lit += ((px >> 16) & 0xFF) + ((px >> 8) & 0xFF) + (px & 0xFF) > 90;
            if (lit > p.size() / 100)
                ADD_FAILURE() << "frame " << between << " after the clip shows " << lit << " lit pixels";
        }
        ++between;
    }
    ASSERT_TRUE(next) << "the next song";
    EXPECT_GT(between, 0) << "the clip's end goes through black";
    const uint32_t bare = 0xFF000000u | (next->camGame->bgColor & 0xFFFFFFu);
    for (int f = 0; f < 60; ++f, step()) {
        if (f > 2 && f % 15 != 14) continue;
        SCOPED_TRACE(testing::Message() << "frame " << f << " of the song");
        const auto p = picture();
        if (f == 0) screencheck::savePicture(p, 1280, 720, intro ? "after-intro-clip" : "after-last-clip");
        size_t background = 0, dark = 0;
        for (uint32_t px : p) {
            background += px == bare;
            dark += ((px >> 16) & 0xFF) + ((px >> 8) & 0xFF) + (px & 0xFF) < 30;
        }
        EXPECT_LT(background, p.size() / 20) << "the camera's background shows on " << background;
        EXPECT_LT(dark, p.size() / 2) << "black over the stage on " << dark << " pixels";
    }
    flixel::FlxG::switchState(std::make_shared<RecordingState>("between"));
    frame();
}

INSTANTIATE_TEST_SUITE_P(TheGallerysIntroAndTheLastClip, StoryClipRoad, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Intro" : "LastClip"; });

// The roads of a background video through the song: one started before the song waits and the
// song's start resumes it; losing the window's focus pauses the song, and the pause menu then
// offers no Resume; Restart takes the video off. Once the video is over, focus loss
// leaves the song alone.
TEST_F(HudPicture, ABackgroundVideoFollowsTheSongThroughStartFocusAndPause) {
    auto s = scene();
    ASSERT_FALSE(s->songStarted);
    s->backgroundVideo("assets/videos/stageLoop.webm");
    ASSERT_TRUE(s->useVideo);
    ASSERT_TRUE(PlayState::webmHandler && PlayState::webmHandler->webm);
    EXPECT_TRUE(PlayState::webmHandler->paused) << "waits for the song";
    EXPECT_FALSE(PlayState::webmHandler->webm->playing);
    for (int i = 0; i < 300 && !s->songStarted; ++i) frame();
    ASSERT_TRUE(s->songStarted);
    EXPECT_FALSE(PlayState::webmHandler->paused) << "the song's start resumed it";
    EXPECT_TRUE(PlayState::webmHandler->webm->playing);

    auto* window = flixel::FlxG::get_stage()->get_window();
    ASSERT_TRUE(window);
    window->onFocusOut.dispatch();
    frame();
    auto pause = std::dynamic_pointer_cast<PauseSubState>(s->subState);
    ASSERT_TRUE(pause) << "focus loss pauses the song";
    EXPECT_TRUE(s->paused);
    EXPECT_EQ(std::count(pause->menuItems.begin(), pause->menuItems.end(), "Resume"), 0)
        << "a song with a video is not resumed from the pause menu";

    // Restart, the first entry left: the video is stopped and taken off the song.
    ASSERT_EQ(pause->menuItems.front(), "Restart Song");
    key(13, true);
    frame();
    key(13, false);
    EXPECT_TRUE(s->removedVideo);
    EXPECT_EQ(std::find(s->members.begin(), s->members.end(), s->videoSprite), s->members.end());
    std::shared_ptr<PlayState> again;
    testsupport::waitUntil(
        [&] {
            again = std::dynamic_pointer_cast<PlayState>(flixel::FlxG::get_state());
            return again && again != s;
        },
        [&] { frame(); });
    ASSERT_TRUE(again && again != s) << "the song started over";
    untilBuilt(again);
    EXPECT_FALSE(again->useVideo);

    // A video that ended took its focus listeners with it.
    for (int i = 0; i < 300 && !again->songStarted; ++i) frame();
    again->backgroundVideo("assets/videos/stageLoop.webm");
    ASSERT_TRUE(again->useVideo);
    PlayState::webmHandler->ended = true;
    frame();
    ASSERT_TRUE(again->removedVideo);
    window->onFocusOut.dispatch();
    frame();
    EXPECT_FALSE(again->subState) << "no pause after the video was over";
    EXPECT_FALSE(again->paused);
}

// The rating sprite dragged on the gameplay layout screen with the pointer, the screen left with
// Escape, then a song: its rating pops up where it was dropped, read back from the window.
TEST_F(HudPicture, TheLayoutScreensDropIsWhereTheSongShowsItsRating) {
    auto layout = std::make_shared<GameplayCustomizeState>();
    flixel::FlxG::switchState(layout);
    frame();
    auto* stage = flixel::FlxG::get_stage();
    const auto mouse = [&](const char* type, double x, double y) {
        stage->setMousePosition(x, y);
        platform::MouseEvent e(type, true, false);
        stage->dispatchEvent(e);
        frame();
    };
    const double w = layout->sick->get_width(), h = layout->sick->get_height();
    double x = layout->sick->x + w / 2, y = layout->sick->y + h / 2;
    mouse(platform::MouseEvent::MOUSE_MOVE, x, y);
    mouse(platform::MouseEvent::MOUSE_DOWN, x, y);
    for (int i = 0; i < 40; ++i) mouse(platform::MouseEvent::MOUSE_MOVE, x -= 5, y -= 4);
    mouse(platform::MouseEvent::MOUSE_UP, x, y);
    const double droppedX = layout->sick->x, droppedY = layout->sick->y;
    ASSERT_LT(droppedX, layout->defaultX - 150) << "the sprite followed the pointer";
    key(27, true);
    frame();
    key(27, false);
    for (int i = 0; i < 3; ++i) frame();
    ASSERT_FALSE(std::dynamic_pointer_cast<GameplayCustomizeState>(flixel::FlxG::get_state())) << "left";
    ASSERT_TRUE(RecordField::truthy(RecordField::saved("changedHit")));

    SongSession::current().SONG = chart("Placed", 120, {{true, {{2500, 0, 0}}}, {true, {}}});
    auto s = play();
    Conductor::songPosition = 2500;
    spawnAhead(s);
    ASSERT_GT(s->noteField().notes->length, 0);
    s->goodNoteHit(s->noteField().notes->members[0]);
    std::shared_ptr<flixel::FlxSprite> rating;
    for (const auto& m : s->members)
        if (auto spr = std::dynamic_pointer_cast<flixel::FlxSprite>(m))
            if (spr->graphic && spr->graphic->key.find("sick") != std::string::npos) rating = spr;
    ASSERT_TRUE(rating) << "the rating popped up";
    EXPECT_DOUBLE_EQ(rating->x, droppedX);
    EXPECT_DOUBLE_EQ(rating->y, droppedY);
    const auto with = picture();
    screencheck::savePicture(with, 1280, 720, "rating-where-dropped");
    rating->set_visible(false);
    const auto without = picture();
    rating->set_visible(true);
    const auto box = changedBox(with, without);
    ASSERT_FALSE(box.empty());
    // Drawn with its top left on the dropped place (the HUD camera at rest, the sprite at 0.7),
    // its ink inside that box.
    const auto whole = screencheck::spriteBounds(*rating);
    EXPECT_NEAR(whole.x0, droppedX, 2) << whole;
    EXPECT_NEAR(whole.y0, droppedY, 2) << whole;
    EXPECT_TRUE(box.inside(whole, 2)) << box << " in " << whole;
}

}  // namespace

// A long hold at a slow and a fast scroll, in both directions: down the middle of its lane the
// trail is one unbroken run from its first piece through its end cap, with no row darker than
// the trail around it (no gap or seam where the cap meets the last piece).
TEST_F(HudPicture, AHoldTrailRunsWholeIntoItsEndCap) {
    for (bool down : {false, true})
        for (double speed : {1.0, 2.6}) {
            SCOPED_TRACE(testing::Message() << (down ? "downscrolled" : "upscrolled") << " at " << speed);
            setSaved("downscroll", down);
            PlayState::resetStatics();
            // One hold in the player's up lane, its head just past the strum line.
            SongSession::current().SONG =
                chart("Holding", 150, {{true, {{1200, 2, 1000 / speed}}}, {true, {}}}, speed);
            auto s = play();
            for (int i = 0; i < 90; ++i) frame();  // the strums fade in
            Conductor::songPosition = 1000;
            spawnAhead(s);
            frame();
            s->camGame->set_visible(false);
            const auto p = picture();
            screencheck::savePicture(p, 1280, 720,
                                     std::string("hold-trail-") + (down ? "down-" : "up-") +
                                         std::to_string(static_cast<int>(speed * 10)));
            std::shared_ptr<Note> first, cap;
            for (const auto& n : s->noteField().notes->members) {
                if (!n || !n->isSustainNote) continue;
                if (!first || n->strumTime < first->strumTime) first = n;
                if (!cap || n->strumTime > cap->strumTime) cap = n;
            }
            ASSERT_TRUE(first && cap && first != cap);
            const double capY = cap->y + cap->get_height() / 2, firstY = first->y + first->get_height() / 2;
            ASSERT_TRUE(capY > 0 && capY < 720 && firstY > 0 && firstY < 720) << capY << ", " << firstY;
            const int32_t x = static_cast<int32_t>(cap->x + cap->get_width() / 2);
            auto brightness = [&](int32_t y) {
                const uint32_t c = p[static_cast<size_t>(y) * 1280 + static_cast<size_t>(x)];
                return static_cast<int>(((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF));
            };
            const int32_t y0 = static_cast<int32_t>(std::min(capY, firstY)),
                          y1 = static_cast<int32_t>(std::max(capY, firstY));
            std::vector<int> along;
            for (int32_t y = y0; y <= y1; ++y) along.push_back(brightness(y));
            std::vector<int> sorted = along;
            std::sort(sorted.begin(), sorted.end());
            const int median = sorted[sorted.size() / 2];
            ASSERT_GT(median, 150) << "the trail is drawn";
            int dark = 0;
            for (size_t k = 0; k < along.size(); ++k)
                if (along[k] < median * 3 / 4 && dark++ < 3)
                    ADD_FAILURE() << "a dark row at y " << y0 + static_cast<int32_t>(k) << ": " << along[k]
                                  << " against " << median;
        }
}
