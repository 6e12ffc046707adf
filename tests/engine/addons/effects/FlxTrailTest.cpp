#include <gtest/gtest.h>

#include <memory>

#include "engine/addons/effects/FlxTrail.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxG.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/display/BitmapData.h"

using namespace flixel;
using flixel::addons::effects::FlxTrail;

namespace {

class FlxTrailTest : public ::testing::Test {
protected:
    void TearDown() override { FlxG::bitmap->reset(); }

    // Four 10 x 10 frames with a looping "run" through them at 10 frames a second.
    static FlxSpritePtr runner() {
        auto sheet = std::make_shared<platform::BitmapData>(40, 10, true, 0xFFFFFFFFu);
        auto s = std::make_shared<FlxSprite>(5, 7);
        s->loadGraphic(sheet, true, 10, 10, true);
        s->animation->add("run", {0, 1, 2, 3}, 10);
        s->animation->add("idle", {3}, 10);
        s->animation->play("run");
        return s;
    }
    static void step(FlxTrail& trail, int n = 1) {
        for (int i = 0; i < n; ++i) trail.update(1.0 / 60);
    }
    static int pooled() { return math::FlxPoint::get_pool().length(); }
};

}  // namespace

// 0.4, 0.35, ... by repeated subtraction: the ninth copy keeps about 7e-17 and stays alive, the
// tenth goes below 0, is clamped and killed. Nothing exists before it is recorded.
TEST_F(FlxTrailTest, DefaultAlphasLeaveNineCopiesAlive) {
    auto trail = std::make_shared<FlxTrail>(runner());
    auto& m = trail->get_members();
    ASSERT_EQ(m.size(), 10u);
    double expected = 0.4;
    for (int i = 0; i < 10; ++i) {
        EXPECT_DOUBLE_EQ(m[i]->alpha, std::max(expected, 0.0)) << i;
        EXPECT_EQ(m[i]->alive, i < 9) << i;
        EXPECT_FALSE(m[i]->exists) << i;
        EXPECT_FALSE(m[i]->get_solid()) << i;
        expected -= 0.05;
    }
    EXPECT_GT(m[8]->alpha, 0);
    EXPECT_LT(m[8]->alpha, 1e-15);
    EXPECT_FALSE(trail->get_solid());

    auto none = std::make_shared<FlxTrail>(runner(), graphics::FlxGraphicAsset{}, 0);
    EXPECT_TRUE(none->get_members().empty());
    step(*none, 10);
    EXPECT_EQ(none->get_recordedCount(), 0u);
}

// Member i shows the target as it was i recordings ago; a full trail recycles its oldest points.
TEST_F(FlxTrailTest, RecordsEveryDelayUpdatesNewestFirstWithoutNewPointsOnceFull) {
    auto target = runner();
    target->offset->set(1, 2);
    auto trail = std::make_shared<FlxTrail>(target, graphics::FlxGraphicAsset{}, 3, 2);
    auto& m = trail->get_members();
    step(*trail);
    EXPECT_FALSE(m[0]->exists);
    for (int k = 1; k <= 4; ++k) {
        target->set_x(10.0 * k);
        target->set_angle(5.0 * k);
        target->scale->set(k, 1);
        step(*trail, 2);
    }
    // Recordings at x = 10, 20, 30, 40; three kept, the newest first.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(m[i]->exists);
        EXPECT_DOUBLE_EQ(m[i]->x, 10.0 * (4 - i) - 1) << i;
        EXPECT_DOUBLE_EQ(m[i]->y, 5) << i;
        EXPECT_DOUBLE_EQ(m[i]->angle, 5.0 * (4 - i)) << i;
        EXPECT_DOUBLE_EQ(m[i]->scale->get_x(), 4 - i) << i;
    }
    const int before = pooled();
    step(*trail, 20);
    EXPECT_EQ(pooled(), before);

    // Reset hides every copy and gives the six recorded points back.
    trail->resetTrail();
    EXPECT_EQ(pooled(), before + 6);
    EXPECT_EQ(trail->get_recordedCount(), 0u);
    for (auto& s : m) EXPECT_FALSE(s->exists);
    step(*trail, 2);
    EXPECT_TRUE(m[0]->exists);
    EXPECT_FALSE(m[1]->exists);
    trail->destroy();
}

// Each copy plays its own animation of the recorded name at the recorded frame; updating the
// copies leaves the target's animation where it is.
TEST_F(FlxTrailTest, CopiesShowRecordedFramesWithTheirOwnAnimations) {
    auto target = runner();
    auto trail = std::make_shared<FlxTrail>(target, graphics::FlxGraphicAsset{}, 3, 1);
    auto& m = trail->get_members();
    const auto targetRun = target->animation->get_curAnim();
    target->animation->set_frameIndex(1);
    target->set_flipX(true);
    step(*trail);
    target->animation->play("idle");
    target->set_flipX(false);
    step(*trail);
    EXPECT_EQ(m[0]->animation->get_name(), "idle");
    EXPECT_EQ(m[0]->animation->frameIndex, 3);
    EXPECT_FALSE(m[0]->flipX);
    EXPECT_EQ(m[1]->animation->get_name(), "run");
    EXPECT_EQ(m[1]->animation->frameIndex, 1);
    EXPECT_TRUE(m[1]->flipX);
    for (auto& s : m) EXPECT_NE(s->animation->get_curAnim(), target->animation->get_curAnim());
    EXPECT_NE(m[1]->animation->get_curAnim(), targetRun);

    // The copies update for a second of game time; the target is not updated, so its own
    // animation must not move.
    target->animation->play("run", true);
    const int frame = target->animation->frameIndex;
    const int curFrame = target->animation->get_curAnim()->curFrame;
    for (int i = 0; i < 60; ++i) trail->update(1.0 / 60);
    EXPECT_EQ(target->animation->frameIndex, frame);
    EXPECT_EQ(target->animation->get_curAnim()->curFrame, curFrame);
}

TEST_F(FlxTrailTest, GraphicTrailShowsTheImageAndCopiesNoFrames) {
    auto target = runner();
    auto image = std::make_shared<platform::BitmapData>(6, 3, true, 0xFF00FF00u);
    auto trail = std::make_shared<FlxTrail>(target, image, 2, 1);
    auto& m = trail->get_members();
    EXPECT_EQ(m[0]->frameWidth, 6);
    target->animation->set_frameIndex(2);
    step(*trail);
    EXPECT_EQ(m[0]->animation->get_curAnim(), nullptr);
    EXPECT_EQ(m[0]->frameWidth, 6);

    auto other = std::make_shared<platform::BitmapData>(8, 5, true, 0xFF0000FFu);
    trail->changeGraphic(other);
    EXPECT_EQ(m[1]->frameWidth, 8);
    EXPECT_EQ(m[1]->frameHeight, 5);

    // Growing keeps the alpha sequence going.
    trail->increaseLength(2);
    ASSERT_EQ(m.size(), 4u);
    EXPECT_DOUBLE_EQ(m[2]->alpha, 0.4 - 0.05 - 0.05);
    trail->changeValuesEnabled(false, true, true, false);
    EXPECT_FALSE(trail->rotationsEnabled);
    EXPECT_FALSE(trail->scalesEnabled);
    EXPECT_TRUE(trail->framesEnabled);
}
