/*
 * Checks how the gamepad manager turns platform devices into pads and answers questions about
 * them. A device name selects a model, and the device gets a slot whose index is the pad's id and
 * which is reused after removal. Button changes become visible in a pad only after step(), which
 * also ages just pressed into pressed, while axis queries see a new device value at once.
 * Listeners are told about pads that come and go after they subscribe.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/input/gamepad/lists/FlxGamepadButtonList.h"
#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"
#include "tests/engine/input/gamepad/GamepadFixture.h"

using namespace flixel::input::gamepad;
using ID = FlxGamepadInputID;
using S = flixel::input::FlxInputState;

namespace {
class FlxGamepadManagerTest : public GamepadFixture {};
}  // namespace

TEST(FlxGamepadManagerModelTest, RecognisesProductNames) {
    // Several names fit more than one rule, so the order of the rules matters: "ouya PS4 pad" is
    // OUYA, and "Xbox 360 Wireless Controller" is PS4 because "Wireless Controller" is recognised
    // before "Xbox 360". Letter case is ignored, but the hyphens in "RVL-CNT" are required.
    const std::vector<std::pair<const char*, FlxGamepadModel>> cases = {
        {"OUYA Game Controller", FlxGamepadModel::OUYA},
        {"ouya PS4 pad", FlxGamepadModel::OUYA},
        {"Wireless Controller", FlxGamepadModel::PS4},
        {"Xbox 360 Wireless Controller", FlxGamepadModel::PS4},
        {"PS4 Controller", FlxGamepadModel::PS4},
        {"Logitech Dual Action", FlxGamepadModel::LOGITECH},
        {"Xbox 360 Controller", FlxGamepadModel::XINPUT},
        {"Xbox One Controller", FlxGamepadModel::UNKNOWN},
        {"XInput Controller #1", FlxGamepadModel::XINPUT},
        {"Nintendo RVL-CNT-01-TR", FlxGamepadModel::WII_REMOTE},
        {"Nintendo RVL-CNT-01", FlxGamepadModel::WII_REMOTE},
        {"nintendo_rvlcnt01", FlxGamepadModel::UNKNOWN},
        {"Mayflash WiiMote PC Adapter", FlxGamepadModel::MAYFLASH_WII_REMOTE},
        {"Nintendo Switch Pro Controller", FlxGamepadModel::SWITCH_PRO},
        {"Joy-Con L+R", FlxGamepadModel::SWITCH_PRO},
        {"Joy-Con (L)", FlxGamepadModel::SWITCH_JOYCON_LEFT},
        {"JOY-CON (R)", FlxGamepadModel::SWITCH_JOYCON_RIGHT},
        {"MFi Gamepad", FlxGamepadModel::MFI},
        {"Generic USB Joystick", FlxGamepadModel::UNKNOWN},
    };
    for (const auto& [name, model] : cases)
        EXPECT_EQ(FlxGamepadManager::getModelFromDeviceName(name), model) << name;
    // A device without a name is accepted and gets the same model as an unrecognised one.
    EXPECT_EQ(FlxGamepadManager::getModelFromDeviceName(std::nullopt), FlxGamepadModel::UNKNOWN);
}

TEST_F(FlxGamepadManagerTest, EmptyManagerAnswersNothing) {
    EXPECT_EQ(manager->get_numActiveGamepads(), 0);
    EXPECT_EQ(manager->getFirstActiveGamepad(), nullptr);
    EXPECT_EQ(manager->getFirstActiveGamepadID(), -1);
    EXPECT_EQ(manager->getByID(0), nullptr);
    // Even RELEASED and NONE fail here, because there is no pad that could be in that state.
    for (int32_t id : {ID::ANY, ID::NONE, ID::A})
        for (int32_t s : {S::RELEASED, S::PRESSED}) EXPECT_FALSE(manager->anyHasState(id, s));
}

TEST_F(FlxGamepadManagerTest, DevicesPresentAtStartAndPluggedInLater) {
    // The fixture's manager is shut down first, so both devices connect while no manager is
    // listening and the new one has to find them by itself.
    manager->destroy();
    auto first = connect("PS4 Controller");
    auto second = connect("Xbox 360 Controller");
    std::vector<std::shared_ptr<FlxGamepad>> announced;
    manager = std::make_shared<FlxGamepadManager>();
    // This listener is added after construction, so the two pads found by the constructor are not
    // announced to it.
    manager->deviceConnected.add([&](const std::shared_ptr<FlxGamepad>& g) { announced.push_back(g); });
    ASSERT_EQ(manager->get_numActiveGamepads(), 2);
    EXPECT_EQ(pad(0)->get_model(), FlxGamepadModel::PS4);
    EXPECT_EQ(pad(1)->get_model(), FlxGamepadModel::XINPUT);
    EXPECT_EQ(manager->getByID(1), pad(1));
    EXPECT_EQ(manager->firstActive, pad(0));
    EXPECT_EQ(manager->lastActive, pad(1));
    EXPECT_TRUE(first->enabled);
    EXPECT_TRUE(announced.empty());

    auto third = connect("Nintendo Switch Pro Controller");
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0]->id, 2);
    EXPECT_EQ(announced[0]->get_name(), "Nintendo Switch Pro Controller");
    EXPECT_EQ(announced[0]->detectedModel, FlxGamepadModel::SWITCH_PRO);
    EXPECT_EQ(manager->lastActive, announced[0]);
}

TEST_F(FlxGamepadManagerTest, RemovalFreesOnlyItsSlot) {
    auto d0 = connect();
    auto d1 = connect();
    auto g0 = pad(0);
    auto g1 = pad(1);
    d1->setButton(Button::A, true);
    step();
    bool intact = false;
    auto listener = manager->deviceDisconnected.add([&](const std::shared_ptr<FlxGamepad>& g) {
        // Listeners run while the pad is still whole. It is marked as disconnected only after they
        // have returned, so they can still read its buttons.
        intact = g == g0 && g->connected && !g->buttons.empty();
    });
    platform::GameController::disconnect(d0);
    // The listener writes to a local variable, so it is taken off before a later disconnect could
    // call it after the test has ended.
    manager->deviceDisconnected.remove(listener);
    EXPECT_TRUE(intact);
    EXPECT_FALSE(g0->connected);
    EXPECT_EQ(manager->get_numActiveGamepads(), 1);
    EXPECT_EQ(manager->getByID(0), nullptr);
    EXPECT_EQ(manager->getByID(1), g1);
    // firstActive is cleared and not handed on to pad 1, so it can be null while a pad is still
    // connected.
    EXPECT_EQ(manager->firstActive, nullptr);
    EXPECT_EQ(manager->lastActive, g1);
    // The other pad keeps its id and its held button.
    EXPECT_EQ(g1->id, 1);
    EXPECT_TRUE(g1->pressed->get_A());

    auto d2 = connect("PS4 Controller");
    // The new device takes the freed slot 0 and not slot 2, but gets a new pad object. A pointer
    // kept to the old pad does not come back to life.
    auto g2 = manager->getByID(0);
    ASSERT_NE(g2, nullptr);
    EXPECT_NE(g2, g0);
    EXPECT_EQ(g2->id, 0);
    EXPECT_EQ(g2->get_model(), FlxGamepadModel::PS4);
    EXPECT_EQ(manager->getByID(1), g1);
}

TEST_F(FlxGamepadManagerTest, UntouchedPadsAreConnectedButNotActive) {
    auto d0 = connect();
    auto d1 = connect();
    step();
    EXPECT_EQ(manager->get_numActiveGamepads(), 2);
    EXPECT_EQ(manager->getFirstActiveGamepadID(), -1);
    // NONE asks for a pad with nothing pressed, so it passes while both pads lie untouched.
    EXPECT_TRUE(manager->anyHasState(ID::NONE, S::PRESSED));
    d1->setButton(Button::B, true);
    step();
    // Being active depends on use and not on slot order, so pad 1 is found although pad 0 is
    // connected.
    EXPECT_EQ(manager->getFirstActiveGamepadID(), 1);
    EXPECT_TRUE(manager->anyJustPressed(ID::B));
    EXPECT_TRUE(manager->anyPressed(ID::ANY));
    EXPECT_FALSE(manager->anyPressed(ID::A));
    EXPECT_EQ(manager->getActiveGamepadIDs(), std::vector<int32_t>{1});
    step();
    EXPECT_FALSE(manager->anyJustPressed(ID::B));
    EXPECT_TRUE(manager->anyPressed(ID::B));
}

TEST_F(FlxGamepadManagerTest, FocusLossReleasesEverythingAtOnce) {
    auto d = connect();
    d->setButton(Button::X, true);
    step();
    // The second step takes X past its just pressed stage, so focus is lost during an ordinary
    // hold.
    step();
    manager->onFocusLost();
    auto g = pad(0);
    EXPECT_EQ(g->buttons[platform::GameControllerDevice::controlIndex(Button::X)]->current, S::RELEASED);
    // The button goes straight to RELEASED and skips JUST_RELEASED, so losing focus does not look
    // like the player letting go.
    EXPECT_FALSE(manager->anyHasState(ID::X, S::JUST_RELEASED));
}

TEST_F(FlxGamepadManagerTest, UnlistedDeviceIsEnabledButIgnored) {
    int announced = 0;
    manager->deviceConnected.add([&](const std::shared_ptr<FlxGamepad>&) { ++announced; });
    // The device is created directly and never connected, so the platform does not list it and
    // there is no index for a slot. addGamepad enables it all the same.
    auto stray = std::make_shared<platform::GameControllerDevice>("Xbox 360 Controller");
    manager->addGamepad(stray);
    EXPECT_TRUE(stray->enabled);
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(manager->get_numActiveGamepads(), 0);
}

TEST_F(FlxGamepadManagerTest, DeviceAtATakenIndexReattachesTheSamePad) {
    auto d = connect("PS4 Controller");
    auto g = pad(0);
    int announced = 0;
    manager->deviceConnected.add([&](const std::shared_ptr<FlxGamepad>&) { ++announced; });
    d->name = "Xbox 360 Controller";
    // The slot already has a pad, so that object and its model are kept: it stays PS4 although the
    // new name would give XINPUT. The connection is still announced again.
    manager->addGamepad(d);
    EXPECT_EQ(pad(0), g);
    EXPECT_EQ(g->get_model(), FlxGamepadModel::PS4);
    EXPECT_EQ(announced, 1);
}

TEST_F(FlxGamepadManagerTest, MovedAxisQueries) {
    auto d0 = connect();
    auto d1 = connect();
    auto stick = pad(0)->mapping->leftStick;
    EXPECT_EQ(manager->anyMovedXAxis(stick), 0);
    // No step() is needed before the query, unlike for buttons.
    d1->setAxis(Axis::LEFT_X, -0.8);
    EXPECT_DOUBLE_EQ(manager->anyMovedXAxis(stick), -0.8);
    d0->setAxis(Axis::LEFT_Y, 0.1);
    d1->setAxis(Axis::LEFT_Y, 0.3);
    // The 0.1 on pad 0 must not hide the 0.3 on pad 1.
    EXPECT_DOUBLE_EQ(manager->anyMovedYAxis(stick), 0.3);
}

TEST_F(FlxGamepadManagerTest, DestroyedManagerStopsListening) {
    manager->destroy();
    connect();
    EXPECT_EQ(manager->get_numActiveGamepads(), 0);
    manager = nullptr;
    // A manager released without destroy leaves no listener behind either.
    auto other = std::make_shared<FlxGamepadManager>();
    // The destructor has to unsubscribe as well; otherwise the next connect() would call into a
    // manager that no longer exists.
    other = nullptr;
    connect();
    manager = std::make_shared<FlxGamepadManager>();
    // Both devices connected while nobody was listening are picked up now: 1 + 1 = 2.
    EXPECT_EQ(manager->get_numActiveGamepads(), 2);
}
