/*
 * Opens the pause screen through the menu fixture, sends it keys and checks which button is lit
 * and which screen comes next. The selection flag and the two buttons' frames must change
 * together: the chosen button shows frame 1, the other frame 0.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/core/GameFixture.h"
#include "menus/MainMenuState.h"
#include "play/StrumboPause.h"
#include "tests/source/menus/MenuFixture.h"

using flixel::FlxG;

namespace {

class StrumboTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        target = std::make_shared<RecordingState>("song");
        // Handing out the stored target lets a test compare the current state with it by pointer.
        ScreenMakers::song = [this] { return target; };
    }
    static int frameOf(const flixel::FlxSprite& s) { return s.animation->get_curAnim()->curFrame; }
    std::shared_ptr<RecordingState> target;
};

TEST_F(StrumboTest, OpensOnReplayAndTogglesOncePerFrame) {
    auto s = show(std::make_shared<StrumboPause>());
    EXPECT_TRUE(s->replaySelect);
    EXPECT_EQ(frameOf(*s->replayButton), 1) << "yellow";
    EXPECT_EQ(frameOf(*s->cancelButton), 0) << "blue";
    EXPECT_EQ(s->replayButton->animation->get_curAnim()->get_numFrames(), 2);
    frames(30);
    EXPECT_EQ(frameOf(*s->replayButton), 1) << "a still animation";
    // Both keys go down within one frame: a toggle for each would bring the selection back to
    // replay, so false proves a single toggle.
    key(LEFT, true);
    key(RIGHT, true);
    game.frame(17);
    key(LEFT, false);
    key(RIGHT, false);
    game.frame(17);
    EXPECT_FALSE(s->replaySelect);
    EXPECT_EQ(frameOf(*s->replayButton), 0);
    EXPECT_EQ(frameOf(*s->cancelButton), 1);
}

TEST_F(StrumboTest, AcceptReplaysOrGoesToTheMenu) {
    show(std::make_shared<StrumboPause>());
    press(ENTER);
    EXPECT_EQ(FlxG::get_state(), target);

    show(std::make_shared<StrumboPause>());
    // A new pause starts on replay, so one press moves to cancel before accepting.
    press(LEFT);
    press(ENTER);
    frames(2);
    EXPECT_TRUE(std::dynamic_pointer_cast<MainMenuState>(FlxG::get_state()));
}

}  // namespace
