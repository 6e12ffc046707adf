#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "chart/Song.h"
#include "content/ContentTable.h"
#include "content/Paths.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/math/FlxRandom.h"
#include "engine/text/FlxText.h"
#include "platform/app/HeadlessStage.h"
#include "platform/app/Lib.h"
#include "play/SongHud.h"  // complete type: the HUD read by member
#include "scoring/Highscore.h"
#include "scripting/ModchartState.h"
#include "source/play/SongFixture.h"
#include "support/Patience.h"
#include "tests/source/ScreenCheck.h"
#include "video/GlobalVideo.h"
#include "video/WebmHandler.h"
#include "video/WebmPlayer.h"

using flixel::FlxG;

namespace {

// A seed with which the stage strikes on a beat soon after the clip has started.
constexpr int32_t kStrikeSeed = 1;

// The shipped modchart starts a background video: the holder is emptied before and after.
class ShippedModchartTest : public SongFixture {
protected:
    void SetUp() override {
        SongFixture::SetUp();
        GlobalVideo::reset();
    }
    void TearDown() override {
        SongFixture::TearDown();
        GlobalVideo::reset();
    }
    // The song with the shipped modchart, at its normal difficulty, played by the bot.
    void chooseLumenPlayedByTheBot() {
        const char* title = "Lumen";
        loadLibraries({"week2"});
        Paths::setCurrentLevel("week2");
        SongSession::current().SONG =
            Song::loadFromJson(Highscore::formatSong(content::scoreKey(title), 1), title);
        setSaved("botplay", true);
    }
};

// The shipped song with a modchart shows its glow behind the singers after the first bars, then
// starts its background video, pulses the cameras on the bars and moves the strum arrows, without
// a script error.
TEST_F(ShippedModchartTest, LumenPlaysItsModchart) {
    chooseLumenPlayedByTheBot();
    auto s = play();
    ASSERT_TRUE(s->executeModchart);
    auto* lua = dynamic_cast<ModchartState*>(SongSession::current().luaModchart.get());
    ASSERT_NE(lua, nullptr);
    ASSERT_TRUE(lua->isOpen());
    EXPECT_TRUE(ModchartState::luaSprites.empty());

    const double strumY = PlayState::strumLineNotes->members[0]->y;
    bool zoomed = false, swayed = false, spun = false;
    for (int i = 0; i < 2000 && Conductor::songPosition < Conductor::crochet * 22; ++i) {
        frameOf(50);
        zoomed |= s->camHUD->zoom > 1.001;
        swayed |= PlayState::strumLineNotes->members[0]->y != strumY;
        spun |= PlayState::strumLineNotes->members[5]->angle != 0;
    }
    ASSERT_GE(Conductor::songPosition, Conductor::crochet * 22);
    EXPECT_TRUE(lua->isOpen());
    EXPECT_EQ(lua->firstError(), "");
    EXPECT_TRUE(zoomed);
    EXPECT_TRUE(swayed);
    EXPECT_TRUE(spun);
    ASSERT_TRUE(ModchartState::luaSprites.count("glow"));
    const auto glow = ModchartState::luaSprites.at("glow");
    EXPECT_GT(glow->alpha, 0.5);
    ASSERT_NE(s->videoSprite, nullptr);

    // The video and the glow sit behind the girlfriend.
    const auto at = [&](const flixel::FlxBasic* o) {
        for (size_t i = 0; i < s->members.size(); ++i)
            if (s->members[i].get() == o) return static_cast<int32_t>(i);
        return -1;
    };
    EXPECT_LT(at(glow.get()), at(SongSession::current().gfSprite.get()));
    EXPECT_LT(at(s->videoSprite.get()), at(SongSession::current().gfSprite.get()));
    EXPECT_GE(at(s->videoSprite.get()), 0);
}

// The same song as the window shows it at 1280 x 720, while its background video plays: a frame
// with the video differs from the same frame without it over a good part of the window.
class LumenRenderTest : public ShippedModchartTest {
protected:
    void SetUp() override {
        headless = std::make_unique<platform::HeadlessStage>(1280, 720);
        headless->stage().addChild(platform::Lib::current());
        ShippedModchartTest::SetUp();
    }
    void TearDown() override {
        ShippedModchartTest::TearDown();
        game.stage->addChild(platform::Lib::current());
        headless.reset();
    }
    // A frame of the game, then the display frame's step of the video player (the window's frame
    // loop raises "enterFrame" on it; the test's frames reach the game alone).
    void frameAndVideo(int32_t ms) {
        frameOf(ms);
        if (PlayState::webmHandler && PlayState::webmHandler->webm)
            PlayState::webmHandler->webm->onSpriteEnterFrame();
    }
    std::vector<uint32_t> picture() {
        game.game->draw();
        return headless->render();
    }
    std::unique_ptr<platform::HeadlessStage> headless;
};

TEST_F(LumenRenderTest, TheBackgroundVideoIsSeenWhileItPlays) {
    chooseLumenPlayedByTheBot();
    auto s = play();
    // The video starts on beat 8; two seconds into it, then one and two more.
    for (int i = 0; i < 4000 && !s->videoSprite; ++i) frameAndVideo(20);
    for (int i = 0; i < 100; ++i) frameAndVideo(20);
    ASSERT_FALSE(s->removedVideo) << "the clip still plays";
    for (int shot = 0; shot < 3; ++shot) {
        SCOPED_TRACE(shot);
        // Where the video lies on the window: it changes a good part of that, and nothing else.
        // The video's newest picture reaches the screen through an upload a worker prepares: the
        // picture is drawn again, with the clock held, until it shows there.
        std::vector<uint32_t> with, without;
        screencheck::Rect shownAt{0, 0, 0, 0};
        size_t differ = 0, outside = 0;
        const auto look = [&] {
            with = picture();
            s->videoSprite->set_visible(false);
            without = picture();
            s->videoSprite->set_visible(true);
            shownAt = screencheck::spriteBounds(*s->videoSprite);
            differ = outside = 0;
            for (int y = 0; y < 720; ++y)
                for (int x = 0; x < 1280; ++x) {
                    const size_t i = static_cast<size_t>(y) * 1280 + static_cast<size_t>(x);
                    int most = 0;
                    for (int shift : {0, 8, 16})
                        most = std::max(most, std::abs(static_cast<int>((with[i] >> shift) & 0xFF) -
                                                       static_cast<int>((without[i] >> shift) & 0xFF)));
                    if (most <= 24) continue;
                    ++differ;
                    outside += !screencheck::Rect{x + 0.0, y + 0.0, x + 1.0, y + 1.0}.inside(shownAt, 1);
                }
            return differ > with.size() / 20;
        };
        testsupport::waitUntil(
            look, [] {}, std::chrono::milliseconds(5));
        screencheck::savePicture(with, 1280, 720, "lumen-video-" + std::to_string(shot));
        screencheck::savePicture(without, 1280, 720, "lumen-no-video-" + std::to_string(shot));
        const screencheck::Rect window{0, 0, 1280, 720};
        ASSERT_TRUE(shownAt.meets(window)) << "the video at " << shownAt;
        EXPECT_GT(differ, with.size() / 20) << "pixels the video changes, in " << shownAt;
        EXPECT_EQ(outside, 0u);
        for (int i = 0; i < 50; ++i) frameAndVideo(20);
    }
}

// A strike of lightning lights the house, and the part of it that the clip covers with it: at the
// strike's brightest the window shows there what it shows without the clip (the lit house), and
// once the strike is over the clip is seen again.
TEST_F(LumenRenderTest, ALightningStrikeLightsTheHouseOverTheClipToo) {
    chooseLumenPlayedByTheBot();
    // No strike but the test's own: the stage strikes at random with distractions on.
    setSaved("distractions", false);
    auto s = play();
    for (int i = 0; i < 4000 && !s->videoSprite; ++i) frameAndVideo(20);
    for (int i = 0; i < 100; ++i) frameAndVideo(20);
    ASSERT_FALSE(s->removedVideo) << "the clip still plays";
    const auto shownAt = screencheck::spriteBounds(*s->videoSprite);
    // Pixels of the clip's place on the window where the two pictures differ plainly.
    const auto differing = [&](const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        size_t n = 0;
        for (int y = std::max(0, int(shownAt.y0)); y < std::min(720, int(shownAt.y1)); ++y)
            for (int x = std::max(0, int(shownAt.x0)); x < std::min(1280, int(shownAt.x1)); ++x) {
                const size_t i = static_cast<size_t>(y) * 1280 + static_cast<size_t>(x);
                int most = 0;
                for (int shift : {0, 8, 16})
                    most = std::max(most, std::abs(static_cast<int>((a[i] >> shift) & 0xFF) -
                                                   static_cast<int>((b[i] >> shift) & 0xFF)));
                n += most > 24;
            }
        return n;
    };
    const auto withAndWithout = [&](const std::string& name) {
        auto with = picture();
        s->videoSprite->set_visible(false);
        auto without = picture();
        s->videoSprite->set_visible(true);
        screencheck::savePicture(with, 1280, 720, "lumen-" + name);
        return std::make_pair(with, without);
    };
    const double area = std::max(1.0, (std::min(1280.0, shownAt.x1) - std::max(0.0, shownAt.x0)) *
                                          (std::min(720.0, shownAt.y1) - std::max(0.0, shownAt.y0)));

    s->stage().lightningStrike();
    frameAndVideo(20);  // the strike's first frame, its brightest
    const auto [lit, litHouse] = withAndWithout("strike");
    EXPECT_LT(differing(lit, litHouse), area / 100) << "the lit house shows over the clip at " << shownAt;

    for (int i = 0; i < 25; ++i) frameAndVideo(20);  // the strike is over
    const auto [after, house] = withAndWithout("after-strike");
    EXPECT_GT(differing(after, house), area / 20) << "the clip is seen again";
}

// Every frame of a strike of lightning lights the house with no edge: in a band along the inside of
// the clip's place, where the clip meets the house, the window shows what the house alone shows
// there. So for a strike the stage makes on a beat and one made between frames while the clip
// plays, and for one after the clip is over.
TEST_F(LumenRenderTest, EveryFrameOfAStrikeLightsTheWholeHouseWithNoEdge) {
    chooseLumenPlayedByTheBot();
    setSaved("distractions", true);
    auto s = play();
    for (int i = 0; i < 4000 && !s->videoSprite; ++i) frameAndVideo(20);
    ASSERT_TRUE(s->videoSprite);
    // Pixels of the band that differ plainly from the house alone, and the band's size.
    const auto edge = [&] {
        const auto box = screencheck::spriteBounds(*s->videoSprite);
        const auto with = picture();
        const bool shown = s->videoSprite->visible;
        s->videoSprite->set_visible(false);
        const auto house = picture();
        s->videoSprite->set_visible(shown);
        size_t band = 0, differ = 0;
        for (int y = std::max(0, int(box.y0)); y < std::min(720, int(box.y1)); ++y)
            for (int x = std::max(0, int(box.x0)); x < std::min(1280, int(box.x1)); ++x) {
                const double in = std::min({x - box.x0, box.x1 - 1 - x, y - box.y0, box.y1 - 1 - y});
                if (in < 2 || in > 12) continue;
                ++band;
                const size_t i = static_cast<size_t>(y) * 1280 + static_cast<size_t>(x);
                int most = 0;
                for (int shift : {0, 8, 16})
                    most = std::max(most, std::abs(static_cast<int>((with[i] >> shift) & 0xFF) -
                                                   static_cast<int>((house[i] >> shift) & 0xFF)));
                differ += most > 24;
            }
        return std::make_pair(differ, band);
    };
    // From the strike's own frame on, through its seven frames of light and past them.
    const auto followStrike = [&](const std::string& what) {
        for (int f = 0; f < 16; ++f) {
            const auto [differ, band] = edge();
            ASSERT_GT(band, 1000u) << what;
            EXPECT_LT(differ, band / 50) << what << ", " << f * 20 << " ms after the strike";
            frameAndVideo(20);
        }
    };
    const auto strikes = [&] { return s->stage().lightningStrikeBeat; };

    // Strikes on any beat from now on, the draw made as the stage makes it.
    flixel::FlxG::random->set_initialSeed(kStrikeSeed);
    s->stage().lightningStrikeBeat = s->curBeat;
    s->stage().lightningOffset = 0;
    const int32_t before = strikes();
    for (int i = 0; i < 4000 && strikes() == before && !s->removedVideo; ++i) frameAndVideo(20);
    ASSERT_NE(strikes(), before) << "no strike came on a beat while the clip played";
    ASSERT_FALSE(s->removedVideo) << "no strike came on a beat while the clip played";
    followStrike("a strike on a beat, over the clip");
    s->stage().lightningOffset = 1000;  // the stage's own strikes wait now

    // A strike is told by its beat: the next one comes on a later beat, as the stage's do.
    for (int i = 0; i < 100 && s->curBeat <= strikes(); ++i) frameAndVideo(20);
    ASSERT_FALSE(s->removedVideo);
    s->stage().lightningStrike();
    frameAndVideo(20);
    followStrike("a strike between frames, over the clip");

    for (int i = 0; i < 4000 && !s->removedVideo; ++i) frameAndVideo(20);
    ASSERT_TRUE(s->removedVideo) << "the clip ended";
    s->stage().lightningStrike();
    frameAndVideo(20);
    followStrike("a strike after the clip");
}

// With downscroll the BOTPLAY label stands over the stage, drawn by the game camera. The script's
// clip and sprite behind the singers put some of them after it in the drawing order, but not the
// girlfriend on the speakers behind it, and none covers it: in the label's box the picture is the
// same with everything drawn after it hidden.
TEST_F(LumenRenderTest, WithDownscrollTheBotplayLabelIsWhole) {
    chooseLumenPlayedByTheBot();
    setSaved("downscroll", true);
    auto s = play();
    for (int i = 0; i < 6000 && !ModchartState::luaSprites.count("glow"); ++i) frameAndVideo(20);
    ASSERT_TRUE(ModchartState::luaSprites.count("glow")) << "the script made its sprites";
    const auto label = s->hud().botPlayState;
    ASSERT_TRUE(label);
    const auto at = [&](const flixel::FlxBasic* o) {
        for (size_t i = 0; i < s->members.size(); ++i)
            if (s->members[i].get() == o) return static_cast<int32_t>(i);
        return -1;
    };
    ASSERT_GE(at(label.get()), 0);
    // The singer on the speakers stands behind the label's place on the screen.
    EXPECT_LT(at(SongSession::current().gfSprite.get()), at(label.get()));
    for (int shot = 0; shot < 6; ++shot) {
        SCOPED_TRACE(shot);
        const auto box = screencheck::inkBounds(*label);
        const auto with = picture();
        screencheck::savePicture(with, 1280, 720, "lumen-botplay-" + std::to_string(shot));
        std::vector<std::shared_ptr<flixel::FlxBasic>> after;
        for (size_t i = static_cast<size_t>(at(label.get())) + 1; i < s->members.size(); ++i)
            if (s->members[i] && s->members[i]->visible) after.push_back(s->members[i]);
        for (const auto& m : after) m->set_visible(false);
        const auto alone = picture();
        for (const auto& m : after) m->set_visible(true);
        size_t differ = 0;
        for (int y = std::max(0, int(box.y0)); y < std::min(720, int(box.y1) + 1); ++y)
            for (int x = std::max(0, int(box.x0)); x < std::min(1280, int(box.x1) + 1); ++x) {
                const size_t i = static_cast<size_t>(y) * 1280 + static_cast<size_t>(x);
                differ += with[i] != alone[i];
            }
        EXPECT_EQ(differ, 0u) << "covered in the label's box " << box;
        for (int i = 0; i < 25; ++i) frameAndVideo(20);
    }
}

}  // namespace
