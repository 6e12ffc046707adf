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
#include "play/PlayState.h"
#include "play/ResultsScreen.h"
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

// The dark strip under the offset line hides the HUD's bottom texts, never an entry: at every
// selection, and after an offset change has dropped "Resume", each entry is drawn the same with
// the strip as without it, inside the window, and the offset line fits its rows.
TEST_F(OverASong, PauseStripLeavesEveryEntryReadable) {
    // A song with no data folder: the offset change renames no file of the pack.
    SongSession::current().SONG.set("song", std::string("Pause Strip"));
    auto pause = std::make_shared<PauseSubState>(0, 0);
    host->openSubState(pause);
    std::shared_ptr<flixel::FlxSprite> strip;
    for (const auto& m : pause->members) {
        auto sprite = std::dynamic_pointer_cast<flixel::FlxSprite>(m);
        if (sprite && !std::dynamic_pointer_cast<flixel::text::FlxText>(m) &&
            !flixel::group::FlxGroupBase::resolveGroup(m.get()) && sprite->y > kHeight / 2.0)
            strip = sprite;
    }
    ASSERT_TRUE(strip) << "the strip under the offset line";
    for (const bool changed : {false, true}) {
        if (changed) {
            press(RIGHT);  // the first change rebuilds the entries without "Resume"
            press(LEFT);
        }
        const int count = static_cast<int>(pause->menuItems.size());
        for (int selected = 0; selected < count; ++selected) {
            SCOPED_TRACE(testing::Message() << count << " entries, " << selected << " selected");
            seconds(1.5);  // the entries have glided to their rows
            ASSERT_EQ(pause->curSelected, selected);
            const std::string name = "pause-" + std::to_string(count) + "-" + std::to_string(selected);
            look(name, {{{"Additive Offset", Rect{0, kHeight - 18.0, kWidth, kHeight}}}, {}});
            game.game->draw();
            const auto with = headless->render();
            strip->set_visible(false);
            game.game->draw();
            const auto without = headless->render();
            strip->set_visible(true);
            for (const auto& row : pause->grpMenuShit->members) {
                Rect box;
                for (const auto& c : row->get_members())
                    if (c) box = box.joined(screencheck::spriteBounds(*c));
                EXPECT_TRUE(box.inside({0, 0, kWidth, kHeight})) << '"' << row->text << "\" at " << box;
                size_t hidden = 0;
                for (int y = std::max(0, static_cast<int>(box.y0));
                     y < std::min(kHeight, static_cast<int>(box.y1)); ++y)
                    for (int x = std::max(0, static_cast<int>(box.x0));
                         x < std::min(kWidth, static_cast<int>(box.x1)); ++x)
                        hidden += with[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)] !=
                                  without[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)];
                EXPECT_EQ(hidden, 0u) << "the strip covers \"" << row->text << '"';
            }
            press(DOWN);
        }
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
