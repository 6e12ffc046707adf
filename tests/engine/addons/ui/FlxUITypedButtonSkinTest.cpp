// Button skins: cache keys, frame cutting and assembly, resizing, copying, bad skins.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/addons/ui/FlxUIButton.h"
#include "engine/addons/ui/FlxUISpriteButton.h"
#include "engine/graphics/FlxGraphic.h"
#include "platform/Error.h"
#include "tests/engine/addons/ui/UiButtonFixture.h"

using namespace flixel;
using flixel::addons::ui::FlxUIButton;
using flixel::addons::ui::FlxUISpriteButton;
using Button = flixel::addons::ui::FlxUITypedButton<FlxSprite>;
using Slices = Button::Slice9List;
using BitmapDataPtr = std::shared_ptr<platform::BitmapData>;

namespace {

// Cache keys contain the asset path, so the same prefix serves for loading and for the expected
// keys.
const std::string IMG = "flixel/flixel-ui/img/";

// A bitmap of flat frames, one colour each.
BitmapDataPtr frames(int32_t w, int32_t h, const std::vector<uint32_t>& colours) {
    // Frames are stacked downwards, frame i starting at y = h * i; four frames of 4x5 make a 4x20
    // bitmap.
    auto bmp = std::make_shared<platform::BitmapData>(w, h * static_cast<int32_t>(colours.size()), true, 0);
    for (size_t i = 0; i < colours.size(); ++i)
        bmp->fillRect(platform::Rectangle(0, h * static_cast<double>(i), w, h), colours[i]);
    return bmp;
}

// The colour at the middle of each frame of a stack of frames h high.
std::vector<uint32_t> frameColours(const platform::BitmapData& bmp, int32_t h) {
    // Starts at h / 2 and steps by h, so a 60 px high stack of 20 px frames is read at y = 10, 30
    // and 50. The middle column keeps clear of the borders at the sides.
    std::vector<uint32_t> out;
    for (int32_t y = h / 2; y < bmp.height(); y += h) out.push_back(bmp.getPixel32(bmp.width() / 2, y));
    return out;
}

}  // namespace

class UiButtonSkin : public UiButtonTest {
protected:
    void SetUp() override {
        UiButtonTest::SetUp();
        // The screen stays empty, since the tests build their buttons themselves and do not add
        // them to it.
        startUi([](RecordingScreen&) {});
    }
    // The frames the default skin is cut into, by their cache keys.
    static int cachedDefaultFrames() {
        // Counts the default skin's 18 px frames at y = 0, 18 and 36 that are in the bitmap cache,
        // so the result runs from 0 to 3.
        const std::string src = "[" + IMG + "button.png]_slice9=[[6,6,11,11]]_src=18x18_all_multiframe";
        int n = 0;
        for (int y : {0, 18, 36})
            n += FlxG::bitmap->checkCache(src + "{x:0y:" + std::to_string(y) + "w:18h:18}");
        return n;
    }
};

// A finished painting is cached under a key made of its source, slices, sizes, frame indices and
// tiling, so a parameter missing from the key would let two different looks share one bitmap. The
// cuts made on the way are cached as well and must be gone once loading ends.
TEST_F(UiButtonSkin, CacheKeysNameEverythingThatDecidesThePixels) {
    sheet("single.png", 10, 6, {0xFF112233u});
    struct Case {
        const char* what;
        std::function<void(Button&)> load;
        std::string key;
    };
    const std::string def = "[" + IMG + "button.png]_slice9=[[6,6,11,11]]_src=18x18";
    // The tile flags 0x11 appear in decimal as 17, and the tile part is absent when they are 0.
    const std::vector<Case> cases = {
        {"default", [](Button& b) { b.loadGraphicSlice9(); }, def + "_final=80x20_fi=[0,1,2]_all_multiframe"},
        {"default toggle",
         [](Button& b) { b.loadGraphicSlice9(std::nullopt, 80, 20, std::nullopt, 0, -1, true); },
         "[" + IMG +
             "button_toggle.png]_slice9=[[6,6,11,11]]_src=18x18_final=80x20_fi=[0,1,2,3,4,5]_all_multiframe"},
        {"size and frames",
         [](Button& b) {
             // A width of 0 falls back to the default 80. The third index is missing and becomes
             // 1, one less than its place, which gives [2,1,1].
             b.loadGraphicSlice9(std::nullopt, 0, 30, std::nullopt, 0, -1, false, 0, 0,
                                 std::vector<int32_t>{2, 1});
         },
         def + "_final=80x30_fi=[2,1,1]_all_multiframe"},
        {"tiled", [](Button& b) { b.loadGraphicSlice9(std::nullopt, 80, 20, std::nullopt, 0x11); },
         def + "_final=80x20_fi=[0,1,2]_tile=17_all_multiframe"},
        {"one frame",
         [](Button& b) {
             // The source is one 10x6 frame, so the key ends without _multiframe although it still
             // lists three frame indices.
             b.loadGraphicSlice9(std::vector<std::string>{"single.png"}, 40, 6, std::nullopt, 0, -1, false,
                                 10, 6);
         },
         "[single.png]_slice9=null_src=10x6_final=40x6_fi=[0,1,2]_all"},
        {"placeholder",
         [](Button& b) {
             // Three empty names mean there is no image to cut, hence the source size 0x0.
             b.loadGraphicSlice9(std::vector<std::string>{"", "", ""}, 50, 11);
         },
         "[,,]_slice9=null_src=0x0_final=50x11_fi=[0,1,2]"},
    };
    for (const auto& c : cases) {
        FlxUISpriteButton b;
        c.load(b);
        ASSERT_TRUE(b.graphic) << c.what;
        EXPECT_EQ(b.graphic->key, c.key) << c.what;
        EXPECT_EQ(cachedDefaultFrames(), 0) << c.what << ": frame cuts stay cached";
        EXPECT_FALSE(b._assetsToCleanup) << c.what;
    }
    // Without the clean-up the cuts stay, under the keys looked for above.
    FlxUISpriteButton kept;
    kept._autoCleanup = false;
    // A width of 81 gives a key none of the cases above used, so the skin is really cut instead of
    // being found ready in the cache.
    kept.loadGraphicSlice9(std::nullopt, 81, 20);
    EXPECT_EQ(cachedDefaultFrames(), 3);
    ASSERT_TRUE(kept._assetsToCleanup);
    // One entry for each cut frame, which is what cleanup() needs to take them out of the cache.
    EXPECT_EQ(kept._assetsToCleanup->size(), 3u);
    kept.cleanup();
    EXPECT_EQ(cachedDefaultFrames(), 0);
}

TEST_F(UiButtonSkin, DefaultSkinsPaintEveryStateAtTheButtonSize) {
    FlxUISpriteButton plain;
    plain.loadGraphicSlice9();
    // No assets or slices are recorded on the button for the default skin, though the source frame
    // height is.
    EXPECT_FALSE(plain._slice9_assets);
    EXPECT_FALSE(plain._slice9_arrays);
    EXPECT_EQ(plain._src_h, 18);
    EXPECT_EQ(plain.numFrames, 3);
    EXPECT_EQ(frameColours(*plain.graphic->bitmap, 20), (std::vector<uint32_t>{kNormal, kOver, kDown}));

    FlxUISpriteButton toggle;
    toggle.loadGraphicSlice9(std::nullopt, 80, 20, std::nullopt, 0, -1, true);
    EXPECT_EQ(toggle.numFrames, 6);
    EXPECT_EQ(frameColours(*toggle.graphic->bitmap, 20),
              (std::vector<uint32_t>{kNormal, kOver, kDown, kNormalOn, kOverOn, kDownOn}));

    // Same parameters, same painting.
    FlxUISpriteButton again;
    again.loadGraphicSlice9();
    // Pointer equality: the second button must find the first one's graphic in the cache, not
    // paint an equal one.
    EXPECT_EQ(again.graphic, plain.graphic);
    // Tiling alone makes another painting, never another button's.
    FlxUISpriteButton tiled;
    tiled.loadGraphicSlice9(std::nullopt, 80, 20, std::nullopt, 0x11);
    EXPECT_NE(tiled.graphic, plain.graphic);

    // A resize repaints the default skin, without toggle.
    toggle.resize(100, 24);
    EXPECT_FALSE(toggle.has_toggle);
    EXPECT_EQ(toggle.numFrames, 3);
    EXPECT_EQ(toggle.get_width(), 100);
}

TEST_F(UiButtonSkin, FrameIndicesAreCompletedAndClamped) {
    struct Case {
        std::vector<int32_t> given;
        bool toggle;
        std::vector<int32_t> expected;
    };
    // Given indices are clamped to 0..5, so 7 becomes 5 and -1 becomes 0. A missing index becomes
    // its own place minus one: {0} grows to {0, 0, 1}, and a toggle button, which needs six,
    // extends {0, 1, 2} by 2, 3, 4.
    for (const Case& c : {Case{{7, -1, 2}, false, {5, 0, 2}}, Case{{0}, false, {0, 0, 1}},
                          Case{{0, 1, 2}, true, {0, 1, 2, 2, 3, 4}}}) {
        FlxUISpriteButton b;
        b.loadGraphicSlice9(std::nullopt, 80, 20, std::nullopt, 0, -1, c.toggle, 0, 0, c.given);
        EXPECT_EQ(b._frame_indeces, c.expected);
    }
}

TEST_F(UiButtonSkin, CuttingAndStackingFrames) {
    FlxUISpriteButton b;
    // Four frames for six toggle states: states 0 to 3 get their own, state 4 shares the fourth
    // and state 5 goes back to the third.
    const auto four = frames(4, 5, {0xFF000001u, 0xFF000002u, 0xFF000003u, 0xFF000004u});
    std::vector<uint32_t> cut;
    for (int32_t state = 0; state < 6; ++state)
        cut.push_back(b.grabButtonFrame(four, state, true, 0, 5)->getPixel32(0, 0));
    EXPECT_EQ(cut, (std::vector<uint32_t>{0xFF000001u, 0xFF000002u, 0xFF000003u, 0xFF000004u, 0xFF000004u,
                                          0xFF000003u}));

    const auto up = frames(4, 5, {0xFF0000AAu});
    const auto over = frames(4, 5, {0xFF00AA00u});
    struct Case {
        BitmapDataPtr over, down;
        int32_t height;
    };
    // A down image counts just when there is an over image too. Down alone leaves the single 5 px
    // frame, over alone makes 10, and both make 15.
    for (const Case& c : {Case{nullptr, over, 5}, Case{over, nullptr, 10}, Case{over, over, 15}})
        EXPECT_EQ(Button::assembleButtonFrames(up, c.over, c.down)->height(), c.height);
    // Three normal frames with one toggled frame below them: 4 * 5 = 20.
    EXPECT_EQ(Button::combineToggleBitmaps(frames(4, 5, {1, 2, 3}), frames(4, 5, {4}))->height(), 20);
}

TEST_F(UiButtonSkin, SkinsFromOneStackedImageOrOneImagePerState) {
    sheet("red.png", 8, 4, {0xFFFF0000u});
    sheet("green.png", 8, 4, {0xFF00FF00u});
    sheet("blue.png", 8, 4, {0xFF0000FFu});
    FlxUISpriteButton b;
    b.loadGraphicsMultiple({std::string("red.png")});
    // One image stands for all three states, and the key repeats its name for each.
    EXPECT_EQ(b.graphic->key, "red.png,red.png,red.png");
    EXPECT_EQ(frameColours(*b.graphic->bitmap, 4), (std::vector<uint32_t>(3, 0xFFFF0000u)));

    FlxUISpriteButton t;
    // More than three images make a toggle button. The sixth state has none here and repeats the
    // fifth, so green comes twice at the end.
    t.loadGraphicsMultiple({std::string("red.png"), std::string("green.png"), std::string("blue.png"),
                            std::string("blue.png"), std::string("green.png")});
    EXPECT_TRUE(t.has_toggle);
    EXPECT_EQ(frameColours(*t.graphic->bitmap, 4),
              (std::vector<uint32_t>{0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF0000FFu, 0xFF00FF00u,
                                     0xFF00FF00u}));
    EXPECT_FALSE(t._slice9_assets);
    EXPECT_EQ(t.resize_ratio, -1);
}

TEST_F(UiButtonSkin, ResizeKeepsTheAnchorPointInPlace) {
    FlxUISpriteButton b(100, 100);
    // Sizes that are not positive fall back to the default 80x20.
    b.doResize(0, -5);
    EXPECT_EQ(b.get_width(), 80);
    EXPECT_EQ(b.get_height(), 20);
    // (1, 1) pins the bottom right corner. Growing from 80x20 to 100x30 therefore moves the button
    // by -20 and -10, from (100, 100) to (80, 90).
    b.resize_point = math::FlxPoint::get(1, 1);
    b.resize(100, 30);
    EXPECT_EQ(b.x, 80);
    EXPECT_EQ(b.y, 90);
    b.destroy();
    EXPECT_FALSE(b.resize_point);
}

TEST_F(UiButtonSkin, BadSkinsAreLoggedAndTheOldGraphicStays) {
    sheet("one.png", 10, 6, {0xFF010203u});
    FlxUISpriteButton b;
    b.loadGraphicSlice9();
    // Kept for comparison: a load that fails must leave this very graphic on the button. The cases
    // share one button, so each also starts from what the previous failure left.
    const auto before = b.graphic;
    struct Case {
        const char* what;
        std::function<void()> load;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"missing image",
         [&] {
             b.loadGraphicSlice9(std::vector<std::string>{"nothing.png"}, 80, 20, std::nullopt, 0, -1, false,
                                 8, 8);
         },
         "no image \"nothing.png\""},
        {"missing image of several",
         [&] {
             b.loadGraphicSlice9(std::vector<std::string>{IMG + "button.png", "gone.png"});
         },
         "no image \"gone.png\""},
        {"toggle from one frame",
         [&] {
             // The sheet holds a single 10x6 frame, so nothing is left for the toggled states.
             b.loadGraphicSlice9(std::vector<std::string>{"one.png"}, 80, 20, std::nullopt, 0, -1, true, 10,
                                 6);
         },
         "no toggled frame"},
        {"indices at an empty slot",
         [&] {
             // Index 1 makes the normal state use the second asset, which is empty; a button
             // cannot do without that state.
             b.loadGraphicSlice9(std::vector<std::string>{IMG + "button.png", ""}, 80, 20, std::nullopt, 0,
                                 -1, false, 0, 0, std::vector<int32_t>{1, 0, 0});
         },
         "no normal frame"},
        {"stack of nothing", [&] { b.loadGraphicsUpOverDown(std::string("gone.png")); },
         "no image \"gone.png\""},
    };
    for (const auto& c : cases) {
        // Emptied for each case so that a line logged by an earlier one cannot satisfy the check.
        log.clear();
        EXPECT_NO_THROW(c.load()) << c.what;
        EXPECT_TRUE(logged(c.line)) << c.what;
        EXPECT_EQ(b.graphic, before) << c.what;
    }
    // Unlike a missing image, a single asset with no known frame size is an error that is thrown.
    // _src_w is set to 0 before the second load so that no width remembered from earlier loads can
    // fill the gap; FAIL() is reached if neither load throws.
    try {
        b.loadGraphicSlice9(std::vector<std::string>{"one.png"}, 80, 20, std::nullopt, 0, -1, false, 0, 0);
        b._src_w = 0;
        b.loadGraphicSlice9(std::vector<std::string>{"one.png"});
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        // rfind() from position 0 returns 0 just when the message starts with this text, so the
        // rest of the wording is free to change.
        EXPECT_EQ(
            std::string(e.what()).rfind("Ambiguous situation! If you only provide one asset, you MUST", 0),
            0u);
    }
}

TEST_F(UiButtonSkin, CopyGraphicAndCopyStyle) {
    FlxUIButton source(10, 10, std::string("A"));
    // A single asset needs its frame size spelled out, here 18 by 18, so that it can be cut into
    // states.
    source.loadGraphicSlice9(std::vector<std::string>{IMG + "button.png"}, 60, 24,
                             Slices{std::vector<int32_t>{6, 6, 11, 11}}, 0, -1, false, 18, 18);
    source.down_color = util::FlxColor(0xFF123456u);
    source.over_visible = false;
    // The offsets, alphas and centre offset are all different numbers, so a value copied to the
    // wrong place would show.
    source.labelOffsets[2]->set(3, 4);
    source.labelAlphas = {0.5, 0.6, 0.7, 0.8};
    source.setCenterLabelOffset(7, 8);

    // Built without a label, so the graphic it ends up with has to come from copyGraphic().
    FlxUIButton copy(0, 0, std::nullopt, nullptr, false);
    copy.copyGraphic(source);
    EXPECT_EQ(copy.graphic, source.graphic) << "the same painting, found in the cache";
    EXPECT_EQ(copy.get_width(), 60);

    FlxUIButton styled(0, 0, std::string("B"));
    // Takes over the colours, visibility flags and label settings checked below, including the
    // centre offset.
    styled.copyStyle(source);
    EXPECT_EQ(styled.down_color, util::FlxColor(0xFF123456u));
    EXPECT_FALSE(styled.over_visible);
    EXPECT_EQ(styled.labelOffsets[2]->get_y(), 4);
    EXPECT_EQ(styled.labelAlphas, (std::vector<double>{0.5, 0.6, 0.7, 0.8}));
    EXPECT_EQ(styled._centerLabelOffset->get_x(), 7);
}
