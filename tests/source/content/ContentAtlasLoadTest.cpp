// The content pack's atlases through the engine's own Sparrow reader: every frame the tool wrote
// loads, keeps its full size through the trim, and the frames the game asks for are there.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/ContentTable.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/display/BitmapData.h"

namespace fs = std::filesystem;
using flixel::graphics::frames::FlxAtlasFrames;

namespace {

// Asset keys are paths below the shipped assets folder.
class PackFiles : public ::testing::Test {
protected:
    // The provider's three callbacks answer whether a file exists, what its text is and what its
    // picture holds, each time by joining the asset id to root_. They capture this, so the
    // provider must be cleared in TearDown before the fixture goes.
    void SetUp() override {
        const char* root = std::getenv("QVG_ASSETS");
        // A path cannot be built from a null pointer. The fatal assertion leaves SetUp here, and
        // googletest then skips the test body.
        ASSERT_NE(root, nullptr);
        root_ = root;
        // Both render flags are static and shared with other tests, so their values are kept for
        // TearDown before being overwritten.
        renderTile_ = flixel::FlxG::renderTile;
        renderBlit_ = flixel::FlxG::renderBlit;
        flixel::FlxG::renderTile = true;
        flixel::FlxG::renderBlit = false;
        flixel::system::FlxAssets::setProvider({
            [this](const std::string& id) { return fs::is_regular_file(root_ / id); },
            [this](const std::string& id) -> std::optional<std::string> {
                std::ifstream in(root_ / id, std::ios::binary);
                // A file that cannot be opened gives nullopt, which the caller can tell from an
                // empty file's empty string.
                if (!in) return std::nullopt;
                std::stringstream ss;
                ss << in.rdbuf();
                return ss.str();
            },
            [this](const std::string& id) -> std::shared_ptr<platform::BitmapData> {
                return platform::BitmapData::fromFile((root_ / id).string());
            },
        });
    }
    void TearDown() override {
        flixel::FlxG::bitmap->reset();
        flixel::system::FlxAssets::clearProvider();
        flixel::FlxG::renderTile = renderTile_;
        flixel::FlxG::renderBlit = renderBlit_;
    }
    fs::path root_;
    bool renderTile_ = false, renderBlit_ = false;
};

}  // namespace

TEST_F(PackFiles, EveryAtlasLoadsThroughTheSparrowReader) {
    struct Size {
        std::string_view key;
        double w, h;
    };
    // The frame sizes the fixed placements of the game are made for.
    const Size sizes[] = {{"characters/BOYFRIEND", 400, 420},
                          {"characters/Dad_assets", 430, 790},
                          {"characters/GF_assets", 700, 650},
                          {"NOTE_assets", 160, 160}};
    for (const auto& atlas : content::kAtlases) {
        SCOPED_TRACE(std::string(atlas.key));
        const std::string base = std::string(atlas.folder) + "/" + std::string(atlas.key);
        auto frames =
            FlxAtlasFrames::fromSparrow(flixel::graphics::FlxGraphicAsset(base + ".png"), base + ".xml");
        // The fatal assertions end the whole test at the first atlas that fails: the loops below
        // dereference frames, and front() needs at least one frame.
        ASSERT_TRUE(frames);
        ASSERT_GT(frames->get_numFrames(), 0);
        for (const auto& ask : atlas.asks) {
            // One frame whose name begins with the prefix is enough. A frame without a name is
            // passed over before the name is read.
            bool found = false;
            for (const auto& f : frames->frames)
                if (f->name && f->name->starts_with(ask.prefix)) found = true;
            EXPECT_TRUE(found) << ask.prefix;
        }
        for (const auto& s : sizes) {
            // Atlases missing from the table get no size check. The comparison uses the key alone,
            // without the folder.
            if (s.key != atlas.key) continue;
            const auto& first = frames->frames.front();
            // sourceSize holds the width in x and the height in y, so the first NOTE_assets frame
            // must report 160 by 160 however tightly it was trimmed.
            EXPECT_DOUBLE_EQ(first->sourceSize->get_x(), s.w);
            EXPECT_DOUBLE_EQ(first->sourceSize->get_y(), s.h);
        }
    }
}

TEST_F(PackFiles, PackerAtlasesLoadThroughThePackerReader) {
    for (const auto& atlas : content::kPackerAtlases) {
        SCOPED_TRACE(std::string(atlas.key));
        const std::string base = std::string(atlas.folder) + "/" + std::string(atlas.key);
        auto frames = FlxAtlasFrames::fromSpriteSheetPacker(flixel::graphics::FlxGraphicAsset(base + ".png"),
                                                            base + ".txt");
        ASSERT_TRUE(frames);
        // The table's count is a lower bound, so extra frames in the sheet still pass.
        EXPECT_GE(frames->get_numFrames(), atlas.frames);
    }
}
