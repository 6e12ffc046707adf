/*
 * Drives paths by hand and checks which nodes they visit, the velocity they give their object and
 * how they end. The fixture ties an object to a path, counts completions and records visited
 * indices. Its stepOnto forces an arrival at every step, while other tests place the object
 * themselves and call update. List editing and point ownership are tested on paths without an
 * object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/FlxObject.h"
#include "engine/math/FlxPoint.h"
#include "engine/util/FlxPath.h"

using flixel::FlxObject;
using flixel::math::FlxPoint;
using flixel::math::FlxPointPtr;
using flixel::util::FlxPath;

namespace {

// The points come from the FlxPoint pool, and a path gives its points back to that pool when
// destroyed.
FlxPath::NodesPtr nodes(std::initializer_list<std::pair<double, double>> xy) {
    auto list = std::make_shared<FlxPath::Nodes>();
    for (auto [x, y] : xy) list->push_back(FlxPoint::get(x, y));
    return list;
}

// An object of size 0 so that its centre is its position, on a path.
struct PathFixture : ::testing::Test {
    std::shared_ptr<FlxObject> object = std::make_shared<FlxObject>(0, 0, 0, 0);
    std::shared_ptr<FlxPath> path = std::make_shared<FlxPath>();
    int completes = 0;
    std::vector<int> visited;

    void SetUp() override {
        object->set_path(path);
        // Fires at the end of a one-way path, at each wrap of a loop and at each turn of a yoyo.
        path->onComplete = [this](FlxPath&) { ++completes; };
    }
    // Steps the path alone (the object's own motion is not needed to test arrival): each step
    // moves the object straight onto the current node and records arrivals.
    void stepOnto() {
        // Read before update, which may advance nodeIndex; otherwise the recorded visits would be
        // shifted by one.
        int index = path->nodeIndex;
        auto node = (*path->get_nodes())[static_cast<size_t>(index)];
        object->set_x(node->get_x());
        object->set_y(node->get_y());
        path->update(0.1);
        visited.push_back(index);
    }
};

}  // namespace

TEST_F(PathFixture, ForwardVisitsEveryNodeThenStops) {
    object->setPosition(-50, 0);
    path->start(nodes({{0, 0}, {10, 0}, {20, 0}}), 100);
    EXPECT_TRUE(path->active);
    EXPECT_EQ(path->nodeIndex, 0);
    path->update(0.1);
    EXPECT_EQ(object->velocity->get_x(), 100);  // aimed at the first node
    // Angles count clockwise from up, so a heading to the right is 90 and one to the lower right
    // is 135.
    EXPECT_EQ(path->angle, 90);
    EXPECT_TRUE(object->immovable);
    for (int i = 0; i < 3; ++i) stepOnto();
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(path->finished);
    EXPECT_FALSE(path->active);
    EXPECT_EQ(object->velocity->get_x(), 0);
    EXPECT_EQ(object->velocity->get_y(), 0);
    EXPECT_FALSE(object->immovable);  // restored by onEnd
}

TEST_F(PathFixture, BackwardStartsAtTheLastNode) {
    path->start(nodes({{0, 0}, {10, 0}, {20, 0}}), 100, FlxPath::BACKWARD);
    EXPECT_EQ(path->nodeIndex, 2);
    for (int i = 0; i < 3; ++i) stepOnto();
    EXPECT_EQ(visited, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(path->nodeIndex, 0);
    EXPECT_TRUE(path->finished);
    EXPECT_EQ(completes, 1);
}

TEST_F(PathFixture, LoopsAndYoyoNeverFinish) {
    // A loop completes when it wraps from the last node to the first, here on the third and sixth
    // of seven steps.
    path->start(nodes({{0, 0}, {10, 0}, {20, 0}}), 100, FlxPath::LOOP_FORWARD);
    for (int i = 0; i < 7; ++i) stepOnto();
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
    EXPECT_EQ(completes, 2);
    EXPECT_FALSE(path->finished);

    visited.clear();
    completes = 0;
    // With null the path runs again over the nodes it already has, starting at index 0.
    path->start(nullptr, 100, FlxPath::YOYO);
    for (int i = 0; i < 8; ++i) stepOnto();
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 1, 0, 1, 2, 1}));
    EXPECT_EQ(completes, 3);  // turns at 2, 0 and 2
    EXPECT_TRUE(path->active);

    visited.clear();
    completes = 0;
    // A single node leaves nothing to turn towards, so the index stays 0 and each arrival counts
    // as a turn.
    path->start(nodes({{5, 5}}), 100, FlxPath::YOYO);
    for (int i = 0; i < 3; ++i) stepOnto();
    EXPECT_EQ(visited, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(completes, 3);
}

TEST_F(PathFixture, HorizontalOnlyLeavesYAlone) {
    object->setPosition(0, 30);
    object->velocity->set_y(7);
    // The flags combine: backward makes node 1 the start, and the horizontal limit keeps y out of
    // both the velocity and the arrival test.
    path->start(nodes({{0, 0}, {50, 100}}), 100, FlxPath::BACKWARD | FlxPath::HORIZONTAL_ONLY);
    EXPECT_EQ(path->nodeIndex, 1);
    path->update(0.1);
    EXPECT_EQ(object->velocity->get_x(), 100);
    EXPECT_EQ(object->velocity->get_y(), 7);
    // The remaining 0.5 is less than the 100 * 0.1 = 10 covered in one update, so x snaps to 50.
    object->set_x(49.5);  // within one frame horizontally, far away vertically
    path->update(0.1);
    EXPECT_EQ(object->x, 50);
    EXPECT_EQ(object->y, 30);
    EXPECT_EQ(path->nodeIndex, 0);
}

TEST_F(PathFixture, VerticalOnlyNeverSnapsX) {
    object->setPosition(3, 0);
    object->velocity->set_x(9);
    path->start(nodes({{40, 5}, {40, 50}}), 100, FlxPath::VERTICAL_ONLY);
    path->update(0.1);  // 5 < 100 * 0.1: arrives at once
    EXPECT_EQ(object->x, 3);
    EXPECT_EQ(object->y, 5);
    // The same update that reaches node 0 already sets the velocity towards node 1.
    EXPECT_EQ(path->nodeIndex, 1);
    EXPECT_EQ(object->velocity->get_y(), 100);
    EXPECT_EQ(object->velocity->get_x(), 9);
}

TEST_F(PathFixture, DiagonalHeadingAndZeroSpeed) {
    path->start(nodes({{100, 100}}), 100);
    path->update(0.1);
    EXPECT_NEAR(path->angle, 135, 1e-9);
    // The speed is split over both axes: 100 / sqrt(2) = 70.71.
    EXPECT_NEAR(object->velocity->get_x(), 70.71, 0.1);
    EXPECT_NEAR(object->velocity->get_y(), 70.71, 0.1);

    object->velocity->set(3, 4);
    // At speed 0 the path leaves the velocity set beforehand untouched.
    path->start(nodes({{100, 100}}), 0);
    path->update(1);
    EXPECT_EQ(object->velocity->get_x(), 3);
    EXPECT_EQ(object->velocity->get_y(), 4);
    path->setProperties(-25);
    EXPECT_EQ(path->speed, 25);
}

TEST_F(PathFixture, SetNodePastTheEndEndsAForwardPath) {
    path->start(nodes({{0, 0}, {10, 0}, {20, 0}}), 100);
    // Index 99 is limited to the last node, 2. The object is put there and the path completes as
    // on a normal arrival.
    path->setNode(99);
    EXPECT_EQ(object->x, 20);
    EXPECT_TRUE(path->finished);
    EXPECT_EQ(completes, 1);
}

TEST_F(PathFixture, AutoCenterSnapsTheCentre) {
    auto big = std::make_shared<FlxObject>(0, 0, 10, 20);
    auto p = std::make_shared<FlxPath>();
    big->set_path(p);
    p->start(nodes({{50, 50}, {80, 80}}), 100);
    // The centre goes onto the node: 50 - 10 / 2 = 45 and 50 - 20 / 2 = 40. Without autoCenter the
    // top left corner does.
    p->setNode(0);
    EXPECT_EQ(big->x, 45);
    EXPECT_EQ(big->y, 40);
    p->autoCenter = false;
    p->setNode(0);
    EXPECT_EQ(big->x, 50);
    EXPECT_EQ(big->y, 50);
    p->reset();
    EXPECT_TRUE(p->autoCenter);
}

TEST_F(PathFixture, EmptiedListCancelsInsteadOfReadingPastIt) {
    path->start(nodes({{10, 10}, {20, 20}}), 100);
    path->update(0.01);
    // get_nodes hands out the path's own list, so emptying it leaves nodeIndex past the end in the
    // middle of a run.
    path->get_nodes()->clear();
    path->update(0.01);
    EXPECT_TRUE(path->finished);
    EXPECT_EQ(object->velocity->get_x(), 0);
}

TEST(FlxPath, NodeListEditing) {
    FlxPath path;
    EXPECT_EQ(path.removeAt(0), nullptr);
    EXPECT_EQ(path.head(), nullptr);
    path.add(0, 0).add(1, 1).add(2, 2);
    auto third = (*path.get_nodes())[2];
    EXPECT_EQ(path.removeAt(2), third);
    path.add(2, 2);
    third = path.tail();
    // An index past the end, like a negative one, removes the last node.
    EXPECT_EQ(path.removeAt(9), third);
    path.add(2, 2);
    third = path.tail();
    EXPECT_EQ(path.removeAt(-1), third);
    EXPECT_EQ(path.get_nodes()->size(), 2u);
    // Removal goes by identity: a new point at (0, 0) does not match the node with the same
    // coordinates.
    EXPECT_EQ(path.remove(FlxPoint::get(0, 0)), nullptr);
    path.addAt(7, 7, 99);
    EXPECT_EQ(path.tail()->get_x(), 7);
    // A negative index adds nothing here, whereas one past the end appends.
    path.addAt(8, 8, -1);
    EXPECT_EQ(path.get_nodes()->size(), 3u);
    path.addAt(9, 9, 0);
    EXPECT_EQ(path.head()->get_x(), 9);
    auto mine = FlxPoint::get(4, 4);
    // With true the point itself is stored; by default a copy is.
    path.addPoint(mine, true);
    EXPECT_EQ(path.tail(), mine);
    path.addPoint(mine);
    EXPECT_NE(path.tail(), mine);
    EXPECT_EQ(path.remove(mine), mine);
}

TEST(FlxPath, CopiedListsAreIndependentButPointsAreReturnedOnDestroy) {
    auto list = nodes({{1, 1}, {2, 2}});
    auto shared = (*list)[0];
    FlxPath path;
    // start copies the list but shares its points: the later push_back goes unseen, and destroy
    // returns the first two points to the pool but not the third.
    path.start(list, 100);
    list->push_back(FlxPoint::get(3, 3));
    EXPECT_EQ(path.get_nodes()->size(), 2u);
    path.destroy();
    EXPECT_TRUE(shared->_inPool);
    EXPECT_FALSE((*list)[2]->_inPool);

    FlxPath byRef;
    auto list2 = nodes({{1, 1}});
    // The last argument makes the path use the caller's list itself, so the later push_back shows
    // up in it.
    byRef.start(list2, 100, FlxPath::FORWARD, false, true);
    list2->push_back(FlxPoint::get(3, 3));
    EXPECT_EQ(byRef.get_nodes()->size(), 2u);
}

TEST(FlxPath, StartWithAnEmptyListStaysInactive) {
    FlxPath path;
    path.start(std::make_shared<FlxPath::Nodes>(), 100);
    EXPECT_FALSE(path.active);
}
