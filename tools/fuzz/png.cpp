// PNG decoding into a bitmap: an error or a picture of sensible size, never a crash.
#include "platform/Error.h"
#include "platform/display/BitmapData.h"
#include "tools/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::shared_ptr<platform::BitmapData> bitmap;
    try {
        bitmap = platform::BitmapData::fromBytes(data, size, "fuzz.png");
    } catch (const platform::Error&) {
        return 0;
    }
    if (!bitmap) return 0;
    const int w = bitmap->width(), h = bitmap->height();
    if (w <= 0 || h <= 0 || w > platform::BitmapData::kMaxSide || h > platform::BitmapData::kMaxSide)
        fuzz::fail("decoded a picture of " + std::to_string(w) + "x" + std::to_string(h));
    // Touch the corners: the pixels really are there.
    volatile uint32_t sum = bitmap->getPixel32(0, 0) ^ bitmap->getPixel32(w - 1, h - 1);
    (void)sum;
    return 0;
}
