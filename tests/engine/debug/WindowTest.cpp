#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/DebuggerStage.h"
#include "engine/debug/DebuggerImages.h"
#include "engine/debug/DebuggerUtil.h"
#include "engine/debug/FlxDebugger.h"
#include "engine/debug/Window.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/ui/FlxSystemButton.h"
#include "platform/app/Lib.h"
#include "platform/display/Bitmap.h"
#include "platform/text/Font.h"
#include "platform/text/TextField.h"

using flixel::FlxG;
using flixel::system::debug::DebuggerUtil;
using flixel::system::debug::Window;
using platform::Rectangle;

namespace {

class WindowTest : public DebuggerStage {
protected:
    // A window on the stage's root clip, attached as the first frame would attach it.
    std::shared_ptr<Window> onStage(std::shared_ptr<Window> w) {
        platform::Lib::current()->addChild(w);
        w->init();
        return w;
    }
    const platform::Dynamic& settings() { return FlxG::save->data.get("windowSettings"); }
};

TEST_F(WindowTest, SizeIsClampedWithTheUpperLimitWinning) {
    struct Case {
        double w, h;
        std::optional<Rectangle> bounds;
        std::optional<std::pair<double, double>> resize;
        int32_t wantW, wantH;
    };
    const Case cases[] = {
        {-120, 40, std::nullopt, std::nullopt, 120, 40},
        {100, 100, std::nullopt, std::pair(20.0, 10.0), 50, 30},
        {100, 100, Rectangle(0, 0, 200, 100), std::pair(500.0, 500.0), 200, 100},
        {100, 100, Rectangle(0, 0, 40, 20), std::pair(10.0, 10.0), 40, 20},  // limits cross: the upper wins
        {100, 100, std::nullopt, std::pair(1e6, -3e5), 1000000, 300000},     // no bounds: no upper limit
    };
    for (const Case& c : cases) {
        Window w("t", nullptr, c.w, c.h, true, c.bounds);
        if (c.resize) w.resize(c.resize->first, c.resize->second);
        EXPECT_EQ(w.get_width(), c.wantW) << c.w << "x" << c.h;
        EXPECT_EQ(w.get_height(), c.wantH) << c.w << "x" << c.h;
        // The parts follow the size: header and body stretched, shadow below, grip in the corner.
        EXPECT_EQ(w._header->scaleX, c.wantW);
        EXPECT_EQ(w._background->scaleY, c.wantH - Window::HEADER_HEIGHT);
        EXPECT_EQ(w._shadow->y, c.wantH);
        EXPECT_EQ(w._handle->x, c.wantW - 10);
        EXPECT_EQ(w._handle->y, c.wantH - 10);
    }
    // Width and height 0: no layout until a resize, so nothing is stretched yet.
    Window empty("t");
    EXPECT_EQ(empty.get_width(), 0);
    EXPECT_EQ(empty._header->scaleX, 1);
    EXPECT_EQ(empty._shadow->scaleX, 1);
}

TEST_F(WindowTest, PositionIsKeptInsideTheBounds) {
    Window w("t", nullptr, 100, 50, true, Rectangle(10, 20, 200, 100));
    w.reposition(500, -500);
    EXPECT_EQ(w.x, 10 + 200 - 100);
    EXPECT_EQ(w.y, 20);
    // Bounds narrower than the window (they neither resize nor move it): its right edge goes on
    // theirs and its left edge lies outside them.
    w.updateBounds(std::nullopt);
    w.resize(300, 50);
    w.updateBounds(Rectangle(10, 20, 200, 100));
    EXPECT_EQ(w.get_width(), 300);
    w.bound();
    EXPECT_EQ(w.x, 10 + 200 - 300);

    Window free("t", nullptr, 60, 40);
    free.reposition(-30, 9000);
    EXPECT_EQ(free.x, -30);
    EXPECT_EQ(free.y, 9000);
}

TEST_F(WindowTest, VisibilityIsSavedByIdInCreationOrder) {
    Window::WINDOW_AMOUNT = 0;
    Window first("a", nullptr, 60, 40);
    ASSERT_TRUE(settings().isArray());
    ASSERT_EQ(settings().size(), 10u);
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(settings().at(i), platform::Dynamic(true)) << i;
    EXPECT_EQ(first.id(), 0);
    EXPECT_TRUE(first.visible);

    // A closable window neither reads nor writes the record and takes no id.
    Window closable("c", nullptr, 60, 40, true, std::nullopt, true);
    EXPECT_EQ(closable.id(), 0);
    EXPECT_EQ(Window::WINDOW_AMOUNT, 1);
    closable.setVisible(false);
    EXPECT_EQ(settings().at(0), platform::Dynamic(true));

    std::vector<std::unique_ptr<Window>> more;
    for (int i = 1; i <= 10; ++i) more.push_back(std::make_unique<Window>("w", nullptr, 60, 40));
    EXPECT_EQ(more[0]->id(), 1);
    Window& eleventh = *more.back();
    EXPECT_EQ(eleventh.id(), 10);
    EXPECT_FALSE(eleventh.visible);  // the record has no entry 10
    eleventh.setVisible(true);
    EXPECT_EQ(settings().size(), 11u);
    EXPECT_EQ(settings().at(10), platform::Dynamic(true));

    // Hiding writes false and flushes: the next run's window of that id starts hidden.
    more[2]->setVisible(false);
    EXPECT_EQ(settings().at(3), platform::Dynamic(false));
    more.clear();
    bindSave();  // the store read again, as at a restart
    Window::WINDOW_AMOUNT = 3;
    Window again("w", nullptr, 60, 40);
    EXPECT_EQ(again.id(), 3);
    EXPECT_FALSE(again.visible);
}

TEST_F(WindowTest, ToggleButtonMirrorsAndShowingPutsOnTop) {
    auto a = onStage(std::make_shared<Window>("a", nullptr, 60, 40));
    auto b = onStage(std::make_shared<Window>("b", nullptr, 60, 40));
    a->toggleButton = std::make_shared<flixel::system::ui::FlxSystemButton>(nullptr, nullptr, true);
    a->toggleVisible();
    EXPECT_FALSE(a->visible);
    EXPECT_TRUE(a->toggleButton->toggled);
    a->toggleVisible();
    EXPECT_FALSE(a->toggleButton->toggled);
    auto root = platform::Lib::current();
    EXPECT_EQ(root->getChildIndex(a.get()), root->get_numChildren() - 1);
    root->removeChild(a);
    root->removeChild(b);
}

TEST_F(WindowTest, HoverCountsPointsLeftOfAndAboveAsOnTheEdge) {
    auto w = onStage(std::make_shared<Window>("t", nullptr, 100, 60));
    w->reposition(50, 50);
    struct Case {
        double x, y;
        bool header, handle;
    };
    const Case cases[] = {
        {60, 55, true, false},    // in the header strip
        {150, 65, true, false},   // header's right edge, inclusive
        {60, 80, false, false},   // body
        {145, 105, false, true},  // grip
        {150, 110, false, true},  // the lower-right corner itself
        {10, 55, true, false},    // left of the window: counts as its left edge
        {60, 10, true, false},    // above it: its top edge
        {151, 55, false, false},  // right of it
        {60, 111, false, false},  // below it
    };
    for (const Case& c : cases) {
        moveTo(c.x, c.y);
        EXPECT_EQ(w->_overHeader, c.header) << c.x << "," << c.y;
        EXPECT_EQ(w->_overHandle, c.handle) << c.x << "," << c.y;
    }
    platform::Lib::current()->removeChild(w);
}

TEST_F(WindowTest, DragKeepsTheGrabbedPointAndResizeTheGrabbedOffset) {
    auto w = onStage(std::make_shared<Window>("t", nullptr, 100, 60, true, Rectangle(0, 0, 640, 480)));
    w->reposition(50, 50);
    moveTo(70, 55);
    press(w.get());
    EXPECT_TRUE(w->_dragging);
    moveTo(170, 255);
    EXPECT_EQ(w->x, 150);
    EXPECT_EQ(w->y, 250);
    moveTo(700, 255);  // held inside the bounds
    EXPECT_EQ(w->x, 640 - 100);
    release();
    EXPECT_FALSE(w->_dragging);

    w->reposition(50, 50);
    moveTo(150 - 5, 110 - 3);  // 5 left of and 3 above the lower-right corner
    press(w.get());
    EXPECT_TRUE(w->_resizing);
    moveTo(250, 210);
    EXPECT_EQ(w->get_width(), 250 + 5 - 50);
    EXPECT_EQ(w->get_height(), 210 + 3 - 50);
    moveTo(60, 60);  // the size limits apply
    EXPECT_EQ(w->get_width(), 50);
    EXPECT_EQ(w->get_height(), 30);
    release();

    // While the parent is hidden a drag moves nothing and the flags read false.
    moveTo(60, 55);
    press(w.get());
    platform::Lib::current()->visible = false;
    moveTo(300, 300);
    EXPECT_EQ(w->x, 50);
    EXPECT_FALSE(w->_overHeader);
    platform::Lib::current()->visible = true;
    release();
    platform::Lib::current()->removeChild(w);
}

TEST_F(WindowTest, WindowTakenOutOfItsParentIgnoresThePointer) {
    auto w = onStage(std::make_shared<Window>("t", nullptr, 100, 60));
    moveTo(10, 5);
    press(w.get());
    ASSERT_TRUE(w->_dragging);
    platform::Lib::current()->removeChild(w);
    moveTo(300, 300);  // the stage still tells the window
    EXPECT_EQ(w->x, 0);
    EXPECT_EQ(w->y, 0);
    EXPECT_FALSE(w->_overHeader);
    w->onMouseDown();  // no parent: nothing to start
}

TEST_F(WindowTest, AttachesAtTheFirstFrameOnAStage) {
    auto w = std::make_shared<Window>("t", nullptr, 100, 60);
    platform::EventDispatcher::broadcastEnterFrame();  // not on a stage: keeps waiting
    EXPECT_FALSE(stage->hasEventListener(platform::MouseEvent::MOUSE_MOVE));
    EXPECT_TRUE(w->hasEventListener(platform::Event::ENTER_FRAME));
    platform::Lib::current()->addChild(w);
    platform::EventDispatcher::broadcastEnterFrame();
    EXPECT_TRUE(stage->hasEventListener(platform::MouseEvent::MOUSE_MOVE));
    EXPECT_TRUE(w->hasEventListener(platform::MouseEvent::MOUSE_DOWN));
    EXPECT_FALSE(w->hasEventListener(platform::Event::ENTER_FRAME));
    moveTo(10, 5);
    EXPECT_TRUE(w->_overHeader);
    platform::Lib::current()->removeChild(w);
    w->destroy();
}

TEST_F(WindowTest, TeardownMayRunTwiceAndDropsTheListeners) {
    auto w = onStage(std::make_shared<Window>("t", nullptr, 100, 60, true, std::nullopt, true));
    EXPECT_TRUE(stage->hasEventListener(platform::MouseEvent::MOUSE_MOVE));
    w->close();
    EXPECT_FALSE(stage->hasEventListener(platform::MouseEvent::MOUSE_MOVE));
    EXPECT_FALSE(stage->hasEventListener(platform::MouseEvent::MOUSE_UP));
    // The drawn parts are gone; the (destroyed) close button stays where it was.
    EXPECT_EQ(w->get_numChildren(), 1);
    EXPECT_EQ(w->_header, nullptr);
    EXPECT_FALSE(w->minSize);
    w->destroy();
    moveTo(20, 20);
    w->resize(80, 80);  // the sizes still clamp, with nothing to lay out
    platform::Lib::current()->removeChild(w);

    // A window let go without destroy leaves no live handler behind.
    auto gone = onStage(std::make_shared<Window>("g", nullptr, 100, 60));
    platform::Lib::current()->removeChild(gone);
    gone = nullptr;
    moveTo(30, 30);
    release();
}

TEST_F(WindowTest, TextFieldsTakeTheColoursTopByteAsAlphaInTheDebuggerFace) {
    auto red = DebuggerUtil::createTextField(3, 4, 0x80FF0000, 9);
    EXPECT_EQ(red->x, 3);
    EXPECT_EQ(red->get_defaultTextFormat().color, 0xFF0000u);
    EXPECT_DOUBLE_EQ(red->alpha, 128.0 / 255.0);
    EXPECT_EQ(red->get_defaultTextFormat().size, 9);
    EXPECT_FALSE(red->selectable);
    EXPECT_FALSE(red->get_wordWrap());
    EXPECT_EQ(red->get_autoSize(), platform::TextFieldAutoSize::LEFT);
    auto white = DebuggerUtil::createTextField();
    EXPECT_EQ(white->get_defaultTextFormat().color, 0xFFFFFFu);
    EXPECT_EQ(white->alpha, 1);

    // The debugger's face is a registered font, not the fallback.
    EXPECT_EQ(white->get_defaultTextFormat().font, flixel::system::FlxAssets::FONT_DEBUGGER);
    auto face = platform::Font::findByName(flixel::system::FlxAssets::FONT_DEBUGGER);
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(platform::Font::exists(flixel::system::FlxAssets::FONT_DEBUGGER_ID));
    white->set_text("Tools");
    EXPECT_GT(white->get_textWidth(), 10);
    const auto& bitmap = white->renderedBitmap();
    ASSERT_NE(bitmap, nullptr);
    int inked = 0;
    for (int i = 0; i < bitmap->width() * bitmap->height(); ++i) inked += (bitmap->pixels()[i] >> 24) > 128;
    EXPECT_GT(inked, 10);
}

TEST_F(WindowTest, PicturesAreDrawnAtTheirOwnSizes) {
    using namespace flixel::system::debug;
    GraphicWindowHandle grip;
    GraphicCloseButton cross;
    GraphicInteractive icon;
    EXPECT_EQ(grip.width(), 10);
    EXPECT_EQ(grip.height(), 10);
    EXPECT_EQ(cross.width(), 8);
    EXPECT_EQ(cross.height(), 8);
    EXPECT_EQ(icon.width(), 11);
    EXPECT_EQ(icon.height(), 11);
    // The grip fills only the lower-right triangle, at about 65 % white.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            if (x + y < 9) {
                EXPECT_EQ(grip.getPixel32(x, y) >> 24, 0u) << x << "," << y;
            }
    EXPECT_NEAR((grip.getPixel32(9, 9) >> 24) / 255.0, 0.65, 0.02);
    EXPECT_EQ(cross.getPixel32(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(cross.getPixel32(3, 0), 0u);
    EXPECT_EQ(icon.getPixel32(0, 10), 0xFFFFFFFFu);
    EXPECT_EQ(icon.getPixel32(10, 0), 0xFFFFFFFFu);
    EXPECT_EQ(icon.getPixel32(0, 0), 0u);

    EXPECT_EQ(toString(FlxDebuggerLayout::STANDARD), "FlxDebuggerLayout.STANDARD");
    EXPECT_EQ(toString(FlxDebuggerLayout::RIGHT), "FlxDebuggerLayout.RIGHT");
}

}  // namespace
