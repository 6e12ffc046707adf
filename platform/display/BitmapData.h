#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/BlendMode.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/utils/ByteArray.h"

namespace platform {

class BitmapData;

// Anything BitmapData::draw can render: a bitmap, a display object's vector drawing, a text field.
// The matrix is the whole transform from the source's own space into the target's pixels (the
// source's own position and scale are not added on top); the colour transform is already combined.
class IBitmapDrawable {
public:
    virtual ~IBitmapDrawable() = default;
    virtual void drawToBitmap(BitmapData& target, const Matrix& matrix, const ColorTransform& colorTransform,
                              std::optional<BlendMode> blendMode, const Rectangle* clipRect,
                              bool smoothing) const = 0;
};

// CPU pixels: straight (not premultiplied) ARGB in 32 bits, row-major, top row first.
// Every write bumps version(), so a renderer can re-upload its texture only when pixels changed.
class BitmapData : public IBitmapDrawable {
public:
    // Sides beyond this, or more pixels than kMaxPixels, are refused with platform::Error.
    static constexpr int32_t kMaxSide = 16384;
    static constexpr int64_t kMaxPixels = int64_t(1) << 26;
    // Largest picture file read; far above any real one.
    static constexpr size_t kMaxFileBytes = size_t(256) << 20;
    // The longest texture side of the GL context (0 before a context exists); the window sets it
    // when it makes its context. Decoded images with a longer side are refused.
    static int32_t maxTextureSize();
    static void setMaxTextureSize(int32_t side);

    // Exactly width x height, every pixel `fill`; a non-transparent bitmap stores alpha 255.
    // Negative or oversized sizes raise platform::Error; 0 gives an empty bitmap.
    BitmapData(int32_t width, int32_t height, bool transparent = true, uint32_t fill = 0xFFFFFFFF);
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;
    ~BitmapData() override;

    // PNG decoding; errors name the file (or `name` for bytes) and say what is wrong.
    static std::shared_ptr<BitmapData> fromFile(const std::string& path);
    static std::shared_ptr<BitmapData> fromBytes(const ByteArray& bytes, const std::string& name = "<bytes>");
    static std::shared_ptr<BitmapData> fromBytes(const uint8_t* data, size_t size,
                                                 const std::string& name = "<bytes>");
    // PNG encoding (tools, debugging, screenshots); savePng writes through a temporary file.
    std::vector<uint8_t> encodePng() const;
    void savePng(const std::string& path) const;

    int32_t get_width() const { return width_; }
    int32_t get_height() const { return height_; }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    bool get_transparent() const { return transparent_; }
    bool transparent() const { return transparent_; }
    Rectangle get_rect() const { return Rectangle(0, 0, width_, height_); }
    Rectangle rect() const { return get_rect(); }
    bool disposed() const { return disposed_; }

    // Raw access for the renderer and fast loops; width() * height() pixels, empty after dispose.
    const uint32_t* pixels() const { return pixels_.data(); }
    // Writable access; bumps the version (call it again after a long external write if needed).
    uint32_t* mutablePixels() {
        touch();
        return pixels_.data();
    }
    // Changes whenever the pixels change. id() is unique per object for the life of the process.
    uint64_t version() const { return version_; }
    uint64_t id() const { return id_; }
    void touch() { ++version_; }
    // Free slot for the renderer's texture record; released with the bitmap (and on dispose).
    mutable std::shared_ptr<void> rendererData;

    // 0 outside the bitmap or after dispose. getPixel gives RGB only.
    uint32_t getPixel(int32_t x, int32_t y) const;
    uint32_t getPixel32(int32_t x, int32_t y) const;
    // Ignore positions outside. setPixel keeps the pixel's alpha; setPixel32 replaces without blending.
    void setPixel(int32_t x, int32_t y, uint32_t rgb);
    void setPixel32(int32_t x, int32_t y, uint32_t argb);

    // Rectangles are rounded to whole pixels and clipped to the bitmap(s) involved.
    void fillRect(const Rectangle& rect, uint32_t argb);
    // Replaces the destination pixels, or blends the source over them by alpha when mergeAlpha.
    // With an alpha bitmap, the source's alpha is multiplied by the alpha bitmap's alpha at
    // alphaPoint + offset. Source and destination may be the same bitmap.
    void copyPixels(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                    const BitmapData* alphaBitmap = nullptr, const Point* alphaPoint = nullptr,
                    bool mergeAlpha = false);
    // Channels are BitmapDataChannel bits (red 1, green 2, blue 4, alpha 8); another value raises
    // platform::Error. Writing alpha into an opaque bitmap does nothing.
    void copyChannel(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                     uint32_t sourceChannel, uint32_t destChannel);
    void colorTransform(const Rectangle& rect, const ColorTransform& transform);

    // Renders source into this bitmap through matrix (identity when null), composited by alpha.
    void draw(const IBitmapDrawable& source, const Matrix* matrix = nullptr,
              const ColorTransform* colorTransform = nullptr,
              std::optional<BlendMode> blendMode = std::nullopt, const Rectangle* clipRect = nullptr,
              bool smoothing = false);
    void drawToBitmap(BitmapData& target, const Matrix& matrix, const ColorTransform& colorTransform,
                      std::optional<BlendMode> blendMode, const Rectangle* clipRect,
                      bool smoothing) const override;
    // Renders the whole pixels of `region` of source as draw() renders a bitmap holding only
    // those pixels, each of them first passed through `pixelTransform` when given: the picture a
    // tinted copy of the region would give, without the copy (a frame of a shared atlas). A
    // region not wholly inside source draws nothing.
    void drawRegion(const BitmapData& source, const Rectangle& region, const Matrix& matrix,
                    const ColorTransform* pixelTransform = nullptr,
                    std::optional<BlendMode> blendMode = std::nullopt, const Rectangle* clipRect = nullptr,
                    bool smoothing = false);

    // Bytes A, R, G, B per pixel, rows top to bottom, of the rectangle clipped to the bitmap.
    ByteArray getPixels(const Rectangle& rect) const;
    // Reads A, R, G, B bytes from the array's position into the rectangle; raises platform::Error
    // ("End of file was encountered.") when the array runs out, keeping the pixels written so far.
    void setPixels(const Rectangle& rect, ByteArray& bytes);

    std::shared_ptr<BitmapData> clone() const;
    // Frees the pixels; width and height read 0, reads give 0 and writes do nothing afterwards.
    void dispose();
    void lock() {}
    void unlock() {}

    // Blends one straight-alpha pixel over another (source over), the compositing every draw uses.
    static uint32_t blendOver(uint32_t src, uint32_t dst);
    // src composited onto dst with the blend mode (normal when none).
    static uint32_t blend(uint32_t src, uint32_t dst, std::optional<BlendMode> blendMode);
    // Writes src onto the pixel at (x, y) with the blend mode. No bounds check and no version
    // bump: callers clip, and call touch() once when done.
    void blendPixel(int32_t x, int32_t y, uint32_t src, std::optional<BlendMode> blendMode);

private:
    struct IntRect {
        int32_t x = 0, y = 0, w = 0, h = 0;
    };
    IntRect clipToSelf(const Rectangle& r) const;
    // The pixels a draw reads: a rectangle of a bitmap, by its first pixel and row length.
    struct View {
        const uint32_t* pixels;
        int32_t stride, width, height;
        uint32_t opaque;  // or-ed into every texel of an opaque bitmap
    };
    // The drawing of drawToBitmap and drawRegion into this bitmap; texel(c) gives what a source
    // pixel stands for, `after` applies to every sampled colour.
    template <class Texel>
    void drawView(const View& view, const Matrix& m, const ColorTransform& after,
                  std::optional<BlendMode> blendMode, const Rectangle* clipRect, bool smoothing,
                  Texel&& texel);

    int32_t width_ = 0;
    int32_t height_ = 0;
    bool transparent_ = true;
    bool disposed_ = false;
    uint64_t version_ = 1;
    uint64_t id_ = 0;
    std::vector<uint32_t> pixels_;
};

}  // namespace platform
