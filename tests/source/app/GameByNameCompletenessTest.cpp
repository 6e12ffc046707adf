#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/ByNameCompleteness.h"

// The game's registered classes, as the engine's are checked: every public member reachable by
// name or listed with its reason in tests/support/NotByName.txt.
TEST(GameByNameCompleteness, EveryPublicMemberOfARegisteredGameClassIsReachableOrListed) {
    size_t checked = 0;
    const std::string gaps =
        testing_support::byNameGaps(std::filesystem::path(QVG_SOURCE_ROOT) / "source", &checked);
    EXPECT_GT(checked, 15u) << "the header reading found too few registered classes";
    EXPECT_TRUE(gaps.empty()) << "members not reachable by name: declare them beside their area, or give "
                                 "the reason in tests/support/NotByName.txt:"
                              << gaps;
}
