#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/FlxG.h"
#include "platform/app/NativeEvents.h"
#include "tests/support/HeadlessGame.h"

// A 160 x 120 game in a headless window of the same size, one 20 ms step per frame; mouse input
// goes through SDL's event queue and the real pump.
class ButtonTest : public ::testing::Test, protected HeadlessGame {
protected:
    void start(std::function<void(flixel::FlxState&)> build) {
        launch(std::move(build));
        frame();
    }
    void TearDown() override { close(); }
    void frame(int n = 1) { step(n); }
    // Each queues SDL events that the next frame's pump delivers, in order.
    static void move(int x, int y) { platform::NativeEvents::pushMouseMotion(x, y); }
    static void press(int x, int y, int button = 1) {
        platform::NativeEvents::pushMouseButton(true, button, x, y);
    }
    static void release(int x, int y, int button = 1) {
        platform::NativeEvents::pushMouseButton(false, button, x, y);
    }
};
