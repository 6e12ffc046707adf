/*
 * Checks that firing a button event runs its callback before starting the sound, and that
 * destroying it drops both and stops playback.
 */
#include "engine/ui/FlxButtonEvent.h"
#include "tests/engine/system/sound/SoundFixture.h"

using flixel::ui::FlxButtonEvent;

namespace {
using ButtonEventTest = SoundFixture;
}

TEST_F(ButtonEventTest, FireCallsBackThenPlaysItsSoundFromTheStart) {
    std::vector<std::string> log;
    auto sound = loaded(tone(500));
    FlxButtonEvent event([&] { log.push_back(sound->get_playing() ? "call while playing" : "call"); }, sound);
    event.fire();
    EXPECT_TRUE(sound->get_playing());
    // Moves playback past 150, so a time below 1 after the second fire can only come from a
    // restart.
    render(200);
    sound->update(1.0 / 60);
    EXPECT_GT(sound->get_time(), 150);
    event.fire();  // restarts
    sound->update(0);
    EXPECT_LT(sound->get_time(), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"call", "call while playing"}));
    event.destroy();
    EXPECT_FALSE(event.callback);
    EXPECT_FALSE(event.sound);
    EXPECT_FALSE(sound->get_playing());
    FlxButtonEvent empty;
    empty.fire();  // nothing set: nothing happens
}
