/*
 * Checks how asset keys become ids of the form "library:path", and that an atlas can be loaded
 * through such ids. The result depends on the static Paths::currentLevel, so the fixture clears it
 * on both sides of a test. Tests that depend on which files exist call makeLibraries before
 * setting a level; the others compare ids built from names alone.
 */
#include <gtest/gtest.h>

#include <set>

#include "content/ManifestResources.h"
#include "content/Paths.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "tests/platform/assets/ContentFixture.h"

using platform::AssetType;

namespace {

class PathsTest : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        Paths::currentLevel.reset();
    }
    void TearDown() override {
        Paths::currentLevel.reset();
        ManifestResources::uninstallProviders();
        ContentFixture::TearDown();
    }
    // The two libraries overlap on purpose-made keys: both.txt is in each, file.txt only in
    // shared, and the atlas has its picture in week2 but its XML in shared. Files are put first,
    // then the manifests are written, then the libraries are loaded.
    void makeLibraries() {
        put("shared/data/file.txt", "shared");
        put("shared/data/both.txt", "shared");
        putImage("shared/images/only-image.png");
        put("week2/data/both.txt", "week2");
        // Four pixels a side leave room for the 2 by 2 region that atlas.xml cuts at 0,0.
        putImage("week2/images/atlas.png", 4, 4);
        put("shared/images/atlas.xml",
            R"(<TextureAtlas imagePath="atlas.png"><SubTexture name="a0000" x="0" y="0" width="2" height="2"/></TextureAtlas>)");
        writeManifest("shared");
        writeManifest("week2");
        load("shared");
        load("week2");
    }
};

TEST_F(PathsTest, WithoutALevelEveryKeyGetsTheDefaultForm) {
    makeLibraries();
    EXPECT_EQ(Paths::image("logo"), "assets/images/logo.png");
    EXPECT_EQ(Paths::txt("file"), "assets/data/file.txt");  // shared is not looked into
    EXPECT_EQ(Paths::font("pixel.otf"), "assets/fonts/pixel.otf");
}

TEST_F(PathsTest, TheLevelThenSharedAreSearchedByKind) {
    makeLibraries();
    // The level is stored in lower case, so "WeEk2" still finds the library loaded as week2.
    Paths::setCurrentLevel("WeEk2");
    EXPECT_EQ(Paths::currentLevel, "week2");
    // week2 has no file.txt, so shared answers. both.txt is in both and the level wins, while
    // neither.txt is in none and falls back to the form without a library prefix.
    EXPECT_EQ(Paths::txt("file"), "shared:assets/shared/data/file.txt");
    EXPECT_EQ(Paths::txt("both"), "week2:assets/week2/data/both.txt");
    EXPECT_EQ(Paths::txt("neither"), "assets/data/neither.txt");
    // An image does not answer a text lookup.
    EXPECT_EQ(Paths::file("images/only-image.png", AssetType::TEXT), "assets/images/only-image.png");
    EXPECT_EQ(Paths::file("images/only-image.png", AssetType::IMAGE),
              "shared:assets/shared/images/only-image.png");
    EXPECT_EQ(Paths::font("pixel.otf"), "assets/fonts/pixel.otf");
}

// No library is loaded here, so a given library shapes the id without the file having to exist.
// "preload" and "default" give the plain form, but getLibraryPathForce keeps "preload:" in front.
TEST_F(PathsTest, AGivenLibraryBypassesTheSearch) {
    Paths::setCurrentLevel("week2");
    struct Case {
        std::string got;
        const char* want;
    };
    const Case cases[] = {
        {Paths::image("logo", std::string("shared")), "shared:assets/shared/images/logo.png"},
        {Paths::image("logo", std::string("preload")), "assets/images/logo.png"},
        {Paths::image("logo", std::string("default")), "assets/images/logo.png"},
        {Paths::getLibraryPath("x.txt"), "assets/x.txt"},
        {Paths::getLibraryPathForce("x.txt", "preload"), "preload:assets/preload/x.txt"},
        {Paths::xml("k", std::string("week1")), "week1:assets/week1/data/k.xml"},
        {Paths::json("k", std::string("week1")), "week1:assets/week1/data/k.json"},
        {Paths::lua("k", std::string("week1")), "week1:assets/week1/data/k.lua"},
        {Paths::luaImage("k", std::string("week1")), "week1:assets/week1/data/k.png"},
        {Paths::sound("k", std::string("week1")), "week1:assets/week1/sounds/k.ogg"},
        {Paths::music("k", std::string("week1")), "week1:assets/week1/music/k.ogg"},
        {Paths::video("k", std::string("week1")), "week1:assets/week1/videos/k.mp4"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
    EXPECT_TRUE(logged("assets/videos/k.mp4"));
}

TEST_F(PathsTest, SongAudioUsesTheSongFolderRule) {
    struct Case {
        const char* song;
        const char* folder;
    };
    // Spaces usually become dashes in a lower-cased title, but some titles have folders of their
    // own: "Night Market" and "night-market" both give nightmarket, and "Signal Fire" gives
    // signal.
    const Case cases[] = {
        {"Some Song", "some-song"}, {"Night Market", "nightmarket"}, {"night-market", "nightmarket"},
        {"Signal Fire", "signal"},  {"Paper Kite", "paper-kite"},    {"Warmup", "warmup"},
    };
    for (const auto& c : cases) EXPECT_EQ(Paths::songFolder(c.song), c.folder) << c.song;
    EXPECT_EQ(Paths::inst("Some Song"), "songs:assets/songs/some-song/Inst.ogg");
    EXPECT_EQ(Paths::voices("Some Song"), "songs:assets/songs/some-song/Voices.ogg");
}

TEST_F(PathsTest, SoundRandomDrawsWithinItsBounds) {
    std::set<std::string> seen;
    // Both bounds can be drawn. With three equally likely names, 200 draws miss a given one with a
    // chance of (2/3)^200, about 6e-36.
    for (int i = 0; i < 200; ++i) seen.insert(Paths::soundRandom("click", 1, 3));
    EXPECT_EQ(seen, (std::set<std::string>{"assets/sounds/click1.ogg", "assets/sounds/click2.ogg",
                                           "assets/sounds/click3.ogg"}));
}

TEST_F(PathsTest, AtlasPartsResolveIndependently) {
    makeLibraries();
    // The other tests compare strings; this one loads a picture and its description, so the
    // providers must be in place before getSparrowAtlas.
    ManifestResources::installProviders();
    Paths::setCurrentLevel("week2");
    // The image comes from the week, its description from shared.
    auto frames = Paths::getSparrowAtlas("atlas");
    ASSERT_TRUE(frames);
    EXPECT_EQ(frames->frames.size(), 1u);
}

}  // namespace
