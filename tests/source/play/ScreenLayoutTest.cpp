// The screens over a song as the window shows them at 1280 x 720 (see
// tests/source/menus/ScreenFixture.h): pause, game over and results, over a stand-in song screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/FlxG.h"
#include "engine/core/FlxState.h"
#include "engine/group/FlxGroup.h"
#include "engine/text/FlxText.h"
#include "play/GameOverSubstate.h"
#include "play/PauseSubState.h"
#include "play/ResultsScreen.h"
#include "play/SongSession.h"
#include "scoring/Replay.h"
#include "song/Conductor.h"
#include "tests/source/menus/ScreenFixture.h"

using flixel::FlxG;
using platform::Dynamic;
using screencheck::Rect;

namespace {

class OverASong : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        auto song = Dynamic::record();
        song.set("song", std::string("Paper Kite"));
        SongSession::current().SONG = song;
        SongSession::current().storyDifficulty = 2;
        host = show(std::make_shared<flixel::FlxState>());
    }
    void TearDown() override {
        SongSession::current().rep = nullptr;
        ScreenFixture::TearDown();
    }
    std::shared_ptr<flixel::FlxState> host;
};

TEST_F(OverASong, PauseMenuShowsEveryRowAboveTheOffsetLine) {
    host->openSubState(std::make_shared<PauseSubState>(0, 0));
    seconds(1.5);
    look("pause");
    for (int i = 0; i < 2; ++i) press(DOWN);
    seconds(1);
    look("pause-last");
}

// The header is the chart's song name as it stands (a shipped song's folder name too); the offset
// line stands 18 px above the bottom at 16 px, inside the window, with nothing drawn under it but
// the menu's dim background.
TEST_F(OverASong, PauseHeaderIsTheChartsNameAndTheOffsetLineHasNoBand) {
    for (const std::string name : {"paper-kite", "Paper Kite", "Pause Strip"}) {
        SCOPED_TRACE(name);
        SongSession::current().SONG.set("song", name);
        auto pause = std::make_shared<PauseSubState>(0, 0);
        host->openSubState(pause);
        seconds(1.5);
        const auto all =
            look("pause-" + name, {{{"Additive Offset", Rect{0, kHeight - 18.0, kWidth, kHeight}}}, {}});
        EXPECT_TRUE(screencheck::find(all, name)) << "the header";
        EXPECT_DOUBLE_EQ(pause->perSongOffset->y, kHeight - 18);
        EXPECT_EQ(pause->perSongOffset->get_size(), 16);
        int plainSprites = 0;
        for (const auto& m : pause->members) {
            auto sprite = std::dynamic_pointer_cast<flixel::FlxSprite>(m);
            if (sprite && !std::dynamic_pointer_cast<flixel::text::FlxText>(m) &&
                !flixel::group::FlxGroupBase::resolveGroup(m.get())) {
                ++plainSprites;
                EXPECT_DOUBLE_EQ(sprite->y, 0) << "only the full-screen background";
            }
        }
        EXPECT_EQ(plainSprites, 1);
        host->closeSubState();
        frames(1);
    }
}

TEST_F(OverASong, GameOverShowsTheWholeCharacter) {
    auto over = std::make_shared<GameOverSubstate>(770, 450);
    host->openSubState(over);
    // Every frame of the fall and of lying there keeps the figure clear of its frame's edges: a
    // figure that reaches an edge is cut along it.
    for (int i = 0; i < 180; ++i) {
        frames(1);
        ASSERT_TRUE(over->bf);
        const auto& f = over->bf->frame;
        if (!f || !f->offset || !f->get_frame()) continue;
        const double x0 = f->offset->get_x(), y0 = f->offset->get_y();
        const double x1 = x0 + f->get_frame()->width, y1 = y0 + f->get_frame()->height;
        EXPECT_TRUE(x0 > 0 && y0 > 0 && x1 < f->sourceSize->get_x() && y1 < f->sourceSize->get_y())
            << "frame " << f->name.value_or("") << " is cut: ink (" << x0 << ", " << y0 << ") - (" << x1
            << ", " << y1 << ") in " << f->sourceSize->get_x() << " x " << f->sourceSize->get_y();
    }
    game.game->draw();
    screencheck::savePicture(headless->render(), kWidth, kHeight, "game-over");
    screencheck::expectNothingMissing(log);
}

TEST_F(OverASong, ResultsKeepTheirLinesApart) {
    SongSession::current().rep = std::make_shared<Replay>("test.marroReplay", Conductor::safeFrames);
    SongSession::current().rep->replay =
        Dynamic::parseJson(R"({"sf": 10, "songName": "Paper Kite", "songDiff": 2,
        "songNotes": [[0, 0, 1, 10], [500, -1, 1, -20], [1000, 0, 2, 4]],
        "songJudgements": ["sick", "sick", "good"]})");
    auto r = std::make_shared<ResultsScreen>();
    r->songScore = 123456;
    r->songAccuracy = 95.5;
    host->openSubState(r);
    seconds(3);
    look("results");
}

}  // namespace
