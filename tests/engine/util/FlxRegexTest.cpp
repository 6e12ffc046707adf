/*
 * Checks that replace rewrites every match, empty ones included, and that a match limit ends
 * runaway backtracking.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/util/FlxRegex.h"
#include "platform/Error.h"

using flixel::util::FlxRegex;

TEST(FlxRegex, ReplaceTakesEveryMatchIncludingEmptyOnes) {
    struct Case {
        const char* pattern;
        const char* text;
        const char* with;
        const char* result;
    };
    // Empty matches count too: "x*" on "ab" matches before a, before b and at the end, which gives
    // three dashes.
    const std::vector<Case> cases = {
        {"[^0-9]*", "a1b22c", "", "122"},
        {"[^a-zA-Z]*", "-é-a", "", "a"},  // an empty match keeps a whole two-byte letter
        {"o", "foo boo", "0", "f00 b00"},
        {"x*", "ab", "-", "-a-b-"},
        {"$1", "a$1", "$", "a$1"},  // the replacement is literal; "$1" matches an end then "1"
        {"z", "", "y", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FlxRegex(c.pattern).replace(c.text, c.with), c.result) << c.pattern;
    // The literal is split because a hex escape would swallow the following "a" as another digit.
    EXPECT_EQ(FlxRegex("a").replace("\xff"
                                    "a",
                                    ""),
              "\xff"
              "a")
        << "invalid UTF-8 comes back unchanged";
}

TEST(FlxRegex, MatchLimitStopsRunawayBacktracking) {
    // The final "!" makes "$" fail, so the nested "+" tries exponentially many ways to split forty
    // letters.
    const std::string text = std::string(40, 'a') + "!";
    FlxRegex limited("(a+)+$", false, 100000);
    EXPECT_THROW(limited.replace(text, ""), platform::Error);
    EXPECT_FALSE(limited.match(text)) << "a match that gives up is no match";
    EXPECT_EQ(FlxRegex("(a+)+$", false, 100000).replace("aaa", "-"), "-") << "within the limit it matches";
}
