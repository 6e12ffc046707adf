/*
 * Sends simulated mouse and key input to the debugger's interaction tools and checks the
 * selection, the sprites and the rendered picture afterwards. A case builds a small state, fills
 * host->selectedItems by clicks or directly, and makes a tool active where it needs one. The tools
 * act on updates, so the drags tick after the press, after the move and after the release.
 * Expected positions follow from the boxes, in game pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/DebuggerGame.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxState.h"
#include "engine/debug/TooltipOverlay.h"
#include "engine/debug/interaction/tools/Eraser.h"
#include "engine/debug/interaction/tools/Mover.h"
#include "engine/debug/interaction/tools/Pointer.h"
#include "engine/debug/interaction/tools/ToolImages.h"
#include "engine/debug/interaction/tools/Transform.h"
#include "engine/group/FlxGroup.h"
#include "engine/math/FlxMath.h"
#include "engine/math/FlxRect.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "platform/text/TextField.h"

using namespace flixel;
using namespace flixel::system::debug::interaction::tools;
using SpritePtr = std::shared_ptr<FlxSprite>;

namespace {

constexpr uint32_t SHIFT = 16;
constexpr uint32_t CONTROL = 17;
constexpr uint32_t DELETE = 46;

class ToolsTest : public DebuggerGame {
protected:
    // Three sprites: a and b overlap around (30, 30), c stands alone; the group holds b.
    void scene() {
        // The order of adding decides what lies on top: b, inside the group, comes after a and is
        // expected first when a click hits both.
        start([this](FlxState& s) {
            s.add(a = box(10, 10, 30, 30));
            group = std::make_shared<group::FlxGroup>();
            group->add(b = box(25, 25, 30, 30));
            s.add(group);
            s.add(c = box(100, 60, 20, 20));
        });
    }
    void keyDown(uint32_t code) { key(platform::KeyboardEvent::KEY_DOWN, code); }
    void keyUp(uint32_t code) { key(platform::KeyboardEvent::KEY_UP, code); }
    // A deselected member leaves a null slot in the list, so empty slots are skipped and the rest
    // keep their order. A member that is not a FlxSprite would come out as a null entry.
    std::vector<SpritePtr> selection() {
        std::vector<SpritePtr> out;
        for (const auto& m : host->selectedItems->members)
            if (m) out.push_back(std::dynamic_pointer_cast<FlxSprite>(m));
        return out;
    }

    SpritePtr a, b, c;
    std::shared_ptr<group::FlxGroup> group;
};

TEST_F(ToolsTest, PointerClicksSelectEveryHitAndControlToggles) {
    scene();
    host->setActiveTool(tool<Pointer>());
    click(30, 30);
    EXPECT_EQ(selection(), (std::vector<SpritePtr>{b, a}));  // topmost first, both hit
    click(110, 70);
    EXPECT_EQ(selection(), (std::vector<SpritePtr>{c}));  // replaced

    keyDown(CONTROL);
    click(30, 30);
    EXPECT_EQ(selection(), (std::vector<SpritePtr>{c, b, a}));
    click(110, 70);  // toggled off: its slot becomes empty
    EXPECT_FALSE(selected(c));
    EXPECT_TRUE(selected(a));
    click(150, 5);  // empty space with Control: kept
    EXPECT_TRUE(selected(a));
    keyUp(CONTROL);
    click(150, 5);  // without: cleared
    EXPECT_TRUE(selection().empty());
}

TEST_F(ToolsTest, PointerRectangleEitherWayGivesTheSameArea) {
    scene();
    auto* pointer = tool<Pointer>();
    host->setActiveTool(pointer);
    auto drag = [&](double x0, double y0, double x1, double y1) {
        pointAt(x0, y0);
        button(platform::MouseEvent::MOUSE_DOWN);
        tick();
        pointAt(x1, y1);
        tick();
        math::FlxRect area = *pointer->_selectionArea;
        button(platform::MouseEvent::MOUSE_UP);
        tick();
        return area;
    };
    math::FlxRect down = drag(90, 50, 130, 90);
    EXPECT_EQ(selection(), (std::vector<SpritePtr>{c}));
    // The same corners in reverse, (130, 90) to (90, 50). Both sides must still be 40; an area
    // built without swapping the corners would have sides of -40 and start at the other corner.
    math::FlxRect up = drag(130, 90, 90, 50);
    EXPECT_EQ(selection(), (std::vector<SpritePtr>{c}));
    EXPECT_EQ(down.x, up.x);
    EXPECT_EQ(down.y, up.y);
    EXPECT_EQ(down.width, up.width);
    EXPECT_EQ(down.height, 40);
    // c ends at x 120 and y 80, so a rectangle starting at (121, 81) misses it by one pixel.
    drag(121, 81, 140, 100);  // beside c: the selection is cleared
    EXPECT_TRUE(selection().empty());
}

TEST_F(ToolsTest, ShiftDragMovesTheSelectionUnderThePointer) {
    scene();
    host->setActiveTool(tool<Pointer>());
    click(110, 70);
    ASSERT_TRUE(selected(c));
    keyDown(SHIFT);
    pointAt(110, 70);
    tick();
    button(platform::MouseEvent::MOUSE_DOWN);
    tick();  // the first update of a drag moves nothing
    EXPECT_EQ(c->x, 100);
    // The pointer travels 20 right and 5 down from the press, so c goes from (100, 60) to (120,
    // 65).
    pointAt(130, 75);
    tick();
    EXPECT_EQ(c->x, 120);
    EXPECT_EQ(c->y, 65);
    button(platform::MouseEvent::MOUSE_UP);
    tick();
    keyUp(SHIFT);
    EXPECT_TRUE(selected(c));  // the release ended the drag, not a selection
    EXPECT_FALSE(tool<Pointer>()->_selectionHappening);
    EXPECT_FALSE(tool<Mover>()->_dragging);
}

TEST_F(ToolsTest, DeleteKillsAndShiftDeleteTakesOutOfGroups) {
    scene();
    host->selectedItems->add(a);
    host->selectedItems->add(b);
    keyDown(DELETE);
    keyUp(DELETE);
    tick();
    EXPECT_TRUE(a->exists);  // not yet: the second update after the release
    tick();
    EXPECT_FALSE(a->exists);
    EXPECT_FALSE(b->alive);
    EXPECT_TRUE(selection().empty());
    EXPECT_TRUE(FlxG::get_state()->contains(a));  // killed only

    // Undoes the kill of the first half, so that the checks below start from a live member.
    b->revive();
    host->selectedItems->add(b);
    keyDown(SHIFT);
    keyDown(DELETE);
    keyUp(DELETE);
    // Two updates, because the erasing comes with the second one after the release. Shift stays
    // down until then, so that the removal from the group runs and not a plain kill.
    tick(2);
    keyUp(SHIFT);
    EXPECT_FALSE(b->exists);
    EXPECT_FALSE(group->contains(b));
    EXPECT_EQ(group->length, 1);  // the slot is empty, the length kept
    EXPECT_EQ(group->members[0], nullptr);
}

TEST_F(ToolsTest, ErasedObjectsLiveWhileHeldAndGoAfter) {
    // Weak pointers, so that the test itself keeps neither sprite alive; x and y below are gone
    // once the start callback returns.
    std::weak_ptr<FlxSprite> gone;
    std::weak_ptr<FlxSprite> held;
    start([&](FlxState& s) {
        auto x = box(10, 10, 20, 20);
        auto y = box(60, 10, 20, 20);
        gone = x;
        held = y;
        s.add(x);
        s.add(y);
    });
    auto* transform = tool<Transform>();
    host->selectedItems->add(held.lock());
    host->setActiveTool(transform);  // the transform holds its target
    host->setActiveTool(nullptr);
    host->selectedItems->add(gone.lock());
    keyDown(SHIFT);
    keyDown(DELETE);
    keyUp(DELETE);
    tick(2);
    keyUp(SHIFT);
    EXPECT_TRUE(gone.expired());   // out of the state and the selection: released
    ASSERT_FALSE(held.expired());  // the tool still refers to it
    step(2);                       // frames run with the erased objects gone
    held.lock()->set_x(1);
    // The tool's target is the last owner of the held sprite, so the sprite dies when the signal
    // makes the tool drop it.
    FlxG::signals->preStateSwitch.dispatch();  // the transform lets go
    EXPECT_TRUE(held.expired());
}

TEST_F(ToolsTest, TransformMarkersScaleAndRotate) {
    SpritePtr s;
    start([&](FlxState& st) { st.add(s = box(40, 40, 20, 10)); });
    auto* transform = tool<Transform>();
    host->selectedItems->add(s);
    host->setActiveTool(transform);
    EXPECT_EQ(transform->_target, s);
    EXPECT_FALSE(host->shouldDrawItemsSelection);
    pointAt(0, 0);
    tick();
    // The 20 by 10 box at (40, 40), padded by 5 on each side, corners clockwise from the top left:
    // x runs from 40 - 5 = 35 to 60 + 5 = 65, y from 35 to 50 + 5 = 55.
    const double want[4][2] = {{35, 35}, {65, 35}, {65, 55}, {35, 55}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(transform->_markers[i]->get_x(), want[i][0]) << i;
        EXPECT_DOUBLE_EQ(transform->_markers[i]->get_y(), want[i][1]) << i;
    }

    // Each scale marker: 10 px of travel is one unit of scale on its axes.
    struct Case {
        int marker;
        const char* cursor;
        double sx, sy;
    };
    const Case cases[] = {
        {1, "transformScaleX", 2, 1}, {3, "transformScaleY", 1, 2}, {2, "transformScaleXY", 2, 2}};
    for (const Case& c : cases) {
        // Each case starts from the unscaled box. The hitbox is recomputed after the scale it
        // depends on, and the tick lets the markers return to the corners in want before the
        // pointer goes to one.
        s->scale->set(1, 1);
        s->updateHitbox();
        s->setPosition(40, 40);
        tick();
        pointAt(want[c.marker][0], want[c.marker][1]);
        tick();
        EXPECT_EQ(transform->cursorInUse, c.cursor);
        button(platform::MouseEvent::MOUSE_DOWN);
        tick();
        EXPECT_TRUE(transform->_actionHappening);
        // Both axes move by 10, so a marker for one axis has to ignore the other: marker 1 gives 1
        // + 10 / 10 = 2 in x and leaves y at 1.
        pointAt(want[c.marker][0] + 10, want[c.marker][1] + 10);
        tick();
        EXPECT_DOUBLE_EQ(s->scale->get_x(), c.sx) << c.marker;
        EXPECT_DOUBLE_EQ(s->scale->get_y(), c.sy) << c.marker;
        ASSERT_NE(transform->_tooltip, nullptr);
        EXPECT_TRUE(transform->_tooltip->visible);
        EXPECT_EQ(transform->_tooltip->textField->get_text(),
                  "w: " + Transform::formatFloat(20 * c.sx) + "\nh: " + Transform::formatFloat(10 * c.sy));
        button(platform::MouseEvent::MOUSE_UP);
        tick();
        EXPECT_FALSE(transform->_actionHappening);
        EXPECT_FALSE(transform->_tooltip->visible);
    }

    // Rotation: the pointer's direction from the origin minus marker 0's at the press.
    s->scale->set(1, 1);
    s->updateHitbox();
    tick();
    pointAt(35, 35);
    tick();
    button(platform::MouseEvent::MOUSE_DOWN);
    tick();
    pointAt(50 + 20, 45);  // right of the origin (50, 45)
    tick();
    // Marker 0 lies up and left of the origin, so start is atan2(-10, -15), about -146.3 degrees.
    // With the pointer level with the origin, now is near 0 and the sprite turns by about 146.3
    // degrees.
    const double start = std::atan2(35 - 45.0, 35 - 50.0) * 180 / M_PI;
    const double now =
        std::atan2(host->flixelPointer->get_y() - 45, host->flixelPointer->get_x() - 50) * 180 / M_PI;
    EXPECT_NEAR(s->angle, now - start, 1e-9);
    // Searching backwards from position 0 can match only at the start, so this checks how the text
    // begins and leaves the rest open.
    EXPECT_EQ(
        transform->_tooltip->textField->get_text().rfind("deg: " + Transform::formatFloat(now - start), 0),
        0u)
        << transform->_tooltip->textField->get_text();
    button(platform::MouseEvent::MOUSE_UP);
    tick();
    // Turned markers use the engine's approximate sine and cosine about the padded box's centre.
    tick();
    // Before turning, marker 0 sits at (-15, -10) from the centre (50, 45). std::cos and std::sin
    // could differ from the approximations by more than the tolerance of 1e-9.
    const double a = s->angle * M_PI / 180;
    const double k = math::FlxMath::fastCos(a), sn = math::FlxMath::fastSin(a);
    EXPECT_NEAR(transform->_markers[0]->get_x(), 50 + (-15) * k - (-10) * sn, 1e-9);
    EXPECT_EQ(Transform::getCursorNameByMarker(7), "");
}

TEST_F(ToolsTest, TransformOutlineIsDrawnInBlitMode) {
    SpritePtr s;
    start([&](FlxState& st) { st.add(s = box(40, 40, 20, 10, 0xFF000000)); });
    host->selectedItems->add(s);
    host->setActiveTool(tool<Transform>());
    tick();
    step();
    auto picture = headless->render();
    const uint32_t outline = headless->pixel(picture, 50, 35);  // top edge, 5 px above the sprite
    // High red and blue with low green means magenta. The bounds leave room for a line blended
    // with what lies below it, while the corner marker is compared exactly.
    EXPECT_GT((outline >> 16) & 0xFF, 0x60) << std::hex << outline;
    EXPECT_GT(outline & 0xFF, 0x60) << std::hex << outline;
    EXPECT_LT((outline >> 8) & 0xFF, 0x30) << std::hex << outline;
    EXPECT_EQ(headless->pixel(picture, 50, 45) & 0xFFFFFF, 0u);  // the sprite itself, no red mark
    const uint32_t marker = headless->pixel(picture, 65, 55);
    EXPECT_EQ(marker & 0xFFFFFF, 0xFF00FFu) << std::hex << marker;
}

TEST_F(ToolsTest, ToolPicturesAreElevenPixelsSquare) {
    start(nullptr);
    std::vector<std::shared_ptr<platform::BitmapData>> pictures{
        std::make_shared<GraphicCursorCross>(),
        std::make_shared<GraphicMoverTool>(),
        std::make_shared<GraphicEraserTool>(),
        std::make_shared<GraphicTransformTool>(),
        std::make_shared<GraphicTransformCursorDefault>(),
        std::make_shared<GraphicTransformCursorRotate>(),
        std::make_shared<GraphicTransformCursorScaleX>(),
        std::make_shared<GraphicTransformCursorScaleY>(),
        std::make_shared<GraphicTransformCursorScaleXY>()};
    for (const auto& p : pictures) {
        EXPECT_EQ(p->width(), 11);
        EXPECT_EQ(p->height(), 11);
        int inked = 0;
        // The top byte is alpha, so this counts the pixels that are not fully transparent among
        // the 11 * 11 = 121; more than 10 rules out a blank picture.
        for (int i = 0; i < 121; ++i) inked += (p->pixels()[i] >> 24) != 0;
        EXPECT_GT(inked, 10);
    }
    // The pointer's cross spans the whole image.
    GraphicCursorCross cross;
    EXPECT_EQ(cross.getPixel32(0, 5), 0xFFFFFFFFu);
    EXPECT_EQ(cross.getPixel32(10, 5), 0xFFFFFFFFu);
    EXPECT_EQ(cross.getPixel32(5, 0), 0xFFFFFFFFu);
    EXPECT_EQ(cross.getPixel32(0, 0), 0u);
}

}  // namespace
