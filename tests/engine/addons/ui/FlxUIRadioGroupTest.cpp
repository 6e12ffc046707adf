// The radio group: building radios into its list, clicks, silent selection, styles, rebuilding.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/addons/ui/FlxUIRadioGroup.h"
#include "tests/engine/addons/ui/UiButtonFixture.h"

using namespace flixel;
using flixel::addons::ui::FlxUIRadioGroup;
using platform::Dynamic;
using Ids = std::vector<std::string>;

// Runs a radio group inside a recording screen and drives it with simulated mouse input. A test
// can compare three views of one click: the marks on the radios, the ids passed to the callback
// and the events that reached the screen.
class UiRadioGroup : public UiButtonTest {
protected:
    // Three options at (10, 10), 25 pixels apart; the callback logs the id it got.
    std::shared_ptr<FlxUIRadioGroup> group;
    std::vector<std::string> calls;
    void startWithGroup(Ids ids = {"easy", "normal", "hard"}, Ids labels = {"Easy", "Normal", "Hard"}) {
        // The ids and labels are captured by value so the setup function holds its own copies. The
        // group is also kept in the fixture, so a test can reach it after it was added to the
        // screen.
        startUi([this, ids, labels](RecordingScreen& s) {
            group = std::make_shared<FlxUIRadioGroup>(
                10, 10, ids, labels,
                [this](const std::optional<std::string>& id) { calls.push_back(id.value_or("null")); });
            s.add(group);
        });
    }
    // Radio i starts at y = 10 + 25 * i, so 15 + 25 * i lands inside it: 15, 40 and 65. A frame
    // follows each step so that hover, press and release are seen one after another. The pointer
    // then leaves for the far corner, so the next click starts from outside.
    void clickRadio(int i) {
        const int x = 15, y = 15 + 25 * i;
        move(x, y);
        frame();
        press(x, y);
        frame();
        release(x, y);
        frame();
        move(159, 119);
        frame();
    }
    // Reads the visible marks, which can differ from the selected index: a new group has index 0
    // and no mark.
    std::vector<bool> marks() const {
        std::vector<bool> out;
        for (const auto& r : group->getRadios()) out.push_back(r->mark->visible);
        return out;
    }
    std::vector<UiEvent> groupEvents() const {
        std::vector<UiEvent> out;
        for (const auto& e : screen->events)
            if (e.name == "click_radio_group") out.push_back(e);
        return out;
    }
};

TEST_F(UiRadioGroup, RadiosStandInOneColumnInsideTheList) {
    // There are two ids but one label, so the second radio falls back to its id in angle brackets.
    startWithGroup({"a", "b"}, {"Only"});
    ASSERT_EQ(group->get_numRadios(), 2);
    const auto& radios = group->getRadios();
    EXPECT_EQ(radios[0]->get_text(), "Only");
    EXPECT_EQ(radios[1]->get_text(), "<b>");
    EXPECT_EQ(radios[0]->x, 10);
    EXPECT_EQ(radios[0]->y, 10);
    EXPECT_EQ(radios[1]->x, 10);
    EXPECT_EQ(radios[1]->y, 35);
    EXPECT_TRUE(group->_list->hasThis(radios[1]));
    // The radios do not broadcast themselves; the group reports in their place. Each radio carries
    // its id in its params, as the next check shows.
    EXPECT_FALSE(radios[0]->broadcastToFlxUI);
    EXPECT_EQ(radios[1]->get_params().at(0).asString(), "b");
    // Nothing is marked, yet the first option reads as selected.
    EXPECT_EQ(marks(), (std::vector<bool>{false, false}));
    EXPECT_EQ(group->get_selectedIndex(), 0);
    EXPECT_EQ(group->get_selectedId(), "a");
    // Made from the first radio's label once the second was built, and applied to both.
    ASSERT_TRUE(group->get_activeStyle());
    EXPECT_EQ(group->get_activeStyle()->checkColor, util::FlxColor(0x00FFFFFFu));
}

TEST_F(UiRadioGroup, ClicksAlwaysSelectAndNotify) {
    startWithGroup();
    group->set_params(Dynamic::array({"difficulty"}));
    clickRadio(1);
    EXPECT_EQ(marks(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(group->get_selectedIndex(), 1);
    // Clicking the checked radio neither clears it nor goes unnoticed: the callback gets "normal"
    // a second time.
    clickRadio(1);
    EXPECT_EQ(marks(), (std::vector<bool>{false, true, false})) << "a second click keeps it checked";
    clickRadio(2);
    EXPECT_EQ(marks(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(calls, (std::vector<std::string>{"normal", "normal", "hard"}));
    const auto events = groupEvents();
    ASSERT_EQ(events.size(), 3u);
    // The group is cast to the interface type so that the same base pointer is compared as the one
    // stored in the event.
    EXPECT_EQ(events[2].sender, static_cast<addons::ui::interfaces::IFlxUIWidget*>(group.get()));
    EXPECT_EQ(events[2].data.asString(), "hard");
    EXPECT_EQ(events[2].params.at(0).asString(), "difficulty");
    for (const auto& e : screen->events) EXPECT_NE(e.name, "click_check_box") << "the radios stay silent";

    // An unclickable group ignores the mouse but keeps its selection, so index 2 and the three
    // earlier calls remain.
    group->set_clickable(false);
    clickRadio(0);
    EXPECT_EQ(group->get_selectedIndex(), 2);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(UiRadioGroup, SelectingFromCodeNotifiesNobody) {
    startWithGroup();
    struct Case {
        const char* what;
        std::function<void()> select;
        int index;
        std::vector<bool> marks;
    };
    // Order matters, as each case starts from the selection the last one left. The index past the
    // end and the unknown id therefore have a mark to clear. A setter returns what is selected
    // afterwards, not what was asked for: 5 gives -1 and "nope" gives no id.
    const std::vector<Case> cases = {
        {"index", [&] { EXPECT_EQ(group->set_selectedIndex(2), 2); }, 2, {false, false, true}},
        {"index past the end",
         [&] { EXPECT_EQ(group->set_selectedIndex(5), -1); },
         -1,
         {false, false, false}},
        {"id",
         [&] { EXPECT_EQ(group->set_selectedId(std::string("normal")), "normal"); },
         1,
         {false, true, false}},
        {"unknown id",
         [&] { EXPECT_EQ(group->set_selectedId(std::string("nope")), std::nullopt); },
         -1,
         {false, false, false}},
        {"label",
         [&] { EXPECT_EQ(group->set_selectedLabel(std::string("Easy")), "Easy"); },
         0,
         {true, false, false}},
    };
    for (const auto& c : cases) {
        c.select();
        EXPECT_EQ(group->get_selectedIndex(), c.index) << c.what;
        EXPECT_EQ(marks(), c.marks) << c.what;
    }
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(groupEvents().empty());
    // After a failed selection the id is empty, unlike in a new group, where the first option
    // reads as selected.
    group->set_selectedId(std::string("nope"));
    EXPECT_EQ(group->get_selectedId(), std::nullopt);
}

TEST_F(UiRadioGroup, FewerOptionsHideTheSurplusRadios) {
    startWithGroup();
    group->updateRadios({"x"}, {"X"});
    // Surplus radios are hidden, not removed, so the count stays 3 with a single option. Code that
    // loops over the radios must check visibility rather than rely on the count.
    EXPECT_EQ(group->get_numRadios(), 3);
    EXPECT_TRUE(group->getIsVisible(0));
    EXPECT_FALSE(group->getIsVisible(1));
    EXPECT_FALSE(group->getIsVisible(2));
    // Index 3 is past the last radio; the query answers false and updateLabel below refuses it.
    EXPECT_FALSE(group->getIsVisible(3));
    EXPECT_EQ(group->getRadios()[0]->get_text(), "X");
    EXPECT_EQ(group->getId(0), "x");
    EXPECT_EQ(group->getId(1), std::nullopt);
    EXPECT_FALSE(group->updateLabel(3, "no"));
    EXPECT_TRUE(group->updateLabel(0, "Ex"));
    EXPECT_EQ(group->getLabel(0), "Ex");

    // The active style is taken from a label only when a second radio is built, so a group of one
    // has none.
    FlxUIRadioGroup single(0, 0, {"one"}, {"One"});
    EXPECT_FALSE(single.get_activeStyle());
}

TEST_F(UiRadioGroup, GraphicsAndInactiveRadios) {
    sheet("box.png", 14, 14, {0xFF112233u});
    startWithGroup();
    group->loadGraphics(std::string("box.png"));
    for (const auto& r : group->getRadios()) EXPECT_EQ(r->box->graphic->key, "box.png");
    // Only the colour is given here, and it reaches the label of a radio once that radio is made
    // inactive.
    auto style = std::make_shared<addons::ui::CheckStyle>(std::nullopt, nullptr, std::nullopt,
                                                          util::FlxColor(0xFF445566u));
    group->set_inactiveStyle(style);
    group->setRadioActive(1, false);
    EXPECT_FALSE(group->getRadios()[1]->active);
    EXPECT_EQ(group->getRadios()[1]->getLabel()->color, util::FlxColor(0xFF445566u));
    EXPECT_TRUE(group->getRadios()[0]->active);
}

TEST_F(UiRadioGroup, ScrollingByLines) {
    startUi([this](RecordingScreen& s) {
        group = std::make_shared<FlxUIRadioGroup>(0, 0, Ids{"a", "b", "c", "d", "e"}, Ids{});
        // Set before the line scroll so that the list keeps the height it is given.
        group->fixedSize = true;
        s.add(group);
    });
    // Two lines of 25 pixels; the list then stacks the radios by their own heights from index 1.
    auto counts = group->setLineScroll(1, 2);
    EXPECT_EQ(group->_list->get_height(), 51);
    const double h = group->getRadios()[0]->get_height();
    const int fit = static_cast<int>(51 / h);
    EXPECT_EQ(counts->get_x(), 1);
    // One of the five is skipped, so 4 minus those that fit are left over. With radios 20 pixels
    // high, two would fit, indexes 1 and 2 would show and two would remain.
    EXPECT_EQ(counts->get_y(), std::max(0, 4 - fit));
    counts->put();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(group->getIsVisible(i), i >= 1 && i <= fit) << i;
    EXPECT_DOUBLE_EQ(group->getRadios()[2]->y, group->getRadios()[1]->y + h);
}

TEST_F(UiRadioGroup, DestroyTakesTheRadiosOnce) {
    startWithGroup();
    // Holding one radio keeps it alive past the group's destroy, so its released button can be
    // looked at.
    auto radio = group->getRadios()[0];
    group->destroy();
    EXPECT_FALSE(radio->button);
    EXPECT_EQ(group->get_numRadios(), 0);
    // The second call finds no radios left and must not fail.
    group->destroy();
    EXPECT_EQ(group->get_numRadios(), 0);
    EXPECT_TRUE(group->getRadios().empty());
}
