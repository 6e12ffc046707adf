/*
 * Clicks through the gallery screen and checks what each click sets off: a link handed to the URL
 * opener, or a story started with its playlist, difficulty and score held in PlayState's statics.
 * The fixture swaps the URL opener for one that records addresses, so no browser opens. A start is
 * delayed by about a second, so tests step the clock to either side of that moment. The addresses,
 * the cursor's enabled flag and the video handler's bitmap outlive a screen, which is why they are
 * reset around the tests.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "content/ContentTable.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/input/mouse/FlxMouse.h"
#include "menus/MainMenuState.h"
#include "menus/Youtube.h"
#include "platform/app/Lib.h"
#include "platform/display/Stage.h"
#include "platform/events/EventDispatcher.h"
#include "platform/events/MouseEvent.h"
#include "play/PlayState.h"
#include "support/Patience.h"
#include "tests/source/menus/ScreenFixture.h"
#include "video/MP4Handler.h"
#include "video/VlcBitmap.h"

using flixel::FlxG;

namespace {

class YoutubeTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // The address table is static and one test overwrites it, so it is reset both before and
        // after.
        Youtube::resetLinks();
        platform::Lib::setUrlOpener([this](const std::string& url, const std::string&) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        Youtube::resetLinks();
        // Starting a story disables the mouse, and a test may end in that condition.
        if (FlxG::mouse) FlxG::mouse->enabled = true;
        MP4Handler::resetStatics();
        ScreenFixture::TearDown();
    }

    std::shared_ptr<Youtube> open() { return show(std::make_shared<Youtube>()); }
    // Clicks inside the card, 150 right and 30 down from its top left corner.
    void clickCard(size_t i) { click(Youtube::kCards[i].x + 150, Youtube::kCards[i].y + 30); }

    // Addresses in the order they were asked for; tests clear it to look at one click alone.
    std::vector<std::string> opened;
};

TEST_F(YoutubeTest, BoxAndCardsSitAtTheirPlacesWithTheCursorShown) {
    auto s = open();
    look("gallery");
    EXPECT_TRUE(FlxG::mouse->get_visible());
    EXPECT_FALSE(FlxG::autoPause) << "the handler made with the screen keeps the game running";
    // Background, box and eight cards. This is an ASSERT because the lines below index into the
    // list.
    ASSERT_EQ(s->members.size(), 10u);
    EXPECT_EQ(s->members[0], s->bg);
    EXPECT_DOUBLE_EQ(s->bg->get_width(), FlxG::width);
    EXPECT_EQ(s->members[1], s->click);
    EXPECT_EQ(s->click->x, 65);
    EXPECT_EQ(s->click->y, 120);
    // Field 7 is made (and drawn) before field 6.
    const size_t order[8] = {0, 1, 2, 3, 4, 6, 5, 7};
    // k is the drawing position and i the card: k = 5 gives i = 6, so members[7] has to be
    // cards[6].
    for (size_t k = 0; k < 8; ++k) {
        const size_t i = order[k];
        SCOPED_TRACE(std::string(Youtube::kCards[i].prefix));
        const auto& card = s->cards[i];
        EXPECT_EQ(s->members[2 + k], card);
        EXPECT_EQ(card->x, Youtube::kCards[i].x);
        EXPECT_EQ(card->y, Youtube::kCards[i].y);
        ASSERT_TRUE(card->animation->get_curAnim());
        EXPECT_EQ(card->animation->get_name(), "idle");
        EXPECT_GT(card->get_width(), 100);
        EXPECT_LE(card->y + card->get_height(), 720);
    }
    EXPECT_LE(s->click->x + s->click->get_width(), 930) << "the box stays clear of the cards";
}

TEST_F(YoutubeTest, LinkCardsOpenTheirAddressesAndEmptyOnesNothing) {
    for (size_t i = 0; i < 7; ++i)
        Youtube::videoAddresses[i] = "https://videos.example/" + std::to_string(i + 1);
    auto s = open();
    // Card 0 starts the bonus song instead of a link. A card's link number counts from 1, so link
    // 4 reads videoAddresses[3].
    for (size_t i = 1; i < 8; ++i) {
        opened.clear();
        clickCard(i);
        ASSERT_EQ(opened.size(), 1u) << Youtube::kCards[i].prefix;
        EXPECT_EQ(opened[0], "https://videos.example/" + std::to_string(Youtube::kCards[i].link));
    }
    // Changed while the screen is open: the address is looked up at the click, not when the screen
    // is made.
    Youtube::videoAddresses[3] = "";
    opened.clear();
    clickCard(4);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(FlxG::get_state(), s) << "the gallery stays open";
}

TEST_F(YoutubeTest, TheBoxStartsTheStoryAtHardAfterASecondAndTheIntro) {
    // Nonzero values, so that the reset to 0 shows.
    PlayState::campaignScore = 900;
    PlayState::storyWeek = 3;
    auto s = open();
    click(400, 300);
    EXPECT_FALSE(FlxG::mouse->get_visible());
    EXPECT_FALSE(FlxG::mouse->enabled);
    EXPECT_TRUE(PlayState::isStoryMode);
    EXPECT_TRUE(PlayState::quillonthingidk);
    const std::vector<std::string> story(content::kEditionStory.begin(), content::kEditionStory.end());
    EXPECT_EQ(PlayState::storyPlaylist, story);
    EXPECT_EQ(PlayState::storyDifficulty, 2);
    EXPECT_EQ(PlayState::storyWeek, 0);
    EXPECT_EQ(PlayState::campaignScore, 0);
    // The first chart is loaded at the click itself, before the delay begins.
    EXPECT_EQ(PlayState::SONG.get("song").stringOr(""), story[0]);
    // 0.9 s and then 0.2 s more bracket the one second delay: nothing at 0.9, the video at 1.1.
    seconds(0.9);
    EXPECT_FALSE(s->isCutscene);
    EXPECT_FALSE(MP4Handler::vlcBitmap);
    seconds(0.2);
    EXPECT_TRUE(s->isCutscene);
    EXPECT_TRUE(logged("assets/videos/intro.mp4"));
    EXPECT_EQ(std::find(s->members.begin(), s->members.end(), s->click), s->members.end())
        << "the box is taken off";
    // libvlc decodes in real time: the intro's scene is shown a while, then it ends (as a skip
    // would end it; the video tests press Enter).
    ASSERT_TRUE(MP4Handler::vlcBitmap);
    // Held locally, so the later steps use this bitmap whatever the static points to by then.
    const auto b = MP4Handler::vlcBitmap;
    size_t colours = 0;
    // One game frame: the clock moves by 17 ms and the enter frame event runs the updates. Both
    // waits below use it to keep the game going.
    const auto frame = [] {
        platform::Lib::advanceClock(17);
        platform::EventDispatcher::broadcastEnterFrame();
    };
    ASSERT_TRUE(testsupport::waitUntil([&] { return b->isPlaying && b->getTime() > 1500; }, frame,
                                       std::chrono::milliseconds(10)));
    ASSERT_TRUE(b->bitmapData);
    EXPECT_EQ(b->bitmapData->width(), 640);
    const auto* px = b->bitmapData->pixels();
    // Counts distinct pixel values; a blank or flat picture would give very few.
    colours =
        std::set<uint32_t>(px, px + size_t(b->bitmapData->width()) * size_t(b->bitmapData->height())).size();
    EXPECT_GT(colours, 200u) << "the intro's scene is on show";
    EXPECT_FALSE(std::dynamic_pointer_cast<PlayState>(FlxG::get_state()))
        << "the intro runs longer than that";
    // Calling the completion callback by hand ends the video without playing it through.
    if (b->onComplete) b->onComplete();
    EXPECT_TRUE(testsupport::waitUntil(
        [] { return std::dynamic_pointer_cast<PlayState>(FlxG::get_state()) != nullptr; }, frame,
        std::chrono::milliseconds(5)))
        << "then the first song";
}

TEST_F(YoutubeTest, TheBonusCardStartsTheBonusSongWithoutAVideo) {
    auto s = open();
    clickCard(0);
    EXPECT_EQ(PlayState::storyPlaylist, std::vector<std::string>{std::string(content::kBonusSong)});
    EXPECT_EQ(PlayState::storyDifficulty, 2);
    seconds(1.1);
    // The song follows the same delay, but with no video between.
    EXPECT_TRUE(std::dynamic_pointer_cast<PlayState>(FlxG::get_state()));
    EXPECT_FALSE(logged("assets/videos/"));
    EXPECT_EQ(Paths::currentLevel.value_or(""), "week0");
}

TEST_F(YoutubeTest, EscapeWithinTheSecondDropsTheStartAndKeepsTheCursorHidden) {
    open();
    click(400, 300);
    press(ESCAPE);
    EXPECT_TRUE(std::dynamic_pointer_cast<MainMenuState>(FlxG::get_state()));
    EXPECT_FALSE(FlxG::mouse->get_visible());
    EXPECT_TRUE(FlxG::mouse->enabled);
    // Longer than the delay, so a start that survived the change of state would have fired by now.
    seconds(1.2);
    EXPECT_TRUE(std::dynamic_pointer_cast<MainMenuState>(FlxG::get_state())) << "the pending start is gone";
    EXPECT_TRUE(PlayState::quillonthingidk) << "the statics already set stay set";
}

TEST_F(YoutubeTest, AStoryWhoseChartIsMissingKeepsTheGallery) {
    auto s = open();
    // A marker value: it stays only if the chart is tried before the playlist is replaced.
    PlayState::storyPlaylist = {"kept"};
    EXPECT_FALSE(s->startStory({"No Such Song"}, &Youtube::startBonusSong));
    EXPECT_TRUE(logged("Cannot load the chart "));
    EXPECT_EQ(PlayState::storyPlaylist, std::vector<std::string>{"kept"});
    EXPECT_FALSE(PlayState::quillonthingidk);
    EXPECT_TRUE(FlxG::mouse->get_visible());
    EXPECT_TRUE(FlxG::mouse->enabled);
    seconds(1.2);
    EXPECT_EQ(FlxG::get_state(), s);
}

}  // namespace
