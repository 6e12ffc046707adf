#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "menus/MainMenuState.h"
#include "platform/app/HeadlessStage.h"
#include "platform/app/Lib.h"
#include "platform/display/Stage.h"
#include "tests/source/ScreenCheck.h"
#include "tests/source/menus/MenuFixture.h"

// A menu game on a 1280 x 720 headless window: look() draws the frame, writes it out and checks
// the texts of the screen shown. Later visits of the main menu: no entry tweens.
class ScreenFixture : public MenuFixture {
protected:
    static constexpr int32_t kWidth = 1280, kHeight = 720;

    void SetUp() override {
        // The game goes on the window's stage, so its picture can be read back.
        headless = std::make_unique<platform::HeadlessStage>(kWidth, kHeight);
        headless->stage().addChild(platform::Lib::current());
        MenuFixture::SetUp();
        MainMenuState::firstStart = false;
        MainMenuState::finishedFunnyMove = true;
    }
    void TearDown() override {
        MenuFixture::TearDown();
        game.stage->addChild(platform::Lib::current());
        headless.reset();
    }

    // Draws the frame, writes it out and checks the texts of the screen shown.
    std::vector<screencheck::Text> look(const std::string& name, const screencheck::Expectations& e = {}) {
        game.game->draw();
        screencheck::savePicture(headless->render(), kWidth, kHeight, name);
        auto all = screencheck::texts(*flixel::FlxG::get_state());
        SCOPED_TRACE(name);
        screencheck::expectLaidOut(all, kWidth, kHeight, e);
        screencheck::expectNothingMissing(log);
        return all;
    }
    static double overlapShare(const screencheck::Rect& a, const screencheck::Rect& of) {
        const double w = std::min(a.x1, of.x1) - std::max(a.x0, of.x0);
        const double h = std::min(a.y1, of.y1) - std::max(a.y0, of.y0);
        const double area = (of.x1 - of.x0) * (of.y1 - of.y0);
        return w > 0 && h > 0 && area > 0 ? w * h / area : 0;
    }

    std::unique_ptr<platform::HeadlessStage> headless;
};
