#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxState.h"
#include "engine/system/frontEnds/InputFrontEnd.h"
#include "platform/app/HeadlessStage.h"
#include "platform/app/Lib.h"
#include "platform/app/NativeEvents.h"

// A 160 x 120 game in a headless window of the same size, one 20 ms step per frame; mouse input
// goes through SDL's event queue and the real pump.
class ButtonTest : public ::testing::Test {
protected:
    class Scene : public flixel::FlxState {
    public:
        std::function<void(flixel::FlxState&)> build;
        void create() override {
            if (build) build(*this);
        }
    };

    void start(std::function<void(flixel::FlxState&)> build) {
        // A new game registers its own input managers only when no older ones are listed.
        flixel::FlxG::inputs->list.clear();
        headless = std::make_unique<platform::HeadlessStage>(160, 120);
        auto scene = std::make_shared<Scene>();
        scene->build = std::move(build);
        game = std::make_shared<flixel::FlxGame>(160, 120, [scene] { return scene; }, 1.0, 50, 50, true);
        platform::Lib::current()->addChild(game);
        frame();
    }
    void TearDown() override {
        if (game) platform::Lib::current()->removeChild(game);
        game = nullptr;
        // The next window's stage takes the root clip only when it has no parent.
        if (headless) headless->stage().removeChild(platform::Lib::current());
        headless = nullptr;
        flixel::FlxG::inputs->list.clear();
    }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) headless->frame(20);
    }
    // Each queues SDL events that the next frame's pump delivers, in order.
    static void move(int x, int y) { platform::NativeEvents::pushMouseMotion(x, y); }
    static void press(int x, int y, int button = 1) { platform::NativeEvents::pushMouseButton(true, button, x, y); }
    static void release(int x, int y, int button = 1) { platform::NativeEvents::pushMouseButton(false, button, x, y); }

    std::unique_ptr<platform::HeadlessStage> headless;
    std::shared_ptr<flixel::FlxGame> game;
};
