/*
 * Drives one gamepad, owned by a real manager, from a simulated device and checks what the pad
 * reports. A test sets buttons or axes on the device, calls step() so that the manager updates the
 * pad, and then reads the status lists, the analog lists or the raw-id queries. Button and
 * direction states are checked after a step, whereas axis getters follow the device at once, so
 * some tests read them without stepping. The pad's mapping translates between raw ids and logical
 * ids, and set_model() swaps that mapping while the device stays the same.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/id/PS4ID.h"
#include "engine/input/gamepad/id/XInputID.h"
#include "engine/input/gamepad/lists/FlxGamepadAnalogList.h"
#include "engine/input/gamepad/lists/FlxGamepadButtonList.h"
#include "engine/input/gamepad/lists/FlxGamepadMotionValueList.h"
#include "engine/input/gamepad/lists/FlxGamepadPointerValueList.h"
#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"
#include "engine/math/FlxPoint.h"
#include "tests/engine/input/gamepad/GamepadFixture.h"

using namespace flixel::input::gamepad;
using ID = FlxGamepadInputID;
using S = flixel::input::FlxInputState;

namespace {
class FlxGamepadTest : public GamepadFixture {
protected:
    // The order matters: the base SetUp() drops old devices and creates the manager, which has to
    // exist before connect() for the new device to become pad 0. With no such pad, pad(0) would
    // return null and every test would dereference it.
    void SetUp() override {
        GamepadFixture::SetUp();
        device = connect();
        g = pad(0);
    }
    Device device;
    // Shared ownership keeps the pad object alive for checks after its destroy().
    std::shared_ptr<FlxGamepad> g;
};
}  // namespace

// No step has run, so the button table is still empty and these queries must cope with that.
TEST_F(FlxGamepadTest, BeforeTheFirstUpdateNothingExists) {
    EXPECT_TRUE(g->checkStatus(ID::NONE, S::PRESSED));
    EXPECT_FALSE(g->checkStatus(ID::ANY, S::PRESSED));
    EXPECT_FALSE(g->anyInput());
    EXPECT_EQ(g->firstJustPressedRawID(), -1);
    // Nothing pressed reads as no input, not as the guide button.
    EXPECT_EQ(g->firstJustPressedID(), ID::NONE);
    // A raw id without a button matches no state, so even RELEASED is false for -1 and 500.
    EXPECT_FALSE(g->checkStatusRaw(-1, S::RELEASED));
    EXPECT_FALSE(g->checkStatusRaw(500, S::RELEASED));
    EXPECT_TRUE(g->buttons.empty());
    // A null or empty list matches nothing, while a list holding NONE matches because nothing is
    // pressed.
    EXPECT_FALSE(g->checkButtonArrayState(nullptr, S::RELEASED));
    EXPECT_FALSE(g->checkButtonArrayState(std::vector<int32_t>{}, S::RELEASED));
    EXPECT_TRUE(g->checkButtonArrayState(std::vector<int32_t>{ID::NONE}, S::PRESSED));
}

TEST_F(FlxGamepadTest, ButtonsPressForExactlyOneJustStep) {
    device->setButton(Button::A, true);
    step();
    EXPECT_TRUE(g->justPressed->get_A());
    EXPECT_TRUE(g->pressed->get_A());
    EXPECT_EQ(g->firstJustPressedID(), ID::A);
    // The device did not change, yet this step turns "just pressed" into plain "pressed"; the
    // pressed list covers both states.
    step();
    EXPECT_FALSE(g->justPressed->get_A());
    EXPECT_TRUE(g->pressed->get_A());
    device->setButton(Button::A, false);
    step();
    EXPECT_TRUE(g->justReleased->get_A());
    EXPECT_EQ(g->firstJustReleasedID(), ID::A);
    step();
    EXPECT_TRUE(g->released->get_A());
    EXPECT_FALSE(g->justReleased->get_A());
    // A model without a guide button never reads it, not even as released.
    EXPECT_FALSE(g->released->get_GUIDE());
    EXPECT_FALSE(g->released->get_EXTRA_3());
}

// The dead zone is 0.15. A trigger presses above it, releases below it and keeps its state when
// equal, so 0.15 reads as released on the way up and as pressed on the way down.
TEST_F(FlxGamepadTest, DeadZoneAndTriggerButtons) {
    device->setAxis(Axis::TRIGGER_LEFT, 0.15);
    step();
    EXPECT_FALSE(g->pressed->get_LEFT_TRIGGER());  // exactly at the dead zone: unchanged
    device->setAxis(Axis::TRIGGER_LEFT, 0.16);
    step();
    EXPECT_TRUE(g->pressed->get_LEFT_TRIGGER());
    // The value is passed on unscaled: 0.16 stays 0.16 instead of being measured from the edge of
    // the dead zone.
    EXPECT_DOUBLE_EQ(g->analog->value->get_LEFT_TRIGGER(), 0.16);
    device->setAxis(Axis::TRIGGER_LEFT, 0.15);
    step();
    EXPECT_TRUE(g->pressed->get_LEFT_TRIGGER());  // still held: equal keeps the state
    device->setAxis(Axis::TRIGGER_LEFT, 0.1);
    step();
    EXPECT_FALSE(g->pressed->get_LEFT_TRIGGER());
    EXPECT_EQ(g->analog->value->get_LEFT_TRIGGER(), 0);
}

// Directions need far more travel than the dead zone: 0.4 is well past 0.15 and still presses
// nothing, 0.6 presses, and falling back to 0.5 releases.
TEST_F(FlxGamepadTest, StickDirectionsCrossTheThresholdOnce) {
    device->setAxis(Axis::LEFT_X, 0.4);
    step();
    EXPECT_FALSE(g->pressed->get_LEFT_STICK_DIGITAL_RIGHT());
    device->setAxis(Axis::LEFT_X, 0.6);
    step();
    EXPECT_TRUE(g->justPressed->get_LEFT_STICK_DIGITAL_RIGHT());
    step();
    EXPECT_TRUE(g->pressed->get_LEFT_STICK_DIGITAL_RIGHT());
    EXPECT_FALSE(g->justPressed->get_LEFT_STICK_DIGITAL_RIGHT());
    device->setAxis(Axis::LEFT_X, 0.5);
    step();
    EXPECT_TRUE(g->justReleased->get_LEFT_STICK_DIGITAL_RIGHT());
    // Up is the negative vertical side.
    device->setAxis(Axis::LEFT_Y, -0.9);
    step();
    EXPECT_TRUE(g->pressed->get_LEFT_STICK_DIGITAL_UP());
    EXPECT_FALSE(g->pressed->get_LEFT_STICK_DIGITAL_DOWN());
    // Straight from one side to the other releases one and presses the other.
    device->setAxis(Axis::LEFT_Y, 0.9);
    step();
    EXPECT_TRUE(g->justReleased->get_LEFT_STICK_DIGITAL_UP());
    EXPECT_TRUE(g->justPressed->get_LEFT_STICK_DIGITAL_DOWN());
}

TEST_F(FlxGamepadTest, OnlyAnalogSticksPressNoDirection) {
    // The stick record is edited in place, so its mode is put back at the end. EXPECT failures do
    // not leave the test early, so the restoring line is still reached after one.
    auto stick = g->mapping->rightStick;
    const auto saved = stick->mode;
    stick->mode = FlxAnalogToDigitalMode::ONLY_ANALOG;
    device->setAxis(Axis::RIGHT_X, 0.9);
    step();
    EXPECT_FALSE(g->pressed->get_RIGHT_STICK_DIGITAL_RIGHT());
    // The axis has a raw id of its own, which is held past the dead zone even when no direction
    // is.
    EXPECT_TRUE(g->checkStatusRaw(stick->x, S::PRESSED));
    EXPECT_DOUBLE_EQ(g->analog->value->get_RIGHT_STICK_X(), 0.9);
    stick->mode = saved;
}

// This model inverts the vertical axis, and both readings must agree on it: 0.8 from the device
// presses up and reads as -0.8.
TEST_F(FlxGamepadTest, FlippedAxisPressesTheOppositeDirection) {
    g->set_model(FlxGamepadModel::PSVITA);
    device->setAxis(Axis::LEFT_Y, 0.8);
    step();
    EXPECT_TRUE(g->pressed->get_LEFT_STICK_DIGITAL_UP());
    EXPECT_FALSE(g->pressed->get_LEFT_STICK_DIGITAL_DOWN());
    EXPECT_DOUBLE_EQ(g->getYAxis(ID::LEFT_ANALOG_STICK), -0.8);
    // Choosing a model by hand leaves the detected one as it was.
    EXPECT_EQ(g->detectedModel, FlxGamepadModel::XINPUT);
}

TEST_F(FlxGamepadTest, DeadZoneModes) {
    device->setAxis(Axis::LEFT_X, 0.1);
    device->setAxis(Axis::LEFT_Y, 0.1);
    EXPECT_EQ(g->getXAxis(ID::LEFT_ANALOG_STICK), 0);
    // Circular mode compares the length of the stick vector with 0.15. For (0.1, 0.1) that is
    // about 0.141, so both axes read 0; for (0.12, 0.12) it is about 0.170, so both pass
    // unchanged.
    g->deadZoneMode = FlxGamepadDeadZoneMode::CIRCULAR;
    EXPECT_EQ(g->getXAxis(ID::LEFT_ANALOG_STICK), 0);
    device->setAxis(Axis::LEFT_X, 0.12);
    device->setAxis(Axis::LEFT_Y, 0.12);
    EXPECT_DOUBLE_EQ(g->getXAxis(ID::LEFT_ANALOG_STICK), 0.12);
    EXPECT_DOUBLE_EQ(g->getYAxis(ID::LEFT_ANALOG_STICK), 0.12);
    auto p = g->getAnalogAxes(ID::LEFT_ANALOG_STICK);
    EXPECT_DOUBLE_EQ(p->get_x(), 0.12);
    // The point is pooled, so it is handed back only after its last read.
    p->put();
    // Each axis is now judged alone, and 0.12 is below 0.15 although the same position passed in
    // circular mode.
    g->deadZoneMode = FlxGamepadDeadZoneMode::INDEPENDENT_AXES;
    EXPECT_EQ(g->getXAxis(ID::LEFT_ANALOG_STICK), 0);
    // An id that names no stick reads 0.
    EXPECT_EQ(g->getXAxis(ID::A), 0);

    // While the manager's global dead zone is set it hides the pad's own. The pad still stores
    // 0.05, which shows up once the global value is cleared.
    manager->globalDeadZone = 0.5;
    EXPECT_EQ(g->get_deadZone(), 0.5);
    g->set_deadZone(0.05);
    EXPECT_EQ(g->get_deadZone(), 0.5);
    manager->globalDeadZone.reset();
    EXPECT_EQ(g->get_deadZone(), 0.05);
}

TEST_F(FlxGamepadTest, DisabledDeviceReadsZeroButStillPresses) {
    device->setAxis(Axis::LEFT_X, 0.9);
    // Value reads check the enabled flag, but the step that follows still turns the earlier 0.9
    // into a pressed direction.
    device->enabled = false;
    step();
    EXPECT_EQ(g->getAxisValue(0), 0);
    EXPECT_EQ(g->analog->value->get_LEFT_STICK_X(), 0);
    EXPECT_TRUE(g->pressed->get_LEFT_STICK_DIGITAL_RIGHT());
}

TEST_F(FlxGamepadTest, SticksSharingRawIdsWithButtonsDoNotPressThem) {
    // On the numbered pads, buttons 1 to 4 share raw ids 0 to 3 with the stick axes.
    g->set_model(FlxGamepadModel::LOGITECH);
    device->setAxis(Axis::LEFT_X, 1.0);
    device->setAxis(Axis::LEFT_Y, -1.0);
    device->setAxis(Axis::RIGHT_X, 1.0);
    device->setAxis(Axis::RIGHT_Y, 1.0);
    step();
    // All four axes are past the dead zone, so an axis pressing its own raw id here would show up
    // as a face button.
    for (int32_t id : {ID::A, ID::B, ID::X, ID::Y}) EXPECT_FALSE(g->pressed->check(id)) << id;
    EXPECT_TRUE(g->pressed->get_LEFT_STICK_DIGITAL_RIGHT());
    EXPECT_TRUE(g->pressed->get_RIGHT_STICK_DIGITAL_DOWN());
    EXPECT_DOUBLE_EQ(g->analog->value->get_LEFT_STICK_Y(), -1.0);
}

TEST_F(FlxGamepadTest, StickStateListsTellJustMovedAndReleased) {
    device->setAxis(Axis::LEFT_X, 0.5);
    step();
    EXPECT_TRUE(g->analog->justMoved->get_LEFT_STICK());
    EXPECT_TRUE(g->analog->justMoved->get_LEFT_STICK_X());
    // This extra step lets x settle from "just moved" to "moved" before y joins in.
    step();
    device->setAxis(Axis::LEFT_Y, 0.5);
    step();
    EXPECT_FALSE(g->analog->justMoved->get_LEFT_STICK());  // x was already out
    device->setAxis(Axis::LEFT_X, 0);
    device->setAxis(Axis::LEFT_Y, 0);
    // The stick as a whole is just released when neither axis is out any more; here both return in
    // the same step.
    step();
    EXPECT_TRUE(g->analog->justReleased->get_LEFT_STICK());
    device->setAxis(Axis::RIGHT_X, 0.5);
    device->setAxis(Axis::RIGHT_Y, 0.5);
    step();
    EXPECT_TRUE(g->analog->justMoved->get_RIGHT_STICK());

    // This model has no right stick, so its reads give 0 and false although the device axis still
    // stands at 0.5.
    g->set_model(FlxGamepadModel::SWITCH_JOYCON_LEFT);
    EXPECT_EQ(g->analog->value->get_RIGHT_STICK_X(), 0);
    EXPECT_FALSE(g->analog->justMoved->get_RIGHT_STICK());
}

TEST_F(FlxGamepadTest, ListsAnyAllNoneAndMotionPointer) {
    EXPECT_FALSE(g->pressed->get_ANY());
    // ALL is true here because there are no buttons yet to contradict it; after the step below,
    // the resting buttons make it false.
    EXPECT_TRUE(g->pressed->get_ALL());
    EXPECT_TRUE(g->pressed->get_NONE());
    device->setButton(Button::Y, true);
    step();
    EXPECT_TRUE(g->pressed->get_ANY());
    EXPECT_EQ(g->pressed->get_ANY(), g->anyButton());
    EXPECT_TRUE(g->pressed->check(ID::ANY));
    EXPECT_FALSE(g->pressed->get_ALL());
    EXPECT_TRUE(g->justReleased->check(ID::NONE));

    device->setAxis(Axis::TRIGGER_RIGHT, 0.7);
    EXPECT_FALSE(g->pointer->get_isSupported());
    EXPECT_EQ(g->pointer->get_X(), 0);
    g->set_model(FlxGamepadModel::PS4);
    EXPECT_TRUE(g->motion->get_isSupported());
    // Read straight from the device, with no step since the trigger moved.
    EXPECT_DOUBLE_EQ(g->motion->getAxis(ID::RIGHT_TRIGGER), 0.7);
    EXPECT_EQ(g->motion->get_TILT_PITCH(), 0);
    EXPECT_EQ(*g->getInputLabel(ID::GUIDE), "ps");
    EXPECT_EQ(g->toString(), "(id: 0 | model: PS4 | deadZone: 0.15)");
}

TEST_F(FlxGamepadTest, ResetAndDestroy) {
    device->setButton(Button::START, true);
    step();
    // Takes effect without a step, and although the device still holds START.
    g->reset();
    EXPECT_EQ(g->buttons[platform::GameControllerDevice::controlIndex(Button::START)]->current, S::RELEASED);
    g->destroy();
    EXPECT_FALSE(g->connected);
    EXPECT_EQ(g->manager, nullptr);
    EXPECT_TRUE(g->buttons.empty());
    // A repeated destroy() must do nothing, with the manager pointer already null.
    g->destroy();
}

TEST_F(FlxGamepadTest, WiiRemoteDpadComesThroughItsStickRecord) {
    g->set_model(FlxGamepadModel::WII_REMOTE);
    EXPECT_EQ(g->mapping->leftStick, nullptr);  // no sticks until an attachment is written
    // Writing an attachment, even NONE, is what builds the stick records.
    g->set_attachment(FlxGamepadAttachment::NONE);
    ASSERT_NE(g->mapping->leftStick, nullptr);
    device->setAxis(Axis::LEFT_Y, -1.0);
    step();
    // Without an attachment the D-pad arrives as the left stick axis, so a full push up must
    // report the D-pad and not a stick direction.
    EXPECT_TRUE(g->pressed->get_DPAD_UP());
    EXPECT_FALSE(g->pressed->get_LEFT_STICK_DIGITAL_UP());
    g->set_attachment(FlxGamepadAttachment::WII_NUNCHUCK);
    EXPECT_EQ(g->mapping->getRawID(ID::LEFT_TRIGGER), 12);
    // A new model keeps the attachment for its fresh mapping.
    g->set_model(FlxGamepadModel::MAYFLASH_WII_REMOTE);
    EXPECT_EQ(g->mapping->attachment, FlxGamepadAttachment::WII_NUNCHUCK);
    EXPECT_EQ(g->mapping->getRawID(ID::POINTER_X), 2);
}

TEST_F(FlxGamepadTest, ExtendedButtonsReachOnlyTheRawIdsTheirModelGivesThem) {
    // Extended controls sit at device indices 21 to 26, where most models keep stick directions:
    // a held stick must stay pressed while such a control rests, and a pressed one must land on the
    // raw id its model names (or nowhere).
    struct Case {
        FlxGamepadModel model;
        Button button;
        int32_t raw;  // -1: the model does not read the control
        int32_t id;   // logical id of that raw id, NONE when it has none
    };
    const Case cases[] = {
        {FlxGamepadModel::XINPUT, Button::MISC1, -1, ID::NONE},
        {FlxGamepadModel::XINPUT, Button::PADDLE1, -1, ID::NONE},
        {FlxGamepadModel::XINPUT, Button::TOUCHPAD, -1, ID::NONE},
        {FlxGamepadModel::SWITCH_PRO, Button::MISC1, 21, ID::EXTRA_0},
        {FlxGamepadModel::SWITCH_PRO, Button::PADDLE4, -1, ID::NONE},
        {FlxGamepadModel::SWITCH_JOYCON_LEFT, Button::MISC1, 21, ID::NONE},
        {FlxGamepadModel::PS4, Button::TOUCHPAD, 30, ID::NONE},
        {FlxGamepadModel::PS4, Button::PADDLE2, -1, ID::NONE},
    };
    for (const Case& c : cases) {
        for (double sign : {-1.0, 1.0}) {
            SCOPED_TRACE(std::string(toString(c.model)) + " control " +
                         std::to_string(platform::GameControllerDevice::controlIndex(c.button)) +
                         (sign < 0 ? " up-left" : " down-right"));
            // One pad serves all cases, so each round first rests the axes and extended buttons,
            // steps once to take that in, and resets to clear leftover states.
            g->set_model(c.model);
            for (Axis a : {Axis::LEFT_X, Axis::LEFT_Y, Axis::RIGHT_X, Axis::RIGHT_Y}) device->setAxis(a, 0);
            for (Button b : {Button::MISC1, Button::PADDLE1, Button::PADDLE2, Button::PADDLE3,
                             Button::PADDLE4, Button::TOUCHPAD})
                device->setButton(b, false);
            step();
            g->reset();
            for (Axis a : {Axis::LEFT_X, Axis::LEFT_Y, Axis::RIGHT_X, Axis::RIGHT_Y})
                device->setAxis(a, sign);
            step();
            device->setButton(c.button, true);
            // Two steps: the first presses the control, and the second shows that a further update
            // does not disturb the held directions.
            step();
            step();

            std::vector<int32_t> expected = {0, 1, 2, 3};  // the axes themselves, past the dead zone
            for (const auto& stick : {g->mapping->leftStick, g->mapping->rightStick}) {
                // A mapping may leave a stick null, and it then adds no directions.
                if (!stick) continue;
                expected.push_back(sign < 0 ? stick->rawUp : stick->rawDown);
                expected.push_back(sign < 0 ? stick->rawLeft : stick->rawRight);
            }
            // With both sticks present the list has 4 axes and 4 directions, plus a ninth entry
            // when the model reads the control.
            if (c.raw != -1) expected.push_back(c.raw);
            // The button table is indexed by raw id, so the held ids come out ascending and the
            // expected ones must match that order.
            std::sort(expected.begin(), expected.end());
            std::vector<int32_t> held;
            // The table can have empty slots for raw ids without a button.
            for (const auto& button : g->buttons)
                if (button && button->hasState(S::PRESSED)) held.push_back(button->ID);
            // Comparing whole lists catches a stray press as well as a lost one.
            EXPECT_EQ(held, expected);

            if (c.id != ID::NONE) EXPECT_TRUE(g->pressed->check(c.id));
            if (c.raw != -1) EXPECT_EQ(g->mapping->getID(c.raw), c.id);
            // Axis reads by raw id follow the same translation.
            const int32_t control = platform::GameControllerDevice::controlIndex(c.button);
            // On PS4 the touchpad button moves to raw id 30, so its device index reads 0 and 30
            // reads 1.
            EXPECT_EQ(g->getAxisValue(control), c.raw == control ? 1 : 0);
            if (c.raw != -1) EXPECT_EQ(g->getAxisValue(c.raw), 1);
        }
    }
}
