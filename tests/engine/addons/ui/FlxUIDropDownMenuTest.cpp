/*
 * Drives a drop-down menu headlessly: the tests build it from label strings, then call its setters
 * and button callbacks directly and read back geometry, selection and visibility. The fixture's
 * screen records events with their params, so a test can tell a silent selection from a reported
 * click. One test adds the menu to the screen's layout, because the focus and silencing of other
 * widgets need a parent layout. A menu built by a test is destroyed at its end, except in that
 * layout test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/addons/ui/FlxUI.h"
#include "engine/addons/ui/FlxUIButton.h"
#include "engine/addons/ui/FlxUICheckBox.h"
#include "engine/addons/ui/FlxUIDropDownMenu.h"
#include "engine/addons/ui/StrNameLabel.h"
#include "tests/engine/addons/ui/InputFieldFixture.h"

using flixel::addons::ui::FlxUIButton;
using flixel::addons::ui::FlxUIDropDownMenu;
using flixel::addons::ui::FlxUIDropDownMenuDropDirection;
using flixel::addons::ui::FlxUIGroup;
using flixel::addons::ui::StrNameLabel;
using platform::Dynamic;
using Dir = FlxUIDropDownMenuDropDirection;

namespace {

// With indexIds on, an item's id is its position as text, so {"a", "b"} gets ids "0" and "1".
// Equal labels thus keep distinct ids, which the selection test relies on.
std::shared_ptr<FlxUIDropDownMenu> menuAt(double x, double y, std::vector<std::string> items,
                                          bool indexIds = true) {
    return std::make_shared<FlxUIDropDownMenu>(x, y, FlxUIDropDownMenu::makeStrIdLabelArray(items, indexIds));
}

}  // namespace

// The panel holds three rows of 20, so it is 60 high. At y 640 it ends at 640 + 20 + 60 = 720 and
// still fits; at 641 it would end at 721, so it goes above the header at 641 - 60 = 581. A forced
// direction skips this choice, even when the panel leaves the area.
TEST_F(InputFieldTest, DropDownPlacement) {
    struct Case {
        const char* name;
        double y;
        Dir dir;
        double panelY;
    };
    // A 720-high game area; three items of 20 under a 20-high header.
    const std::vector<Case> cases = {
        {"below", 100, Dir::Automatic, 120},
        {"bottom edge exactly on the area's bottom", 640, Dir::Automatic, 660},
        {"one pixel more drops up", 641, Dir::Automatic, 581},
        {"down even past the bottom", 700, Dir::Down, 720},
        {"up even at the top", 0, Dir::Up, -60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = menuAt(10, c.y, {"a", "b", "c"});
        // Automatic is left unset, so those rows check the direction a new menu starts with.
        if (c.dir != Dir::Automatic) m->set_dropDirection(c.dir);
        EXPECT_EQ(m->dropPanel->y, c.panelY);
        EXPECT_EQ(m->dropPanel->get_width(), 120);
        EXPECT_EQ(m->dropPanel->get_height(), 60);
        for (size_t k = 0; k < 3; ++k) {
            // Rows repeat every 20 pixels, but a button is 19 high and inset by 1 on both sides: x
            // 10 + 1 and width 120 - 2.
            EXPECT_EQ(m->list[k]->y, c.panelY + 20 * k) << k;
            EXPECT_EQ(m->list[k]->x, 11) << k;
            EXPECT_EQ(m->list[k]->get_width(), 118) << k;
            EXPECT_EQ(m->list[k]->get_height(), 19) << k;
        }
        EXPECT_EQ(m->header->background->x, 10);
        EXPECT_EQ(m->header->background->get_width(), 120);
        EXPECT_EQ(m->header->background->get_height(), 20);
        // The header's button covers it all; the mark is drawn at its right end.
        EXPECT_EQ(m->header->button->x, 10);
        EXPECT_EQ(m->header->button->get_width(), 120);
        // A negative offset moves the picture right: 10 + 100 puts the mark at x 110, the last 20
        // pixels of the 120 wide header.
        EXPECT_EQ(m->header->button->offset->get_x(), -100);
        EXPECT_EQ(m->header->text->x, 12);
        EXPECT_EQ(m->header->text->y, c.y + 4);
        EXPECT_FALSE(m->isOpen());
        m->destroy();
    }
}

TEST_F(InputFieldTest, DropDownSelectionIsSilentAndClicksReport) {
    auto m = menuAt(0, 0, {"a", "b", "c", "b"});
    int calls = 0;
    std::string chosen;
    m->callback = [&](const std::string& id) {
        ++calls;
        chosen = id;
    };
    EXPECT_EQ(m->get_selectedId(), "0");
    EXPECT_EQ(m->header->text->text, "a");
    // The setter returns the label it was given even when no item matches, so the result does not
    // tell whether the selection changed.
    EXPECT_EQ(m->set_selectedLabel(std::string("zz")), "zz");
    EXPECT_EQ(m->get_selectedId(), "0") << "an unknown label changes nothing";
    m->set_selectedLabel(std::string("b"));
    EXPECT_EQ(m->get_selectedId(), "1") << "the first of two equal labels";
    m->set_selectedId(std::string("2"));
    EXPECT_EQ(m->get_selectedLabel(), "c");
    EXPECT_EQ(m->header->text->text, "c");
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(screen->events.empty());

    m->set_params(Dynamic::array({Dynamic("p")}));
    m->showList(true);
    // Calling the button's callback stands in for a mouse release. Item 3 shares the label "b"
    // with item 1, so the reported "3" shows that a click goes by row, not by label.
    m->list[3]->onUp->callback();
    EXPECT_FALSE(m->isOpen());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(chosen, "3");
    ASSERT_EQ(screen->events.size(), 1u);
    EXPECT_EQ(screen->events[0], "click_dropdown:3");
    EXPECT_EQ(screen->params[0].at(0).asString(), "p");
    // With broadcasting off the callback still runs, so calls reaches 2 while the screen's event
    // count stays at 1.
    m->broadcastToFlxUI = false;
    m->onClickItem(0);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(screen->events.size(), 1u);
    EXPECT_FALSE(m->getBtnByIndex(4));
    EXPECT_FALSE(m->getBtnByIndex(-1));
    m->changeLabelById("1", "bee");
    EXPECT_EQ(m->getBtnByIndex(1)->getLabel()->text, "bee");

    // Fewer items: the surplus buttons go from the end and the panel shrinks.
    auto last = m->list[3];
    // Without index ids the label serves as the id, hence the selected id "x" rather than "0". The
    // new data also moves the selection to its first item.
    m->setData(FlxUIDropDownMenu::makeStrIdLabelArray({"x", "y"}));
    ASSERT_EQ(m->list.size(), 2u);
    EXPECT_FALSE(m->hasThis(last));
    EXPECT_EQ(m->dropPanel->get_height(), 40);
    EXPECT_EQ(m->get_selectedId(), "x");
    EXPECT_EQ(m->list[1]->getLabel()->text, "y");
    // More items while open: the new buttons start hidden.
    m->showList(true);
    m->setData(FlxUIDropDownMenu::makeStrIdLabelArray({"x", "y", "z"}));
    EXPECT_TRUE(m->list[1]->visible);
    EXPECT_FALSE(m->list[2]->visible);
    EXPECT_EQ(m->list[2]->y, m->list[1]->y + 20);

    // Hiding the widget keeps the list open for when it shows again.
    m->set_visible(false);
    EXPECT_FALSE(m->header->visible);
    m->set_visible(true);
    EXPECT_TRUE(m->isOpen());
    EXPECT_TRUE(m->list[0]->visible);
    // The second call checks that destroying an already destroyed menu is harmless.
    m->destroy();
    m->destroy();
}

// With nothing to select, id and label are both absent rather than empty strings. An empty vector
// and nullopt are both accepted as data, and the menu still opens.
TEST_F(InputFieldTest, DropDownWithoutItemsSelectsNothing) {
    auto m = std::make_shared<FlxUIDropDownMenu>(0, 0, std::vector<StrNameLabel>{});
    EXPECT_FALSE(m->get_selectedId());
    EXPECT_FALSE(m->get_selectedLabel());
    m->setData(std::vector<StrNameLabel>{});
    m->setData(std::nullopt);
    m->onDropdown();
    EXPECT_TRUE(m->isOpen());
    m->destroy();

    EXPECT_EQ(StrNameLabel(std::nullopt, std::string("l")).name, "");
    // Names compare as strings, so the prefix "ab" sorts before "abc".
    EXPECT_EQ(StrNameLabel::sortByName(StrNameLabel("ab"), StrNameLabel("abc")), -1);
    EXPECT_EQ(StrNameLabel::sortByLabel(StrNameLabel("", "b"), StrNameLabel("", "a")), 1);
    EXPECT_EQ(StrNameLabel::sortByName(StrNameLabel("a"), StrNameLabel("a")), 0);
    EXPECT_EQ(StrNameLabel("n", "l").toString(), "(name: n | label: l)");
}

// Opening makes the menu the layout's focus, and closing releases it. The button at y 300 and the
// box at 400 lie far below the list, which ends at 20 + 2 * 20 = 60, so silencing does not depend
// on overlap.
TEST_F(InputFieldTest, OpenDropDownSilencesTheLayoutsOtherClickables) {
    auto& layout = *screen->_ui;
    auto button = std::make_shared<FlxUIButton>(0, 300, std::string("ok"));
    auto inner = std::make_shared<FlxUIGroup>();
    auto box = std::make_shared<flixel::addons::ui::FlxUICheckBox>(0, 400);
    inner->add(box);
    auto m = menuAt(0, 0, {"a", "b"});
    layout.add(button);
    layout.add(inner);
    layout.add(m);

    m->onDropdown();
    EXPECT_EQ(layout.get_focus().get(), static_cast<flixel::addons::ui::interfaces::IFlxUIWidget*>(m.get()));
    EXPECT_TRUE(button->get_skipButtonUpdate());
    EXPECT_TRUE(box->get_skipButtonUpdate()) << "inside a group too";
    EXPECT_FALSE(m->get_skipButtonUpdate()) << "not the open menu itself";
    m->onDropdown();
    EXPECT_FALSE(layout.get_focus());
    EXPECT_FALSE(button->get_skipButtonUpdate());
    EXPECT_FALSE(box->get_skipButtonUpdate());
    EXPECT_FALSE(m->get_skipButtonUpdate());
}
