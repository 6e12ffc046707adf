/*
 * Feeds argument lists to System::parseArguments and reads back the WindowAttributes it fills.
 * Arguments starting with "--window-" set attributes, other name=value pairs become parameters,
 * and the rest leaves no trace. The parsed helper starts from fresh attributes, so cases do not
 * affect each other.
 */
#include <gtest/gtest.h>

#include "platform/app/System.h"

using platform::System;
using platform::WindowAttributes;

namespace {

// The title is set beforehand so that tests can show parsing leaves it alone.
WindowAttributes parsed(std::vector<std::string> args) {
    WindowAttributes a;
    a.title = "Title";
    System::parseArguments(a, args);
    return a;
}

TEST(SystemTest, WindowArgumentsSetTheirAttributes) {
    auto a = parsed({"--window-width=1920", "--window-height=1080", "--window-fullscreen=true",
                     "--window-x=0x10", "--window-y=-5", "--window-colorDepth=16", "--window-render-type=gl",
                     "--window-renderer-version=2", "--window-depth-buffer=false", "--window-stencil=true"});
    EXPECT_EQ(a.width, 1920);
    EXPECT_EQ(a.height, 1080);
    EXPECT_TRUE(a.fullscreen);
    EXPECT_EQ(a.x, 16);
    EXPECT_EQ(a.y, -5);
    EXPECT_EQ(a.context.colorDepth, 16);
    EXPECT_EQ(a.context.type, "gl");
    EXPECT_EQ(a.context.version, "2");
    EXPECT_FALSE(a.context.depth);
    EXPECT_TRUE(a.context.stencil);
    EXPECT_EQ(a.title, "Title");
}

TEST(SystemTest, ValuesAreReadStrictly) {
    // Only the exact text "true" switches a flag on.
    EXPECT_FALSE(parsed({"--window-vsync=TRUE"}).context.vsync);
    EXPECT_FALSE(parsed({"--window-resizable=1"}).resizable);
    EXPECT_TRUE(parsed({"--window-vsync=true"}).context.vsync);
    // Quotes of either kind are stripped before reading.
    EXPECT_EQ(parsed({"--window-width='1600'"}).width, 1600);
    // The opening and closing quote need not be of the same kind.
    EXPECT_EQ(parsed({"--window-width=\"1600'"}).width, 1600);
    EXPECT_TRUE(parsed({"--window-borderless=\"true\""}).borderless);
    // Hexadecimal integers; no leading digits unsets the attribute.
    EXPECT_EQ(parsed({"--window-background=0xFF0000"}).context.background, 0xFF0000);
    EXPECT_EQ(parsed({"--window-background=null"}).context.background, std::nullopt);
    EXPECT_EQ(parsed({"--window-background="}).context.background, std::nullopt);
    EXPECT_EQ(parsed({"--window-width=wide"}).width, std::nullopt);
    // Reading stops at the first character that is no digit, so "4x" gives 4, while "wide" above
    // has no digit to start with.
    EXPECT_EQ(parsed({"--window-antialiasing=4x"}).context.antialiasing, 4);
    // The last of two values counts.
    EXPECT_EQ(parsed({"--window-width=800", "--window-width=900"}).width, 900);
}

TEST(SystemTest, OtherArgumentsAreParametersOrIgnored) {
    // "=oops" has no name and "plain" no value, so both are dropped. "--window-" names without a
    // matching attribute, the title among them, do not turn into parameters either, but "-v" keeps
    // its dash as a parameter name.
    auto a = parsed({"mode=fast", "=oops", "plain", "--window-title=Other", "--window-unknown=1", "mode=slow",
                     "-v=1", "--window-=3"});
    EXPECT_EQ(a.parameters, (std::map<std::string, std::string>{{"mode", "slow"}, {"-v", "1"}}));
    EXPECT_EQ(a.title, "Title");
    WindowAttributes defaults;
    EXPECT_EQ(a.width, defaults.width);
    // A parameter already present is kept.
    WindowAttributes b;
    // Within one call the later value wins, as with "slow" above, but an entry from before the
    // call beats both. The parser therefore has to tell its own entries from earlier ones.
    b.parameters["mode"] = "given";
    System::parseArguments(b, {"mode=fast"});
    EXPECT_EQ(b.parameters["mode"], "given");
}

}  // namespace
