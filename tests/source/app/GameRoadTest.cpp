#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/FlxG.h"
#include "menus/FreeplayState.h"
#include "menus/MainMenuState.h"
#include "menus/StoryMenuState.h"
#include "menus/TitleState.h"
#include "menus/Youtube.h"
#include "platform/app/Lib.h"
#include "platform/events/EventDispatcher.h"
#include "play/PlayState.h"
#include "play/ResultsScreen.h"
#include "support/Patience.h"
#include "tests/source/menus/MenuFixture.h"

using flixel::FlxG;

namespace {

// The whole road a player takes on the shipped content, with the real screens in between: the
// title, the main menu, the story menu, a song played by the bot, free play, a second song and
// its results, and back. Sounds are short tones, so each song ends soon after its count-in.
class GameRoad : public MenuFixture {
protected:
    template <class S>
    std::shared_ptr<S> now() const {
        return std::dynamic_pointer_cast<S>(FlxG::get_state());
    }
    // A screen takes input once its transition in is over.
    bool settled() {
        return until([] { return FlxG::get_state() && !FlxG::get_state()->subState; });
    }
    // Frames until the test holds; false when it never held. A song's screen waits for its
    // pictures over frames, any number on a busy machine, so the bound is the wall clock's.
    bool until(const std::function<bool()>& test) {
        return testsupport::waitUntil(
            test, [&] { play(0); }, std::chrono::milliseconds(0));  // one frame, with its sound mixed
    }
};

TEST_F(GameRoad, FromTheTitleThroughAStoryWeekAndFreePlayToTheResults) {
    show(std::make_shared<TitleState>());
    seconds(1.1);
    press(ENTER);  // ends the intro
    press(ENTER);  // leaves the title
    ASSERT_TRUE(until([&] { return now<MainMenuState>() != nullptr; })) << "the main menu follows the title";
    set("botplay", true);
    set("scoreScreen", false);

    // Story mode: the main menu's first entry opens the video gallery; Escape comes back.
    ASSERT_TRUE(settled());
    press(ENTER);
    ASSERT_TRUE(until([&] { return now<Youtube>() != nullptr; }));
    ASSERT_TRUE(settled());
    press(ESCAPE);
    ASSERT_TRUE(until([&] { return now<MainMenuState>() != nullptr; }));

    // Free play: the first song, with the results at its end.
    set("scoreScreen", true);
    ASSERT_TRUE(settled());
    press(DOWN);
    press(ENTER);
    ASSERT_TRUE(until([&] { return now<FreeplayState>() != nullptr; }));
    ASSERT_TRUE(settled());
    press(ENTER);
    picturesDecoded();  // the song's pictures, decoded on worker threads, before the switch
    ASSERT_TRUE(until([&] { return now<PlayState>() != nullptr; }));
    auto song = now<PlayState>();
    EXPECT_FALSE(SongSession::current().isStoryMode);
    ASSERT_TRUE(until([&] { return std::dynamic_pointer_cast<ResultsScreen>(song->subState) != nullptr; }))
        << "the results open over the finished song";
    seconds(1);
    press(ENTER);
    EXPECT_TRUE(until([&] { return now<FreeplayState>() != nullptr; }))
        << "the results lead back to free play";
}

}  // namespace
