/*
 * Packs plain-coloured bitmaps into atlases and checks where the nodes land, how the sheet grows,
 * and which frames and LibGDX text come out. Sizes are chosen around the one-pixel border, which
 * is added to an image's width and height before it is placed. The atlases register graphics in a
 * cache shared through FlxG, so the tests destroy their atlases and the fixture clears that cache
 * afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/FlxG.h"
#include "engine/graphics/atlas/FlxAtlas.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "platform/display/BitmapData.h"

using namespace flixel;
using graphics::atlas::FlxAtlas;

namespace {
std::shared_ptr<platform::BitmapData> bmd(int w, int h, uint32_t fill = 0xFF336699u) {
    return std::make_shared<platform::BitmapData>(w, h, true, fill);
}
struct AtlasTest : ::testing::Test {
    ~AtlasTest() override { FlxG::bitmap->clearCache(); }
};
}  // namespace

TEST_F(AtlasTest, DefaultsAndTheFirstImage) {
    FlxAtlas atlas("a");
    EXPECT_EQ(atlas.border, 1);
    EXPECT_EQ(atlas.minWidth, 128);
    EXPECT_EQ(atlas.maxHeight, 1024);
    // Before the first node the width already reports the minimum, although no bitmap exists yet.
    EXPECT_EQ(atlas.get_width(), 128);
    EXPECT_EQ(atlas.bitmapData, nullptr);
    EXPECT_EQ(atlas.getLibGdxData(), "\na\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n");

    auto node = atlas.addNode(bmd(100, 50), std::string("first"));
    ASSERT_TRUE(node);
    EXPECT_EQ(node->get_x(), 0);
    // The node is the image plus the border: 100 + 1 by 50 + 1.
    EXPECT_EQ(node->get_width(), 101);
    EXPECT_EQ(node->get_height(), 51);
    EXPECT_EQ(atlas.get_width(), 128);
    // This is the image's last pixel, so the image starts at the node's origin and the border lies
    // to its right and below.
    EXPECT_EQ(atlas.bitmapData->getPixel32(99, 49), 0xFF336699u);
    EXPECT_EQ(atlas.addNode(bmd(10, 10, 0xFFFF0000u), std::string("first")), node);  // nothing packed again
    // The second bitmap was red, so the old colour here shows that the name alone decides and the
    // pixels are not replaced.
    EXPECT_EQ(atlas.bitmapData->getPixel32(5, 5), 0xFF336699u);
    atlas.destroy();

    FlxAtlas pow2("b", true);
    ASSERT_TRUE(pow2.addNode(bmd(200, 50), std::string("x")));
    // With the border the image is 201 wide, and the next power of two is 256.
    EXPECT_EQ(pow2.get_width(), 256);
    EXPECT_EQ(pow2.get_height(), 128);
    pow2.destroy();

    FlxAtlas tooWide("c");
    // The border makes this 1025 wide, so it is refused with null and leaves no node behind.
    EXPECT_EQ(tooWide.addNode(bmd(1024, 4), std::string("wide")), nullptr);
    EXPECT_TRUE(tooWide.nodes.empty());
    EXPECT_EQ(tooWide.addNode(bmd(4, 4)), nullptr);  // a bare bitmap has no key
    tooWide.destroy();

    FlxAtlas big("d", false, 1, false, std::make_shared<math::FlxPoint>(2000, 2000));
    EXPECT_EQ(big.minWidth, 128);
    EXPECT_EQ(big.maxWidth, 128);
    big.destroy();
}

TEST_F(AtlasTest, GrowsPacksFreeLeavesAndExportsWhatFromLibGdxReads) {
    FlxAtlas atlas("grow");
    ASSERT_TRUE(atlas.addNode(bmd(127, 127), std::string("full")));  // fills the root
    auto right = atlas.addNode(bmd(63, 127), std::string("right"));
    ASSERT_TRUE(right);
    EXPECT_EQ(right->get_x(), 128);  // equal areas grow to the right
    // The full root is 128 wide and the new node needs 63 + 1, which gives 192.
    EXPECT_EQ(atlas.get_width(), 192);
    EXPECT_EQ(atlas.bitmapData->width(), 192);
    EXPECT_EQ(atlas.bitmapData->getPixel32(130, 5), 0xFF336699u);

    auto own = atlas.getAtlasFrames();
    ASSERT_TRUE(own);
    // The atlas's own frame leaves the border out, unlike the node, which is 64 wide.
    EXPECT_EQ(own->getByName("right")->get_frame()->width, 63);

    // Read back onto a copy of the pixels: the atlas graphic already has its own frames.
    const std::string text = atlas.getLibGdxData();
    auto copy = graphics::FlxGraphic::fromBitmapData(atlas.bitmapData->clone(), true, "", false);
    auto frames = graphics::frames::FlxAtlasFrames::fromLibGdx(copy, text);
    ASSERT_TRUE(frames);
    auto f = frames->getByName("right");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->get_frame()->x, 128);
    EXPECT_EQ(f->get_frame()->width, 64);  // the exported size includes the border
    copy->destroy();
    atlas.destroy();
}

TEST_F(AtlasTest, TurnedImagesAndScreenSwitches) {
    FlxAtlas atlas("turn", false, 1, true);
    ASSERT_TRUE(atlas.addNode(bmd(127, 127), std::string("full")));
    // Frames are asked for before the next two images are packed, so the later call must also
    // return frames for nodes added since.
    atlas.getAtlasFrames();
    // With borders this is 128 by 41: placed below, the sheet becomes 128 by 169, and turned and
    // placed to the right it becomes 169 by 128, the same area.
    auto tall = atlas.addNode(bmd(127, 40), std::string("tall"));  // below is as large as turned right
    ASSERT_TRUE(tall);
    auto wide = atlas.addNode(bmd(20, 90), std::string("wide"));
    ASSERT_TRUE(wide);
    auto frames = atlas.getAtlasFrames();
    for (const char* k : {"tall", "wide"}) {
        auto node = atlas.getNode(k);
        auto frame = frames->getByName(k);
        ASSERT_TRUE(frame) << k;
        // Which images get turned is left open; the frame's angle only has to agree with its node,
        // -90 when rotated.
        EXPECT_EQ(frame->angle, node->rotated ? -90 : 0) << k;
    }

    auto gone = std::make_unique<FlxAtlas>("gone");
    gone->addNode(bmd(4, 4), std::string("p"));
    gone->get_graphic()->set_useCount(1);
    // The signal alone must take the atlas down. The unique_ptr still holds the object, so its
    // root can be read afterwards.
    FlxG::signals->preStateCreate.dispatch(nullptr);
    EXPECT_EQ(gone->root, nullptr);  // destroyed although its graphic is in use
    atlas.destroy();
}
