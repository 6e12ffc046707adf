/*
 * Plays the beat demo against a generated tone and checks its tempo, its beat count and the fade
 * to the next screen. Sound and game are stepped together, 17 ms at a time, so the beats do not
 * depend on real time. The track must be registered before the state that plays it starts.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Conductor.h"
#include "demo/BeatDemoState.h"
#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/addons/transition/Transition.h"
#include "engine/core/GameFixture.h"
#include "engine/system/sound/SoundFixture.h"

using flixel::FlxG;

namespace {

class BeatDemoTest : public SoundFixture {
protected:
    void TearDown() override {
        flixel::addons::transition::FlxTransitionableState::resetDefaults();
        Conductor::reset();
        SoundFixture::TearDown();
    }
};

// The demo screen follows its click track: the square bumps on each beat, and after eight beats
// the screen fades out to the next one.
TEST_F(BeatDemoTest, SquareBumpsOnTheBeatAndTheScreenFadesToTheNext) {
    musics["assets/music/demo-beat.ogg"] = tone(8000, 0.5, platform::Sound::Mode::Stream);
    GameFixture f;
    f.start(60, 60);
    f.frame(17);
    auto first = BeatDemoState::make();
    FlxG::switchState(first);
    // The switch takes effect in the next frame, so the state is compared after it.
    f.frame(17);
    ASSERT_EQ(FlxG::get_state(), first);
    EXPECT_EQ(Conductor::bpm, 120);

    bool bumped = false;
    bool fading = false;
    int ms = 0;
    while (ms < 6000 && FlxG::get_state() == first) {
        render(17);
        f.frame(17);
        ms += 17;
        if (first->curBeat >= 1 && !bumped) bumped = true;
        // The flag stays set because the transition is gone once the loop has ended.
        if (std::dynamic_pointer_cast<flixel::addons::transition::Transition>(first->subState)) fading = true;
    }
    EXPECT_TRUE(bumped);
    EXPECT_TRUE(fading) << "the switch went through the out-transition";
    EXPECT_NE(FlxG::get_state(), first);
    EXPECT_TRUE(std::dynamic_pointer_cast<BeatDemoState>(FlxG::get_state()));
    // At 120 bpm a beat lasts 60000 / 120 = 500 ms, so eight take 4000 ms; the upper bound leaves
    // 1000 ms for the fade.
    EXPECT_GE(ms, 4000) << "eight beats at 120 bpm";
    EXPECT_LE(ms, 5000);
}

}  // namespace
