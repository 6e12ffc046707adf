#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxState.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/system/frontEnds/InputFrontEnd.h"
#include "platform/app/HeadlessStage.h"
#include "platform/app/Lib.h"

// A 160 x 120 game on a headless window of the same size, one 20 ms step per frame, whose first
// screen is built by the test; the drawn picture is read back with pixel().
class HeadlessScene : public ::testing::Test {
protected:
    class Scene : public flixel::FlxState {
    public:
        std::function<void(flixel::FlxState&)> build;
        void create() override {
            if (build) build(*this);
        }
    };

    void start(std::function<void(flixel::FlxState&)> build) {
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
        if (headless) headless->stage().removeChild(platform::Lib::current());
        headless = nullptr;
        flixel::FlxG::inputs->list.clear();
    }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) headless->frame(20);
        picture = headless->render();
    }
    uint32_t pixel(int x, int y) const { return headless->pixel(picture, x, y); }

    std::unique_ptr<platform::HeadlessStage> headless;
    std::shared_ptr<flixel::FlxGame> game;
    std::vector<uint32_t> picture;
};
