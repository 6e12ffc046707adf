/*
 * Checks operations on bitmaps: comparing, merging, replacing colours, spacing out sprite sheets
 * and drawing rotated copies. Each test builds small bitmaps of known colours, runs an operation
 * and reads sizes or single pixels back. Results that can be absent, empty or a status code are
 * told apart. Merge and replaceColor write into the bitmap they are given, so the order of calls
 * within those tests matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <variant>

#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/util/FlxBitmapDataUtil.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

using flixel::math::FlxPoint;
using flixel::math::FlxRect;
using flixel::util::FlxBitmapDataUtil;
using platform::BitmapData;

namespace {
std::shared_ptr<BitmapData> bmp(int w, int h, uint32_t fill = 0xFF000000u) {
    return std::make_shared<BitmapData>(w, h, true, fill);
}
// Reduces the result of compare to a number: the status code if there is one, or 1 when a
// difference bitmap came back.
int32_t code(const std::variant<int32_t, std::shared_ptr<BitmapData>>& v) {
    return std::holds_alternative<int32_t>(v) ? std::get<int32_t>(v) : 1;
}
}  // namespace

TEST(FlxBitmapDataUtil, Compare) {
    auto a = bmp(2, 2);
    EXPECT_EQ(code(FlxBitmapDataUtil::compare(a, a)), 0);
    EXPECT_EQ(code(FlxBitmapDataUtil::compare(a, bmp(2, 2))), 0);
    EXPECT_EQ(code(FlxBitmapDataUtil::compare(a, bmp(2, 3))), -4);
    EXPECT_EQ(code(FlxBitmapDataUtil::compare(bmp(3, 2), a)), -3);

    auto p = bmp(2, 1), q = bmp(2, 1);
    p->setPixel32(0, 0, 0xFF102030u);
    q->setPixel32(0, 0, 0xFF203040u);
    p->setPixel32(1, 0, 0x80FFFFFFu);
    q->setPixel32(1, 0, 0xFFFFFFFFu);
    auto diff = std::get<std::shared_ptr<BitmapData>>(FlxBitmapDataUtil::compare(p, q));
    // Each channel is subtracted and wraps at 256: 0x10 - 0x20 is -16, stored as 0xF0.
    EXPECT_EQ(diff->getPixel32(0, 0), 0xFFF0F0F0u);
    // Where only alpha differs the pixel turns white and carries the alpha difference: 0x80 - 0xFF
    // is -127, stored as 0x81.
    EXPECT_EQ(diff->getPixel32(1, 0), 0x81FFFFFFu);
    EXPECT_EQ(FlxBitmapDataUtil::getDiff(5, 10), 251);
    EXPECT_EQ(FlxBitmapDataUtil::getDiff(10, 5), 5);
    // Four bytes a pixel: 256 * 256 * 4.
    EXPECT_EQ(FlxBitmapDataUtil::getMemorySize(*bmp(256, 256)), 262144);
}

TEST(FlxBitmapDataUtil, Merge) {
    // The last argument is a weight out of 256: (200 * 128 + 100 * 128) / 256 = 150.
    EXPECT_EQ(FlxBitmapDataUtil::mergeColorComponent(200, 100, 128), 150);
    EXPECT_EQ(FlxBitmapDataUtil::mergeColorComponent(200, 100, 256), 200);
    EXPECT_EQ(FlxBitmapDataUtil::mergeColorComponent(200, 100, 0), 100);

    auto src = bmp(10, 10, 0xFFC86400u), dst = bmp(20, 20, 0xFF6432C8u);
    platform::Rectangle r(-5, 0, 10, 10);
    platform::Point p(0, 0);
    // Five of the ten columns exist in the source, so target columns 5 to 9 change and 4 and 10
    // must not. Green at weight 128 is (100 + 50) / 2 = 75, or 0x4B.
    FlxBitmapDataUtil::merge(*src, r, *dst, p, 256, 128, 0, 256);
    EXPECT_EQ(p.x, 5);  // the point moved right by the part of the rectangle outside the source
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.width, 5);
    EXPECT_EQ(dst->getPixel32(4, 0), 0xFF6432C8u);
    EXPECT_EQ(dst->getPixel32(5, 0), 0xFFC84BC8u);  // red copied, green averaged, blue kept
    EXPECT_EQ(dst->getPixel32(10, 0), 0xFF6432C8u);

    platform::Rectangle outside(20, 0, 5, 5);
    platform::Point origin(0, 0);
    FlxBitmapDataUtil::merge(*src, outside, *dst, origin, 256, 256, 256, 256);
    EXPECT_EQ(dst->getPixel32(0, 0), 0xFF6432C8u);
}

TEST(FlxBitmapDataUtil, ReplaceColor) {
    auto b = bmp(3, 2, 0xFF000000u);
    EXPECT_FALSE(FlxBitmapDataUtil::replaceColor(*b, 0xFFFFFFFFu, 0xFF00FF00u).has_value());
    b->setPixel32(2, 0, 0xFFFFFFFFu);
    b->setPixel32(0, 1, 0xFFFFFFFFu);
    // A match without a request for positions gives a list that exists but is empty, unlike the
    // absent result when no pixel matches. The 1 x 1 area limits the change to (0, 0).
    auto none =
        FlxBitmapDataUtil::replaceColor(*b, 0xFF000000u, 0xFF000001u, false, FlxRect::get(0, 0, 1, 1));
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->empty());
    EXPECT_EQ(b->getPixel32(1, 0), 0xFF000000u);  // outside the area

    auto found = FlxBitmapDataUtil::replaceColor(*b, 0xFFFFFFFFu, 0xFF00FF00u, true);
    // Positions come row by row, so (2, 0) precedes (0, 1).
    ASSERT_EQ(found->size(), 2u);
    EXPECT_EQ((*found)[0]->get_x(), 2);
    EXPECT_EQ((*found)[0]->get_y(), 0);
    EXPECT_EQ((*found)[1]->get_x(), 0);
    EXPECT_EQ((*found)[1]->get_y(), 1);
    EXPECT_EQ(b->getPixel32(2, 0), 0xFF00FF00u);
    for (auto& pt : *found) pt->put();
    EXPECT_TRUE(FlxBitmapDataUtil::replaceColor(*b, 0x12345678u, 0, true)->empty());
}

TEST(FlxBitmapDataUtil, SpacesAndBorders) {
    auto sheet = bmp(64, 32, 0x00000000u);
    // Each pixel holds its x in green and its y in blue, so a pixel copied from the wrong place is
    // noticed.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) sheet->setPixel32(x, y, 0xFF000000u | (x << 8) | y);
    auto out = FlxBitmapDataUtil::addSpacesAndBorders(*sheet, FlxPoint::get(32, 32), FlxPoint::get(2, 2),
                                                      FlxPoint::get(1, 1));
    // Two frames of 32, a border of 1 on both sides of each and one gap of 2 make 64 + 4 + 2 = 70.
    // The single row needs 32 + 2 = 34.
    ASSERT_EQ(out->get_width(), 70);
    ASSERT_EQ(out->get_height(), 34);
    EXPECT_EQ(out->getPixel32(1, 1), sheet->getPixel32(0, 0));    // first frame at x = 1
    EXPECT_EQ(out->getPixel32(37, 1), sheet->getPixel32(32, 0));  // second frame at x = 37
    EXPECT_EQ(out->getPixel32(0, 5), sheet->getPixel32(0, 4));    // left border repeats column 0
    EXPECT_EQ(out->getPixel32(33, 5), sheet->getPixel32(31, 4));  // right border repeats the last column
    EXPECT_EQ(out->getPixel32(0, 0), sheet->getPixel32(0, 0));    // corners take the corner pixel
    EXPECT_EQ(out->getPixel32(69, 33), sheet->getPixel32(63, 31));
    EXPECT_EQ(out->getPixel32(34, 5), 0u);  // the spacing stays empty

    auto tooBig = FlxBitmapDataUtil::addSpacesAndBorders(*sheet, FlxPoint::get(100, 100));
    EXPECT_EQ(tooBig->get_width(), 64);
}

TEST(FlxBitmapDataUtil, GenerateRotations) {
    auto brush = bmp(10, 20, 0xFFFF0000u);
    // The sheet is four by four cells of 20, the longer side of the brush, so cell 4 starts the
    // second row.
    auto sheet = FlxBitmapDataUtil::generateRotations(*brush);
    EXPECT_EQ(sheet->get_width(), 80);
    EXPECT_EQ(sheet->get_height(), 80);
    EXPECT_EQ(sheet->getPixel32(10, 10), 0xFFFF0000u);  // cell 0 unrotated, centred
    EXPECT_EQ(sheet->getPixel32(1, 10), 0u);
    auto cell4 = sheet->getPixel32(10, 20 + 10);  // cell 4 (90 degrees): wide, not tall
    EXPECT_EQ(cell4, 0xFFFF0000u);
    // The turned brush spans all 20 pixels across, so x = 2 is red here although it would be empty
    // in cell 0.
    EXPECT_EQ(sheet->getPixel32(2, 20 + 10), 0xFFFF0000u);
    auto big = FlxBitmapDataUtil::generateRotations(*brush, 16, false, true);
    EXPECT_EQ(big->get_width(), 120);
    // Ten cells at four to a row need three rows: 3 * 20 = 60.
    auto ten = FlxBitmapDataUtil::generateRotations(*brush, 10);
    EXPECT_EQ(ten->get_width(), 80);
    EXPECT_EQ(ten->get_height(), 60);
    EXPECT_EQ(FlxBitmapDataUtil::generateRotations(*brush, 0)->get_height(), 0);
}
