#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/FlxCamera.h"
#include "engine/math/FlxPoint.h"
#include "platform/app/HeadlessStage.h"
#include "platform/app/Lib.h"
#include "tests/source/ScreenCheck.h"
#include "tests/source/editor/EditorFixture.h"

using flixel::FlxG;

namespace {

bool near(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 8)
            return false;
    return true;
}

constexpr uint32_t kLight = 0xFFE7E6E6, kDark = 0xFFD9D5D5, kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;

// What the editor puts on the window, read back from a headless GL picture.
class ChartEditorRender : public EditorFixture {
protected:
    void SetUp() override {
        headless = std::make_unique<platform::HeadlessStage>(1280, 720);
        headless->stage().addChild(platform::Lib::current());
        EditorFixture::SetUp();
    }
    void TearDown() override {
        EditorFixture::TearDown();
        game.stage->addChild(platform::Lib::current());
        headless.reset();
    }
    // The camera follows the strum line, which sits on the grid's first row, so most of the grid
    // lies below the window: the picture is taken with the view on the grid's top left corner.
    std::vector<uint32_t> picture() {
        FlxG::camera->scroll->set(0, 0);
        game.game->draw();
        return headless->render();
    }
    // The pixel showing the world point (x, y) of the grid, through the camera.
    uint32_t world(const std::vector<uint32_t>& p, double x, double y) const {
        const auto& scroll = FlxG::camera->scroll;
        return headless->pixel(p, static_cast<int32_t>(x - scroll->get_x()),
                               static_cast<int32_t>(y - scroll->get_y()));
    }
    std::unique_ptr<platform::HeadlessStage> headless;
};

TEST_F(ChartEditorRender, TheGridItsLineANoteAndItsSustainAreOnScreen) {
    platform::Dynamic song = chart(1);
    song.get("notes").at(0).get("sectionNotes").push(entry(800, 6, 300));
    open(song);
    game.frame(17);
    const auto p = picture();

    // The checkerboard: rows alternate which colour they start with.
    EXPECT_TRUE(near(world(p, 20, 100), kLight)) << std::hex << world(p, 20, 100);   // cell (0, 2)
    EXPECT_TRUE(near(world(p, 100, 300), kDark)) << std::hex << world(p, 100, 300);  // cell (2, 7)
    EXPECT_TRUE(near(world(p, 60, 300), kLight)) << std::hex << world(p, 60, 300);   // cell (1, 7)
    EXPECT_TRUE(near(world(p, 60, 340), kDark)) << std::hex << world(p, 60, 340);    // cell (1, 8)
    EXPECT_TRUE(near(world(p, 161, 500), kBlack)) << "the line between the halves";
    EXPECT_TRUE(near(world(p, 100, 2), kWhite)) << "the strum line over the first row";

    // The note of column 6 at 800 ms: row 8, drawn over its cell, its 300 ms bar white below it.
    int inked = 0;
    for (int y = 322; y < 358; y += 2)
        for (int x = 242; x < 278; x += 2) {
            const uint32_t c = world(p, x, y);
            inked += !near(c, kLight) && !near(c, kDark);
        }
    EXPECT_GT(inked, 50) << "the arrow covers much of its cell";
    EXPECT_TRUE(near(world(p, 264, 370), kWhite)) << std::hex << world(p, 264, 370);
    EXPECT_TRUE(near(world(p, 264, 476), kWhite)) << "120 pixels of bar";
    EXPECT_FALSE(near(world(p, 264, 486), kWhite));
}

// The whole screen as the window shows it: every text of the grid's side and of the tab box lies
// inside the window and clear of the others, and nothing the screen asked for was missing.
TEST_F(ChartEditorRender, ItsTextsLieInsideTheWindowAndNothingIsMissing) {
    open(chart(2));
    game.frame(17);
    game.game->draw();
    screencheck::savePicture(headless->render(), 1280, 720, "chart-editor");
    screencheck::expectLaidOut(screencheck::texts(*FlxG::get_state()), 1280, 720);
    screencheck::expectNothingMissing(log);
}

}  // namespace
