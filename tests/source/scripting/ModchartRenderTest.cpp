// What the player sees of a script: its own sprite drawn in the song's picture, read back from an
// offscreen GL stage.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/math/FlxPoint.h"
#include "platform/app/HeadlessStage.h"
#include "platform/app/Lib.h"
#include "platform/display/BitmapData.h"
#include "source/scripting/ModchartFixture.h"

namespace {

constexpr uint32_t kMagenta = 0xFFFF00FFu;

class ModchartRenderTest : public ModchartFixture {
protected:
    void SetUp() override {
        headless = std::make_unique<platform::HeadlessStage>(1280, 720);
        headless->stage().addChild(platform::Lib::current());
        ModchartFixture::SetUp();
    }
    void TearDown() override {
        ModchartFixture::TearDown();
        game.stage->addChild(platform::Lib::current());
        headless.reset();
    }
    int32_t magentaPixels() {
        game.game->draw();
        const auto picture = headless->render();
        int32_t count = 0;
        for (uint32_t p : picture) count += p == kMagenta;
        return count;
    }
    std::unique_ptr<platform::HeadlessStage> headless;
};

TEST_F(ModchartRenderTest, TheScriptsSpriteIsDrawnWhereItPutsIt) {
    const auto bytes = platform::BitmapData(200, 100, true, kMagenta).encodePng();
    writeFile("data/lua-test/square.png", std::string(bytes.begin(), bytes.end()));
    song("");
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(magentaPixels(), 0);
    // In the middle of the game camera's view.
    const auto& scroll = flixel::FlxG::camera->scroll;
    run("makeSprite('square', 'square', false) setActorX(" +
        std::to_string(static_cast<int>(scroll->get_x() + 540)) + ", 'square') setActorY(" +
        std::to_string(static_cast<int>(scroll->get_y() + 310)) + ", 'square')");
    const int32_t shown = magentaPixels();
    EXPECT_GT(shown, 200 * 100 * 8 / 10);  // the zoom may take a little off its edges
    run("setActorAlpha(0, 'square')");
    EXPECT_EQ(magentaPixels(), 0);
}

}  // namespace
