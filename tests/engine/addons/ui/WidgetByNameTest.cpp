/*
 * Creates widgets through the class registry and drives them by member name, then reads the
 * results back by name or from the typed object. The values are picked so that a write which
 * skipped its setter, or a call which lost an argument, would show.
 */
#include <gtest/gtest.h>

#include "engine/addons/ui/FlxUIBar.h"
#include "engine/addons/ui/FlxUILine.h"
#include "engine/addons/ui/FlxUIText.h"
#include "engine/reflect/Registry.h"

using flixel::reflect::ObjectRef;
using flixel::reflect::Registry;
using flixel::reflect::Value;

// Layouts and scripts reach the widgets by name; writes go through the widgets' setters.
TEST(WidgetByName, WritesRunTheSetters) {
    ObjectRef text = Registry::findClass("flixel.addons.ui.FlxUIText")->create({0, 0, 100, "by name"});
    // The setter raises -3 to 1, so reading back 1 proves the write did not go straight to the
    // field.
    text.set("minimumHeight", Value(platform::Dynamic(-3)));
    EXPECT_EQ(text.get("minimumHeight").dynamic().asFloat(), 1);
    EXPECT_EQ(text.get("text").dynamic().asString(), "by name");

    ObjectRef line = Registry::findClass("flixel.addons.ui.FlxUILine")->create({4, 5, 0, 20, 2, 0xFFFFFFFF});
    // The third constructor argument, 0, lays the line across, so its length shows up as its
    // width.
    line.set("length", Value(platform::Dynamic(60)));
    EXPECT_EQ(line.as<flixel::addons::ui::FlxUILine>()->get_width(), 60);
    line.call("resize", {30, 7});
    EXPECT_EQ(line.get("thickness").dynamic().asFloat(), 7);

    ObjectRef sprite = Registry::findClass("flixel.addons.ui.FlxUISprite")->create({});
    sprite.set("resize_ratio", Value(platform::Dynamic(1.5)));
    EXPECT_EQ(sprite.get("resize_ratio").dynamic().asFloat(), 1.5);
    EXPECT_EQ(ObjectRef::ofClass("flixel.addons.ui.FlxUISprite").get("RESIZE_RATIO_Y").dynamic().asInt(), 1);

    const Value ints =
        ObjectRef::ofClass("flixel.addons.ui.FlxUI9SliceSprite").call("getRectIntsFromString", {"6,6,11,11"});
    ASSERT_TRUE(ints.dynamic().isArray());
    EXPECT_EQ(ints.dynamic().at(2).asInt(), 11);
    // Two numbers are too few for a grid: the call gives null, not a shorter array.
    EXPECT_TRUE(ObjectRef::ofClass("flixel.addons.ui.FlxUI9SliceSprite")
                    .call("getRectIntsFromString", {"6,6"})
                    .isNull());

    ObjectRef bar = Registry::findClass("flixel.addons.ui.FlxUIBar")->create({});
    EXPECT_FALSE(bar.get("broadcastToFlxUI").dynamic().asBool());
    ObjectRef style = Registry::findClass("flixel.addons.ui.FlxBarStyle")->create({});
    style.set("borderColor", Value(platform::Dynamic(0xFFFFFFFF)));
    // The style travels as an object reference, and the bar is resized with it already set.
    bar.set("style", Value(style));
    bar.call("resize", {50, 6});
    EXPECT_EQ(bar.as<flixel::addons::ui::FlxUIBar>()->barWidth, 50);
}
