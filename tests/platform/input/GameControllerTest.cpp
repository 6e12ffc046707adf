/*
 * Checks the shared controller registry: how injected devices get their slots, how a device's
 * controls are numbered and limited, and which SDL events the registry claims. The fixture listens
 * for added and removed devices and turns each event into a line of text, so a test can compare a
 * whole run of announcements at once. Because the registry is reached through static calls, its
 * devices and listeners would carry over from test to test; the fixture therefore empties it on
 * both sides of a test and takes its own listeners off again.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/input/GameController.h"

using platform::GameController;
using platform::GameControllerAxis;
using platform::GameControllerButton;
using platform::GameControllerDevice;
using platform::GameControllerEvent;

namespace {

class GameControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Done before the listeners go on, so devices left from earlier put no removal lines in
        // this test's log.
        GameController::disconnectAll();
        // The inner lambda holds this and writes to log, so each listener made here has to be
        // removed before the fixture is destroyed.
        auto record = [this](const char* what) {
            return [this, what](platform::Event& e) {
                auto& event = static_cast<GameControllerEvent&>(e);
                log.push_back(std::string(what) + " " + (event.device ? event.device->name : "?"));
            };
        };
        added = GameController::get().addEventListener(GameControllerEvent::DEVICE_ADDED, record("added"));
        removed =
            GameController::get().addEventListener(GameControllerEvent::DEVICE_REMOVED, record("removed"));
    }
    void TearDown() override {
        // The listeners go before disconnectAll, so any removal it announces no longer reaches the
        // log.
        GameController::get().removeEventListener(GameControllerEvent::DEVICE_ADDED, added);
        GameController::get().removeEventListener(GameControllerEvent::DEVICE_REMOVED, removed);
        GameController::disconnectAll();
    }
    std::vector<std::string> log;
    platform::ListenerId added = 0;
    platform::ListenerId removed = 0;
};

}  // namespace

TEST_F(GameControllerTest, SlotsStayStableAcrossRemovals) {
    auto a = GameController::connect("pad a");
    auto b = GameController::connect("pad b");
    auto c = GameController::connect("pad c");
    EXPECT_EQ(GameController::get_numDevices(), 3);
    GameController::disconnect(b);
    EXPECT_FALSE(b->get_connected());
    EXPECT_EQ(GameController::getDeviceAt(0), a);
    EXPECT_EQ(GameController::getDeviceAt(1), nullptr);
    EXPECT_EQ(GameController::getDeviceAt(2), c);
    // A free slot is filled before a new one is added: pad d takes slot 1, left by pad b, and pad
    // c stays at 2.
    auto d = GameController::connect("pad d");
    EXPECT_EQ(GameController::getDeviceAt(1), d);
    GameController::disconnect(c);
    GameController::disconnect(d);
    EXPECT_EQ(GameController::get_numDevices(), 1);  // trailing empty slots go
    EXPECT_EQ(GameController::getDeviceAt(-1), nullptr);
    EXPECT_EQ(GameController::getDeviceAt(5), nullptr);
    GameController::disconnect(d);  // a second removal announces nothing
    EXPECT_EQ(log, (std::vector<std::string>{"added pad a", "added pad b", "added pad c", "removed pad b",
                                             "added pad d", "removed pad c", "removed pad d"}));
}

TEST_F(GameControllerTest, ControlLayoutAndRanges) {
    auto pad = GameController::connect("pad");
    ASSERT_EQ(pad->get_numControls(), GameControllerDevice::CONTROL_COUNT);
    EXPECT_EQ(GameControllerDevice::controlIndex(GameControllerAxis::TRIGGER_RIGHT), 5);
    // The axes hold indexes 0 to 5 and the buttons follow, so A is 6.
    EXPECT_EQ(GameControllerDevice::controlIndex(GameControllerButton::A), 6);
    EXPECT_EQ(GameControllerDevice::controlIndex(GameControllerButton::GUIDE), 11);
    EXPECT_EQ(GameControllerDevice::controlIndex(GameControllerButton::DPAD_RIGHT), 20);
    // A stick value of -3 is held at -1, while a trigger does not go below 0, so -0.5 reads back
    // as 0.
    pad->setAxis(GameControllerAxis::LEFT_X, -3);
    pad->setAxis(GameControllerAxis::TRIGGER_LEFT, -0.5);
    pad->setButton(GameControllerButton::START, true);
    EXPECT_EQ(pad->getValue(0), -1);
    EXPECT_EQ(pad->getValue(4), 0);
    EXPECT_EQ(pad->getValue(12), 1);
    // The extended buttons follow the standard ones.
    EXPECT_EQ(GameControllerDevice::controlIndex(GameControllerButton::MISC1), 21);
    EXPECT_EQ(GameControllerDevice::controlIndex(GameControllerButton::TOUCHPAD), 26);
    EXPECT_EQ(pad->getValue(21), 0);
    EXPECT_EQ(pad->getControlAt(GameControllerDevice::CONTROL_COUNT), nullptr);
    pad->setControlValue(99, 1);  // outside the layout: ignored
}

TEST_F(GameControllerTest, SdlControllerEventsDriveTheDevice) {
    // Without hardware, the SDL path is fed synthetic events for an instance id it never opened:
    // they must be ignored, and non-controller events left to others.
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = 12345;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    e.caxis.value = 32767;
    // True means that the event is of a controller kind, not that a device took it.
    EXPECT_TRUE(GameController::handleSDLEvent(e));
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = 12345;
    EXPECT_TRUE(GameController::handleSDLEvent(e));
    e.type = SDL_KEYDOWN;
    EXPECT_FALSE(GameController::handleSDLEvent(e));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(GameController::get_numDevices(), 0);
}

TEST_F(GameControllerTest, FollowsTheApplicationsEventPump) {
    platform::Application app;
    GameController::attachToApplication();
    EXPECT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    GameController::attachToApplication();  // once per application
    EXPECT_TRUE(app.frame());
    // Injected devices live beside SDL ones.
    auto pad = GameController::connect("pad");
    EXPECT_EQ(GameController::getDeviceAt(0), pad);
}
