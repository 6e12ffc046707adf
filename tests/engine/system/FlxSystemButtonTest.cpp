#include <gtest/gtest.h>

#include <memory>

#include "engine/system/ui/FlxSystemButton.h"
#include "platform/display/BitmapData.h"
#include "platform/events/MouseEvent.h"

using flixel::system::ui::FlxSystemButton;

namespace {
void send(FlxSystemButton& b, const char* type) {
    platform::MouseEvent e(type, false, false);
    b.dispatchEvent(e);
}
}  // namespace

TEST(FlxSystemButton, HoverDimsAndTogglingShowsByOpacity) {
    int clicks = 0;
    FlxSystemButton b(
        nullptr, [&] { ++clicks; }, true);
    EXPECT_EQ(b.get_numChildren(), 0);
    send(b, platform::MouseEvent::MOUSE_OUT);
    EXPECT_EQ(b.alpha, 1);  // clamped
    send(b, platform::MouseEvent::MOUSE_OVER);
    EXPECT_DOUBLE_EQ(b.alpha, 0.8);
    send(b, platform::MouseEvent::MOUSE_DOWN);
    send(b, platform::MouseEvent::MOUSE_UP);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(b.toggled);
    EXPECT_DOUBLE_EQ(b.alpha, 0.3);
    send(b, platform::MouseEvent::MOUSE_OUT);
    EXPECT_DOUBLE_EQ(b.alpha, 0.5);
    send(b, platform::MouseEvent::MOUSE_UP);  // no press recorded
    EXPECT_EQ(clicks, 1);

    b.changeIcon(std::make_shared<platform::BitmapData>(4, 4));
    b.changeIcon(std::make_shared<platform::BitmapData>(4, 4));
    EXPECT_EQ(b.get_numChildren(), 1);
    b.destroy();
    send(b, platform::MouseEvent::MOUSE_DOWN);
    EXPECT_FALSE(b._mouseDown);
}

TEST(FlxSystemButton, ADisabledButtonStillRecordsThePress) {
    int clicks = 0;
    FlxSystemButton b(nullptr, [&] { ++clicks; });
    b.enabled = false;
    send(b, platform::MouseEvent::MOUSE_OVER);
    EXPECT_EQ(b.alpha, 1);
    send(b, platform::MouseEvent::MOUSE_DOWN);
    send(b, platform::MouseEvent::MOUSE_UP);
    EXPECT_EQ(clicks, 0);
    b.enabled = true;
    send(b, platform::MouseEvent::MOUSE_UP);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(b.toggled);
    EXPECT_EQ(b.alpha, 1);  // not shown outside toggle mode
}
