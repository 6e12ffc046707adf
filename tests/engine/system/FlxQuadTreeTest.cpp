/*
 * Checks which pairs FlxG::overlap and FlxG::collide report, in what order and how often, and that
 * the quadtree's nodes and list cells return to their pools. Objects come from box(), and world()
 * sets the bounds and divisions the passes work with. Those settings and the pools are static and
 * carry over between tests, so tests set the world they need, and those that inspect the pools
 * clear them at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/core/FlxObject.h"
#include "engine/group/FlxGroup.h"
#include "engine/math/FlxRect.h"
#include "engine/system/FlxLinkedList.h"
#include "engine/system/FlxQuadTree.h"

using flixel::FlxG;
using flixel::FlxObject;
using flixel::group::FlxGroup;
using flixel::system::FlxLinkedList;
using flixel::system::FlxQuadTree;

namespace {
std::shared_ptr<FlxObject> box(double x, double y, double w, double h) {
    return std::make_shared<FlxObject>(x, y, w, h);
}

// The callback captures this and the list holds raw pointers, so the collector must outlive the
// pass and the boxes must outlive the checks.
struct Pairs {
    std::vector<std::pair<FlxObject*, FlxObject*>> seen;
    FlxG::NotifyCallback notify() {
        return [this](FlxObject* a, FlxObject* b) { seen.emplace_back(a, b); };
    }
};

// A margin of 10 is added on every side: 1280 by 720 becomes a 1300 by 740 area starting at -10,
// -10.
void world(double w, double h) {
    FlxG::worldBounds->set(-10, -10, w + 20, h + 20);
    FlxG::worldDivisions = 6;
}
}  // namespace

TEST(FlxQuadTree, OneGroupGivesEachPairOnceEarlierFirst) {
    world(1280, 720);
    auto g = std::make_shared<FlxGroup>();
    auto a = box(100, 100, 50, 50), b = box(120, 120, 50, 50), c = box(130, 110, 50, 50);
    g->add(a);
    g->add(b);
    g->add(c);
    Pairs p;
    EXPECT_TRUE(FlxG::overlap(g, nullptr, p.notify()));
    // Nodes are walked in their own order; within each pair the member loaded first comes first.
    std::vector<std::pair<FlxObject*, FlxObject*>> expected{
        {a.get(), b.get()}, {a.get(), c.get()}, {b.get(), c.get()}};
    // Sorting by address removes the walk order from the comparison but leaves first and second
    // within a pair alone, so (b, a) in place of (a, b) would still fail.
    std::sort(expected.begin(), expected.end());
    std::sort(p.seen.begin(), p.seen.end());
    EXPECT_EQ(p.seen, expected);
    // The same object or group as second target tests the first against itself.
    Pairs q;
    FlxG::overlap(g, g, q.notify());
    std::sort(q.seen.begin(), q.seen.end());
    EXPECT_EQ(q.seen, expected);
}

TEST(FlxQuadTree, AWorldCoveringPairIsProcessedOncePerPass) {
    world(1280, 720);
    auto g = std::make_shared<FlxGroup>();
    // Both boxes match the world bounds exactly, so they cover every node the tree can build.
    auto big1 = box(-10, -10, 1300, 740), big2 = box(-10, -10, 1300, 740);
    g->add(big1);
    g->add(big2);
    // Small objects make the tree build nodes below the root, which inherit the big pair.
    for (int i = 0; i < 8; ++i) g->add(box(10 + 150 * i, 10 + 80 * i, 4, 4));
    int processed = 0;
    std::map<std::pair<FlxObject*, FlxObject*>, int> counts;
    FlxG::overlap(g, nullptr, nullptr, [&](FlxObject* a, FlxObject* b) {
        processed++;
        counts[{a, b}]++;
        return true;
    });
    // The key follows load order. A missing or reversed pair would make operator[] insert 0 and
    // fail the check.
    EXPECT_EQ(counts[std::make_pair(big1.get(), big2.get())], 1);
    for (const auto& [pair, n] : counts) EXPECT_EQ(n, 1);
    EXPECT_EQ(processed, static_cast<int>(counts.size()));
}

TEST(FlxQuadTree, MemberLoadedAlsoAsSecondTargetNeverMeetsItself) {
    world(1280, 720);
    auto g = std::make_shared<FlxGroup>();
    auto a = box(10, 10, 10, 10);
    g->add(a);
    Pairs p;
    EXPECT_FALSE(FlxG::overlap(g, a, p.notify()));
    EXPECT_TRUE(p.seen.empty());
}

TEST(FlxQuadTree, EdgesTouchingDoNotOverlapButSweptBoxesDo) {
    world(1280, 720);
    auto a = box(0, 0, 10, 10), b = box(10, 0, 10, 10);
    EXPECT_FALSE(FlxG::overlap(a, b));
    // A fast object that passed through another within one frame (both held by the one node of a
    // tree that cannot subdivide).
    FlxG::worldDivisions = 1;
    auto wall = box(100, 0, 10, 100);
    auto bullet = box(50, 40, 5, 5);
    bullet->x = 200;  // last stays at 50
    // The swept box runs from x 50 to 205 and crosses the wall at 100 to 110, although neither the
    // start nor the end position touches it.
    EXPECT_TRUE(FlxG::overlap(bullet, wall));
}

TEST(FlxQuadTree, ProcessCallbackDecidesAndSkippedMembersStayOut) {
    world(1280, 720);
    auto a = box(0, 0, 10, 10), b = box(5, 5, 10, 10);
    Pairs p;
    // When the process callback returns false, the pair is not notified and does not count towards
    // the result.
    EXPECT_FALSE(FlxG::overlap(a, b, p.notify(), [](FlxObject*, FlxObject*) { return false; }));
    EXPECT_TRUE(p.seen.empty());

    auto g = std::make_shared<FlxGroup>();
    auto inner = std::make_shared<FlxGroup>();
    // All four boxes share one position, so a missing pair can come only from the exists flags,
    // not from geometry.
    auto gone = box(0, 0, 10, 10), dead = box(0, 0, 10, 10), hidden = box(0, 0, 10, 10),
         probe = box(0, 0, 10, 10);
    gone->set_exists(false);
    dead->set_alive(false);  // exists: still tested
    inner->add(hidden);
    // Clearing exists on the inner group also keeps out its member, whose own flag is still set.
    inner->set_exists(false);
    g->add(gone);
    g->add(dead);
    g->add(inner);
    Pairs q;
    FlxG::overlap(probe, g, q.notify());
    ASSERT_EQ(q.seen.size(), 1u);
    EXPECT_EQ(q.seen[0].second, dead.get());
}

TEST(FlxQuadTree, CollideSeparatesAndReportsOnlySeparatedPairs) {
    world(1280, 720);
    auto floor = box(0, 100, 500, 20);
    floor->immovable = true;
    auto faller = box(10, 85, 10, 10);
    faller->y = 92;                       // moved 7 down into the floor
    auto resting = box(100, 95, 10, 10);  // overlaps but did not move: no separation
    auto bodies = std::make_shared<FlxGroup>();
    bodies->add(faller);
    bodies->add(resting);
    Pairs p;
    EXPECT_TRUE(FlxG::collide(bodies, floor, p.notify()));
    EXPECT_EQ(p.seen.size(), 1u);
    // The bottom reached 92 + 10 = 102, 2 below the floor's top at 100. The floor is immovable, so
    // the faller takes the whole correction back to 90.
    EXPECT_EQ(faller->y, 90);
    EXPECT_TRUE(faller->touching & FlxObject::FLOOR);
}

TEST(FlxQuadTree, PassesReturnNodesAndCellsToTheirPools) {
    world(1280, 720);
    auto g = std::make_shared<FlxGroup>();
    for (int i = 0; i < 20; ++i) g->add(box(30 * i, 20 * i, 15, 15));
    FlxG::overlap(g);
    // The first pass has filled the pools. An identical second pass must leave the same counts: a
    // lost node would lower them and an extra allocation would raise them.
    const int trees = FlxQuadTree::_NUM_CACHED_QUAD_TREES;
    const int cells = FlxLinkedList::_NUM_CACHED_FLX_LIST;
    EXPECT_GT(trees, 0);
    FlxG::overlap(g);
    EXPECT_EQ(FlxQuadTree::_NUM_CACHED_QUAD_TREES, trees);
    EXPECT_EQ(FlxLinkedList::_NUM_CACHED_FLX_LIST, cells);
    FlxQuadTree::clearCache();
    FlxLinkedList::clearCache();
    EXPECT_EQ(FlxQuadTree::_NUM_CACHED_QUAD_TREES, 0);
}

TEST(FlxLinkedList, DestroyingFromTheHeadReturnsEveryCellOnce) {
    FlxLinkedList* head = FlxLinkedList::recycle();
    head->next = FlxLinkedList::recycle();
    head->next->next = FlxLinkedList::recycle();
    FlxLinkedList* last = head->next->next;
    // Read after the three recycle() calls, because each of them may take a cell out of the pool
    // and lower the count.
    const int before = FlxLinkedList::_NUM_CACHED_FLX_LIST;
    head->destroy();
    last->destroy();  // already in the pool
    EXPECT_EQ(FlxLinkedList::_NUM_CACHED_FLX_LIST, before + 3);
    FlxLinkedList::clearCache();
}

TEST(FlxQuadTree, MinimumNodeSideFollowsTheDivisions) {
    // This tree is built by hand, so the divisions are set on the class directly. The minimum side
    // is (1300 + 740) / (2 * 6) = 170.
    FlxQuadTree::divisions = 6;
    FlxQuadTree* root = FlxQuadTree::recycle(-10, -10, 1300, 740);
    auto a = box(0, 0, 4, 4);
    root->load(a.get());
    // 1300x740 -> 650x370 -> 325x185 -> 162.5x92.5 (cannot split further: 170 is the minimum).
    int depth = 0;
    // The small box lies in the top left corner, so following quadrant(0) walks the one branch
    // that was built for it.
    for (FlxQuadTree* n = root; n; n = n->quadrant(0)) depth++;
    EXPECT_EQ(depth, 4);
    root->destroy();
    FlxQuadTree::clearCache();
    FlxLinkedList::clearCache();
}

TEST(FlxQuadTree, ManyOverlappingObjectsMeetExactlyOnce) {
    world(1280, 720);
    auto g = std::make_shared<FlxGroup>();
    // Boxes straddling the middle of the world are held by several nodes at once.
    for (int i = 0; i < 60; ++i) g->add(box(600 + i, 330 + i, 100, 100));
    std::map<std::pair<FlxObject*, FlxObject*>, int> counts;
    FlxG::overlap(g, nullptr, [&](FlxObject* a, FlxObject* b) { counts[{a, b}]++; });
    // The boxes are at most 59 apart and 100 wide, so all of them overlap: 60 * 59 / 2 = 1770
    // pairs.
    EXPECT_EQ(counts.size(), 60u * 59u / 2u);
    for (const auto& [pair, n] : counts) EXPECT_EQ(n, 1);
}
