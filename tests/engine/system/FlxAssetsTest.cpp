/*
 * Checks asset lookups that go through the content resolver, and compares the built-in input sheet
 * with a table of expected rectangles. The first test installs its own trace sink and counts the
 * lines it receives, which is how the rule of one log line per missing key is observed. Sink and
 * resolver state outlast a single test, so both are reset at its end.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/Trace.h"
#include "platform/assets/ContentPaths.h"
#include "platform/display/BitmapData.h"

using flixel::system::FlxAssets;

namespace {

// Without a provider, every lookup goes through the content resolver (the tests point
// QVG_ASSETS at the shipped assets folder).
TEST(FlxAssetsTest, KeysOutsideTheContentRootFindNothingAndMissingKeysAreLoggedOnce) {
    std::vector<std::string> lines;
    platform::setTraceSink([&](const std::string& l) { lines.push_back(l); });
    EXPECT_TRUE(FlxAssets::exists("assets/music/demo-tone.ogg"));
    EXPECT_TRUE(FlxAssets::getText("assets/music/demo-tone.ogg"));
    // One path climbs out at once, one is absolute, and one starts inside assets before climbing
    // out.
    for (const char* id : {"../../../../etc/hostname", "/etc/hostname", "assets/../../etc/hostname"}) {
        EXPECT_FALSE(FlxAssets::exists(id)) << id;
        EXPECT_FALSE(FlxAssets::getText(id)) << id;
        EXPECT_EQ(FlxAssets::getBitmapData(id), nullptr) << id;
    }
    EXPECT_EQ(FlxAssets::getBitmapData("images/none.png"), nullptr);
    EXPECT_EQ(FlxAssets::getBitmapData("images/none.png"), nullptr);
    // Adds 1 for each line that contains the message followed by this id. The match is on a
    // substring, so a longer id with the same beginning would count as well.
    const auto named = [&](const std::string& id) {
        int n = 0;
        for (const auto& l : lines) n += l.find("Missing asset: " + id) != std::string::npos;
        return n;
    };
    EXPECT_EQ(named("images/none.png"), 1);
    // This id was asked for through exists, getText and getBitmapData, and the three lookups share
    // one log line.
    EXPECT_EQ(named("../../../../etc/hostname"), 1);
    // The sink refers to the local vector, so it must be replaced before the test returns. A
    // failed EXPECT does not leave the function, so this line is still reached.
    platform::setTraceSink({});
    platform::ContentPaths::reset();
}

// The built-in on-screen input sheet: its frames, named by its description, cut from one cached
// graphic, each frame's picture where the description puts it.
TEST(FlxAssetsTest, VirtualInputFramesAreNamedByTheirDescription) {
    auto frames = FlxAssets::getVirtualInputFrames();
    ASSERT_TRUE(frames);
    struct Expected {
        const char* name;
        double x, y, w, h;
    };
    // Nine keys of 44 by 45 fill the top row, so the last starts at 8 * 44 = 352; the two larger
    // pictures sit below at y = 45.
    const Expected expected[] = {
        {"a", 0, 0, 44, 45},       {"b", 44, 0, 44, 45},      {"c", 88, 0, 44, 45},
        {"x", 132, 0, 44, 45},     {"y", 176, 0, 44, 45},     {"up", 220, 0, 44, 45},
        {"down", 264, 0, 44, 45},  {"left", 308, 0, 44, 45},  {"right", 352, 0, 44, 45},
        {"base", 0, 45, 136, 136}, {"thumb", 136, 45, 78, 78}};
    // With equal sizes and every distinct name found below, the sheet can hold no frame beyond the
    // table.
    ASSERT_EQ(frames->frames.size(), std::size(expected));
    for (const auto& e : expected) {
        auto frame = frames->getByName(e.name);
        ASSERT_TRUE(frame) << e.name;
        EXPECT_EQ(frame->get_frame()->x, e.x) << e.name;
        EXPECT_EQ(frame->get_frame()->y, e.y) << e.name;
        EXPECT_EQ(frame->get_frame()->width, e.w) << e.name;
        EXPECT_EQ(frame->get_frame()->height, e.h) << e.name;
        // Every key has something drawn at its centre.
        const auto& bitmap = frames->parent->bitmap;
        // The shift leaves the alpha byte. For "a" the centre 22, 22.5 truncates to pixel 22, 22.
        EXPECT_NE(bitmap->getPixel32(static_cast<int>(e.x + e.w / 2), static_cast<int>(e.y + e.h / 2)) >> 24,
                  0u)
            << e.name;
    }
    EXPECT_TRUE(flixel::FlxG::bitmap->checkCache(frames->parent->key));
}

}  // namespace
