#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxState.h"
#include "engine/system/frontEnds/InputFrontEnd.h"
#include "platform/app/HeadlessStage.h"
#include "platform/app/Lib.h"

// A game on a headless window of the same size whose first screen is built by the test. Mixed into
// a fixture: launch() in the test, close() in its TearDown.
class HeadlessGame {
protected:
    class Scene : public flixel::FlxState {
    public:
        std::function<void(flixel::FlxState&)> build;
        void create() override {
            if (build) build(*this);
        }
    };

    // Nothing runs until the first frame. renderType "software" gives a window without GL, so
    // the game draws in blit mode.
    void launch(std::function<void(flixel::FlxState&)> build, int width = 160, int height = 120,
                const std::string& renderType = "") {
        // A new game registers its own input managers only when no older ones are listed.
        flixel::FlxG::inputs->list.clear();
        headless = std::make_unique<platform::HeadlessStage>(width, height, renderType);
        auto scene = std::make_shared<Scene>();
        scene->build = std::move(build);
        game = std::make_shared<flixel::FlxGame>(
            width, height, [scene] { return scene; }, 1.0, 50, 50, true);
        platform::Lib::current()->addChild(game);
    }
    void close() {
        if (game) platform::Lib::current()->removeChild(game);
        game = nullptr;
        // The next window's stage takes the root clip only when it has no parent.
        if (headless) headless->stage().removeChild(platform::Lib::current());
        headless = nullptr;
        flixel::FlxG::inputs->list.clear();
    }
    // One 20 ms step a frame.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) headless->frame(20);
    }

    std::unique_ptr<platform::HeadlessStage> headless;
    std::shared_ptr<flixel::FlxGame> game;
};
