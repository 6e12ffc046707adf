/*
 * Steps a tooltip manager through single frames and checks when its box is shown, where it lands
 * and which registered thing it belongs to. The timing tests set the hover state, call update()
 * and then read isVisible(); the placement tests skip the wait with showTooltipFor(). The box is a
 * member of the screen while shown, so the screen's member list serves as a second witness. The
 * manager keeps its default anchor between shows, and a flip made for one tooltip carries over to
 * the next, so the order of shows matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/addons/ui/FlxUIButton.h"
#include "engine/addons/ui/FlxUIGroup.h"
#include "engine/addons/ui/FlxUIState.h"
#include "engine/addons/ui/FlxUITooltipManager.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxObject.h"
#include "engine/core/FlxSprite.h"
#include "platform/Trace.h"

using flixel::FlxG;
using flixel::FlxSprite;
using flixel::addons::ui::Anchor;
using flixel::addons::ui::FlxUIButton;
using flixel::addons::ui::FlxUIGroup;
using flixel::addons::ui::FlxUIState;
using flixel::addons::ui::FlxUITooltipManager;
using flixel::addons::ui::TooltipDef;
using flixel::addons::ui::TooltipDefPtr;

namespace {

// A manager on a screen that is never run: hover is set on the buttons' own mouse-over input, and
// each update is one 20 ms frame.
class TooltipManagerTest : public ::testing::Test {
protected:
    // Builds a fresh screen and manager, and is also called inside the looping tests to give each
    // case its own. The screen size is fixed because the edge tests depend on it: a button at
    // FlxG::width - 90 stands at x = 550.
    void SetUp() override {
        FlxG::width = 640;
        FlxG::height = 480;
        state = std::make_shared<FlxUIState>();
        tips = std::make_unique<FlxUITooltipManager>(state.get(), nullptr);
    }
    // In the looping tests this runs once per case and then again from gtest, so destroy() is
    // called twice on the last manager. Resetting the sink matters because a test may have bound
    // it to a local vector.
    void TearDown() override {
        tips->destroy();
        platform::setTraceSink(nullptr);
    }

    // The button is put on the screen as well as returned, but it is not registered with the
    // manager; that is left to the test.
    std::shared_ptr<FlxUIButton> button(double x, double y) {
        auto b = std::make_shared<FlxUIButton>(x, y, std::string("Button"));
        state->add(b);
        return b;
    }
    static TooltipDefPtr data(const std::string& title = "Title", const std::string& body = "Body") {
        auto d = std::make_shared<TooltipDef>();
        d->title = title;
        d->body = body;
        return d;
    }
    // Call once per frame, before frame(). press() and release() are for the change alone; on
    // later frames update() moves the input on from just pressed to pressed. The frames "oo-"
    // therefore give press, update, release.
    static void hover(FlxUIButton& b, bool over) {
        if (over && !b.inputOver.get_pressed())
            b.inputOver.press();
        else if (!over && !b.inputOver.get_released())
            b.inputOver.release();
        else
            b.inputOver.update();
    }
    void frame() { tips->update(0.02); }
    // Looks for the box itself among the screen's members, independently of what isVisible()
    // reports.
    bool boxOnScreen() const {
        const auto& m = state->members;
        return std::find(m.begin(), m.end(), tips->tooltip) != m.end();
    }

    // Declared before the manager so that it is destroyed after it; the manager is handed just a
    // raw pointer to the screen.
    std::shared_ptr<FlxUIState> state;
    std::unique_ptr<FlxUITooltipManager> tips;
};

}  // namespace

// Plays each pointer string one character per frame and compares the whole outcome, so a mismatch
// shows the frame where it parts. For "oo-ooo" with a delay of 0.04, two frames count up to 0.04,
// the '-' resets the count, and the third frame after it is the first to pass 0.04, which gives
// "-----+".
TEST_F(TooltipManagerTest, Timeline) {
    struct Case {
        const char* name;
        double delay;                    // the manager's
        std::optional<double> ownDelay;  // the record's
        bool sticky;
        bool enabled;
        const char* pointer;  // per frame: 'o' over the button, '-' elsewhere
        const char* shown;    // per frame after the update: '+' shown, '-' not
    };
    // 0.04 is exactly two 0.02 frames: a count equal to the delay is not enough.
    const Case cases[] = {
        {"strictly after the delay", 0.04, std::nullopt, false, true, "oooo-", "--++-"},
        {"leaving restarts the wait", 0.04, std::nullopt, false, true, "oo-ooo", "-----+"},
        {"an own delay of 0 shows at once", 0.04, 0.0, false, true, "o-", "+-"},
        {"an own delay never lengthens the wait", 0.04, 2.0, false, true, "ooo", "--+"},
        {"an own delay of -1 is none", 0.04, -1.0, false, true, "ooo", "--+"},
        {"sticky stays when the pointer leaves", 0.04, std::nullopt, true, true, "ooo--o", "--++++"},
        {"disabled never shows", 0.0, 0.0, false, false, "oooo", "----"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counts and flags live in the manager's entries, so a case must not inherit them from the
        // one before.
        SetUp();
        auto b = button(300, 200);
        auto d = data();
        d->delay = c.ownDelay;
        tips->delay = c.delay;
        tips->add(b, d);
        // Both calls come after add() because they look up a registered entry; for an unknown
        // thing enableTooltipFor() returns false.
        tips->stickyTooltipFor(b.get(), c.sticky);
        tips->enableTooltipFor(b.get(), c.enabled);
        std::string shown;
        for (const char* p = c.pointer; *p; ++p) {
            hover(*b, *p == 'o');
            frame();
            shown += tips->isVisible() ? '+' : '-';
            EXPECT_EQ(tips->isVisible(), boxOnScreen());
        }
        EXPECT_EQ(shown, c.shown);
        TearDown();
    }
}

TEST_F(TooltipManagerTest, RegisteringAgainReplacesTheDataAndRestartsTheWait) {
    auto b = button(300, 200);
    tips->add(b, data("One"));
    // The manager filled in what it reads.
    EXPECT_EQ(tips->list[0]->data->delay, -1.0);
    EXPECT_EQ(tips->list[0]->data->moving, false);
    hover(*b, true);
    frame();
    frame();
    // The hovered frames above let the count rise, so a count of 0 below must come from this
    // second add().
    tips->add(b, data("Two"));
    ASSERT_EQ(tips->list.size(), 1u);
    EXPECT_EQ(tips->list[0]->count, 0);
    EXPECT_EQ(tips->list[0]->data->title, "Two");
}

// The default anchor puts the box left of its button, and left of x = 10 it would start off the
// screen. The manager then turns the default anchor itself round and shows the box again, so the
// box starts at the button's right edge.
TEST_F(TooltipManagerTest, NearTheLeftEdgeTheDefaultAnchorFlipsAndStaysFlipped) {
    auto edge = button(10, 100);
    auto middle = button(300, 100);
    tips->add(edge, data());
    tips->add(middle, data());
    tips->showTooltipFor(edge.get());
    const auto& box = *tips->tooltip;
    EXPECT_GE(box.x, edge->x + edge->get_width());
    EXPECT_EQ(box.x, edge->x + edge->get_width());
    EXPECT_FALSE(box._arrow->visible);  // the second show gives the arrow flag, false by default
    EXPECT_EQ(tips->defaultAnchor->x->side, "right");
    EXPECT_EQ(tips->defaultAnchor->x->flush, "left");

    // The next tooltip starts from the flipped anchor: right of its button too.
    tips->showTooltipFor(middle.get());
    EXPECT_EQ(box.x, middle->x + middle->get_width());
    // This box fits where the anchor already points, so it is shown once and keeps its arrow.
    EXPECT_TRUE(box._arrow->visible);
}

// Flipped to the right by the left edge, the anchor flips back once a tooltip would pass the right
// edge: the box ends where its button starts, inside the screen.
TEST_F(TooltipManagerTest, NearTheRightEdgeTheAnchorFlipsBackToTheLeft) {
    auto edge = button(10, 100);
    auto right = button(FlxG::width - 90, 300);
    tips->add(edge, data());
    tips->add(right, data());
    tips->showTooltipFor(edge.get());
    // The flip to the right is the starting point for the second half; without it the box would be
    // on the left anyway and the test would prove nothing.
    ASSERT_EQ(tips->defaultAnchor->x->side, "right");
    tips->showTooltipFor(right.get());
    const auto& box = *tips->tooltip;
    EXPECT_EQ(tips->defaultAnchor->x->side, "left");
    EXPECT_EQ(tips->defaultAnchor->x->flush, "right");
    EXPECT_LT(box.x, right->x) << "left of its button";
    EXPECT_NEAR(box.x + box.get_width(), right->x, 1);
    EXPECT_LE(box.x + box.get_width(), FlxG::width);
}

// A fixed position puts every tooltip at one object, by its anchor, wherever its button is; the
// cameras set on the manager are the box's, also when set while it shows.
TEST_F(TooltipManagerTest, AFixedPositionAndTheCamerasApplyToTheBox) {
    auto b = button(300, 100);
    tips->add(b, data());
    auto spot = std::make_shared<flixel::FlxObject>(200, 300, 50, 20);
    auto fixed = std::make_shared<flixel::addons::ui::TooltipFixedPosition>();
    fixed->object = spot;
    // Joins the box's top left corner to the object's bottom right one: x = 200 + 50 = 250 and y =
    // 300 + 20 = 320.
    fixed->anchor = std::make_shared<Anchor>(0, 0, Anchor::RIGHT, Anchor::BOTTOM, Anchor::LEFT, Anchor::TOP);
    auto first =
        std::make_shared<flixel::FlxCameraList>(1, std::make_shared<flixel::FlxCamera>(0, 0, 64, 48, 1));
    tips->set_cameras(first);
    tips->set_fixedPosition(fixed);
    tips->showTooltipFor(b.get());
    ASSERT_TRUE(tips->isVisible());
    EXPECT_EQ(tips->tooltip->x, 250) << "the box's left edge at the object's right";
    EXPECT_EQ(tips->tooltip->y, 320) << "its top at the object's bottom";
    EXPECT_EQ(tips->tooltip->get_cameras(), first);
    auto second =
        std::make_shared<flixel::FlxCameraList>(1, std::make_shared<flixel::FlxCamera>(0, 0, 64, 48, 1));
    tips->set_cameras(second);
    EXPECT_EQ(tips->tooltip->get_cameras(), second);
    // The object's right edge is now 100 + 50 = 150, which the next show must pick up.
    spot->set_x(100);
    tips->showTooltipFor(b.get());
    EXPECT_EQ(tips->tooltip->x, 150) << "placed at the object as it is now";
    tips->set_fixedPosition(nullptr);
    tips->showTooltipFor(b.get());
    EXPECT_NE(tips->tooltip->y, 320) << "without it the box goes back beside its button";
    // These cameras were created by the test, which also destroys them.
    for (auto& list : {first, second}) (*list)[0]->destroy();
}

TEST_F(TooltipManagerTest, AFlippedTooltipKeepsItsArrowWhenAsked) {
    auto edge = button(10, 100);
    tips->add(edge, data());
    // A flip shows the box a second time with this flag instead of the default arrow, so turning
    // it on is what keeps the arrow visible.
    tips->set_showTooltipArrow(true);
    tips->showTooltipFor(edge.get());
    EXPECT_TRUE(tips->tooltip->_arrow->visible);
}

TEST_F(TooltipManagerTest, AMovingTooltipFollowsItsButton) {
    for (bool moving : {true, false}) {
        SCOPED_TRACE(moving);
        SetUp();
        auto b = button(300, 200);
        auto d = data();
        // With no delay the first hovered frame already shows the box.
        d->delay = 0;
        d->moving = moving;
        tips->add(b, d);
        hover(*b, true);
        frame();
        ASSERT_TRUE(tips->isVisible());
        const double gap = tips->tooltip->x - b->x;
        b->set_x(b->x + 25);
        b->set_y(b->y + 5);
        // The pointer must still count as over the button, or the update would hide the box
        // instead of moving it.
        hover(*b, true);
        frame();
        // A box that stays put falls behind by the 25 px the button moved: a gap of -100 would
        // become -125.
        EXPECT_EQ(tips->tooltip->x - b->x, moving ? gap : gap - 25);
        TearDown();
    }
}

// A sprite has no mouse-over input of its own, so the manager makes a button of the same size,
// puts it on the screen and registers that as the entry's btn. Callers go on using the sprite:
// showing, asking and removing all find the entry through it.
TEST_F(TooltipManagerTest, APlainObjectGetsAButtonThatFollowsIt) {
    auto picture = std::make_shared<FlxSprite>(50, 60);
    picture->makeGraphic(30, 20);
    state->add(picture);
    tips->add(picture, data());
    ASSERT_EQ(tips->list.size(), 1u);
    auto wrapper = tips->list[0]->btn;
    ASSERT_NE(wrapper, picture);
    EXPECT_NE(std::find(state->members.begin(), state->members.end(), wrapper), state->members.end());
    EXPECT_EQ(wrapper->get_width(), 30);
    EXPECT_EQ(wrapper->get_height(), 20);

    picture->set_x(90);
    // The button takes over the new position during update(), not at the moment the sprite is
    // moved.
    frame();
    EXPECT_EQ(wrapper->x, 90);

    tips->showTooltipFor(picture.get());
    EXPECT_TRUE(tips->isVisible());
    EXPECT_TRUE(tips->doesCurrentTooltipBelongTo(picture.get()));
    picture->set_visible(false);
    frame();
    EXPECT_FALSE(tips->isVisible());
    // A hidden sprite refuses its tooltip even on direct request.
    tips->showTooltipFor(picture.get());
    EXPECT_FALSE(tips->isVisible());

    // Unregistered, its button leaves the screen with it.
    tips->remove(picture);
    EXPECT_TRUE(tips->list.empty());
    EXPECT_EQ(std::find(state->members.begin(), state->members.end(), wrapper), state->members.end());
}

TEST_F(TooltipManagerTest, RemovingAnEarlierEntryKeepsTheShownOneNamed) {
    auto a = button(300, 100), b = button(300, 200);
    tips->add(a, data("A"));
    tips->add(b, data("B"));
    tips->showTooltipFor(b.get());
    // current is an index into list, so removing entry 0 has to shift it from 1 to 0, or it would
    // no longer name b's entry.
    ASSERT_EQ(tips->current, 1);
    tips->remove(a);
    EXPECT_EQ(tips->current, 0);
    EXPECT_TRUE(tips->doesCurrentTooltipBelongTo(b.get()));
    tips->hideCurrent();
    EXPECT_FALSE(tips->isVisible());
    EXPECT_FALSE(boxOnScreen());
}

TEST_F(TooltipManagerTest, ShowAndHideOnRequest) {
    auto b = button(300, 200);
    tips->add(b, data());
    tips->showTooltipFor(b.get());
    EXPECT_TRUE(boxOnScreen());
    EXPECT_EQ(tips->tooltip->_titleText->text, "Title");
    // The pointer is elsewhere: the next update hides a tooltip that is not sticky.
    hover(*b, false);
    frame();
    EXPECT_FALSE(tips->isVisible());

    tips->stickyTooltipFor(b.get());
    // Puts the entry past its wait by hand, so a single frame shows the box although the pointer
    // is elsewhere.
    tips->list[0]->count = 1;
    frame();
    EXPECT_TRUE(tips->isVisible());
    tips->hideCurrent();
    EXPECT_FALSE(tips->isVisible());
    frame();  // sticky and due: back on the next frame
    EXPECT_TRUE(tips->isVisible());
    // The entry is still sticky and due, so this checks that disabling outranks both.
    tips->enableTooltipFor(b.get(), false);
    frame();
    frame();
    EXPECT_FALSE(tips->isVisible());

    // clear leaves the box where it is; hideCurrent still takes it away.
    tips->enableTooltipFor(b.get(), true);
    tips->showTooltipFor(b.get());
    tips->clear();
    EXPECT_TRUE(boxOnScreen());
    tips->hideCurrent();
    EXPECT_FALSE(boxOnScreen());
    // clear() dropped the entries, so there is nothing left to enable.
    EXPECT_FALSE(tips->enableTooltipFor(b.get(), true));
}

TEST_F(TooltipManagerTest, BelongingThroughAGroup) {
    auto group = std::make_shared<FlxUIGroup>();
    auto inner = std::make_shared<FlxUIButton>(300, 200, std::string("In"));
    group->add(inner);
    state->add(group);
    tips->add(inner, data());
    // Being registered is not enough; a tooltip belongs to something just while it is shown.
    EXPECT_FALSE(tips->doesCurrentTooltipBelongTo(group.get()));
    tips->showTooltipFor(inner.get());
    EXPECT_TRUE(tips->doesCurrentTooltipBelongTo(inner.get()));
    EXPECT_TRUE(tips->doesCurrentTooltipBelongTo(group.get()));
    // The false turns off the search through the group's members, leaving the group itself, which
    // has no tooltip.
    EXPECT_FALSE(tips->doesCurrentTooltipBelongTo(group.get(), false));
    EXPECT_FALSE(tips->doesCurrentTooltipBelongTo(nullptr));
}

TEST_F(TooltipManagerTest, NullThingsAndRecordsAreRefused) {
    std::vector<std::string> log;
    platform::setTraceSink([&](const std::string& line) { log.push_back(line); });
    tips->add(nullptr, data());
    tips->add(button(0, 0), nullptr);
    EXPECT_TRUE(tips->list.empty());
    // One line for each refused add(). The count is taken before the null calls below, so whether
    // those log anything is left open.
    EXPECT_EQ(log.size(), 2u);
    tips->remove(nullptr);
    tips->showTooltipFor(nullptr);
    EXPECT_FALSE(tips->isVisible());
}
