/*
 * Exercises playback from encoded bytes to mixed output: tones are encoded to Ogg in memory,
 * loaded as decoded or streamed sounds, played on channels and measured in the rendered samples.
 * The fixture puts the mixer on a manual loopback, where render(n) moves playback by n frames, so
 * positions can be compared exactly. Tests that count events render first, then call
 * AudioMixer::update, then look at their counters. The mixer is shared static state: the fixture
 * shuts it down after each test, and the mixer tests that use a clock or an output device do so
 * themselves.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <thread>
#include <tuple>

#include "platform/Trace.h"
#include "platform/app/Lib.h"
#include "platform/media/AudioInternal.h"
#include "platform/media/AudioMixer.h"
#include "platform/media/OggEncoder.h"
#include "platform/media/Sound.h"
#include "support/Patience.h"
#include "support/TestSupport.h"

using platform::AudioMixer;
using platform::OggEncoder;
using platform::Sound;
using platform::SoundChannel;
using platform::SoundEvent;
using platform::SoundTransform;

namespace {

// At this rate 441 frames are 10 ms and 4410 are 100 ms, which is why many frame counts below fall
// on whole milliseconds.
constexpr int kRate = 44100;

// The samples go through the encoder and back, so levels are compared with a margin rather than
// exactly. At 441 Hz one period is 100 frames.
std::shared_ptr<Sound> tone(int64_t frames, double left, double right, Sound::Mode mode, int channels = 2) {
    auto pcm = OggEncoder::tone(frames, channels, kRate, 441.0, left, right);
    return Sound::fromBytes(OggEncoder::encode(pcm, channels, kRate), mode, "tone");
}

// Peak of each side over frames [from, to) of interleaved stereo.
std::pair<float, float> peaks(const std::vector<float>& s, size_t from, size_t to) {
    float l = 0, r = 0;
    // The second condition stops the scan at the end of the buffer if the range reaches past it.
    // An empty range gives 0 for both sides.
    for (size_t i = from; i < to && i * 2 + 1 < s.size(); ++i) {
        l = std::max(l, std::fabs(s[i * 2]));
        r = std::max(r, std::fabs(s[i * 2 + 1]));
    }
    return {l, r};
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override { AudioMixer::useManualLoopback(kRate); }
    void TearDown() override { AudioMixer::shutdown(); }

    // Returns the index to pass to count(). The listener and the fixture share ownership of the
    // counter, so it stays valid whichever goes first, and growing counters_ does not move the int
    // itself.
    int completions(const std::shared_ptr<SoundChannel>& ch) {
        auto count = std::make_shared<int>(0);
        ch->addEventListener("soundComplete", [count](SoundEvent&) { ++*count; });
        counters_.push_back(count);
        return static_cast<int>(counters_.size()) - 1;
    }
    int count(int id) const { return *counters_[id]; }

    std::vector<std::shared_ptr<int>> counters_;
};

// Its cases run once for Decode and once for Stream, which holds both modes to the same positions
// and events.
class SoundModeTest : public SoundTest, public ::testing::WithParamInterface<Sound::Mode> {};

TEST_P(SoundModeTest, PositionFollowsRenderedSamplesExactlyAndCompletesOnce) {
    auto sound = tone(kRate, 0.5, 0.5, GetParam());
    ASSERT_TRUE(sound->hasData());
    EXPECT_EQ(sound->length(), 1000.0);
    auto ch = sound->play();
    ASSERT_TRUE(ch);
    const int done = completions(ch);
    EXPECT_EQ(ch->position(), 0.0);
    AudioMixer::render(22050);
    EXPECT_EQ(ch->position(), 500.0);
    AudioMixer::render(11025);
    EXPECT_EQ(ch->position(), 750.0);
    // This reaches frame 44100, the end of the sound; the single frame after it takes the mixer
    // past the end before the completion is checked.
    AudioMixer::render(11025);
    AudioMixer::render(1);
    AudioMixer::update();
    EXPECT_EQ(count(done), 1);
    EXPECT_EQ(ch->position(), 1000.0);
    EXPECT_FALSE(ch->playing());
    // Another 100 ms after the end must not send the event again.
    AudioMixer::render(4410);
    AudioMixer::update();
    EXPECT_EQ(count(done), 1);
    EXPECT_EQ(AudioMixer::activeChannels(), 0);
}

TEST_P(SoundModeTest, StartsAtTheStartTimeAndLoopsFromIt) {
    auto sound = tone(kRate / 10, 0.5, 0.5, GetParam());  // 100 ms
    // The second argument is the number of extra passes, so 1 plays the stretch from 40 to 100 ms
    // twice.
    auto ch = sound->play(40, 1);
    const int done = completions(ch);
    EXPECT_EQ(ch->position(), 40.0);
    AudioMixer::render(441);  // 10 ms
    EXPECT_EQ(ch->position(), 50.0);
    AudioMixer::render(2205 + 1764);  // to the end at 100 ms, then 40 ms into the second pass
    // The second pass begins at the start time and not at 0, so 40 ms into it is 40 + 40 = 80.
    EXPECT_EQ(ch->position(), 80.0);
    AudioMixer::render(1000);  // the second pass ends 20 ms later

    AudioMixer::update();
    EXPECT_EQ(count(done), 1);
    EXPECT_EQ(ch->position(), 100.0);
}

TEST_P(SoundModeTest, LoopingChannelsGoOnFromTheLoopStartAndReportEachPass) {
    auto sound = tone(kRate / 10, 0.5, 0.5, GetParam());  // 100 ms
    // Starts at 20 ms, plays to 90 and from then on repeats the stretch from 50 to 90.
    auto ch = sound->playLooping(20, 50, 90);
    const int done = completions(ch);
    auto passes = std::make_shared<int>(0);
    ch->addEventListener("soundLoop", [passes](SoundEvent&) { ++*passes; });
    AudioMixer::render(4410);  // 70 ms to the loop end at 90, then 30 ms into the 50..90 stretch
    AudioMixer::update();
    EXPECT_EQ(*passes, 1);
    EXPECT_EQ(ch->position(), 80.0);
    auto out = AudioMixer::render(4410 * 2);  // five more passes of 40 ms
    AudioMixer::update();
    EXPECT_EQ(*passes, 6);
    EXPECT_EQ(ch->position(), 80.0);
    EXPECT_TRUE(ch->playing());
    EXPECT_EQ(count(done), 0);
    size_t quiet = 0, longest = 0;
    for (size_t i = 0; i < out.size(); i += 2) {
        // Measures the longest run of near-silent frames on the left side, where a gap at a loop
        // seam would show. Around a zero crossing the tone moves by about 0.03 a frame, so it
        // stays under 0.01 for about one frame only.
        quiet = std::fabs(out[i]) < 0.01f ? quiet + 1 : 0;
        longest = std::max(longest, quiet);
    }
    EXPECT_LE(longest, 2u);
    ch->stop();
    EXPECT_EQ(ch->position(), 80.0);
}

// The song clock reads the position while the audio thread holds the mixer's lock to decode.
TEST_P(SoundModeTest, PositionDoesNotWaitForTheMixersLock) {
    auto sound = tone(kRate, 0.5, 0.5, GetParam());
    auto ch = sound->play();
    AudioMixer::render(4410);
    // Locals are destroyed in reverse order. If the assertion below leaves the test early, hold
    // unlocks first, and the future's destructor, which waits for the async thread, can then
    // finish.
    std::future<std::tuple<double, bool, bool>> reading;  // joined after the lock is let go
    std::unique_lock hold(AudioMixer::state().mutex);
    reading = std::async(std::launch::async,
                         [ch] { return std::make_tuple(ch->position(), ch->playing(), ch->leftPeak() > 0); });
    // If one of the three reads needed the lock held here, this wait would time out.
    ASSERT_EQ(reading.wait_for(testsupport::kPatience), std::future_status::ready);
    EXPECT_EQ(reading.get(), std::make_tuple(100.0, true, true));
    hold.unlock();
    ch->stop();
}

TEST_P(SoundModeTest, StartTimePicksTheSamplesAtThatPosition) {
    // 500 ms of silence, then 500 ms of tone.
    auto pcm = OggEncoder::tone(kRate, 2, kRate, 441.0, 0.5, 0.5);
    // The samples are interleaved, so kRate values are kRate / 2 frames of two sides, the first
    // 500 ms.
    std::fill(pcm.begin(), pcm.begin() + kRate, 0.0f);
    auto sound = Sound::fromBytes(OggEncoder::encode(pcm, 2, kRate), GetParam(), "gap");
    auto early = sound->play(400);
    // Playback starts at 400 ms, so the tone at 500 ms begins 4410 frames into this output. The
    // checks leave out 220 frames, about 5 ms, on either side of that edge.
    auto out = AudioMixer::render(4410 * 2);
    early->stop();
    // Silent up to 500 ms (a few ms of codec smear aside), loud after it.
    EXPECT_LT(peaks(out, 0, 4410 - 220).first, 0.02f);
    EXPECT_GT(peaks(out, 4410 + 220, 4410 * 2).first, 0.4f);
    auto late = sound->play(600);
    out = AudioMixer::render(2205);
    EXPECT_GT(peaks(out, 0, 2205).first, 0.4f);
}

INSTANTIATE_TEST_SUITE_P(DecodedAndStreamed, SoundModeTest,
                         ::testing::Values(Sound::Mode::Decode, Sound::Mode::Stream),
                         [](const ::testing::TestParamInfo<Sound::Mode>& info) {
                             return std::string(info.param == Sound::Mode::Decode ? "Decoded" : "Streamed");
                         });

TEST_F(SoundTest, MixesSeveralChannelsWithVolumeAndPan) {
    auto a = tone(kRate, 0.5, 0.25, Sound::Mode::Decode);
    // This one is mono and has to reach both sides at the same level.
    auto b = tone(kRate, 0.2, 0.2, Sound::Mode::Stream, 1);
    auto ca = a->play();
    auto out = AudioMixer::render(4410);
    auto [l, r] = peaks(out, 0, 4410);
    EXPECT_NEAR(l, 0.5, 0.03);
    EXPECT_NEAR(r, 0.25, 0.03);
    EXPECT_NEAR(ca->leftPeak(), 0.5, 0.03);
    EXPECT_NEAR(ca->rightPeak(), 0.25, 0.03);

    // Both tones are in phase, so their peaks add up.
    auto cb = b->play(ca->position());
    // The second sound was started at the position of the first, so both waves are at the same
    // point of their period. The left side gives 0.5 + 0.2 = 0.7, the right 0.25 + 0.2 = 0.45.
    out = AudioMixer::render(4410);
    std::tie(l, r) = peaks(out, 2048, 4410);
    EXPECT_NEAR(l, 0.7, 0.04);
    EXPECT_NEAR(r, 0.45, 0.04);

    // The arguments are volume and pan: half volume in the centre takes the left peak from 0.5 to
    // 0.25.
    ca->setSoundTransform(SoundTransform(0.5, 0));
    cb->stop();
    out = AudioMixer::render(4410);
    // The start of the block is left out, so the peak reflects the new volume without the stopped
    // channel.
    std::tie(l, r) = peaks(out, 1024, 4410);
    EXPECT_NEAR(l, 0.25, 0.02);
    EXPECT_NEAR(ca->leftPeak(), 0.25, 0.02);

    // Pan reaches the samples queued after it; full right silences the left side.
    ca->setSoundTransform(SoundTransform(1, 1));
    // Rendered and thrown away, because samples queued earlier still carry the old pan.
    AudioMixer::render(8192);
    out = AudioMixer::render(4410);
    std::tie(l, r) = peaks(out, 0, 4410);
    EXPECT_LT(l, 0.001);
    // The right side keeps the sound's own 0.25; the left signal is dropped rather than added to
    // it, which would give 0.75.
    EXPECT_NEAR(r, 0.25, 0.03);
    EXPECT_LT(ca->leftPeak(), 0.001);
}

TEST_F(SoundTest, StopKeepsThePositionAndSendsNoCompletion) {
    auto sound = tone(kRate, 0.5, 0.5, Sound::Mode::Stream);
    auto ch = sound->play(100);
    const int done = completions(ch);
    AudioMixer::render(4410);
    ch->stop();
    // The start at 100 ms plus 4410 frames, another 100 ms.
    EXPECT_EQ(ch->position(), 200.0);
    auto out = AudioMixer::render(kRate);
    AudioMixer::update();
    EXPECT_EQ(count(done), 0);
    EXPECT_EQ(peaks(out, 0, kRate).first, 0.0f);
    EXPECT_EQ(AudioMixer::activeChannels(), 0);
    ch->stop();  // twice is harmless
}

TEST_F(SoundTest, DroppedChannelKeepsPlayingUntilItsEnd) {
    auto sound = tone(kRate / 10, 0.5, 0.5, Sound::Mode::Decode);
    // The returned channel is thrown away on purpose, so the mixer has to keep it going by itself.
    sound->play();
    EXPECT_EQ(AudioMixer::activeChannels(), 1);
    auto out = AudioMixer::render(2205);
    EXPECT_GT(peaks(out, 0, 2205).first, 0.4f);
    AudioMixer::render(4410);
    AudioMixer::update();
    EXPECT_EQ(AudioMixer::activeChannels(), 0);
}

TEST_F(SoundTest, MissingOrCorruptDataLogsAndPlaysNothing) {
    std::vector<std::string> lines;
    platform::setTraceSink([&](const std::string& l) { lines.push_back(l); });
    auto missing = Sound::fromFile("/nonexistent/dir/missing.ogg");
    std::vector<uint8_t> junk(4000, 0x4f);
    auto corrupt = Sound::fromBytes(junk, Sound::Mode::Auto, "junk.ogg");
    // A real file cut short: the header still reads, the audio does not.
    auto bytes = OggEncoder::encode(OggEncoder::tone(kRate, 2, kRate, 440, .5, .5), 2, kRate);
    bytes.resize(bytes.size() / 3);
    auto truncated = Sound::fromBytes(bytes, Sound::Mode::Decode, "cut.ogg");
    // The sink refers to the local lines, so it is taken off before they go out of scope.
    platform::setTraceSink({});

    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("missing.ogg"), std::string::npos);
    EXPECT_NE(lines[1].find("junk.ogg"), std::string::npos);
    EXPECT_NE(lines[2].find("cut.ogg"), std::string::npos);
    for (auto& s : {missing, corrupt, truncated}) {
        // A failed load still returns a Sound object; it has no data and a length of 0, and play
        // gives null instead of a channel.
        EXPECT_FALSE(s->hasData());
        EXPECT_EQ(s->length(), 0.0);
        EXPECT_EQ(s->play(), nullptr);
    }
}

TEST_F(SoundTest, SampleDataListenerFeedsTheChannelUntilAShortBlock) {
    auto sound = std::make_shared<Sound>();
    std::vector<double> asked;
    sound->addEventListener("sampleData", [&](SoundEvent& e) {
        asked.push_back(e.position);
        // The first two requests get 4096 frames and the third only 1000, which marks the end of
        // the sound. Each frame is two floats, left and right.
        const int frames = asked.size() < 3 ? 4096 : 1000;
        for (int i = 0; i < frames * 2; ++i) e.data->writeFloat(0.25f);
    });
    auto ch = sound->play();
    ASSERT_TRUE(ch);
    const int done = completions(ch);
    // The listener supplies 4096 * 2 + 1000 = 9192 frames; the 500 beyond them must come out
    // silent.
    auto out = AudioMixer::render(4096 * 2 + 1000 + 500);
    AudioMixer::update();
    ASSERT_EQ(asked.size(), 3u);
    // The position given to the listener counts frames, not milliseconds.
    EXPECT_EQ(asked[1], 4096.0);
    EXPECT_EQ(asked[2], 8192.0);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    // This is the right side of the last supplied frame; the next check reads the left side of the
    // frame after it.
    EXPECT_FLOAT_EQ(out[(4096 * 2 + 999) * 2 + 1], 0.25f);
    EXPECT_EQ(out[(4096 * 2 + 1000) * 2], 0.0f);
    EXPECT_EQ(count(done), 1);
    // The position stops at the supplied 9192 frames, about 208.4 ms, and does not count the
    // silence.
    EXPECT_NEAR(ch->position(), (4096 * 2 + 1000) * 1000.0 / kRate, 1e-9);
}

TEST_F(SoundTest, StreamLoadSendsId3ThenCompleteOnTheMainThread) {
    const auto path = std::filesystem::temp_directory_path() / "qvg-sound-load-test.ogg";
    {
        auto bytes = OggEncoder::encode(OggEncoder::tone(kRate / 2, 2, kRate, 440, .5, .5), 2, kRate, 0.4f,
                                        "Song Title", "Some Artist");
        // The temporary stream is destroyed at the end of this statement, which writes out and
        // closes the file before load opens it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    auto sound = std::make_shared<Sound>();
    std::vector<std::string> seen;
    sound->addEventListener("id3", [&](SoundEvent& e) {
        seen.push_back("id3:" + sound->id3.songName + "/" + sound->id3.artist);
    });
    sound->addEventListener("complete", [&](SoundEvent& e) {
        EXPECT_EQ(e.target, sound.get());
        seen.push_back("complete");
    });
    sound->load("file://" + path.string());
    // Nothing is sent from inside load: the length is already known, but the events wait for the
    // next update.
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(sound->length(), 500.0);
    AudioMixer::update();
    EXPECT_EQ(seen, (std::vector<std::string>{"id3:Song Title/Some Artist", "complete"}));
    std::filesystem::remove(path);
}

TEST(SoundEncoderTest, DecodesToTheExactFrameCount) {
    for (int64_t frames : {1, 1000, 44100, 100003}) {
        auto bytes = OggEncoder::encode(OggEncoder::tone(frames, 1, 22050, 300, .3, .3), 1, 22050);
        auto sound = Sound::fromBytes(bytes, Sound::Mode::Decode);
        ASSERT_TRUE(sound->hasData());
        // The length is cut to whole milliseconds: 1000 frames at 22050 Hz are 45.35 ms and give
        // 45, and a single frame gives 0.
        EXPECT_EQ(sound->length(), std::floor(frames * 1000.0 / 22050)) << frames;
    }
}

}  // namespace

namespace {

TEST(SoundMixerTest, LoopbackWithoutManualRenderingFollowsTheClock) {
    // The tests run with the null backend, which the mixer replaces by a paced loopback device.
    double now = 10.0;
    // This clock counts in seconds, so adding 0.25 moves playback by 250 ms at the next update.
    AudioMixer::setClock([&] { return now; });
    ASSERT_EQ(AudioMixer::mode(), AudioMixer::Mode::Loopback);
    auto sound = tone(kRate, 0.5, 0.5, Sound::Mode::Stream);
    auto ch = sound->play();
    int done = 0;
    ch->addEventListener("soundComplete", [&](SoundEvent&) { ++done; });
    // The clock has not moved yet, so this update must leave the position at 0.
    AudioMixer::update();
    EXPECT_EQ(ch->position(), 0.0);
    now += 0.25;
    AudioMixer::update();
    EXPECT_EQ(ch->position(), 250.0);
    // Four more steps make 1.25 s in all, past the end of the one-second sound, so the position
    // stops at 1000.
    for (int i = 0; i < 4; ++i) {
        now += 0.25;
        AudioMixer::update();
    }
    EXPECT_EQ(done, 1);
    EXPECT_EQ(ch->position(), 1000.0);
    AudioMixer::shutdown();
}

TEST(SoundMixerTest, LoopbackFollowsTheApplicationClockByDefault) {
    platform::Lib::setManualClock(1000);
    ASSERT_EQ(AudioMixer::mode(), AudioMixer::Mode::Loopback);
    auto ch = tone(kRate, 0.5, 0.5, Sound::Mode::Decode)->play();
    AudioMixer::update();
    // This clock counts in milliseconds, and its starting value of 1000 does not enter the
    // position.
    platform::Lib::advanceClock(120);
    AudioMixer::update();
    EXPECT_EQ(ch->position(), 120.0);
    AudioMixer::shutdown();
}

TEST(SoundMixerTest, DeviceOutputRefillsOnItsOwnThread) {
    // A real output device: openal-soft's wave writer, which plays in real time.
    const auto dir = std::filesystem::temp_directory_path() / ("qvg-wave-" + std::to_string(::getpid()));
    // The process id in the name keeps test processes that run side by side out of each other's
    // folder.
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "alsoft.conf") << "[wave]\nfile = " << (dir / "out.wav").string() << "\n";
    // Both variables have to be set before the mixer is first used below, so that it finds the
    // wave output.
    testsupport::ScopedEnv conf("ALSOFT_CONF", (dir / "alsoft.conf").string());
    testsupport::ScopedEnv drivers("ALSOFT_DRIVERS", std::string("wave"));
    if (AudioMixer::mode() != AudioMixer::Mode::Device) {
        AudioMixer::shutdown();
        std::filesystem::remove_all(dir);
        GTEST_SKIP() << "no wave output device";
    }
    auto sound = tone(kRate * 3 / 10, 0.5, 0.5, Sound::Mode::Stream);
    auto ch = sound->play();
    int done = 0;
    ch->addEventListener("soundComplete", [&](SoundEvent&) { ++done; });
    double last = ch->position();
    bool advanced = false;
    // The main thread stalls between pumps; the audio thread must keep the stream fed.
    testsupport::waitUntil([&] { return done > 0; },
                           [&] {
                               std::this_thread::sleep_for(std::chrono::milliseconds(20));
                               const double p = ch->position();
                               // The position may stand still between two looks, but it must not
                               // go back.
                               EXPECT_GE(p, last);
                               advanced = advanced || p > last;
                               last = p;
                               AudioMixer::update();
                           },
                           std::chrono::milliseconds(0));
    EXPECT_TRUE(advanced);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(ch->position(), 300.0);
    // Shut down before the folder is deleted, as the output device writes its file there.
    AudioMixer::shutdown();
    std::filesystem::remove_all(dir);
}

}  // namespace

// Hostile files found by fuzzing: each gives no sound and a log line naming it and saying why,
// without a huge allocation, an escaping exception or a seek that divides by zero.
TEST_F(SoundTest, HostileFilesAreRefusedWithAReason) {
    // The reason is a fragment that the log line must contain. A file listed twice has to be
    // refused in both modes.
    struct Case {
        const char* file;
        Sound::Mode mode;
        const char* reason;
    } cases[] = {
        {"ogg-declared-length-155PB.ogg", Sound::Mode::Decode, "more than its"},
        {"ogg-declared-length-155PB.ogg", Sound::Mode::Auto, "more than its"},
        {"ogg-rate-2e31-length-2e33.ogg", Sound::Mode::Auto, "unsupported sample rate of 2147483647"},
        {"ogg-rate-2e31-length-2e33.ogg", Sound::Mode::Stream, "unsupported sample rate"},
        {"ogg-length-error-escapes.ogg", Sound::Mode::Decode, "more than its"},
        {"ogg-broken-setup-seek-divides-by-zero.ogg", Sound::Mode::Stream, "no audio that decodes"},
    };
    const char* dir = std::getenv("QVG_TEST_DATA");
    // Stops here if the folder is not set, since the path below cannot be built from a null
    // pointer.
    ASSERT_NE(dir, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::ifstream in(std::string(dir) + "/" + c.file, std::ios::binary);
        // The extra parentheses keep this from being read as a function declaration.
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file that could not be read would also give no sound, so the test makes sure that
        // there are bytes to refuse.
        ASSERT_FALSE(bytes.empty());
        std::vector<std::string> lines;
        platform::setTraceSink([&](const std::string& l) { lines.push_back(l); });
        auto sound = Sound::fromBytes(bytes, c.mode, c.file);
        platform::setTraceSink({});
        EXPECT_FALSE(sound->hasData());
        EXPECT_EQ(sound->play(), nullptr);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.file), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
    }
}

TEST_F(SoundTest, RatesAtTheLimitsStillLoad) {
    for (int rate : {8000, 192000}) {
        // A tenth of the rate is 100 ms of frames at either limit, so one expected length serves
        // both.
        auto pcm = OggEncoder::tone(rate / 10, 1, rate, 300, .3, .3);
        for (auto mode : {Sound::Mode::Decode, Sound::Mode::Stream}) {
            auto sound = Sound::fromBytes(OggEncoder::encode(pcm, 1, rate), mode, "edge");
            ASSERT_TRUE(sound->hasData()) << rate;
            EXPECT_NEAR(sound->length(), 100.0, 0.01) << rate;
        }
    }
}
