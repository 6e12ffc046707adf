#include <gtest/gtest.h>

#include <string>

#include "chart/Song.h"
#include "content/ContentTable.h"
#include "content/Paths.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "scoring/Highscore.h"
#include "scripting/ModchartState.h"
#include "source/play/SongFixture.h"
#include "video/GlobalVideo.h"

using flixel::FlxG;

namespace {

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
};

// The shipped song with a modchart shows its glow behind the singers after the first bars, then
// starts its background video, pulses the cameras on the bars and moves the strum arrows, without
// a script error.
TEST_F(ShippedModchartTest, LumenPlaysItsModchart) {
    const char* title = "Lumen";
    loadLibraries({"week2"});
    Paths::setCurrentLevel("week2");
    SongSession::current().SONG =
        Song::loadFromJson(Highscore::formatSong(content::scoreKey(title), 1), title);
    setSaved("botplay", true);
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

}  // namespace
