/*
 * Holds the button tables and label tables of a Wii remote for its three attachment states, and
 * picks among them by attachment. set_attachment() chooses the sticks and tableFor() the button
 * table, so both must treat an attachment alike. The labels live in tables of their own and are
 * reached through static methods, which lets another Wii mapping use them without an instance of
 * this class.
 */
#include "engine/input/gamepad/mappings/WiiRemoteMapping.h"

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/id/WiiRemoteID.h"

namespace flixel::input::gamepad::mappings {

namespace {
using ID = FlxGamepadInputID;
using id::WiiRemoteID;

// Tilt and pointer axes read one way only: they never report as pressed inputs.
constexpr MappingRow kRemoteRows[] = {
    {ID::A, WiiRemoteID::REMOTE_A},
    {ID::B, WiiRemoteID::REMOTE_B},
    {ID::X, WiiRemoteID::REMOTE_ONE},
    {ID::Y, WiiRemoteID::REMOTE_TWO},
    {ID::BACK, WiiRemoteID::REMOTE_MINUS},
    {ID::START, WiiRemoteID::REMOTE_PLUS},
    {ID::GUIDE, WiiRemoteID::REMOTE_HOME},
    {ID::DPAD_UP, WiiRemoteID::REMOTE_DPAD_UP},
    {ID::DPAD_DOWN, WiiRemoteID::REMOTE_DPAD_DOWN},
    {ID::DPAD_LEFT, WiiRemoteID::REMOTE_DPAD_LEFT},
    {ID::DPAD_RIGHT, WiiRemoteID::REMOTE_DPAD_RIGHT},
    {ID::TILT_PITCH, WiiRemoteID::REMOTE_TILT_PITCH, nullptr, MappingRow::TO_RAW},
    {ID::TILT_ROLL, WiiRemoteID::REMOTE_TILT_ROLL, nullptr, MappingRow::TO_RAW},
};

// The two buttons that the remote alone lacks become the left shoulder (C) and the left trigger
// (Z). The tilt rows go from logical to raw only, like those of the remote.
constexpr MappingRow kNunchukRows[] = {
    {ID::A, WiiRemoteID::NUNCHUK_A},
    {ID::B, WiiRemoteID::NUNCHUK_B},
    {ID::X, WiiRemoteID::NUNCHUK_ONE},
    {ID::Y, WiiRemoteID::NUNCHUK_TWO},
    {ID::LEFT_SHOULDER, WiiRemoteID::NUNCHUK_C},
    {ID::BACK, WiiRemoteID::NUNCHUK_MINUS},
    {ID::START, WiiRemoteID::NUNCHUK_PLUS},
    {ID::GUIDE, WiiRemoteID::NUNCHUK_HOME},
    {ID::DPAD_UP, WiiRemoteID::NUNCHUK_DPAD_UP},
    {ID::DPAD_DOWN, WiiRemoteID::NUNCHUK_DPAD_DOWN},
    {ID::DPAD_LEFT, WiiRemoteID::NUNCHUK_DPAD_LEFT},
    {ID::DPAD_RIGHT, WiiRemoteID::NUNCHUK_DPAD_RIGHT},
    {ID::LEFT_TRIGGER, WiiRemoteID::NUNCHUK_Z},
    {ID::TILT_PITCH, WiiRemoteID::NUNCHUK_TILT_PITCH, nullptr, MappingRow::TO_RAW},
    {ID::TILT_ROLL, WiiRemoteID::NUNCHUK_TILT_ROLL, nullptr, MappingRow::TO_RAW},
};

// The lettered buttons cross over, and ZL and ZR act as shoulders while L and R act as triggers.
// kClassicLabels repeats this pairing by name, so a row changed here needs its label changed
// there.
constexpr MappingRow kClassicRows[] = {
    {ID::A, WiiRemoteID::CLASSIC_B},
    {ID::B, WiiRemoteID::CLASSIC_A},
    {ID::X, WiiRemoteID::CLASSIC_Y},
    {ID::Y, WiiRemoteID::CLASSIC_X},
    {ID::LEFT_SHOULDER, WiiRemoteID::CLASSIC_ZL},
    {ID::RIGHT_SHOULDER, WiiRemoteID::CLASSIC_ZR},
    {ID::BACK, WiiRemoteID::CLASSIC_SELECT},
    {ID::START, WiiRemoteID::CLASSIC_START},
    {ID::GUIDE, WiiRemoteID::CLASSIC_HOME},
    {ID::DPAD_UP, WiiRemoteID::CLASSIC_DPAD_UP},
    {ID::DPAD_DOWN, WiiRemoteID::CLASSIC_DPAD_DOWN},
    {ID::DPAD_LEFT, WiiRemoteID::CLASSIC_DPAD_LEFT},
    {ID::DPAD_RIGHT, WiiRemoteID::CLASSIC_DPAD_RIGHT},
    {ID::LEFT_TRIGGER, WiiRemoteID::CLASSIC_L},
    {ID::RIGHT_TRIGGER, WiiRemoteID::CLASSIC_R},
    {ID::EXTRA_0, WiiRemoteID::CLASSIC_ONE},
    {ID::EXTRA_1, WiiRemoteID::CLASSIC_TWO},
};

// The remote alone reads its d-pad through a stick record of its own and maps no stick direction.
const MappingTable kRemote{kRemoteRows};
// The empty braces leave the control rows empty; no right stick is named, which matches the null
// that set_attachment() assigns for a nunchuk.
const MappingTable kNunchuk{kNunchukRows, {}, &WiiRemoteID::LEFT_ANALOG_STICK};
const MappingTable kClassic{
    kClassicRows, {}, &WiiRemoteID::LEFT_ANALOG_STICK, &WiiRemoteID::RIGHT_ANALOG_STICK};

// The labels of each attachment, shared with the Mayflash model.
constexpr MappingRow kRemoteLabels[] = {
    {ID::X, -1, "1"},        {ID::Y, -1, "2"},        {ID::BACK, -1, "minus"},
    {ID::START, -1, "plus"}, {ID::GUIDE, -1, "home"},
};
// Minus, plus and home are absent because getWiiInputLabel() answers them before it searches this
// table.
constexpr MappingRow kNunchukLabels[] = {
    {ID::X, -1, "1"},
    {ID::Y, -1, "2"},
    {ID::LEFT_SHOULDER, -1, "c"},
    {ID::LEFT_TRIGGER, -1, "z"},
};
// Each label names the physical button behind the logical id: ID::A is mapped to CLASSIC_B, so its
// label is "b".
constexpr MappingRow kClassicLabels[] = {
    {ID::A, -1, "b"},
    {ID::B, -1, "a"},
    {ID::X, -1, "y"},
    {ID::Y, -1, "x"},
    {ID::LEFT_SHOULDER, -1, "zl"},
    {ID::RIGHT_SHOULDER, -1, "zr"},
    {ID::LEFT_TRIGGER, -1, "l"},
    {ID::RIGHT_TRIGGER, -1, "r"},
    {ID::EXTRA_0, -1, "1"},
    {ID::EXTRA_1, -1, "2"},
};

// Returns the label of the first row with this id, or no value when no row matches. The raw id of
// -1 in the label rows plays no part. A row needs a label to be used here, since the string is
// built from it without a null check.
std::optional<std::string> label(std::span<const MappingRow> rows, int32_t id) {
    for (const MappingRow& row : rows)
        if (row.id == id) return row.label;
    return std::nullopt;
}
}  // namespace

// The sticks are left out because they depend on the attachment; set_attachment() assigns them.
void WiiRemoteMapping::initValues() {
    supportsMotion = true;
    supportsPointer = false;
}

// With no attachment the d-pad serves as the left stick and there is no right stick. A nunchuk
// gives a left stick only, and the classic controller gives both. The sticks are assigned before
// the base call, so they are already in place when it runs.
FlxGamepadAttachment WiiRemoteMapping::set_attachment(FlxGamepadAttachment value) {
    leftStick =
        value == FlxGamepadAttachment::NONE ? WiiRemoteID::REMOTE_DPAD : WiiRemoteID::LEFT_ANALOG_STICK;
    rightStick =
        value == FlxGamepadAttachment::WII_CLASSIC_CONTROLLER ? WiiRemoteID::RIGHT_ANALOG_STICK : nullptr;
    return FlxGamepadMapping::set_attachment(value);
}

// Any value other than the nunchuk and the classic controller ends at the remote's table, so the
// returned reference is valid for every input.
const MappingTable& WiiRemoteMapping::tableFor(FlxGamepadAttachment value) const {
    switch (value) {
        case FlxGamepadAttachment::WII_NUNCHUCK:
            return kNunchuk;
        case FlxGamepadAttachment::WII_CLASSIC_CONTROLLER:
            return kClassic;
        case FlxGamepadAttachment::NONE:
            break;
    }
    return kRemote;
}

bool WiiRemoteMapping::isAxisFlipped(int32_t axisID) const {
    return axisID == 4;
}

// The answer depends on the attachment: axis 2 counts as motion for the remote alone or with a
// nunchuk, but not for the classic controller.
bool WiiRemoteMapping::isAxisForMotion(int32_t axisID) const {
    if (attachment == FlxGamepadAttachment::WII_CLASSIC_CONTROLLER) return false;
    return axisID == 2 || axisID == 3;
}

// The three fixed names are tested first, so START with a nunchuk gives "plus" although
// kNunchukLabels has no row for it. Other ids go on to the table of the given attachment, which is
// a parameter here because the method is static.
std::optional<std::string> WiiRemoteMapping::getWiiInputLabel(int32_t id, FlxGamepadAttachment attachment) {
    switch (id) {
        case ID::BACK:
            return "minus";
        case ID::START:
            return "plus";
        case ID::GUIDE:
            return "home";
        default:
            break;
    }
    switch (attachment) {
        case FlxGamepadAttachment::WII_NUNCHUCK:
            return getLabelNunchuk(id);
        case FlxGamepadAttachment::WII_CLASSIC_CONTROLLER:
            return getLabelClassicController(id);
        case FlxGamepadAttachment::NONE:
            return getLabelDefault(id);
    }
    // Reached only if the value is none of the three enumerators handled above.
    return std::nullopt;
}

std::optional<std::string> WiiRemoteMapping::getLabelNunchuk(int32_t id) {
    return label(kNunchukLabels, id);
}
std::optional<std::string> WiiRemoteMapping::getLabelClassicController(int32_t id) {
    return label(kClassicLabels, id);
}
// This table does hold minus, plus and home, so a direct call finds them; the nunchuk and classic
// lookups return no value for those ids.
std::optional<std::string> WiiRemoteMapping::getLabelDefault(int32_t id) {
    return label(kRemoteLabels, id);
}

}  // namespace flixel::input::gamepad::mappings
