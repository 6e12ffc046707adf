// Text sprites drawn by a real game through the GL renderer of a headless window, read back and
// compared with the sprite's own bitmap. Glyph edges are blended on two paths, so pixels are
// compared within a tolerance.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxState.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/text/FlxText.h"
#include "platform/app/HeadlessStage.h"
#include "platform/app/Lib.h"
#include "platform/display/BitmapData.h"
#include "platform/text/Font.h"

using namespace flixel;
using namespace flixel::text;
using util::FlxColor;

namespace {

// A state whose content comes from a callback, run in create() after the base class has set itself
// up. That lets a test build its sprites inside the running game instead of before it exists.
class TextScene : public FlxState {
public:
    explicit TextScene(std::function<void(FlxState&)> build) : build(std::move(build)) {}
    void create() override {
        FlxState::create();
        if (build) build(*this);
    }
    std::function<void(FlxState&)> build;
};

// The stage, the game and the sprite are members because they must outlive show():
// headless->pixel() decodes the returned picture, and agreement() reads the bitmap of shown.
class FlxTextRender : public ::testing::Test {
protected:
    static constexpr int W = 320, H = 160;
    std::unique_ptr<platform::HeadlessStage> headless;
    std::shared_ptr<FlxGame> game;
    std::shared_ptr<FlxText> shown;

    void SetUp() override { platform::Font::reset(); }
    // The looping tests also call this by hand, so it must work twice in a row: the second call
    // finds game null and skips removeChild. The game leaves the display list before its
    // references are dropped, and the bitmap cache is emptied after the sprite is released.
    void TearDown() override {
        if (game) platform::Lib::current()->removeChild(game);
        shown = nullptr;
        game = nullptr;
        headless = nullptr;
        FlxG::bitmap->reset();
        platform::Font::reset();
    }

    // Shows one text sprite at (x, y) over the black camera and returns the picture.
    std::vector<uint32_t> show(std::function<std::shared_ptr<FlxText>()> make, double x = 8, double y = 8) {
        headless = std::make_unique<platform::HeadlessStage>(W, H);
        // The game gets a factory for its state, not a state. Both lambdas copy make, x and y, so
        // they hold good whenever the game calls them, and they capture this to store the sprite
        // in shown.
        game = std::make_shared<FlxGame>(
            W, H,
            [this, make, x, y] {
                return std::make_shared<TextScene>([this, make, x, y](FlxState& s) {
                    // The engine's cursor would draw over the text's corner.
                    if (FlxG::mouse) FlxG::mouse->set_visible(false);
                    shown = make();
                    shown->setPosition(x, y);
                    s.add(shown);
                });
            },
            1.0, 60, 60, true);
        platform::Lib::current()->addChild(game);
        // The sprite is made by the state's create(), so shown may be read only after the game has
        // started its state. The frames let the game run before the picture is taken.
        for (int i = 0; i < 3; ++i) headless->frame(17);
        auto pic = headless->render();
        // With QVG_DUMP set, the picture is also saved as a PNG at the path it holds. A test that
        // calls show() several times uses the same path for each case.
        if (const char* dump = std::getenv("QVG_DUMP")) {
            platform::BitmapData b(W, H, true, 0);
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) b.setPixel32(x, y, headless->pixel(pic, x, y));
            b.savePng(dump);
        }
        return pic;
    }

    // Share of the sprite's pixels whose GL picture matches its bitmap over black.
    double agreement(const std::vector<uint32_t>& pic, int tolerance = 24) const {
        // The loops stop at the right and bottom edges of the stage, so the part of a bitmap that
        // reaches past them is left out of the total.
        const auto& bmp = *shown->graphic->bitmap;
        const int ox = static_cast<int>(shown->x), oy = static_cast<int>(shown->y);
        int same = 0, total = 0;
        for (int y = 0; y < bmp.height() && oy + y < H; ++y)
            for (int x = 0; x < bmp.width() && ox + x < W; ++x) {
                const uint32_t c = bmp.getPixel32(x, y), a = c >> 24;
                const uint32_t g = headless->pixel(pic, ox + x, oy + y);
                bool ok = true;
                // Shifts 0, 8 and 16 pick blue, green and red. One channel out of tolerance fails
                // the pixel; the picture's own alpha is not compared.
                for (int shift = 0; shift < 24; shift += 8) {
                    // Over black, a blended channel is its colour times its alpha. A value of 255
                    // at alpha 128 gives 255 * 128 / 255 = 128, so with a tolerance of 24 the
                    // picture may hold 104 to 152.
                    const int expected = static_cast<int>(((c >> shift) & 0xFF) * a / 255);
                    ok = ok && std::abs(expected - static_cast<int>((g >> shift) & 0xFF)) <= tolerance;
                }
                same += ok;
                ++total;
            }
        // An empty bitmap scores 0, which fails the tests' thresholds instead of dividing by zero.
        return total ? double(same) / total : 0;
    }
    // Counts over the whole picture, not just the sprite's area. The top byte of a pixel is
    // ignored.
    int count(const std::vector<uint32_t>& pic, const std::function<bool(int r, int g, int b)>& test) const {
        int n = 0;
        for (uint32_t c : pic) n += test((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
        return n;
    }
    // Columns of the picture that hold a bright pixel: first and last.
    std::pair<int, int> inkColumns(const std::vector<uint32_t>& pic) const {
        // Starting from W and -1 lets the first bright pixel set both ends; a picture without ink
        // returns {320, -1}. Testing the low byte, blue, is enough for white text on black.
        int lo = W, hi = -1;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if ((headless->pixel(pic, x, y) & 0xFF) > 128) {
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                }
        return {lo, hi};
    }
};

const char* kWords = "Every screen of the game is text: wrapped at the field width and aligned as asked.";

TEST_F(FlxTextRender, WrappedAndAlignedTextReachesTheScreen) {
    struct Case {
        const char* align;
    } cases[] = {{"left"}, {"center"}, {"right"}};
    std::vector<std::pair<int, int>> columns;
    for (const Case& c : cases) {
        auto pic = show([&] {
            auto t = std::make_shared<FlxText>(0, 0, 240, std::string(kWords), 16);
            t->set_alignment(std::string(c.align));
            return t;
        });
        // More than two lines proves that the text wrapped, so the alignment is tried on lines of
        // different lengths.
        EXPECT_GT(shown->textField->get_numLines(), 2) << c.align;
        EXPECT_GT(agreement(pic), 0.97) << c.align;
        columns.push_back(inkColumns(pic));
        // Clears away this case's game and stage so that the next show() starts afresh.
        TearDown();
    }
    // Left text starts at the field's gutter, right text ends at the other one.
    EXPECT_NEAR(columns[0].first, 8 + 2, 2);
    // The field covers columns 8 to 247. A gutter of 2 puts the last ink column at 245, and 243 to
    // 247 pass.
    EXPECT_NEAR(columns[2].second, 8 + 240 - 3, 2);
    // Where centred ink falls depends on the glyph widths, so it is only required to lie inside
    // the other two extremes.
    EXPECT_GT(columns[1].first, columns[0].first);
    EXPECT_LT(columns[1].second, columns[2].second);
}

TEST_F(FlxTextRender, EachBorderStyleShowsInItsColour) {
    const FlxTextBorderStyle styles[] = {FlxTextBorderStyle::SHADOW, FlxTextBorderStyle::OUTLINE,
                                         FlxTextBorderStyle::OUTLINE_FAST};
    for (FlxTextBorderStyle style : styles) {
        auto pic = show([&] {
            auto t = std::make_shared<FlxText>(0, 0, 0, std::string("Bordered"), 24);
            t->setBorderStyle(style, FlxColor(0xFF0000FFu), 2);
            return t;
        });
        EXPECT_GT(agreement(pic), 0.97) << toString(style);
        // Pure border blue shows around white text.
        EXPECT_GT(count(pic, [](int r, int g, int b) { return r < 30 && g < 30 && b > 200; }), 40)
            << toString(style);
        // The white fill has to survive as well: a border painted over the letters would pass the
        // blue count but fail here.
        EXPECT_GT(count(pic, [](int r, int g, int b) { return r > 220 && g > 220 && b > 220; }), 40)
            << toString(style);
        TearDown();
    }
}

TEST_F(FlxTextRender, MarkupColoursReachTheScreen) {
    auto pic = show([] {
        // The sprite starts without text; applyMarkup() supplies it and takes the "$" markers as
        // the bounds of the red part.
        auto t = std::make_shared<FlxText>(0, 0, 0, std::nullopt, 24);
        t->applyMarkup("plain $red$ plain",
                       {std::make_shared<FlxTextFormatMarkerPair>(
                           std::make_shared<FlxTextFormat>(FlxColor(0xFFFF2020u)), std::string("$"))});
        return t;
    });
    EXPECT_GT(agreement(pic), 0.97);
    // Red and white must both be present, which shows that the format covers the marked word and
    // leaves the rest in the default colour.
    EXPECT_GT(count(pic, [](int r, int g, int b) { return r > 200 && g < 60 && b < 60; }), 40);
    EXPECT_GT(count(pic, [](int r, int g, int b) { return r > 220 && g > 220 && b > 220; }), 40);
}

}  // namespace
