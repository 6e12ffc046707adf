#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/addons/text/FlxTypeText.h"
#include "engine/addons/text/TypeSound.h"
#include "engine/core/FlxG.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/reflect/Registry.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/sound/FlxSound.h"
#include "platform/app/HeadlessStage.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/media/AudioMixer.h"
#include "platform/media/OggEncoder.h"
#include "platform/media/Sound.h"
#include "tests/engine/text/TextFixture.h"

using namespace flixel;
using flixel::addons::text::FlxTypeText;
using flixel::addons::text::TypeSound;
using flixel::system::FlxSound;

namespace {

// Typewriter texts on the default font, with sounds on a loopback mixer that only the test
// advances, so "playing" means started and not yet stopped.
class FlxTypeTextTest : public ::testing::Test, protected TextFixture {
protected:
    void SetUp() override {
        platform::AudioMixer::useManualLoopback(44100);
        FlxG::sound = std::make_shared<system::frontEnds::SoundFrontEnd>();
    }
    void TearDown() override {
        FlxG::sound->destroy(true);
        FlxG::sound = nullptr;
        platform::AudioMixer::shutdown();
    }

    static std::shared_ptr<FlxSound> click() {
        auto pcm = platform::OggEncoder::tone(4410, 1, 44100, 900, 0.3, 0.3);
        return FlxG::sound->load(platform::Sound::fromBytes(platform::OggEncoder::encode(pcm, 1, 44100)));
    }
    static std::shared_ptr<FlxTypeText> typer(const std::string& s, int width = 0) {
        return std::make_shared<FlxTypeText>(0, 0, width, s, 16);
    }
    static int playing(const std::vector<std::shared_ptr<FlxSound>>& list) {
        return static_cast<int>(
            std::count_if(list.begin(), list.end(), [](auto& s) { return s->get_playing(); }));
    }
};

}  // namespace

// Steps count the truncated quotient of the clock and the delay; one sound per step, however
// many characters it covered.
TEST_F(FlxTypeTextTest, TypesByWholeDelaysWithOneSoundPerStep) {
    auto t = typer("Hello world");
    std::vector<std::shared_ptr<FlxSound>> sounds{click(), click()};
    t->sounds = sounds;
    EXPECT_EQ(t->text, "");
    t->start(0.25);
    t->update(0.125);
    EXPECT_EQ(t->text, "");
    EXPECT_EQ(playing(sounds), 0);
    t->update(0.125);
    EXPECT_EQ(t->text, "H");
    EXPECT_EQ(playing(sounds), 1);
    t->update(0.625);  // 2.5 delays: two more characters, the half kept
    EXPECT_EQ(t->text, "Hel");
    EXPECT_DOUBLE_EQ(t->get_timer(), 0.125);
    EXPECT_EQ(playing(sounds), 1);
    t->update(100);
    EXPECT_EQ(t->text, "Hello world");
    EXPECT_FALSE(t->get_typing());
    EXPECT_EQ(playing(sounds), 0);  // completion stops the sounds

    // Erasing: 0.05 s at 0.02 per character takes two and keeps 0.01.
    t->erase(0.02);
    t->update(0.05);
    EXPECT_EQ(t->text, "Hello wor");
    EXPECT_NEAR(t->get_timer(), 0.01, 1e-12);
}

TEST_F(FlxTypeTextTest, FinishSoundsLetsAPlayingSoundRunOn) {
    auto t = typer("abc");
    auto only = click();
    t->sounds = std::vector<std::shared_ptr<FlxSound>>{only};
    t->finishSounds = true;
    t->start(0.1);
    t->update(0.1);
    ASSERT_TRUE(only->get_playing());
    const auto channel = only->channel();
    ASSERT_TRUE(channel);
    t->update(0.1);
    EXPECT_EQ(t->text, "ab");
    EXPECT_EQ(only->channel(), channel);  // not restarted
}

// The completion callback runs before automatic erasing takes over, so it cannot keep typing.
TEST_F(FlxTypeTextTest, CompletionOrderAndAutomaticErase) {
    for (double wait : {0.0, 1.0}) {
        auto t = typer("ab");
        std::vector<std::string> log;
        bool erased = false;
        t->eraseCallback = [&] { erased = true; };
        t->waitTime = wait;
        t->start(0.125, true, true, std::nullopt, [&] {
            log.push_back(std::string("complete typing=") + (t->get_typing() ? "1" : "0") + " waiting=" +
                          (t->get_waiting() ? "1" : "0") + " erasing=" + (t->get_erasing() ? "1" : "0"));
        });
        t->update(0.25);
        EXPECT_EQ(t->text, "ab");
        ASSERT_EQ(log, std::vector<std::string>{"complete typing=0 waiting=0 erasing=0"});
        EXPECT_EQ(t->get_erasing(), wait == 0);
        EXPECT_EQ(t->get_waiting(), wait > 0);
        if (wait > 0) {
            for (int i = 0; i < 9; ++i) t->update(0.1);
            EXPECT_TRUE(t->get_waiting());
            t->paused = true;
            t->update(5);
            EXPECT_TRUE(t->get_waiting()) << "paused time does not count";
            t->paused = false;
            t->update(0.2);
            EXPECT_FALSE(t->get_waiting());
        }
        t->update(1);
        EXPECT_EQ(t->text, "");
        EXPECT_TRUE(erased);
        EXPECT_FALSE(t->get_erasing());
    }
}

TEST_F(FlxTypeTextTest, SkipFinishesTypingAtOnceAndEmptiesTheWait) {
    auto t = typer("Skip me");
    int completed = 0, erased = 0;
    t->autoErase = true;
    t->start(1.0, false, true, std::nullopt, [&] { completed++; });
    t->eraseCallback = [&] { erased++; };
    t->update(0.01);
    t->skip();
    t->update(0.01);
    EXPECT_EQ(t->text, "Skip me");
    EXPECT_EQ(completed, 1);
    ASSERT_TRUE(t->get_waiting());
    t->skip();
    t->update(0.01);
    EXPECT_EQ(t->text, "");
    EXPECT_FALSE(t->get_waiting());
    EXPECT_FALSE(t->get_erasing());
    EXPECT_EQ(erased, 0);
}

TEST_F(FlxTypeTextTest, SkipKeyPressedWhileTypingCompletesInThatFrame) {
    platform::HeadlessStage headless(160, 120);
    auto keys = std::make_shared<input::keyboard::FlxKeyboard>();
    auto previous = FlxG::keys;
    FlxG::keys = keys;
    auto t = typer("Quick");
    bool done = false;
    t->start(1.0, false, false, std::vector<int32_t>{input::keyboard::FlxKey::SPACE}, [&] { done = true; });
    t->update(0.01);
    platform::KeyboardEvent e(platform::KeyboardEvent::KEY_DOWN, true, false, 32, 32);
    FlxG::get_stage()->dispatchEvent(e);
    keys->update();
    t->update(0.01);
    EXPECT_EQ(t->text, "Quick");
    EXPECT_TRUE(done);
    FlxG::keys = previous;
    keys->destroy();
}

// "Typing-variation" restarts the clock within half the delay's share either side.
TEST_F(FlxTypeTextTest, TypingVariationKeepsTheClockWithinItsBounds) {
    auto t = typer(std::string(200, 'x'));
    t->setTypingVariation(5);  // clamped to 1
    t->start(0.05);
    double lo = 1, hi = -1;
    for (int i = 0; i < 400 && t->get_typing(); ++i) {
        const int before = t->get_length();
        t->update(0.05);
        if (t->get_length() != before) {
            lo = std::min(lo, t->get_timer());
            hi = std::max(hi, t->get_timer());
        }
    }
    EXPECT_GE(lo, -0.025);
    EXPECT_LT(hi, 0.025);
    EXPECT_LT(lo, -0.01);
    EXPECT_GT(hi, 0.01);
}

// The cursor shows in the second half of each period, as its first character only, and never
// in front of a line break; the prefix is never typed.
TEST_F(FlxTypeTextTest, CursorBlinksAndPrefixStays) {
    auto t = typer("a\nb");
    t->showCursor = true;
    t->cursorCharacter = "_#";
    t->cursorBlinkSpeed = 1.0;
    t->prefix = "> ";
    t->start(0.5);
    t->update(0.25);
    EXPECT_EQ(t->text, "> ");
    t->update(0.375);           // 0.625 into the period; a is typed
    EXPECT_EQ(t->text, "> a");  // the next character is the line break
    t->update(0.5);             // the break is typed; 1.125 into the period, which then restarts
    EXPECT_EQ(t->text, "> a\n_");
    t->update(0.625);
    EXPECT_EQ(t->text, "> a\nb_");
}

// start inserts line breaks where word wrap already breaks, keeping the count of lines.
TEST_F(FlxTypeTextTest, LineBreaksGoWhereWordWrapBreaks) {
    const std::string line = "one two three four five six seven eight nine ten eleven twelve";
    auto t = typer(line, 120);
    t->set_text(line);
    const int lines = t->textField->get_numLines();
    ASSERT_GT(lines, 2);
    t->set_text("");
    t->start(0.01, true);
    const std::string& typed = t->get_finalText();
    EXPECT_EQ(std::count(typed.begin(), typed.end(), '\n'), lines - 1);
    std::string back = typed;
    std::replace(back.begin(), back.end(), '\n', ' ');
    EXPECT_EQ(back, line);
    EXPECT_EQ(t->text, "");
    t->update(100);
    EXPECT_EQ(t->textField->get_numLines(), lines);
}

TEST_F(FlxTypeTextTest, MarkupBecomesTheTextToTypeAndResetStartsOver) {
    auto t = typer("old");
    auto format = std::make_shared<flixel::text::FlxTextFormat>(util::FlxColor(0xFFFF0000u));
    t->applyMarkup("say *this* now", {std::make_shared<flixel::text::FlxTextFormatMarkerPair>(format, "*")});
    EXPECT_EQ(t->text, "");
    EXPECT_EQ(t->get_finalText(), "say this now");

    t->start(0.125);
    t->update(0.375);
    EXPECT_EQ(t->text, "say");
    t->erase(0.125);
    t->update(0.125);
    EXPECT_EQ(t->text, "sa");
    t->start(0.125);  // continues from the current length
    t->update(0.125);
    EXPECT_EQ(t->text, "say");
    t->resetText("new");
    EXPECT_EQ(t->text, "");
    t->start(0.125);
    t->update(0.125);
    EXPECT_EQ(t->text, "n");
}

// An empty line would never change the display and so never complete: it completes at once.
TEST_F(FlxTypeTextTest, EmptyTextCompletesAtOnce) {
    auto t = typer("");
    int completed = 0;
    t->start(0.04, true, false, std::nullopt, [&] { completed++; });
    t->update(1.0 / 60);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t->get_typing());
    t->update(1.0 / 60);
    EXPECT_EQ(completed, 1);
}

TEST_F(FlxTypeTextTest, DefaultSoundIsTheBuiltInClick) {
    auto sound = TypeSound::create();
    ASSERT_TRUE(sound);
    ASSERT_TRUE(sound->hasData());
    EXPECT_GT(sound->length(), 40);
    EXPECT_LT(sound->length(), 70);

    auto t = typer("ab");
    t->useDefaultSound = true;
    t->start(0.1);
    ASSERT_TRUE(t->get_sound());
    t->update(0.1);
    EXPECT_TRUE(t->get_sound()->get_playing());
    t->update(0.1);
    EXPECT_FALSE(t->get_sound()->get_playing());  // completion stops it
}

TEST_F(FlxTypeTextTest, SettingsAreReachableByName) {
    auto t = typer("by name");
    reflect::ObjectRef ref(std::static_pointer_cast<FlxSprite>(t));
    ref.set("delay", 0.125);
    ref.set("prefix", std::string("# "));
    ref.set("showCursor", true);
    EXPECT_EQ(t->delay, 0.125);
    EXPECT_EQ(t->prefix, "# ");
    EXPECT_TRUE(t->showCursor);
    EXPECT_EQ(ref.get("eraseDelay").toNumber(), 0.02);
    EXPECT_EQ(ref.get("x").toNumber(), 0);  // the text sprite's own properties still resolve
    ref.set("size", 12.0);
    EXPECT_EQ(t->get_size(), 12);
}
