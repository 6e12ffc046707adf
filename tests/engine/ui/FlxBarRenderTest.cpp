#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/FlxBar.h"
#include "tests/engine/ui/ButtonFixture.h"

using namespace flixel;

namespace {
using BarRender = ButtonTest;
}

// The empty image as the sprite's frame, the filled image's clipped frame drawn over it.
TEST_F(BarRender, RightToLeftBarAtFortyPercent) {
    std::shared_ptr<ui::FlxBar> bar;
    start([&](FlxState& s) {
        bar = std::make_shared<ui::FlxBar>(10, 20, ui::FlxBarFillDirection::RIGHT_TO_LEFT, 100, 10);
        bar->createFilledBar(util::FlxColor(0xFF0000FFu), util::FlxColor(0xFFFF0000u));
        bar->set_value(40);
        s.add(bar);
    });
    move(150, 110);  // the engine's cursor out of the way
    frame();
    auto px = headless->render();
    for (int x : {10, 40, 69}) EXPECT_EQ(headless->pixel(px, x, 25), 0xFF0000FFu) << x;
    for (int x : {70, 90, 109}) EXPECT_EQ(headless->pixel(px, x, 25), 0xFFFF0000u) << x;
    EXPECT_NE(headless->pixel(px, 110, 25), 0xFFFF0000u);
    // At min nothing of the filled image is drawn.
    bar->set_value(0);
    frame();
    px = headless->render();
    EXPECT_EQ(headless->pixel(px, 100, 25), 0xFF0000FFu);
}
