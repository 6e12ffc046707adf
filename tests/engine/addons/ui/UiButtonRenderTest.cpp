// What the player sees of buttons, check boxes, radio groups and lists: drawn by a real game on a
// headless window with real pointer events, and read back. The fixture's pictures are flat
// colours, one per state frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/addons/ui/FlxUIButton.h"
#include "engine/addons/ui/FlxUICheckBox.h"
#include "engine/addons/ui/FlxUIList.h"
#include "engine/addons/ui/FlxUIRadioGroup.h"
#include "tests/engine/addons/ui/UiButtonFixture.h"

using namespace flixel;
using flixel::addons::ui::FlxUIButton;
using flixel::addons::ui::FlxUICheckBox;
using flixel::addons::ui::FlxUIList;
using flixel::addons::ui::FlxUIRadioGroup;

class UiButtonRender : public UiButtonTest {
protected:
    // Each pointer step gets its own frame, so the game sees hovering, pressing and releasing one
    // after another. The pointer is left on the widget, which therefore shows its hover frame
    // afterwards.
    void click(int x, int y) {
        move(x, y);
        frame();
        press(x, y);
        frame();
        release(x, y);
        frame();
    }
};

TEST_F(UiButtonRender, DefaultSkinShowsEachState) {
    std::shared_ptr<FlxUIButton> button;
    // The test holds the button in a variable outside the builder, so it can still reach it once
    // startUi has returned.
    startUi([&](RecordingScreen& s) {
        button = std::make_shared<FlxUIButton>(20, 30, std::string("Play"));
        s.add(button);
    });
    // A corner of the face, clear of the label.
    EXPECT_EQ(at(22, 32), kNormal);
    move(60, 40);
    frame();
    EXPECT_EQ(at(22, 32), kOver);
    press(60, 40);
    frame();
    EXPECT_EQ(at(22, 32), kDown);
    // The button covers x 20 to 99 and y 30 to 49, so (98, 48) is close to its far corner and
    // (100, 50) is just past it.
    EXPECT_EQ(at(98, 48), kDown) << "the painting spans 80 x 20";
    EXPECT_NE(at(100, 50), kDown);
}

TEST_F(UiButtonRender, ToggleButtonShowsItsToggledFrameAfterOneClick) {
    std::shared_ptr<FlxUIButton> button;
    startUi([&](RecordingScreen& s) {
        button = std::make_shared<FlxUIButton>(20, 30, std::string("Mute"));
        // No picture is named, so the default skin is used; the final true makes this a toggle
        // button with the six-frame sheet.
        button->loadGraphicSlice9(std::nullopt, 80, 20, std::nullopt, 0, -1, true);
        s.add(button);
    });
    EXPECT_EQ(at(22, 32), kNormal);
    click(60, 40);
    // The pointer still rests on the button after the click, hence the toggled hover frame. Moving
    // away must show the toggled normal frame, not the plain one.
    EXPECT_EQ(at(22, 32), kOverOn);
    move(150, 110);
    frame(2);
    EXPECT_EQ(at(22, 32), kNormalOn);
}

TEST_F(UiButtonRender, IconSitsInTheMiddleAndComesOffExactly) {
    std::shared_ptr<FlxUIButton> button;
    startUi([&](RecordingScreen& s) {
        button = std::make_shared<FlxUIButton>(20, 30);
        s.add(button);
    });
    // Kept as the reference for the comparison of whole pictures at the end.
    const auto before = picture();
    auto icon = std::make_shared<FlxSprite>();
    icon->makeGraphic(16, 16, util::FlxColor(0xFF00FFFFu));
    button->addIcon(*icon);
    frame();
    // The 16 x 16 icon is centred on the 80 x 20 face: (80 - 16) / 2 = 32 across and (20 - 16) / 2
    // = 2 down. It covers 32 to 47 and 2 to 17, so its first and last pixels are read here, then
    // the neighbours at 31 and 48.
    EXPECT_EQ(at(20 + 32, 30 + 2), 0xFF00FFFFu);
    EXPECT_EQ(at(20 + 47, 30 + 17), 0xFF00FFFFu);
    EXPECT_EQ(at(20 + 31, 30 + 2), kNormal);
    EXPECT_EQ(at(20 + 48, 30 + 17), kNormal);
    button->removeIcon();
    frame();
    // Comparing every pixel catches any trace of the icon, not just one at the points read above.
    EXPECT_EQ(picture(), before);
}

TEST_F(UiButtonRender, CheckBoxBeforeAndAfterAClick) {
    std::shared_ptr<FlxUICheckBox> box;
    startUi([&](RecordingScreen& s) {
        box = std::make_shared<FlxUICheckBox>(10, 20, FlxUICheckBox::Art(), FlxUICheckBox::Art(),
                                              std::string("Vsync"));
        s.add(box);
    });
    // The middle of the 11 x 11 box, 5 pixels in from its corner at (10, 20).
    EXPECT_EQ(at(15, 25), kBox);
    // The box ends at x = 20, so this click lands to its right, on the label's side, and must
    // still toggle it.
    click(60, 25);
    EXPECT_EQ(at(15, 25), kMark);
    click(60, 25);
    EXPECT_EQ(at(15, 25), kBox);
}

TEST_F(UiButtonRender, RadioGroupDotOnlyOnTheSelectedOption) {
    std::shared_ptr<FlxUIRadioGroup> group;
    startUi([&](RecordingScreen& s) {
        group = std::make_shared<FlxUIRadioGroup>(10, 10, std::vector<std::string>{"a", "b", "c"},
                                                  std::vector<std::string>{"A", "B", "C"});
        s.add(group);
    });
    // Options are 25 pixels apart, so the middles of their pictures lie at y = 15, 40 and 65. All
    // three are read from one rendered picture.
    auto dots = [&] {
        const auto p = picture();
        std::vector<uint32_t> out;
        for (int i = 0; i < 3; ++i) out.push_back(headless->pixel(p, 15, 15 + 25 * i));
        return out;
    };
    EXPECT_EQ(dots(), (std::vector<uint32_t>{kRadio, kRadio, kRadio}));
    click(15, 40);
    EXPECT_EQ(dots(), (std::vector<uint32_t>{kRadio, kDot, kRadio}));
    // Selecting from code must move the dot just as a click does, and clear the one on the second
    // option.
    group->set_selectedIndex(2);
    frame();
    EXPECT_EQ(dots(), (std::vector<uint32_t>{kRadio, kRadio, kDot}));
}

TEST_F(UiButtonRender, ListOfFiveShowsTwoAndItsNextButton) {
    const std::vector<uint32_t> colours = {0xFF300000u, 0xFF003000u, 0xFF000030u, 0xFF303000u, 0xFF003030u};
    std::shared_ptr<FlxUIList> list;
    startUi([&](RecordingScreen& s) {
        std::vector<std::shared_ptr<FlxSprite>> items;
        for (uint32_t c : colours) {
            auto w = std::make_shared<FlxSprite>();
            // The last argument asks for a graphic of its own instead of a cached one that could
            // be shared.
            w->makeGraphic(30, 20, util::FlxColor(c), true);
            items.push_back(w);
        }
        list = std::make_shared<FlxUIList>(10, 10, items, 0, 50, std::nullopt, FlxUIList::STACK_VERTICAL, 5);
        s.add(list);
    });
    // Items are 20 high with 5 between them, so they would start at y = 10, 35 and 60; the samples
    // fall 10 pixels into each. Two items need 45 of the list's 50 pixels and a third would need
    // 70, so the last sample must show the background.
    auto column = [&] {
        const auto p = picture();
        return std::vector<uint32_t>{headless->pixel(p, 20, 20), headless->pixel(p, 20, 45),
                                     headless->pixel(p, 20, 70)};
    };
    // Widgets 0 and 1; below the list's 50 pixels, the next button (its arrow picture).
    const uint32_t arrow = 0xFF808000u;
    EXPECT_EQ(column(), (std::vector<uint32_t>{colours[0], colours[1], 0xFF000000u}));
    EXPECT_EQ(at(12, 64), arrow);
    // One click scrolls by one item, not by a page: the second item moves to the top and the third
    // comes into view.
    click(12, 64);
    EXPECT_EQ(list->get_scrollIndex(), 1);
    EXPECT_EQ(column(), (std::vector<uint32_t>{colours[1], colours[2], 0xFF000000u}));
}
