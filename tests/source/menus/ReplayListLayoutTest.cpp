// The replay list as the window shows it (see ScreenFixture.h); apart from the other menus, since
// its header and free play's both declare the song list's rows.

#include <gtest/gtest.h>

#include <memory>

#include "menus/LoadReplayState.h"
#include "tests/source/menus/ScreenFixture.h"

namespace {

using ScreenLayout = ScreenFixture;

// Not yet met: the notice runs 2 px below the window.
TEST_F(ScreenLayout, DISABLED_ReplayListShowsItsNoticeWhole) {
    show(std::make_shared<LoadReplayState>());
    seconds(1);
    look("replay-list");
}

}  // namespace
