// The UI button's states, toggle, events and label placement, driven by real pointer events.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/addons/ui/FlxUIButton.h"
#include "engine/addons/ui/FlxUISpriteButton.h"
#include "engine/addons/ui/FlxUITypedButton.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/input/mouse/FlxMouse.h"
#include "tests/engine/addons/ui/UiButtonFixture.h"

using namespace flixel;
using flixel::addons::ui::FlxUIButton;
using flixel::addons::ui::FlxUISpriteButton;
using flixel::addons::ui::FlxUITypedButton;
using flixel::input::FlxInputState;
using platform::Dynamic;

namespace {

// Name of the animation now playing, or "none" for a sprite without a controller, so a failed
// comparison prints a readable word instead of the helper reading through a null pointer.
std::string playing(const FlxSprite& s) {
    return s.animation ? s.animation->get_name() : std::string("none");
}

}  // namespace

// Fixture holding one button wired to a recording screen. The button pointer is null until
// startWithButton runs, so a test calls that before touching the button.
class UiTypedButton : public UiButtonTest {
protected:
    // A label button at (20, 30), 80 x 20 on the default skin, with params ["b1"].
    std::shared_ptr<FlxUIButton> button;
    // Builds the button while the UI starts and hooks its four callbacks to the screen's event
    // list. Callbacks and broadcast UI events land in that one list, which lets a test compare
    // their order directly.
    void startWithButton(bool toggle = false) {
        startUi([this, toggle](RecordingScreen& s) {
            button = std::make_shared<FlxUIButton>(20, 30, std::string("Go"));
            // The final true is what makes this a toggle button; the size repeats the 80 x 20 that
            // the pointer positions in the tests rely on.
            if (toggle) button->loadGraphicSlice9(std::nullopt, 80, 20, std::nullopt, 0, -1, true);
            button->set_params(Dynamic::array({"b1"}));
            auto* self = &s;
            // The callbacks capture raw pointers because they are stored inside the button itself:
            // a captured shared_ptr would make the button keep itself alive.
            auto* b = button.get();
            button->onUp->callback = [self, b] {
                // The name is picked when the callback runs, so ":on" shows that the toggle had
                // already flipped by then.
                self->events.push_back(
                    {b->get_toggled() ? "callback:click:on" : "callback:click", b, {}, {}});
            };
            button->onDown->callback = [self, b] { self->events.push_back({"callback:down", b, {}, {}}); };
            button->onOver->callback = [self, b] { self->events.push_back({"callback:over", b, {}, {}}); };
            button->onOut->callback = [self, b] { self->events.push_back({"callback:out", b, {}, {}}); };
            s.add(button);
        });
    }
};

// An empty screen is enough here, but the UI must be started before the buttons are built. They
// are never added to the screen, so the values checked come from construction alone.
TEST_F(UiTypedButton, NewButtonDefaults) {
    startUi([](RecordingScreen&) {});
    FlxUISpriteButton b;
    EXPECT_EQ(b.labelAlphas, (std::vector<double>{1, 1, 1}));
    ASSERT_GE(b.statusAnimations.size(), 6u);
    EXPECT_EQ(b.statusAnimations[3], "normal_toggled");
    EXPECT_EQ(b.statusAnimations[4], "highlight_toggled");
    EXPECT_EQ(b.statusAnimations[5], "pressed_toggled");
    EXPECT_EQ(b.resize_ratio, -1);
    EXPECT_EQ(b.resize_ratio_axis, 1);
    for (bool v : {b.up_visible, b.over_visible, b.down_visible, b.up_toggle_visible, b.over_toggle_visible,
                   b.down_toggle_visible})
        EXPECT_TRUE(v);
    EXPECT_TRUE(b.broadcastToFlxUI);
    EXPECT_TRUE(b.round_labels);
    EXPECT_EQ(b._centerLabelOffset->get_x(), 0);
    EXPECT_EQ(b._centerLabelOffset->get_y(), 0);
    // The engine's default image went through this class's graphicLoaded: toggled twins exist.
    EXPECT_TRUE(b.animation->getByName("pressed_toggled"));
    // Its clean-up ran: nothing left to clean.
    EXPECT_FALSE(b._assetsToCleanup);
    // The typed button sets its own colours only on the sprite button.
    FlxUITypedButton<FlxSprite> plain;
    EXPECT_FALSE(plain.up_color);
    EXPECT_FALSE(plain.down_toggle_color);
    EXPECT_EQ(b.up_color, util::FlxColor(0xFFFFFFFFu));
}

// Walks the pointer in, down, up and out, running a frame after each input so the button can
// notice it. The button covers x 20 to 100 and y 30 to 50, so (50, 40) hits it and (150, 110)
// misses. The over pair appears twice because releasing while still on the button returns it to
// the hovered state.
TEST_F(UiTypedButton, PointerEventsInOrderWithCallbacksFirstAndParams) {
    startWithButton();
    move(50, 40);
    frame();
    press(50, 40);
    frame();
    release(50, 40);
    frame();
    move(150, 110);
    frame();
    EXPECT_EQ(screen->names(),
              (std::vector<std::string>{"callback:over", "over_button", "callback:down", "down_button",
                                        "callback:click", "click_button", "callback:over", "over_button",
                                        "callback:out", "out_button"}));
    for (const auto& e : screen->events) {
        // The callback entries were pushed by the fixture with empty params, so the sender and
        // params checks apply just to the broadcast events. Searching backwards from position 0 is
        // a test for the prefix.
        if (e.name.rfind("callback", 0) == 0) continue;
        EXPECT_EQ(e.sender, static_cast<addons::ui::interfaces::IFlxUIWidget*>(button.get())) << e.name;
        EXPECT_TRUE(e.data.isNull()) << e.name;
        ASSERT_TRUE(e.params.isArray()) << e.name;
        EXPECT_EQ(e.params.at(0).asString(), "b1");
    }
}

TEST_F(UiTypedButton, ToggleFlipsBeforeTheReleaseCallback) {
    startWithButton(true);
    ASSERT_TRUE(button->has_toggle);
    std::string shownInCallback;
    bool toggledInCallback = false;
    // This replaces the recording callback, so the release leaves no "callback:click" entry and
    // "click_button" is expected first in the list.
    button->onUp->callback = [&] {
        shownInCallback = playing(*button);
        toggledInCallback = button->get_toggled();
    };
    move(50, 40);
    frame();
    press(50, 40);
    frame();
    // Drops the over and down events, so entry 0 comes from the release.
    screen->events.clear();
    release(50, 40);
    frame();
    // The status was still pressed when the flip refreshed the animation.
    EXPECT_EQ(shownInCallback, "pressed_toggled");
    EXPECT_TRUE(toggledInCallback);
    ASSERT_FALSE(screen->events.empty());
    EXPECT_EQ(screen->events[0].name, "click_button");
    move(150, 110);
    frame(2);
    EXPECT_EQ(button->get_status(), 0);
    EXPECT_EQ(playing(*button), "normal_toggled");
    // No frame runs between this call and the check: changing the toggle has to refresh the
    // animation at once.
    button->set_toggled(false);
    EXPECT_EQ(playing(*button), "normal");
}

TEST_F(UiTypedButton, SilencedAndSkippedButtons) {
    startWithButton();
    // Switching the broadcast off mutes the UI events alone; the status, the mouse flags and the
    // button's own callbacks go on working.
    button->broadcastToFlxUI = false;
    move(50, 40);
    frame();
    EXPECT_EQ(button->get_status(), 1) << "handlers still run";
    EXPECT_TRUE(button->get_mouseIsOver());
    EXPECT_EQ(screen->names(), (std::vector<std::string>{"callback:over"}));

    button->broadcastToFlxUI = true;
    move(150, 110);
    frame();
    screen->events.clear();
    // The pointer has already left, so the status is 0 here. With updates skipped, hovering and
    // pressing change nothing, while forceStateHandler below still works because it calls the
    // handler directly.
    button->set_skipButtonUpdate(true);
    move(50, 40);
    frame();
    press(50, 40);
    frame();
    EXPECT_EQ(button->get_status(), 0);
    EXPECT_TRUE(screen->events.empty());
    button->forceStateHandler(std::string("down_button"));
    EXPECT_EQ(button->get_status(), 2);
    EXPECT_EQ(screen->names(), (std::vector<std::string>{"callback:down", "down_button"}));
    screen->events.clear();
    // Event names must match exactly: other capitals, no name at all or an unknown word neither
    // send an event nor move the status from 2.
    for (const auto& name :
         {std::optional<std::string>("Click_Button"), std::optional<std::string>("CLICK_BUTTON"),
          std::optional<std::string>(), std::optional<std::string>("click")})
        button->forceStateHandler(name);
    EXPECT_TRUE(screen->events.empty());
    EXPECT_EQ(button->get_status(), 2);
}

// With the mouse disabled, the over handler leaves the status at 0 and skips the onOver callback,
// yet it still sets the just-over flag, applies the hover colour and sends "over_button".
TEST_F(UiTypedButton, OverWithTheMouseDisabledKeepsNormalButStillReports) {
    startWithButton();
    button->over_color = util::FlxColor(0xFF112233u);
    FlxG::mouse->enabled = false;
    button->forceStateHandler(std::string("over_button"));
    // The mouse object is shared by the whole engine, so it is enabled again as soon as the
    // handler has run.
    FlxG::mouse->enabled = true;
    EXPECT_EQ(button->get_status(), 0);
    EXPECT_TRUE(button->get_justMousedOver());
    EXPECT_EQ(button->label->color, util::FlxColor(0xFF112233u));
    EXPECT_EQ(screen->names(), (std::vector<std::string>{"over_button"}));
}

TEST_F(UiTypedButton, HidingAHoveredButtonEndsTheHover) {
    startWithButton();
    move(50, 40);
    // Several frames let the one-off "just over" flag lapse, leaving a settled hover to be ended.
    frame(3);
    ASSERT_TRUE(button->get_mouseIsOver());
    ASSERT_FALSE(button->get_justMousedOver());
    button->set_visible(false);
    // Hiding ends the hover immediately, without waiting for a frame. Two frames later the "just
    // out" flag has lapsed, but the button still counts as out although the pointer never moved.
    EXPECT_TRUE(button->get_mouseIsOut());
    EXPECT_TRUE(button->get_justMousedOut());
    frame(2);
    EXPECT_TRUE(button->get_mouseIsOut());
    EXPECT_FALSE(button->get_justMousedOut());
}

TEST_F(UiTypedButton, PerStateLabelLooks) {
    startWithButton(true);
    auto toggledLabel = std::make_shared<addons::ui::FlxUIText>(0, 0, 80, std::string("On"));
    button->set_toggle_label(toggledLabel);
    button->down_visible = false;
    button->down_color = util::FlxColor(0xFF00FF00u);
    button->up_toggle_color = util::FlxColor(0xFF0000FFu);
    button->forceStateHandler(std::string("down_button"));
    // Visibility and colour are applied separately, so a label hidden for the pressed state still
    // receives that state's colour.
    EXPECT_FALSE(button->label->visible);
    EXPECT_EQ(button->label->color, util::FlxColor(0xFF00FF00u));
    // A forced click flips the toggle as a real one does, which swaps the two labels and gives the
    // toggled one its normal-state colour.
    button->forceStateHandler(std::string("click_button"));
    ASSERT_TRUE(button->get_toggled());
    EXPECT_FALSE(button->label->visible) << "the toggled label is on show";
    EXPECT_TRUE(toggledLabel->visible);
    EXPECT_EQ(toggledLabel->color, util::FlxColor(0xFF0000FFu));

    FlxUISpriteButton bare;
    EXPECT_EQ(bare.set_toggle_label(std::make_shared<FlxSprite>()), nullptr) << "no label, no toggled label";
    EXPECT_FALSE(bare.toggle_label);
}

TEST_F(UiTypedButton, LabelPlacementRoundsAndSharesTheScrollFactor) {
    startWithButton();
    button->label->offset->set(0, 0);
    struct Case {
        double centre;
        double expected;
    };
    // Placed at centre offset + button x (20) + normal offset (0); half rounds up, then truncated.
    for (const Case& c : {Case{-9.6, 10}, Case{-9.5, 11}, Case{-23.7, -3}}) {
        // Worked through: -9.6 + 20 = 10.4, plus a half is 10.9, cut to 10; -9.5 gives 10.5, then
        // 11; -23.7 gives -3.7, then -3.2, cut towards zero to -3, where rounding to nearest would
        // give -4.
        button->setCenterLabelOffset(c.centre, 0);
        frame();
        EXPECT_EQ(button->label->x, c.expected) << c.centre;
    }
    button->round_labels = false;
    button->setCenterLabelOffset(-9.6, 0);
    frame();
    EXPECT_DOUBLE_EQ(button->label->x, 10.4);
    EXPECT_EQ(button->label->scrollFactor, button->scrollFactor);

    // The getter hands out a copy, so moving it must not move the label; put() then gives the
    // point back to the pool.
    auto copy = button->getCenterLabelOffset();
    copy->set(50, 50);
    EXPECT_DOUBLE_EQ(button->_centerLabelOffset->get_x(), -9.6);
    copy->put();
}
