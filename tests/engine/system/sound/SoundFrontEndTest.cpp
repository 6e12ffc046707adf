/*
 * Checks the sound front end's playback, pausing, volume, key handling and saved preferences
 * against a mixer whose clock moves only when a test renders. The fixture registers short tones
 * under asset keys, then tests play them by key through the shared front end. Rendering advances
 * the sound, while a separate step runs the front end's own update, so tests that depend on both
 * call them in that order. Key tests put a keyboard into the global slot first, because the step
 * reads key state from there.
 */
#include <unistd.h>

#include <cmath>

#include "SoundFixture.h"
#include "engine/group/FlxGroup.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/util/FlxSave.h"
#include "platform/Dynamic.h"

using flixel::FlxG;
using flixel::input::keyboard::FlxKey;
using flixel::input::keyboard::FlxKeyboard;
using flixel::system::FlxSound;
using flixel::system::frontEnds::SoundFrontEnd;

namespace {

class SoundFrontEndTest : public SoundFixture {
protected:
    // The base setup must run first: it starts the loopback mixer and installs the provider that
    // looks keys up in these maps. The lengths matter to the tests, which render past or short of
    // them, and the two music lengths differ so that a swap shows in the reported length.
    void SetUp() override {
        SoundFixture::SetUp();
        sounds["assets/sounds/hit.ogg"] = tone(100);
        sounds["assets/sounds/other.ogg"] = tone(300);
        musics["assets/music/a.ogg"] = tone(2000, 0.5, platform::Sound::Mode::Stream);
        musics["assets/music/b.ogg"] = tone(3000, 0.5, platform::Sound::Mode::Stream);
    }
    // The keyboard is kept in a global as well as in this fixture, so it is cleared here to stop
    // key state reaching the next test.
    void TearDown() override {
        FlxG::keys = nullptr;
        SoundFixture::TearDown();
    }

    // Presses and releases keys the way the keyboard sees them across two steps; the release is
    // left in its just-released state for the next front-end update.
    void release(std::vector<int32_t> codes) {
        // Created on first use and then kept, so later calls in one test continue from the same
        // key states.
        if (!keyboard) {
            keyboard = std::make_shared<FlxKeyboard>();
            FlxG::keys = keyboard;
        }
        for (int32_t c : codes) keyboard->updateKeyStates(c, true);
        keyboard->update();
        for (int32_t c : codes) keyboard->updateKeyStates(c, false);
        keyboard->update();
    }

    // Counts slots, not live sounds: a destroyed sound that stays in the list for reuse is still
    // included.
    size_t listed() const { return FlxG::sound->list->members.size(); }

    std::shared_ptr<FlxKeyboard> keyboard;
};

TEST_F(SoundFrontEndTest, PlayMusicReusesOneObjectOutsideTheList) {
    auto& fe = *FlxG::sound;
    fe.playMusic("assets/music/a.ogg", 0.5);
    auto music = fe.music;
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->get_playing());
    EXPECT_TRUE(music->looped);
    EXPECT_TRUE(music->persist);
    EXPECT_EQ(music->get_volume(), 0.5);
    EXPECT_EQ(music->get_group(), fe.defaultMusicGroup);
    render(100);
    fe.playMusic("assets/music/b.ogg");
    EXPECT_EQ(fe.music, music);
    // The length tells the 3000 ms track from the 2000 ms one, and the time of zero shows that the
    // 100 ms already rendered did not carry over.
    EXPECT_EQ(music->get_length(), 3000.0);
    EXPECT_EQ(music->get_time(), 0.0);
    EXPECT_EQ(listed(), 0u);
    // The front end updates the music each step.
    render(250);
    step();
    // Exact equality is possible because 250 ms at 44100 Hz is a whole number of frames, 11025.
    EXPECT_EQ(music->get_time(), 250.0);
}

TEST_F(SoundFrontEndTest, OneShotsAreRecycledOnlyOnceAutoDestroyed) {
    auto& fe = *FlxG::sound;
    auto first = fe.play("assets/sounds/hit.ogg");
    EXPECT_TRUE(first->get_playing());
    EXPECT_EQ(first->get_group(), fe.defaultSoundGroup);
    auto loaded = fe.load("assets/sounds/other.ogg", 0.7);
    EXPECT_FALSE(loaded->get_playing());
    EXPECT_TRUE(loaded->exists);
    EXPECT_EQ(loaded->get_volume(), 0.7);
    EXPECT_EQ(loaded->get_group(), fe.defaultSoundGroup);
    loaded->play();
    // 400 ms outlasts both the 100 ms and the 300 ms tone, so both have ended before the step.
    render(400);
    step();
    EXPECT_FALSE(first->exists);
    EXPECT_TRUE(loaded->exists);
    // The finished one-shot no longer exists, so its object is handed out again. The loaded sound
    // has ended too but still exists, so the next call has to add a third object.
    EXPECT_EQ(fe.play("assets/sounds/other.ogg"), first);
    EXPECT_NE(fe.play("assets/sounds/hit.ogg"), loaded);
    EXPECT_EQ(listed(), 3u);
    EXPECT_EQ(fe.load(), nullptr);
    EXPECT_EQ(fe.stream(std::nullopt), nullptr);
}

TEST_F(SoundFrontEndTest, UnknownKeyPlaysNothingEvenOnAReusedObject) {
    auto& fe = *FlxG::sound;
    // A killed sound is free for recycling but still holds its sound data.
    auto s = fe.play("assets/sounds/other.ogg");
    render(50);
    s->kill();
    auto again = fe.play("assets/sounds/missing.ogg");
    EXPECT_EQ(again, s);
    EXPECT_FALSE(again->get_playing());
    EXPECT_FALSE(again->exists);
    // Only 50 of the old tone's 300 ms were rendered, so restarting or continuing it would give a
    // peak above zero here.
    EXPECT_EQ(render(100), 0.0f);
}

TEST_F(SoundFrontEndTest, ScreenSwitchKeepsPersistentSoundsAndResetDropsAll) {
    auto& fe = *FlxG::sound;
    fe.playMusic("assets/music/a.ogg");
    auto shot = fe.play("assets/sounds/other.ogg");
    auto kept = fe.play("assets/sounds/other.ogg");
    kept->persist = true;
    fe.destroy();
    EXPECT_TRUE(fe.music->get_playing());
    EXPECT_FALSE(shot->exists);
    // One entry remains, the persistent sound; the music belongs to the other group.
    EXPECT_TRUE(fe.defaultSoundGroup->sounds.size() == 1u);
    EXPECT_TRUE(kept->get_playing());
    fe.destroy(true);
    EXPECT_EQ(fe.music, nullptr);
    EXPECT_FALSE(kept->exists);
    EXPECT_TRUE(fe.defaultMusicGroup->sounds.empty());
    EXPECT_TRUE(fe.defaultSoundGroup->sounds.empty());
    // Both one-shots keep their slots although neither exists any more. The music never had one.
    EXPECT_EQ(listed(), 2u);
}

TEST_F(SoundFrontEndTest, PauseAndResumeAll) {
    auto& fe = *FlxG::sound;
    fe.playMusic("assets/music/a.ogg");
    auto shot = fe.play("assets/sounds/other.ogg");
    render(50);
    fe.pause();
    EXPECT_FALSE(fe.music->get_playing());
    EXPECT_FALSE(shot->get_playing());
    fe.resume();
    EXPECT_TRUE(fe.music->get_playing());
    // Nothing was rendered during the pause, so this shows that resuming continues at 50 ms
    // instead of starting over.
    EXPECT_EQ(shot->get_time(), 50.0);
    fe.onFocusLost();
    EXPECT_FALSE(shot->get_playing());
    fe.onFocus();
    EXPECT_TRUE(shot->get_playing());
}

TEST_F(SoundFrontEndTest, VolumeSetterClampsAndTellsTheHandler) {
    auto& fe = *FlxG::sound;
    std::vector<double> told;
    fe.volumeHandler = [&](double v) { told.push_back(v); };
    EXPECT_EQ(fe.set_volume(1.3), 1.0);
    EXPECT_EQ(fe.get_volume(), 1.0);
    fe.muted = true;
    fe.set_volume(0.5);
    fe.toggleMuted();
    // 1.3 is reported after clamping, as 1.0. Assigning the muted field reports nothing, setting
    // 0.5 while muted reports 0.0, and unmuting reports the stored 0.5.
    EXPECT_EQ(told, (std::vector<double>{1.0, 0.0, 0.5}));
    EXPECT_EQ(fe.set_volume(std::nan("")), 0.5);  // ignored
    EXPECT_EQ(fe.get_volume(), 0.5);
}

TEST_F(SoundFrontEndTest, KeysActWhenReleasedOneActionPerStep) {
    auto& fe = *FlxG::sound;
    release({FlxKey::ZERO});
    step();
    EXPECT_TRUE(fe.muted);
    release({FlxKey::MINUS});
    step();
    // Lowering the volume also unmutes, in the same step that takes 1.0 to 0.9.
    EXPECT_FALSE(fe.muted);
    EXPECT_DOUBLE_EQ(fe.get_volume(), 0.9);

    // Both keys are released in the same step: mute takes effect and the volume key is passed
    // over, leaving 0.9.
    release({FlxKey::NUMPADZERO, FlxKey::PLUS});
    step();
    EXPECT_TRUE(fe.muted);
    EXPECT_DOUBLE_EQ(fe.get_volume(), 0.9);

    // Held, not released: nothing.
    keyboard->updateKeyStates(FlxKey::NUMPADPLUS, true);
    keyboard->update();
    step();
    keyboard->update();
    step();
    EXPECT_TRUE(fe.muted);
    EXPECT_DOUBLE_EQ(fe.get_volume(), 0.9);
}

TEST_F(SoundFrontEndTest, VolumeStepsKeepTheirRoundingResidue) {
    auto& fe = *FlxG::sound;
    for (int i = 0; i < 10; ++i) fe.changeVolume(-0.1);
    // Ten subtractions of 0.1 from 1.0 in doubles leave about 1.4e-16. The eleventh would go below
    // zero and is clamped to exactly 0.
    EXPECT_GT(fe.get_volume(), 0.0);
    EXPECT_LT(fe.get_volume(), 1e-15);
    fe.changeVolume(-0.1);
    EXPECT_EQ(fe.get_volume(), 0.0);
    for (int i = 0; i < 10; ++i) fe.changeVolume(0.1);
    // Exact on purpose: ten additions of 0.1 from zero stop just short of 1, so rounding the
    // volume to tenths would fail here.
    EXPECT_EQ(fe.get_volume(), 0.9999999999999999);
    fe.changeVolume(0.1);
    fe.changeVolume(0.1);
    EXPECT_EQ(fe.get_volume(), 1.0);
}

TEST_F(SoundFrontEndTest, SavedPreferencesAreReadAndReadAgainAfterARebind) {
    struct Case {
        platform::Dynamic volume, mute;
        double expectedVolume;
        bool expectedMute;
    };
    const Case cases[] = {
        {0.35, true, 0.35, true},
        {nullptr, nullptr, 1.0, false},
        {1.7, false, 1.0, false},
        {"loud", 3, 1.0, false},  // wrong kinds are ignored
        // Unusable numbers read as the default, never as silence.
        {std::nan(""), nullptr, 1.0, false},
        {HUGE_VAL, nullptr, 1.0, false},
        {-HUGE_VAL, nullptr, 1.0, false},
        {-0.5, nullptr, 1.0, false},
        {0.0, nullptr, 0.0, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The case index and process id keep the slots of different cases and of concurrent runs
        // apart.
        const std::string name = "soundprefs" + std::to_string(n++) + "_" + std::to_string(::getpid());
        ASSERT_TRUE(FlxG::save->bind(name));
        FlxG::save->data.set("volume", c.volume);
        FlxG::save->data.set("mute", c.mute);
        // Built after the slot is filled, since the expected values must be there without any
        // step.
        auto fe = std::make_shared<SoundFrontEnd>();
        EXPECT_DOUBLE_EQ(fe->get_volume(), c.expectedVolume) << name;
        EXPECT_EQ(fe->muted, c.expectedMute) << name;
        FlxG::save->erase();
    }

    // The game binds its own slot after the engine started: the values come from that one.
    ASSERT_TRUE(FlxG::save->bind("enginedefault_" + std::to_string(::getpid())));
    auto fe = std::make_shared<SoundFrontEnd>();
    // The step updates the global front end, so this one has to be installed there to notice the
    // new binding.
    FlxG::sound = fe;
    EXPECT_EQ(fe->get_volume(), 1.0);
    ASSERT_TRUE(FlxG::save->bind("gameslot_" + std::to_string(::getpid()), std::string("somepath")));
    FlxG::save->data.set("volume", 0.2);
    FlxG::save->data.set("mute", true);
    step();
    EXPECT_DOUBLE_EQ(fe->get_volume(), 0.2);
    EXPECT_TRUE(fe->muted);
    fe->set_volume(0.6);
    step();  // same slot: not read again
    EXPECT_DOUBLE_EQ(fe->get_volume(), 0.6);
    FlxG::save->erase();
}

}  // namespace
