#include <unistd.h>

#include <fstream>
#include <sstream>

#include "SoundFixture.h"
#include "engine/group/FlxGroup.h"
#include "engine/system/ui/FlxSoundTray.h"
#include "engine/util/FlxSave.h"
#include "platform/display/Bitmap.h"
#include "platform/net/SharedObject.h"
#include "support/TestSupport.h"

using flixel::FlxG;
using flixel::system::ui::FlxSoundTray;

namespace {

class FlxSoundTrayTest : public SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        FlxG::width = 1280;
        FlxG::height = 720;
        slot = "traytest_" + testsupport::runId();
        ASSERT_TRUE(FlxG::save->bind(slot));
    }
    void TearDown() override {
        FlxG::save->erase();
        SoundFixture::TearDown();
    }

    // Runs display frames of the given length until the tray has hidden (at most `limit`).
    static int framesUntilHidden(FlxSoundTray& tray, double ms, int limit = 1000) {
        int n = 0;
        while (tray.active && n < limit) {
            tray.update(ms);
            ++n;
        }
        return n;
    }

    static std::vector<double> alphas(const FlxSoundTray& tray) {
        std::vector<double> a;
        for (auto& b : tray.bars()) a.push_back(b->alpha);
        return a;
    }

    std::string slot;
};

TEST_F(FlxSoundTrayTest, StartsHiddenAboveTheGameWithTenGrowingBars) {
    FlxSoundTray tray;
    EXPECT_FALSE(tray.visible);
    EXPECT_FALSE(tray.active);
    EXPECT_EQ(tray.scaleX, 2.0);
    // The caption box reaches 46 units down, so the scaled tray is 92 pixels high.
    EXPECT_EQ(tray.get_height(), 92.0);
    EXPECT_EQ(tray.y, -92.0);
    EXPECT_EQ(tray.x, 0.5 * (1280 - 160));
    ASSERT_EQ(tray.bars().size(), 10u);
    for (int i = 0; i < 10; ++i) {
        const auto& bar = tray.bars()[i];
        EXPECT_EQ(bar->x, 10 + 6 * i);
        EXPECT_EQ(bar->y, 14 - i);
        EXPECT_EQ(bar->bitmapData->get_width(), 4);
        EXPECT_EQ(bar->bitmapData->get_height(), i + 1);
    }
}

TEST_F(FlxSoundTrayTest, LightsTheVolumeRoundedToTenths) {
    struct Case {
        double volume;
        bool muted;
        int lit;
    };
    FlxSoundTray tray;
    for (const Case& c : {Case{0.25, false, 3}, Case{0.7000000000000001, false, 7}, Case{1, false, 10},
                          Case{1.4e-16, false, 0}, Case{0.9999999999999999, false, 10}, Case{1, true, 0}}) {
        FlxG::sound->set_volume(c.volume);
        FlxG::sound->muted = c.muted;
        tray.show(true);
        std::vector<double> expected(10, 0.5);
        std::fill(expected.begin(), expected.begin() + c.lit, 1.0);
        EXPECT_EQ(alphas(tray), expected) << c.volume;
    }
}

TEST_F(FlxSoundTrayTest, StaysASecondThenSlidesUpAndSavesOnce) {
    FlxSoundTray tray;
    FlxG::sound->set_volume(0.4);
    FlxG::sound->muted = true;
    tray.show(true);
    EXPECT_TRUE(tray.visible);
    EXPECT_EQ(tray.y, 0.0);
    EXPECT_EQ(tray.timer(), 1.0);

    // One long frame only uses up the timer; the slide starts in the next frame.
    tray.update(2000);
    EXPECT_EQ(tray.timer(), -1.0);
    EXPECT_EQ(tray.y, 0.0);
    tray.update(50);
    EXPECT_DOUBLE_EQ(tray.y, -0.05 * 720 * 2);
    EXPECT_TRUE(FlxG::save->data.get("volume").isNull());

    // Shown again while sliding: back at the top for a full second.
    tray.show(true);
    EXPECT_EQ(tray.y, 0.0);
    EXPECT_EQ(tray.timer(), 1.0);

    const int frames = framesUntilHidden(tray, 16);
    EXPECT_GT(frames, 60);
    EXPECT_FALSE(tray.visible);
    EXPECT_LE(tray.y, -tray.get_height());
    EXPECT_EQ(FlxG::save->data.get("volume").asFloat(), 0.4);
    EXPECT_EQ(FlxG::save->data.get("mute").asBool(), true);

    // What was written is what the next start reads.
    auto store = platform::SharedObject::getLocal(slot);
    std::ifstream in(store->get_filePath());
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("volume"), std::string::npos);
}

TEST_F(FlxSoundTrayTest, BeepsFreeTheirSoundObjectsWhenTheyEnd) {
    sounds["flixel/sounds/beep.ogg"] = tone(50);
    FlxSoundTray tray;
    for (int i = 0; i < 20; ++i) {
        tray.show();
        render(100);
        step();
    }
    EXPECT_LE(FlxG::sound->list->members.size(), 1u);
    auto beep = FlxG::sound->list->members.front();
    EXPECT_TRUE(beep->autoDestroy || !beep->exists);

    // Muted, the beep starts all the same but silent.
    FlxG::sound->muted = true;
    tray.show();
    EXPECT_TRUE(beep->get_playing());
    EXPECT_EQ(beep->transform()->volume, 0.0);
}

TEST_F(FlxSoundTrayTest, MissingBeepStillShowsTheTray) {
    FlxSoundTray tray;
    tray.show();
    EXPECT_TRUE(tray.visible);
    EXPECT_TRUE(FlxG::sound->list->members.empty());
}

TEST_F(FlxSoundTrayTest, AChangeStillShownIsSavedWhenTheTrayGoesAway) {
    {
        FlxSoundTray tray;
        FlxG::sound->set_volume(0.3);
        tray.show(true);
    }
    EXPECT_EQ(FlxG::save->data.get("volume").asFloat(), 0.3);
}

TEST_F(FlxSoundTrayTest, AChangeStillShownIsSavedAtExit) {
    auto store = platform::SharedObject::getLocal(slot);
    const std::string file = store->get_filePath();
    EXPECT_EXIT(
        {
            static FlxSoundTray* tray = new FlxSoundTray();  // never destroyed: only the exit saves
            FlxG::sound->set_volume(0.6);
            FlxG::sound->muted = true;
            tray->show(true);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    auto saved = platform::SharedObject::decode(text.str());
    EXPECT_EQ(saved.get("volume").asFloat(), 0.6);
    EXPECT_EQ(saved.get("mute").asBool(), true);
}

}  // namespace
