/*
 * Pins the tables that translate between logical gamepad ids, raw control ids and printed labels
 * for the controller models. A table test creates a mapping, sends its rows through expectRows and
 * then checks the exceptions one by one, such as ids that translate in one direction only. The Wii
 * remote mappings change their tables with the attachment, so those tests switch attachments on
 * one object and their order matters. The last tests cover the names of ids, the stick records and
 * the numeric values of enums.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/id/MayflashWiiRemoteID.h"
#include "engine/input/gamepad/id/PS4ID.h"
#include "engine/input/gamepad/id/WiiRemoteID.h"
#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"
#include "engine/input/gamepad/mappings/MayflashWiiRemoteMapping.h"
#include "engine/input/gamepad/mappings/WiiRemoteMapping.h"

using namespace flixel::input::gamepad;
using mappings::FlxGamepadMapping;
using ID = FlxGamepadInputID;

namespace {

// One expected table entry. A raw value of -1 means that the id has no control, but it may still
// have a label: the Vita triggers are -1 and yet labelled "l2" and "r2".
struct Row {
    int32_t id;
    int32_t raw;
    const char* label;  // nullptr: no label
};

// Every row: getRawID(id) == raw, getID(raw) == id (when bothWays), getInputLabel(id) == label.
void expectRows(const FlxGamepadMapping& m, const std::vector<Row>& rows, const std::string& what,
                bool bothWays = true) {
    for (const Row& r : rows) {
        // Adds the table and the id to failure messages, since all rows share the same assertions.
        SCOPED_TRACE(what + " id " + std::to_string(r.id));
        EXPECT_EQ(m.getRawID(r.id), r.raw);
        // Many ids can share -1, so it has no single way back and the reverse lookup is left out
        // for it.
        if (bothWays && r.raw != -1) {
            EXPECT_EQ(m.getID(r.raw), r.id);
        }
        auto label = m.getInputLabel(r.id);
        if (r.label) {
            // ASSERT leaves expectRows when the label is missing, so the next line never reads an
            // empty optional. The remaining rows are then not checked, but the calling test goes
            // on.
            ASSERT_TRUE(label.has_value());
            EXPECT_EQ(*label, r.label);
        } else {
            // The streamed part is evaluated only on failure, when a label is present, so the
            // dereference is valid.
            EXPECT_FALSE(label.has_value()) << *label;
        }
    }
}

std::shared_ptr<FlxGamepadMapping> mappingFor(FlxGamepadModel model) {
    return FlxGamepad::createMappingForModel(model);
}

// The stick-direction rows every model shares in shape: up, right, down, left of each stick.
std::vector<Row> sticks(int32_t lu, int32_t ld, int32_t ll, int32_t lr, int32_t ru, int32_t rd, int32_t rl,
                        int32_t rr) {
    // The parameters run up, down, left, right, but the rows run up, right, down, left. With
    // sticks(21, 22, 23, 24, ...) the left stick's right direction therefore gets 24 and its down
    // direction 22.
    return {{ID::LEFT_STICK_DIGITAL_UP, lu, "ls-up"},      {ID::LEFT_STICK_DIGITAL_RIGHT, lr, "ls-right"},
            {ID::LEFT_STICK_DIGITAL_DOWN, ld, "ls-down"},  {ID::LEFT_STICK_DIGITAL_LEFT, ll, "ls-left"},
            {ID::RIGHT_STICK_DIGITAL_UP, ru, "rs-up"},     {ID::RIGHT_STICK_DIGITAL_RIGHT, rr, "rs-right"},
            {ID::RIGHT_STICK_DIGITAL_DOWN, rd, "rs-down"}, {ID::RIGHT_STICK_DIGITAL_LEFT, rl, "rs-left"}};
}

// The left operand is taken by value and extended, so the caller's tables stay unchanged. A bare
// brace list cannot be an operand of +, which is why the callers spell out std::vector<Row> on the
// left.
std::vector<Row> operator+(std::vector<Row> a, const std::vector<Row>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Ids no model of the fixed tables maps.
const std::vector<int32_t> kNeverMapped = {ID::ANY,
                                           ID::NONE,
                                           ID::LEFT_ANALOG_STICK,
                                           ID::RIGHT_ANALOG_STICK,
                                           ID::DPAD,
                                           ID::LEFT_TRIGGER_BUTTON,
                                           ID::RIGHT_TRIGGER_BUTTON,
                                           ID::TILT_PITCH,
                                           ID::TILT_ROLL,
                                           ID::POINTER_X,
                                           ID::POINTER_Y,
                                           ID::EXTRA_1,
                                           ID::EXTRA_2,
                                           ID::EXTRA_3};

}  // namespace

TEST(FlxGamepadMappingTest, BaseMappingMapsNothing) {
    auto m = FlxGamepadMapping::create<FlxGamepadMapping>();
    EXPECT_EQ(m->attachment, FlxGamepadAttachment::NONE);
    // A mapping without sticks holds null here, so code that reads a stick record has to test it
    // first.
    EXPECT_EQ(m->leftStick, nullptr);
    EXPECT_EQ(m->rightStick, nullptr);
    // The same numbers are tried as logical and as raw ids. 41 is the highest id with a name.
    for (int32_t id = -2; id <= 41; ++id) {
        EXPECT_EQ(m->getRawID(id), -1);
        EXPECT_EQ(m->getID(id), ID::NONE);
        EXPECT_FALSE(m->getInputLabel(id).has_value());
    }
    EXPECT_EQ(m->getAnalogStick(ID::LEFT_ANALOG_STICK), nullptr);
}

TEST(FlxGamepadMappingTest, XInputAndUnknownTables) {
    const std::vector<Row> rows = std::vector<Row>{{ID::A, 6, "a"},
                                                   {ID::B, 7, "b"},
                                                   {ID::X, 8, "x"},
                                                   {ID::Y, 9, "y"},
                                                   {ID::LEFT_SHOULDER, 15, "lb"},
                                                   {ID::RIGHT_SHOULDER, 16, "rb"},
                                                   {ID::BACK, 10, "back"},
                                                   {ID::START, 12, "start"},
                                                   {ID::LEFT_STICK_CLICK, 13, "ls-click"},
                                                   {ID::RIGHT_STICK_CLICK, 14, "rs-click"},
                                                   {ID::GUIDE, -1, nullptr},
                                                   {ID::DPAD_UP, 17, "up"},
                                                   {ID::DPAD_DOWN, 18, "down"},
                                                   {ID::DPAD_LEFT, 19, "left"},
                                                   {ID::DPAD_RIGHT, 20, "right"},
                                                   {ID::LEFT_TRIGGER, 4, "lt"},
                                                   {ID::RIGHT_TRIGGER, 5, "rt"},
                                                   {ID::EXTRA_0, -1, nullptr}} +
                                  sticks(21, 22, 23, 24, 25, 26, 27, 28);
    // Unrecognised pads use the same table as XInput, so one set of rows serves both models.
    for (auto model : {FlxGamepadModel::XINPUT, FlxGamepadModel::UNKNOWN}) {
        auto m = mappingFor(model);
        expectRows(*m, rows, toString(model));
        for (int32_t id : kNeverMapped) EXPECT_EQ(m->getRawID(id), -1) << id;
        // -1 is "no raw id", never the guide button.
        EXPECT_EQ(m->getID(-1), ID::NONE);
        // A raw id outside the table gives NONE and is not an error.
        EXPECT_EQ(m->getID(1000), ID::NONE);
        // Besides the direction ids, a stick record carries its axis numbers: the left x axis is 0
        // and the right y axis is 3.
        EXPECT_EQ(m->leftStick->x, 0);
        EXPECT_EQ(m->rightStick->y, 3);
    }
}

TEST(FlxGamepadMappingTest, PS4PSVitaAndMFiTables) {
    auto ps4 = mappingFor(FlxGamepadModel::PS4);
    // The stick directions start at 22 here but at 21 for XInput, so raw stick ids cannot be
    // carried over from one model to another.
    expectRows(*ps4,
               std::vector<Row>{{ID::A, 6, "x"},
                                {ID::B, 7, "circle"},
                                {ID::X, 8, "square"},
                                {ID::Y, 9, "triangle"},
                                {ID::LEFT_SHOULDER, 15, "l1"},
                                {ID::RIGHT_SHOULDER, 16, "r1"},
                                {ID::BACK, 10, "share"},
                                {ID::START, 12, "options"},
                                {ID::LEFT_STICK_CLICK, 13, "ls-click"},
                                {ID::RIGHT_STICK_CLICK, 14, "rs-click"},
                                {ID::GUIDE, 11, "ps"},
                                {ID::DPAD_UP, 17, "up"},
                                {ID::DPAD_RIGHT, 20, "right"}} +
                   sticks(22, 23, 24, 25, 26, 27, 28, 29),
               "ps4");
    // Triggers map one way only; the touchpad click has no logical id.
    EXPECT_EQ(ps4->getRawID(ID::LEFT_TRIGGER), 4);
    EXPECT_EQ(ps4->getRawID(ID::RIGHT_TRIGGER), 5);
    EXPECT_EQ(ps4->getID(4), ID::NONE);
    EXPECT_EQ(ps4->getID(5), ID::NONE);
    // Labels are looked up by logical id, so the trigger has one even though raw id 4 does not
    // lead back to it.
    EXPECT_EQ(*ps4->getInputLabel(ID::LEFT_TRIGGER), "l2");
    EXPECT_EQ(ps4->getID(id::PS4ID::TOUCHPAD_CLICK), ID::NONE);
    EXPECT_TRUE(ps4->supportsMotion);
    EXPECT_TRUE(ps4->supportsPointer);
    // Support for motion does not mean that a tilt axis is mapped: the flag is true while
    // TILT_PITCH has no raw id, so the flag alone is not enough to read a tilt.
    EXPECT_EQ(ps4->getRawID(ID::TILT_PITCH), -1);

    auto vita = mappingFor(FlxGamepadModel::PSVITA);
    expectRows(*vita,
               std::vector<Row>{{ID::A, 6, "x"},
                                {ID::BACK, 10, "select"},
                                {ID::START, 12, "start"},
                                {ID::LEFT_SHOULDER, 15, "l1"},
                                {ID::GUIDE, -1, nullptr},
                                {ID::LEFT_STICK_CLICK, -1, nullptr},
                                {ID::LEFT_TRIGGER, -1, "l2"},
                                {ID::RIGHT_TRIGGER, -1, "r2"}} +
                   sticks(21, 22, 23, 24, 25, 26, 27, 28),
               "vita");
    // Flipping is decided per axis number: 1 and 3 are reversed on this model, 0 and 2 are not.
    EXPECT_TRUE(vita->isAxisFlipped(1));
    EXPECT_TRUE(vita->isAxisFlipped(3));
    EXPECT_FALSE(vita->isAxisFlipped(0));
    EXPECT_FALSE(vita->isAxisFlipped(2));

    auto mfi = mappingFor(FlxGamepadModel::MFI);
    expectRows(*mfi,
               std::vector<Row>{{ID::A, 6, "a"}, {ID::GUIDE, 11, "guide"}, {ID::LEFT_SHOULDER, 15, "lb"}} +
                   sticks(21, 22, 23, 24, 25, 26, 27, 28),
               "mfi");
    EXPECT_EQ(mfi->getRawID(ID::LEFT_TRIGGER), 4);
    EXPECT_EQ(mfi->getID(4), ID::NONE);
    // Raw ids 6 to 20 translate back exactly as on PS4; 15, for example, is LEFT_SHOULDER on both.
    // The range ends at 20 because the stick directions differ after that, with left stick up at
    // 21 here and at 22 on PS4.
    for (int32_t raw = 6; raw <= 20; ++raw) EXPECT_EQ(mfi->getID(raw), ps4->getID(raw)) << raw;
}

TEST(FlxGamepadMappingTest, LogitechAndOUYATables) {
    auto logitech = mappingFor(FlxGamepadModel::LOGITECH);
    // The digit labels are one above the raw id: raw 1 is "2" and raw 9 is "10". GUIDE has the raw
    // id -5 and must translate both ways, so a missing control has to be recognised by -1 exactly
    // and not by a negative sign. Unlike on PS4, the triggers also translate back.
    expectRows(*logitech,
               std::vector<Row>{{ID::A, 1, "2"},
                                {ID::B, 2, "3"},
                                {ID::X, 0, "1"},
                                {ID::Y, 3, "4"},
                                {ID::LEFT_SHOULDER, 4, "5"},
                                {ID::RIGHT_SHOULDER, 5, "6"},
                                {ID::BACK, 8, "9"},
                                {ID::START, 9, "10"},
                                {ID::LEFT_STICK_CLICK, 10, "ls-click"},
                                {ID::GUIDE, -5, "logitech"},
                                {ID::DPAD_UP, 16, "up"},
                                {ID::DPAD_RIGHT, 19, "right"},
                                {ID::LEFT_TRIGGER, 6, "7"},
                                {ID::RIGHT_TRIGGER, 7, "8"}} +
                   sticks(24, 25, 26, 27, 28, 29, 30, 31),
               "logitech");

    auto ouya = mappingFor(FlxGamepadModel::OUYA);
    // A label does not tell the logical id: "a" is printed on the button that maps to B. The raw
    // id of GUIDE, 16777234, lies far from the others, so raw ids cannot be used as indices into a
    // small array.
    expectRows(*ouya,
               std::vector<Row>{{ID::A, 6, "o"},
                                {ID::B, 7, "a"},
                                {ID::X, 8, "u"},
                                {ID::Y, 9, "y"},
                                {ID::GUIDE, 16777234, "home"},
                                {ID::BACK, -1, nullptr},
                                {ID::START, -1, nullptr},
                                {ID::LEFT_TRIGGER, 4, "lt"}} +
                   sticks(23, 24, 25, 26, 27, 28, 29, 30),
               "ouya");
}

TEST(FlxGamepadMappingTest, SwitchTables) {
    auto pro = mappingFor(FlxGamepadModel::SWITCH_PRO);
    // The face labels are swapped in pairs against the logical ids: A is "b", B is "a", X is "y"
    // and Y is "x". The capture button takes raw id 21, so the stick directions begin at 22.
    expectRows(*pro,
               std::vector<Row>{{ID::A, 6, "b"},
                                {ID::B, 7, "a"},
                                {ID::X, 8, "y"},
                                {ID::Y, 9, "x"},
                                {ID::LEFT_SHOULDER, 15, "l"},
                                {ID::BACK, 10, "minus"},
                                {ID::START, 12, "plus"},
                                {ID::GUIDE, 11, "home"},
                                {ID::LEFT_TRIGGER, 4, "zl"},
                                {ID::RIGHT_TRIGGER, 5, "zr"},
                                {ID::EXTRA_0, 21, "capture"}} +
                   sticks(22, 23, 24, 25, 26, 27, 28, 29),
               "pro");
    // As on PS4, motion is supported while the tilt ids stay unmapped.
    EXPECT_TRUE(pro->supportsMotion);
    EXPECT_EQ(pro->getRawID(ID::TILT_PITCH), -1);

    // Shared by both Joy-Con halves. Each has one stick, which is reported as the left stick even
    // on the right half, and neither maps the right stick directions or DPAD_UP.
    const std::vector<Row> leftStickOnly = {
        {ID::LEFT_STICK_DIGITAL_UP, 22, "ls-up"},     {ID::LEFT_STICK_DIGITAL_RIGHT, 25, "ls-right"},
        {ID::LEFT_STICK_DIGITAL_DOWN, 23, "ls-down"}, {ID::LEFT_STICK_DIGITAL_LEFT, 24, "ls-left"},
        {ID::RIGHT_STICK_DIGITAL_UP, -1, nullptr},    {ID::DPAD_UP, -1, nullptr}};
    auto left = mappingFor(FlxGamepadModel::SWITCH_JOYCON_LEFT);
    // Raw id 10 is BACK on the Pro controller but EXTRA_0 here, and "minus" has moved from BACK to
    // START. Meanings cannot be taken over from the Pro table.
    expectRows(*left,
               std::vector<Row>{{ID::A, 6, "down"},
                                {ID::B, 7, "right"},
                                {ID::X, 8, "left"},
                                {ID::Y, 9, "up"},
                                {ID::LEFT_SHOULDER, 15, "sl"},
                                {ID::START, 12, "minus"},
                                {ID::LEFT_TRIGGER, 4, "zl"},
                                {ID::EXTRA_0, 10, "l"},
                                {ID::BACK, -1, nullptr}} +
                   leftStickOnly,
               "joycon left");
    // Raw id 21, the capture button of the Pro controller, is a gap here; the stick directions
    // still begin at 22.
    EXPECT_EQ(left->getID(21), ID::NONE);
    EXPECT_EQ(left->rightStick, nullptr);
    // The getter passes the missing stick on as null and does not fall back to the left one.
    EXPECT_EQ(left->getAnalogStick(ID::RIGHT_ANALOG_STICK), nullptr);

    auto right = mappingFor(FlxGamepadModel::SWITCH_JOYCON_RIGHT);
    // Both halves use raw ids 6 to 9 for their face buttons, but the labels differ: 6 is "down" on
    // the left half and "a" on the right. Each half maps only its own trigger, 4 on the left and 5
    // on the right.
    expectRows(*right,
               std::vector<Row>{{ID::A, 6, "a"},
                                {ID::B, 7, "x"},
                                {ID::X, 8, "b"},
                                {ID::Y, 9, "y"},
                                {ID::LEFT_STICK_CLICK, 13, "ls-click"},
                                {ID::GUIDE, 11, "home"},
                                {ID::RIGHT_TRIGGER, 5, "zr"},
                                {ID::EXTRA_0, 10, "r"},
                                {ID::LEFT_TRIGGER, -1, nullptr}} +
                   leftStickOnly,
               "joycon right");
}

TEST(FlxGamepadMappingTest, WiiRemoteFollowsItsAttachment) {
    auto wii = FlxGamepadMapping::create<mappings::WiiRemoteMapping>();
    EXPECT_EQ(wii->attachment, FlxGamepadAttachment::NONE);
    EXPECT_EQ(wii->leftStick, nullptr);
    EXPECT_TRUE(wii->supportsMotion);
    EXPECT_EQ(wii->getRawID(ID::DPAD_UP), 22);
    expectRows(*wii,
               {{ID::A, 11, "a"},
                {ID::B, 12, "b"},
                {ID::X, 9, "1"},
                {ID::Y, 10, "2"},
                {ID::BACK, 14, "minus"},
                {ID::START, 13, "plus"},
                {ID::GUIDE, 15, "home"},
                {ID::DPAD_DOWN, 23, "down"},
                {ID::LEFT_TRIGGER, -1, nullptr},
                {ID::LEFT_STICK_DIGITAL_UP, -1, nullptr}},
               "remote");
    EXPECT_EQ(wii->getRawID(ID::TILT_PITCH), 2);
    // The tilt axis maps one way only, so raw id 2 does not lead back to TILT_PITCH.
    EXPECT_EQ(wii->getID(2), ID::NONE);
    // Raw id 28 becomes left stick up once the nunchuk is attached; on the bare remote it means
    // nothing.
    EXPECT_EQ(wii->getID(28), ID::NONE);
    // Setting the attachment that is already stored still has an effect: it fills in the stick
    // record, which was null after create().
    wii->set_attachment(FlxGamepadAttachment::NONE);
    EXPECT_EQ(wii->leftStick, id::WiiRemoteID::REMOTE_DPAD);
    // The bare remote puts its dpad in the place of the left stick, and the record is marked as
    // digital only.
    EXPECT_EQ(wii->leftStick->mode, FlxAnalogToDigitalMode::ONLY_DIGITAL);
    EXPECT_TRUE(wii->isAxisForMotion(2));

    wii->set_attachment(FlxGamepadAttachment::WII_NUNCHUCK);
    // The same logical button gets a new raw id with the attachment: A moves from 11 to 9 and X
    // from 9 to 13. Raw ids kept from before the switch are therefore stale, and 9 would now mean
    // another button.
    expectRows(*wii,
               {{ID::A, 9, "a"},
                {ID::X, 13, "1"},
                {ID::LEFT_SHOULDER, 11, "c"},
                {ID::BACK, 16, "minus"},
                {ID::GUIDE, 17, "home"},
                {ID::DPAD_UP, 5, "up"},
                {ID::LEFT_TRIGGER, 12, "z"},
                {ID::LEFT_STICK_DIGITAL_UP, 28, "ls-up"},
                {ID::LEFT_STICK_DIGITAL_RIGHT, 31, "ls-right"},
                {ID::RIGHT_STICK_DIGITAL_UP, -1, nullptr}},
               "nunchuk");
    // Pitch moves from axis 2 to axis 3, and axis 2 now carries roll.
    EXPECT_EQ(wii->getRawID(ID::TILT_PITCH), 3);
    EXPECT_EQ(wii->getRawID(ID::TILT_ROLL), 2);
    EXPECT_TRUE(wii->isAxisForMotion(3));

    wii->set_attachment(FlxGamepadAttachment::WII_CLASSIC_CONTROLLER);
    // The buttons "1" and "2", which were X and Y on the bare remote, become EXTRA_0 and EXTRA_1
    // here. LEFT_SHOULDER is "zl" and LEFT_TRIGGER is "l", the reverse of the Switch Pro table.
    expectRows(*wii,
               {{ID::A, 10, "b"},
                {ID::B, 9, "a"},
                {ID::X, 11, "y"},
                {ID::Y, 12, "x"},
                {ID::LEFT_SHOULDER, 15, "zl"},
                {ID::BACK, 18, "minus"},
                {ID::LEFT_TRIGGER, 13, "l"},
                {ID::EXTRA_0, 20, "1"},
                {ID::EXTRA_1, 21, "2"},
                {ID::RIGHT_STICK_DIGITAL_UP, 32, "rs-up"},
                {ID::RIGHT_STICK_DIGITAL_LEFT, 34, "rs-left"}},
               "classic");
    // Motion and flipping follow the attachment too: axis 2 carried motion on the bare remote and
    // does not here.
    EXPECT_FALSE(wii->isAxisForMotion(2));
    EXPECT_TRUE(wii->isAxisFlipped(4));
    EXPECT_FALSE(wii->isAxisFlipped(1));

    // Back to the nunchuk: the right stick goes away again.
    wii->set_attachment(FlxGamepadAttachment::WII_NUNCHUCK);
    EXPECT_EQ(wii->rightStick, nullptr);
    EXPECT_EQ(wii->getRawID(ID::RIGHT_STICK_DIGITAL_UP), -1);
    EXPECT_EQ(mappings::WiiRemoteMapping::getLabelDefault(ID::BACK), "minus");
    // The nunchuk function has no entry for BACK, yet the attached nunchuk reported "minus" above.
    // An empty result from it therefore does not mean that the button is unlabelled.
    EXPECT_FALSE(mappings::WiiRemoteMapping::getLabelNunchuk(ID::BACK).has_value());
}

TEST(FlxGamepadMappingTest, MayflashWiiRemoteTables) {
    auto may = FlxGamepadMapping::create<mappings::MayflashWiiRemoteMapping>(
        FlxGamepadAttachment::WII_CLASSIC_CONTROLLER);
    EXPECT_TRUE(may->supportsPointer);
    // The remote mapping above supports motion, but this one for the adapter does not.
    EXPECT_FALSE(may->supportsMotion);
    // The attachment given at construction is in place before the tables are first read.
    EXPECT_EQ(may->rightStick, id::MayflashWiiRemoteID::RIGHT_ANALOG_STICK);
    // EXTRA_0 and EXTRA_1 have labels but no raw id, so a label is no proof that the control can
    // be read.
    expectRows(*may,
               {{ID::A, 10, "b"},
                {ID::B, 11, "a"},
                {ID::LEFT_TRIGGER, 12, "l"},
                {ID::EXTRA_0, -1, "1"},
                {ID::EXTRA_1, -1, "2"},
                {ID::LEFT_STICK_DIGITAL_UP, 26, "ls-up"}},
               "mayflash classic");
    // Both sticks share their direction ids; the left stick wins the reverse lookup.
    EXPECT_EQ(may->getRawID(ID::RIGHT_STICK_DIGITAL_UP), 26);
    EXPECT_EQ(may->getID(26), ID::LEFT_STICK_DIGITAL_UP);
    // Two ids of this table store -1, so a reverse search that did not single out -1 could return
    // EXTRA_0 in place of NONE.
    EXPECT_EQ(may->getID(-1), ID::NONE);
    // The remote mapping flips axis 4 with this same attachment; the adapter's mapping does not.
    EXPECT_FALSE(may->isAxisFlipped(4));
    EXPECT_FALSE(may->isAxisForMotion(2));

    may->set_attachment(FlxGamepadAttachment::WII_NUNCHUCK);
    EXPECT_EQ(may->getRawID(ID::POINTER_X), 2);
    // Pointer axes map one way only, as the tilt axes of the remote mapping do.
    EXPECT_EQ(may->getID(2), ID::NONE);
    EXPECT_EQ(*may->getInputLabel(ID::GUIDE), "home");
}

TEST(FlxGamepadMappingTest, StickRecordsAreSharedByAModel) {
    auto a = mappingFor(FlxGamepadModel::PS4);
    auto b = mappingFor(FlxGamepadModel::PS4);
    // The two mappings refer to the same record and not to equal copies, so a change made to it
    // would reach every PS4 mapping that uses it.
    EXPECT_EQ(a->leftStick, b->leftStick);
    EXPECT_EQ(a->leftStick, id::PS4ID::LEFT_ANALOG_STICK);
    // Only ids that stand for a whole stick have a record; a single direction or the dpad gives
    // null.
    EXPECT_EQ(a->getAnalogStick(ID::LEFT_STICK_DIGITAL_UP), nullptr);
    EXPECT_EQ(a->getAnalogStick(ID::DPAD), nullptr);
}

TEST(FlxGamepadInputIDTest, NamesConvertBothWays) {
    // Names are compared without regard to case but are otherwise exact: a leading space or a
    // hyphen in place of the underscore gives NONE. As "none" gives NONE too, the result does not
    // tell an unknown name from that one.
    EXPECT_EQ(FlxGamepadInputID::fromString("any"), ID::ANY);
    EXPECT_EQ(FlxGamepadInputID::fromString("none"), ID::NONE);
    EXPECT_EQ(FlxGamepadInputID::fromString(""), ID::NONE);
    EXPECT_EQ(FlxGamepadInputID::fromString("Extra_3"), ID::EXTRA_3);
    EXPECT_EQ(FlxGamepadInputID::fromString("EXTRA_4"), ID::NONE);
    EXPECT_EQ(FlxGamepadInputID::fromString("dPad_Left"), ID::DPAD_LEFT);
    EXPECT_EQ(FlxGamepadInputID::fromString(" DPAD_LEFT"), ID::NONE);
    EXPECT_EQ(FlxGamepadInputID::fromString("DPAD-LEFT"), ID::NONE);
    EXPECT_FALSE(FlxGamepadInputID::toString(ID::NONE).has_value());
    // 22 is a gap inside the range of ids, and 42 lies just past its end. Both have no name.
    EXPECT_FALSE(FlxGamepadInputID::toString(22).has_value());
    EXPECT_FALSE(FlxGamepadInputID::toString(42).has_value());
    EXPECT_EQ(FlxGamepadInputID::toString(ID::ANY), "ANY");
    EXPECT_EQ(FlxGamepadInputID::toString(41), "RIGHT_STICK_DIGITAL_LEFT");
    int named = 0;
    // The loop covers 46 numbers, of which 39 have a name; the other seven, 22 and 42 among them,
    // are skipped.
    for (int32_t id = -3; id <= 42; ++id) {
        auto name = FlxGamepadInputID::toString(id);
        if (!name) continue;
        ++named;
        EXPECT_EQ(FlxGamepadInputID::fromString(*name), id) << *name;
    }
    // Without this count the loop would also pass if toString() returned nothing at all. It has to
    // be adjusted when an id with a name is added within the range.
    EXPECT_EQ(named, 39);
}

TEST(FlxGamepadAnalogStickTest, SettingsReplaceOnlyWhatTheyGive) {
    FlxGamepadAnalogStick plain(0, 1);
    EXPECT_EQ(plain.rawUp, -1);
    EXPECT_EQ(plain.rawRight, -1);
    EXPECT_EQ(plain.digitalThreshold, 0.5);
    EXPECT_EQ(plain.mode, FlxAnalogToDigitalMode::BOTH);
    // Fields left unset in the settings keep the stick's defaults: -1 for a direction, 0.5 for the
    // threshold and BOTH for the mode.
    FlxGamepadAnalogStick::Settings s;
    s.up = 7;
    FlxGamepadAnalogStick upOnly(2, 3, s);
    EXPECT_EQ(upOnly.rawUp, 7);
    EXPECT_EQ(upOnly.rawDown, -1);
    EXPECT_EQ(upOnly.digitalThreshold, 0.5);
    EXPECT_EQ(upOnly.toString(),
              "(x: 2 | y: 3 | rawUp: 7 | rawDown: -1 | rawLeft: -1 | rawRight: -1 | "
              "digitalThreshold: 0.5 | mode: BOTH)");
    // The numbers behind the enumerators are fixed here, so reordering an enum without keeping its
    // values makes this test fail.
    EXPECT_EQ(static_cast<int>(FlxGamepadModel::XINPUT), 4);
    EXPECT_EQ(static_cast<int>(FlxGamepadModel::UNKNOWN), 11);
    EXPECT_EQ(static_cast<int>(FlxGamepadAttachment::NONE), 2);
    EXPECT_EQ(static_cast<int>(FlxAnalogToDigitalMode::ONLY_ANALOG), 2);
    EXPECT_EQ(static_cast<int>(FlxGamepadDeadZoneMode::CIRCULAR), 1);
}
