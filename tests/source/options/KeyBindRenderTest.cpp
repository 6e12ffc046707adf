// The key-binding screen's way out as the GL picture shows it: the options below stay dimmed
// while the backdrop fades (1.1 s), and are seen whole once the screen has closed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "input/KeyBinds.h"
#include "options/KeyBindMenu.h"
#include "options/OptionsMenu.h"
#include "platform/app/HeadlessStage.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "tests/source/ScreenCheck.h"
#include "tests/source/menus/MenuFixture.h"
#include "tests/source/options/OwnSlot.h"

using flixel::FlxG;

namespace {

class KeyBindRender : public MenuFixture {
protected:
    void SetUp() override {
        headless = std::make_unique<platform::HeadlessStage>(1280, 720);
        headless->stage().addChild(platform::Lib::current());
        MenuFixture::SetUp();
        KeyBinds::gamepad = false;
        OwnSlot::erase();
        ASSERT_TRUE(OwnSlot::bind());
    }
    void TearDown() override {
        KeyBinds::gamepad = false;
        MenuFixture::TearDown();
        OwnSlot::erase();
        game.stage->addChild(platform::Lib::current());
        headless.reset();
    }
    // The mean brightness (0..255) of the whole picture; QVG_DUMP=<prefix> writes <prefix><name>.png.
    double brightness(const char* name) {
        game.game->draw();
        const auto pic = headless->render();
        const char* dump = std::getenv("QVG_DUMP");
        platform::BitmapData b(1280, 720, true, 0);
        double sum = 0;
        for (int y = 0; y < 720; ++y)
            for (int x = 0; x < 1280; ++x) {
                const uint32_t p = headless->pixel(pic, x, y);
                sum += ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) / 3.0;
                if (dump) b.setPixel32(x, y, p);
            }
        if (dump) b.savePng(std::string(dump) + name + ".png");
        return sum / (1280.0 * 720.0);
    }
    std::vector<uint32_t> picture() {
        game.game->draw();
        return headless->render();
    }
    // Pixels of the box brighter than a dark grey.
    int lit(const std::vector<uint32_t>& p, const screencheck::Rect& box) const {
        int n = 0;
        for (int y = std::max(0, int(box.y0)); y < std::min(720, int(box.y1) + 1); ++y)
            for (int x = std::max(0, int(box.x0)); x < std::min(1280, int(box.x1) + 1); ++x) {
                const uint32_t c = headless->pixel(p, x, y);
                n += ((c >> 16 & 0xFF) + (c >> 8 & 0xFF) + (c & 0xFF)) > 3 * 24;
            }
        return n;
    }
    std::unique_ptr<platform::HeadlessStage> headless;
};

TEST_F(KeyBindRender, TheOptionsStayDimmedUntilTheBackdropHasFaded) {
    auto options = show(std::make_shared<OptionsMenu>());
    FlxG::mouse->set_visible(false);
    seconds(2.5);  // the options' own entrance is over
    const double plain = brightness("options");
    auto menu = std::make_shared<KeyBindMenu>();
    options->openSubState(menu);
    seconds(1.5);
    const double dimmed = brightness("open");
    press(ESCAPE);
    seconds(0.5);
    const double fading = brightness("fading");
    ASSERT_EQ(options->subState, menu);
    seconds(0.6);
    ASSERT_NE(options->subState, menu) << "closed with the backdrop";
    const double closed = brightness("closed");
    EXPECT_LT(dimmed, plain * 0.5) << "the backdrop dims the options";
    EXPECT_LT(fading, plain * 0.9) << "half a second after leaving, the backdrop is still up";
    EXPECT_GT(fading, dimmed);
    EXPECT_NEAR(closed, plain, plain * 0.02) << "the options are seen whole again";
}

}  // namespace

// The screen is the backdrop, the info line and the binding list, in that drawing order, over the
// options: once the backdrop has faded in to 0.7, the options show through it everywhere at three
// tenths of their light, behind the binding lines too.
TEST_F(KeyBindRender, TheOptionsShowAtThreeTenthsThroughTheBackdropBehindTheLines) {
    auto options = show(std::make_shared<OptionsMenu>());
    FlxG::mouse->set_visible(false);
    seconds(2.5);
    auto menu = std::make_shared<KeyBindMenu>();
    options->openSubState(menu);
    seconds(1.5);
    ASSERT_EQ(menu->members.size(), 3u);
    EXPECT_EQ(menu->members[0], menu->blackBox);
    EXPECT_EQ(menu->members[1], menu->infoText);
    EXPECT_EQ(menu->members[2], menu->keyTextDisplay);
    EXPECT_NEAR(menu->blackBox->alpha, 0.7, 1e-9);
    screencheck::savePicture(picture(), 1280, 720, "key-binding-overlay");
    const auto lines = screencheck::inkBounds(*menu->keyTextDisplay);
    ASSERT_FALSE(lines.empty());
    // The options as they stand under the screen, then under all of it but its two texts.
    for (const auto& m : menu->members) m->set_visible(false);
    const auto under = picture();
    for (const auto& m : menu->members) m->set_visible(true);
    menu->keyTextDisplay->set_visible(false);
    menu->infoText->set_visible(false);
    const auto behind = picture();
    menu->keyTextDisplay->set_visible(true);
    menu->infoText->set_visible(true);
    ASSERT_GT(lit(under, lines), 1000) << "the options' names lie where the lines stand";
    int off = 0;
    for (int y = std::max(0, int(lines.y0)); y < std::min(720, int(lines.y1) + 1); ++y)
        for (int x = std::max(0, int(lines.x0)); x < std::min(1280, int(lines.x1) + 1); ++x)
            for (int shift : {0, 8, 16}) {
                const int was = int(headless->pixel(under, x, y) >> shift & 0xFF);
                const int now = int(headless->pixel(behind, x, y) >> shift & 0xFF);
                off += std::abs(now - was * 0.3) > 2;
            }
    EXPECT_EQ(off, 0) << "behind the lines at " << lines;
}
