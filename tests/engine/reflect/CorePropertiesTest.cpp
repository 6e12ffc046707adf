/*
 * Drives engine objects by string name through ObjectRef handles and checks the outcome on the C++
 * objects themselves, so that a by-name access and a direct one are seen to reach the same state.
 * Objects are held by shared pointers and wrapped; reads give numbers, Dynamics or further
 * handles, which can be used in turn. Steps inside a test build on one another: a sprite needs its
 * graphic before the cut, the frames before one is chosen, and the bounding box call before its
 * rectangle exists.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/FlxBasic.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxObject.h"
#include "engine/core/FlxSprite.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/math/FlxPoint.h"
#include "engine/reflect/Registry.h"
#include "platform/display/BitmapData.h"

using flixel::FlxBasic;
using flixel::FlxObject;
using flixel::reflect::ObjectRef;
using flixel::reflect::Registry;
using platform::Dynamic;

namespace {

// Records setter calls, as the engine's own subclasses do when they pass values on.
class WatchedObject : public FlxObject {
public:
    int xWrites = 0;
    // Starts as true so that the false seen later can come from the overridden setter alone.
    bool lastActive = true;
    double set_x(double value) override {
        // Counts first and then forwards, so the base class still stores the value.
        ++xWrites;
        return FlxObject::set_x(value);
    }
    bool set_active(bool value) override {
        lastActive = value;
        return FlxObject::set_active(value);
    }
};

}  // namespace

TEST(CoreProperties, ObjectsAreReachableByNameThroughTheirSetters) {
    auto obj = std::make_shared<WatchedObject>();  // unregistered subclass: seen as an FlxObject
    ObjectRef ref(obj);
    ASSERT_NE(ref.classInfo(), nullptr);
    EXPECT_EQ(ref.classInfo()->name(), "flixel.FlxObject");
    ref.set("x", 12);
    EXPECT_EQ(obj->x, 12);
    EXPECT_EQ(obj->xWrites, 1);  // the virtual setter ran
    ref.set("active", false);    // inherited from flixel.FlxBasic
    EXPECT_FALSE(obj->lastActive);
    ref.set("width", 30);
    EXPECT_EQ(ref.get("width").toNumber(), 30);
    ref.set("allowCollisions", 0x0011);
    EXPECT_EQ(obj->allowCollisions, 0x0011);
    EXPECT_EQ(ref.get("solid").dynamic(), Dynamic(true));
    // The field is an optional with three states: null by name empties it, which is not the same
    // as storing false.
    ref.set("pixelPerfectRender", nullptr);
    EXPECT_FALSE(obj->pixelPerfectRender.has_value());
    ref.set("pixelPerfectRender", true);
    EXPECT_EQ(obj->pixelPerfectRender, std::optional<bool>(true));
    EXPECT_THROW(ref.set("flixelType", 2), platform::Error);  // read-only
    EXPECT_EQ(ref.get("flixelType").dynamic(), Dynamic(FlxBasic::TYPE_OBJECT));
}

TEST(CoreProperties, PointsOfAnObjectAreObjects) {
    auto obj = std::make_shared<FlxObject>();
    ObjectRef ref(obj);
    auto velocity = ref.get("velocity");
    ASSERT_TRUE(velocity.isObject());
    // Two handles made separately are equal when they refer to the same object, so the write to y
    // below lands on the object's own point.
    EXPECT_EQ(velocity.asObject(), ObjectRef(obj->velocity));
    velocity.asObject().set("y", 9);
    EXPECT_EQ(obj->velocity->get_y(), 9);
    EXPECT_EQ(Registry::findClass("flixel.FlxObject")->base(), Registry::findClass("flixel.FlxBasic"));
    // The pointer is typed as FlxBasic, yet the class found is the one of the object itself: the
    // lookup goes by runtime type.
    EXPECT_EQ(ObjectRef(std::static_pointer_cast<FlxBasic>(obj)).classInfo()->name(), "flixel.FlxObject");
}

TEST(CoreProperties, SpriteFramesAndScratchByName) {
    auto sprite = std::make_shared<flixel::FlxSprite>();
    ObjectRef s(sprite);
    // An 8 x 4 red graphic: 4 x 4 tiles cut it into two frames, the second starting at x = 4.
    s.call("makeGraphic", {8, 4, 0xFFFF0000u});
    // Cut into two frames by name; the shown frame is written through set_frame.
    ObjectRef frames =
        ObjectRef::ofClass("flixel.graphics.frames.FlxTileFrames")
            .callWith("fromGraphic", {flixel::reflect::Value(s.get("graphic").asObject()),
                                      flixel::reflect::Value(ObjectRef(flixel::math::FlxPoint::get(4, 4)))})
            .asObject();
    ASSERT_TRUE(frames);
    s.callWith("setFrames", {flixel::reflect::Value(frames)});
    EXPECT_EQ(s.get("frames").asObject(), frames);
    EXPECT_EQ(s.get("numFrames").toNumber(), 2);
    ObjectRef second = frames.call("getByIndex", {1}).asObject();
    s.set("frame", second);
    EXPECT_EQ(s.get("frame").asObject(), second);
    // Comparing raw addresses shows that the sprite holds the very frame it was given.
    EXPECT_EQ(sprite->frame.get(), second.as<flixel::graphics::frames::FlxFrame>().get());
    EXPECT_EQ(s.get("frameWidth").toNumber(), 4);
    // The frame drawn is the sprite's own copy of the frame shown.
    ObjectRef drawn = s.get("drawnFrame").asObject();
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn.get("frame").asObject().get("x").toNumber(), 4);

    // Colours swapped by name, with the places changed.
    ObjectRef places = s.call("replaceColor", {0xFFFF0000u, 0xFF0000FFu, true}).asObject();
    ASSERT_TRUE(places);
    // The whole graphic was red, so 8 * 4 = 32 places were changed.
    EXPECT_EQ(places.get("length").toNumber(), 32);
    EXPECT_EQ(sprite->get_pixels()->getPixel32(7, 3), 0xFF0000FFu);
    EXPECT_TRUE(s.call("replaceColor", {0xFFFF0000u, 0xFF00FF00u}).isNull());  // places not asked for

    // Comes after the frame checks, because clearing the frames takes the current frame with them.
    s.set("frames", Dynamic());  // no frames: no frame either
    EXPECT_TRUE(s.get("frame").isNull());
    EXPECT_THROW(s.set("bakedRotationAngle", 5), platform::Error);  // the rotated sheet's
    EXPECT_EQ(ObjectRef::ofClass("flixel.FlxSprite").get("DEFAULT_GRAPHIC").dynamic(),
              Dynamic(std::string(flixel::FlxSprite::DEFAULT_GRAPHIC)));
    EXPECT_TRUE(s.get("_matrix").isObject());

    // The bounding box is the object's own scratch rectangle, made by its first call.
    EXPECT_TRUE(s.get("_rect").isNull());
    auto camera = std::make_shared<flixel::FlxCamera>(0, 0, 100, 100, 1);
    ObjectRef box = s.callWith("getBoundingBox", {flixel::reflect::Value(ObjectRef(camera))}).asObject();
    ASSERT_TRUE(box);
    EXPECT_EQ(s.get("_rect").asObject(), box);
    EXPECT_TRUE(s.get("_point").isObject());
    EXPECT_THROW(s.set("_rect", Dynamic()), platform::Error);
    sprite->destroy();
    camera->destroy();
}
