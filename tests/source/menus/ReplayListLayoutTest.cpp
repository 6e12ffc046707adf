// The replay list as the window shows it (see ScreenFixture.h); apart from the other menus, since
// its header and free play's both declare the song list's rows.

#include <gtest/gtest.h>

#include <memory>

#include "menus/LoadReplayState.h"
#include "tests/source/menus/ScreenFixture.h"

namespace {

using ScreenLayout = ScreenFixture;

TEST_F(ScreenLayout, ReplayListShowsItsNoticeWhole) {
    show(std::make_shared<LoadReplayState>());
    seconds(1);
    look("replay-list");
}

}  // namespace
