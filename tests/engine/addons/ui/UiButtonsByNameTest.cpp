// The buttons, check box, radio group and list as layouts and scripts reach them by name.
#include <gtest/gtest.h>

#include "tests/engine/addons/ui/UiButtonFixture.h"
#include "tests/engine/reflect/ByNameTable.h"

using namespace bynametable;

// Brings the UI up once the shared button fixture is set up, so every row of the table runs
// against a started UI.
class UiButtonsByName : public UiButtonTest {
protected:
    void SetUp() override {
        UiButtonTest::SetUp();
        // The builder adds nothing to the screen, so a row depends only on the class it names and
        // the arguments it carries.
        startUi([](RecordingScreen&) {});
    }
};

TEST_F(UiButtonsByName, MembersReadAndWrittenThroughTheirSetters) {
    // A row names a class, a member, the operation, its arguments and the result expected. The Set
    // rows expect the written value back, so toggled set to true must give true. forceStateHandler
    // yields no value, which the empty Dynamic stands for, while getMoreString with 3 must build
    // "3 more...".
    const std::vector<Row> rows = {
        {"flixel.addons.ui.FlxUIButton", "new", Op::New, {5, 6, "OK"}, rec({{"x", 5}, {"toggled", false}})},
        {"flixel.addons.ui.FlxUIButton", "toggled", Op::Set, {true}, true},
        {"flixel.addons.ui.FlxUIButton", "up_color", Op::Set, {0xFF00FF00u}, 0xFF00FF00u},
        {"flixel.addons.ui.FlxUIButton", "mouseIsOut", Op::Get, {}, true},
        {"flixel.addons.ui.FlxUIButton", "forceStateHandler", Op::Call, {"down_button"}, Dynamic()},
        {"flixel.addons.ui.FlxUIButton", "CLICK_EVENT", Op::StaticGet, {}, "click_button"},
        {"flixel.addons.ui.FlxUISpriteButton", "up_color", Op::Get, {}, 0xFFFFFFFFu},
        {"flixel.addons.ui.FlxUITypedButton", "resize_ratio", Op::Get, {}, -1},
        {"flixel.addons.ui.FlxUICheckBox", "checked", Op::Set, {true}, true},
        {"flixel.addons.ui.FlxUICheckBox",
         "text",
         Op::Set,
         {"Mute"},
         "Mute",
         nullptr,
         {0, 0, nullptr, nullptr, "x"}},
        {"flixel.addons.ui.FlxUICheckBox", "CLICK_EVENT", Op::StaticGet, {}, "click_check_box"},
        {"flixel.addons.ui.FlxUIList", "STACK_HORIZONTAL", Op::StaticGet, {}, 0},
        {"flixel.addons.ui.FlxUIList", "getMoreString", Op::Call, {3}, "3 more..."},
        {"flixel.addons.ui.FlxUIList", "scrollIndex", Op::Set, {2}, 2},
        {"flixel.addons.ui.FlxUIRadioGroup", "CLICK_EVENT", Op::StaticGet, {}, "click_radio_group"},
    };
    runTable(rows);
}
