/*
 * Exercises the bitmap cache and the frame collections cut from cached graphics. FlxG::bitmap
 * hands out graphics under string keys and drops them by use count, persistence or reset; the
 * atlas, image and tile collections register with their graphic, so an equal request usually gets
 * the same object back. The tests pin down which requests share an object, which caller arguments
 * are modified, and what destroying a graphic or a collection does to the other. They compare
 * pointers for identity and do the grid and border sums by hand.
 */
#include <gtest/gtest.h>

#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/graphics/frames/FlxTileFrames.h"
#include "engine/graphics/tile/FlxGraphicsShader.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/Error.h"
#include "tests/engine/graphics/GraphicsTestSupport.h"

using namespace flixel;
using namespace flixel::graphics;
using namespace flixel::graphics::frames;
using math::FlxPoint;
using math::FlxRect;

TEST(BitmapFrontEnd, KeysForAssetsUniqueCopiesAndColours) {
    TestAssets assets;
    assets.image("img.png", 8, 4);
    auto a = FlxG::bitmap->add(std::string("img.png"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->key, "img.png");
    EXPECT_EQ(a->assetsKey, "img.png");
    EXPECT_EQ(FlxG::bitmap->add(std::string("img.png")), a);
    // Asking for a unique copy clones the bitmap as well, so drawing on one leaves the other
    // alone. Its key is the base key followed by a running number.
    auto u = FlxG::bitmap->add(std::string("img.png"), true);
    EXPECT_NE(u, a);
    EXPECT_EQ(u->key, "img.png1");
    EXPECT_NE(u->bitmap, a->bitmap);

    // The bare base key is returned as long as it is free; a number is added when it is taken.
    EXPECT_EQ(FlxG::bitmap->getUniqueKey(), "pixels");
    auto white = FlxG::bitmap->create(16, 16, 0xFFFFFFFFu);
    // The colour is written as a signed 32-bit number, so 0xFFFFFFFF reads -1. The key of the
    // unique variant below is this one with the counter value 2 appended, not a colour of -12.
    EXPECT_EQ(white->key, "16x16:-1");
    EXPECT_EQ(FlxG::bitmap->create(16, 16, 0xFFFFFFFFu), white);
    auto uniqueRect = FlxG::bitmap->create(16, 16, 0xFFFFFFFFu, true);
    EXPECT_EQ(uniqueRect->key, "16x16:-12");  // the counter is shared by all base keys
    EXPECT_FALSE(uniqueRect->unique);

    auto bmd = std::make_shared<platform::BitmapData>(2, 2);
    auto p = FlxG::bitmap->add(bmd);
    EXPECT_EQ(p->key, "pixels");
    // A bitmap that is already cached is recognised by identity and returns its graphic. Another
    // bitmap of the same size gets an entry of its own.
    EXPECT_EQ(FlxG::bitmap->add(bmd), p);
    EXPECT_EQ(FlxG::bitmap->add(std::make_shared<platform::BitmapData>(2, 2))->key, "pixels3");
    FlxG::bitmap->reset();
    FlxG::bitmap->add(bmd);
    EXPECT_EQ(FlxG::bitmap->add(bmd, true)->key, "pixels4");  // numbers never restart

    EXPECT_FALSE(FlxG::bitmap->add(std::string("missing.png")));
    EXPECT_FALSE(FlxG::bitmap->checkCache("missing.png"));
    // The final false keeps the graphic out of the cache. It has no key and is destroyed by hand,
    // as no cache will do it.
    auto uncached = FlxGraphic::fromAssetKey("img.png", false, "", false);
    EXPECT_TRUE(uncached->key.empty());
    uncached->destroy();

    // The null spacing leaves its part out of the key altogether.
    EXPECT_EQ(
        FlxG::bitmap->getKeyWithSpacesAndBorders("k", FlxPoint::get(16, 8), nullptr, FlxPoint::get(1, 1)),
        "k_FrameSize:16_8_Border:1_1");
}

TEST(BitmapFrontEnd, UseCountsPersistenceAndScreenSwitch) {
    TestAssets assets;
    auto a = FlxG::bitmap->create(1, 1, 0xFF000001u);
    auto b = FlxG::bitmap->create(1, 1, 0xFF000002u);
    auto c = FlxG::bitmap->create(1, 1, 0xFF000003u);
    auto d = FlxG::bitmap->create(1, 1, 0xFF000004u);
    b->persist = true;
    c->set_useCount(2);
    // The fall from 1 to 0 removes and destroys a graphic, whereas one that stays at 0 from the
    // start, such as d, remains until the cache is cleared.
    a->set_useCount(1);
    a->set_useCount(0);
    // Destroying may have emptied the key, so the literal stands in for it: 0xFF000001 as a signed
    // number is -16777215.
    EXPECT_FALSE(FlxG::bitmap->checkCache(a->key.empty() ? "1x1:-16777215" : a->key));
    EXPECT_TRUE(a->destroyed());
    // A persistent graphic survives a count below zero, and the value is stored as given, without
    // being raised to 0.
    b->set_useCount(-1);
    EXPECT_EQ(b->get_useCount(), -1);
    FlxG::bitmap->removeIfNoUse(b);
    EXPECT_FALSE(b->destroyed());
    // b stays because it is persistent and c because its count is 2. d has neither and goes, which
    // leaves two entries.
    FlxG::bitmap->clearCache();
    EXPECT_TRUE(FlxG::bitmap->get(b->key));
    EXPECT_TRUE(FlxG::bitmap->get(c->key));
    EXPECT_TRUE(d->destroyed());
    EXPECT_EQ(FlxG::bitmap->size(), 2u);
}

// A graphic that outlives the cache it was in (a cache replaced, or one gone at exit while a static
// camera list still holds sprites) gives nothing back, to it or to the cache after it: the picture
// the new cache holds under the same key stays there.
TEST(BitmapFrontEnd, AGraphicThatOutlivesItsCacheGivesNothingBack) {
    TestAssets assets;
    auto old = FlxG::bitmap->create(2, 2, 0xFF102030u);
    old->set_useCount(1);
    const std::string key = old->key;
    // Replacing the cache object while old is still held leaves a graphic whose key will soon name
    // a different picture.
    FlxG::bitmap = std::make_shared<system::frontEnds::BitmapFrontEnd>();
    auto fresh = FlxG::bitmap->create(2, 2, 0xFF102030u);
    ASSERT_EQ(fresh->key, key);
    old->set_useCount(0);
    EXPECT_EQ(FlxG::bitmap->get(key), fresh);
    EXPECT_FALSE(fresh->destroyed());
}

TEST(BitmapFrontEnd, WhitePixelIsPersistentAndResetClearsIt) {
    TestAssets assets;
    auto w = FlxG::bitmap->get_whitePixel();
    ASSERT_TRUE(w);
    EXPECT_EQ(FlxG::bitmap->get_whitePixel(), w);
    EXPECT_EQ(w->get_frame()->width, 10);
    FlxG::bitmap->clearCache();
    EXPECT_TRUE(FlxG::bitmap->checkCache("whitePixels"));
    // Unlike clearCache, reset drops persistent graphics too. The next request has to notice that
    // and build a new frame with a live bitmap. As w is still held here, its address cannot be
    // reused and the comparison is sound.
    FlxG::bitmap->reset();
    auto again = FlxG::bitmap->get_whitePixel();
    ASSERT_TRUE(again);
    EXPECT_NE(again, w);
    EXPECT_TRUE(again->parent && again->parent->bitmap);
}

TEST(FlxFramesCollection, NamesClampingAndLookups) {
    TestAssets assets;
    auto g = FlxG::bitmap->create(100, 50, 0xFFFFFFFFu);
    auto atlas = FlxAtlasFrames::make(g);
    auto src = FlxPoint::get(1, 1), off = FlxPoint::get(0, 0);
    auto first =
        atlas->addAtlasFrame(FlxRect::get(0, 0, 1, 1), FlxPoint::get(1, 1), FlxPoint::get(0, 0), "a");
    // A duplicate name adds nothing and returns the existing frame, whatever rectangle is passed.
    auto second = atlas->addAtlasFrame(FlxRect::get(5, 5, 1, 1), src, off, "a");
    EXPECT_EQ(second, first);
    EXPECT_EQ(atlas->get_numFrames(), 1);
    EXPECT_FALSE(src->_inPool);  // a refused name leaves the caller's points alone

    // The last four values are the expected result inside the 100x50 graphic. The first rectangle
    // runs from -10 to 20 and from 40 to 70, so it is cut to 0..20 and 40..50. The second starts
    // beyond the right edge and collapses to width 0 at x 100.
    struct Case {
        double x, y, w, h, ex, ey, ew, eh;
    } cases[] = {{-10, 40, 30, 30, 0, 40, 20, 10}, {120, 0, 10, 10, 100, 0, 0, 10}};
    for (const auto& c : cases) {
        auto r = FlxRect::get(c.x, c.y, c.w, c.h);
        // checkFrame writes the clamped values into the rectangle it is given.
        atlas->checkFrame(r);
        EXPECT_EQ(r->x, c.ex);
        EXPECT_EQ(r->y, c.ey);
        EXPECT_EQ(r->width, c.ew);
        EXPECT_EQ(r->height, c.eh);
    }
    // An empty frame takes a place in the list like any other, which is why its index below is 1.
    auto empty = atlas->addEmptyFrame(FlxRect::get(3, 3, 16, 8));
    EXPECT_EQ(empty->type, FlxFrameKind::EMPTY);
    EXPECT_EQ(empty->sourceSize->get_x(), 16);
    // Indices outside the list give null on both ends and do not throw.
    EXPECT_EQ(atlas->getByIndex(-1), nullptr);
    EXPECT_EQ(atlas->getByIndex(atlas->get_numFrames()), nullptr);
    EXPECT_EQ(atlas->getIndexByName(std::string("a")), 0);
    EXPECT_EQ(atlas->getFrameIndex(empty), 1);
    auto plain = FlxImageFrame::fromGraphic(g);
    EXPECT_THROW(
        {
            try {
                // The qualified call bypasses the override and reaches the base version. The inner
                // catch checks the text and throws again, so that EXPECT_THROW still sees the
                // type.
                plain->FlxFramesCollection::addBorder(FlxPoint::get(1, 1));
            } catch (const platform::Error& e) {
                EXPECT_STREQ(e.what(), "To be overriden in subclasses");
                throw;
            }
        },
        platform::Error);
}

TEST(FlxFramesCollection, DestroyedCollectionsAreUnregistered) {
    TestAssets assets;
    auto g = FlxG::bitmap->create(32, 32, 0xFFFFFFFFu);
    auto atlas = FlxAtlasFrames::fromSpriteSheetPacker(g, std::string("a = 0 0 8 8"));
    auto tiles = FlxTileFrames::fromGraphic(g, FlxPoint::get(8, 8));
    auto image = g->get_imageFrame();
    EXPECT_EQ(g->get_atlasFrames(), atlas);
    // A destroyed collection must be struck from its graphic's lists, or later lookups would
    // return one without usable frames. After this, the lookups give null, and get_imageFrame
    // makes a new object.
    atlas->destroy();
    tiles->destroy();
    image->destroy();
    EXPECT_FALSE(g->get_atlasFrames());
    EXPECT_FALSE(FlxTileFrames::findFrame(g, FlxPoint::get(8, 8)));
    auto freshImage = g->get_imageFrame();
    EXPECT_NE(freshImage, image);
    EXPECT_TRUE(freshImage->get_frame());
    // A graphic destroys the collections cut from it.
    auto again = FlxAtlasFrames::fromSpriteSheetPacker(g, std::string("b = 0 0 8 8"));
    // The test still holds the collection, yet the graphic's end empties it: shared ownership
    // keeps the object, not its frames or its parent.
    FlxG::bitmap->remove(g);
    EXPECT_TRUE(again->frames.empty());
    EXPECT_FALSE(again->parent);
}

TEST(FlxImageFrame, ReuseAndBorders) {
    TestAssets assets;
    auto g = FlxG::bitmap->create(32, 32, 0xFFFFFFFFu);
    auto whole = FlxImageFrame::fromGraphic(g);
    EXPECT_EQ(FlxImageFrame::fromGraphic(g), whole);
    auto region = FlxImageFrame::fromGraphic(g, FlxRect::get(1, 1, 8, 8));
    // Rectangles are compared with a small tolerance, so a width off by 1e-9 finds the same
    // region.
    EXPECT_EQ(FlxImageFrame::fromGraphic(g, FlxRect::get(1, 1, 8 + 1e-9, 8)), region);
    auto zeroWidth = FlxRect::get(4, 0, 0, 8);
    // A width of 0 means up to the right edge, 32 - 4 = 28, and is written back into the caller's
    // rectangle. Repeating the request with 0 creates another collection and does not find this
    // one.
    auto z1 = FlxImageFrame::fromGraphic(g, zeroWidth);
    EXPECT_EQ(zeroWidth->width, 28);
    EXPECT_NE(FlxImageFrame::fromGraphic(g, FlxRect::get(4, 0, 0, 8)), z1);

    auto bordered = std::dynamic_pointer_cast<FlxImageFrame>(whole->addBorder(FlxPoint::get(1, 1)));
    ASSERT_TRUE(bordered);
    EXPECT_EQ(bordered->border->get_x(), 1);
    EXPECT_EQ(bordered->get_frame()->get_frame()->x, 1);
    EXPECT_EQ(bordered->get_frame()->get_frame()->width, 30);
    EXPECT_EQ(bordered->get_frame()->sourceSize->get_x(), 30);
    // The bordered variant does not take the place of the plain one in the lookup.
    EXPECT_EQ(FlxImageFrame::fromGraphic(g), whole);

    auto e = FlxImageFrame::fromEmptyFrame(g, FlxRect::get(0, 0, 16, 8));
    EXPECT_EQ(FlxImageFrame::fromEmptyFrame(g, FlxRect::get(0, 0, 16, 8)), e);
    // For empty frames a width that differs by as little as 1e-8 already makes a separate
    // collection.
    EXPECT_NE(FlxImageFrame::fromEmptyFrame(g, FlxRect::get(0, 0, 16.00000001, 8)), e);
}

TEST(FlxTileFrames, GridCuts) {
    TestAssets assets;
    auto strip = FlxG::bitmap->create(100, 20, 0xFFFFFFFFu);
    // With a spacing of 2 the columns are (100 + 2) / (30 + 2), rounded down to 3. They start at
    // 0, 32 and 64, and the last ends at 94, so the remaining pixels are unused.
    auto t = FlxTileFrames::fromGraphic(strip, FlxPoint::get(30, 20), nullptr, FlxPoint::get(2, 0));
    EXPECT_EQ(t->numCols, 3);
    EXPECT_EQ(t->numRows, 1);
    EXPECT_EQ(t->frames[1]->get_frame()->x, 32);
    EXPECT_EQ(t->frames[2]->get_frame()->x, 64);

    auto sheet = FlxG::bitmap->create(96, 64, 0xFFFFFFFFu);
    auto tiles = FlxTileFrames::fromGraphic(sheet, FlxPoint::get(32, 32));
    ASSERT_EQ(tiles->get_numFrames(), 6);
    // Tiles are numbered row by row. With three columns, index 3 is the first tile of the second
    // row.
    EXPECT_EQ(tiles->frames[3]->get_frame()->x, 0);
    EXPECT_EQ(tiles->frames[3]->get_frame()->y, 32);
    EXPECT_EQ(tiles->getByTilePosition(1, 1), tiles->frames[4]);
    EXPECT_EQ(tiles->getByTilePosition(-1, 0), nullptr);
    EXPECT_EQ(tiles->getByTilePosition(0, 2), nullptr);
    // The position is turned into row * numCols + column and that index is checked, not the column
    // by itself. Column 3 of row 0 is therefore index 3, the start of the next row.
    EXPECT_EQ(tiles->getByTilePosition(3, 0), tiles->frames[3]);
    EXPECT_EQ(FlxTileFrames::fromGraphic(sheet, FlxPoint::get(32, 32)), tiles);
    EXPECT_NE(FlxTileFrames::fromGraphic(sheet, FlxPoint::get(32, 32), nullptr, FlxPoint::get(1, 1)), tiles);

    auto size = FlxPoint::get(16.7, 16.2);
    auto floored = FlxTileFrames::fromGraphic(sheet, size);
    // The fractional size is rounded down in the caller's own point. A fresh request for 16.7 by
    // 16.2 does not find the collection made from it, but one for 16 by 16 does.
    EXPECT_EQ(size->get_x(), 16);
    EXPECT_NE(FlxTileFrames::fromGraphic(sheet, FlxPoint::get(16.7, 16.2)), floored);
    EXPECT_EQ(FlxTileFrames::fromGraphic(sheet, FlxPoint::get(16, 16)), floored);

    auto b = std::dynamic_pointer_cast<FlxTileFrames>(floored->addBorder(FlxPoint::get(1, 1)));
    // The tile size loses the border on both sides, 16 - 2 = 14, while the grid keeps its columns
    // and rows.
    EXPECT_EQ(b->tileSize->get_x(), 14);
    EXPECT_EQ(b->numCols, floored->numCols);
    EXPECT_EQ(floored->addBorder(FlxPoint::get(1, 1)), b);
}

TEST(FlxTileFrames, FromFramesAndAtlasPrefix) {
    TestAssets assets;
    auto g = FlxG::bitmap->create(64, 64, 0xFFFFFFFFu);
    auto atlas = FlxAtlasFrames::fromSpriteSheetPacker(
        g, std::string(
               "w0003.png = 0 0 10 10\nw0001.png = 10 0 10 10\nother = 0 20 10 11\nw0002.png = 20 0 10 10"));
    // The matching frames are put in order of the number in their names, not in atlas order, and
    // form a single row.
    auto t = FlxTileFrames::fromAtlasByPrefix(atlas, "w");
    ASSERT_TRUE(t);
    ASSERT_EQ(t->get_numFrames(), 3);
    EXPECT_EQ(*t->frames[0]->name, "w0001.png");
    EXPECT_EQ(*t->frames[2]->name, "w0003.png");
    EXPECT_EQ(t->numCols, 3);
    // Frames of different heights, 10 and 11, cannot share one tile size, so the result is null. A
    // prefix without matches also gives null.
    EXPECT_FALSE(FlxTileFrames::fromFrames({atlas->frames[0], atlas->frames[2]}));
    EXPECT_FALSE(FlxTileFrames::fromAtlasByPrefix(atlas, "zzz"));
    // Destroying the row of borrowed frames leaves the atlas whole.
    t->destroy();
    EXPECT_TRUE(atlas->frames[0]->get_frame());
}

TEST(FlxGraphicsShader, DefaultAndOwnSources) {
    tile::FlxGraphicsShader s;
    // The default sources declare these parameters, alpha as a per-vertex attribute and
    // hasColorTransform as a uniform.
    EXPECT_TRUE(s.alpha && s.alpha->isAttribute);
    EXPECT_TRUE(s.colorMultiplier && s.colorOffset);
    EXPECT_TRUE(s.hasColorTransform && !s.hasColorTransform->isAttribute);
    EXPECT_TRUE(s.hasTransform);
    EXPECT_NE(s.get_glFragmentSource().find("flixel_texture2D"), std::string::npos);
    tile::FlxGraphicsShader own(
        "#pragma header\nvoid main(void) {\n#pragma body\n}\n",
        "#pragma header\nuniform float amount;\nvoid main(void) { gl_FragColor = vec4(amount); }\n");
    EXPECT_EQ(own.get_glFragmentSource().find("flixel_texture2D"), std::string::npos);
    // A parameter pointer is null when the shader's sources do not declare it, so code that
    // accepts custom shaders has to test it before use.
    EXPECT_FALSE(own.alpha);
    EXPECT_TRUE(own.findParameter("amount"));
}

TEST(FlxTileFrames, SpacesAndBordersRebuildTheSheetOnce) {
    TestAssets assets;
    auto sheet = FlxG::bitmap->create(32, 16, 0xFF336699u);
    // Each 16-pixel tile gains a border of 1 on both sides and 2 pixels of space follow it, so the
    // second tile starts at 21. The sheet grows to 32 + 2 + 4 = 38. Frames cover the tile without
    // its border, which is why the tile size stays 16.
    auto tiles = FlxTileFrames::fromBitmapAddSpacesAndBorders(sheet, FlxPoint::get(16, 16),
                                                              FlxPoint::get(2, 0), FlxPoint::get(1, 1));
    ASSERT_TRUE(tiles);
    EXPECT_EQ(tiles->get_numFrames(), 2);
    EXPECT_EQ(tiles->tileSize->get_x(), 16);
    EXPECT_EQ(tiles->frames[0]->get_frame()->x, 1);
    EXPECT_EQ(tiles->frames[1]->get_frame()->x, 1 + 16 + 1 + 2 + 1);
    EXPECT_EQ(tiles->parent->width, 32 + 2 + 4);
    EXPECT_EQ(tiles->parent->bitmap->getPixel32(0, 0), 0xFF336699u);  // edge pixels repeated
    auto again = FlxTileFrames::fromBitmapAddSpacesAndBorders(sheet, FlxPoint::get(16, 16),
                                                              FlxPoint::get(2, 0), FlxPoint::get(1, 1));
    // The second call reuses the rebuilt graphic and does not draw the sheet again.
    EXPECT_EQ(again->parent, tiles->parent);

    // The same idea for one picture: a border of 2 on both sides makes the graphic 32 + 4 = 36
    // wide, and the frame starts at 2.
    auto image = FlxImageFrame::fromBitmapAddSpacesAndBorders(sheet, FlxPoint::get(2, 2));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->get_frame()->get_frame()->x, 2);
    EXPECT_EQ(image->get_frame()->get_frame()->width, 32);
    EXPECT_EQ(image->parent->width, 36);
}

TEST(FlxTileFrames, CombinedSetsShareOneBitmap) {
    TestAssets assets;
    auto red = std::make_shared<platform::BitmapData>(16, 8, true, 0xFFFF0000u);
    auto blue = std::make_shared<platform::BitmapData>(16, 8, true, 0xFF0000FFu);
    // The sets are stacked in list order. With its border an 8x8 tile takes 10x10, so two columns
    // make 20 pixels, and the blue set's first tile begins at y 10 + 1 = 11. Frame 2 is that tile,
    // as red fills indices 0 and 1.
    auto combined =
        FlxTileFrames::combineTileSets({red, blue}, FlxPoint::get(8, 8), nullptr, FlxPoint::get(1, 1));
    ASSERT_TRUE(combined);
    EXPECT_EQ(combined->get_numFrames(), 4);
    EXPECT_EQ(combined->numCols, 2);
    EXPECT_EQ(combined->numRows, 2);
    const auto& bmd = combined->parent->bitmap;
    EXPECT_EQ(bmd->width(), 20);
    EXPECT_EQ(bmd->getPixel32(1, 1), 0xFFFF0000u);
    EXPECT_EQ(bmd->getPixel32(0, 0), 0xFFFF0000u);  // border repeats the edge
    EXPECT_EQ(combined->frames[2]->get_frame()->y, 11);
    EXPECT_EQ(bmd->getPixel32(1, 11), 0xFF0000FFu);
    // With nothing to combine there is no tile size to go by, and the result is null.
    EXPECT_FALSE(FlxTileFrames::combineTileFrames({}));
}
