/*
 * Runs the debugger's interaction window inside a game and checks its tools, cursors, input flags,
 * item search and selection marks. Each test calls start, in some cases with a function that fills
 * the state, then sends events or calls the window directly, and reads the outcome from the
 * window, the global FlxG objects or rendered pixels. The window, here host, holds the active
 * tool, the custom cursors and the selected items. Some results show at once and others after an
 * update, so the calls to tick, step and update between checks matter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/DebuggerGame.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxState.h"
#include "engine/core/FlxSubState.h"
#include "engine/debug/Tooltip.h"
#include "engine/debug/TooltipOverlay.h"
#include "engine/debug/interaction/tools/Eraser.h"
#include "engine/debug/interaction/tools/Mover.h"
#include "engine/debug/interaction/tools/Pointer.h"
#include "engine/debug/interaction/tools/Transform.h"
#include "engine/group/FlxGroup.h"
#include "engine/group/FlxSpriteGroup.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/math/FlxRect.h"
#include "engine/system/ui/FlxSystemButton.h"
#include "platform/text/TextField.h"

using namespace flixel;
using namespace flixel::system::debug::interaction::tools;
using SpritePtr = std::shared_ptr<FlxSprite>;

namespace {

class InteractionTest : public DebuggerGame {};

TEST_F(InteractionTest, BuiltInToolsFillTheTwoColumnGrid) {
    start(nullptr);
    EXPECT_EQ(host->countToolsWithUIButton(), 3);
    auto* pointer = tool<Pointer>();
    auto* mover = tool<Mover>();
    auto* transform = tool<Transform>();
    ASSERT_TRUE(pointer && mover && transform && tool<Eraser>());
    EXPECT_EQ(tool<Eraser>()->button, nullptr);
    // The columns are 25 apart and the rows 20 apart: Pointer and Mover fill the first row, and
    // Transform, the third button, wraps to x 10, y 40. Eraser has no button and so takes no cell.
    EXPECT_EQ(pointer->button->x, 10);
    EXPECT_EQ(pointer->button->y, 20);
    EXPECT_EQ(mover->button->x, 35);
    EXPECT_EQ(mover->button->y, 20);
    EXPECT_EQ(transform->button->x, 10);
    EXPECT_EQ(transform->button->y, 40);
    EXPECT_EQ(host->get_width(), 60);
    EXPECT_EQ(host->get_height(), 60);
    EXPECT_EQ(host->x, 2);
    EXPECT_EQ(host->y, 100);
    // Every button starts dimmed, with its name (and shortcut) as its tooltip.
    EXPECT_TRUE(pointer->button->toggled);
    std::vector<std::string> tips;
    for (const auto& t : system::debug::Tooltip::_tooltips) tips.push_back(t->textField->get_text());
    EXPECT_EQ(tips, (std::vector<std::string>{"Pointer", "Mover (Shift)", "Transform", ""}));
    // Cursors: one per tool with an image, and the transform's four.
    std::vector<std::string> cursors;
    for (const auto& c : host->customCursor()->children()) cursors.push_back(c->name);
    EXPECT_EQ(cursors, (std::vector<std::string>{"Pointer", "Mover", "Transform", "transformRotate",
                                                 "transformScaleX", "transformScaleY", "transformScaleXY"}));
}

TEST_F(InteractionTest, OneActiveToolWithItsCursorAndTheMouseOff) {
    start(nullptr);
    auto* pointer = tool<Pointer>();
    auto* transform = tool<Transform>();
    // A click is a press followed by a release. toggled is true for a dimmed button, so the active
    // tool's button has it false.
    pointer->button->onMouseDown();
    pointer->button->onMouseUp();  // a click on the button
    EXPECT_EQ(host->activeTool, pointer);
    EXPECT_FALSE(pointer->button->toggled);
    EXPECT_FALSE(FlxG::mouse->enabled);
    host->update();
    for (const auto& c : host->customCursor()->children())
        EXPECT_EQ(c->visible, c->name == "Pointer") << c->name;
    EXPECT_TRUE(host->customCursor()->visible);
    EXPECT_FALSE(FlxG::mouse->get_useSystemCursor());
    // Over the debugger's own interface the system cursor comes back.
    button(platform::MouseEvent::MOUSE_OVER, overlay.get());
    host->update();
    EXPECT_TRUE(FlxG::mouse->get_useSystemCursor());
    // Leaves the interface again, so that the steps below do not start with the mouse over it.
    button(platform::MouseEvent::MOUSE_OUT, overlay.get());

    host->setActiveTool(transform);  // the pointer is deactivated first
    EXPECT_TRUE(pointer->button->toggled);
    EXPECT_TRUE(host->shouldDrawItemsSelection);  // an empty selection gives the transform nothing
    transform->button->onMouseDown();
    transform->button->onMouseUp();  // the active tool's button again: no tool
    EXPECT_EQ(host->activeTool, nullptr);
    EXPECT_TRUE(FlxG::mouse->enabled);
    EXPECT_TRUE(FlxG::mouse->get_useSystemCursor());
    EXPECT_FALSE(host->customCursor()->visible);

    // Hiding the window drops the active tool.
    host->setActiveTool(pointer);
    host->toggleVisible();
    EXPECT_EQ(host->activeTool, nullptr);
    EXPECT_FALSE(host->isActive());
}

TEST_F(InteractionTest, DestroyMayRunTwiceAndLeavesNoLiveHandler) {
    start(nullptr);
    // A shared pointer of the test's own: the tool is freed by destroy, but the button has to
    // outlive it for the clicks below.
    auto pointerButton = tool<Pointer>()->button;
    host->destroy();
    host->destroy();
    EXPECT_EQ(host->getTools().size(), 0u);
    EXPECT_EQ(host->customCursor(), nullptr);
    // The window's buttons, events and signals no longer reach the freed tools.
    pointerButton->onMouseDown();
    pointerButton->onMouseUp();
    // Nothing is compared from here on. The events, the step and the signal go where the tools
    // used to listen, and a handler left behind would run on freed memory.
    moveTo(10, 10);
    button(platform::MouseEvent::MOUSE_DOWN);
    key(platform::KeyboardEvent::KEY_DOWN, 46);
    step();
    FlxG::debugger->visibilityChanged.dispatch();
}

TEST_F(InteractionTest, TheSystemCursorIsSavedAndRestoredWithTheDebugger) {
    start(nullptr);
    FlxG::debugger->set_visible(false);
    // The mouse is set while the debugger is hidden, giving the window a known state to save when
    // it is shown: visible, with the system cursor. Hiding the debugger must bring back exactly
    // this, though the active tool changed it meanwhile.
    FlxG::mouse->set_visible(true);
    FlxG::mouse->set_useSystemCursor(true);
    FlxG::debugger->set_visible(true);
    FlxG::debugger->visibilityChanged.dispatch();
    host->setActiveTool(tool<Pointer>());
    host->update();
    EXPECT_FALSE(FlxG::mouse->get_visible());  // the tool's cursor shows instead
    FlxG::debugger->set_visible(false);
    FlxG::debugger->visibilityChanged.dispatch();
    EXPECT_TRUE(FlxG::mouse->get_visible());
    EXPECT_TRUE(FlxG::mouse->get_useSystemCursor());
    EXPECT_FALSE(host->customCursor()->visible);
}

TEST_F(InteractionTest, KeyJustPressedAtTheSecondUpdateAfterTheRelease) {
    start(nullptr);
    EXPECT_FALSE(host->keyJustPressed(46));  // never released
    key(platform::KeyboardEvent::KEY_DOWN, 46);
    EXPECT_TRUE(host->keyPressed(46));
    // Holding a key makes keyPressed true but not keyJustPressed, which answers to the release.
    // seen then takes one answer per tick to show that it is true once.
    EXPECT_FALSE(host->keyJustPressed(46));
    key(platform::KeyboardEvent::KEY_UP, 46);
    EXPECT_FALSE(host->keyPressed(46));
    std::vector<bool> seen;
    for (int i = 0; i < 3; ++i) {
        tick();
        seen.push_back(host->keyJustPressed(46));
    }
    // The first update after the release does not see it, the second does, once.
    EXPECT_EQ(seen, (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(host->keyPressed(17));
}

TEST_F(InteractionTest, PointerFlagsAndTheDebuggersOwnInterface) {
    start(nullptr);
    button(platform::MouseEvent::MOUSE_DOWN, host.get());  // on the debugger: no tool action
    EXPECT_FALSE(host->pointerJustPressed);
    EXPECT_FALSE(host->pointerPressed);
    button(platform::MouseEvent::MOUSE_DOWN);
    EXPECT_TRUE(host->pointerJustPressed);
    EXPECT_TRUE(host->pointerPressed);
    // A tick clears pointerJustPressed, while pointerPressed holds until a release.
    tick();
    EXPECT_FALSE(host->pointerJustPressed);
    EXPECT_TRUE(host->pointerPressed);
    // Were a release over the debugger ignored like a press, pointerPressed would stay true after
    // a drag that ends there.
    button(platform::MouseEvent::MOUSE_UP, host.get());  // a release counts anywhere
    EXPECT_TRUE(host->pointerJustReleased);
    EXPECT_FALSE(host->pointerPressed);
    EXPECT_TRUE(Interaction::belongsToDebugger(tool<Pointer>()->button.get()));
    EXPECT_FALSE(Interaction::belongsToDebugger(nullptr));

    // The pointer follows the mouse only when it moves, in world coordinates plus the offset.
    host->setActiveTool(tool<Pointer>());
    moveTo(20, 30);
    // The offset is 5.5 on each axis: 20 gives 25.5 and 30 gives 35.5. Scrolling the camera by 100
    // changes nothing until the next mouse event, even one at the same place, which gives 20 + 100
    // + 5.5 = 125.5.
    EXPECT_DOUBLE_EQ(host->flixelPointer->get_x(), 25.5);
    EXPECT_DOUBLE_EQ(host->flixelPointer->get_y(), 35.5);
    EXPECT_DOUBLE_EQ(host->customCursor()->x, 25.5);
    FlxG::camera->scroll->set(100, 0);
    EXPECT_DOUBLE_EQ(host->flixelPointer->get_x(), 25.5);
    moveTo(20, 30);
    EXPECT_DOUBLE_EQ(host->flixelPointer->get_x(), 125.5);
}

TEST_F(InteractionTest, SearchFindsTopmostFirstThroughGroupsAndSubstates) {
    SpritePtr bottom, top, nested, inGroupOfSprites, hidden, dead, edge, inSub;
    std::shared_ptr<group::FlxGroup> invisibleGroup;
    std::shared_ptr<group::FlxSpriteGroup> sprites;
    auto sub = std::make_shared<FlxSubState>();
    start([&](FlxState& s) {
        s.add(bottom = box(10, 10, 40, 40));
        auto g = std::make_shared<group::FlxGroup>();
        auto inner = std::make_shared<group::FlxGroup>();
        inner->add(nested = box(20, 20, 10, 10));
        g->add(inner);
        s.add(g);
        sprites = std::make_shared<group::FlxSpriteGroup>();
        sprites->add(inGroupOfSprites = box(25, 25, 10, 10));
        s.add(sprites);
        invisibleGroup = std::make_shared<group::FlxGroup>();
        invisibleGroup->add(hidden = box(20, 20, 5, 5));
        invisibleGroup->visible = false;
        s.add(invisibleGroup);
        s.add(dead = box(20, 20, 5, 5));
        dead->exists = false;
        s.add(top = box(15, 15, 20, 20));
        s.add(edge = box(50, 10, 10, 10));  // touches bottom's right edge
    });
    sub->add(inSub = box(0, 0, 100, 100));
    FlxG::get_state()->subState = sub;

    std::vector<FlxBasicPtr> items;
    // An area of size zero acts as a point. Results come in reverse order of adding, with groups
    // entered where they stand, and the substate's items follow those of its parent.
    host->findItemsWithinState(items, *FlxG::get_state(), math::FlxRect(27, 27, 0, 0));
    const std::vector<FlxBasicPtr> want{top, inGroupOfSprites, nested, bottom, inSub};
    EXPECT_EQ(items, want);
    // A sprite group is searched for its members and is not itself listed as an item.
    EXPECT_TRUE(std::find(items.begin(), items.end(), FlxBasicPtr(sprites)) == items.end());

    // Strict overlap: an area that only touches a hitbox does not find it.
    items.clear();
    // edge covers x 50 to 60 and y 10 to 20. Starting at 60 the area only touches it; starting at
    // 59 and 11 high, it overlaps by one pixel each way. inSub covers this area too but is not
    // found, as findItemsWithinArea does not enter the substate.
    host->findItemsWithinArea(items, *FlxG::get_state(), math::FlxRect(60, 0, 10, 10));
    EXPECT_TRUE(items.empty());
    host->findItemsWithinArea(items, *FlxG::get_state(), math::FlxRect(59, 0, 10, 11));
    EXPECT_EQ(items, (std::vector<FlxBasicPtr>{edge}));
    FlxG::get_state()->subState = nullptr;
}

TEST_F(InteractionTest, SelectionMarksAreDrawnRedInBlitModeOnly) {
    SpritePtr a, off;
    start([&](FlxState& s) {
        s.add(a = box(40, 30, 30, 20, 0xFF202020));
        s.add(off = box(500, 30, 10, 10));
    });
    host->selectedItems->add(a);
    host->selectedItems->add(off);  // off screen: no mark, still selected
    step();
    auto picture = headless->render();
    // The 0.9 px line straddles the top edge: red over the sprite's grey there.
    const uint32_t edge = headless->pixel(picture, 55, 30);
    EXPECT_GT((edge >> 16) & 0xFF, ((edge >> 8) & 0xFF) + 0x50) << std::hex << edge;
    EXPECT_EQ((edge >> 8) & 0xFF, edge & 0xFF) << std::hex << edge;
    EXPECT_EQ(headless->pixel(picture, 55, 40) & 0xFFFFFF, 0x202020u);  // inside: the sprite
    EXPECT_EQ(host->selectedItems->length, 2);

    // Hidden debugger: nothing is drawn.
    FlxG::debugger->set_visible(false);
    // A new frame has to be drawn and rendered first, since the earlier picture still holds the
    // mark.
    step();
    picture = headless->render();
    EXPECT_EQ(headless->pixel(picture, 55, 30) & 0xFFFFFF, 0x202020u);

    // Tile mode has no debug surface.
    FlxG::renderBlit = false;
    EXPECT_EQ(host->getDebugGraphics(), nullptr);
    // renderBlit is global, so it is put back for the tests that follow.
    FlxG::renderBlit = true;
}

}  // namespace
