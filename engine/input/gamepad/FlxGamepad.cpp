/*
 * Turns the control values of one controller into button states and axis values, with the model's
 * mapping as translator. Each update reads the device, stores every accepted value in the button
 * of its raw id, presses or releases that button around the dead zone, and passes stick axes to
 * handleAxisMove for their direction buttons. Status queries then look at the stored buttons,
 * while axis queries read the device directly, so the two can differ between updates. Logical ids
 * become raw ids through the mapping first, and -1 stands for no raw id. getButton makes buttons
 * on demand, so a raw id that was never used has none.
 */
#include "engine/input/gamepad/FlxGamepad.h"

#include <cmath>

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/input/gamepad/lists/FlxGamepadAnalogList.h"
#include "engine/input/gamepad/lists/FlxGamepadButtonList.h"
#include "engine/input/gamepad/lists/FlxGamepadMotionValueList.h"
#include "engine/input/gamepad/lists/FlxGamepadPointerValueList.h"
#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"
#include "engine/input/gamepad/mappings/LogitechMapping.h"
#include "engine/input/gamepad/mappings/MFiMapping.h"
#include "engine/input/gamepad/mappings/MayflashWiiRemoteMapping.h"
#include "engine/input/gamepad/mappings/OUYAMapping.h"
#include "engine/input/gamepad/mappings/PS4Mapping.h"
#include "engine/input/gamepad/mappings/PSVitaMapping.h"
#include "engine/input/gamepad/mappings/SwitchJoyconLeftMapping.h"
#include "engine/input/gamepad/mappings/SwitchJoyconRightMapping.h"
#include "engine/input/gamepad/mappings/SwitchProMapping.h"
#include "engine/input/gamepad/mappings/WiiRemoteMapping.h"
#include "engine/input/gamepad/mappings/XInputMapping.h"
#include "engine/math/FlxPoint.h"
#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"
#include "platform/input/GameControllerDevice.h"

namespace flixel::input::gamepad {

using ID = FlxGamepadInputID;
using mappings::FlxGamepadMapping;

// Without a model the gamepad starts as XINPUT. detectedModel keeps this first choice when
// set_model later changes the current one. The lists receive this pointer while mapping is still
// null, so their constructors must not rely on a mapping.
FlxGamepad::FlxGamepad(int32_t id_, FlxGamepadManager* manager_, std::optional<FlxGamepadModel> model,
                       std::optional<FlxGamepadAttachment> attachment)
    : id(id_), connected(true), manager(manager_) {
    pressed = std::make_unique<lists::FlxGamepadButtonList>(FlxInputState::PRESSED, this);
    released = std::make_unique<lists::FlxGamepadButtonList>(FlxInputState::RELEASED, this);
    justPressed = std::make_unique<lists::FlxGamepadButtonList>(FlxInputState::JUST_PRESSED, this);
    justReleased = std::make_unique<lists::FlxGamepadButtonList>(FlxInputState::JUST_RELEASED, this);
    analog = std::make_unique<lists::FlxGamepadAnalogList>(this);
    motion = std::make_unique<lists::FlxGamepadMotionValueList>(this);
    pointer = std::make_unique<lists::FlxGamepadPointerValueList>(this);
    // A given attachment is in place before the first mapping is made, so the mapping starts with it.
    _attachment = attachment;
    FlxGamepadModel m = model.value_or(FlxGamepadModel::XINPUT);
    set_model(m);
    detectedModel = m;
}

// Defined here because the header only forward-declares the list classes, and unique_ptr needs
// their complete types to delete them.
FlxGamepad::~FlxGamepad() = default;

std::optional<std::string> FlxGamepad::get_name() const {
    if (!_device) return std::nullopt;
    return _device->name;
}

// Replaces the whole mapping, so raw ids, sticks and flips follow the new model from here on. The
// stored attachment is handed over and survives a change of model.
FlxGamepadModel FlxGamepad::set_model(FlxGamepadModel model) {
    _model = model;
    mapping = createMappingForModel(model, _attachment);
    return model;
}

// Stored even without a mapping, so the next set_model picks it up. An existing mapping is told
// directly and is not rebuilt.
FlxGamepadAttachment FlxGamepad::set_attachment(FlxGamepadAttachment attachment) {
    _attachment = attachment;
    if (mapping) mapping->set_attachment(attachment);
    return attachment;
}

// A global value of 0 still counts as set. While a global value exists, set_deadZone changes only
// the stored one, which shows again once the global is cleared or destroy has dropped the manager.
double FlxGamepad::get_deadZone() const {
    if (manager && manager->globalDeadZone) return *manager->globalDeadZone;
    return _deadZone;
}

std::shared_ptr<FlxGamepadMapping> FlxGamepad::createMappingForModel(
    FlxGamepadModel model, std::optional<FlxGamepadAttachment> attachment) {
    using namespace mappings;
    switch (model) {
        case FlxGamepadModel::LOGITECH:
            return FlxGamepadMapping::create<LogitechMapping>(attachment);
        case FlxGamepadModel::OUYA:
            return FlxGamepadMapping::create<OUYAMapping>(attachment);
        case FlxGamepadModel::PS4:
            return FlxGamepadMapping::create<PS4Mapping>(attachment);
        case FlxGamepadModel::PSVITA:
            return FlxGamepadMapping::create<PSVitaMapping>(attachment);
        case FlxGamepadModel::XINPUT:
            return FlxGamepadMapping::create<XInputMapping>(attachment);
        case FlxGamepadModel::MAYFLASH_WII_REMOTE:
            return FlxGamepadMapping::create<MayflashWiiRemoteMapping>(attachment);
        case FlxGamepadModel::WII_REMOTE:
            return FlxGamepadMapping::create<WiiRemoteMapping>(attachment);
        case FlxGamepadModel::MFI:
            return FlxGamepadMapping::create<MFiMapping>(attachment);
        case FlxGamepadModel::SWITCH_PRO:
            return FlxGamepadMapping::create<SwitchProMapping>(attachment);
        case FlxGamepadModel::SWITCH_JOYCON_LEFT:
            return FlxGamepadMapping::create<SwitchJoyconLeftMapping>(attachment);
        case FlxGamepadModel::SWITCH_JOYCON_RIGHT:
            return FlxGamepadMapping::create<SwitchJoyconRightMapping>(attachment);
        case FlxGamepadModel::UNKNOWN:
            break;
    }
    // UNKNOWN gets the XInput mapping, yet get_model still reports UNKNOWN. Leaving default out of
    // the switch lets compilers warn when a new model has no case.
    return FlxGamepadMapping::create<XInputMapping>(attachment);
}

std::string FlxGamepad::toString() const {
    using util::LabelValuePair;
    return util::FlxStringUtil::getDebugString({
        LabelValuePair::weak("id", id),
        LabelValuePair::weak("model", gamepad::toString(_model)),
        LabelValuePair::weak("deadZone", get_deadZone()),
    });
}

// Reads all controls first and updates the buttons afterwards, so each press or release of this
// step is recorded before the button's own update runs. Without a device neither happens and the
// button states stay as they are.
void FlxGamepad::update() {
    if (!_device) return;
    const int32_t n = _device->get_numControls();
    for (int32_t i = 0; i < n; ++i) {
        // The model decides the raw id of each control; extended controls it does not name are
        // skipped, so they cannot land on the raw ids of its stick directions.
        const int32_t raw = mapping ? mapping->getControlRawID(i) : i;
        if (raw < 0) continue;
        const double value = _device->getValue(i);
        FlxGamepadButton* button = getButton(raw);
        const bool stickAxis = isAxisForAnalogStick(raw);
        // Must run before the new value is stored, because button->value is still last step's
        // value and the threshold test needs both. It may create direction buttons and grow the
        // vector; the button pointer stays valid, since the vector holds shared pointers and not
        // the buttons themselves.
        if (stickAxis) handleAxisMove(raw, value, button->value);
        button->value = value;
        // A model whose stick axes share raw ids with buttons of its own (0 to 3 on the numbered
        // pads) would otherwise press those buttons whenever the stick moves.
        if (stickAxis && mapping && mapping->getID(raw) != ID::NONE) continue;
        // The sign is dropped, so an axis at -0.4 presses its own raw id just as 0.4 does. This is
        // separate from the direction buttons, which use the stick's digitalThreshold.
        const double magnitude = std::abs(value);
        const double deadZone = get_deadZone();
        // A value exactly on the dead zone changes nothing: with 0.15, a held button at 0.15 stays
        // held and a released one stays released.
        if (magnitude < deadZone)
            button->release();
        else if (magnitude > deadZone)
            button->press();
    }
    for (const auto& button : buttons)
        if (button) button->update();
}

void FlxGamepad::reset() {
    for (const auto& button : buttons)
        if (button) button->reset();
}

// Clearing the buttons makes later status checks find nothing, and dropping the manager makes
// get_deadZone fall back to the gamepad's own value.
void FlxGamepad::destroy() {
    connected = false;
    buttons.clear();
    manager = nullptr;
}

// The vector grows to fit the id: asking for raw id 6 on an empty gamepad gives seven entries,
// with 0 to 5 null. Loops over buttons therefore have to skip null entries.
FlxGamepadButton* FlxGamepad::getButton(int32_t rawID) {
    if (rawID < 0) return nullptr;
    const auto index = static_cast<size_t>(rawID);
    if (index >= buttons.size()) buttons.resize(index + 1);
    if (!buttons[index]) buttons[index] = std::make_shared<FlxGamepadButton>(rawID);
    return buttons[index].get();
}

// Does not create the button. A raw id without one gives false for every status, RELEASED
// included.
bool FlxGamepad::checkStatusRaw(int32_t rawID, int32_t status) const {
    if (rawID < 0 || static_cast<size_t>(rawID) >= buttons.size()) return false;
    const auto& button = buttons[static_cast<size_t>(rawID)];
    return button && button->hasState(status);
}

// ANY and NONE are handled before the mapping, as they ask about the whole gamepad and not one
// button. Without a mapping other ids become -1, which checkStatusRaw answers with false.
bool FlxGamepad::checkStatus(int32_t id_, int32_t status) const {
    if (id_ == ID::ANY) return anyButton(status);
    if (id_ == ID::NONE) return !anyButton(status);
    return checkStatusRaw(mapping ? mapping->getRawID(id_) : -1, status);
}

// True as soon as one id matches. A null or empty list gives false.
bool FlxGamepad::checkButtonArrayState(const std::vector<int32_t>* ids, int32_t status) const {
    if (!ids) return false;
    for (int32_t id_ : *ids)
        if (checkStatus(id_, status)) return true;
    return false;
}

bool FlxGamepad::checkButtonArrayStateRaw(const std::vector<int32_t>* rawIDs, int32_t status) const {
    if (!rawIDs) return false;
    for (int32_t rawID : *rawIDs)
        if (checkStatusRaw(rawID, status)) return true;
    return false;
}

bool FlxGamepad::anyPressed(const std::vector<int32_t>& ids) const {
    return checkButtonArrayState(ids, FlxInputState::PRESSED);
}
bool FlxGamepad::anyJustPressed(const std::vector<int32_t>& ids) const {
    return checkButtonArrayState(ids, FlxInputState::JUST_PRESSED);
}
bool FlxGamepad::anyJustReleased(const std::vector<int32_t>& ids) const {
    return checkButtonArrayState(ids, FlxInputState::JUST_RELEASED);
}
bool FlxGamepad::anyPressedRaw(const std::vector<int32_t>& rawIDs) const {
    return checkButtonArrayStateRaw(rawIDs, FlxInputState::PRESSED);
}
bool FlxGamepad::anyJustPressedRaw(const std::vector<int32_t>& rawIDs) const {
    return checkButtonArrayStateRaw(rawIDs, FlxInputState::JUST_PRESSED);
}
bool FlxGamepad::anyJustReleasedRaw(const std::vector<int32_t>& rawIDs) const {
    return checkButtonArrayStateRaw(rawIDs, FlxInputState::JUST_RELEASED);
}

bool FlxGamepad::anyButton(int32_t state) const {
    for (const auto& button : buttons)
        if (button && button->hasState(state)) return true;
    return false;
}

bool FlxGamepad::anyInput() const {
    return anyButton(FlxInputState::PRESSED);
}

// The vector is ordered by raw id, so the lowest matching id wins, not the earliest press. With
// exact the current state must equal the requested one; otherwise hasState decides, which can
// accept more than one state.
int32_t FlxGamepad::firstRawIDWithState(int32_t state, bool exact) const {
    for (const auto& button : buttons) {
        if (!button) continue;
        if (exact ? button->current == state : button->hasState(state)) return button->ID;
    }
    return -1;
}

// "Pressed" here means held, including the step of the press.
int32_t FlxGamepad::firstPressedRawID() const {
    return firstRawIDWithState(FlxInputState::PRESSED, false);
}
int32_t FlxGamepad::firstJustPressedRawID() const {
    return firstRawIDWithState(FlxInputState::JUST_PRESSED, true);
}
int32_t FlxGamepad::firstJustReleasedRawID() const {
    return firstRawIDWithState(FlxInputState::JUST_RELEASED, true);
}
// With nothing held, the mapping is asked to translate -1; without a mapping the result is NONE.
int32_t FlxGamepad::firstPressedID() const {
    return mapping ? mapping->getID(firstPressedRawID()) : ID::NONE;
}
int32_t FlxGamepad::firstJustPressedID() const {
    return mapping ? mapping->getID(firstJustPressedRawID()) : ID::NONE;
}
int32_t FlxGamepad::firstJustReleasedID() const {
    return mapping ? mapping->getID(firstJustReleasedRawID()) : ID::NONE;
}

std::optional<std::string> FlxGamepad::getInputLabel(int32_t id_) const {
    return mapping ? mapping->getInputLabel(id_) : std::nullopt;
}

// Gives the live device value with no dead zone applied. An absent or disabled device, or a
// control index out of range, reads as 0.
double FlxGamepad::getAxisValue(int32_t axisID) const {
    if (axisID == -1) return 0;
    double v = 0;
    // Goes from raw id back to the device's control index, the opposite direction to
    // getControlRawID in update, since a model may number its controls differently from the
    // device.
    const int32_t control = mapping ? mapping->getRawControl(axisID) : axisID;
    if (_device && _device->enabled && control >= 0 && control < _device->get_numControls())
        v = _device->getValue(control);
    // Only stick axes are flipped here, so a trigger value keeps its sign.
    if (isAxisForAnalogStick(axisID) && mapping && mapping->isAxisFlipped(axisID)) v = -v;
    return v;
}

// Flips a value the caller already has, and unlike getAxisValue does not ask whether the axis
// belongs to a stick.
double FlxGamepad::applyAxisFlip(double value, int32_t axisID) const {
    return mapping && mapping->isAxisFlipped(axisID) ? -value : value;
}

// Values past the dead zone are returned unscaled: with 0.15, an axis at 0.15 gives 0 and one at
// 0.2 gives 0.2, so the result jumps at the edge and does not start from 0.
double FlxGamepad::getAxisRaw(int32_t axisID) const {
    const double v = getAxisValue(axisID);
    return std::abs(v) > get_deadZone() ? v : 0;
}

// Without a mapping the id becomes -1, which getAxisValue reads as 0.
double FlxGamepad::getAxis(int32_t id_) const {
    return getAxisRaw(mapping ? mapping->getRawID(id_) : -1);
}

// Tests the stick's length but returns a single axis. With x and y both 0.12 and a dead zone of
// 0.15, the length is about 0.17, so 0.12 is returned where the independent mode would give 0.
double FlxGamepad::getAnalogAxisValueCircular(const StickPtr& stick, int32_t axisID) const {
    if (!stick) return 0;
    const double x = getAxisValue(stick->x);
    const double y = getAxisValue(stick->y);
    return std::sqrt(x * x + y * y) > get_deadZone() ? getAxisValue(axisID) : 0;
}

double FlxGamepad::getAnalogXAxisValue(const StickPtr& stick) const {
    if (!stick) return 0;
    return deadZoneMode == FlxGamepadDeadZoneMode::CIRCULAR ? getAnalogAxisValueCircular(stick, stick->x)
                                                            : getAnalogAxisValueIndependent(stick->x);
}

double FlxGamepad::getAnalogYAxisValue(const StickPtr& stick) const {
    if (!stick) return 0;
    return deadZoneMode == FlxGamepadDeadZoneMode::CIRCULAR ? getAnalogAxisValueCircular(stick, stick->y)
                                                            : getAnalogAxisValueIndependent(stick->y);
}

// Takes the logical id of a stick, not of an axis. If the mapping has no stick for it, the null
// stick gives 0.
double FlxGamepad::getXAxis(int32_t id_) const {
    return getAnalogXAxisValue(mapping ? mapping->getAnalogStick(id_) : nullptr);
}
double FlxGamepad::getYAxis(int32_t id_) const {
    return getAnalogYAxisValue(mapping ? mapping->getAnalogStick(id_) : nullptr);
}

std::shared_ptr<math::FlxPoint> FlxGamepad::getAnalogAxes(int32_t id_) const {
    return math::FlxPoint::get(getXAxis(id_), getYAxis(id_));
}

bool FlxGamepad::isAxisForAnalogStick(int32_t axisID) const {
    return getAnalogStickByAxis(axisID) != nullptr;
}

// Compares raw axis ids with the current mapping's sticks, left before right. Null means the axis
// belongs to neither, which is also how isAxisForAnalogStick tells sticks from other controls.
FlxGamepad::StickPtr FlxGamepad::getAnalogStickByAxis(int32_t axisID) const {
    if (!mapping) return nullptr;
    if (mapping->leftStick && (axisID == mapping->leftStick->x || axisID == mapping->leftStick->y))
        return mapping->leftStick;
    if (mapping->rightStick && (axisID == mapping->rightStick->x || axisID == mapping->rightStick->y))
        return mapping->rightStick;
    return nullptr;
}

// Both values are flipped together, so the crossing test compares them in the same orientation. On
// a flipped y axis a move from 0 to 0.8 becomes 0 to -0.8 and presses up instead of down.
void FlxGamepad::handleAxisMove(int32_t axis, double value, double oldValue) {
    if (mapping && mapping->isAxisFlipped(axis)) {
        value = -value;
        oldValue = -oldValue;
    }
    StickPtr stick = getAnalogStickByAxis(axis);
    if (!stick) return;
    if (stick->mode == FlxAnalogToDigitalMode::ONLY_DIGITAL || stick->mode == FlxAnalogToDigitalMode::BOTH) {
        // Each direction is tested separately, so one fast swing can release one side and press
        // the other. From 0.8 to -0.9 on x with threshold 0.5, the first call releases right and
        // the second presses left.
        handleAxisMoveSub(stick, axis, value, oldValue, 1.0);
        handleAxisMoveSub(stick, axis, value, oldValue, -1.0);
    }
}

void FlxGamepad::handleAxisMoveSub(const StickPtr& stick, int32_t axis, double value, double oldValue,
                                   double sign) {
    if (!stick) return;
    // Stays -1 when the axis is not one of this stick's; getButton then returns null and nothing
    // is pressed. A direction the model leaves at -1 ends the same way. Negative y means up.
    int32_t digital = -1;
    if (axis == stick->x)
        digital = sign < 0 ? stick->rawLeft : stick->rawRight;
    else if (axis == stick->y)
        digital = sign < 0 ? stick->rawUp : stick->rawDown;
    const double t = stick->digitalThreshold;
    const double v = value * sign;
    const double o = oldValue * sign;
    // Acts only when the threshold is crossed, not while the stick is held past it. Multiplying by
    // sign lets one test serve both directions: -0.7 with sign -1 becomes 0.7, past a threshold of
    // 0.5. A value equal to the threshold counts as not pressed.
    if (v > t && o <= t) {
        if (FlxGamepadButton* button = getButton(digital)) button->press();
    } else if (v <= t && o > t) {
        if (FlxGamepadButton* button = getButton(digital)) button->release();
    }
}

}  // namespace flixel::input::gamepad
