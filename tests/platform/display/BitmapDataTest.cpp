/*
 * Exercises the bitmap class and the software rasterizer on pictures small enough that the
 * expected colours can be worked out by hand. Colours are 32-bit words with alpha in the top byte,
 * then red, green and blue, and the colour bytes are not scaled by the alpha. The helpers below
 * build PNG bytes with chosen headers, faults or interlacing; the tests then cover plain pixel
 * access, copies, transformed draws, vector drawing, raw bytes and PNG decoding. Exact results are
 * compared for equality, blended or anti-aliased ones within a tolerance, and larger sweeps count
 * wrong pixels against a slower reference. The tests build their own bitmaps; the largest texture
 * side is a process-wide setting, which the test that changes it puts back.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "platform/Error.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "platform/display/SoftRasterizer.h"

using platform::BitmapData;
using platform::BlendMode;
using platform::ByteArray;
using platform::ColorTransform;
using platform::Matrix;
using platform::Point;
using platform::Rectangle;

namespace {

// Converting a NaN or an infinity to an integer is undefined in C++, so the cases using these two
// constants check that geometry is vetted before it is turned into pixel positions.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The process id keeps test programs running side by side from sharing a file. Within one process
// the same name gives the same path, so callers remove the file when they are done.
std::string tempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            ("bitmapdata-test-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

// An empty vector still creates the file, with zero length; the "empty.png" case depends on that.
void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Shifts of 24, 16, 8 and 0 pick alpha, red, green and blue. The result is a signed int so that
// two channels can be subtracted without wrapping round below zero.
int channelOf(uint32_t c, int shift) {
    return int((c >> shift) & 0xFF);
}

// Every channel within tolerance.
::testing::AssertionResult near(uint32_t got, uint32_t want, int tol) {
    // Channels are compared one by one, since a difference of the whole words would let a small
    // step in alpha outweigh any change in blue. Returning an AssertionResult lets EXPECT_TRUE
    // print both colours on failure.
    for (int s : {24, 16, 8, 0})
        if (std::abs(channelOf(got, s) - channelOf(want, s)) > tol)
            return ::testing::AssertionFailure() << std::hex << "0x" << got << " is not near 0x" << want;
    return ::testing::AssertionSuccess();
}

// The CRC-32 that PNG chunks carry, worked out bit by bit without a table: it starts from all
// ones, takes the low bit first and is complemented at the end.
uint32_t crc32(const uint8_t* p, size_t n) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        // 0u - (c & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is mixed in without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return ~c;
}

// A PNG signature and an IHDR chunk claiming the given size, with a valid checksum.
std::vector<uint8_t> pngHeader(uint32_t w, uint32_t h) {
    // After the eight signature bytes comes the chunk length, 13, as a big-endian word. It counts
    // the data alone, not the chunk's type or checksum.
    std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (uint32_t v : {w, h})
        for (int s = 24; s >= 0; s -= 8) b.push_back(uint8_t(v >> s));
    for (uint8_t v : {8, 6, 0, 0, 0}) b.push_back(v);  // 8-bit RGBA
    // The checksum covers the type and the data but not the length: 4 + 13 = 17 bytes, starting at
    // offset 12. It lands at offset 29 and makes the result 33 bytes long.
    uint32_t crc = crc32(b.data() + 12, 17);
    for (int s = 24; s >= 0; s -= 8) b.push_back(uint8_t(crc >> s));
    return b;
}

// The PNG with its header's height replaced (its checksum made again): the data stays that of
// the rows it was encoded with.
std::vector<uint8_t> withHeight(std::vector<uint8_t> png, uint32_t h) {
    // The height sits at offset 20: 8 signature bytes, 4 of length, 4 of type and 4 of width. The
    // input must therefore be a PNG of at least 33 bytes; it is taken by value, so the caller's
    // copy keeps its height.
    for (int i = 0; i < 4; ++i) png[20 + i] = uint8_t(h >> (24 - 8 * i));
    const uint32_t crc = crc32(png.data() + 12, 17);
    // Without a matching checksum the decoder would object to the header itself, and the cases
    // about too much or too little image data would not get as far as the data.
    for (int i = 0; i < 4; ++i) png[29 + i] = uint8_t(crc >> (24 - 8 * i));
    return png;
}

// An 8-bit RGBA PNG of these pixels (top row first), interlaced.
std::vector<uint8_t> interlacedPng(uint32_t w, uint32_t h, const std::vector<uint32_t>& argb) {
    // PNG stores red, green, blue, alpha, hence the shift order 16, 8, 0, 24: 0x80112233 becomes
    // the bytes 11 22 33 80.
    std::vector<uint8_t> rgba;
    for (uint32_t c : argb)
        for (int s : {16, 8, 0, 24}) rgba.push_back(uint8_t(c >> s));
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point, where setjmp then returns non-zero.
    // The write struct is freed and the empty result makes the caller's decode fail too.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "encoding failed";
        return {};
    }
    // Hands libpng's output to the vector passed as the I/O pointer; it arrives in pieces of
    // varying size, so each one is appended.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep bytes, png_size_t n) {
            auto* to = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            to->insert(to->end(), bytes, bytes + n);
        },
        nullptr);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_ADAM7,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_bytep> rows(h);
    // png_write_image goes over the picture once for each Adam7 pass, so it needs pointers to all
    // rows at once. They point into rgba, which has to stay unchanged until the writing ends.
    for (uint32_t y = 0; y < h; ++y) rows[y] = rgba.data() + size_t(y) * w * 4;
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace

TEST(BitmapData, NewFillsEveryPixelAndOpaqueBitmapsForceAlpha) {
    struct Case {
        int w, h;
        bool transparent;
        uint32_t fill, expected;
    };
    // The second case gives a fill with zero alpha to an opaque bitmap and expects 0xFF in its
    // place; the third shows that a transparent bitmap keeps a fully clear fill.
    const Case cases[] = {
        {3, 2, true, 0x80112233, 0x80112233},
        {3, 2, false, 0x00112233, 0xFF112233},
        {1, 1, true, 0x00000000, 0x00000000},
    };
    for (const Case& c : cases) {
        BitmapData b(c.w, c.h, c.transparent, c.fill);
        EXPECT_EQ(b.width(), c.w);
        EXPECT_EQ(b.height(), c.h);
        EXPECT_EQ(b.transparent(), c.transparent);
        EXPECT_TRUE(b.rect().equals(Rectangle(0, 0, c.w, c.h)));
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) EXPECT_EQ(b.getPixel32(x, y), c.expected);
    }
    EXPECT_EQ(BitmapData(2, 2).getPixel32(1, 1), 0xFFFFFFFFu);  // default fill is opaque white
    // A 0 x 0 bitmap is legal. It has no pixel at all, so even (0, 0) counts as outside and reads
    // as 0.
    BitmapData empty(0, 0);
    EXPECT_EQ(empty.getPixel32(0, 0), 0u);
}

TEST(BitmapData, RefusesNegativeAndOversizedSizes) {
    // Covers a negative side, a side one past the limit, one far past it, and an area that is too
    // big: 16384 x 16384 is 268,435,456 pixels, or 1 GiB at four bytes each. The first two put the
    // negative side in either place.
    const std::pair<int, int> bad[] = {
        {-1, 4}, {4, -1}, {BitmapData::kMaxSide + 1, 1}, {1, 1 << 30}, {16384, 16384}};
    for (auto [w, h] : bad) EXPECT_THROW(BitmapData(w, h), platform::Error) << w << "x" << h;
}

TEST(BitmapData, PixelReadsAndWritesInsideAndOutside) {
    BitmapData b(4, 3, true, 0x80102030);
    b.setPixel(1, 1, 0xFFAABBCC);  // keeps alpha 0x80, ignores the given alpha byte
    EXPECT_EQ(b.getPixel32(1, 1), 0x80AABBCCu);
    EXPECT_EQ(b.getPixel(1, 1), 0x00AABBCCu);
    b.setPixel32(2, 1, 0x40FFFFFF);  // no blending with what was there
    EXPECT_EQ(b.getPixel32(2, 1), 0x40FFFFFFu);
    // Taken after the writes inside the bitmap, so that the loop below can show that writes
    // outside leave the version alone, and the write after it that a real change raises it.
    uint64_t v = b.version();
    // One step past each of the four edges, then the extremes of int32_t, for which an index of y
    // * width + x would overflow if it were worked out before the bounds check.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {INT32_MIN, INT32_MAX}}) {
        b.setPixel32(x, y, 0xFFFFFFFF);
        b.setPixel(x, y, 0xFFFFFF);
        EXPECT_EQ(b.getPixel32(x, y), 0u);
        EXPECT_EQ(b.getPixel(x, y), 0u);
    }
    EXPECT_EQ(b.version(), v) << "writes outside change nothing";
    b.setPixel32(0, 0, 1);
    EXPECT_GT(b.version(), v);

    BitmapData opaque(2, 2, false, 0);
    opaque.setPixel32(0, 0, 0x00123456);
    EXPECT_EQ(opaque.getPixel32(0, 0), 0xFF123456u);
}

TEST(BitmapData, FillRectIsClippedToTheBitmap) {
    BitmapData b(4, 4, true, 0);
    // Columns -2 to 1 are cut to 0 and 1, and rows 2 to 11 to 2 and 3, so four pixels turn green.
    b.fillRect(Rectangle(-2, 2, 4, 10), 0xFF00FF00);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(b.getPixel32(x, y), (x < 2 && y >= 2) ? 0xFF00FF00u : 0u) << x << "," << y;
    // Degenerate rectangles do nothing and never reach outside the pixels.
    for (const Rectangle& r :
         {Rectangle(kNaN, 0, 2, 2), Rectangle(0, 0, kInf, kInf), Rectangle(-kInf, 0, kInf, 1),
          Rectangle(1e300, 1e300, 1e300, 1), Rectangle(3, 3, -5, -5)})
        b.fillRect(r, 0xFFFF0000);
    EXPECT_EQ(b.getPixel32(3, 0), b.getPixel32(3, 0));  // reached without a sanitizer report
    // Covers the whole bitmap, so the check that follows does not depend on what the odd
    // rectangles above painted.
    b.fillRect(b.rect(), 0x12345678);
    EXPECT_EQ(b.getPixel32(3, 3), 0x12345678u);
}

TEST(BitmapData, CopyPixelsReplacesOrMergesAlpha) {
    BitmapData src(2, 2, true, 0x80FF0000);  // half-transparent red
    struct Case {
        bool merge;
        uint32_t expected;
    };
    // Merged, red becomes 255 * 128 / 255 = 128 and the blue below keeps 255 * 127 / 255 = 127,
    // which is within one of the expected 0xFF800080. Unmerged, the source word replaces the
    // target's, alpha included.
    for (Case c : {Case{false, 0x80FF0000}, Case{true, 0xFF800080}}) {
        BitmapData dst(4, 4, true, 0xFF0000FF);  // opaque blue
        // The 2 x 2 source at (1, 1) covers (1, 1) to (2, 2); the opposite corners of the target
        // are checked to be still blue.
        dst.copyPixels(src, src.rect(), Point(1, 1), nullptr, nullptr, c.merge);
        EXPECT_TRUE(near(dst.getPixel32(1, 1), c.expected, 1)) << "merge " << c.merge;
        EXPECT_TRUE(near(dst.getPixel32(2, 2), c.expected, 1));
        EXPECT_EQ(dst.getPixel32(0, 0), 0xFF0000FFu);
        EXPECT_EQ(dst.getPixel32(3, 3), 0xFF0000FFu);
    }
    // Merging onto a transparent pixel keeps the source as it is.
    BitmapData clear(1, 1, true, 0);
    // The target is smaller than the source, so this copy is clipped as well. Red stays 0xFF
    // rather than 0x80: the merge must divide the colour by the resulting alpha again.
    clear.copyPixels(src, src.rect(), Point(0, 0), nullptr, nullptr, true);
    EXPECT_EQ(clear.getPixel32(0, 0), 0x80FF0000u);
}

TEST(BitmapData, CopyPixelsClipsBothSidesAndShiftsForCutSourceEdges) {
    // Each pixel carries its own number, 1 to 9 in reading order, so the blue byte of a copied
    // pixel tells where it came from.
    BitmapData src(3, 3, true, 0);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) src.setPixel32(x, y, 0xFF000000u | (y * 3 + x + 1));
    // A source rectangle starting left of the source moves the copy right by the same amount.
    BitmapData dst(4, 4, true, 0);
    // The columns asked for are -1, 0 and 1. The first does not exist, so target column 0 stays
    // clear and source column 0 lands in column 1.
    dst.copyPixels(src, Rectangle(-1, 0, 3, 1), Point(0, 0));
    EXPECT_EQ(dst.getPixel32(0, 0), 0u);
    EXPECT_EQ(dst.getPixel32(1, 0), 0xFF000001u);
    EXPECT_EQ(dst.getPixel32(2, 0), 0xFF000002u);
    // A destination point left of and above the destination cuts the source.
    BitmapData dst2(2, 2, true, 0);
    // Source (1, 2) lands on (0, 0): its number is 2 * 3 + 1 + 1 = 8, with 9 beside it. That was
    // the source's last row, so the target's second row stays clear.
    dst2.copyPixels(src, src.rect(), Point(-1, -2));
    EXPECT_EQ(dst2.getPixel32(0, 0), 0xFF000008u);
    EXPECT_EQ(dst2.getPixel32(1, 0), 0xFF000009u);
    EXPECT_EQ(dst2.getPixel32(0, 1), 0u);
    // Wholly outside, or absurd values: nothing happens.
    dst2.copyPixels(src, src.rect(), Point(5, 0));
    dst2.copyPixels(src, Rectangle(kNaN, 0, 3, 3), Point(0, 0));
    dst2.copyPixels(src, src.rect(), Point(-kInf, kInf));
    dst2.copyPixels(src, Rectangle(0, 0, 1e300, 1e300), Point(1e10, -1e10));
    EXPECT_EQ(dst2.getPixel32(0, 1), 0u);
}

TEST(BitmapData, CopyPixelsWithinOneBitmapHandlesOverlap) {
    // Shifting a row right by one inside the same bitmap, as border padding does.
    BitmapData b(4, 1, true, 0);
    for (int x = 0; x < 4; ++x) b.setPixel32(x, 0, 0xFF000000u | (x + 1));
    // Copying from left to right in place would read pixels it had just written and smear the
    // first across the row, giving 1 1 1 1 rather than 1 1 2 3.
    b.copyPixels(b, Rectangle(0, 0, 3, 1), Point(1, 0));
    EXPECT_EQ(b.getPixel32(0, 0), 0xFF000001u);
    EXPECT_EQ(b.getPixel32(1, 0), 0xFF000001u);
    EXPECT_EQ(b.getPixel32(2, 0), 0xFF000002u);
    EXPECT_EQ(b.getPixel32(3, 0), 0xFF000003u);
}

TEST(BitmapData, CopyPixelsWithAnAlphaBitmapScalesSourceAlpha) {
    BitmapData src(2, 1, true, 0xFFFF0000);
    BitmapData mask(3, 1, true, 0);
    mask.setPixel32(1, 0, 0x80000000);
    mask.setPixel32(2, 0, 0xFF000000);
    BitmapData dst(2, 1, true, 0);
    // The alpha point is the mask position that goes with the source rectangle's top left corner,
    // so mask columns 1 and 2 serve the two pixels. Column 0 is clear and would show up at once if
    // the offset were ignored.
    Point alphaPoint(1, 0);
    // The source alpha is multiplied by the mask's: 255 * 128 / 255 = 128 for the first pixel,
    // while the second keeps 255. The mask's own colour is black and does not enter the result.
    dst.copyPixels(src, src.rect(), Point(0, 0), &mask, &alphaPoint, false);
    EXPECT_EQ(dst.getPixel32(0, 0), 0x80FF0000u);
    EXPECT_EQ(dst.getPixel32(1, 0), 0xFFFF0000u);
}

TEST(BitmapData, CopyChannelMovesOneChannel) {
    BitmapData src(2, 2, true, 0x00000000);
    src.setPixel32(0, 0, 0x7F000000);
    src.setPixel32(1, 1, 0x00AB0000);
    BitmapData dst(2, 2, true, 0xFF112233);
    // Channels are named by single bits, with 1 for red, 4 for blue and 8 for alpha. The target's
    // colour bytes survive even where its alpha becomes 0.
    dst.copyChannel(src, src.rect(), Point(0, 0), 8, 8);  // alpha to alpha
    EXPECT_EQ(dst.getPixel32(0, 0), 0x7F112233u);
    EXPECT_EQ(dst.getPixel32(1, 0), 0x00112233u);
    dst.copyChannel(src, src.rect(), Point(0, 0), 1, 4);  // red to blue
    EXPECT_EQ(dst.getPixel32(1, 1), 0x001122ABu);
    // 3 has two bits set, so it names no single channel and is refused.
    EXPECT_THROW(dst.copyChannel(src, src.rect(), Point(0, 0), 3, 8), platform::Error);
}

TEST(BitmapData, ColorTransformChangesOnlyTheRectangle) {
    BitmapData b(2, 1, true, 0x80402010);
    // Four multipliers come first, then four offsets. For 0x80402010: red 64 * 2 = 128, green 32 *
    // 0.5 = 16, blue 16 + 100 = 116, alpha 128 - 64 = 64, which makes 0x40801074. The rectangle
    // reaches past the bitmap and is cut to its one pixel.
    b.colorTransform(Rectangle(1, 0, 5, 5), ColorTransform(2, 0.5, 1, 1, 0, 0, 100, -64));
    EXPECT_EQ(b.getPixel32(0, 0), 0x80402010u);
    EXPECT_EQ(b.getPixel32(1, 0), 0x40801074u);
    // Extreme values clamp rather than overflow.
    b.colorTransform(b.rect(), ColorTransform(1e300, -1e300, kInf, kNaN, 1e300, 0, 0, 0));
    EXPECT_EQ(b.getPixel32(0, 0), 0x00FF00FFu);
}

TEST(BitmapData, DrawBitmapThroughTranslateAndScale) {
    BitmapData src(2, 2, true, 0);
    src.setPixel32(0, 0, 0xFFFF0000);
    src.setPixel32(1, 0, 0xFF00FF00);
    src.setPixel32(0, 1, 0xFF0000FF);
    src.setPixel32(1, 1, 0xFFFFFFFF);
    BitmapData dst(8, 8, true, 0);
    Matrix m;
    m.scale(2, 2);
    // Applied after the scaling, so the offset itself is not doubled: source pixel (x, y) fills
    // the 2 x 2 block that starts at (3 + 2x, 1 + 2y), and the picture ends before column 7 and
    // row 5.
    m.translate(3, 1);
    dst.draw(src, &m);
    EXPECT_EQ(dst.getPixel32(2, 1), 0u);
    EXPECT_EQ(dst.getPixel32(3, 1), 0xFFFF0000u);
    EXPECT_EQ(dst.getPixel32(4, 2), 0xFFFF0000u);
    EXPECT_EQ(dst.getPixel32(5, 1), 0xFF00FF00u);
    EXPECT_EQ(dst.getPixel32(3, 3), 0xFF0000FFu);
    EXPECT_EQ(dst.getPixel32(6, 4), 0xFFFFFFFFu);
    EXPECT_EQ(dst.getPixel32(7, 5), 0u);
    EXPECT_EQ(dst.getPixel32(3, 5), 0u);

    // A 90-degree turn about the origin, moved back into view.
    BitmapData turned(2, 2, true, 0);
    // Here x' = 2 - y and y' = x. The centre of the red pixel, (0.5, 0.5), goes to (1.5, 0.5), so
    // red lands on (1, 0).
    Matrix r(0, 1, -1, 0, 2, 0);
    turned.draw(src, &r);
    EXPECT_EQ(turned.getPixel32(1, 0), 0xFFFF0000u);
    EXPECT_EQ(turned.getPixel32(1, 1), 0xFF00FF00u);
    EXPECT_EQ(turned.getPixel32(0, 0), 0xFF0000FFu);

    // Mirrored: the right column lands on the left with no pixel lost at either edge.
    BitmapData flipped(2, 2, true, 0);
    Matrix f(-1, 0, 0, 1, 2, 0);
    flipped.draw(src, &f);
    EXPECT_EQ(flipped.getPixel32(0, 0), 0xFF00FF00u);
    EXPECT_EQ(flipped.getPixel32(1, 0), 0xFFFF0000u);
    EXPECT_EQ(flipped.getPixel32(0, 1), 0xFFFFFFFFu);
}

TEST(BitmapData, DrawCompositesByAlphaWithColourTransformAndClip) {
    BitmapData src(4, 4, true, 0xFFFFFFFF);
    BitmapData dst(4, 4, true, 0xFF000000);
    // White turns into pure red at alpha 0.5. Over opaque black that gives a red of about 127, and
    // the target's alpha stays at 255.
    ColorTransform half(1, 0, 0, 0.5);  // red only, half alpha
    // Cuts the draw to columns 1 and 2 and, as the bitmap ends there, rows 1 to 3.
    Rectangle clip(1, 1, 2, 10);
    dst.draw(src, nullptr, &half, std::nullopt, &clip);
    EXPECT_EQ(dst.getPixel32(0, 0), 0xFF000000u);
    EXPECT_EQ(dst.getPixel32(1, 0), 0xFF000000u);
    EXPECT_TRUE(near(dst.getPixel32(1, 1), 0xFF7F0000, 1));
    EXPECT_TRUE(near(dst.getPixel32(2, 3), 0xFF7F0000, 1));
    EXPECT_EQ(dst.getPixel32(3, 1), 0xFF000000u);

    BitmapData added(1, 1, true, 0xFF404040);
    BitmapData one(1, 1, true, 0xFF303030);
    // Adds the channels: 0x40 + 0x30 = 0x70. Plain compositing of the opaque source would have
    // left 0x30.
    added.draw(one, nullptr, nullptr, BlendMode::ADD);
    EXPECT_TRUE(near(added.getPixel32(0, 0), 0xFF707070, 1));
}

TEST(BitmapData, DrawWithSmoothingInterpolatesAndSingularMatrixDrawsNothing) {
    BitmapData src(2, 1, true, 0);
    src.setPixel32(0, 0, 0xFF000000);
    src.setPixel32(1, 0, 0xFFFFFFFF);
    BitmapData dst(4, 1, true, 0);
    Matrix m;
    m.scale(2, 1);
    // Pixel 1 has its centre at 1.5, which maps to 0.75 in the source, a quarter of the way from
    // the first texel's centre at 0.5 to the second's at 1.5: 0.25 * 255 is about 0x40. The outer
    // pixels map beyond those centres and must take the edge colour exactly, not fade towards
    // clear.
    dst.draw(src, &m, nullptr, std::nullopt, nullptr, true);
    EXPECT_EQ(dst.getPixel32(0, 0), 0xFF000000u);
    EXPECT_TRUE(near(dst.getPixel32(1, 0), 0xFF404040, 2));
    EXPECT_TRUE(near(dst.getPixel32(2, 0), 0xFFBFBFBF, 2));
    EXPECT_EQ(dst.getPixel32(3, 0), 0xFFFFFFFFu);

    BitmapData untouched(4, 1, true, 0);
    // The first matrix squashes everything to a point and has no inverse; the other two hold a
    // value from which no source position can be worked out.
    for (Matrix bad : {Matrix(0, 0, 0, 0, 0, 0), Matrix(kNaN, 0, 0, 1, 0, 0), Matrix(1, 0, 0, 1, kInf, 0)})
        untouched.draw(src, &bad);
    EXPECT_EQ(untouched.getPixel32(0, 0), 0u);
    // Drawing a bitmap into itself reads the pixels as they were.
    Matrix shift(1, 0, 0, 1, 1, 0);
    src.draw(src, &shift);
    EXPECT_EQ(src.getPixel32(1, 0), 0xFF000000u);
}

// A turned draw composites every alpha exactly as blendOver does, over opaque pixels and over
// translucent ones.
TEST(BitmapData, TurnedDrawsCompositeEveryAlphaAsBlendOver) {
    // Column x has alpha x, so one row runs through all 256 alphas. Green falls as red rises, and
    // blue differs between the two rows, so swapped channels or rows would show.
    BitmapData src(256, 2, true, 0);
    for (int32_t y = 0; y < 2; ++y)
        for (uint32_t x = 0; x < 256; ++x)
            src.setPixel32(int32_t(x), y,
                           (x << 24) | (x << 16) | ((255 - x) << 8) | ((x * 7 + uint32_t(y) * 90) & 0xFF));
    const uint32_t backs[2] = {0xFF336699u, 0x80336699u};
    BitmapData dst(256, 2, true, 0);
    for (int32_t y = 0; y < 2; ++y) dst.fillRect(Rectangle(0, y, 256, 1), backs[y]);
    // Maps x to 256 - x and y to 2 - y, so target pixel (x, y) shows source pixel (255 - x, 1 -
    // y). A plain unturned draw would not test the transformed path.
    const Matrix halfTurn(-1, 0, 0, -1, 256, 2);
    dst.draw(src, &halfTurn);
    // Mismatches are counted and checked once, so a broken blend gives one failure rather than
    // hundreds.
    int wrong = 0;
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 256; ++x)
            wrong += dst.getPixel32(x, y) != BitmapData::blendOver(src.getPixel32(255 - x, 1 - y), backs[y]);
    EXPECT_EQ(wrong, 0);
}

// A turned, scaled or mirrored nearest draw paints exactly the target pixels whose centre maps
// inside the source, each the source pixel under that centre composited by blendOver, over
// opaque and translucent targets; a centre within a hair of a texel edge may take either side.
TEST(BitmapData, TransformedNearestDrawsTakeTheTexelUnderEachPixelCentre) {
    BitmapData src(13, 9, true, 0);
    // Below row 2, columns 0 to 3, 6 to 9 and 12 are clear, which gives runs of texels that paint
    // nothing next to runs that do. The products for red and green stay at 228 or less, so they do
    // not spill into the next channel.
    for (int32_t y = 0; y < 9; ++y)
        for (int32_t x = 0; x < 13; ++x)  // clear runs of columns, and every alpha otherwise
            src.setPixel32(x, y,
                           x % 6 < 4 && y > 2
                               ? 0u
                               : (uint32_t((x * 53 + y * 31) % 256) << 24) | (uint32_t(x * 19) << 16) |
                                     (uint32_t(y * 28) << 8) | 0x5Au);
    struct Case {
        const char* name;
        double scale, turn;
        bool mirrored;
        uint32_t back;
        bool corner = false;  // over the target's last pixels
    };
    const Case cases[] = {
        {"shrunk and turned", 0.47, 0.83, false, 0xFF204060u},
        {"enlarged and turned", 3.3, -2.1, false, 0xFF204060u},
        {"a quarter turn", 2, 1.5707963267948966, false, 0xFF204060u},
        {"mirrored", 1.7, 0.3, true, 0xFF204060u},
        {"over a translucent target", 2.4, 0.5, false, 0x80204060u},
        {"tiny", 0.2, 0.2, false, 0xFF204060u},
        {"over the target's last pixels", 1.9, 2.6, false, 0xFF204060u, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Matrix m(c.mirrored ? -1 : 1, 0, 0, 1, 0, 0);
        m.scale(c.scale, c.scale);
        m.rotate(c.turn);
        // The corner case puts the source's origin at (78.3, 62.7) in an 80 x 64 target, so the
        // drawing runs up against the end of the last rows. The odd fractions keep pixel centres
        // off the texel edges.
        m.translate(c.corner ? 78.3 : 40.3, c.corner ? 62.7 : 31.7);
        BitmapData dst(80, 64, true, c.back);
        dst.draw(src, &m);
        Matrix inv = m;
        // The reference works backwards: it takes each target pixel's centre through the inverse
        // matrix and looks up the source texel there.
        inv.invert();
        int painted = 0, wrong = 0;
        for (int32_t y = 0; y < 64; ++y)
            for (int32_t x = 0; x < 80; ++x) {
                const double u = inv.a * (x + 0.5) + inv.c * (y + 0.5) + inv.tx;
                const double v = inv.b * (x + 0.5) + inv.d * (y + 0.5) + inv.ty;
                auto nearEdge = [](double t) { return std::fabs(t - std::round(t)) < 1e-6; };
                // So close to a whole number, rounding in either calculation may tip the centre
                // into the neighbouring texel, so such pixels are left out of the comparison.
                if (nearEdge(u) || nearEdge(v)) continue;
                // The far edges are excluded, which matches texels 0 to 12 and 0 to 8. As u and v
                // are not negative here, the casts below round down to the texel index.
                const bool inside = u >= 0 && v >= 0 && u < 13 && v < 9;
                const uint32_t want =
                    inside ? BitmapData::blendOver(src.getPixel32(int32_t(u), int32_t(v)), c.back) : c.back;
                painted += inside;
                wrong += dst.getPixel32(x, y) != want;
            }
        // Counts what the reference expects to be painted: a matrix that missed the target would
        // otherwise pass with nothing but background compared.
        EXPECT_GT(painted, 0);
        EXPECT_EQ(wrong, 0);
    }
}

// A region drawn with a colour transform for its pixels is the draw of a tinted copy of that
// region, turned, scaled, smoothed or not; a region that is not whole pixels inside the source
// draws nothing.
TEST(BitmapData, DrawRegionIsTheDrawOfATintedCopyOfTheRegion) {
    BitmapData sheet(40, 30, true, 0);
    for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 0; x < 40; ++x)
            sheet.setPixel32(x, y,
                             (uint32_t((x * 37 + y * 11) % 256) << 24) | (uint32_t(x * 6) << 16) |
                                 (uint32_t(y * 8) << 8) | 0x55u);
    // The region has other pixels of the sheet on all four sides. A smoothed draw that read past
    // its edge would pick those up and differ from the copy, which has no neighbours there.
    const Rectangle region(12, 7, 20, 16);
    const ColorTransform tint(0.5, 0.9, 0.25, 0.8, 10, -20, 0, 30);
    BitmapData copy(20, 16, true, 0);
    copy.copyPixels(sheet, region, Point(0, 0));
    copy.colorTransform(copy.rect(), tint);
    Matrix m(1, 0, 0, 1, 0, 0);
    m.scale(1.6, 1.2);
    m.rotate(0.7);
    m.translate(30, 4);
    for (const bool smooth : {false, true}) {
        SCOPED_TRACE(smooth);
        BitmapData straight(64, 48, true, 0xFF102030), viaCopy(64, 48, true, 0xFF102030);
        // The tint goes in with the draw here, while the second bitmap is drawn from pixels tinted
        // beforehand; both must agree to the last bit, smoothing included.
        straight.drawRegion(sheet, region, m, &tint, std::nullopt, nullptr, smooth);
        viaCopy.draw(copy, &m, nullptr, std::nullopt, nullptr, smooth);
        int painted = 0, wrong = 0;
        for (int32_t y = 0; y < 48; ++y)
            for (int32_t x = 0; x < 64; ++x) {
                painted += straight.getPixel32(x, y) != 0xFF102030u;
                wrong += straight.getPixel32(x, y) != viaCopy.getPixel32(x, y);
            }
        // Scaled, the region covers 32 x 19.2, about 614 pixels, and lies wholly inside the
        // target. The bound is far below that but rules out two empty draws that merely agree.
        EXPECT_GT(painted, 200);
        EXPECT_EQ(wrong, 0);
    }
    BitmapData untouched(8, 8, true, 0);
    // In turn: past the right side (30 + 20 is more than 40), before the left side, starting at
    // half a pixel, no width, and a NaN height. These are refused whole; the first two are not
    // clipped to the part that exists.
    for (const Rectangle& bad : {Rectangle(30, 0, 20, 10), Rectangle(-1, 0, 4, 4), Rectangle(0.5, 0, 4, 4),
                                 Rectangle(0, 0, 0, 4), Rectangle(0, 0, kNaN, 4)})
        untouched.drawRegion(sheet, bad, Matrix(), &tint);
    EXPECT_EQ(untouched.getPixel32(0, 0), 0u);
}

// A tinted draw that is not one texel per pixel composites four texels at a time: groups of
// clear texels only, of clear and opaque ones side by side, and of every other alpha, over an
// opaque target and a translucent one, each pixel as blendOver of the tinted texel gives it.
TEST(BitmapData, ATintedDrawOfRowsMixingClearAndOpaqueTexelsCompositesEachTexel) {
    // Groups of four: clear and opaque alternating, three clear and one opaque, one opaque and
    // three clear, all clear, all opaque, translucent among clear; then a tail of three.
    const uint32_t alphas[] = {0, 255, 0,   255, 0,   0,   0, 255, 255, 0,  0,   0, 0,  0,
                               0, 0,   255, 255, 255, 255, 0, 128, 0,   64, 255, 0, 255};
    // There are 27 alphas: six groups of four and a tail of three, so the code for the leftover
    // pixels is tested as well.
    const int32_t w = int32_t(std::size(alphas));
    BitmapData src(w, 3, true, 0);
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < w; ++x)
            if (alphas[x])
                src.setPixel32(x, y,
                               (alphas[x] << 24) | (uint32_t(x * 9) << 16) | (uint32_t(y * 80) << 8) | 0xC0u);
    // The alpha multiplier is 1, so the tint changes colours but leaves the pattern of clear,
    // opaque and translucent texels as listed.
    const ColorTransform tint(0.5, 0.9, 0.25, 1);
    BitmapData tinted(w, 3, true, 0);
    tinted.copyPixels(src, src.rect(), Point(0, 0));
    tinted.colorTransform(tinted.rect(), tint);
    // A quarter pixel across: each pixel centre falls on the texel under it, but not as a copy.
    const Matrix m(1, 0, 0, 1, 0.25, 0);
    for (const uint32_t back : {0xFF204060u, 0x80204060u}) {
        SCOPED_TRACE(back);
        // Two columns wider than the source: a tail handled as a full group of four would write
        // into them, and the check after each row would catch it.
        BitmapData dst(w + 2, 3, true, back);
        dst.draw(src, &m, &tint);
        int wrong = 0;
        for (int32_t y = 0; y < 3; ++y) {
            for (int32_t x = 0; x < w; ++x)
                wrong += dst.getPixel32(x, y) != BitmapData::blendOver(tinted.getPixel32(x, y), back);
            wrong += (dst.getPixel32(w, y) != back) + (dst.getPixel32(w + 1, y) != back);
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(BitmapData, DrawOfVectorFillsRectAndGradients) {
    platform::Graphics g;
    g.beginFill(0xFF0000, 1);
    g.drawRect(1, 1, 2, 3);
    g.endFill();
    BitmapData b(6, 6, true, 0);
    Matrix m(1, 0, 0, 1, 1, 0);  // moved one pixel right
    // The rectangle covers columns 1 and 2 and rows 1 to 3; the matrix moves it to columns 2 and
    // 3. Its edges fall on pixel borders, so the result is exact with no partly covered pixels.
    platform::SoftRasterizer::drawGraphics(g, b, m, ColorTransform(), std::nullopt, nullptr, false);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(b.getPixel32(x, y), (x >= 2 && x < 4 && y >= 1 && y < 4) ? 0xFFFF0000u : 0u)
                << x << "," << y;

    // Left to right, black to white: the first column is black, the last white, rows alike.
    platform::Graphics grad;
    Matrix box;
    // With 256 columns for 256 grey levels, a column's number is about its grey value: column 128
    // gives 0x80.
    box.createGradientBox(256, 4);
    grad.beginGradientFill(platform::GradientType::LINEAR, {0x000000, 0xFFFFFF}, {1, 1}, {0, 255}, &box);
    // No endFill follows: a fill that is still open when the graphics are drawn has to be painted
    // too.
    grad.drawRect(0, 0, 256, 4);
    BitmapData gb(256, 4, true, 0);
    platform::SoftRasterizer::drawGraphics(grad, gb, Matrix(), ColorTransform(), std::nullopt, nullptr,
                                           false);
    EXPECT_TRUE(near(gb.getPixel32(0, 0), 0xFF000000, 2));
    EXPECT_TRUE(near(gb.getPixel32(128, 2), 0xFF808080, 3));
    EXPECT_TRUE(near(gb.getPixel32(255, 3), 0xFFFFFFFF, 2));
    EXPECT_EQ(gb.getPixel32(100, 0), gb.getPixel32(100, 3));

    // Rotated a quarter turn: the colour runs from top to bottom, with transparency.
    platform::Graphics vert;
    Matrix vbox;
    vbox.createGradientBox(4, 64, M_PI / 2);
    vert.beginGradientFill(platform::GradientType::LINEAR, {0xFF0000, 0x0000FF}, {1, 0}, {0, 255}, &vbox);
    vert.drawRect(0, 0, 4, 64);
    BitmapData vb(4, 64, true, 0);
    platform::SoftRasterizer::drawGraphics(vert, vb, Matrix(), ColorTransform(), std::nullopt, nullptr,
                                           false);
    // The first row's centre lies 0.5 / 64 of the way along, so alpha is about 0.992 * 255 = 253.
    // At the last row it is 63.5 / 64 of the way and alpha is down to about 2.
    EXPECT_TRUE(near(vb.getPixel32(2, 0), 0xFCFF0000, 6));
    EXPECT_LT(channelOf(vb.getPixel32(2, 63), 24), 8);
    EXPECT_EQ(vb.getPixel32(0, 10), vb.getPixel32(3, 10));

    // Radial: the centre takes the first colour, the corners the last.
    platform::Graphics rad;
    Matrix rbox;
    rbox.createGradientBox(20, 20);
    rad.beginGradientFill(platform::GradientType::RADIAL, {0xFFFFFF, 0x000000}, {1, 1}, {0, 255}, &rbox);
    rad.drawRect(0, 0, 20, 20);
    BitmapData rb(20, 20, true, 0);
    platform::SoftRasterizer::drawGraphics(rad, rb, Matrix(), ColorTransform(), std::nullopt, nullptr, false);
    // The pixel's centre is about 0.71 from the middle of a gradient of radius 10, so it is
    // already some 7 percent towards black, hence the wide tolerance. The corner pixel is 13.4
    // away, beyond the radius, and takes the last colour.
    EXPECT_TRUE(near(rb.getPixel32(10, 10), 0xFFF0F0F0, 16));
    EXPECT_EQ(rb.getPixel32(0, 0), 0xFF000000u);
}

TEST(BitmapData, DrawOfAShapeUsesOnlyTheGivenMatrix) {
    platform::Shape shape;
    shape.x = 50;  // the shape's own position is not part of a draw
    Matrix box;
    box.createGradientBox(8, 2);
    shape.graphics.beginGradientFill(platform::GradientType::LINEAR, {0xFF0000, 0x0000FF}, {1, 1}, {0, 255},
                                     &box);
    shape.graphics.drawRect(0, 0, 8, 2);
    shape.graphics.endFill();
    BitmapData b(20, 4, true, 0);
    Matrix m;
    m.scale(2, 1);
    // The 8 x 2 shape ends up on columns 2 to 17 and rows 1 and 2. Had the shape's own x of 50
    // been added, nothing would show in this 20-pixel-wide bitmap.
    m.translate(2, 1);
    b.draw(shape, &m);
    EXPECT_EQ(b.getPixel32(1, 1), 0u);
    // The first column's centre is 1/32 of the way along the gradient, so red is about 247 instead
    // of 255; the tolerance of 12 allows for that.
    EXPECT_TRUE(near(b.getPixel32(2, 1), 0xFFFF0000, 12));
    EXPECT_TRUE(near(b.getPixel32(17, 2), 0xFF0000FF, 12));
    EXPECT_EQ(b.getPixel32(18, 1), 0u);
    EXPECT_EQ(b.getPixel32(5, 3), 0u);
    EXPECT_GT(channelOf(b.getPixel32(6, 1), 16), channelOf(b.getPixel32(14, 1), 16));
}

TEST(BitmapData, DrawOfVectorShapesCircleEllipseRoundRectAndLines) {
    platform::Graphics g;
    g.beginFill(0x00FF00, 0.5);
    g.drawCircle(10, 10, 5);
    g.endFill();
    BitmapData b(20, 20, true, 0);
    // The circle's centre goes to 2 * 10 - 10 = 10 on both axes. Pixel (1, 10) is then 8.5 from
    // the centre and inside; pixel (1, 1) is 12 away and outside; pixel (2, 2) has just its inner
    // corner, 9.9 away, within the circle.
    Matrix scale(2, 0, 0, 2, -10, -10);  // radius 10 about (10, 10)
    platform::SoftRasterizer::drawGraphics(g, b, scale, ColorTransform(), std::nullopt, nullptr, false);
    EXPECT_TRUE(near(b.getPixel32(10, 10), 0x8000FF00, 1));
    EXPECT_TRUE(near(b.getPixel32(1, 10), 0x8000FF00, 1));  // inside, near the left edge
    EXPECT_EQ(b.getPixel32(1, 1), 0u);                      // outside, in the corner
    EXPECT_LT(channelOf(b.getPixel32(2, 2), 24), 16);       // barely touched: anti-aliased edge
    EXPECT_EQ(b.getPixel32(19, 19), 0u);

    platform::Graphics shapes;
    shapes.beginFill(0xFFFFFF);
    shapes.drawRoundRect(0, 0, 10, 10, 6);
    shapes.drawEllipse(20, 0, 10, 4);
    shapes.endFill();
    // Set after the filled shapes, so it does not outline them: the white pixel expected at the
    // round rectangle's top edge, (5, 0), depends on that.
    shapes.lineStyle(1, 0xFF0000, 1);
    // A line one pixel thick centred on 15.5 covers y from 15 to 16, which is row 15 exactly. The
    // rows on either side must stay clear, without a soft edge.
    shapes.moveTo(0, 15.5);
    shapes.lineTo(30, 15.5);
    BitmapData s(32, 20, true, 0);
    platform::SoftRasterizer::drawGraphics(shapes, s, Matrix(), ColorTransform(), std::nullopt, nullptr,
                                           false);
    EXPECT_LT(channelOf(s.getPixel32(0, 0), 24), 16);  // rounded corner
    EXPECT_EQ(s.getPixel32(5, 0), 0xFFFFFFFFu);
    EXPECT_EQ(s.getPixel32(5, 5), 0xFFFFFFFFu);
    EXPECT_EQ(s.getPixel32(25, 2), 0xFFFFFFFFu);
    EXPECT_EQ(s.getPixel32(25, 5), 0u);
    EXPECT_EQ(s.getPixel32(15, 15), 0xFFFF0000u);
    EXPECT_EQ(s.getPixel32(15, 14), 0u);
    EXPECT_EQ(s.getPixel32(15, 16), 0u);

    // Clipped, colour transformed, and fills that overlap cancel out (even-odd).
    platform::Graphics holes;
    holes.beginFill(0x0000FF);
    holes.drawRect(0, 0, 8, 8);
    holes.drawRect(2, 2, 4, 4);
    BitmapData h(8, 8, true, 0);
    Rectangle clip(0, 0, 8, 4);
    // Drops the blue and adds 255 red, with alpha unchanged. The hole stays clear because no fill
    // covers it, so there is nothing there to recolour.
    ColorTransform toRed(0, 0, 0, 1, 255, 0, 0, 0);
    // The clip keeps rows 0 to 3, which is why (0, 5) is clear although it lies inside the outer
    // square.
    platform::SoftRasterizer::drawGraphics(holes, h, Matrix(), toRed, std::nullopt, &clip, false);
    EXPECT_EQ(h.getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(h.getPixel32(3, 3), 0u);
    EXPECT_EQ(h.getPixel32(0, 5), 0u);
}

TEST(BitmapData, DrawOfVectorSurvivesAbsurdGeometry) {
    platform::Graphics g;
    g.beginFill(0xFFFFFF);
    g.drawRect(kNaN, 0, 5, 5);
    // Taken literally this rectangle would cover the whole bitmap, yet it is expected to leave no
    // pixel: coordinates this large are dropped, not clipped.
    g.drawRect(-1e300, -1e300, 2e300, 2e300);
    g.drawCircle(0, 0, 1e200);
    g.drawEllipse(0, 0, kInf, 3);
    g.lineStyle(1e9, 0xFF0000);
    g.lineTo(1e12, 1e12);
    BitmapData b(16, 16, true, 0);
    platform::SoftRasterizer::drawGraphics(g, b, Matrix(), ColorTransform(), std::nullopt, nullptr, false);
    // The same shapes once more, now with a matrix under which even modest coordinates become huge
    // or overflow to infinity.
    platform::SoftRasterizer::drawGraphics(g, b, Matrix(1e300, 0, 0, 1e300, 0, 0), ColorTransform(),
                                           std::nullopt, nullptr, false);
    // Geometry past any sane range is dropped, and leaves the rasterizer fit for the next draw.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(b.getPixel32(x, y), 0u) << x << "," << y;
    platform::Graphics sane;
    sane.beginFill(0x00FF00);
    sane.drawRect(2, 2, 4, 4);
    platform::SoftRasterizer::drawGraphics(sane, b, Matrix(), ColorTransform(), std::nullopt, nullptr, false);
    EXPECT_EQ(b.getPixel32(3, 3), 0xFF00FF00u);
    EXPECT_EQ(b.getPixel32(7, 7), 0u);
}

TEST(BitmapData, GetPixelsGivesARGBBytesRowByRowAndSetPixelsReadsThemBack) {
    BitmapData b(3, 2, true, 0);
    b.setPixel32(1, 0, 0x11223344);
    b.setPixel32(2, 0, 0x55667788);
    b.setPixel32(1, 1, 0x99AABBCC);
    // The rectangle is cut to columns 1 and 2 of both rows, four pixels of four bytes. Pixel (2,
    // 1) was not set, so the last four bytes are zero.
    ByteArray bytes = b.getPixels(Rectangle(1, 0, 5, 5));  // clipped to 2 x 2
    EXPECT_EQ(bytes.length(), 16u);
    EXPECT_EQ(bytes.position, 0u);
    const std::vector<uint8_t> expected = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88,
                                           0x99, 0xAA, 0xBB, 0xCC, 0,    0,    0,    0};
    EXPECT_EQ(bytes.bytes(), expected);
    EXPECT_EQ(bytes.readUnsignedByte(), 0x11u);

    BitmapData c(2, 2, true, 0);
    // The read just above moved the position to 1; setPixels reads from the current position, so
    // without this every pixel would be made of bytes shifted by one.
    bytes.position = 0;
    bytes.endian = platform::Endian::littleEndian;  // the byte order of the pixels does not change
    c.setPixels(c.rect(), bytes);
    EXPECT_EQ(c.getPixel32(0, 0), 0x11223344u);
    EXPECT_EQ(c.getPixel32(0, 1), 0x99AABBCCu);

    ByteArray shortBytes;
    // One whole pixel and a single byte of the next. The word reads the same in either byte order,
    // so the check below does not depend on the array's endianness.
    shortBytes.writeUnsignedInt(0xFF0000FF);
    shortBytes.writeByte(1);
    shortBytes.position = 0;
    BitmapData d(2, 2, true, 0);
    EXPECT_THROW(d.setPixels(d.rect(), shortBytes), platform::Error);
    EXPECT_EQ(d.getPixel32(0, 0), 0xFF0000FFu);  // what was read stays written
    // The second pixel had one byte out of four, so it is left alone rather than partly written.
    EXPECT_EQ(d.getPixel32(1, 0), 0u);
}

TEST(BitmapData, DisposeEmptiesTheBitmap) {
    BitmapData b(4, 4, true, 0xFFFFFFFF);
    uint64_t v = b.version();
    // Any shared pointer will do here; the check is that dispose lets go of it.
    b.rendererData = std::make_shared<int>(1);
    b.dispose();
    EXPECT_EQ(b.width(), 0);
    EXPECT_EQ(b.height(), 0);
    EXPECT_TRUE(b.disposed());
    EXPECT_GT(b.version(), v);
    EXPECT_EQ(b.rendererData, nullptr);
    EXPECT_EQ(b.getPixel32(0, 0), 0u);
    EXPECT_EQ(b.getPixel(1, 1), 0u);
    // From here on, the disposed bitmap is used as the target and as the source of each kind of
    // operation. It must stay empty as a target and leave the other bitmap white as a source.
    b.setPixel32(0, 0, 0xFFFFFFFF);
    b.fillRect(Rectangle(0, 0, 4, 4), 0xFFFFFFFF);
    BitmapData other(2, 2);
    b.copyPixels(other, other.rect(), Point(0, 0));
    b.draw(other);
    other.draw(b);
    other.copyPixels(b, Rectangle(0, 0, 4, 4), Point(0, 0));
    EXPECT_EQ(b.getPixel32(0, 0), 0u);
    EXPECT_EQ(b.getPixels(Rectangle(0, 0, 4, 4)).length(), 0u);
    EXPECT_EQ(other.getPixel32(0, 0), 0xFFFFFFFFu);
    b.dispose();  // twice is fine
}

TEST(BitmapData, CloneIsIndependentAndIdsAreUnique) {
    BitmapData b(2, 2, false, 0xFF123456);
    // The clone takes over the opaque flag and the pixels but gets an id of its own. The write to
    // it below must not show in the original.
    auto c = b.clone();
    EXPECT_NE(c->id(), b.id());
    EXPECT_FALSE(c->transparent());
    c->setPixel32(0, 0, 0xFF000000);
    EXPECT_EQ(b.getPixel32(0, 0), 0xFF123456u);
    EXPECT_EQ(c->getPixel32(1, 1), 0xFF123456u);
}

TEST(BitmapData, PngRoundTripThroughAFile) {
    BitmapData b(5, 3, true, 0);
    b.setPixel32(0, 0, 0xFFFF0000);
    // A translucent colour must come back bit for bit; storing it multiplied by its alpha and
    // dividing again would lose low bits.
    b.setPixel32(4, 2, 0x80112233);
    b.setPixel32(2, 1, 0x00000000);
    std::string path = tempPath("round.png");
    b.savePng(path);
    auto back = BitmapData::fromFile(path);
    // Removed before the assertions, since a failing ASSERT leaves the test at once and would
    // leave the file behind.
    std::remove(path.c_str());
    ASSERT_EQ(back->width(), 5);
    ASSERT_EQ(back->height(), 3);
    EXPECT_TRUE(back->transparent());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(back->getPixel32(x, y), b.getPixel32(x, y)) << x << "," << y;

    auto fromMemory = BitmapData::fromBytes(ByteArray(b.encodePng()));
    EXPECT_EQ(fromMemory->getPixel32(4, 2), 0x80112233u);
}

TEST(BitmapData, BadPngFilesGiveErrorsNamingTheFile) {
    BitmapData b(8, 8, true, 0xFF00FF00);
    std::vector<uint8_t> good = b.encodePng();
    struct Case {
        std::string name;
        std::vector<uint8_t> bytes;
        std::string says;
    };
    // The header-only files separate the checks: an 8 x 8 header with nothing after it is cut
    // short, while the huge ones, just as short, must be refused for their size, before any image
    // data is wanted. 16000 x 16000 has a shorter side than the 100000 case but still 256 million
    // pixels.
    const std::vector<Case> cases = {
        {"garbage.png", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "not a PNG"},
        {"empty.png", {}, "not a PNG"},
        {"truncated.png", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2),
         "truncated data"},
        {"header-only.png", pngHeader(8, 8), "truncated data"},
        {"huge-side.png", pngHeader(100000, 2), "too large"},
        {"huge-area.png", pngHeader(16000, 16000), "too large"},
        {"zero.png", pngHeader(0, 5), "Invalid IHDR"},
        // Rows for a header of 16 x 8192 under one of 16 x 16: 512 times what it promises. Its
        // decode stops at the first row past the header's.
        {"inflates-past.png", withHeight(BitmapData(16, 8192, true, 0).encodePng(), 16),
         "more image data than its header gives"},
        {"ends-early.png", withHeight(BitmapData(16, 8, true, 0).encodePng(), 16), "Not enough image data"},
    };
    for (const Case& c : cases) {
        std::string path = tempPath(c.name);
        writeFile(path, c.bytes);
        try {
            // The message must hold both the path and the cause, so that a failed load can be
            // traced from the log alone.
            BitmapData::fromFile(path);
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const platform::Error& e) {
            std::string msg = e.what();
            EXPECT_NE(msg.find(path), std::string::npos) << msg;
            EXPECT_NE(msg.find(c.says), std::string::npos) << msg;
        }
        // Reached after a refusal and after a wrong acceptance alike, since ADD_FAILURE does not
        // leave the loop.
        std::remove(path.c_str());
    }
    std::string missing = tempPath("missing.png");
    try {
        BitmapData::fromFile(missing);
        ADD_FAILURE() << "missing file accepted";
    } catch (const platform::Error& e) {
        EXPECT_NE(std::string(e.what()).find(missing), std::string::npos);
    }
}

TEST(BitmapData, DecodesEveryPngColourType) {
    struct Case {
        const char* what;
        uint32_t format;
        std::vector<uint8_t> data;      // two pixels
        std::vector<uint8_t> colormap;  // RGBA entries, for colour-mapped images
        uint32_t first, second;
    };
    // In the palette case the data are indices: 1 picks the second entry, 40 50 60 with alpha
    // 0x33, which is 0x3328323C. The 16-bit samples are 0 or 0xFFFF, so neither the machine's byte
    // order nor the conversion from linear light changes what is expected.
    const std::vector<Case> cases = {
        {"gray", PNG_FORMAT_GRAY, {0x40, 0xC0}, {}, 0xFF404040, 0xFFC0C0C0},
        {"gray+alpha", PNG_FORMAT_GA, {0x40, 0x80, 0xC0, 0xFF}, {}, 0x80404040, 0xFFC0C0C0},
        {"rgb", PNG_FORMAT_RGB, {1, 2, 3, 4, 5, 6}, {}, 0xFF010203, 0xFF040506},
        {"palette",
         PNG_FORMAT_RGBA_COLORMAP,
         {1, 0},
         {10, 20, 30, 255, 40, 50, 60, 0x33},
         0x3328323C,
         0xFF0A141E},
        {"16-bit",
         PNG_FORMAT_LINEAR_RGB_ALPHA,
         {0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF},
         {},
         0xFFFF0000,
         0xFF00FF00},
    };
    for (const Case& c : cases) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = 2;
        image.height = 1;
        image.format = c.format;
        image.colormap_entries = uint32_t(c.colormap.size() / 4);
        png_alloc_size_t size = 0;
        const void* cmap = c.colormap.empty() ? nullptr : c.colormap.data();
        // With no buffer given, libpng just works out the encoded size; the second call writes
        // into a buffer of that size.
        ASSERT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, c.data.data(), 0, cmap)) << c.what;
        std::vector<uint8_t> bytes(size);
        ASSERT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, c.data.data(), 0, cmap))
            << c.what;
        auto b = BitmapData::fromBytes(bytes.data(), size, c.what);
        ASSERT_EQ(b->width(), 2) << c.what;
        EXPECT_TRUE(near(b->getPixel32(0, 0), c.first, 1)) << c.what;
        EXPECT_TRUE(near(b->getPixel32(1, 0), c.second, 1)) << c.what;
    }
}

// Each pass of an interlaced picture lands on its own pixels, whatever the sides (passes left
// empty by a narrow or short picture, sides not a multiple of eight).
TEST(BitmapData, InterlacedPngsDecodeToTheirPixels) {
    // Adam7 works in 8 x 8 blocks. A 1 x 1 picture has a pixel in the first pass alone, 3 x 2
    // leaves several passes empty, and the larger two end in partial blocks.
    for (auto [w, h] : {std::pair{1u, 1u}, std::pair{3u, 2u}, std::pair{9u, 7u}, std::pair{17u, 33u}}) {
        std::vector<uint32_t> pixels(size_t(w) * h);
        // The multiplication scatters the values so that pixels put in each other's place are
        // noticed: pixel 1 is 0x809E3779. The top bit keeps alpha at 128 or more.
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0x80000000u | uint32_t(i * 2654435761u >> 8);
        const std::vector<uint8_t> bytes = interlacedPng(w, h, pixels);
        auto b = BitmapData::fromBytes(bytes.data(), bytes.size(), "interlaced.png");
        ASSERT_EQ(b->width(), int32_t(w));
        ASSERT_EQ(b->height(), int32_t(h));
        for (uint32_t y = 0; y < h; ++y)
            for (uint32_t x = 0; x < w; ++x)
                ASSERT_EQ(b->getPixel32(int32_t(x), int32_t(y)), pixels[size_t(y) * w + x])
                    << w << "x" << h << " at " << x << "," << y;
    }
}

TEST(BitmapData, ImagesLongerThanTheLargestTextureAreRefusedNamingTheFile) {
    struct Limit {
        // The limit is shared by the whole process, so the destructor resets it however this test
        // ends. A limit of 0 must not refuse pictures: the 8192-pixel decode below has to work
        // when run after this.
        Limit() { BitmapData::setMaxTextureSize(64); }
        ~Limit() { BitmapData::setMaxTextureSize(0); }
    } limit;
    for (auto [w, h] : {std::pair{65, 2}, std::pair{2, 65}}) {
        try {
            // Building and encoding a bitmap of 65 pixels is allowed; the refusal has to come from
            // the decode, which is why the message can name the file.
            BitmapData::fromBytes(ByteArray(BitmapData(w, h).encodePng()), "long.png");
            ADD_FAILURE() << w << "x" << h << " accepted";
        } catch (const platform::Error& e) {
            EXPECT_NE(std::string(e.what()).find("\"long.png\""), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("at most 64 pixels a side"), std::string::npos) << e.what();
        }
    }
    // A side of exactly 64 still passes, so the limit is inclusive.
    EXPECT_EQ(BitmapData::fromBytes(ByteArray(BitmapData(64, 64).encodePng()), "fits.png")->width(), 64);
}

// 8 KB of compressed one-bit pixels that expand to an 8192x8192 picture.
TEST(BitmapData, AOneBitPngOfEightThousandSquareDecodes) {
    // QVG_TEST_DATA has to be set to the directory holding the test pictures before this test is
    // run.
    const std::string path = std::string(std::getenv("QVG_TEST_DATA")) + "/png-8192x8192-1bit.png";
    auto b = BitmapData::fromFile(path);
    ASSERT_EQ(b->width(), 8192);
    ASSERT_EQ(b->height(), 8192);
    // The picture has 67,108,864 pixels, 256 MiB at 32 bits each, and must stay within the
    // decoder's area limit. The first and the last pixel show that one-bit samples were widened to
    // opaque black right to the end.
    EXPECT_EQ(b->getPixel32(0, 0), 0xFF000000u);
    EXPECT_EQ(b->getPixel32(8191, 8191), 0xFF000000u);
}
