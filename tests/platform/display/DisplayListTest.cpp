/*
 * Exercises the display tree: links between parents and children, conversion between local and
 * stage coordinates, measured sizes, and the events raised as objects join or leave a stage. The
 * tests build small trees, change them, then check links, numbers or a log filled by listeners.
 * Those listeners capture test locals by reference, so a tree must not dispatch to them once its
 * test body has ended.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/Error.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

using namespace platform;

namespace {

// The rectangle starts at the shape's own origin, so the x and y given to the shape are also where
// its drawing begins.
std::shared_ptr<Shape> box(double w, double h) {
    auto s = std::make_shared<Shape>();
    s->graphics.beginFill(0xFFFFFF);
    s->graphics.drawRect(0, 0, w, h);
    return s;
}

// c sits two levels below a, so finding it needs a search through b. Taking c out of b must
// therefore change a's answer too.
TEST(DisplayList, ContainsIsDeepAndIncludesItself) {
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    auto c = std::make_shared<Shape>();
    a->addChild(b);
    b->addChild(c);
    EXPECT_TRUE(a->contains(a));
    EXPECT_TRUE(a->contains(c));
    EXPECT_FALSE(b->contains(a));
    EXPECT_FALSE(a->contains(nullptr));
    b->removeChild(c);
    EXPECT_FALSE(a->contains(c));
}

TEST(DisplayList, AddChildAtOrdersAndMovesChildren) {
    auto parent = std::make_shared<Sprite>();
    auto a = std::make_shared<Shape>(), b = std::make_shared<Shape>(), c = std::make_shared<Shape>();
    parent->addChild(a);
    parent->addChild(b);
    // Inserting at 0 shifts the others up: a, b becomes c, a, b.
    parent->addChildAt(c, 0);
    EXPECT_EQ(parent->getChildIndex(c), 0);
    EXPECT_EQ(parent->getChildIndex(a), 1);
    EXPECT_EQ(parent->getChildIndex(b), 2);
    // Adding an existing child again moves it to the top.
    parent->addChild(c);
    // The order is now a, b, c. The count stays at 3 because adding a present child moves its
    // entry and makes no second one.
    EXPECT_EQ(parent->getChildIndex(c), 2);
    EXPECT_EQ(parent->numChildren(), 3);
    // Moving to another parent detaches it from the first.
    auto other = std::make_shared<Sprite>();
    other->addChild(a);
    // Asking for the index of an object that is not a child gives -1, whereas removeChild raises
    // an Error for one.
    EXPECT_EQ(parent->getChildIndex(a), -1);
    EXPECT_EQ(a->get_parent(), other.get());
    EXPECT_EQ(parent->numChildren(), 2);
}

TEST(DisplayList, BadChildOperationsRaise) {
    auto parent = std::make_shared<Sprite>();
    auto child = std::make_shared<Sprite>();
    parent->addChild(child);
    // With one child in the list, 5 lies past the end and -1 before the start.
    EXPECT_THROW(parent->addChildAt(std::make_shared<Shape>(), 5), Error);
    EXPECT_THROW(parent->addChildAt(std::make_shared<Shape>(), -1), Error);
    // child is already inside parent, so accepting this would close a loop in the tree; adding
    // parent to itself is the shortest such loop.
    EXPECT_THROW(child->addChild(parent), Error);
    EXPECT_THROW(parent->addChild(parent), Error);
    EXPECT_THROW(parent->removeChild(std::make_shared<Shape>()), Error);
    // Refused calls must leave the list as it was, still holding only child.
    EXPECT_EQ(parent->numChildren(), 1);
}

TEST(DisplayList, GlobalToLocalUndoesScaleRotationAndNesting) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto outer = std::make_shared<Sprite>();
    outer->x = 10;
    outer->y = 20;
    outer->scaleX = 2;
    outer->scaleY = 3;
    auto inner = std::make_shared<Sprite>();
    inner->x = 5;
    inner->rotation = 90;
    stage->addChild(outer);
    outer->addChild(inner);
    // inner's (1, 0) lies along its rotated x axis: straight down, scaled 3 by outer.
    Point g = inner->localToGlobal(Point(1, 0));
    // Traced outwards: (1, 0) turned by 90 degrees is (0, 1), inner's x makes it (5, 1), outer's
    // scale (10, 3), and outer's position (20, 23).
    EXPECT_NEAR(g.x, 10 + 5 * 2, 1e-9);
    EXPECT_NEAR(g.y, 20 + 3, 1e-9);
    Point l = inner->globalToLocal(Point(20, 23));
    EXPECT_NEAR(l.x, 1, 1e-9);
    EXPECT_NEAR(l.y, 0, 1e-9);
    stage->setMousePosition(20, 26);
    // The same steps undone for the mouse at (20, 26): less outer's position (10, 6), unscaled (5,
    // 2), less inner's x (0, 2), turned back (2, 0).
    EXPECT_NEAR(inner->get_mouseX(), 2, 1e-9);
    EXPECT_NEAR(inner->get_mouseY(), 0, 1e-9);
}

TEST(DisplayList, ScrollRectMovesContentToTheOrigin) {
    auto s = std::make_shared<Sprite>();
    s->x = 50;
    s->scrollRect = Rectangle(10, 20, 30, 40);
    // The scrollRect's corner (10, 20) is shown at the sprite's origin, so that content point
    // lands on the sprite's position, (50, 0).
    Point g = s->localToGlobal(Point(10, 20));
    EXPECT_NEAR(g.x, 50, 1e-9);
    EXPECT_NEAR(g.y, 0, 1e-9);
    s->addChild(box(100, 100));
    // The size is that of the scrollRect, not of the 100 by 100 child behind it.
    EXPECT_DOUBLE_EQ(s->get_width(), 30);
    EXPECT_DOUBLE_EQ(s->get_height(), 40);
}

TEST(DisplayList, WidthAndHeightCoverDrawingAndChildren) {
    auto s = std::make_shared<Sprite>();
    s->graphics.beginFill(0);
    s->graphics.drawRect(-5, 0, 10, 10);
    auto child = box(20, 5);
    child->x = 10;
    child->y = 20;
    s->addChild(child);
    // The drawing spans -5 to 5 across and 0 to 10 down, the child 10 to 30 and 20 to 25. Together
    // they reach from -5 to 30 and from 0 to 25, gap included.
    EXPECT_DOUBLE_EQ(s->get_width(), 35);
    EXPECT_DOUBLE_EQ(s->get_height(), 25);
    s->scaleX = 2;
    EXPECT_DOUBLE_EQ(s->get_width(), 70);
    // Setting the height works through the scale: 50 over an unscaled 25 gives a scaleY of 2.
    s->set_height(50);
    EXPECT_DOUBLE_EQ(s->scaleY, 2);
    child->rotation = 90;
    EXPECT_NEAR(child->get_width(), 5, 1e-9);
    EXPECT_NEAR(child->get_height(), 20, 1e-9);
}

TEST(DisplayList, StageEventsReachTheWholeSubtreeInOrder) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto parent = std::make_shared<Sprite>();
    auto child = std::make_shared<Sprite>();
    parent->addChild(child);
    std::vector<std::string> log;
    parent->addEventListener(Event::ADDED_TO_STAGE, [&](Event& e) {
        log.push_back("parent:" + e.type);
        EXPECT_EQ(parent->get_stage(), stage.get());
    });
    child->addEventListener(Event::ADDED_TO_STAGE, [&](Event& e) { log.push_back("child:" + e.type); });
    // The removal event must arrive while the child can still reach its stage; the link is gone
    // only once removeChild has returned.
    child->addEventListener(Event::REMOVED_FROM_STAGE, [&](Event& e) {
        log.push_back("child:" + e.type);
        EXPECT_NE(child->get_stage(), nullptr);
    });
    EXPECT_EQ(parent->get_stage(), nullptr);
    stage->addChild(parent);
    stage->removeChild(parent);
    EXPECT_EQ(child->get_stage(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"parent:addedToStage", "child:addedToStage",
                                             "child:removedFromStage"}));
}

// late is added while game is still being told that it joined, so it could be missed or announced
// twice. The count of one rules out both.
TEST(DisplayList, ChildrenAddedWhileJoiningTheStageJoinToo) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto game = std::make_shared<Sprite>();
    auto late = std::make_shared<Sprite>();
    int lateAdded = 0;
    late->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { ++lateAdded; });
    game->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { game->addChild(late); });
    stage->addChild(game);
    EXPECT_EQ(late->get_stage(), stage.get());
    EXPECT_EQ(lateAdded, 1);
}

TEST(DisplayList, BubblingEventsClimbToTheStage) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto child = std::make_shared<Sprite>();
    stage->addChild(child);
    std::vector<std::string> order;
    stage->addEventListener("ping", [&](Event& e) {
        order.push_back("stage");
        // target stays the object that dispatched, while currentTarget is the one whose listeners
        // are running.
        EXPECT_EQ(e.target, child.get());
        EXPECT_EQ(e.currentTarget, stage.get());
    });
    child->addEventListener("ping", [&](Event&) { order.push_back("child"); });
    Event bubbling("ping", true);
    child->dispatchEvent(bubbling);
    // Without bubbling the event stops at child, which accounts for the lone third entry in the
    // log.
    Event flat("ping", false);
    child->dispatchEvent(flat);
    EXPECT_EQ(order, (std::vector<std::string>{"child", "stage", "child"}));
}

// get_parent gives a plain pointer that does not keep the parent alive, so a dying parent must
// clear it in children that others still hold.
TEST(DisplayList, ChildrenOutliveTheirDestroyedParent) {
    auto child = std::make_shared<Shape>();
    {
        auto parent = std::make_shared<Sprite>();
        parent->addChild(child);
    }
    EXPECT_EQ(child->get_parent(), nullptr);
}

}  // namespace
