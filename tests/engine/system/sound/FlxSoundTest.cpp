#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "SoundFixture.h"
#include "engine/core/FlxObject.h"
#include "engine/reflect/Registry.h"

using flixel::FlxG;
using flixel::FlxObject;
using flixel::system::FlxSound;
using flixel::system::FlxSoundGroup;

namespace {

using FlxSoundTest = SoundFixture;

TEST_F(FlxSoundTest, FreshObjectExistsOnlyOnceLoaded) {
    auto s = std::make_shared<FlxSound>();
    EXPECT_FALSE(s->exists);
    EXPECT_FALSE(s->get_playing());
    EXPECT_EQ(s->get_time(), 0.0);
    EXPECT_EQ(s->get_volume(), 1.0);
    EXPECT_EQ(s->get_length(), 0.0);
    s->play();
    EXPECT_FALSE(s->get_playing());
    EXPECT_EQ(s->toString(), "(playing: false | time: 0 | length: 0 | volume: 1)");

    s->loadEmbedded(tone(1000));
    EXPECT_TRUE(s->exists);
    EXPECT_EQ(s->get_length(), 1000.0);
    EXPECT_EQ(s->endTime, std::optional<double>(1000.0));
    s->play();
    EXPECT_TRUE(s->get_playing());
    EXPECT_TRUE(s->active);
    EXPECT_EQ(s->endTime, std::nullopt);
}

TEST_F(FlxSoundTest, TimeIsTheRenderedPositionReadOncePerUpdate) {
    auto s = loaded(tone(2000, 0.5, platform::Sound::Mode::Stream));
    s->play();
    render(500);
    EXPECT_EQ(s->get_time(), 0.0);  // not read until the next update
    s->update(0);
    EXPECT_EQ(s->get_time(), 500.0);
    render(250);
    EXPECT_EQ(s->get_time(), 500.0);
    s->update(0);
    EXPECT_EQ(s->get_time(), 750.0);
}

TEST_F(FlxSoundTest, PauseAndResumeKeepThePositionExactly) {
    auto s = loaded(tone(2000));
    s->play();
    platform::AudioMixer::render(10000);
    s->pause();
    const double paused = 10000 * 1000.0 / kRate;
    EXPECT_EQ(s->get_time(), paused);
    EXPECT_FALSE(s->get_playing());
    EXPECT_EQ(render(300), 0.0f);  // silence while paused
    // A start time is ignored when resuming through play.
    s->play(false, 5000);
    EXPECT_EQ(s->get_time(), paused);
    render(100);
    s->update(0);
    EXPECT_DOUBLE_EQ(s->get_time(), paused + 100);
}

TEST_F(FlxSoundTest, PlayRestartsOnlyWhenForced) {
    auto s = loaded(tone(2000));
    s->play();
    render(300);
    s->play(false, 1000);
    s->update(0);
    EXPECT_EQ(s->get_time(), 300.0);
    s->play(true, 1000);
    EXPECT_EQ(s->get_time(), 1000.0);
    render(100);
    s->update(0);
    EXPECT_EQ(s->get_time(), 1100.0);
}

TEST_F(FlxSoundTest, SeekingMovesPlayingAndPausedSoundsButNotStoppedOnes) {
    auto s = loaded(tone(3000));
    s->play();
    render(100);
    s->set_time(2000);
    EXPECT_EQ(s->get_time(), 2000.0);
    render(10);
    s->update(0);
    EXPECT_EQ(s->get_time(), 2010.0);

    s->pause();
    s->set_time(500);
    s->resume();
    render(10);
    s->update(0);
    EXPECT_EQ(s->get_time(), 510.0);

    s->stop();
    s->set_time(2000);
    EXPECT_EQ(s->get_time(), 2000.0);
    s->play();
    EXPECT_EQ(s->get_time(), 0.0);
}

TEST_F(FlxSoundTest, EndTimeEndsTheSoundAtTheFirstUpdatePastIt) {
    auto s = loaded(tone(2000));
    int completed = 0;
    s->onComplete = [&] { ++completed; };
    s->play(false, 0, 300.0);
    render(290);
    s->update(0);
    EXPECT_TRUE(s->get_playing());
    render(20);
    s->update(0);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(s->get_playing());
    EXPECT_EQ(s->get_time(), 0.0);  // rewound
    EXPECT_TRUE(s->exists);
}

TEST_F(FlxSoundTest, NaturalEndCompletesOnceOnTheMainThread) {
    auto s = loaded(tone(200));
    int completed = 0;
    s->onComplete = [&] { ++completed; };
    s->play();
    platform::AudioMixer::render(kRate / 2);
    EXPECT_EQ(completed, 0);  // nothing reaches the engine until the pump runs
    platform::AudioMixer::update();
    EXPECT_EQ(completed, 1);
    render(500);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(s->get_playing());
    EXPECT_FALSE(s->active);
}

// A looped sound goes on from loopTime at the very sample its pass ends; onComplete runs once
// each pass has played.
TEST_F(FlxSoundTest, LoopedSoundLoopsAtTheSampleFromLoopTime) {
    auto s = loaded(tone(200), true);
    s->loopTime = 100;
    int completed = 0;
    s->onComplete = [&] { ++completed; };
    s->play();
    render(210);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(s->get_playing());
    s->update(0);
    EXPECT_EQ(s->get_time(), 110.0);  // 10 ms into the second pass, not restarted late
    render(100);
    s->update(0);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(s->get_time(), 110.0);
    // onComplete that turns looping off ends the sound at the end of that pass.
    s->onComplete = [&] {
        ++completed;
        s->looped = false;
    };
    render(100);
    EXPECT_EQ(completed, 3);
    EXPECT_FALSE(s->get_playing());
}

TEST_F(FlxSoundTest, LoopedSoundWithEndTimeRepeatsTheStretch) {
    auto s = loaded(tone(1000), true);
    s->loopTime = 100;
    int completed = 0;
    s->onComplete = [&] { ++completed; };
    s->play(false, 0, 300.0);
    render(310);
    s->update(0);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(s->get_time(), 110.0);
    render(210);
    s->update(0);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(s->get_time(), 120.0);
    EXPECT_EQ(s->endTime, std::optional<double>(300.0));
}

// Frames of a 60 fps game: the loop point falls inside a frame, and the output has no silence
// there (a restart from the main thread would leave the rest of that frame silent).
TEST_F(FlxSoundTest, LoopedToneHasNoSilentSamplesAtTheLoopPoint) {
    auto s = loaded(tone(110, 0.5), true);  // loop points inside frames
    int completed = 0;
    s->onComplete = [&] { ++completed; };
    s->play();
    const int frame = kRate / 60;
    size_t longestQuiet = 0, quiet = 0, samples = 0;
    for (int f = 0; f < 30; ++f) {
        const auto out = platform::AudioMixer::render(frame);
        platform::AudioMixer::update();
        step();
        for (size_t i = 0; i < out.size(); i += 2, ++samples) {
            quiet = std::fabs(out[i]) < 0.01f ? quiet + 1 : 0;
            longestQuiet = std::max(longestQuiet, quiet);
        }
    }
    EXPECT_EQ(samples, 30u * frame);
    EXPECT_EQ(completed, 4);  // a pass ends every 110 ms
    // A 441 Hz tone at half amplitude stays under 0.01 for at most one sample at a zero crossing.
    EXPECT_LE(longestQuiet, 2u) << "silent samples in a row";
}

TEST_F(FlxSoundTest, AutoDestroyResetsAtTheEnd) {
    auto s = loaded(tone(100), false, true);
    s->set_volume(0.3);
    s->play();
    render(150);
    EXPECT_FALSE(s->exists);
    EXPECT_EQ(s->get_volume(), 1.0);
    EXPECT_EQ(s->get_length(), 100.0);
}

TEST_F(FlxSoundTest, VolumeClampsAndPanIsStoredAsGiven) {
    auto s = loaded(tone(100));
    EXPECT_EQ(s->set_volume(1.5), 1.5);
    EXPECT_EQ(s->get_volume(), 1.0);
    s->set_volume(-1);
    EXPECT_EQ(s->get_volume(), 0.0);
    s->set_pan(2);
    EXPECT_EQ(s->get_pan(), 2.0);
}

TEST_F(FlxSoundTest, EffectiveVolumeMultipliesMuteGlobalGroupOwnAndProximity) {
    struct Case {
        bool muted;
        double global, group, own;
        double expected;
    };
    for (const Case& c :
         {Case{false, 1, 1, 1, 1}, Case{false, 0.5, 1, 1, 0.5}, Case{false, 0.5, 0.5, 0.5, 0.125},
          Case{false, 1, 2, 0.25, 0.5}, Case{true, 1, 1, 1, 0}}) {
        FlxG::sound->muted = c.muted;
        FlxG::sound->set_volume(c.global);
        auto group = std::make_shared<FlxSoundGroup>(c.group);
        auto s = loaded(tone(1000, 0.5));
        s->set_group(group);
        s->set_volume(c.own);
        s->play();
        render(50);
        s->update(0);
        EXPECT_DOUBLE_EQ(s->transform()->volume, c.expected);
        EXPECT_DOUBLE_EQ(s->channel()->soundTransform().volume, c.expected);
        if (c.expected > 0) {
            EXPECT_NEAR(s->amplitudeLeft, 0.5, 0.05);
            EXPECT_NEAR(s->amplitude, 0.5, 0.05);
        } else {
            EXPECT_EQ(s->amplitude, 0.0);
            EXPECT_EQ(s->amplitudeLeft, 0.0);
        }
        s->stop();
    }
}

TEST_F(FlxSoundTest, VolumeReachesTheMixedSamples) {
    auto s = loaded(tone(1000, 0.5));
    s->play();
    EXPECT_NEAR(render(100), 0.5, 0.04);
    s->set_volume(0.5);
    render(20);  // the mixer ramps gain changes over a few milliseconds
    EXPECT_NEAR(render(100), 0.25, 0.03);
    FlxG::sound->muted = true;
    s->update(0);
    render(20);
    EXPECT_LT(render(100), 0.001);
}

TEST_F(FlxSoundTest, GlobalVolumeReachesAPlayingSoundAtItsNextUpdate) {
    auto s = loaded(tone(1000));
    s->play();
    FlxG::sound->set_volume(0.4);
    EXPECT_EQ(s->transform()->volume, 1.0);
    s->update(0);
    EXPECT_DOUBLE_EQ(s->transform()->volume, 0.4);
}

TEST_F(FlxSoundTest, ProximitySetsVolumeAndPanFromTheTarget) {
    struct Case {
        double targetX, targetY;
        double volume, pan;
    };
    // The sound sits at (100, 100) with a radius of 50.
    for (const Case& c : {Case{100, 100, 1, 0}, Case{75, 100, 0.5, 0.5}, Case{150, 100, 0, -1},
                          Case{100, 300, 0, 0}, Case{-100, 100, 0, 1}}) {
        auto target = std::make_shared<FlxObject>(c.targetX, c.targetY);
        auto s = loaded(tone(1000));
        s->proximity(100, 100, target, 50);
        s->play();
        s->update(0);
        EXPECT_DOUBLE_EQ(s->getActualVolume(), c.volume) << c.targetX << "," << c.targetY;
        EXPECT_DOUBLE_EQ(s->get_pan(), c.pan) << c.targetX << "," << c.targetY;
        s->stop();
    }
}

TEST_F(FlxSoundTest, FadesTweenTheVolumeAndReplaceEachOther) {
    auto s = loaded(tone(5000));
    s->play();
    s->fadeOut(2);
    for (int i = 0; i < 60; ++i) step(1.0 / 60);
    EXPECT_NEAR(s->get_volume(), 0.5, 1e-9);
    auto first = s->fadeTween;
    s->fadeIn(1, 0.2, 0.8);  // replaces the fade-out
    EXPECT_FALSE(first->active);
    for (int i = 0; i < 70; ++i) step(1.0 / 60);
    EXPECT_DOUBLE_EQ(s->get_volume(), 0.8);
    s->fadeOut(0.5);
    for (int i = 0; i < 40; ++i) step(1.0 / 60);
    EXPECT_EQ(s->get_volume(), 0.0);
    EXPECT_TRUE(s->get_playing());
}

TEST_F(FlxSoundTest, FadeInStartsAStoppedSoundOnce) {
    auto s = loaded(tone(5000));
    s->fadeIn(1);
    EXPECT_TRUE(s->get_playing());
    render(100);
    s->fadeIn(1);
    s->update(0);
    EXPECT_EQ(s->get_time(), 100.0);  // not restarted
}

TEST_F(FlxSoundTest, DestroyCancelsTheFadeSoTheNextSoundKeepsItsVolume) {
    auto s = loaded(tone(5000));
    s->play();
    s->fadeOut(1);
    step(0.1);
    auto fade = s->fadeTween;
    s->destroy();
    EXPECT_EQ(s->fadeTween, nullptr);
    EXPECT_FALSE(fade->active);
    s->reset();
    s->loadEmbedded(tone(1000));
    s->play();
    for (int i = 0; i < 60; ++i) step(1.0 / 60);
    EXPECT_EQ(s->get_volume(), 1.0);
}

TEST_F(FlxSoundTest, DestroyedSoundStaysInItsGroupAndToleratesVolumeChanges) {
    auto group = std::make_shared<FlxSoundGroup>();
    auto s = loaded(tone(100));
    group->add(s);
    s->destroy();
    s->destroy();
    EXPECT_EQ(group->sounds.size(), 1u);
    EXPECT_EQ(s->get_group(), group);
    group->set_volume(0.5);
    s->set_volume(0.5);
    s->set_pan(1);
    EXPECT_EQ(s->transform(), nullptr);
}

TEST_F(FlxSoundTest, UnknownKeyLoadsNoDataAndAbsentAssetChangesNothing) {
    auto s = loaded(tone(1000));
    s->set_volume(0.5);
    s->loadEmbedded(flixel::system::FlxSoundAsset());
    EXPECT_EQ(s->get_length(), 1000.0);
    EXPECT_EQ(s->get_volume(), 0.5);

    s->loadEmbedded("assets/sounds/none.ogg");
    EXPECT_TRUE(s->exists);
    EXPECT_EQ(s->get_length(), 0.0);
    EXPECT_EQ(s->endTime, std::optional<double>(0.0));
    int completed = 0;
    s->onComplete = [&] { ++completed; };
    s->play();
    EXPECT_FALSE(s->get_playing());
    render(100);
    EXPECT_EQ(completed, 0);

    sounds["assets/sounds/known.ogg"] = tone(300);
    musics["assets/music/song.ogg"] = tone(400);
    EXPECT_EQ(s->loadEmbedded("assets/sounds/known.ogg")->get_length(), 300.0);
    EXPECT_EQ(s->loadEmbedded("assets/music/song.ogg")->get_length(), 400.0);
}

TEST_F(FlxSoundTest, FocusLossPausesAndReturnResumesOnlyWhatItPaused) {
    auto playing = loaded(tone(1000));
    auto paused = loaded(tone(1000));
    playing->play();
    paused->play();
    render(100);
    paused->pause();
    playing->onFocusLost();
    paused->onFocusLost();
    EXPECT_FALSE(playing->get_playing());
    render(100);
    playing->onFocus();
    paused->onFocus();
    EXPECT_TRUE(playing->get_playing());
    EXPECT_FALSE(paused->get_playing());
    EXPECT_EQ(playing->get_time(), 100.0);
}

TEST_F(FlxSoundTest, KillStopsAndRewinds) {
    auto s = loaded(tone(1000));
    s->play();
    render(100);
    s->kill();
    EXPECT_FALSE(s->exists);
    EXPECT_FALSE(s->alive);
    EXPECT_FALSE(s->get_playing());
    EXPECT_EQ(s->get_time(), 0.0);
}

TEST_F(FlxSoundTest, StreamLoadReadsTagsAndCallsTheLoadCallback) {
    const auto path =
        std::filesystem::temp_directory_path() / ("qvg-stream-" + std::to_string(::getpid()) + ".ogg");
    auto bytes = platform::OggEncoder::encode(platform::OggEncoder::tone(kRate / 4, 2, kRate, 440, .5, .5), 2,
                                              kRate, 0.4f, "Title", "Artist");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    auto s = std::make_shared<FlxSound>();
    int loads = 0;
    s->loadStream(path.string(), false, false, nullptr, [&] { ++loads; });
    EXPECT_TRUE(s->exists);
    platform::AudioMixer::update();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(s->name, std::optional<std::string>("Title"));
    EXPECT_EQ(s->artist, std::optional<std::string>("Artist"));
    EXPECT_EQ(s->get_length(), 250.0);
    s->play();
    render(300);
    EXPECT_FALSE(s->get_playing());
    std::filesystem::remove(path);
}

}  // namespace

namespace {

TEST_F(FlxSoundTest, PropertiesAreReachableByNameThroughTheirSetters) {
    auto s = loaded(tone(5000));
    s->play();
    auto values = platform::Dynamic::record();
    values.set("volume", 0.0);
    flixel::tweens::FlxTween::tween(flixel::reflect::ObjectRef(s), values, 1.0);
    for (int i = 0; i < 61; ++i) step(1.0 / 60);
    EXPECT_EQ(s->get_volume(), 0.0);
    EXPECT_EQ(s->transform()->volume, 0.0);  // the setter ran

    flixel::reflect::ObjectRef ref(s);
    render(100);
    s->update(0);
    flixel::reflect::FieldRef time(ref, "time");
    ASSERT_TRUE(time.exists());
    EXPECT_EQ(time.getNumber(), 100.0);
    time.set(2000.0);
    EXPECT_EQ(s->get_time(), 2000.0);
    EXPECT_TRUE(flixel::reflect::FieldRef(ref, "playing").get().dynamic().asBool());
}

}  // namespace
