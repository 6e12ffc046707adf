/*
 * Checks action sets on their own and then the manager that decides which of them are active. The
 * manager's register stores a set number for the mouse, the keyboard, all gamepads and single
 * gamepads, and a set is active while some effective assignment names it. Numbers are positions in
 * the manager's list, so adding and removing sets changes what they mean. The manager also listens
 * to global signals for state switches and gamepad connections, so each one made here has to be
 * destroyed before it is released.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/actions/FlxActionManager.h"
#include "engine/input/actions/FlxActionSet.h"
#include "engine/input/actions/FlxSteamController.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "platform/Dynamic.h"
#include "tests/engine/input/actions/ActionFixture.h"

using namespace flixel::input::actions;
using flixel::FlxG;
using platform::Dynamic;

namespace {

class FlxActionSetTest : public ActionFixture {};
class FlxActionManagerTest : public ActionFixture {
protected:
    void SetUp() override {
        // The base fixture starts the game first, so the global managers and signals exist when
        // the action manager is built.
        ActionFixture::SetUp();
        manager = std::make_shared<FlxActionManager>();
    }
    void TearDown() override {
        // destroy takes the manager's listeners off the global signals, which outlive it. The null
        // check serves the test that destroys the manager itself.
        if (manager) manager->destroy();
        manager = nullptr;
        ActionFixture::TearDown();
    }
    // Sets are numbered from 0 in the order they are added, and the tests use those numbers
    // directly. In an empty manager the first named set is 0; after addAction has made the default
    // set it is 1.
    std::shared_ptr<FlxActionSet> addNamedSet(const std::string& name) {
        auto set = std::make_shared<FlxActionSet>(name);
        manager->addSet(set);
        return set;
    }
    std::shared_ptr<FlxActionManager> manager;
};

std::shared_ptr<FlxActionDigital> digital(const std::string& name) {
    return std::make_shared<FlxActionDigital>(name);
}

}  // namespace

// The whole string is compared, so key order, tabs and the one-line form of empty lists are all
// part of the contract. Here each action is written as an object, unlike the manager's export,
// which writes bare names.
TEST_F(FlxActionSetTest, WritesItselfAsTabIndentedJson) {
    FlxActionSet set("default");
    set.add(digital("up"));
    set.add(digital("down"));
    EXPECT_EQ(set.toJson(),
              "{\n"
              "\t\"name\": \"default\",\n"
              "\t\"digitalActions\": [\n"
              "\t\t{\n"
              "\t\t\t\"steamHandle\": -1,\n"
              "\t\t\t\"name\": \"up\",\n"
              "\t\t\t\"type\": 0\n"
              "\t\t},\n"
              "\t\t{\n"
              "\t\t\t\"steamHandle\": -1,\n"
              "\t\t\t\"name\": \"down\",\n"
              "\t\t\t\"type\": 0\n"
              "\t\t}\n"
              "\t],\n"
              "\t\"analogActions\": [],\n"
              "\t\"active\": true\n"
              "}");
    EXPECT_EQ(
        FlxActionSet("x").toJson(),
        "{\n\t\"name\": \"x\",\n\t\"digitalActions\": [],\n\t\"analogActions\": [],\n\t\"active\": true\n}");
}

TEST_F(FlxActionSetTest, ReadsNamesFromJson) {
    // Entries that are not strings are turned into text, so 7 becomes "7". The unknown key is
    // ignored, and the absent analog list gives an empty one.
    auto set = FlxActionSet::fromJson(
        Dynamic::parseJson(R"({"name": "menu", "digitalActions": ["accept", "back", 7], "other": 1})"));
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->name, "menu");
    ASSERT_EQ(set->digitalActions->size(), 3u);
    EXPECT_EQ((*set->digitalActions)[0]->name, "accept");
    EXPECT_EQ((*set->digitalActions)[1]->name, "back");
    EXPECT_EQ((*set->digitalActions)[2]->name, "7");
    EXPECT_TRUE(set->analogActions->empty());
    EXPECT_TRUE(set->active);
    // A set without a name, or no data at all, gives null instead of a partly filled set.
    EXPECT_EQ(FlxActionSet::fromJson(Dynamic::parseJson(R"({"digitalActions": ["a"]})")), nullptr);
    EXPECT_EQ(FlxActionSet::fromJson(Dynamic()), nullptr);
    // Actions read from a file carry the callback of their kind.
    int calls = 0;
    // The numeric name 3 is accepted as the text "3", and the callback passed in is attached to
    // the action that was read.
    auto withCallback = FlxActionSet::fromJson(Dynamic::parseJson(R"({"name": 3, "digitalActions": ["a"]})"),
                                               [&](FlxActionDigital*) { ++calls; });
    EXPECT_EQ(withCallback->name, "3");
    ASSERT_TRUE((*withCallback->digitalActions)[0]->callback);
}

TEST_F(FlxActionSetTest, AddRemoveUpdate) {
    FlxActionSet set("s");
    auto a = digital("a");
    // The trigger is RELEASED, so an untouched key is enough to fire the action and no key event
    // is needed.
    a->addKey(65, S::RELEASED);
    EXPECT_TRUE(set.add(a));
    // A second add of the same action is refused and the list keeps one entry.
    EXPECT_FALSE(set.add(a));
    EXPECT_EQ(set.digitalActions->size(), 1u);
    tick();
    set.update();
    EXPECT_TRUE(a->triggered);
    set.active = false;
    // Cleared by hand, so that staying false shows an inactive set's update leaves its actions
    // alone.
    a->triggered = false;
    tick();
    set.update();
    EXPECT_FALSE(a->triggered);
    // Passing false takes the action out but leaves it usable. The default also destroys it, which
    // empties the inputs optional, as the last check shows.
    EXPECT_TRUE(set.remove(a, false));
    EXPECT_TRUE(a->inputs.has_value());
    EXPECT_FALSE(set.remove(a));
    set.add(a);
    EXPECT_TRUE(set.remove(a));
    EXPECT_FALSE(a->inputs.has_value());
}

TEST_F(FlxActionSetTest, SteamAttachmentOnlyTouchesActionsWithAHandle) {
    FlxActionSet set("s");
    auto plain = digital("plain");
    auto bound = digital("bound");
    // Actions start with handle -1, as the JSON above shows, so only this one qualifies for a
    // Steam input.
    bound->steamHandle = 5;
    set.add(plain);
    set.add(bound);
    set.attachSteamController(2);
    // Attaching the same controller again must not add a second input, since each would otherwise
    // need its own detach.
    set.attachSteamController(2);
    EXPECT_TRUE(plain->inputs->empty());
    ASSERT_EQ(bound->inputs->size(), 1u);
    tick();
    EXPECT_FALSE(bound->check());  // no Steam interface: always off
    // The false argument turns the call into a detach, which takes the input off again.
    set.attachSteamController(2, false);
    EXPECT_TRUE(bound->inputs->empty());
    EXPECT_EQ(FlxSteamController::getFirstActiveHandle(), -1);
    EXPECT_TRUE(FlxSteamController::getConnectedControllers().empty());
}

TEST_F(FlxActionManagerTest, FirstActionCreatesTheDefaultSet) {
    // With no set in the manager, addAction makes one named "default" and assigns its number 0 to
    // the mouse, the keyboard and all gamepads. Those assignments are what make it active.
    EXPECT_TRUE(manager->addAction(digital("a")));
    ASSERT_EQ(manager->get_numSets(), 1);
    EXPECT_EQ(manager->getSetName(0), "default");
    EXPECT_EQ(manager->register_->mouseSet, 0);
    EXPECT_EQ(manager->register_->keyboardSet, 0);
    EXPECT_EQ(manager->register_->gamepadAllSet, 0);
    EXPECT_TRUE(manager->defaultSet->active);
    // Numbers outside the list give an empty name, on both sides of the range.
    EXPECT_EQ(manager->getSetName(-1), "");
    EXPECT_EQ(manager->getSetName(1), "");

    auto fresh = std::make_shared<FlxActionManager>();
    // Set 5 does not exist, so the action is refused, yet the default set has already been made
    // and activated by the same call.
    EXPECT_FALSE(fresh->addAction(digital("a"), 5));
    EXPECT_EQ(fresh->get_numSets(), 1);
    EXPECT_TRUE(fresh->defaultSet->active);
    fresh->destroy();
    // The controller list is static and shared, so destroying one manager must leave it in place
    // for the fixture's manager, which is still alive.
    EXPECT_TRUE(FlxSteamController::controllers.has_value());
}

TEST_F(FlxActionManagerTest, AssignmentsDecideWhichSetsAreActive) {
    manager->addAction(digital("a"));
    auto menu = addNamedSet("menu");
    // Adding a set assigns it to nothing; number 1 is not in the register yet, so the set stays
    // inactive.
    EXPECT_FALSE(menu->active);
    manager->activateSet(1, FlxInputDevice::KEYBOARD, FlxInputDeviceID::ALL);
    EXPECT_TRUE(menu->active);
    EXPECT_TRUE(manager->defaultSet->active);  // still the mouse's and the gamepads'
    auto pads = addNamedSet("pads");
    manager->activateSet(2, FlxInputDevice::GAMEPAD, 3);
    // Storing 2 for gamepad 3 grows the list to four entries, and the gamepads before it are
    // filled with -1, meaning no set.
    EXPECT_EQ(*manager->register_->gamepadSets, (std::vector<int32_t>{-1, -1, -1, 2}));
    EXPECT_FALSE(pads->active);  // the all-gamepads set takes precedence
    manager->activateSet(2, FlxInputDevice::GAMEPAD, FlxInputDeviceID::ALL);
    // Assigning a set to all gamepads resets the single entries to -1 but keeps the list's length.
    EXPECT_EQ(*manager->register_->gamepadSets, (std::vector<int32_t>{-1, -1, -1, -1}));
    // Gamepad 7 lies past the end of the list and still resolves, through the all-gamepads number.
    EXPECT_EQ(manager->getSetActivatedForDevice(FlxInputDevice::GAMEPAD, 7), pads);
    EXPECT_TRUE(pads->active);
    EXPECT_EQ(manager->getSetIndex("menu"), 1);
    EXPECT_EQ(manager->getSetIndex("none"), -1);

    std::vector<std::shared_ptr<FlxAction>> two = {digital("x"), digital("y")};
    EXPECT_TRUE(manager->addActions(two, 1));
    EXPECT_EQ(menu->digitalActions->size(), 2u);
}

TEST_F(FlxActionManagerTest, DeactivatingASetClearsOnlyItsOwnAssignments) {
    manager->addAction(digital("a"));
    auto menu = addNamedSet("menu");
    manager->activateSet(1, FlxInputDevice::KEYBOARD, FlxInputDeviceID::ALL);
    // Without a device id, the call clears the assignments that equal 0, here the mouse and all
    // gamepads. The keyboard holds 1 and is left as it was.
    manager->deactivateSet(0);
    EXPECT_EQ(manager->register_->mouseSet, -1);
    EXPECT_EQ(manager->register_->gamepadAllSet, -1);
    EXPECT_EQ(manager->register_->keyboardSet, 1);  // the keyboard's own set stays
    EXPECT_FALSE(manager->defaultSet->active);
    EXPECT_TRUE(menu->active);

    manager->activateSet(1, FlxInputDevice::GAMEPAD, 0);
    manager->activateSet(0, FlxInputDevice::GAMEPAD, 1);
    // The list is {1, 0} before this call. Only gamepad 1 is named, and it holds set 0, so that
    // entry alone becomes -1.
    manager->deactivateSet(0, 1);
    EXPECT_EQ(*manager->register_->gamepadSets, (std::vector<int32_t>{1, -1}));
}

// The register holds numbers, not sets: after a removal each number names whatever set now
// stands at that place, or nothing.
TEST_F(FlxActionManagerTest, RemovingASetKeepsTheRegistersNumbers) {
    auto a = addNamedSet("a");
    auto b = addNamedSet("b");
    auto c = addNamedSet("c");
    manager->activateSet(1, FlxInputDevice::KEYBOARD, FlxInputDeviceID::ALL);
    manager->activateSet(2, FlxInputDevice::GAMEPAD, 0);
    manager->activateSet(0, FlxInputDevice::MOUSE, FlxInputDeviceID::ALL);
    // The list goes from a, b, c to b, c. The stored numbers stay 1, 2 and 0, so the keyboard
    // moves from b to c, gamepad 0 loses its set and the mouse moves from a to b.
    EXPECT_TRUE(manager->removeSet(a));
    EXPECT_FALSE(a->digitalActions.has_value()) << "destroyed";
    EXPECT_EQ(manager->register_->keyboardSet, 1);
    EXPECT_EQ(*manager->register_->gamepadSets, (std::vector<int32_t>{2}));
    EXPECT_EQ(manager->register_->mouseSet, 0);
    EXPECT_EQ(manager->getSetActivatedForDevice(FlxInputDevice::KEYBOARD), c) << "1 now names c";
    EXPECT_EQ(manager->getSetActivatedForDevice(FlxInputDevice::GAMEPAD, 0), nullptr) << "2 names nothing";
    EXPECT_EQ(manager->getSetActivatedForDevice(FlxInputDevice::MOUSE), b);
    EXPECT_TRUE(b->active);
    EXPECT_TRUE(c->active);

    // Two sets, the keyboard on the second: removing the first leaves the number naming nothing.
    EXPECT_TRUE(manager->removeSet(b, false));
    EXPECT_TRUE(b->digitalActions.has_value()) << "kept when asked";
    EXPECT_EQ(manager->register_->keyboardSet, 1);
    EXPECT_EQ(manager->getSetActivatedForDevice(FlxInputDevice::KEYBOARD), nullptr);
    EXPECT_EQ(manager->getSetActivatedForDevice(FlxInputDevice::MOUSE), c);
    EXPECT_TRUE(c->active) << "through the mouse";

    EXPECT_FALSE(manager->removeSet(std::make_shared<FlxActionSet>("stranger")));
    // A set already in the manager is not added twice; -1 is returned in place of a number.
    EXPECT_EQ(manager->addSet(c), -1);
}

TEST_F(FlxActionManagerTest, ResetPoliciesOnScreenChange) {
    manager->addAction(digital("a"));
    auto kept = addNamedSet("kept");
    // Dispatching the signal directly runs the manager's reset without a real state switch. The
    // policy in force from the start removes the default set only, so kept moves from number 1 to
    // 0.
    FlxG::signals->preStateSwitch.dispatch();
    EXPECT_EQ(manager->get_numSets(), 1);
    EXPECT_EQ(manager->getSet(0), kept);
    EXPECT_EQ(manager->defaultSet, nullptr);
    // The default set's assignments stay: its number 0 now names the set that moved there.
    EXPECT_EQ(manager->register_->mouseSet, 0);
    EXPECT_EQ(manager->register_->keyboardSet, 0);
    EXPECT_EQ(manager->register_->gamepadAllSet, 0);
    EXPECT_TRUE(kept->active);

    manager->resetOnStateSwitch = ResetPolicy::NONE;
    FlxG::signals->preStateSwitch.dispatch();
    EXPECT_EQ(manager->get_numSets(), 1);
    manager->resetOnStateSwitch = ResetPolicy::ALL_SETS;
    FlxG::signals->preStateSwitch.dispatch();
    EXPECT_EQ(manager->get_numSets(), 0);
    EXPECT_FALSE(kept->digitalActions.has_value());  // destroyed
    EXPECT_EQ(manager->register_->keyboardSet, 0) << "no policy clears the assignments";
    auto next = addNamedSet("next");
    EXPECT_TRUE(next->active) << "the next set added as number 0 is active through them";
    // Gamepad 3 has no entry of its own and gets the set through the all-gamepads number, still 0.
    EXPECT_EQ(manager->getSetActivatedForDevice(FlxInputDevice::GAMEPAD, 3), next);
}

TEST_F(FlxActionManagerTest, AnnouncesGamepadsByModelName) {
    std::vector<std::string> log;
    auto record = [&](const char* what) {
        // what is captured by value because the listener outlives the call to record; log is taken
        // by reference so that both listeners write to one list.
        return [&log, what](FlxInputDevice device, int32_t id, const std::string& model) {
            log.push_back(std::string(what) + " " + toString(device) + " " + std::to_string(id) + " " +
                          model);
        };
    };
    auto c = manager->deviceConnected.add(record("connected"));
    auto d = manager->deviceDisconnected.add(record("disconnected"));
    auto pad = connect("PS4 Controller");
    platform::GameController::disconnect(pad);  // no active set for it: not announced
    // This creates the default set and assigns it to all gamepads, so from here on a disconnection
    // is announced too.
    manager->addAction(digital("a"));
    auto pad2 = connect("Xbox 360 Controller");
    platform::GameController::disconnect(pad2);
    // A connection is announced even with no set in the manager, which is why ps4 appears once and
    // xinput twice. The second pad gets id 0 again, as the first has left.
    EXPECT_EQ(log, (std::vector<std::string>{"connected GAMEPAD 0 ps4", "connected GAMEPAD 0 xinput",
                                             "disconnected GAMEPAD 0 xinput"}));
    // The listeners refer to the local log, so they are removed before it goes out of scope; the
    // manager itself lives until TearDown.
    manager->deviceConnected.remove(c);
    manager->deviceDisconnected.remove(d);
}

TEST_F(FlxActionManagerTest, ExportsAndImportsItsSets) {
    EXPECT_EQ(manager->exportToJson(), "{\n\t\"actionSets\": []\n}");
    manager->addAction(digital("up"));
    manager->addAction(digital("down"));
    const std::string text = manager->exportToJson();
    // The export keeps only names: handles, types and the active flag are left out, and the analog
    // list comes first.
    EXPECT_EQ(text,
              "{\n"
              "\t\"actionSets\": [\n"
              "\t\t{\n"
              "\t\t\t\"name\": \"default\",\n"
              "\t\t\t\"analogActions\": [],\n"
              "\t\t\t\"digitalActions\": [\n"
              "\t\t\t\t\"up\",\n"
              "\t\t\t\t\"down\"\n"
              "\t\t\t]\n"
              "\t\t}\n"
              "\t]\n"
              "}");
    auto fresh = std::make_shared<FlxActionManager>();
    // The return value counts the sets added by this call, not those the manager holds.
    EXPECT_EQ(fresh->initFromJson(Dynamic::parseJson(text)), 1);
    ASSERT_EQ(fresh->get_numSets(), 1);
    auto set = fresh->getSet(0);
    EXPECT_EQ(set->name, "default");
    EXPECT_EQ((*set->digitalActions)[1]->name, "down");
    // Importing assigns the set to no device, so it starts inactive even though the exported one
    // was active.
    EXPECT_FALSE(set->active);
    // The entry without a name is skipped and the rest of the list is still read, so the count is
    // 1.
    EXPECT_EQ(
        fresh->initFromJson(Dynamic::parseJson(R"({"actionSets": [{"digitalActions": []}, {"name": "b"}]})")),
        1);
    // A value that is not a list adds nothing and leaves the two sets already loaded in place.
    EXPECT_EQ(fresh->initFromJson(Dynamic::parseJson(R"({"actionSets": 4})")), 0);
    EXPECT_EQ(fresh->get_numSets(), 2);
    fresh->destroy();
}

TEST_F(FlxActionManagerTest, DestroyedManagerLeavesTheSignals) {
    // Gives the manager a set with assignments, so a state switch or a gamepad would have
    // something to act on if a listener were left behind.
    manager->addAction(digital("a"));
    manager->destroy();
    manager = nullptr;  // released: any listener left behind would reach freed memory
    FlxG::signals->preStateSwitch.dispatch();
    auto pad = connect();
    platform::GameController::disconnect(pad);
    // The handler lists must be completely empty, so this also fails if anything else in the
    // running game listens to these two signals.
    EXPECT_TRUE(FlxG::gamepads->deviceConnected.handlers().empty());
    EXPECT_TRUE(FlxG::gamepads->deviceDisconnected.handlers().empty());
}

// The checksum is a static function of its argument, so this test needs neither the fixture nor a
// running game.
TEST(ActionSetRegisterTest, CheapChecksum) {
    using flixel::input::actions::_FlxActionManager::ActionSetRegister;
    EXPECT_EQ(ActionSetRegister::cheapChecksum(nullptr), 0);
    std::vector<int32_t> values = {1, 2};
    // sum1: 1, 3; sum2: 1, 4
    EXPECT_EQ(ActionSetRegister::cheapChecksum(&values), 3 | (4 << 8));
}
