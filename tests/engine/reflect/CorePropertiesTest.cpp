#include <gtest/gtest.h>

#include <memory>

#include "engine/core/FlxBasic.h"
#include "engine/core/FlxObject.h"
#include "engine/reflect/Registry.h"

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
    bool lastActive = true;
    double set_x(double value) override {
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
    EXPECT_EQ(velocity.asObject(), ObjectRef(obj->velocity));
    velocity.asObject().set("y", 9);
    EXPECT_EQ(obj->velocity->get_y(), 9);
    EXPECT_EQ(Registry::findClass("flixel.FlxObject")->base(), Registry::findClass("flixel.FlxBasic"));
    EXPECT_EQ(ObjectRef(std::static_pointer_cast<FlxBasic>(obj)).classInfo()->name(), "flixel.FlxObject");
}
