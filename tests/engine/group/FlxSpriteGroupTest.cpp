#include <gtest/gtest.h>

#include "engine/core/FlxCamera.h"
#include "engine/group/FlxSpriteGroup.h"
#include "tests/engine/graphics/GraphicsTestSupport.h"

using namespace flixel;
using namespace flixel::group;

namespace {

std::shared_ptr<FlxSprite> box(double x, double y, int w = 10, int h = 10) {
    auto s = std::make_shared<FlxSprite>(x, y);
    s->makeGraphic(w, h);
    return s;
}

}  // namespace

TEST(FlxSpriteGroup, MembersFollowPositionAndKeepWorldCoordinates) {
    TestAssets assets;
    auto g = std::make_shared<FlxSpriteGroup>(100, 50);
    EXPECT_EQ(g->flixelType, FlxBasic::TYPE_SPRITEGROUP);
    auto s = box(10, 20);
    g->add(s);
    EXPECT_EQ(s->x, 110);
    EXPECT_EQ(s->y, 70);
    g->add(s);  // already a member: shifted again, one entry
    EXPECT_EQ(s->x, 210);
    EXPECT_EQ(g->get_length(), 1);
    g->remove(s);
    EXPECT_EQ(s->x, 110);
    EXPECT_FALSE(s->get_cameras() && s->get_cameras() != FlxCamera::defaultCameras);

    auto a = box(0, 0), dead = box(0, 0);
    g->add(a);
    g->add(dead);
    dead->set_exists(false);
    g->setPosition(120, 60);
    EXPECT_EQ(a->x, 120);
    EXPECT_EQ(dead->x, 100);
    g->set_x(130);
    EXPECT_EQ(dead->x, 110);
    g->reset(5, 5);
    EXPECT_EQ(a->x, 5);
    EXPECT_EQ(dead->y, 5);
    EXPECT_TRUE(dead->exists);
    g->destroy();
}

TEST(FlxSpriteGroup, AlphaScaleSizeAndFlags) {
    TestAssets assets;
    auto g = std::make_shared<FlxSpriteGroup>();
    auto half = box(10, 0, 20, 5), zero = box(50, 0, 5, 5);
    g->add(half);
    g->add(zero);
    EXPECT_EQ(g->get_width(), 45);
    g->set_x(300);
    EXPECT_EQ(g->get_width(), 45);
    g->set_width(999);
    EXPECT_EQ(g->get_width(), 45);

    g->set_alpha(0.5);
    zero->set_alpha(0);
    EXPECT_DOUBLE_EQ(half->alpha, 0.5);
    g->set_alpha(1);
    EXPECT_DOUBLE_EQ(half->alpha, 1.0);
    EXPECT_DOUBLE_EQ(zero->alpha, 0.5);
    EXPECT_EQ(g->set_alpha(1.7), 1);
    g->set_alpha(0);
    g->set_alpha(0.4);
    EXPECT_DOUBLE_EQ(half->alpha, 0.4);
    EXPECT_DOUBLE_EQ(zero->alpha, 0.4);

    g->scale->set(2, 2);
    EXPECT_EQ(half->scale->get_x(), 2);
    EXPECT_EQ(zero->scale->get_y(), 2);

    g->set_exists(false);
    EXPECT_FALSE(half->exists);
    g->set_visible(false);  // a group that does not exist keeps its flags to itself
    EXPECT_TRUE(half->visible);
    g->set_exists(true);
    half->set_alive(false);
    g->kill();
    g->revive();
    EXPECT_TRUE(half->alive && half->exists);
    EXPECT_TRUE(zero->alive && zero->exists);

    EXPECT_EQ(&g->loadGraphic(std::string("x.png")), g.get());
    EXPECT_FALSE(g->get_pixels());
    g->destroy();
}
