#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/system/FlxAssets.h"
#include "platform/Trace.h"
#include "platform/assets/ContentPaths.h"

using flixel::system::FlxAssets;

namespace {

// Without a provider, every lookup goes through the content resolver (the tests point
// QVG_ASSETS at the shipped assets folder).
TEST(FlxAssetsTest, KeysOutsideTheContentRootFindNothingAndMissingKeysAreLoggedOnce) {
    std::vector<std::string> lines;
    platform::setTraceSink([&](const std::string& l) { lines.push_back(l); });
    EXPECT_TRUE(FlxAssets::exists("assets/music/demo-tone.ogg"));
    EXPECT_TRUE(FlxAssets::getText("assets/music/demo-tone.ogg"));
    for (const char* id : {"../../../../etc/hostname", "/etc/hostname", "assets/../../etc/hostname"}) {
        EXPECT_FALSE(FlxAssets::exists(id)) << id;
        EXPECT_FALSE(FlxAssets::getText(id)) << id;
        EXPECT_EQ(FlxAssets::getBitmapData(id), nullptr) << id;
    }
    EXPECT_EQ(FlxAssets::getBitmapData("images/none.png"), nullptr);
    EXPECT_EQ(FlxAssets::getBitmapData("images/none.png"), nullptr);
    const auto named = [&](const std::string& id) {
        int n = 0;
        for (const auto& l : lines) n += l.find("Missing asset: " + id) != std::string::npos;
        return n;
    };
    EXPECT_EQ(named("images/none.png"), 1);
    EXPECT_EQ(named("../../../../etc/hostname"), 1);
    platform::setTraceSink({});
    platform::ContentPaths::reset();
}

}  // namespace
