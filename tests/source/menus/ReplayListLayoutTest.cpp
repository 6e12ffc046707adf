// The replay list as the window shows it (see ScreenFixture.h); apart from the other menus, since
// its header and free play's both declare the song list's rows.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "menus/LoadReplayState.h"
#include "platform/Dynamic.h"
#include "tests/source/menus/ScreenFixture.h"

namespace fs = std::filesystem;

namespace {

using ScreenLayout = ScreenFixture;

TEST_F(ScreenLayout, ReplayListShowsItsNoticeWhole) {
    show(std::make_shared<LoadReplayState>());
    seconds(1);
    look("replay-list");
}

// A list of replays scrolled through: the rows pass the details in the top corner and the notice
// along the bottom, and no row is drawn under either.
class ReplayListLayout : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        previous_ = fs::current_path();
        dir_ = fs::temp_directory_path() / ("replay-layout-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "assets" / "replays");
        fs::current_path(dir_);
    }
    void TearDown() override {
        fs::current_path(previous_);
        fs::remove_all(dir_);
        ScreenFixture::TearDown();
    }
    fs::path previous_, dir_;
};

TEST_F(ReplayListLayout, RowsNeverRunUnderTheDetailsOrTheNotice) {
    for (int i = 0; i < 9; ++i) {
        platform::Dynamic r = platform::Dynamic::record();
        r.set("timestamp", "2026-01-02 03:04:0" + std::to_string(i));
        r.set("replayGameVer", "1.2");
        r.set("songDiff", i % 3);
        r.set("songName", i % 2 ? std::string("Paper Kite") : std::string("Copper Wire"));
        r.set("songNotes", platform::Dynamic::array());
        std::ofstream(dir_ / "assets" / "replays" / ("replay-" + std::to_string(1000 + i) + ".marroReplay"))
            << r.toJson();
    }
    show(std::make_shared<LoadReplayState>());
    seconds(1);
    look("replay-list-first");
    for (int i = 0; i < 4; ++i) press(DOWN);
    seconds(1);
    look("replay-list-middle");
    for (int i = 0; i < 4; ++i) press(DOWN);
    seconds(1);
    look("replay-list-last");
}

}  // namespace
