/*
 * Looks up raw ids, logical ids, device controls and labels in the table that a model returns from
 * table(), so a model mostly supplies data instead of code. For ids, table rows are tried first
 * and stick directions second. The two ways read different stick records: raw to logical uses the
 * leftStick and rightStick members, logical to raw uses the records the table points at, so a
 * model that wants both to agree has to set both. A failed lookup gives NONE for a logical id, -1
 * for a raw id or control, and nothing for a label.
 */
#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "platform/input/GameControllerDevice.h"

namespace flixel::input::gamepad::mappings {

using ID = FlxGamepadInputID;

int32_t FlxGamepadMapping::getID(int32_t rawID) const {
    const MappingTable* t = table();
    return t ? idFromTable(*t, rawID) : ID::NONE;
}
int32_t FlxGamepadMapping::getRawID(int32_t id) const {
    const MappingTable* t = table();
    return t ? rawFromTable(*t, id) : -1;
}

int32_t FlxGamepadMapping::idFromTable(const MappingTable& table, int32_t rawID) const {
    // -1 is "no raw id", never an input of its own.
    if (rawID == -1) return ID::NONE;
    // The first matching row wins if two rows share a raw id. TO_RAW rows are passed over, so the
    // row for L2 on a PS4 pad does not turn that raw id into LEFT_TRIGGER.
    for (const MappingRow& row : table.rows)
        if (row.way == MappingRow::BOTH && row.raw == rawID) return row.id;
    return getStickDirectionID(rawID, true);
}

int32_t FlxGamepadMapping::rawFromTable(const MappingTable& table, int32_t id) {
    // A LABEL_ONLY row is skipped, so LEFT_TRIGGER on the Vita reaches the stick lookup, which
    // knows only directions, and ends as -1.
    for (const MappingRow& row : table.rows)
        if (row.way != MappingRow::LABEL_ONLY && row.id == id) return row.raw;
    // An empty record stands in for a side the table leaves null, so the lookup below gets a valid
    // reference and answers -1 for that side.
    static const StickPtr none;
    return getStickDirectionRawID(id, table.left ? *table.left : none, table.right ? *table.right : none);
}

const char* FlxGamepadMapping::labelFromTable(std::span<const MappingRow> rows, int32_t id) {
    // Rows without a label are passed over; null tells getInputLabel to fall back.
    for (const MappingRow& row : rows)
        if (row.label && row.id == id) return row.label;
    return nullptr;
}

int32_t FlxGamepadMapping::getControlRawID(int32_t control) const {
    if (control < 0) return -1;
    // Standard controls keep their index without a look at the rows, so a ControlRow has effect
    // here only for a control at or past STANDARD_CONTROL_COUNT.
    if (control < platform::GameControllerDevice::STANDARD_CONTROL_COUNT) return control;
    if (const MappingTable* t = table())
        for (const ControlRow& row : t->controls)
            if (row.control == control) return row.raw;
    return -1;
}

int32_t FlxGamepadMapping::getRawControl(int32_t rawID) const {
    // Rows go before the identity range: a raw id that a model gives to an extended control
    // resolves to that control even when it is below STANDARD_CONTROL_COUNT.
    if (const MappingTable* t = table())
        for (const ControlRow& row : t->controls)
            if (row.raw == rawID) return row.control;
    if (rawID >= 0 && rawID < platform::GameControllerDevice::STANDARD_CONTROL_COUNT) return rawID;
    return -1;
}
bool FlxGamepadMapping::isAxisFlipped(int32_t) const {
    return false;
}
bool FlxGamepadMapping::isAxisForMotion(int32_t) const {
    return false;
}

// An override that swaps sticks still has to call this, which is what records the value.
FlxGamepadAttachment FlxGamepadMapping::set_attachment(FlxGamepadAttachment value) {
    attachment = value;
    return value;
}

std::optional<std::string> FlxGamepadMapping::getInputLabel(int32_t id) const {
    // A model's own label holds whether or not it maps the id.
    if (const MappingTable* t = table())
        if (const char* label = labelFromTable(t->rows, id)) return label;
    // On PS4, DPAD_UP has a row without a label, so it passes this test and gets "up"; on the
    // Vita, GUIDE has no row and gets no label.
    if (getRawID(id) == -1) return std::nullopt;
    return baseLabel(id);
}

StickPtr FlxGamepadMapping::getAnalogStick(int32_t id) const {
    if (id == ID::LEFT_ANALOG_STICK) return leftStick;
    if (id == ID::RIGHT_ANALOG_STICK) return rightStick;
    return nullptr;
}

std::optional<std::string> FlxGamepadMapping::baseLabel(int32_t id) {
    switch (id) {
        case ID::A:
            return "a";
        case ID::B:
            return "b";
        case ID::X:
            return "x";
        case ID::Y:
            return "y";
        case ID::LEFT_SHOULDER:
            return "lb";
        case ID::RIGHT_SHOULDER:
            return "rb";
        case ID::BACK:
            return "back";
        case ID::START:
            return "start";
        case ID::LEFT_STICK_CLICK:
            return "ls-click";
        case ID::RIGHT_STICK_CLICK:
            return "rs-click";
        case ID::GUIDE:
            return "guide";
        case ID::DPAD_UP:
            return "up";
        case ID::DPAD_DOWN:
            return "down";
        case ID::DPAD_LEFT:
            return "left";
        case ID::DPAD_RIGHT:
            return "right";
        case ID::LEFT_TRIGGER_BUTTON:
            return "l2-click";
        case ID::RIGHT_TRIGGER_BUTTON:
            return "r2-click";
        case ID::LEFT_TRIGGER:
            return "lt";
        case ID::RIGHT_TRIGGER:
            return "rt";
        case ID::LEFT_ANALOG_STICK:
            return "ls";
        case ID::RIGHT_ANALOG_STICK:
            return "rs";
        case ID::DPAD:
            return "dpad";
        case ID::LEFT_STICK_DIGITAL_UP:
            return "ls-up";
        case ID::LEFT_STICK_DIGITAL_RIGHT:
            return "ls-right";
        case ID::LEFT_STICK_DIGITAL_DOWN:
            return "ls-down";
        case ID::LEFT_STICK_DIGITAL_LEFT:
            return "ls-left";
        case ID::RIGHT_STICK_DIGITAL_UP:
            return "rs-up";
        case ID::RIGHT_STICK_DIGITAL_RIGHT:
            return "rs-right";
        case ID::RIGHT_STICK_DIGITAL_DOWN:
            return "rs-down";
        case ID::RIGHT_STICK_DIGITAL_LEFT:
            return "rs-left";
        default:
            // Tilt, pointer and extra ids end here, so they have a label only if a model's row
            // gives one.
            return std::nullopt;
    }
}

int32_t FlxGamepadMapping::getStickDirectionID(int32_t rawID, bool includeRight) const {
    // -1 is "no button" on a stick side, never a raw id of its own.
    if (rawID == -1) return ID::NONE;
    if (leftStick) {
        if (rawID == leftStick->rawUp) return ID::LEFT_STICK_DIGITAL_UP;
        if (rawID == leftStick->rawDown) return ID::LEFT_STICK_DIGITAL_DOWN;
        if (rawID == leftStick->rawLeft) return ID::LEFT_STICK_DIGITAL_LEFT;
        if (rawID == leftStick->rawRight) return ID::LEFT_STICK_DIGITAL_RIGHT;
    }
    // With includeRight false, a raw id found only on the right stick gives NONE.
    if (includeRight && rightStick) {
        if (rawID == rightStick->rawUp) return ID::RIGHT_STICK_DIGITAL_UP;
        if (rawID == rightStick->rawDown) return ID::RIGHT_STICK_DIGITAL_DOWN;
        if (rawID == rightStick->rawLeft) return ID::RIGHT_STICK_DIGITAL_LEFT;
        if (rawID == rightStick->rawRight) return ID::RIGHT_STICK_DIGITAL_RIGHT;
    }
    return ID::NONE;
}

int32_t FlxGamepadMapping::getStickDirectionRawID(int32_t id, const StickPtr& left, const StickPtr& right) {
    switch (id) {
        case ID::LEFT_STICK_DIGITAL_UP:
            return left ? left->rawUp : -1;
        case ID::LEFT_STICK_DIGITAL_RIGHT:
            return left ? left->rawRight : -1;
        case ID::LEFT_STICK_DIGITAL_DOWN:
            return left ? left->rawDown : -1;
        case ID::LEFT_STICK_DIGITAL_LEFT:
            return left ? left->rawLeft : -1;
        case ID::RIGHT_STICK_DIGITAL_UP:
            return right ? right->rawUp : -1;
        case ID::RIGHT_STICK_DIGITAL_RIGHT:
            return right ? right->rawRight : -1;
        case ID::RIGHT_STICK_DIGITAL_DOWN:
            return right ? right->rawDown : -1;
        case ID::RIGHT_STICK_DIGITAL_LEFT:
            return right ? right->rawLeft : -1;
        default:
            return -1;
    }
}

}  // namespace flixel::input::gamepad::mappings
