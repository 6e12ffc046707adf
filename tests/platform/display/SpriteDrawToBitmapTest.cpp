/*
 * Draws a small sprite tree into a 16 by 16 bitmap and reads single pixels back, choosing points
 * inside and just outside each drawn area.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

using namespace platform;

namespace {

std::shared_ptr<Shape> filled(double w, double h, uint32_t color) {
    auto s = std::make_shared<Shape>();
    s->graphics.beginFill(color);
    s->graphics.drawRect(0, 0, w, h);
    s->graphics.endFill();
    return s;
}

// BitmapData.draw of a sprite tree on the CPU: children's transforms, alpha and clips apply.
TEST(SpriteDrawToBitmap, ChildrenDrawWithTheirTransformAlphaAndClip) {
    auto root = std::make_shared<Sprite>();
    auto moved = filled(4, 4, 0x0000FF);
    moved->x = 10;
    moved->alpha = 0.5;
    root->addChild(moved);
    auto clip = std::make_shared<Sprite>();
    clip->y = 8;
    // Shifted down by 8, the clip lets the 16 by 16 red square show only at x 0 to 4 and y 8 to
    // 12.
    clip->scrollRect = Rectangle(0, 0, 5, 5);
    clip->addChild(filled(16, 16, 0xFF0000));
    root->addChild(clip);

    BitmapData target(16, 16, true, 0);
    target.draw(*root);
    // Half of 255 is 127.5, so either rounding is accepted.
    EXPECT_NEAR(static_cast<int>(target.getPixel32(11, 1) >> 24), 128, 1);
    EXPECT_EQ(target.getPixel32(11, 1) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(target.getPixel32(2, 10), 0xFFFF0000u);
    EXPECT_EQ(target.getPixel32(8, 10), 0u);  // right of the clip
    EXPECT_EQ(target.getPixel32(2, 14), 0u);  // below the clip
    EXPECT_EQ(target.getPixel32(2, 2), 0u);
}

}  // namespace
