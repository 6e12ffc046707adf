#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "tests/support/HeadlessGame.h"

// A 160 x 120 game on a headless window of the same size, one 20 ms step per frame, whose first
// screen is built by the test; the drawn picture is read back with pixel().
class HeadlessScene : public ::testing::Test, protected HeadlessGame {
protected:
    void start(std::function<void(flixel::FlxState&)> build) {
        launch(std::move(build));
        frame();
    }
    void TearDown() override { close(); }
    void frame(int n = 1) {
        step(n);
        picture = headless->render();
    }
    uint32_t pixel(int x, int y) const { return headless->pixel(picture, x, y); }

    std::vector<uint32_t> picture;
};
