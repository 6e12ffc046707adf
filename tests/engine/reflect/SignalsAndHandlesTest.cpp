/*
 * Drives a running headless game by name, the way a caller without the C++ types would: from
 * FlxG's statics to signals, plugins, input managers and platform objects. Function values are
 * added as listeners, and what they receive is turned back into handles and compared with the C++
 * objects. The fixture launches a game before each test and closes it afterwards. Wrong kinds of
 * argument are expected to throw, while a search that finds nothing answers null or false.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/core/FlxSprite.h"
#include "engine/group/FlxGroup.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/reflect/Registry.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/system/sound/FlxSound.h"
#include "engine/text/FlxTextFormat.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/FlxTweenManager.h"
#include "platform/Dynamic.h"
#include "platform/Error.h"
#include "support/HeadlessGame.h"

using flixel::reflect::MethodRef;
using flixel::reflect::ObjectRef;
using flixel::reflect::Value;
using platform::Dynamic;

namespace {

// A function value that keeps what each call was given.
struct Listener {
    // One inner vector for each call, holding its arguments. It is shared because the function
    // value keeps its own reference to it.
    std::shared_ptr<std::vector<std::vector<Dynamic>>> calls =
        std::make_shared<std::vector<std::vector<Dynamic>>>();
    Dynamic fn;
    Listener() {
        // Captures the shared list instead of this, so the function value stays valid if the
        // Listener is copied or destroyed first.
        auto kept = calls;
        fn = Dynamic::function([kept](const std::vector<Dynamic>& args) {
            kept->push_back(args);
            return Dynamic();
        });
    }
};

// Gives each test a launched game with an empty state that has been stepped once, so FlxG's
// objects are there to be read.
class ByNameReach : public ::testing::Test, protected HeadlessGame {
protected:
    void SetUp() override {
        launch([](flixel::FlxState&) {});
        step();
    }
    void TearDown() override { close(); }
    // A handle on the class itself, through which FlxG's static members are read like an object's.
    static ObjectRef statics() { return ObjectRef::ofClass("flixel.FlxG"); }
};

// A group's typed signal by name: the listener gets the member as a handle the registry takes back
// as the member itself; the same function value is found, removed and not added twice.
TEST_F(ByNameReach, TypedSignalsTakeFunctionValuesAndGiveObjectsAsHandles) {
    auto group = std::make_shared<flixel::group::FlxGroup>();
    auto sprite = std::make_shared<flixel::FlxSprite>(7, 8);
    const ObjectRef added = ObjectRef(group).get("memberAdded").asObject();
    ASSERT_NE(added.classInfo(), nullptr);
    EXPECT_EQ(added.classInfo()->name(), "flixel.util.FlxTypedSignal<flixel.FlxBasic>");

    Listener listener;
    added.call("add", {listener.fn});
    // Adding the same function value again must have no effect, as the single handler and the
    // single call below show.
    added.call("add", {listener.fn});
    EXPECT_EQ(added.call("has", {listener.fn}).dynamic(), Dynamic(true));
    EXPECT_EQ(added.get("handlers").dynamic().size(), 1u);
    // The group fires the signal from C++ with a typed member; the listener receives it as a
    // dynamic value.
    group->add(sprite);
    ASSERT_EQ(listener.calls->size(), 1u);
    const ObjectRef member = ObjectRef((*listener.calls)[0].at(0));
    EXPECT_EQ(member, ObjectRef(sprite));
    EXPECT_EQ(member.get("x").toNumber(), 7);

    // Dispatched by name with an object, and removed by the same value.
    added.callWith("dispatch", {Value(ObjectRef(std::make_shared<flixel::FlxSprite>(1, 2)))});
    ASSERT_EQ(listener.calls->size(), 2u);
    EXPECT_EQ(ObjectRef((*listener.calls)[1].at(0)).get("y").toNumber(), 2);
    added.call("remove", {listener.fn});
    EXPECT_EQ(added.call("has", {listener.fn}).dynamic(), Dynamic(false));
    group->add(std::make_shared<flixel::FlxSprite>());
    // Still 2 after another sprite was added, so the removed listener was not called.
    EXPECT_EQ(listener.calls->size(), 2u);

    // Once: called by the next dispatch only.
    Listener once;
    const ObjectRef removed = ObjectRef(group).get("memberRemoved").asObject();
    removed.call("addOnce", {once.fn});
    group->remove(sprite);
    // The sprite must be back in the group for the second removal to fire the signal; of the two
    // removals, just the first may reach the listener.
    group->add(sprite);
    group->remove(sprite);
    EXPECT_EQ(once.calls->size(), 1u);
    // A number can't be a listener and is refused when it is added, not at the next dispatch.
    EXPECT_THROW(removed.call("add", {Dynamic(3)}), platform::Error);
}

TEST_F(ByNameReach, TheFrontEndsSignalsTakeTheirListenersArgumentsByName) {
    const ObjectRef signals = statics().get("signals").asObject();
    Listener resized;
    const ObjectRef gameResized = signals.get("gameResized").asObject();
    gameResized.call("add", {resized.fn});
    gameResized.call("dispatch", {Dynamic(800), Dynamic(600)});
    ASSERT_EQ(resized.calls->size(), 1u);
    EXPECT_EQ((*resized.calls)[0], (std::vector<Dynamic>{Dynamic(800), Dynamic(600)}));
    // Both dimensions are required: a missing argument throws and is not filled in.
    EXPECT_THROW(gameResized.call("dispatch", {Dynamic(800)}), platform::Error);
    // The signal belongs to FlxG and not to this test, so its listener is taken off again.
    gameResized.call("removeAll");

    Listener created;
    const ObjectRef preStateCreate = signals.get("preStateCreate").asObject();
    preStateCreate.call("add", {created.fn});
    flixel::FlxG::switchState(std::make_shared<flixel::FlxState>());
    // The switch is not finished when switchState returns; the game has to be stepped before the
    // new state is created and the signal fires.
    step(2);
    ASSERT_EQ(created.calls->size(), 1u);
    EXPECT_EQ(ObjectRef((*created.calls)[0].at(0)).classInfo()->name(), "flixel.FlxState");
    preStateCreate.call("remove", {created.fn});

    // Checks just that each signal can be reached as an object, with the name in the failure text.
    for (const char* name : {"cameraAdded", "cameraRemoved", "cameraResized"})
        EXPECT_TRUE(statics().get("cameras").asObject().get(name).isObject()) << name;
    for (const char* name : {"deviceConnected", "deviceDisconnected"})
        EXPECT_TRUE(statics().get("gamepads").asObject().get(name).isObject()) << name;
}

TEST_F(ByNameReach, PluginsAreFoundAndRemovedByTheirClass) {
    const ObjectRef plugins = statics().get("plugins").asObject();
    const Value tweens = plugins.call("get", {Dynamic("flixel.tweens.FlxTweenManager")});
    ASSERT_TRUE(tweens.isObject());
    // The plugin found by name is the very manager that FlxTween uses, not another instance of its
    // class.
    EXPECT_EQ(tweens.asObject().as<flixel::tweens::FlxTweenManager>(),
              flixel::tweens::FlxTween::globalManager);
    // The class itself (its statics), and a base class, find it too.
    EXPECT_EQ(
        plugins.callWith("get", {Value(ObjectRef::ofClass("flixel.tweens.FlxTweenManager"))}).asObject(),
        tweens.asObject());
    // A base class matches too, since the tween manager is a FlxBasic.
    EXPECT_TRUE(plugins.call("get", {Dynamic("flixel.FlxBasic")}).isObject());
    // A known class without a plugin gives null, whereas the unknown class name below throws.
    EXPECT_TRUE(plugins.call("get", {Dynamic("flixel.FlxSprite")}).isNull());
    EXPECT_THROW(plugins.call("get", {Dynamic("no.such.Class")}), platform::Error);

    auto extra = std::make_shared<flixel::FlxSprite>();
    plugins.callWith("add", {Value(ObjectRef(extra))});
    EXPECT_EQ(plugins.call("removeType", {Dynamic("flixel.FlxSprite")}).dynamic(), Dynamic(true));
    // The first call took the sprite out, so the second finds nothing and answers false.
    EXPECT_EQ(plugins.call("removeType", {Dynamic("flixel.FlxSprite")}).dynamic(), Dynamic(false));
    // Removing by FlxSprite must leave plugins of other classes in place.
    EXPECT_TRUE(plugins.call("get", {Dynamic("flixel.tweens.FlxTweenManager")}).isObject());
}

TEST_F(ByNameReach, TheInputManagersAreListedAndAddedAsTheirOwnClasses) {
    const ObjectRef inputs = statics().get("inputs").asObject();
    const ObjectRef list = inputs.get("list").asObject();
    // Stops here on another length, because the loop below reads exactly four elements.
    ASSERT_EQ(list.get("length").toNumber(), 4);
    std::vector<std::string> classes;
    for (int32_t i = 0; i < 4; ++i)
        classes.push_back(list.call("get", {Dynamic(i)}).asObject().classInfo()->name());
    // The order is compared as well, so reordering the managers fails this check.
    EXPECT_EQ(classes, (std::vector<std::string>{
                           "flixel.input.keyboard.FlxKeyboard", "flixel.input.mouse.FlxMouse",
                           "flixel.input.touch.FlxTouchManager", "flixel.input.gamepad.FlxGamepadManager"}));
    // A listed class is not listed twice; replace answers null for a manager not listed.
    const Value keys = statics().get("keys");
    // add answers with the manager that is already listed, and the length stays 4.
    EXPECT_EQ(inputs.callWith("add", {keys}).asObject(), keys.asObject());
    EXPECT_EQ(inputs.get("list").asObject().get("length").toNumber(), 4);
    EXPECT_TRUE(
        inputs
            .callWith("replace",
                      {Value(ObjectRef(std::make_shared<flixel::input::keyboard::FlxKeyboard>())), keys})
            .isNull());
    // A number is not an input manager, so it throws instead of answering null.
    EXPECT_THROW(inputs.call("add", {Dynamic(1)}), platform::Error);
}

// Fields holding the display kit's objects read as handles of those classes; maps read as tables.
TEST_F(ByNameReach, PlatformFieldsReadAsHandlesAndMapsAsTables) {
    auto sound = std::make_shared<flixel::system::FlxSound>();
    const Value transform = ObjectRef(sound).get("_transform");
    ASSERT_TRUE(transform.isObject());
    EXPECT_EQ(transform.asObject().classInfo()->name(), "openfl.media.SoundTransform");
    EXPECT_TRUE(ObjectRef(sound).get("_channel").isNull());  // not playing

    auto format = std::make_shared<flixel::text::FlxTextFormat>();
    EXPECT_EQ(ObjectRef(format).get("format").asObject().classInfo()->name(), "openfl.text.TextFormat");

    const ObjectRef keys = statics().get("keys").asObject();
    const Dynamic byCode = keys.get("_keyListMap").dynamic();
    ASSERT_TRUE(byCode.isRecord());
    // The keys of a record are text, so the map's integer key 65 is looked up as "65", while the
    // key's own ID reads as a number.
    const ObjectRef a = ObjectRef(byCode.get("65"));
    ASSERT_NE(a.classInfo(), nullptr);
    EXPECT_EQ(a.get("ID").toNumber(), 65);
    // Pins the number of entries in this table; adding or removing a correction means changing the
    // count here.
    EXPECT_EQ(keys.get("_nativeCorrection").dynamic().asRecord().size(), 45u);
    EXPECT_TRUE(statics().get("touches").asObject().get("_touchesCache").dynamic().isRecord());
}

}  // namespace
