// The pack's characters drawn by the GL picture: whatever the pose, the feet stay where idle
// puts them, so the per-animation offsets and the frames agree.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "engine/core/FlxState.h"
#include "tests/source/characters/CharacterFixture.h"
#include "tests/support/HeadlessGame.h"

namespace {

constexpr int kW = 900, kH = 900;

class CharacterRender : public CharacterFixture, protected HeadlessGame {
protected:
    void start(std::function<void(flixel::FlxState&)> build) {
        launch(std::move(build), kW, kH);
        step();
    }
    void TearDown() override {
        close();
        CharacterFixture::TearDown();
    }
    // The lowest row holding a pixel that differs from the background; -1 when none does.
    int lowestDrawnRow() {
        auto px = headless->render();
        const uint32_t bg = headless->pixel(px, 0, 0);
        for (int y = kH - 1; y >= 0; --y)
            for (int x = 0; x < kW; ++x)
                if (headless->pixel(px, x, y) != bg) return y;
        return -1;
    }
};

}  // namespace

TEST_F(CharacterRender, FeetStayPutInEveryPose) {
    struct Case {
        const char* key;
        double x, y;
        std::vector<std::string> poses;
    };
    const Case cases[] = {
        {"bf",
         200,
         300,
         {"singUP", "singLEFT", "singRIGHT", "singDOWN", "singUPmiss", "singLEFTmiss", "singRIGHTmiss",
          "singDOWNmiss", "hey"}},
        {"gf", 100, 100, {"danceLeft", "danceRight", "singLEFT", "singUP", "singDOWN", "singRIGHT", "cheer"}},
        {"dad", 200, 40, {"singUP", "singLEFT", "singRIGHT", "singDOWN"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        std::shared_ptr<Character> ch;
        start([&](flixel::FlxState& s) {
            ch = std::make_shared<Character>(c.x, c.y, std::string(c.key));
            s.add(ch);
        });
        ASSERT_TRUE(ch && ch->frames);
        ch->playAnim(std::string(c.key) == "gf" ? "danceRight" : "idle", true);
        ch->animation->pause();
        headless->frame(20);
        const int idle = lowestDrawnRow();
        ASSERT_GT(idle, 0);
        ASSERT_LT(idle, kH - 1) << "the whole character is on the picture";
        for (const auto& pose : c.poses) {
            ch->playAnim(pose, true);
            // The first frame and a later one of the pose.
            for (int frame : {0, 2}) {
                ch->animation->get_curAnim()->set_curFrame(
                    std::min(frame, ch->animation->get_curAnim()->get_numFrames() - 1));
                ch->animation->pause();
                headless->frame(20);
                const int row = lowestDrawnRow();
                EXPECT_NEAR(row, idle, 2) << pose << " frame " << frame;
            }
        }
        TearDown();
        SetUp();
    }
}
