/*
 * Creates a text field and a numeric stepper through the class registry, sets and reads them by
 * property name, and casts each back to its engine class to destroy it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/addons/ui/FlxInputText.h"
#include "engine/addons/ui/FlxUINumericStepper.h"
#include "engine/reflect/Registry.h"
#include "tests/engine/addons/ui/InputFieldFixture.h"

using flixel::reflect::ObjectRef;
using flixel::reflect::Registry;
using flixel::reflect::Value;

// Layouts and scripts set the fields' properties by name; the setters' work follows.
TEST_F(InputFieldTest, FieldsByNameRunTheirSetters) {
    ObjectRef field = Registry::findClass("flixel.addons.ui.FlxUIInputText")->create({0, 0, 100, "abcd"});
    field.set("maxLength", Value(platform::Dynamic(2)));
    EXPECT_EQ(field.get("text").dynamic().asString(), "ab");
    // A custom pattern names what is removed: "b" turns "ab" into "a". Setting it also switches
    // the filter mode to 4, although the mode itself was never set here.
    field.set("customFilterPattern", Value(platform::Dynamic("b")));
    EXPECT_EQ(field.get("text").dynamic().asString(), "a");
    EXPECT_EQ(field.get("filterMode").dynamic().asInt(), 4);
    EXPECT_EQ(ObjectRef::ofClass("flixel.addons.ui.FlxUIInputText").get("CHANGE_EVENT").dynamic().asString(),
              "change_input_text");
    field.as<flixel::addons::ui::FlxInputText>()->destroy();

    ObjectRef stepper =
        Registry::findClass("flixel.addons.ui.FlxUINumericStepper")->create({0, 0, 1, 0, 0, 10, 1});
    // 12.34 comes back as 10, the upper bound among the creation arguments. At one decimal, 1.25
    // is a tie and rounds up.
    stepper.set("value", Value(platform::Dynamic(12.34)));
    EXPECT_EQ(stepper.get("value").dynamic().asFloat(), 10);
    EXPECT_EQ(ObjectRef::ofClass("flixel.addons.ui.FlxUINumericStepper")
                  .call("decimalize", {1.25, 1})
                  .dynamic()
                  .asString(),
              "1.3");
    stepper.as<flixel::addons::ui::FlxUINumericStepper>()->destroy();
}
