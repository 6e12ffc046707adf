/*
 * Checks the size, placement, stacking and removal of tooltip boxes. The fixture hands Tooltip a
 * container on the root clip; add then puts a box there and ties it to an owner, whose mouse
 * events show and hide it. Tests send those events straight to the owner, so it need not be on the
 * stage. The container and the list of boxes belong to Tooltip as a whole, not to an instance, so
 * the fixture calls init before each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/DebuggerStage.h"
#include "engine/debug/Tooltip.h"
#include "engine/debug/TooltipOverlay.h"
#include "platform/Trace.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"

using flixel::system::debug::Tooltip;
using flixel::system::debug::TooltipOverlay;

namespace {

class TooltipTest : public DebuggerStage {
protected:
    void SetUp() override {
        DebuggerStage::SetUp();
        container = std::make_shared<platform::Sprite>();
        platform::Lib::current()->addChild(container);
        Tooltip::init(container);
    }
    void TearDown() override {
        platform::Lib::current()->removeChild(container);
        DebuggerStage::TearDown();
    }
    // Sets the stage position by hand, as the box is placed from it. Passing MOUSE_OUT as the type
    // hides the box again.
    void over(platform::Sprite& owner, double x, double y,
              const char* type = platform::MouseEvent::MOUSE_OVER) {
        platform::MouseEvent e(type, false);
        e.stageX = x;
        e.stageY = y;
        owner.dispatchEvent(e);
    }
    std::shared_ptr<platform::Sprite> container;
};

TEST_F(TooltipTest, BoxIsItsTextPlusEightUnlessSized) {
    auto box = std::make_shared<TooltipOverlay>(nullptr, "Pointer");
    // The box keeps whole pixels, so the measured text is cut to an int before the 8 is added.
    const int textW = static_cast<int>(box->textField->get_textWidth());
    const int textH = static_cast<int>(box->textField->get_textHeight());
    // Without real text the size checks would pass on a box of bare padding.
    ASSERT_GT(textW, 0);
    EXPECT_EQ(box->_width, textW + 8);
    EXPECT_EQ(box->_height, textH + 8);
    EXPECT_EQ(box->_shadow->y, box->_height);
    EXPECT_EQ(box->_shadow->scaleX, box->_width);
    EXPECT_FALSE(box->visible);

    struct Case {
        double w, h;
        int wantW, wantH;
    };
    // A size of 0 falls back to the text, and a negative one counts by its magnitude: -40 by 20
    // gives 40 + 8 = 48 by 20 + 8 = 28.
    const Case cases[] = {{100, 0, 108, textH + 8}, {0, 0, textW + 8, textH + 8}, {-40, 20, 48, 28}};
    for (const Case& c : cases) {
        box->resize(c.w, c.h);
        EXPECT_EQ(box->_width, c.wantW) << c.w;
        EXPECT_EQ(box->_height, c.wantH) << c.h;
    }
}

TEST_F(TooltipTest, ShownNextToThePointerAndKeptOnTheStage) {
    auto owner = std::make_shared<platform::Sprite>();
    auto box = Tooltip::add(owner, "Mover (Shift)");
    ASSERT_NE(box, nullptr);
    over(*owner, 100, 50);
    EXPECT_TRUE(box->visible);
    // The box sits 10 right of and 10 below the pointer: 100 + 10 and 50 + 10.
    EXPECT_EQ(box->x, 110);
    EXPECT_EQ(box->y, 60);
    over(*owner, 140, 70);  // moving within the owner leaves the box
    EXPECT_EQ(box->x, 110);
    over(*owner, 0, 0, platform::MouseEvent::MOUSE_OUT);
    EXPECT_FALSE(box->visible);

    // 5 px from the right edge: the box's right edge sits on the stage's.
    over(*owner, width - 5, height - 5);
    EXPECT_DOUBLE_EQ(box->x + box->get_width(), width);
    EXPECT_DOUBLE_EQ(box->y + box->get_height(), height);
    // The box has to be hidden first, because a visible one keeps its place when the pointer moves
    // over the owner.
    over(*owner, 0, 0, platform::MouseEvent::MOUSE_OUT);

    // Wider than the stage: right edge on the stage edge, x negative.
    box->resize(width + 100, 0);
    over(*owner, 10, 10);
    EXPECT_DOUBLE_EQ(box->x + box->get_width(), width);
    EXPECT_LT(box->x, 0);

    // Showing puts the box above the container's other children.
    Tooltip::add(nullptr, "later");
    // Hidden first so that the next call really shows it. The box added above lies later in the
    // container, so this one has to move to come last.
    box->setVisible(false);
    box->setVisible(true);
    EXPECT_EQ(container->getChildIndex(box.get()), container->get_numChildren() - 1);
}

TEST_F(TooltipTest, RemoveTakesTheFirstBoxOfTheElement) {
    auto owner = std::make_shared<platform::Sprite>();
    auto first = Tooltip::add(owner, "one");
    auto second = Tooltip::add(owner, "two");
    auto lone = Tooltip::add(nullptr, "none");
    ASSERT_EQ(Tooltip::_tooltips.size(), 3u);
    // Each call removes one box, the oldest of that owner, so two boxes need two calls and the
    // third finds nothing.
    EXPECT_TRUE(Tooltip::remove(owner.get()));
    EXPECT_EQ(first->owner, nullptr);  // destroyed, but left in the container
    EXPECT_EQ(container->getChildIndex(first.get()), 0);
    EXPECT_EQ(Tooltip::_tooltips.front(), second);
    EXPECT_TRUE(Tooltip::remove(owner.get()));
    EXPECT_FALSE(Tooltip::remove(owner.get()));
    // A null owner is matched like any other, which takes the box added without one.
    EXPECT_TRUE(Tooltip::remove(nullptr));
    EXPECT_TRUE(Tooltip::_tooltips.empty());

    // A destroyed box no longer reacts to its old owner.
    over(*owner, 10, 10);
    EXPECT_FALSE(first->visible);
    first->destroy();  // twice is harmless
    (void)lone;
}

TEST_F(TooltipTest, AddBeforeInitIsRefusedWithALogLine) {
    // Undoes the fixture's init, leaving Tooltip without a container.
    Tooltip::reset();
    std::vector<std::string> lines;
    platform::setTraceSink([&](const std::string& line) { lines.push_back(line); });
    auto box = Tooltip::add(std::make_shared<platform::Sprite>(), "Pointer");
    // The sink holds a reference to the local lines, so it is taken off before an assertion can
    // leave the test.
    platform::setTraceSink(nullptr);
    EXPECT_EQ(box, nullptr);
    EXPECT_TRUE(Tooltip::_tooltips.empty());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Tooltip.add before Tooltip.init"), std::string::npos) << lines[0];
}

}  // namespace
