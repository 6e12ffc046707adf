/*
 * Exercises a sprite group as both a sprite and a container: writes to its position, alpha, scale,
 * angle, flips and flags are checked on the members, while walks, queries and recycling are
 * checked against the inner group that holds them. Members store world coordinates, so adding
 * shifts a sprite by the group's position and removing shifts it back. Most expected numbers
 * therefore follow from the group's position at the time of each call, and the order of the calls
 * within a test matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/FlxCamera.h"
#include "engine/group/FlxSpriteGroup.h"
#include "tests/engine/graphics/GraphicsTestSupport.h"

using namespace flixel;
using namespace flixel::group;

namespace {

// The position given here is relative to the group until add shifts it. makeGraphic gives the
// sprite its real size, which the group width expectations depend on.
std::shared_ptr<FlxSprite> box(double x, double y, int w = 10, int h = 10) {
    auto s = std::make_shared<FlxSprite>(x, y);
    s->makeGraphic(w, h);
    return s;
}

}  // namespace

TEST(FlxSpriteGroup, MembersFollowPositionAndKeepWorldCoordinates) {
    // Declared before the sprites so that it is destroyed after them, since locals go in reverse
    // order.
    TestAssets assets;
    auto g = std::make_shared<FlxSpriteGroup>(100, 50);
    EXPECT_EQ(g->flixelType, FlxBasic::TYPE_SPRITEGROUP);
    auto s = box(10, 20);
    g->add(s);
    EXPECT_EQ(s->x, 110);
    EXPECT_EQ(s->y, 70);
    g->add(s);  // already a member: shifted again, one entry
    // 110 + 100: add shifts by the group's x even when the sprite is already listed. The single
    // remove below takes off 100 only once, which leaves 110 and not the original 10.
    EXPECT_EQ(s->x, 210);
    EXPECT_EQ(g->get_length(), 1);
    g->remove(s);
    EXPECT_EQ(s->x, 110);
    // Passes when the removed sprite has no camera list or has the default one; it fails if the
    // sprite keeps a list of its own.
    EXPECT_FALSE(s->get_cameras() && s->get_cameras() != FlxCamera::defaultCameras);

    auto a = box(0, 0), dead = box(0, 0);
    g->add(a);
    g->add(dead);
    dead->set_exists(false);
    g->setPosition(120, 60);
    EXPECT_EQ(a->x, 120);
    // setPosition passes over members that do not exist, so this one stays at 100 while the other
    // moves by 20.
    EXPECT_EQ(dead->x, 100);
    g->set_x(130);
    // set_x does reach members that do not exist. It adds the change, 130 - 120 = 10, to the 100
    // that setPosition left behind.
    EXPECT_EQ(dead->x, 110);
    g->reset(5, 5);
    // reset puts members at the group's position instead of shifting them, so the gap between the
    // two sprites is gone, and it brings back the one that did not exist.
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
    // Width is the span of the members: the left edge is 10 and the right edge is 50 + 5 = 55,
    // giving 45. Moving the group keeps the span, and set_width cannot override it.
    EXPECT_EQ(g->get_width(), 45);
    g->set_x(300);
    EXPECT_EQ(g->get_width(), 45);
    g->set_width(999);
    EXPECT_EQ(g->get_width(), 45);

    g->set_alpha(0.5);
    zero->set_alpha(0);
    EXPECT_DOUBLE_EQ(half->alpha, 0.5);
    g->set_alpha(1);
    // Member alpha is scaled by the ratio of new to old group alpha: 1 / 0.5 = 2, so 0.5 becomes
    // 1.
    EXPECT_DOUBLE_EQ(half->alpha, 1.0);
    // Scaling would leave an alpha of 0 stuck at 0, so such a member gets a nonzero value instead,
    // here 0.5.
    EXPECT_DOUBLE_EQ(zero->alpha, 0.5);
    EXPECT_EQ(g->set_alpha(1.7), 1);
    g->set_alpha(0);
    // From a group alpha of 0 there is no ratio to scale by, so both members end at the new value
    // itself.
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
    // This member was already dead before the group was killed; revive does not remember that and
    // brings it back with the others.
    EXPECT_TRUE(half->alive && half->exists);
    EXPECT_TRUE(zero->alive && zero->exists);

    // A group has no graphic of its own: the call returns the group for chaining and leaves its
    // pixels empty.
    EXPECT_EQ(&g->loadGraphic(std::string("x.png")), g.get());
    EXPECT_FALSE(g->get_pixels());
    g->destroy();
}

TEST(FlxSpriteGroup, PointsAndFlipsReachMembersAxisByAxis) {
    TestAssets assets;
    auto g = std::make_shared<FlxSpriteGroup>();
    auto a = box(0, 0), b = box(30, 5);
    g->add(a);
    g->add(b);
    using Field = math::FlxPointPtr FlxSprite::*;
    struct Case {
        const char* name;
        // A pointer to member lets one loop run the same checks on the group and on its sprites
        // for every point.
        Field field;
    } cases[] = {
        {"offset", &FlxSprite::offset},
        {"origin", &FlxSprite::origin},
        {"scale", &FlxSprite::scale},
        {"scrollFactor", &FlxSprite::scrollFactor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto [px, py] : {std::pair{2.0, 3.0}, {-1.5, 0.25}}) {
            ((*g).*c.field)->set(px, py);
            for (const auto& m : {a, b}) {
                EXPECT_EQ(((*m).*c.field)->get_x(), px);
                EXPECT_EQ(((*m).*c.field)->get_y(), py);
            }
        }
        ((*g).*c.field)->set_y(7);  // one axis alone
        // -1.5 is the x left by the last pair of the loop above; a write to y must not disturb it.
        EXPECT_EQ(((*a).*c.field)->get_x(), -1.5);
        EXPECT_EQ(((*a).*c.field)->get_y(), 7);
    }

    // The angle moves members by the change; each flip reaches its own axis only.
    a->set_angle(10);
    g->set_angle(30);
    // 10 + 30: the member keeps its own 10 degree lead. The later change from 30 to -15 is -45,
    // which takes it to -5.
    EXPECT_EQ(a->angle, 40);
    EXPECT_EQ(b->angle, 30);
    g->set_angle(-15);
    EXPECT_EQ(a->angle, -5);
    g->set_flipY(true);
    EXPECT_TRUE(a->flipY && b->flipY);
    EXPECT_FALSE(a->flipX || b->flipX);
    g->set_flipX(true);
    g->set_flipY(false);
    EXPECT_TRUE(a->flipX && b->flipX);
    EXPECT_FALSE(a->flipY || b->flipY);

    // Members added later take the group's scroll factor on both axes.
    g->scrollFactor->set(0.5, 0.25);
    auto late = box(0, 0);
    g->add(late);
    EXPECT_EQ(late->scrollFactor->get_x(), 0.5);
    EXPECT_EQ(late->scrollFactor->get_y(), 0.25);
    g->destroy();
}

namespace {

// Adds nothing to FlxSprite; it exists so that the queries by type have a class to tell apart.
struct Tagged : FlxSprite {
    using FlxSprite::FlxSprite;
};

}  // namespace

TEST(FlxSpriteGroup, WalksAndQueriesReachTheInnerGroup) {
    TestAssets assets;
    auto g = std::make_shared<FlxSpriteGroup>(100, 50);
    auto killed = box(0, 0), ghost = box(0, 0), a = box(0, 0);
    auto tag = std::make_shared<Tagged>(0, 0), inner = std::make_shared<Tagged>(0, 0);
    auto nested = std::make_shared<FlxSpriteGroup>();
    nested->add(inner);
    // The order fixes the slots that the expected strings and the index query rely on: killed 0,
    // ghost 1, a 2, tag 3, nested 4.
    for (const auto& s : std::vector<std::shared_ptr<FlxSprite>>{killed, ghost, a, tag, nested}) g->add(s);
    killed->kill();
    ghost->set_alive(false);  // dead but still existing

    std::map<const FlxSprite*, std::string> name{{killed.get(), "killed"}, {ghost.get(), "ghost"},
                                                 {a.get(), "a"},           {tag.get(), "tag"},
                                                 {inner.get(), "inner"},   {nested.get(), "nested"}};
    std::string seen;
    // Names are joined by single spaces. A sprite missing from the map would add an empty name and
    // so still change the string.
    auto note = [&](const FlxSprite* s) { seen += (seen.empty() ? "" : " ") + name[s]; };
    auto visit = [&](const std::shared_ptr<FlxSprite>& s) { note(s.get()); };
    using Walk = std::function<void(bool)>;
    struct Case {
        const char* walk;
        Walk run;
        std::string flat, recursive;
    } cases[] = {
        {"forEach", [&](bool r) { g->forEach(visit, r); }, "killed ghost a tag nested",
         "killed ghost a tag inner nested"},
        {"forEachAlive", [&](bool r) { g->forEachAlive(visit, r); }, "a tag nested", "a tag inner nested"},
        {"forEachDead", [&](bool r) { g->forEachDead(visit, r); }, "killed ghost", "killed ghost"},
        {"forEachExists", [&](bool r) { g->forEachExists(visit, r); }, "ghost a tag nested",
         "ghost a tag inner nested"},
        {"forEachOfType",
         [&](bool r) {
             g->forEachOfType<Tagged>([&](const std::shared_ptr<Tagged>& t) { note(t.get()); }, r);
         },
         "tag", "tag inner"},
    };
    for (const auto& c : cases) {
        for (bool recurse : {false, true}) {
            seen.clear();
            c.run(recurse);
            EXPECT_EQ(seen, recurse ? c.recursive : c.flat) << c.walk << " recurse=" << recurse;
        }
    }

    EXPECT_EQ(g->getFirstAlive(), a);
    EXPECT_EQ(g->getFirstDead(), killed);
    EXPECT_EQ(g->getFirstExisting(), ghost);
    EXPECT_EQ(g->getFirstAvailable(), killed);
    // Both Tagged sprites still exist, so neither is available, although killed is when no type is
    // asked for.
    EXPECT_EQ(g->getFirstAvailable<Tagged>(), nullptr);
    // Counts a, tag and nested; the sprite inside nested is not counted.
    EXPECT_EQ(g->countLiving(), 3);
    EXPECT_EQ(g->countDead(), 2);
    EXPECT_EQ(g->getRandom(2, 2), a);  // start and end index reach the inner group
    EXPECT_EQ(std::make_shared<FlxSpriteGroup>()->getRandom(), nullptr);

    seen.clear();
    auto it = g->iterator([](const std::shared_ptr<FlxSprite>& s) { return s->alive; });
    while (it.hasNext()) note(it.next().get());
    EXPECT_EQ(seen, "a tag nested");
    EXPECT_EQ(it.next(), nullptr);
    g->destroy();
}

TEST(FlxSpriteGroup, RecycleDoesNotPlaceByTheGroupAndNoPreviousPositionIsKept) {
    TestAssets assets;
    auto g = std::make_shared<FlxSpriteGroup>(100, 50);
    EXPECT_EQ(g->last, nullptr);

    auto made = g->recycle<FlxSprite>();
    ASSERT_TRUE(made);
    // Contrast with add, which would have put it at x = 100.
    EXPECT_EQ(made->x, 0);  // created by the inner group: not shifted
    EXPECT_EQ(g->get_length(), 1);
    made->kill();
    EXPECT_EQ(g->recycle<FlxSprite>(), made);
    EXPECT_TRUE(made->exists && made->alive);
    auto fromFactory = g->recycle<void>([] { return box(5, 6); });
    EXPECT_EQ(fromFactory->x, 5);
    // The first sprite is in use again, so the factory had to make a second one.
    EXPECT_EQ(g->get_length(), 2);

    auto ring = std::make_shared<FlxSpriteGroup>(0, 0, 2);
    auto first = ring->recycle<FlxSprite>(), second = ring->recycle<FlxSprite>();
    // With its two slots full, the group hands out members in slot order, starting from the first,
    // even though both are still alive.
    EXPECT_EQ(ring->recycle<FlxSprite>(nullptr, false, false), first);
    EXPECT_EQ(ring->recycle<FlxSprite>(), second);
    ring->destroy();

    // Motion and reset work without a previous position.
    g->velocity->set(10, 0);
    g->update(1);
    EXPECT_EQ(g->x, 110);
    // One second at velocity 10 moves the group from 100 to 110, and the member gets the same
    // change of 10 from its unshifted 0.
    EXPECT_EQ(made->x, 10);
    g->reset(1, 2);
    EXPECT_EQ(made->y, 2);
    EXPECT_EQ(g->last, nullptr);
    g->destroy();
}

TEST(FlxSpriteGroup, SpritesAndGroupsAnswerThroughTheSpriteContract) {
    // Layout code holds widgets as IFlxSprite: every write must reach the class's own setter, so a
    // group moves, fades and kills its members as when called directly.
    TestAssets assets;
    auto sprite = box(0, 0);
    auto group = std::make_shared<FlxSpriteGroup>(100, 50);
    auto member = box(10, 20);
    group->add(member);
    // The same writes go through the interface to a plain sprite and to a group, which shows that
    // callers need not know which one they hold.
    for (IFlxSprite* w : std::vector<IFlxSprite*>{sprite.get(), group.get()}) {
        w->setPosition(w->get_x() + 5, w->get_y() + 5);
        w->set_x(w->get_x() + 1);
        w->set_alpha(0.5);
        w->set_angle(90);
        w->set_facing(FlxObject::LEFT);
        w->set_immovable(true);
        w->get_scrollFactor()->set(0, 0);
        EXPECT_EQ(w->get_alpha(), 0.5);
        EXPECT_EQ(w->get_facing(), FlxObject::LEFT);
        EXPECT_TRUE(w->get_immovable());
    }
    EXPECT_EQ(sprite->x, 6);
    EXPECT_EQ(sprite->scrollFactor->get_x(), 0);
    // The member starts at 10 + 100 = 110, then gets the 5 from setPosition and the 1 from set_x.
    EXPECT_EQ(member->x, 116);
    EXPECT_EQ(member->y, 75);
    EXPECT_EQ(member->alpha, 0.5);
    EXPECT_EQ(member->angle, 90);
    EXPECT_EQ(member->facing, FlxObject::LEFT);
    EXPECT_TRUE(member->immovable);

    IFlxBasic* basic = group.get();
    EXPECT_EQ(basic->get_ID(), group->ID);
    EXPECT_EQ(basic->toString(), group->toString());
    basic->kill();
    EXPECT_FALSE(group->get_exists());
    EXPECT_FALSE(member->exists);
    static_cast<IFlxSprite*>(group.get())->reset(3, 4);
    EXPECT_TRUE(member->exists);
    EXPECT_EQ(member->x, 3);  // a group's reset puts its members at its own position
    group->destroy();
}

TEST(FlxSpriteGroup, ASpriteGroupCannotHoldItself) {
    auto g = std::make_shared<FlxSpriteGroup>();
    auto inner = std::make_shared<FlxSpriteGroup>();
    ASSERT_EQ(g->add(inner), inner);
    EXPECT_EQ(g->add(g), nullptr);
    // The cycle is refused one level down as well: g already holds inner, so inner may not hold g.
    EXPECT_EQ(inner->add(g), nullptr);
    EXPECT_EQ(inner->get_length(), 0);
    // Both calls go down through the members, so a stored cycle would make them recurse without
    // end.
    g->update(0.016);
    g->destroy();
}
