// The check box: layout, clicks through the pointer, silent state changes, params, re-layout.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/addons/ui/CheckStyle.h"
#include "engine/addons/ui/FlxUICheckBox.h"
#include "platform/text/TextField.h"
#include "tests/engine/addons/ui/UiButtonFixture.h"

using namespace flixel;
using flixel::addons::ui::CheckStyle;
using flixel::addons::ui::FlxUICheckBox;
using platform::Dynamic;

class UiCheckBox : public UiButtonTest {
protected:
    // A check box at (10, 20) labelled "Sound", with a callback that logs into the screen's events.
    std::shared_ptr<FlxUICheckBox> box;
    // The box is created inside the start callback because it needs the screen for its log. The
    // params value is captured by copy but still refers to the caller's array, which is why a test
    // can watch that array grow.
    void startWithBox(Dynamic params = {}) {
        startUi([this, params](RecordingScreen& s) {
            auto* self = &s;
            box = std::make_shared<FlxUICheckBox>(10, 20, FlxUICheckBox::Art(), FlxUICheckBox::Art(),
                                                  std::string("Sound"), 100, params, nullptr);
            // The callback is stored in the box itself, so it captures a plain pointer. A shared
            // one would make the box own itself and never be freed.
            auto* b = box.get();
            box->callback = [self, b] {
                // The state is read while the callback runs, so the logged name shows whether the
                // mark had already changed by then.
                self->events.push_back({b->get_checked() ? "callback:on" : "callback:off", b, {}, {}});
            };
            s.add(box);
        });
    }
    // What the check box itself reported (its button reports its own events too).
    std::vector<UiEvent> fromBox() const {
        std::vector<UiEvent> out;
        // The cast gives the interface address, which can differ from the address of the box
        // object, so senders compare correctly.
        for (const auto& e : screen->events)
            if (e.sender == static_cast<addons::ui::interfaces::IFlxUIWidget*>(box.get())) out.push_back(e);
        return out;
    }
    std::vector<std::string> namesFromBox() const {
        std::vector<std::string> out;
        for (const auto& e : fromBox()) out.push_back(e.name);
        return out;
    }
    // Each pointer step gets its own frame, so hover, press and release are seen by separate
    // updates. The pointer ends in a far corner, which lets the next click enter the box afresh.
    void clickAt(int x, int y) {
        move(x, y);
        frame();
        press(x, y);
        frame();
        release(x, y);
        frame();
        move(159, 119);
        frame();
    }
};

TEST_F(UiCheckBox, BoxMarkAndHitAreaLayout) {
    startWithBox();
    EXPECT_EQ(box->box->x, 10);
    EXPECT_EQ(box->box->y, 20);
    EXPECT_EQ(box->mark->x, 10);
    EXPECT_EQ(box->mark->y, 20);
    EXPECT_FALSE(box->mark->visible);
    // Box 11 wide + gap 2 + label field 100.
    EXPECT_EQ(box->max_width, 113);
    EXPECT_EQ(box->button->get_width(), 113);
    // The hit area is as high as the box graphic, 11 pixels.
    EXPECT_EQ(box->button->get_height(), 11);
    EXPECT_EQ(box->button->x, 10);
    EXPECT_EQ(box->button->y, 20);
    EXPECT_EQ(box->getLabel()->get_fieldWidth(), 100);
    // An offset is subtracted when drawing, so -13 moves the text right by the box width 11 plus
    // the gap 2.
    EXPECT_EQ(box->getLabel()->offset->get_x(), -13);
    EXPECT_TRUE(box->button->_no_graphic) << "a transparent hit area";
    ASSERT_EQ(box->get_params().size(), 1u);
    EXPECT_EQ(box->get_params().at(0).get("name").asString(), "checked");
    EXPECT_FALSE(box->get_params().at(0).get("value").asBool());
}

TEST_F(UiCheckBox, ClickMarksThenCallsBackThenReportsTheNewState) {
    startWithBox();
    clickAt(80, 25);  // on the label, right of the box
    EXPECT_TRUE(box->get_checked());
    EXPECT_TRUE(box->mark->visible);
    // The order is part of the contract: the callback comes first and the event second, so index 1
    // below is the event. The size is checked fatally by comparing the whole list.
    ASSERT_EQ(namesFromBox(), (std::vector<std::string>{"callback:on", "click_check_box"}));
    const auto event = fromBox()[1];
    EXPECT_TRUE(event.data.asBool());
    EXPECT_TRUE(event.params.at(0).get("value").asBool()) << "the record follows the state";

    screen->events.clear();
    clickAt(15, 25);  // on the box
    EXPECT_FALSE(box->get_checked());
    EXPECT_EQ(namesFromBox(), (std::vector<std::string>{"callback:off", "click_check_box"}));
    EXPECT_FALSE(fromBox()[1].data.asBool());

    screen->events.clear();
    // The hit area covers 10 up to 10 + 113 = 123, so 130 misses it.
    clickAt(130, 25);  // past the hit area
    EXPECT_FALSE(box->get_checked());
    EXPECT_TRUE(fromBox().empty());
}

TEST_F(UiCheckBox, SilentStateAndOwnVisibility) {
    startWithBox();
    box->set_checked(true);
    EXPECT_TRUE(box->mark->visible);
    EXPECT_TRUE(screen->events.empty());

    box->set_visible(false);
    EXPECT_TRUE(box->mark->visible) << "the parts keep their flags";
    // Forced on the inner button, which skips the pointer, so the box itself has to refuse the
    // click.
    box->button->forceStateHandler(std::string("click_button"));
    EXPECT_TRUE(box->get_checked()) << "a hidden box ignores clicks";
    EXPECT_TRUE(fromBox().empty());
    box->set_visible(true);
    EXPECT_TRUE(box->mark->visible);

    box->broadcastToFlxUI = false;
    screen->events.clear();
    // The box was checked, so this click clears it. Switching off broadcasting silences the event
    // but not the callback.
    clickAt(80, 25);
    EXPECT_FALSE(box->get_checked());
    EXPECT_EQ(namesFromBox(), (std::vector<std::string>{"callback:off"}));
}

TEST_F(UiCheckBox, ParamsKeepOneCheckedRecord) {
    // Two unrelated entries come first, so the record for the state lands at index 2.
    auto mine = Dynamic::array({"a", 2});
    startWithBox(mine);
    EXPECT_EQ(mine.size(), 3u) << "the caller's array is extended";
    box->set_params(mine);
    // Setting the same array again has to find the existing record; appending each time would let
    // it grow.
    box->set_params(mine);
    EXPECT_EQ(mine.size(), 3u);
    box->set_checked(true);
    EXPECT_TRUE(mine.at(2).get("value").asBool());
    // With no array given, a new one holding just the record is made.
    EXPECT_EQ(box->set_params(Dynamic()).size(), 1u);
}

TEST_F(UiCheckBox, TextChangeLaysOutAtTheNextUpdate) {
    startWithBox();
    const double before = box->button->get_width();
    box->set_text("A much longer label text");
    EXPECT_EQ(box->get_text(), "A much longer label text");
    // Setting the text marks the layout dirty and moves nothing yet. Code that needs the new width
    // has to wait for an update.
    EXPECT_EQ(box->button->get_width(), before);
    EXPECT_TRUE(box->checkbox_dirty);
    frame();
    EXPECT_FALSE(box->checkbox_dirty);
    const auto label = box->getLabel();
    // The hit area now follows the measured text and not the 100-pixel field, while max_width
    // keeps its 113.
    EXPECT_DOUBLE_EQ(box->button->get_width(), box->box->frameWidth + 2 + label->textField->get_textWidth());
    EXPECT_EQ(box->max_width, 113);
}

TEST_F(UiCheckBox, GivenSpritesAndCheckStyles) {
    startWithBox();
    auto square = std::make_shared<FlxSprite>();
    square->makeGraphic(20, 16, util::FlxColor(0xFF00FF00u));
    FlxUICheckBox own(0, 0, square, std::string("flixel/flixel-ui/img/radio_dot.png"), std::string("x"), 50);
    EXPECT_EQ(own.box, square);
    // 20 for the given square, 2 for the gap and 50 for the label make 72, and the height follows
    // the square's 16.
    EXPECT_EQ(own.max_width, 72);
    EXPECT_EQ(own.button->get_height(), 16);

    CheckStyle style(util::FlxColor(0xFF8080FFu), nullptr, std::string("right"), util::FlxColor(0xFF102030u));
    style.applyToCheck(own);
    EXPECT_EQ(own.box->color, util::FlxColor(0xFF8080FFu));
    EXPECT_EQ(own.getLabel()->color, util::FlxColor(0xFF102030u))
        << "the label style comes after the check colour";
    EXPECT_EQ(own.getLabel()->get_alignment(), "right");
}

TEST_F(UiCheckBox, DestroyedWithItsGroupAndAgainByItsOwner) {
    startWithBox();
    // Taken off the screen first, so the group is the one that destroys it.
    screen->remove(box, true);
    auto group = std::make_shared<addons::ui::FlxUIGroup>();
    group->add(box);
    group->destroy();
    EXPECT_FALSE(box->button);
    // The test still owns the box after the group has destroyed it, so further calls must find the
    // parts gone and do nothing.
    for (int again = 0; again < 2; ++again) {
        box->destroy();
        EXPECT_FALSE(box->button) << again;
        EXPECT_FALSE(box->box) << again;
        EXPECT_FALSE(box->mark) << again;
    }
}
