/*
 * Feeds small literal atlas descriptions to the FlxAtlasFrames readers and compares the frames
 * that come out with expected numbers. TestAssets supplies pictures and texts by key, a reader
 * turns an image and a description into a collection, and check walks that collection in order.
 * Graphics land in the shared FlxG::bitmap cache and hold on to their atlas, so an image that was
 * read once can answer with its old collection; readings that must parse afresh within one test
 * therefore use separate image names. The later tests cover failed reads, null results, borders
 * and how long frames live.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "platform/Error.h"
#include "tests/engine/graphics/GraphicsTestSupport.h"

using namespace flixel;
using namespace flixel::graphics;
using namespace flixel::graphics::frames;

namespace {

// x, y, w and h give the rectangle in the sheet, srcW and srcH the size before trimming, and offX
// and offY the place of the stored pixels inside that size. The flips default to false, so a row
// may stop after the angle.
struct Expect {
    std::string name;
    double x, y, w, h;
    double srcW, srcH, offX, offY;
    int angle;
    bool flipX = false, flipY = false;
};

// Row i is held against frame i, so order counts, and an extra or dropped entry already fails on
// the size. Each frame also needs a name that getByName resolves to that very object. A failed
// ASSERT returns from this helper but not from the calling test, which carries on with its next
// statement.
void check(const FlxAtlasFramesPtr& atlas, const std::vector<Expect>& expected) {
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->get_numFrames(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto& e = expected[i];
        const auto& f = atlas->frames[i];
        SCOPED_TRACE(e.name);
        ASSERT_TRUE(f->name);
        EXPECT_EQ(*f->name, e.name);
        EXPECT_EQ(atlas->getByName(e.name), f);
        EXPECT_DOUBLE_EQ(f->get_frame()->x, e.x);
        EXPECT_DOUBLE_EQ(f->get_frame()->y, e.y);
        EXPECT_DOUBLE_EQ(f->get_frame()->width, e.w);
        EXPECT_DOUBLE_EQ(f->get_frame()->height, e.h);
        EXPECT_DOUBLE_EQ(f->sourceSize->get_x(), e.srcW);
        EXPECT_DOUBLE_EQ(f->sourceSize->get_y(), e.srcH);
        EXPECT_DOUBLE_EQ(f->offset->get_x(), e.offX);
        EXPECT_DOUBLE_EQ(f->offset->get_y(), e.offY);
        EXPECT_EQ(f->angle, e.angle);
        EXPECT_EQ(f->flipX, e.flipX);
        EXPECT_EQ(f->flipY, e.flipY);
    }
}

}  // namespace

TEST(FlxAtlasFrames, SparrowEntries) {
    TestAssets assets;
    assets.image("images/s.png", 256, 256);
    // A frameX of -5 becomes an offset of 5. A rotated entry without frame sizes has its source
    // size swapped from 30x40 to 40x30, while turnTrim keeps the 44x33 it states. Flags take
    // lower-case true: rotated="True" and flipX="1" stay off, flipY="true" is on. An empty frameX
    // gives offset 0, and -3.7 gives 3 with the fraction dropped, although x keeps its 10.5. The
    // second trim and the Other element add no frame, which leaves six rows.
    const char* xml = R"(<?xml version="1.0" encoding="utf-8"?>
<TextureAtlas imagePath="s.png">
  <SubTexture name="trim" x="10" y="20" width="30" height="40" frameX="-5" frameY="-6" frameWidth="50" frameHeight="60"/>
  <SubTexture name="turn" x="0" y="100" width="30" height="40" rotated="true"/>
  <SubTexture name="turnTrim" x="50" y="100" width="30" height="40" rotated="true" frameX="0" frameY="0" frameWidth="44" frameHeight="33"/>
  <SubTexture name="upper" x="0" y="0" width="4" height="4" rotated="True" flipX="1" flipY="true"/>
  <SubTexture name="empty" x="0" y="0" width="4" height="4" frameX="" frameY="0" frameWidth="4" frameHeight="4"/>
  <SubTexture name="frac" x="10.5" y="0" width="4" height="4" frameX="-3.7" frameY="0" frameWidth="8" frameHeight="4"/>
  <SubTexture name="trim" x="99" y="99" width="1" height="1"/>
  <Other name="ignored"/>
</TextureAtlas>)";
    auto atlas = FlxAtlasFrames::fromSparrow(std::string("images/s.png"), std::string(xml));
    check(atlas, {
                     {"trim", 10, 20, 30, 40, 50, 60, 5, 6, 0},
                     {"turn", 0, 100, 30, 40, 40, 30, 0, 0, -90},
                     {"turnTrim", 50, 100, 30, 40, 44, 33, 0, 0, -90},
                     {"upper", 0, 0, 4, 4, 4, 4, 0, 0, 0, false, true},
                     {"empty", 0, 0, 4, 4, 4, 4, 0, 0, 0},
                     {"frac", 10.5, 0, 4, 4, 8, 4, 3, 0, 0},
                 });
    // A second read of the same image returns the first collection, whatever the description.
    EXPECT_EQ(FlxAtlasFrames::fromSparrow(std::string("images/s.png"), std::string("<x/>")), atlas);
    // The cached graphic refers to the same collection, so the atlas can be reached through the
    // image key alone.
    EXPECT_EQ(FlxG::bitmap->get("images/s.png")->get_atlasFrames(), atlas);
}

TEST(FlxAtlasFrames, DescriptionFromAssetKey) {
    TestAssets assets;
    assets.image("images/k.png", 64, 64);
    // The second argument of fromSparrow can be the XML itself or, as here, a key whose text is
    // looked up in the assets. With no trim attributes the source size equals the stored 3x4.
    assets.texts["images/k.xml"] =
        R"(<TextureAtlas><SubTexture name="a" x="1" y="2" width="3" height="4"/></TextureAtlas>)";
    check(FlxAtlasFrames::fromSparrow(std::string("images/k.png"), std::string("images/k.xml")),
          {{"a", 1, 2, 3, 4, 3, 4, 0, 0, 0}});
}

TEST(FlxAtlasFrames, PackerLines) {
    TestAssets assets;
    assets.image("p.png", 64, 64);
    // Spaces before a name and the carriage return are dropped. Numbers are split at single
    // spaces, so the double space in line b yields an empty piece that counts as 0: the pieces 1,
    // empty, 2, 3 become x 1, y 0, width 2, height 3, and the rest is ignored. A line without an
    // equals sign still makes a frame, with a zero rectangle, whereas the final newline makes
    // none.
    auto atlas = FlxAtlasFrames::fromSpriteSheetPacker(
        std::string("p.png"), std::string("  a = 1 2 3 4\r\nb = 1  2 3 4 5\nlonely\n"));
    check(atlas, {{"a", 1, 2, 3, 4, 3, 4, 0, 0, 0},
                  {"b", 1, 0, 2, 3, 2, 3, 0, 0, 0},
                  {"lonely", 0, 0, 0, 0, 0, 0, 0, 0, 0}});
}

TEST(FlxAtlasFrames, TexturePackerJsonArrayAndObject) {
    TestAssets assets;
    assets.image("j1.png", 128, 128);
    assets.image("j2.png", 128, 128);
    // This format states w and h of a rotated entry as they are before turning, so 30x40 is
    // expected back as a 40x30 rectangle in the sheet with angle -90. An entry without a rotated
    // field counts as upright.
    const char* arrayJson = R"({"frames": [
      {"filename": "r", "rotated": true, "frame": {"x": 1, "y": 2, "w": 30, "h": 40},
       "sourceSize": {"w": 40, "h": 30}, "spriteSourceSize": {"x": 0, "y": 0}},
      {"filename": "t", "frame": {"x": 50, "y": 0, "w": 10, "h": 10},
       "sourceSize": {"w": 20, "h": 16}, "spriteSourceSize": {"x": 5, "y": 3}}]})";
    check(FlxAtlasFrames::fromTexturePackerJson(std::string("j1.png"),
                                                platform::Dynamic(std::string(arrayJson))),
          {{"r", 1, 2, 40, 30, 40, 30, 0, 0, -90}, {"t", 50, 0, 10, 10, 20, 16, 5, 3, 0}});
    // The reader takes JSON text wrapped in a Dynamic, as above, or a value already parsed, as
    // here. With frames as an object the property names become the frame names, and z must stay
    // ahead of a: the order of the document is kept, not an alphabetical one.
    auto parsed = platform::Dynamic::parseJson(R"({"frames": {
      "z": {"frame": {"x": 0, "y": 0, "w": 8, "h": 8}, "sourceSize": {"w": 8, "h": 8}, "spriteSourceSize": {"x": 0, "y": 0}},
      "a": {"frame": {"x": 8, "y": 0, "w": 8, "h": 8}, "sourceSize": {"w": 8, "h": 8}, "spriteSourceSize": {"x": 0, "y": 0}}}})");
    check(FlxAtlasFrames::fromTexturePackerJson(std::string("j2.png"), parsed),
          {{"z", 0, 0, 8, 8, 8, 8, 0, 0, 0}, {"a", 8, 0, 8, 8, 8, 8, 0, 0, 0}});
}

TEST(FlxAtlasFrames, TexturePackerXml) {
    TestAssets assets;
    assets.image("x.png", 128, 128);
    // Here r="y" turns the frame by -90 but leaves both the rectangle and the source size at
    // 20x30, unlike the JSON reader. Trim attributes are optional one by one: trimY has no oX and
    // gets 0 for it, and without oW and oH the source size falls back to w and h.
    const char* xml = R"(<TextureAtlas>
      <sprite n="plain" x="1" y="2" w="3" h="4"/>
      <sprite n="turned" x="10" y="0" w="20" h="30" r="y"/>
      <sprite n="trimY" x="0" y="40" w="5" h="6" oY="2" oW="9" oH="10"/>
      <sprite x="50" y="50" w="2" h="2"/>
    </TextureAtlas>)";
    auto atlas = FlxAtlasFrames::fromTexturePackerXml(std::string("x.png"), std::string(xml));
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->get_numFrames(), 4);
    EXPECT_FALSE(atlas->frames[3]->name);
    // check asserts a name on each frame and an exact count, so it would stop at the fourth frame.
    atlas->frames.pop_back();  // the unnamed one is checked above
    check(atlas, {{"plain", 1, 2, 3, 4, 3, 4, 0, 0, 0},
                  {"turned", 10, 0, 20, 30, 20, 30, 0, 0, -90},
                  {"trimY", 0, 40, 5, 6, 9, 10, 0, 2, 0}});
}

TEST(FlxAtlasFrames, LibGdxRegions) {
    TestAssets assets;
    assets.image("g.png", 128, 128);
    assets.image("g2.png", 128, 128);
    // An index of 3 is appended to the name as run_3, while -1 leaves jump bare. The offset in the
    // text counts from the bottom edge and the frame's from the top, so y becomes 20 - 3 - 12 = 5.
    // Rotation gives +90 here, where the other readers give -90. The blank first line is skipped,
    // and the trailing name with no region lines after it makes no frame.
    const char* withSize =
        "\ng.png\nsize: 128,128\nformat: RGBA8888\nfilter: Nearest,Nearest\nrepeat: none\n"
        "run\n  rotate: false\n  xy: 2, 4\n  size: 10, 12\n  orig: 16, 20\n  offset: 1, 3\n  index: 3\n"
        "jump\n  rotate: true\n  xy: 20, 4\n  size: 10, 12\n  orig: 10, 12\n  offset: 0, 0\n  index: -1\n"
        "leftover\n";
    check(FlxAtlasFrames::fromLibGdx(std::string("g.png"), std::string(withSize)),
          {{"run_3", 2, 4, 10, 12, 16, 20, 1, 20 - 3 - 12, 0}, {"jump", 20, 4, 10, 12, 10, 12, 0, 0, 90}});
    // The header lacks its size line and is one line shorter. A reader that skipped a fixed number
    // of lines would start in the wrong place and lose region a.
    const char* noSize =
        "g2.png\nformat: RGBA8888\nfilter: Nearest,Nearest\nrepeat: none\n"
        "a\n  rotate: false\n  xy: 0, 0\n  size: 4, 4\n  orig: 4, 4\n  offset: 0, 0\n  index: -1\n";
    check(FlxAtlasFrames::fromLibGdx(std::string("g2.png"), std::string(noSize)),
          {{"a", 0, 0, 4, 4, 4, 4, 0, 0, 0}});
}

namespace {
// The directory comes from the environment, or else is tests/data relative to the working
// directory. A file that cannot be opened yields an empty string and no error of its own.
std::string fixtureText(const std::string& name) {
    const char* dir = std::getenv("QVG_TEST_DATA");
    std::ifstream in(std::string(dir ? dir : "tests/data") + "/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
}  // namespace

TEST(FlxAtlasFrames, BadDescriptionsRaiseAndLeaveNothingBehind) {
    TestAssets assets;
    assets.texts["bad.xml"] = "<TextureAtlas><SubTexture name=\"a\" x=\"1\" y=\"2\" width=\"3\"";
    // read gets an image key that is already registered and must throw; message is a part of the
    // expected error text, not the whole of it.
    struct Case {
        std::string what;
        std::function<void(const std::string& image)> read;
        std::string message;
    } cases[] = {
        {"missing attribute",
         [](const std::string& img) {
             FlxAtlasFrames::fromSparrow(
                 img, std::string(R"(<T><SubTexture name="a" x="1" y="2" width="3"/></T>)"));
         },
         "SubTexture is missing attribute height"},
        {"non-numeric x",
         [](const std::string& img) {
             FlxAtlasFrames::fromSparrow(img, fixtureText("sparrow-non-numeric-x.xml"));
         },
         "SubTexture has attribute x that is not a number: \"q\""},
        {"empty width",
         [](const std::string& img) {
             // An empty width is an error, although an empty frameX passes as 0: the rectangle's
             // own numbers are required.
             FlxAtlasFrames::fromSparrow(
                 img, std::string(R"(<T><SubTexture name="a" x="1" y="2" width="" height="3"/></T>)"));
         },
         "SubTexture has attribute width that is not a number"},
        {"non-numeric height",
         [](const std::string& img) {
             // C's strtod accepts the text nan, so a successful conversion alone is not enough to
             // reject this value.
             FlxAtlasFrames::fromSparrow(
                 img, std::string(R"(<T><SubTexture name="a" x="1" y="2" width="3" height="nan"/></T>)"));
         },
         "SubTexture has attribute height that is not a number"},
        {"missing frameY when trimmed",
         [](const std::string& img) {
             // The mere presence of frameX marks the entry as trimmed, and from then on frameY is
             // required too.
             FlxAtlasFrames::fromSparrow(
                 img,
                 std::string(R"(<T><SubTexture name="a" x="1" y="2" width="3" height="3" frameX="0"/></T>)"));
         },
         "SubTexture is missing attribute frameY"},
        {"truncated xml",
         [](const std::string& img) { FlxAtlasFrames::fromSparrow(img, std::string("bad.xml")); },
         "bad.xml: malformed XML"},
        {"truncated json",
         [](const std::string& img) {
             FlxAtlasFrames::fromTexturePackerJson(
                 img, platform::Dynamic(std::string(R"({"frames": [{"filename": )")));
         },
         "malformed JSON"},
        {"json frame without sourceSize",
         [](const std::string& img) {
             FlxAtlasFrames::fromTexturePackerJson(
                 img,
                 platform::Dynamic(std::string(
                     R"({"frames": [{"filename": "a", "frame": {"x":0,"y":0,"w":1,"h":1}, "spriteSourceSize": {}}]})")));
         },
         "has no \"sourceSize\" object"},
        {"frame far outside",
         [](const std::string& img) {
             // The first entry is valid for the 32x32 picture, so the failure comes when one frame
             // has already been read. The message must name the frame at fault.
             FlxAtlasFrames::fromSparrow(
                 img, std::string(R"(<T><SubTexture name="ok" x="0" y="0" width="8" height="8"/>
                                      <SubTexture name="huge" x="0" y="0" width="90000" height="8"/></T>)"));
         },
         "frame \"huge\""},
        {"entity declarations are not expanded",
         [](const std::string& img) {
             // The expected message is about the absent height, so the document has to get past
             // the parser with its DOCTYPE and reach the attribute checks.
             FlxAtlasFrames::fromSparrow(img,
                                         std::string(R"(<!DOCTYPE T [<!ENTITY e SYSTEM "file:///etc/passwd">]>
                 <T><SubTexture name="&e;" x="0" y="0" width="1"/></T>)"));
         },
         "SubTexture is missing attribute height"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own key, bad0.png, bad1.png and so on, so no case meets a graphic or
        // atlas left by another.
        std::string img = "bad" + std::to_string(n++) + ".png";
        assets.image(img, 32, 32);
        try {
            c.read(img);
            // ADD_FAILURE records the failure without throwing, so the cache check below still
            // runs. An exception of another type is not caught here and ends the whole test.
            ADD_FAILURE() << "no error";
        } catch (const platform::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        // Neither a half-filled collection nor the graphic the read added stays behind.
        EXPECT_FALSE(FlxG::bitmap->checkCache(img));
    }
    // A graphic cached before the failed read stays, without an atlas.
    auto kept = FlxG::bitmap->add(std::string("bad0.png"));
    ASSERT_TRUE(kept);
    EXPECT_THROW(FlxAtlasFrames::fromSparrow(std::string("bad0.png"), std::string("<T><SubTexture/></T>")),
                 platform::Error);
    // A failed read may take back just the graphic it added itself. This one was cached beforehand
    // and other holders may rely on it.
    EXPECT_TRUE(FlxG::bitmap->checkCache("bad0.png"));
    EXPECT_FALSE(kept->get_atlasFrames());
}

TEST(FlxAtlasFrames, MissingImageOrDescriptionGivesNull) {
    TestAssets assets;
    EXPECT_FALSE(FlxAtlasFrames::fromSparrow(std::string("nothing.png"), std::string("<T/>")));
    assets.image("i.png", 8, 8);
    // An absent description is answered with null, not with an exception as a malformed one is.
    // The picture stays cached all the same, which accounts for the single entry counted below.
    EXPECT_FALSE(FlxAtlasFrames::fromSparrow(std::string("i.png"), std::nullopt));
    EXPECT_EQ(FlxG::bitmap->size(), 1u);
}

TEST(FlxAtlasFrames, AddBorderIsCachedPerBorder) {
    TestAssets assets;
    assets.image("b.png", 64, 64);
    auto atlas = FlxAtlasFrames::fromSpriteSheetPacker(std::string("b.png"), std::string("a = 0 0 32 32"));
    // addBorder returns the base collection type, hence the cast. A border of 2 comes off both
    // sides: x moves from 0 to 2 and the width shrinks to 32 - 2 * 2 = 28.
    auto bordered = std::dynamic_pointer_cast<FlxAtlasFrames>(atlas->addBorder(math::FlxPoint::get(2, 2)));
    ASSERT_TRUE(bordered);
    EXPECT_EQ(bordered->frames[0]->get_frame()->x, 2);
    EXPECT_EQ(bordered->frames[0]->sourceSize->get_x(), 28);
    // This is a new point with equal coordinates, so the lookup goes by the border's value and not
    // by object identity.
    EXPECT_EQ(atlas->addBorder(math::FlxPoint::get(2, 2)), bordered);
}

// Readers make their frames in blocks (one per reserve, growing when a reader cannot count
// first); a frame must keep its values as later blocks are made, and stay usable while held after
// its collection is destroyed.
TEST(FlxAtlasFrames, ReadFramesKeepTheirValuesAndOutliveTheCollection) {
    TestAssets assets;
    assets.image("many.png", 256, 256);
    std::string lines;
    std::vector<Expect> expected;
    // Frame i sits at (i, 2i) with size 5x6, so a value overwritten by a neighbour's shows up.
    // Frame 3, used further down, is at (3, 6).
    for (int i = 0; i < 40; ++i) {
        lines += "f" + std::to_string(i) + " = " + std::to_string(i) + " " + std::to_string(2 * i) + " 5 6\n";
        expected.push_back({"f" + std::to_string(i), double(i), double(2 * i), 5, 6, 5, 6, 0, 0, 0});
    }
    auto atlas = FlxAtlasFrames::fromSpriteSheetPacker(std::string("many.png"), lines);
    check(atlas, expected);
    FlxFramePtr held = atlas->frames[3];
    const math::FlxRectPtr heldRect = held->get_frame();
    atlas->destroy();
    atlas = nullptr;
    // The held frame's own rectangle and points are not handed to the pools by its destroy.
    auto fresh = math::FlxRect::get(7, 7, 7, 7);
    // A rectangle returned to the pool could be handed out again by get and filled with sevens. A
    // different address and the unchanged 3 and 6 show that the held one stayed out.
    EXPECT_NE(fresh.get(), heldRect.get());
    EXPECT_DOUBLE_EQ(heldRect->x, 3);
    EXPECT_DOUBLE_EQ(heldRect->y, 6);
    fresh->put();
}
