/*
 * Draws a linear gradient with a vector shape into a new bitmap, then hands that bitmap out, wraps
 * it in a sprite, samples it or lays it over a target. createGradientBitmapData() is the centre:
 * it takes the box, alphas and ratios from createGradientMatrix(), and the other methods reach it
 * directly or through createGradientFlxSprite(). No state is kept between calls. The overlay
 * methods release their temporary gradient once it has been drawn onto the target.
 */
#include "engine/util/FlxGradient.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FlxSprite.h"
#include "platform/Number.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/GradientType.h"
#include "platform/display/InterpolationMethod.h"
#include "platform/display/Shape.h"
#include "platform/display/SpreadMethod.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace flixel::util {

// The box is measured in strip rows, not final pixels: height 12 with chunkSize 4 gives a box 3
// high. Degrees become radians because createGradientBox() takes radians.
GradientFill FlxGradient::createGradientMatrix(int32_t width, int32_t height,
                                               const std::vector<FlxColor>& colors, uint32_t chunkSize,
                                               int32_t rotation) {
    if (chunkSize == 0) chunkSize = 1;  // a band cannot be 0 rows high
    GradientFill fill;
    fill.matrix.createGradientBox(width, static_cast<double>(static_cast<uint32_t>(height)) / chunkSize,
                                  rotation * M_PI / 180, 0, 0);
    for (FlxColor c : colors) fill.alpha.push_back(c.get_alphaFloat());

    fill.ratio.push_back(0);
    if (colors.size() > 2) {
        // Inner colours are spaced evenly over 0 to 255 with a truncated step. Four colours give a
        // step of 85 and ratios 0, 85, 170, 255; three give 127 and ratios 0, 127, 255. The last
        // ratio is pushed as 255 separately, so truncation never leaves the end short.
        int32_t spread = platform::toInt32(255.0 / static_cast<double>(colors.size() - 1));
        for (size_t i = 1; i + 1 < colors.size(); ++i) fill.ratio.push_back(spread * static_cast<int32_t>(i));
    }
    fill.ratio.push_back(255);
    return fill;
}

std::shared_ptr<platform::BitmapData> FlxGradient::createGradientBitmapData(
    uint32_t width, uint32_t height, const std::vector<FlxColor>& colors, uint32_t chunkSize,
    int32_t rotation, bool interpolate) {
    // Raised to 1 before any size is used, so the band arithmetic below has at least one row and
    // the later division by stripRows cannot be by zero.
    if (width < 1) width = 1;
    if (height < 1) height = 1;
    if (chunkSize == 0) chunkSize = 1;

    // Bands of chunk rows: the strip is rendered with one row per band and stretched over the whole
    // height. When the height is not a whole number of bands the strip gets one more row and is
    // stretched a little less, so no row at the bottom is left uncovered.
    uint32_t stripRows = chunkSize == 1 ? height : (height + chunkSize - 1) / chunkSize;
    // Passes the rounded-up height so that dividing by chunkSize gives back exactly stripRows.
    // Height 10 with chunkSize 4 has 3 strip rows, passes 12, and the box is 3 high.
    GradientFill fill =
        createGradientMatrix(static_cast<int32_t>(width), static_cast<int32_t>(stripRows * chunkSize), colors,
                             chunkSize, rotation);

    // Colour and alpha travel in separate lists to the fill, so the alpha of each colour comes
    // from fill.alpha.
    std::vector<uint32_t> rgb;
    for (FlxColor c : colors) rgb.push_back(c.to24Bit().bits());
    platform::Shape shape;
    shape.graphics.beginGradientFill(
        platform::GradientType::LINEAR, rgb, fill.alpha, fill.ratio, &fill.matrix,
        platform::SpreadMethod::PAD,
        interpolate ? platform::InterpolationMethod::RGB : platform::InterpolationMethod::LINEAR_RGB, 0);
    shape.graphics.drawRect(0, 0, width, stripRows);

    auto result = std::make_shared<platform::BitmapData>(static_cast<int32_t>(width),
                                                         static_cast<int32_t>(height), true, 0x00000000u);
    if (chunkSize == 1) {
        result->draw(shape);
    } else {
        auto strip = std::make_shared<platform::BitmapData>(
            static_cast<int32_t>(width), static_cast<int32_t>(stripRows), true, 0x00000000u);
        strip->draw(shape);
        platform::Bitmap bitmap(strip);
        // The stretch uses the real height, not chunkSize: 3 strip rows over 10 pixels scale by 10
        // / 3, about 3.33, rather than 4.
        bitmap.scaleY = static_cast<double>(height) / stripRows;
        // The scale is handed to draw() through a matrix, which is what applies it to the drawn
        // bitmap.
        platform::Matrix m;
        m.scale(bitmap.scaleX, bitmap.scaleY);
        result->draw(bitmap, &m);
    }
    return result;
}

std::shared_ptr<FlxSprite> FlxGradient::createGradientFlxSprite(uint32_t width, uint32_t height,
                                                                const std::vector<FlxColor>& colors,
                                                                uint32_t chunkSize, int32_t rotation,
                                                                bool interpolate) {
    auto sprite = std::make_shared<FlxSprite>();
    sprite->set_pixels(createGradientBitmapData(width, height, colors, chunkSize, rotation, interpolate));
    return sprite;
}

// Since only column 0 is read, a gradient at rotation 0, which runs left to right, gives much the
// same colour in every entry. The default rotation of 90 walks through the colours.
std::vector<FlxColor> FlxGradient::createGradientArray(uint32_t width, uint32_t height,
                                                       const std::vector<FlxColor>& colors,
                                                       uint32_t chunkSize, int32_t rotation,
                                                       bool interpolate) {
    auto data = createGradientBitmapData(width, height, colors, chunkSize, rotation, interpolate);
    std::vector<FlxColor> out;
    out.reserve(static_cast<size_t>(data->get_height()));
    for (int32_t y = 0; y < data->get_height(); ++y) out.emplace_back(data->getPixel32(0, y));
    return out;
}

std::shared_ptr<platform::BitmapData> FlxGradient::overlayGradientOnBitmapData(
    const std::shared_ptr<platform::BitmapData>& dest, int32_t width, int32_t height,
    const std::vector<FlxColor>& colors, int32_t destX, int32_t destY, uint32_t chunkSize, int32_t rotation,
    bool interpolate) {
    if (!dest) return dest;
    // The size is limited to the whole target without regard to destX and destY. A size of zero or
    // less becomes 0 in the call below and is then raised to 1, so a one-pixel column or row is
    // still blended.
    width = std::min(width, dest->get_width());
    height = std::min(height, dest->get_height());
    auto source = createGradientBitmapData(static_cast<uint32_t>(std::max(width, 0)),
                                           static_cast<uint32_t>(std::max(height, 0)), colors, chunkSize,
                                           rotation, interpolate);
    // The final true merges by alpha, so translucent gradient colours let the target show through
    // instead of replacing it.
    dest->copyPixels(*source, platform::Rectangle(0, 0, source->get_width(), source->get_height()),
                     platform::Point(destX, destY), nullptr, nullptr, true);
    source->dispose();
    return dest;
}

std::shared_ptr<FlxSprite> FlxGradient::overlayGradientOnFlxSprite(const std::shared_ptr<FlxSprite>& dest,
                                                                   int32_t width, int32_t height,
                                                                   const std::vector<FlxColor>& colors,
                                                                   int32_t destX, int32_t destY,
                                                                   uint32_t chunkSize, int32_t rotation,
                                                                   bool interpolate) {
    if (!dest) return dest;
    // Sprite sizes are doubles here, so a narrower target is truncated to whole pixels: 10.5
    // becomes 10.
    if (dest->get_width() < width) width = platform::toInt32(dest->get_width());
    if (dest->get_height() < height) height = platform::toInt32(dest->get_height());
    auto source = createGradientFlxSprite(static_cast<uint32_t>(std::max(width, 0)),
                                          static_cast<uint32_t>(std::max(height, 0)), colors, chunkSize,
                                          rotation, interpolate);
    dest->stamp(*source, destX, destY);
    // stamp() has already drawn the pixels onto the target, so the temporary sprite can be
    // released, but not before that call.
    source->destroy();
    return dest;
}

}  // namespace flixel::util
