/*
 * Checks where an anchor puts a thing against a destination, and how anchors are flipped and
 * copied. An anchor has one point per axis with a side, a flush word and an offset: the side picks
 * a reference on the destination, the flush says which part of the thing lies on it, and the
 * offset is added last. The tests place plain objects and one sprite group, then flip anchors in
 * place, into new ones and into given ones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/addons/ui/Anchor.h"
#include "engine/core/FlxObject.h"
#include "engine/core/FlxSprite.h"
#include "engine/group/FlxSpriteGroup.h"

using flixel::FlxObject;
using flixel::addons::ui::Anchor;
using flixel::addons::ui::AnchorPtr;

namespace {

// Example for the row of four "center" words: x is 200 + 50 - 5 + 3 = 248 and y is 300 + 25 - 2 -
// 2 = 321.
struct Placement {
    const char* xSide;
    const char* xFlush;
    const char* ySide;
    const char* yFlush;
    double x, y;  // where a 10 x 4 thing lands against a 100 x 50 destination at (200, 300)
};

// Offsets 3 and -2 are added at the end.
const Placement kPlacements[] = {
    {"left", "left", "top", "top", 203, 298},
    {"right", "left", "top", "top", 303, 298},
    {"left", "right", "top", "top", 193, 298},
    {"center", "center", "center", "center", 248, 321},
    {"right", "right", "bottom", "bottom", 293, 344},
    {"left", "left", "bottom", "top", 203, 348},
    {"center", "left", "center", "bottom", 253, 319},
    // Unknown, misspelt and wrong-case words place as "left" and "top".
    {"Right", "RIGHT", "Bottom", "middle", 203, 298},
    {"", "", "", "", 203, 298},
    {"top", "bottom", "left", "right", 203, 298},
};

}  // namespace

TEST(Anchor, PlacementTable) {
    for (const Placement& p : kPlacements) {
        SCOPED_TRACE(std::string(p.xSide) + "/" + p.xFlush + "; " + p.ySide + "/" + p.yFlush);
        // The constructor takes both sides first and then both flushes, unlike the order of the
        // table's columns.
        Anchor a(3, -2, p.xSide, p.ySide, p.xFlush, p.yFlush);
        FlxObject thing(0, 0, 10, 4);
        FlxObject dest(200, 300, 100, 50);
        a.anchorThing(thing, dest);
        EXPECT_DOUBLE_EQ(thing.x, p.x);
        EXPECT_DOUBLE_EQ(thing.y, p.y);
    }
}

TEST(Anchor, EmptyDestinationGivesOneReferencePoint) {
    for (const char* side : {"left", "right", "center"})
        for (const char* vside : {"top", "bottom", "center"}) {
            Anchor a(0, 0, side, vside, "left", "top");
            FlxObject thing(0, 0, 10, 4);
            // With no width or height the left, right and centre references fall together at (7,
            // 9).
            FlxObject dest(7, 9, 0, 0);
            a.anchorThing(thing, dest);
            EXPECT_DOUBLE_EQ(thing.x, 7);
            EXPECT_DOUBLE_EQ(thing.y, 9);
        }
}

TEST(Anchor, PlacingAGroupMovesItsMembersThroughItsSetters) {
    auto group = std::make_shared<flixel::group::FlxSpriteGroup>(0, 0);
    auto a = group->add(std::make_shared<flixel::FlxSprite>(5, 5));
    auto b = group->add(std::make_shared<flixel::FlxSprite>(20, 0));
    FlxObject dest(100, 40, 30, 30);
    Anchor(0, 0, "right", "bottom", "left", "top").anchorThing(*group, dest);
    // 100 + 30 = 130 is the right edge. The members move by the same amount as the group, so 5
    // becomes 135; writing the group's fields directly would leave them behind.
    EXPECT_DOUBLE_EQ(group->x, 130);
    EXPECT_DOUBLE_EQ(a->x, 135);
    EXPECT_DOUBLE_EQ(b->x, 150);
    EXPECT_DOUBLE_EQ(a->y, 75);
    EXPECT_DOUBLE_EQ(b->y, 70);
}

TEST(Anchor, FlipAnchorSide) {
    const std::pair<const char*, const char*> cases[] = {
        {"left", "right"},    {"right", "left"}, {"top", "bottom"}, {"bottom", "top"},
        {"center", "center"}, {"Left", "Left"},  {"", ""},
    };
    // Unknown words, the empty one and wrong case included, come back unchanged.
    for (const auto& [in, out] : cases) EXPECT_EQ(Anchor::flipAnchorSide(in), out) << in;
}

TEST(Anchor, FlippingInPlaceReadsEveryValueFirstAndTwiceRestores) {
    auto a = std::make_shared<Anchor>(4, -6, "right", "top", "left", "bottom");
    // The anchor is its own target, and the call answers it; the y point, not asked for, stays as
    // it was.
    AnchorPtr self = a->getFlipped(true, false, a);
    EXPECT_EQ(self, a);
    EXPECT_EQ(a->x->side, "left");
    EXPECT_EQ(a->x->flush, "right");
    EXPECT_DOUBLE_EQ(a->x->offset, -4);
    EXPECT_EQ(a->y->side, "top");
    EXPECT_EQ(a->y->flush, "bottom");
    EXPECT_DOUBLE_EQ(a->y->offset, -6);

    // A thing right of its destination with a gap of 4 now sits left of it with the same gap.
    FlxObject thing(0, 0, 10, 10), dest(100, 0, 20, 20);
    a->anchorThing(thing, dest);
    EXPECT_DOUBLE_EQ(thing.x, 100 - 10 - 4);

    // Counting the first flip, x has now been turned twice and so has y, which brings both back to
    // the start.
    a->getFlipped(true, true, a);
    a->getFlipped(false, true, a);
    EXPECT_EQ(a->x->side, "right");
    EXPECT_EQ(a->x->flush, "left");
    EXPECT_DOUBLE_EQ(a->x->offset, 4);
    EXPECT_EQ(a->y->flush, "bottom");
    EXPECT_DOUBLE_EQ(a->y->offset, -6);
}

TEST(Anchor, FlippingIntoNothingAndCloningMakeNewPoints) {
    Anchor centred(2, 3, "center", "center", "center", "center");
    AnchorPtr f = centred.getFlipped(true, true);
    EXPECT_EQ(f->x->side, "center");
    EXPECT_EQ(f->y->flush, "center");
    // A centred point keeps its words, but its offset still changes sign.
    EXPECT_DOUBLE_EQ(f->x->offset, -2);
    EXPECT_DOUBLE_EQ(f->y->offset, -3);

    Anchor a(1, 2, "left", "bottom", "right", "top");
    // A flip with neither axis asked for is a plain copy, so it has to pass the same checks as
    // clone.
    for (AnchorPtr copy : {a.getFlipped(false, false), a.clone()}) {
        EXPECT_NE(copy->x, a.x);
        EXPECT_NE(copy->y, a.y);
        EXPECT_EQ(copy->x->side, "left");
        EXPECT_EQ(copy->y->side, "bottom");
        EXPECT_EQ(copy->x->flush, "right");
        EXPECT_EQ(copy->y->flush, "top");
        EXPECT_DOUBLE_EQ(copy->x->offset, 1);
        EXPECT_DOUBLE_EQ(copy->y->offset, 2);
        // Writing to the copy proves that it shares no x point with its source.
        copy->x->offset = 99;
        EXPECT_DOUBLE_EQ(a.x->offset, 1);
    }

    // Into another anchor: its own points are written, not replaced.
    auto into = std::make_shared<Anchor>(0, 0, "", "", "", "");
    auto px = into->x;
    a.getFlipped(true, false, into);
    EXPECT_EQ(into->x, px);
    EXPECT_EQ(into->x->side, "right");
    EXPECT_EQ(into->x->flush, "left");
    EXPECT_DOUBLE_EQ(into->x->offset, -1);
    EXPECT_EQ(a.x->side, "left");
}
