// The song scene as the GL picture shows it: every shipped song's stage behind its characters,
// the health bar split where health puts it, the icons over the bar; also downscrolled, and with
// "optimize" (no stage, no characters, the HUD still drawn).

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SongFixture.h"
#include "characters/Boyfriend.h"
#include "characters/Character.h"
#include "chart/Song.h"
#include "content/ContentTable.h"
#include "content/ManifestResources.h"
#include "editor/ChartingState.h"
#include "engine/addons/ui/FlxUIInputText.h"
#include "engine/addons/ui/FlxUIState.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/DecodedPictures.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/ui/FlxBar.h"
#include "platform/app/HeadlessStage.h"
#include "platform/app/Lib.h"
#include "platform/text/Font.h"
#include "play/PlayState.h"
#include "play/SongPreload.h"
#include "scoring/Highscore.h"
#include "scoring/Replay.h"
#include "support/Patience.h"
#include "tests/source/HeldDecode.h"
#include "tests/source/ScreenCheck.h"

using flixel::FlxG;

namespace {

constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF66FF33u;

bool near(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 8)
            return false;
    return true;
}

class SceneRender : public SongFixture {
protected:
    void SetUp() override {
        // The game goes on the window's stage, so its picture can be read back.
        headless = std::make_unique<platform::HeadlessStage>(1280, 720);
        headless->stage().addChild(platform::Lib::current());
        SongFixture::SetUp();
        loadLibraries({"week2", "week3", "week4", "week5"});
    }
    void TearDown() override {
        SongFixture::TearDown();
        game.stage->addChild(platform::Lib::current());
        headless.reset();
    }

    std::shared_ptr<PlayState> scene(std::string_view title, int week = 1) {
        PlayState::resetStatics();
        Paths::setCurrentLevel("week" + std::to_string(week));
        SongSession::current().SONG =
            Song::loadFromJson(Highscore::formatSong(content::scoreKey(title), 1), std::string(title));
        return play();
    }
    std::vector<uint32_t> picture() {
        game.game->draw();
        return headless->render();
    }
    uint32_t at(const std::vector<uint32_t>& p, double x, double y) const {
        return headless->pixel(p, static_cast<int32_t>(x), static_cast<int32_t>(y));
    }

    // Hidden, the sprite uncovers what is behind it; those pixels show the sprite over the
    // stage: with the stage hidden they keep their colour, with the sprite hidden they are not
    // the camera's background.
    void expectDrawnOverTheStage(flixel::FlxSprite& sprite, const std::vector<uint32_t>& all,
                                 const std::vector<uint32_t>& noStage, uint32_t background) {
        sprite.set_visible(false);
        const auto without = picture();
        sprite.set_visible(true);
        size_t covered = 0, sameWithoutStage = 0, stageBehind = 0;
        for (size_t i = 0; i < all.size(); ++i) {
            if (all[i] == without[i]) continue;
            ++covered;
            if (near(all[i], noStage[i])) ++sameWithoutStage;
            if (!near(without[i], background)) ++stageBehind;
        }
        EXPECT_GT(covered, 2000u) << "the character is on the picture";
        EXPECT_GT(sameWithoutStage, covered * 9 / 10) << "drawn over the stage";
        EXPECT_GT(stageBehind, covered * 9 / 10) << "the stage is behind it";
    }

    // Along the middle row of the bar: red up to the split, green after it (icons hidden). At
    // health 1 the icons, drawn again, cover part of the bar where they stand: the player's right
    // of the split, the opponent's left.
    void expectBarAndIcons(PlayState& s, double health) {
        s.health = health;
        frame();
        s.hud().iconP1->set_visible(false);
        s.hud().iconP2->set_visible(false);
        const auto p = picture();
        s.hud().iconP1->set_visible(true);
        s.hud().iconP2->set_visible(true);
        const auto& bar = *s.hud().healthBar;
        const double y = bar.y + bar.get_height() / 2, w = bar.get_width();
        const double split = bar.x + w * (1 - health / 2);
        EXPECT_TRUE(near(at(p, bar.x + 4, y), kRed)) << std::hex << at(p, bar.x + 4, y);
        EXPECT_TRUE(near(at(p, split - 4, y), kRed)) << std::hex << at(p, split - 4, y);
        EXPECT_TRUE(near(at(p, split + 4, y), kGreen)) << std::hex << at(p, split + 4, y);
        EXPECT_TRUE(near(at(p, bar.x + w - 4, y), kGreen)) << std::hex << at(p, bar.x + w - 4, y);
        if (health != 1) return;

        const auto with = picture();
        for (const auto* icon : {s.hud().iconP1.get(), s.hud().iconP2.get()}) {
            size_t inside = 0;
            for (int yy = std::max(0, static_cast<int>(icon->y));
                 yy < std::min(720, static_cast<int>(icon->y + icon->get_height())); ++yy)
                for (int x = std::max(0, static_cast<int>(icon->x));
                     x < std::min(1280, static_cast<int>(icon->x + icon->get_width())); ++x) {
                    const size_t i = static_cast<size_t>(yy) * 1280 + static_cast<size_t>(x);
                    if (with[i] != p[i]) ++inside;
                }
            EXPECT_GT(inside, 2000u) << "the icon is drawn where it stands";
        }
        EXPECT_GT(s.hud().iconP1->x + s.hud().iconP1->get_width() / 2, split);
        EXPECT_LT(s.hud().iconP2->x + s.hud().iconP2->get_width() / 2, split);
    }

    std::unique_ptr<platform::HeadlessStage> headless;
};

// One case per shipped song, so each stays a few seconds long.
class ShippedSongScene : public SceneRender, public ::testing::WithParamInterface<size_t> {};

std::string songCaseName(const ::testing::TestParamInfo<size_t>& info) {
    std::string name;
    for (char c : content::kShippedSongs[info.param].title)
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
}

TEST_P(ShippedSongScene, DrawsItsStageBehindItsCharactersAndTheHudOverIt) {
    const auto& song = content::kShippedSongs[GetParam()];
    for (bool down : {false, true}) {
        SCOPED_TRACE(std::string(song.title) + (down ? " downscrolled" : ""));
        setSaved("downscroll", down);
        log.clear();
        auto s = scene(song.title, song.week);
        ASSERT_TRUE(s->hud().healthBar && s->hud().iconP1 && s->hud().iconP2);
        EXPECT_NEAR(s->hud().healthBar->y, (down ? 71 : 648) + 4, 1e-9);
        expectBarAndIcons(*s, 1);
        expectBarAndIcons(*s, 0.4);
        // Scrolling moves the HUD only: the stage and characters are checked once.
        if (down) continue;
        const int32_t gfAt = static_cast<int32_t>(
            std::find(s->members.begin(), s->members.end(), SongSession::current().gfSprite) -
            s->members.begin());
        // Each character with the camera on it: some stages open framed on the opponent
        // alone.
        const uint32_t background = s->camGame->bgColor;
        for (Character* c : {static_cast<Character*>(SongSession::current().boyfriendSprite.get()),
                             SongSession::current().dadSprite.get()}) {
            SCOPED_TRACE(c->curCharacter);
            s->camGame->focusOn(c->getGraphicMidpoint());
            const auto all = picture();
            for (int32_t i = 0; i < gfAt; ++i) s->members[static_cast<size_t>(i)]->set_visible(false);
            const auto noStage = picture();
            for (int32_t i = 0; i < gfAt; ++i) s->members[static_cast<size_t>(i)]->set_visible(true);
            expectDrawnOverTheStage(*c, all, noStage, background);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryShippedSong, ShippedSongScene,
                         ::testing::Range<size_t>(0, content::kShippedSongs.size()), songCaseName);

// A song chosen in a menu has its pictures decoded in the background; its screen is then built
// without decoding any and shows the same picture as a screen built from nothing kept.
TEST_F(SceneRender, ASongPreloadedWhileChosenDrawsTheSamePicture) {
    using flixel::graphics::DecodedPictures;
    const auto& song = content::kShippedSongs[1];
    // Nothing kept but what a menu screen itself shows (its layout's pictures).
    const auto leaveAndForget = [&] {
        FlxG::switchState(std::make_shared<flixel::FlxState>());
        frame();
        FlxG::bitmap->clearCache();
        DecodedPictures::clear();
        FlxG::switchState(std::make_shared<flixel::addons::ui::FlxUIState>());
        frame();
    };
    leaveAndForget();
    scene(song.title, song.week);
    const auto cold = picture();
    leaveAndForget();

    const platform::Dynamic chart =
        Song::loadFromJson(Highscore::formatSong(content::scoreKey(song.title), 1), std::string(song.title));
    SongPreload::choose(chart, song.week);
    ASSERT_TRUE(testsupport::waitUntil([] { return SongPreload::ready(); }, [] {}));
    DecodedPictures::waitForBackground();
    const size_t preloaded = DecodedPictures::count();
    EXPECT_GE(preloaded, 10u) << "stage, characters, notes and HUD";
    scene(song.title, song.week);
    EXPECT_EQ(DecodedPictures::count(), preloaded) << "the build decoded nothing more";
    const auto warm = picture();
    screencheck::savePicture(warm, 1280, 720, "song_preloaded");
    ASSERT_EQ(warm.size(), cold.size());
    EXPECT_TRUE(warm == cold) << "the same screen";

    // Switched to while its pictures are still being decoded (as the menus switch on time): the
    // screen builds nothing until they are done, then builds and shows the same picture.
    leaveAndForget();
    std::shared_ptr<PlayState> waiting;
    {
        testsupport::HeldDecode held;
        SongPreload::choose(chart, song.week);
        PlayState::resetStatics();
        Paths::setCurrentLevel("week" + std::to_string(song.week));
        SongSession::current().SONG = chart;
        waiting = switchToSong();
        for (int i = 0; i < 3; ++i) frame();
        EXPECT_EQ(waiting->length, 0) << "nothing built while the pictures decode";
    }
    ASSERT_TRUE(testsupport::waitUntil([] { return SongPreload::ready(); }, [] {}));
    frame();
    EXPECT_GT(waiting->length, 0) << "built at the frame that found them done";
    const auto late = picture();
    screencheck::savePicture(late, 1280, 720, "song_built_late");
    ASSERT_EQ(late.size(), cold.size());
    EXPECT_TRUE(late == cold) << "the same screen";
}

// With "optimize" the game camera draws only its background between the strum line and the bar;
// the bar and icons are drawn as usual.
TEST_F(SceneRender, OptimizedSceneDrawsTheHudOnly) {
    setSaved("optimize", true);
    auto s = scene(content::kShippedSongs[1].title);
    const auto p = picture();
    const uint32_t background = at(p, 0, 300);
    for (int y = 220; y < 520; ++y)
        for (int x = 0; x < 1280; ++x) ASSERT_EQ(at(p, x, y), background) << x << "," << y;
    expectBarAndIcons(*s, 1);
}

// The icons ride the bar's split, over the score line and past the watermark: whatever they draw
// (with a beat's bump too) leaves both texts' ink alone, at every health and in both scroll
// directions.
TEST_F(SceneRender, HealthIconsLeaveTheScoreLineAndWatermarkReadable) {
    // The texts in the game's own face, as start-up registers it.
    ManifestResources::registerFonts();
    struct Fonts {
        ~Fonts() { platform::Font::reset(); }
    } fonts;
    for (bool down : {false, true}) {
        setSaved("downscroll", down);
        auto s = scene(content::kShippedSongs[0].title);
        for (double health : {0.05, 0.4, 1.0, 1.6, 2.0}) {
            for (bool bumped : {false, true}) {
                SCOPED_TRACE(testing::Message() << (down ? "downscrolled" : "upscrolled") << ", health "
                                                << health << (bumped ? ", on a beat" : ""));
                s->health = health;
                // Half a second: a beat's bump has settled.
                for (int i = 0; i < 30; ++i) frame();
                if (bumped) s->beatHit();
                s->hud().iconP1->set_visible(false);
                s->hud().iconP2->set_visible(false);
                const auto without = picture();
                s->hud().iconP1->set_visible(true);
                s->hud().iconP2->set_visible(true);
                const auto with = picture();
                screencheck::savePicture(with, 1280, 720,
                                         std::string("hud-") + (down ? "down-" : "up-") +
                                             std::to_string(int(health * 10)) + (bumped ? "-beat" : ""));
                for (const auto& text : {s->hud().scoreTxt, s->hud().marroEngineWatermark}) {
                    const auto ink = screencheck::inkBounds(*text);
                    ASSERT_FALSE(ink.empty());
                    size_t covered = 0;
                    for (int y = std::max(0, static_cast<int>(ink.y0));
                         y < std::min(720, static_cast<int>(ink.y1)); ++y)
                        for (int x = std::max(0, static_cast<int>(ink.x0));
                             x < std::min(1280, static_cast<int>(ink.x1)); ++x) {
                            const size_t i = static_cast<size_t>(y) * 1280 + static_cast<size_t>(x);
                            if (with[i] != without[i]) ++covered;
                        }
                    EXPECT_EQ(covered, 0u) << "the icons cover \"" << text->text << "\" at " << ink;
                }
            }
        }
    }
}

// A replay's HUD: the REPLAY label at its size 42, 100 px above the health bar's background and
// 75 px left of its middle, drawn whole inside the window.
TEST_F(SceneRender, ReplayLabelAtItsSizeAboveTheBar) {
    ManifestResources::registerFonts();
    struct Fonts {
        ~Fonts() { platform::Font::reset(); }
    } fonts;
    SongSession::current().SONG =
        Song::loadFromJson(Highscore::formatSong(content::scoreKey(content::kShippedSongs[0].title), 1),
                           std::string(content::kShippedSongs[0].title));
    SongSession::current().rep = std::make_shared<Replay>("na", Conductor::safeFrames);
    SongSession::current().loadRep = true;
    auto s = play();
    const auto& label = s->hud().replayTxt;
    ASSERT_TRUE(label && label->exists && label->visible);
    EXPECT_EQ(label->get_size(), 42);
    const auto& bg = *s->hud().healthBarBG;
    EXPECT_DOUBLE_EQ(label->y, bg.y - 100);
    EXPECT_DOUBLE_EQ(label->x, bg.x + bg.get_width() / 2 - 75);
    for (int i = 0; i < 30; ++i) frame();
    const auto with = picture();
    screencheck::savePicture(with, 1280, 720, "replay-hud");
    const auto ink = screencheck::inkBounds(*label);
    ASSERT_FALSE(ink.empty());
    EXPECT_TRUE(ink.inside({0, 0, 1280, 720}, 0));
    label->set_visible(false);
    const auto without = picture();
    label->set_visible(true);
    size_t drawn = 0;
    for (int y = std::max(0, static_cast<int>(ink.y0)); y < std::min(720, static_cast<int>(ink.y1)); ++y)
        for (int x = std::max(0, static_cast<int>(ink.x0)); x < std::min(1280, static_cast<int>(ink.x1)); ++x)
            drawn += with[static_cast<size_t>(y) * 1280 + static_cast<size_t>(x)] !=
                     without[static_cast<size_t>(y) * 1280 + static_cast<size_t>(x)];
    EXPECT_GT(drawn, 500u) << "the label is seen";
}

// The chart editor shows the pointer and the song it starts leaves it as it is (its set-up has no
// step that hides it); its pause menu names the chart by the chart's song name as it stands.
TEST_F(SceneRender, ASongFromTheEditorKeepsThePointerAndItsPauseNamesTheChart) {
    struct Editor {
        ~Editor() { ChartingState::resetStatics(); }
    } editor;
    const auto tap = [&](uint32_t code) {
        key(code, true);
        frame();
        key(code, false);
        frame();
    };
    const std::string title(content::kShippedSongs[2].title);
    SongSession::current().SONG =
        Song::loadFromJson(Highscore::formatSong(content::scoreKey(title), 1), title);
    play();
    tap(55);  // Seven: the chart editor
    ASSERT_TRUE(std::dynamic_pointer_cast<ChartingState>(FlxG::get_state()));
    EXPECT_TRUE(FlxG::mouse->get_visible()) << "the editor shows the pointer";
    // The title box as a player leaves it after loading the song by its folder.
    auto editing = std::dynamic_pointer_cast<ChartingState>(FlxG::get_state());
    ASSERT_TRUE(editing->typingShit);
    editing->typingShit->set_text(content::songFolder(title));
    frame();
    tap(13);  // Enter: the song again
    auto s = std::dynamic_pointer_cast<PlayState>(FlxG::get_state());
    ASSERT_TRUE(s) << "the edited chart plays";
    untilBuilt(s);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_TRUE(FlxG::mouse->get_visible()) << "left as the editor left it";
    // Read back where the pointer is: the picture differs from one with the pointer hidden.
    FlxG::get_stage()->setMousePosition(640, 360);
    frame();
    const auto shown = picture();
    screencheck::savePicture(shown, 1280, 720, "song-after-editor");
    FlxG::mouse->set_visible(false);
    frame();
    const auto withoutPointer = picture();
    FlxG::mouse->set_visible(true);
    size_t pointer = 0;
    for (int y = 355; y < 400; ++y)
        for (int x = 635; x < 670; ++x)
            pointer += shown[static_cast<size_t>(y) * 1280 + static_cast<size_t>(x)] !=
                       withoutPointer[static_cast<size_t>(y) * 1280 + static_cast<size_t>(x)];
    EXPECT_GT(pointer, 30u) << "the pointer is seen";

    for (int i = 0; i < 200 && !s->startedCountdown; ++i) frame();
    for (int i = 0; i < 60; ++i) frame();
    tap(13);  // Enter: the pause menu
    ASSERT_TRUE(s->subState) << "paused";
    for (int i = 0; i < 60; ++i) frame();
    const auto paused = picture();
    screencheck::savePicture(paused, 1280, 720, "pause-after-editor");
    EXPECT_EQ(SongSession::current().SONG.get("song").stringOr(""), content::songFolder(title));
    auto all = screencheck::texts(*s);
    // The pause menu's first text, top right, is its header.
    const screencheck::Text* header = nullptr;
    for (const auto& t : all)
        if (t.layer == 1 && !header) header = &t;
    ASSERT_TRUE(header) << "the pause header";
    EXPECT_EQ(header->name, content::songFolder(title));
    EXPECT_TRUE(header->bounds.inside({640, 0, 1280, 120}, 0)) << header->bounds;
}

}  // namespace

// The edition's backstage room fills the whole view at the song's zoom wherever the camera
// goes: on the singers each stage opens with and on every character its scripted moments swap
// in, each at the point the swap puts it (the characters themselves hidden).
TEST_F(SceneRender, EditionStagesCoverTheViewAtEveryCameraTarget) {
    struct Swap {
        const char* key;
        double dx, dy;  // from the role's base point
    };
    struct Case {
        const char* stage;
        const char* player;
        const char* opponent;
        const char* girlfriend;
        std::vector<Swap> opponents, players;
    };
    namespace role = content::role;
    const Case cases[] = {
        {"brillroom",
         "bf",
         "brillwonder",
         "gfspeaker",
         {{"brillcop-record", -1400, 670},
          {"brill-piano", -700, 670},
          {"brill3-1", -600, 800},
          {"brill3-2", -600, 800},
          {"brill3-3", -600, 800},
          {"brillgiveup", -1800, 700}},
         {{"bfgettingabuse", 200, 600}, {"bfconfused", 200, 600}, {"bfmad", 200, 600}}},
        {"brillroomfight",
         "bf",
         "brillmic",
         "gf-table",
         {{"brillstop", -600, 800},
          {"brillprethrow", -800, 780},
          {"brill-piano", -700, 670},
          {"brillgetmic", -800, 770},
          {"brilltaunt", -600, 800},
          {"brillhurt", -600, 800},
          {"brillded", -600, 1000}},
         {{"bfmichit", -490, 400},
          {"bforaed", 200, 600},
          {"bfguard", 200, 600},
          {"bfgot", 50, 600},
          {"bfattack", 0, 600},
          {"bfgot2", -200, 600},
          {"bfpreatk", 170, 600},
          {"bfno", 200, 600},
          {"bfrevage", 200, 600}}},
        {"mirlroom",
         "bfdark",
         "mirl",
         "gf",
         {{"mirelsoul", 0, 800},
          {role::kEditionSoul.data(), 0, 800},
          {role::kNumberedForms[0].data(), 0, 800},
          {role::kNumberedForms[2].data(), 0, 800},
          {role::kEditionAttack.data(), 0, 800},
          {"mireldying", 0, 800}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        PlayState::resetStatics();
        SongSession::current().SONG = chart("Edition", 120, {{true, {}}});
        SongSession::current().SONG.set("stage", std::string(c.stage));
        SongSession::current().SONG.set("player1", std::string(c.player));
        SongSession::current().SONG.set("player2", std::string(c.opponent));
        SongSession::current().SONG.set("gfVersion", std::string(c.girlfriend));
        auto s = play();
        // Where the camera looks for a turn of each side (the section frame's rules).
        std::vector<std::pair<std::string, flixel::math::FlxPointPtr>> targets;
        auto opponentTarget = [&](Character& d) {
            auto m = d.getMidpoint();
            const bool below = d.curCharacter == "mirelsoul" || d.curCharacter == role::kEditionSoul ||
                               d.curCharacter.starts_with("shade");
            m->set(m->get_x() + (below ? 300 : 150), m->get_y() + (below ? 100 : -100));
            targets.emplace_back(d.curCharacter, m);
        };
        auto playerTarget = [&](Character& b) {
            auto m = b.getMidpoint();
            m->set(m->get_x() - 100,
                   m->get_y() - (SongSession::current().curStage == "brillroom" ? 200 : 100));
            targets.emplace_back(b.curCharacter, m);
        };
        opponentTarget(*SongSession::current().dadSprite);
        playerTarget(*SongSession::current().boyfriendSprite);
        for (const Swap& w : c.opponents) {
            Character d(100 + w.dx, 100 + w.dy, std::string(w.key), false);
            opponentTarget(d);
        }
        for (const Swap& w : c.players) {
            Boyfriend b(770 + w.dx, 450 + w.dy, std::string(w.key));
            playerTarget(b);
        }
        for (const auto& who : {std::shared_ptr<flixel::FlxSprite>(SongSession::current().boyfriendSprite),
                                std::shared_ptr<flixel::FlxSprite>(SongSession::current().dadSprite),
                                std::shared_ptr<flixel::FlxSprite>(SongSession::current().gfSprite)})
            who->set_visible(false);
        s->camHUD->set_visible(false);  // its texts have black borders
        if (flixel::FlxG::mouse) flixel::FlxG::mouse->set_visible(false);
        const uint32_t background = s->camGame->bgColor;
        s->camGame->set_zoom(s->defaultCamZoom);
        for (const auto& [who, at] : targets) {
            SCOPED_TRACE(who);
            s->camGame->focusOn(at);
            const auto p = picture();
            size_t bare = 0, first = 0;
            for (size_t i = 0; i < p.size(); ++i)
                if (p[i] == background && !bare++) first = i;
            EXPECT_EQ(bare, 0u) << "the view at (" << at->get_x() << ", " << at->get_y()
                                << ") shows the camera's background, first at (" << first % 1280 << ", "
                                << first / 1280 << ")";
        }
        flixel::FlxG::switchState(std::make_shared<RecordingState>("between"));
        frame();
    }
}
