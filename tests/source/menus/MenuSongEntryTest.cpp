#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/Paths.h"
#include "engine/core/GameFixture.h"
#include "menus/FreeplayState.h"
#include "menus/StoryMenuState.h"
#include "play/SongPreload.h"
#include "tests/source/HeldDecode.h"
#include "tests/source/menus/MenuFixture.h"

using flixel::FlxG;

namespace {

class MenuSongEntry : public MenuFixture {
protected:
    struct Menu {
        const char* name;
        std::function<std::shared_ptr<flixel::FlxState>()> make;
    };
    static std::vector<Menu> menus() {
        return {{"free play", [] { return std::make_shared<FreeplayState>(); }},
                {"story menu", [] { return std::make_shared<StoryMenuState>(); }}};
    }
    int loads() const {
        return static_cast<int>(std::count_if(
            log.begin(), log.end(), [](const std::string& l) { return l.starts_with("loading "); }));
    }
};

// The menus switch to the song when their design says (free play at once, the story menu a
// second after the confirm), however long the song's pictures take to decode: the song screen
// waits for them, not the menu. Frames of 17 ms, counted from the one that reads the accept.
TEST_F(MenuSongEntry, TheMenusSwitchWhenTheirDesignSaysWhileThePicturesStillDecode) {
    // The frame whose start makes the switch, by menu (frame 1 reads the accept; the game steps
    // 1/60 s a frame): free play's comes with the next frame; the story menu's one-second timer
    // ticks from frame 2 and ends in frame 61 (60 steps), the switch at the next.
    const int switchFrames[] = {2, 62};
    const auto all = menus();
    for (size_t m = 0; m < all.size(); ++m) {
        const Menu& c = all[m];
        SCOPED_TRACE(c.name);
        auto target = std::make_shared<RecordingState>("song");
        ScreenMakers::song = [target] { return target; };
        auto menu = show(c.make());
        frames(2);
        press(DOWN);  // the first week's first song
        testsupport::HeldDecode held;
        key(ENTER, true);
        int frame = 0;
        while (FlxG::get_state() != target && frame < 200) {
            game.frame(17);
            ++frame;
            if (frame == 1) key(ENTER, false);
        }
        EXPECT_EQ(frame, switchFrames[m]);
        EXPECT_FALSE(SongPreload::ready()) << "the pictures were still being decoded";
        EXPECT_EQ(target->created, 1);
    }
}

// The chart a menu read when its highlight settled is the one the song plays: accepting reads it
// no second time.
TEST_F(MenuSongEntry, TheChartReadForTheHighlightIsTheOneTheSongPlays) {
    for (const Menu& c : menus()) {
        SCOPED_TRACE(c.name);
        auto target = std::make_shared<RecordingState>("song");
        ScreenMakers::song = [target] { return target; };
        auto menu = show(c.make());
        press(DOWN);  // the first week's first song
        seconds(0.5);
        EXPECT_EQ(loads(), 1) << "read once the highlight settled";
        log.clear();
        press(ENTER);
        seconds(1.5);
        EXPECT_EQ(FlxG::get_state(), target);
        EXPECT_EQ(loads(), 0) << "not read again";
        EXPECT_EQ(SongSession::current().SONG.get("song").stringOr(""), "Paper Kite");
        EXPECT_FALSE(SongSession::current().chart().sections.empty()) << "the typed chart handed over";
    }
}

}  // namespace
