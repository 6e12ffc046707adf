/*
 * Uses engine classes through their registered names and checks results, setters and error texts.
 * Plain cases are table rows for runTable, which makes a new instance for each row that needs one,
 * so those rows do not affect each other. Longer cases hold references to live objects and mix
 * access by name with direct C++ calls, so both sides must see the same object. Timers and tweens
 * are driven by local managers updated by hand, which keeps time exact without a running game.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxSprite.h"
#include "engine/group/FlxGroup.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/FlxTweenManager.h"
#include "engine/util/FlxTimer.h"
#include "engine/util/FlxTimerManager.h"
#include "tests/engine/reflect/ByNameTable.h"

using namespace bynametable;

namespace {

// A sprite that counts the writes of its alpha, to see the setter run by name.
class WatchedSprite : public flixel::FlxSprite {
public:
    int alphaWrites = 0;
    // Counts first and then hands over to the base setter, so the value is still limited and
    // stored as in a plain sprite.
    double set_alpha(double value) override {
        ++alphaWrites;
        return FlxSprite::set_alpha(value);
    }
};

}  // namespace

TEST(CoreOperations, ObjectsSpritesAndCamerasByName) {
    // A row gives class, member, operation, arguments, expected result, error text and constructor
    // arguments. An object result is checked only on the fields its record lists. With an error
    // text the expected value is not used, and the text may be just a part of the message.
    // Constructor arguments matter where the result depends on them: an object made with 0, 0, 30,
    // 40 has its midpoint at 15, 20 and its hitbox's bottom at 40.
    const std::vector<Row> rows = {
        {"flixel.FlxBasic", "new", Op::New, {}, rec({{"active", true}, {"exists", true}})},
        {"flixel.FlxBasic", "kill", Op::Call, {}, Dynamic()},
        {"flixel.FlxBasic", "set_visible", Op::Call, {false}, false},
        {"flixel.FlxObject",
         "new",
         Op::New,
         {1, 2, 30, 40},
         rec({{"x", 1}, {"y", 2}, {"width", 30}, {"height", 40}})},
        {"flixel.FlxObject",
         "new",
         Op::New,
         {1, 2, 3, 4, 5},
         {},
         "flixel.FlxObject.new: expected 0 to 4 arguments, got 5"},
        {"flixel.FlxObject", "setSize", Op::Call, {8, 9}, Dynamic()},
        {"flixel.FlxObject",
         "setPosition",
         Op::Call,
         {"x"},
         {},
         "flixel.FlxObject.setPosition: argument 1: expected Float, got String"},
        {"flixel.FlxObject",
         "getMidpoint",
         Op::Call,
         {},
         rec({{"x", 15}, {"y", 20}}),
         nullptr,
         {0, 0, 30, 40}},
        {"flixel.FlxObject",
         "getHitbox",
         Op::Call,
         {},
         rec({{"width", 30}, {"bottom", 40}}),
         nullptr,
         {0, 0, 30, 40}},
        {"flixel.FlxObject", "isTouching", Op::Call, {0x1111}, false},
        {"flixel.FlxObject",
         "overlaps",
         Op::Call,
         {nullptr},
         {},
         "flixel.FlxObject.overlaps: argument 1: expected object"},
        {"flixel.FlxObject", "hurt", Op::Call, {}, {}, "flixel.FlxObject.hurt: expected 1 argument, got 0"},
        {"flixel.FlxSprite", "new", Op::New, {5, 6}, rec({{"x", 5}, {"y", 6}, {"alpha", 1}})},
        {"flixel.FlxSprite",
         "new",
         Op::New,
         {5, 6, 7},
         {},
         "flixel.FlxSprite.new: expected String, flixel.graphics.FlxGraphic or openfl.display.BitmapData, "
         "got Int"},
        {"flixel.FlxSprite",
         "makeGraphic",
         Op::Call,
         {16, 8, 0xFFFF0000},
         rec({{"frameWidth", 16}, {"frameHeight", 8}, {"width", 16}})},
        {"flixel.FlxSprite", "alpha", Op::Set, {2}, 1},  // clamped by the setter
        {"flixel.FlxSprite", "setGraphicSize", Op::Call, {1, 2, 3}, {}, "expected 0 to 2 arguments, got 3"},
        {"flixel.FlxSprite",
         "loadGraphic",
         Op::Call,
         {true},
         {},
         "flixel.FlxSprite.loadGraphic: expected String, flixel.graphics.FlxGraphic or "
         "openfl.display.BitmapData"},
        {"flixel.FlxCamera",
         "new",
         Op::New,
         {0, 0, 320, 240, 1},
         rec({{"width", 320}, {"height", 240}, {"zoom", 1}})},
        {"flixel.FlxCamera",
         "setScrollBoundsRect",
         Op::Call,
         {0, 0, 640, 480},
         Dynamic(),
         nullptr,
         {0, 0, 320, 240, 1}},
        {"flixel.FlxCamera", "containsRect", Op::Call, {10, 10, 5, 5}, true, nullptr, {0, 0, 320, 240, 1}},
        {"flixel.FlxCamera",
         "shake",
         Op::Call,
         {0.1, 1, nullptr, true, 2},
         Dynamic(),
         nullptr,
         {0, 0, 320, 240, 1}},
        {"flixel.FlxCamera",
         "flash",
         Op::Call,
         {"white"},
         {},
         "flixel.FlxCamera.flash: argument 1: expected Int",
         {0, 0, 320, 240, 1}},
        {"flixel.group.FlxGroup", "new", Op::New, {3}, rec({{"maxSize", 3}, {"length", 0}})},
        {"flixel.group.FlxGroup", "countLiving", Op::Call, {}, -1},
        {"flixel.util.FlxTimer", "new", Op::New, {}, rec({{"time", 0}, {"loops", 0}, {"finished", false}})},
        {"flixel.ui.FlxBar",
         "new",
         Op::New,
         {0, 0, 0, 100, 10, nullptr, "", 10, 20},
         rec({{"min", 10}, {"max", 20}})},
        {"flixel.ui.FlxBar", "value", Op::Set, {500}, 100},  // limited by the setter
        {"flixel.ui.FlxBar", "percent", Op::Set, {50}, 50},
        {"flixel.ui.FlxBar",
         "setRange",
         Op::Call,
         {5},
         {},
         "flixel.ui.FlxBar.setRange: expected 2 arguments, got 1"},
        {"flixel.ui.FlxButton", "new", Op::New, {0, 0, "OK"}, rec({{"text", "OK"}, {"status", 0}})},
        {"flixel.ui.FlxButton", "text", Op::Set, {"Back"}, "Back"},
        {"flixel.ui.FlxButton", "status", Op::Set, {2}, 2},
        {"flixel.util.FlxTimer",
         "reset",
         Op::Call,
         {"soon"},
         {},
         "flixel.util.FlxTimer.reset: argument 1: expected Float"},
    };
    // A class that is not registered ends the table at its row, so the rows after it do not run.
    runTable(rows);
}

// Follows single objects through several calls by name, where each check depends on the calls
// before it.
TEST(CoreOperations, SettersAndObjectArgumentsByName) {
    auto sprite = std::make_shared<WatchedSprite>();
    ObjectRef ref(sprite);
    ref.set("alpha", 0.5);
    // The property write above and this method call must both reach the override. Two counted
    // writes prove it; a property write that went straight to the field would leave the count at
    // 1.
    ref.call("set_alpha", {0.25});
    EXPECT_EQ(sprite->alphaWrites, 2);
    EXPECT_EQ(sprite->alpha, 0.25);

    // Groups take and give objects by name; a sprite overlaps the object on it.
    ObjectRef group = Registry::findClass("flixel.group.FlxGroup")->create({});
    ObjectRef other = Registry::findClass("flixel.FlxObject")->create({0, 0, 10, 10});
    // Objects are passed with callWith, whose Values can wrap a reference, while call is used for
    // plain arguments.
    group.callWith("add", {Value(ref)});
    group.callWith("add", {Value(other)});
    EXPECT_EQ(group.get("length").toNumber(), 2);
    // The sprite was added first and has index 0, so the second object has index 1.
    EXPECT_EQ(group.callWith("indexOf", {Value(other)}).toNumber(), 1);
    EXPECT_EQ(group.call("getFirstAlive").asObject(), ref);
    // Gives the sprite the same 10 by 10 size as the other object, set directly in C++, so that
    // the two boxes overlap when asked by name.
    sprite->setSize(10, 10);
    EXPECT_EQ(ref.callWith("overlaps", {Value(other)}).dynamic(), Dynamic(true));
    // With true as the second argument the entry itself goes, and the length drops from 2 to 1.
    group.callWith("remove", {Value(ref), Value(true)});
    EXPECT_EQ(group.get("length").toNumber(), 1);

    // Drawing into a sprite's pixels by name, with a line style given as a record.
    ObjectRef canvas = Registry::findClass("flixel.FlxSprite")->create({});
    canvas.call("makeGraphic", {8, 8, 0xFF000000});
    ObjectRef util = ObjectRef::ofClass("flixel.util.FlxSpriteUtil");
    // The rectangle starts at 2, 2 and is 4 wide and high, so it covers pixels 2 to 5 each way.
    // Pixel 4, 4 turns red and pixel 0, 0 keeps the opaque black of makeGraphic.
    util.callWith("drawRect", {Value(canvas), Value(2), Value(2), Value(4), Value(4), Value(0xFFFF0000)});
    ObjectRef pixels = canvas.call("get_pixels").asObject();
    EXPECT_EQ(pixels.call("getPixel32", {4, 4}).dynamic(), Dynamic(0xFFFF0000u));
    EXPECT_EQ(pixels.call("getPixel32", {0, 0}).dynamic(), Dynamic(0xFF000000u));
    // The line runs along the top row and through pixel 0, 0, so it has to come after the check
    // that this pixel is still black.
    util.callWith("drawLine", {Value(canvas), Value(0), Value(0), Value(7), Value(0),
                               Value(rec({{"thickness", 1}, {"color", 0xFF00FF00}}))});
    // The same call with a number in place of the style record must be refused.
    EXPECT_THROW(util.callWith("drawLine", {Value(canvas), Value(0), Value(0), Value(7), Value(0), Value(5)}),
                 platform::Error);

    // A timer started by name calls back through a function value.
    auto manager = std::make_shared<flixel::util::FlxTimerManager>();
    // The timer is given its own manager, so only the update call below moves its time on.
    ObjectRef timer = Registry::findClass("flixel.util.FlxTimer")->createWith({Value(ObjectRef(manager))});
    int calls = 0;
    timer.call("start", {0.5, Dynamic::function([&](const std::vector<Dynamic>&) {
                             ++calls;
                             return Dynamic();
                         })});
    // A single update of 0.6 passes the 0.5 the timer was started with, so the callback has run
    // exactly once.
    manager->update(0.6);
    EXPECT_EQ(calls, 1);
    EXPECT_THROW(timer.call("start", {0.5, 3}), platform::Error);  // not a function
}

// Builds an atlas from a bitmap and XML text, then reads its frames back by name and by index. No
// image file is needed, since the pixels come from the bitmap passed in.
TEST(CoreOperations, FramesByName) {
    // A sprite sheet read by name, its frames looked up by name and index.
    ObjectRef bitmap = Registry::findClass("openfl.display.BitmapData")->create({8, 4});
    const char* xml =
        "<TextureAtlas imagePath=\"a.png\"><SubTexture name=\"idle0000\" x=\"0\" y=\"0\" width=\"4\" "
        "height=\"4\"/><SubTexture name=\"idle0001\" x=\"4\" y=\"0\" width=\"4\" "
        "height=\"4\"/></TextureAtlas>";
    ObjectRef atlas = ObjectRef::ofClass("flixel.graphics.frames.FlxAtlasFrames")
                          .callWith("fromSparrow", {Value(bitmap), Value(xml)})
                          .asObject();
    // Stops here on a null result, because the checks below all go through this reference.
    ASSERT_TRUE(atlas);
    // The reference must report the atlas class itself, whatever type the factory's result is
    // handled as on the way.
    EXPECT_EQ(atlas.classInfo()->name(), "flixel.graphics.frames.FlxAtlasFrames");
    EXPECT_EQ(atlas.get("numFrames").toNumber(), 2);
    ObjectRef frame = atlas.call("getByName", {"idle0001"}).asObject();
    ASSERT_TRUE(frame);
    // The inner frame is the rectangle within the sheet, so its x is the 4 given in the XML for
    // idle0001.
    EXPECT_EQ(frame.get("frame").asObject().get("x").toNumber(), 4);
    EXPECT_EQ(atlas.call("getByIndex", {0}).asObject().get("name").dynamic(), Dynamic("idle0000"));
    // An unknown name gives null and not an error, unlike an argument of the wrong type, which the
    // next check shows to throw.
    EXPECT_TRUE(atlas.call("getByName", {"missing"}).isNull());
    EXPECT_THROW(ObjectRef::ofClass("flixel.graphics.frames.FlxAtlasFrames").call("fromSparrow", {5, xml}),
                 platform::Error);
    // A constant is read through a class reference, with no instance made.
    EXPECT_EQ(ObjectRef::ofClass("flixel.graphics.frames.FlxFrameKind").get("EMPTY").toNumber(), 2);
}

TEST(CoreOperations, TweensAndEasingByName) {
    // The numbers can be worked out by hand: quadIn squares its input, so 0.5 gives 0.25, and a
    // motion from 0, 0 to 3, 4 covers a distance of 5. A path with one point has no segment yet,
    // so its distance is 0.
    const std::vector<Row> rows = {
        {"flixel.tweens.FlxEase", "quadIn", Op::StaticCall, {0.5}, 0.25},
        {"flixel.tweens.FlxEase",
         "linear",
         Op::StaticCall,
         {},
         {},
         "flixel.tweens.FlxEase.linear: expected 1 argument, got 0"},
        {"flixel.tweens.FlxTween", "LOOPING", Op::StaticGet, {}, 2},
        {"flixel.tweens.motion.LinearMotion", "new", Op::New, {}, rec({{"x", 0}, {"finished", false}})},
        {"flixel.tweens.motion.LinearMotion",
         "new",
         Op::New,
         {3},
         {},
         "flixel.tweens.motion.LinearMotion.new: expected Record, got Int"},
        {"flixel.tweens.motion.LinearMotion", "setMotion", Op::Call, {0, 0, 3, 4, 1}, rec({{"distance", 5}})},
        {"flixel.tweens.motion.LinearPath", "addPoint", Op::Call, {1, 2}, rec({{"distance", 0}})},
    };
    runTable(rows);

    // A tween by name moves the object and runs the ease given as a function value.
    auto manager = std::make_shared<flixel::tweens::FlxTweenManager>();
    // The global manager is shared by the whole process, so the old one is kept to be put back at
    // the end. The local one has to be in place before the tween is made, because its updates are
    // what drive the tween.
    auto previous = flixel::tweens::FlxTween::globalManager;
    flixel::tweens::FlxTween::globalManager = manager;
    auto sprite = std::make_shared<flixel::FlxSprite>();
    int eased = 0;
    // The ease returns its input unchanged, which keeps the motion linear and the expected
    // position easy to work out, while the counter shows that it ran.
    Dynamic options = rec({{"ease", Dynamic::function([&](const std::vector<Dynamic>& a) {
                                ++eased;
                                return a.at(0);
                            })}});
    ObjectRef tween =
        ObjectRef::ofClass("flixel.tweens.FlxTween")
            .callWith("tween", {Value(ObjectRef(sprite)), Value(rec({{"x", 100}})), Value(1), Value(options)})
            .asObject();
    ASSERT_TRUE(tween);
    // Half of the duration of 1 has passed, so x has gone half of the way from 0 to 100.
    manager->update(0.5);
    EXPECT_NEAR(sprite->x, 50, 1e-9);
    // Only a call is required, not an exact number, so the test does not depend on how often an
    // update runs the ease.
    EXPECT_GT(eased, 0);
    // Clears the tween while the counter its ease refers to still exists, and before the old
    // manager returns.
    manager->clear();
    flixel::tweens::FlxTween::globalManager = previous;
}
