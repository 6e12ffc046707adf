/*
 * Checks how sound ids resolve to files of the assets folder, which ids are refused, and when two
 * lookups share one Sound object.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/media/Sound.h"
#include "platform/media/SoundAssets.h"

using platform::SoundAssets;

namespace {

// Without a provider, ids are files of the assets folder (the tests point QVG_ASSETS at it).
TEST(SoundAssetsTest, IdsNameOggFilesInsideTheAssetsFolder) {
    struct Case {
        const char* id;
        bool exists;
    };
    // A ".." in an id is enough to refuse it, even where the path leads back to a real file:
    // demo-tone.ogg is found directly but not through assets/../assets.
    for (const Case& c :
         {Case{"flixel/sounds/beep.ogg", true}, Case{"assets/music/demo-tone.ogg", true},
          Case{"assets/music/none.ogg", false}, Case{"assets/../assets/music/demo-tone.ogg", false},
          Case{"/etc/passwd", false}, Case{"", false}}) {
        EXPECT_EQ(SoundAssets::exists(c.id, SoundAssets::Type::SOUND), c.exists) << c.id;
        EXPECT_EQ(SoundAssets::getSound(c.id) != nullptr, c.exists) << c.id;
    }
    auto beep = SoundAssets::getSound("flixel/sounds/beep.ogg");
    EXPECT_TRUE(beep->hasData());
    EXPECT_EQ(beep->length(), 80.0);
    EXPECT_EQ(SoundAssets::getSound("flixel/sounds/beep.ogg"), beep);  // cached
    // Passing false goes round the cache and gives a separate object.
    EXPECT_NE(SoundAssets::getSound("flixel/sounds/beep.ogg", false), beep);
    auto ids = SoundAssets::list(SoundAssets::Type::SOUND);
    EXPECT_NE(std::find(ids.begin(), ids.end(), "assets/music/demo-tone.ogg"), ids.end());
}

}  // namespace
