#include "platform/display/BitmapData.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>
#include <type_traits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "platform/Error.h"
#include "platform/assets/ContentPaths.h"
#include "platform/display/ArgbPixel.h"
#include "platform/display/PngCodec.h"

namespace platform {

namespace {

std::atomic<uint64_t> nextId{1};

using namespace argb;

// Whole-pixel span [lo, hi) of a double interval, clamped to [0, limit) without overflow.
void span(double pos, double size, int32_t limit, int32_t& lo, int32_t& hi) {
    double a = std::floor(pos), b = std::floor(pos + size);
    if (!(a == a) || !(b == b)) {  // NaN
        lo = hi = 0;
        return;
    }
    a = std::clamp(a, 0.0, double(limit));
    b = std::clamp(b, 0.0, double(limit));
    lo = static_cast<int32_t>(a);
    hi = std::max(lo, static_cast<int32_t>(b));
}

// A destination offset as an integer, kept in a range where adding sizes cannot overflow.
int32_t offsetOf(double v) {
    if (!(v == v)) return 0;
    return static_cast<int32_t>(std::clamp(std::floor(v), -1e9, 1e9));
}

void checkSize(int32_t width, int32_t height) {
    if (width < 0 || height < 0 || width > BitmapData::kMaxSide || height > BitmapData::kMaxSide ||
        int64_t(width) * height > BitmapData::kMaxPixels)
        throw Error("Invalid BitmapData size " + std::to_string(width) + "x" + std::to_string(height));
}

// Pixel stores of large pictures let go of, kept for the next picture of about their size: a
// screen's full-window pictures (fades, covers) made again for each song then write into memory
// the process has touched already instead of faulting in fresh pages every time. Bounded in
// bytes; the oldest go first.
class PixelStores {
public:
    static constexpr size_t kMinBytes = size_t(1) << 20;
    static constexpr size_t kMaxBytes = size_t(32) << 20;

    static PixelStores& instance() {
        static PixelStores* stores = new PixelStores();  // outlives the pictures released at exit
        return *stores;
    }

    // A store for `count` pixels (its contents undefined), or an empty one.
    std::vector<uint32_t> take(size_t count) {
        if (count * 4 < kMinBytes) return {};
        std::lock_guard lock(mutex_);
        for (auto it = kept_.begin(); it != kept_.end(); ++it) {
            if (it->capacity() < count || it->capacity() / 2 > count) continue;
            std::vector<uint32_t> store = std::move(*it);
            kept_.erase(it);
            bytes_ -= store.capacity() * 4;
            return store;
        }
        return {};
    }

    void give(std::vector<uint32_t>& store) {
        const size_t bytes = store.capacity() * 4;
        if (bytes < kMinBytes || bytes > kMaxBytes) return;
        std::vector<uint32_t> dropped;
        {
            std::lock_guard lock(mutex_);
            kept_.push_back(std::move(store));
            bytes_ += bytes;
            while (bytes_ > kMaxBytes) {
                bytes_ -= kept_.front().capacity() * 4;
                dropped = std::move(kept_.front());
                kept_.erase(kept_.begin());
            }
        }
        store = {};
    }

private:
    std::mutex mutex_;
    std::vector<std::vector<uint32_t>> kept_;
    size_t bytes_ = 0;
};

}  // namespace

BitmapData::BitmapData(int32_t width, int32_t height, bool transparent, uint32_t fill)
    : transparent_(transparent), id_(nextId++) {
    checkSize(width, height);
    width_ = width;
    height_ = height;
    if (!transparent_) fill |= 0xFF000000u;
    const size_t count = size_t(width) * size_t(height);
    pixels_ = PixelStores::instance().take(count);
    pixels_.assign(count, fill);
}

BitmapData::~BitmapData() {
    PixelStores::instance().give(pixels_);
}

std::shared_ptr<BitmapData> BitmapData::fromBytes(const uint8_t* data, size_t size, const std::string& name) {
    // A side the GL context cannot hold as a texture is refused before any pixel is decoded.
    const int32_t textureSide = maxTextureSize();
    const int32_t side = textureSide > 0 ? std::min(kMaxSide, textureSide) : kMaxSide;
    png::Image image = png::decode(data, size, name, side, kMaxPixels);
    // The decoded buffer becomes the bitmap's own: no second copy of the pixels.
    auto bitmap = std::make_shared<BitmapData>(0, 0, true, 0);
    bitmap->width_ = image.width;
    bitmap->height_ = image.height;
    bitmap->pixels_ = std::move(image.argb);
    bitmap->touch();
    return bitmap;
}

namespace {
std::atomic<int32_t> textureLimit{0};
}  // namespace

int32_t BitmapData::maxTextureSize() {
    return textureLimit.load(std::memory_order_relaxed);
}
void BitmapData::setMaxTextureSize(int32_t side) {
    textureLimit.store(std::max(0, side), std::memory_order_relaxed);
}

std::shared_ptr<BitmapData> BitmapData::fromBytes(const ByteArray& bytes, const std::string& name) {
    return fromBytes(bytes.data(), bytes.length(), name);
}

std::shared_ptr<BitmapData> BitmapData::fromFile(const std::string& path) {
    std::string why;
    auto data = ContentPaths::readFile(path, kMaxFileBytes, &why);
    if (!data) throw Error("Could not read image file \"" + path + "\" (" + why + ")");
    return fromBytes(reinterpret_cast<const uint8_t*>(data->data()), data->size(), path);
}

std::vector<uint8_t> BitmapData::encodePng() const {
    return png::encode(width_, height_, pixels_.data());
}

void BitmapData::savePng(const std::string& path) const {
    std::vector<uint8_t> bytes = encodePng();
    std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) throw Error("Could not write image file \"" + path + "\"");
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        out.close();
        if (!out) {
            std::remove(tmp.c_str());
            throw Error("Could not write image file \"" + path + "\"");
        }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        throw Error("Could not write image file \"" + path + "\"");
    }
}

BitmapData::IntRect BitmapData::clipToSelf(const Rectangle& r) const {
    int32_t x0, x1, y0, y1;
    span(r.x, r.width, width_, x0, x1);
    span(r.y, r.height, height_, y0, y1);
    return IntRect{x0, y0, x1 - x0, y1 - y0};
}

uint32_t BitmapData::getPixel(int32_t x, int32_t y) const {
    return getPixel32(x, y) & 0x00FFFFFFu;
}

uint32_t BitmapData::getPixel32(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[size_t(y) * width_ + x];
}

void BitmapData::setPixel(int32_t x, int32_t y, uint32_t rgb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint32_t& p = pixels_[size_t(y) * width_ + x];
    p = (p & 0xFF000000u) | (rgb & 0x00FFFFFFu);
    touch();
}

void BitmapData::setPixel32(int32_t x, int32_t y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    if (!transparent_) argb |= 0xFF000000u;
    pixels_[size_t(y) * width_ + x] = argb;
    touch();
}

void BitmapData::fillRect(const Rectangle& rect, uint32_t argb) {
    IntRect r = clipToSelf(rect);
    if (r.w <= 0 || r.h <= 0) return;
    if (!transparent_) argb |= 0xFF000000u;
    for (int32_t y = r.y; y < r.y + r.h; ++y) {
        uint32_t* row = pixels_.data() + size_t(y) * width_;
        std::fill(row + r.x, row + r.x + r.w, argb);
    }
    touch();
}

namespace {
// Straight alpha: out = (s*sa + d*da*(1-sa)) / outA, in units of 255.
uint32_t overGeneral(uint32_t src, uint32_t dst) {
    const uint32_t sa = A(src), da = A(dst);
    uint32_t dw = da * (255 - sa);   // 0..65025
    uint32_t oa255 = sa * 255 + dw;  // outA * 255
    if (oa255 == 0) return 0;
    auto mix = [&](uint32_t s, uint32_t d) { return (s * sa * 255 + d * dw + oa255 / 2) / oa255; };
    return pack((oa255 + 127) / 255, mix(R(src), R(dst)), mix(G(src), G(dst)), mix(B(src), B(dst)));
}

// blendOver, in line for the pixel loops.
inline uint32_t overInline(uint32_t src, uint32_t dst) {
    const uint32_t sa = A(src);
    if (sa == 255) return src;
    if (sa == 0) return dst;
    if (A(dst) == 255) {
        // The general rule over an opaque pixel, where its divisor is the constant 255 * 255.
        const uint32_t k = 255 - sa;
        auto mix = [&](uint32_t sc, uint32_t dc) { return (255 * (sc * sa + dc * k) + 32512) / 65025u; };
        return pack(255, mix(R(src), R(dst)), mix(G(src), G(dst)), mix(B(src), B(dst)));
    }
    return overGeneral(src, dst);
}

// Regions up to this many pixels are fetched ahead of a region draw (a 128 x 128 frame).
constexpr size_t kPrefetchedPixels = 128 * 128;

// overInline over an opaque pixel, without a branch: per channel (s * sa + d * (255 - sa) + 127)
// / 255, which is what the rule's constant divisor gives for every alpha (0 and 255 included).
inline uint32_t overOpaque(uint32_t src, uint32_t dst) {
    const uint32_t sa = src >> 24, k = 255 - sa;
    auto mix = [sa, k](uint32_t sc, uint32_t dc) {
        const uint32_t y = sc * sa + dc * k + 127;
        return (y + 1 + (y >> 8)) >> 8;
    };
    return 0xFF000000u | (mix((src >> 16) & 0xFF, (dst >> 16) & 0xFF) << 16) |
           (mix((src >> 8) & 0xFF, (dst >> 8) & 0xFF) << 8) | mix(src & 0xFF, dst & 0xFF);
}

// Composites n texels over n target pixels by alpha. Over an opaque pixel (the usual camera
// buffer) by overOpaque, with SSE2 (always there on x86-64) four pixels at a time, each channel in
// 16 bits: every step of the rule fits (at most 255 * 255 + 127 + 1 + 254), so it is the same sum.
// Four clear texels leave their pixels as they are, which the rule gives too.
inline void overPixels(const uint32_t* src, uint32_t* dst, int32_t n, uint32_t opaqueTarget) {
    int32_t k = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), half = _mm_set1_epi16(127);
    const __m128i one = _mm_set1_epi16(1), alpha = _mm_set1_epi32(static_cast<int32_t>(0xFF000000u));
    auto mix = [&](__m128i s, __m128i d) {
        __m128i a = _mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3));
        a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
        const __m128i y = _mm_add_epi16(
            _mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, _mm_sub_epi16(full, a))), half);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(y, one), _mm_srli_epi16(y, 8)), 8);
    };
    for (; k + 4 <= n; k += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + k));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alpha), zero)) == 0xFFFF) continue;
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + k));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(d, alpha), alpha)) != 0xFFFF) {
            for (int32_t j = k; j < k + 4; ++j) dst[j] = overInline(src[j], dst[j]) | opaqueTarget;
            continue;
        }
        const __m128i lo = mix(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = mix(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + k), _mm_or_si128(_mm_packus_epi16(lo, hi), alpha));
    }
#endif
    for (; k < n; ++k)
        dst[k] =
            (dst[k] >> 24) == 255 ? overOpaque(src[k], dst[k]) : overInline(src[k], dst[k]) | opaqueTarget;
}
}  // namespace

uint32_t BitmapData::blendOver(uint32_t src, uint32_t dst) {
    return overInline(src, dst);
}

uint32_t BitmapData::blend(uint32_t src, uint32_t dst, std::optional<BlendMode> blendMode) {
    BlendMode mode = blendMode.value_or(BlendMode::NORMAL);
    if (mode == BlendMode::NORMAL || mode == BlendMode::LAYER || mode == BlendMode::SHADER)
        return blendOver(src, dst);
    // The other modes work on premultiplied colours in 0..1.
    double sa = A(src) / 255.0, da = A(dst) / 255.0;
    double s[3] = {R(src) / 255.0 * sa, G(src) / 255.0 * sa, B(src) / 255.0 * sa};
    double d[3] = {R(dst) / 255.0 * da, G(dst) / 255.0 * da, B(dst) / 255.0 * da};
    double o[3];
    double oa = sa + da - sa * da;
    // Hard light of background b by source c: multiplied below half, screened above.
    auto hardLight = [](double b, double c) {
        const double t = 2 * c - 1;
        return c < 0.5 ? 2 * c * b : b + t - b * t;
    };
    // Modes that mix straight colours: s (1 - da) + d (1 - sa) + sa da B(background, source).
    auto mixed = [&](int i, bool sourceDecides) {
        const double cs = sa > 0 ? std::min(1.0, s[i] / sa) : 0, cb = da > 0 ? std::min(1.0, d[i] / da) : 0;
        return s[i] * (1 - da) + d[i] * (1 - sa) +
               sa * da * (sourceDecides ? hardLight(cb, cs) : hardLight(cs, cb));
    };
    for (int i = 0; i < 3; ++i) {
        switch (mode) {
            case BlendMode::ADD:
                o[i] = s[i] + d[i];
                break;
            case BlendMode::MULTIPLY:
                o[i] = s[i] * d[i] + s[i] * (1 - da) + d[i] * (1 - sa);
                break;
            case BlendMode::SCREEN:
                o[i] = s[i] + d[i] - s[i] * d[i];
                break;
            case BlendMode::SUBTRACT:
                o[i] = d[i] - s[i];
                break;
            case BlendMode::LIGHTEN:
                o[i] = std::max(s[i] * da, d[i] * sa) + s[i] * (1 - da) + d[i] * (1 - sa);
                break;
            case BlendMode::DARKEN:
                o[i] = std::min(s[i] * da, d[i] * sa) + s[i] * (1 - da) + d[i] * (1 - sa);
                break;
            case BlendMode::DIFFERENCE:
                o[i] = s[i] + d[i] - 2 * std::min(s[i] * da, d[i] * sa);
                break;
            case BlendMode::ERASE:
                o[i] = d[i] * (1 - sa);
                break;
            case BlendMode::ALPHA:
                o[i] = d[i] * sa;
                break;
            case BlendMode::HARDLIGHT:
                o[i] = mixed(i, true);
                break;
            case BlendMode::OVERLAY:
                o[i] = mixed(i, false);
                break;
            // The covered background turns to its inverse, whatever the source's colour.
            case BlendMode::INVERT:
                o[i] = sa * (da - d[i]) + d[i] * (1 - sa);
                break;
            default:
                o[i] = s[i] + d[i] * (1 - sa);
                break;
        }
    }
    if (mode == BlendMode::ADD) oa = std::min(1.0, sa + da);
    if (mode == BlendMode::SUBTRACT) oa = da;
    if (mode == BlendMode::ERASE) oa = da * (1 - sa);
    if (mode == BlendMode::ALPHA) oa = da * sa;
    if (mode == BlendMode::INVERT) oa = da;
    oa = std::clamp(oa, 0.0, 1.0);
    if (oa <= 0) return 0;
    auto straight = [&](double v) { return channel(std::clamp(v, 0.0, oa) / oa * 255 + 0.5); };
    return pack(channel(oa * 255 + 0.5), straight(o[0]), straight(o[1]), straight(o[2]));
}

void BitmapData::blendPixel(int32_t x, int32_t y, uint32_t src, std::optional<BlendMode> blendMode) {
    uint32_t& d = pixels_[size_t(y) * width_ + x];
    uint32_t out = blend(src, d, blendMode);
    if (!transparent_) out |= 0xFF000000u;
    d = out;
}

void BitmapData::copyPixels(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                            const BitmapData* alphaBitmap, const Point* alphaPoint, bool mergeAlpha) {
    IntRect s = source.clipToSelf(sourceRect);
    if (s.w <= 0 || s.h <= 0) return;
    // Pixels cut off at the source's top-left move the destination by the same amount.
    int32_t dx = offsetOf(destPoint.x) + (s.x - offsetOf(sourceRect.x));
    int32_t dy = offsetOf(destPoint.y) + (s.y - offsetOf(sourceRect.y));
    int32_t sx = s.x, sy = s.y, w = s.w, h = s.h;
    if (dx < 0) {
        sx -= dx;
        w += dx;
        dx = 0;
    }
    if (dy < 0) {
        sy -= dy;
        h += dy;
        dy = 0;
    }
    w = std::min(w, width_ - dx);
    h = std::min(h, height_ - dy);
    if (w <= 0 || h <= 0) return;
    int32_t ax = 0, ay = 0;
    if (alphaBitmap) {
        ax = (alphaPoint ? offsetOf(alphaPoint->x) : 0) + (sx - offsetOf(sourceRect.x));
        ay = (alphaPoint ? offsetOf(alphaPoint->y) : 0) + (sy - offsetOf(sourceRect.y));
    }
    // Copying within one bitmap: read from a snapshot so overlapping areas come out right.
    std::vector<uint32_t> snapshot;
    const uint32_t* src = source.pixels_.data();
    int32_t srcStride = source.width_;
    if (&source == this) {
        snapshot.resize(size_t(w) * h);
        for (int32_t y = 0; y < h; ++y)
            std::copy_n(src + size_t(sy + y) * srcStride + sx, w, snapshot.data() + size_t(y) * w);
        src = snapshot.data();
        srcStride = w;
        sx = sy = 0;
    }
    const uint32_t opaqueSource = source.transparent_ ? 0 : 0xFF000000u;
    const uint32_t opaqueTarget = transparent_ ? 0 : 0xFF000000u;
    if (!alphaBitmap) {
        // No mask: rows copied, or composited by alpha.
        for (int32_t y = 0; y < h; ++y) {
            const uint32_t* in = src + size_t(sy + y) * srcStride + sx;
            uint32_t* out = pixels_.data() + size_t(dy + y) * width_ + dx;
            if (mergeAlpha) {
                for (int32_t x = 0; x < w; ++x)
                    out[x] = overInline(in[x] | opaqueSource, out[x]) | opaqueTarget;
            } else if ((opaqueSource | opaqueTarget) == 0) {
                std::copy_n(in, w, out);
            } else {
                for (int32_t x = 0; x < w; ++x) out[x] = in[x] | opaqueSource | opaqueTarget;
            }
        }
        touch();
        return;
    }
    for (int32_t y = 0; y < h; ++y) {
        const uint32_t* in = src + size_t(sy + y) * srcStride + sx;
        uint32_t* out = pixels_.data() + size_t(dy + y) * width_ + dx;
        for (int32_t x = 0; x < w; ++x) {
            uint32_t c = in[x];
            if (!source.transparent_) c |= 0xFF000000u;
            if (alphaBitmap) {
                uint32_t m = A(alphaBitmap->getPixel32(ax + x, ay + y));
                c = (c & 0x00FFFFFFu) | (((A(c) * m + 127) / 255) << 24);
            }
            if (mergeAlpha) c = overInline(c, out[x]);
            if (!transparent_) c |= 0xFF000000u;
            out[x] = c;
        }
    }
    touch();
}

void BitmapData::copyChannel(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                             uint32_t sourceChannel, uint32_t destChannel) {
    auto shiftOf = [](uint32_t ch) -> int {
        switch (ch) {
            case 1:
                return 16;
            case 2:
                return 8;
            case 4:
                return 0;
            case 8:
                return 24;
            default:
                return -1;
        }
    };
    int ss = shiftOf(sourceChannel), ds = shiftOf(destChannel);
    if (ss < 0 || ds < 0) throw Error("Invalid BitmapData channel");
    if (ds == 24 && !transparent_) return;
    IntRect s = source.clipToSelf(sourceRect);
    if (s.w <= 0 || s.h <= 0) return;
    int32_t dx = offsetOf(destPoint.x) + (s.x - offsetOf(sourceRect.x));
    int32_t dy = offsetOf(destPoint.y) + (s.y - offsetOf(sourceRect.y));
    // Same bitmap: go through a copy of the source first.
    std::shared_ptr<BitmapData> copy;
    const BitmapData* from = &source;
    if (&source == this) {
        copy = clone();
        from = copy.get();
    }
    bool changed = false;
    for (int32_t y = 0; y < s.h; ++y) {
        int32_t ty = dy + y;
        if (ty < 0 || ty >= height_) continue;
        for (int32_t x = 0; x < s.w; ++x) {
            int32_t tx = dx + x;
            if (tx < 0 || tx >= width_) continue;
            uint32_t c = from->pixels_[size_t(s.y + y) * from->width_ + s.x + x];
            if (!from->transparent_) c |= 0xFF000000u;
            uint32_t v = (c >> ss) & 0xFF;
            uint32_t& d = pixels_[size_t(ty) * width_ + tx];
            d = (d & ~(0xFFu << ds)) | (v << ds);
            changed = true;
        }
    }
    if (changed) touch();
}

void BitmapData::colorTransform(const Rectangle& rect, const ColorTransform& transform) {
    IntRect r = clipToSelf(rect);
    if (r.w <= 0 || r.h <= 0) return;
    // Each channel maps its 256 values on its own: one table per channel, the same values
    // transformPixel gives, looked up per pixel.
    uint8_t table[4][256];
    for (uint32_t v = 0; v < 256; ++v) {
        table[0][v] = static_cast<uint8_t>(channel(v * transform.alphaMultiplier + transform.alphaOffset));
        table[1][v] = static_cast<uint8_t>(channel(v * transform.redMultiplier + transform.redOffset));
        table[2][v] = static_cast<uint8_t>(channel(v * transform.greenMultiplier + transform.greenOffset));
        table[3][v] = static_cast<uint8_t>(channel(v * transform.blueMultiplier + transform.blueOffset));
    }
    const uint32_t opaque = transparent_ ? 0 : 0xFF000000u;
    for (int32_t y = r.y; y < r.y + r.h; ++y) {
        uint32_t* row = pixels_.data() + size_t(y) * width_;
        for (int32_t x = r.x; x < r.x + r.w; ++x) {
            const uint32_t c = row[x];
            row[x] = pack(table[0][A(c)], table[1][R(c)], table[2][G(c)], table[3][B(c)]) | opaque;
        }
    }
    touch();
}

namespace {
// What a drawn bitmap's pixels stand for: themselves, or each passed through a colour transform.
struct Untinted {
    uint32_t operator()(uint32_t c) const { return c; }
};
// The transform of each texel, exact; neighbouring texels are mostly alike (flat colour, clear
// margins), so the last one's result is kept.
struct TintMemo {
    const ColorTransform* transform;
    uint32_t lastIn, lastOut;
    uint32_t operator()(uint32_t c) {
        if (c != lastIn) {
            lastIn = c;
            lastOut = transformPixel(*transform, c);
        }
        return lastOut;
    }
};
}  // namespace

void BitmapData::draw(const IBitmapDrawable& source, const Matrix* matrix,
                      const ColorTransform* colorTransform, std::optional<BlendMode> blendMode,
                      const Rectangle* clipRect, bool smoothing) {
    if (disposed_ || width_ == 0 || height_ == 0) return;
    source.drawToBitmap(*this, matrix ? *matrix : Matrix(),
                        colorTransform ? *colorTransform : ColorTransform(), blendMode, clipRect, smoothing);
}

void BitmapData::drawToBitmap(BitmapData& target, const Matrix& m, const ColorTransform& ct,
                              std::optional<BlendMode> blendMode, const Rectangle* clipRect,
                              bool smoothing) const {
    if (width_ == 0 || height_ == 0) return;
    // Drawing a bitmap into itself reads from a snapshot.
    if (&target == this) {
        auto copy = clone();
        copy->drawToBitmap(target, m, ct, blendMode, clipRect, smoothing);
        return;
    }
    const View view{pixels_.data(), width_, width_, height_, transparent_ ? 0 : 0xFF000000u};
    target.drawView(view, m, ct, blendMode, clipRect, smoothing, Untinted{});
}

void BitmapData::drawRegion(const BitmapData& source, const Rectangle& region, const Matrix& m,
                            const ColorTransform* pixelTransform, std::optional<BlendMode> blendMode,
                            const Rectangle* clipRect, bool smoothing) {
    if (disposed_ || width_ == 0 || height_ == 0 || source.width_ == 0 || source.height_ == 0) return;
    if (!(region.x >= 0 && region.y >= 0 && region.width >= 1 && region.height >= 1 &&
          region.x + region.width <= source.width_ && region.y + region.height <= source.height_))
        return;
    const auto rx = static_cast<int32_t>(region.x), ry = static_cast<int32_t>(region.y);
    const auto rw = static_cast<int32_t>(region.width), rh = static_cast<int32_t>(region.height);
    if (rx != region.x || ry != region.y || rw != region.width || rh != region.height) return;
    if (&source == this) {
        auto copy = source.clone();
        drawRegion(*copy, region, m, pixelTransform, blendMode, clipRect, smoothing);
        return;
    }
    const View view{source.pixels_.data() + size_t(ry) * source.width_ + rx, source.width_, rw, rh,
                    source.transparent_ ? 0 : 0xFF000000u};
    // A small region's rows asked of memory up front, all at once: the draw copies them (see
    // drawView) once it has asked for its target rows too.
    if (size_t(rw) * size_t(rh) <= kPrefetchedPixels) {
        for (int32_t y = 0; y < rh; ++y) {
            const char* row = reinterpret_cast<const char*>(view.pixels + size_t(y) * size_t(view.stride));
            for (int32_t x = 0; x < rw * 4; x += 64) __builtin_prefetch(row + x);
            __builtin_prefetch(row + rw * 4 - 1);
        }
    }
    const ColorTransform none;
    if (!pixelTransform || pixelTransform->isIdentity()) {
        drawView(view, m, none, blendMode, clipRect, smoothing, Untinted{});
        return;
    }
    TintMemo tint{pixelTransform, 0, transformPixel(*pixelTransform, 0)};
    drawView(view, m, none, blendMode, clipRect, smoothing, tint);
}

namespace {
// One row's run of n target pixels from `out`, its first texel at fixed-point (u, v).
struct RowRun {
    uint32_t* out;
    int64_t u, v;
    int32_t n;
};

#if defined(__x86_64__) && defined(__GNUC__)
// overOpaque on eight pixels in 16-bit channels, as overPixels does it on four. Its last step,
// (y + 1 + (y >> 8)) >> 8, is ((y + 1) * 257) >> 16 for every y it meets (up to 255 * 255 + 127),
// one high multiply.
[[gnu::target("avx2")]] inline __m256i overOpaqueAvx2(__m256i s, __m256i d) {
    const __m256i full = _mm256_set1_epi16(255), half = _mm256_set1_epi16(128);
    __m256i a = _mm256_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3));
    a = _mm256_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
    const __m256i y = _mm256_add_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(s, a), _mm256_mullo_epi16(d, _mm256_sub_epi16(full, a))), half);
    return _mm256_mulhi_epu16(y, _mm256_set1_epi16(257));
}

// The tint's kept texel and result as overRunsAvx2 compares and composites them: eight of the
// texel, eight of the result, and the result's part of overOpaqueAvx2's sum (s * a + 127, and the
// 1 of its last step) and the target's weight (255 - a) per channel.
struct KeptTint {
    __m256i in, out, part, weight;
    [[gnu::target("avx2")]] void take(uint32_t texel, uint32_t result) {
        in = _mm256_set1_epi32(static_cast<int32_t>(texel));
        out = _mm256_set1_epi32(static_cast<int32_t>(result));
        const __m256i s = _mm256_unpacklo_epi8(out, _mm256_setzero_si256());
        __m256i a = _mm256_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3));
        a = _mm256_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
        part = _mm256_add_epi16(_mm256_mullo_epi16(s, a), _mm256_set1_epi16(128));
        weight = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
    }
};

// overOpaqueAvx2 with the texel's part of the sum and the target's weight given: the same sum,
// added in another order.
[[gnu::target("avx2")]] inline __m256i overOpaqueKept(const KeptTint& kept, __m256i d) {
    return _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(d, kept.weight), kept.part),
                              _mm256_set1_epi16(257));
}

// The high halves of eight 64-bit positions, in order (see overRunsAvx2).
[[gnu::target("avx2")]] inline __m256i wholeParts(__m256i a, __m256i b) {
    return _mm256_castps_si256(
        _mm256_shuffle_ps(_mm256_castsi256_ps(a), _mm256_castsi256_ps(b), _MM_SHUFFLE(3, 1, 3, 1)));
}

// One step of overRunsAvx2: eight pixels at o from the texels at indices `at`, or (kFull false)
// the first `left` of them.
template <bool kFull, class Texel>
[[gnu::target("avx2")]] [[gnu::always_inline]] inline void overStep(const int* base, __m256i at, uint32_t* o,
                                                                    int32_t left, const uint32_t* targetEnd,
                                                                    __m256i opaque, uint32_t opaqueTarget,
                                                                    Texel& texel, KeptTint& kept) {
    const __m256i zero = _mm256_setzero_si256(), alpha = _mm256_set1_epi32(static_cast<int32_t>(0xFF000000u));
    const int32_t count = kFull ? 8 : left;
    __m256i mask = _mm256_set1_epi32(-1), s;
    if constexpr (kFull) {
        s = _mm256_i32gather_epi32(base, at, 4);
    } else {
        mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(left), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        s = _mm256_mask_i32gather_epi32(zero, base, at, mask, 4);
    }
    s = _mm256_or_si256(s, opaque);
    bool uniform = false;
    if constexpr (std::is_same_v<Texel, TintMemo>) {
        __m256i same = _mm256_cmpeq_epi32(s, kept.in);
        if constexpr (!kFull) same = _mm256_or_si256(same, _mm256_xor_si256(mask, _mm256_set1_epi32(-1)));
        if (_mm256_movemask_epi8(same) == -1) {
            s = kept.out;
            uniform = true;
        } else {
            alignas(32) uint32_t t[8];
            _mm256_store_si256(reinterpret_cast<__m256i*>(t), s);
            for (int32_t j = 0; j < count; ++j) t[j] = texel(t[j]);
            s = _mm256_load_si256(reinterpret_cast<const __m256i*>(t));
            kept.take(texel.lastIn, texel.lastOut);
        }
    }
    if (_mm256_testz_si256(kFull ? s : _mm256_and_si256(s, mask), alpha)) return;  // clear texels
    if (!kFull && o + 8 > targetEnd) {
        alignas(32) uint32_t t[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(t), s);
        for (int32_t j = 0; j < count; ++j) o[j] = overInline(t[j], o[j]) | opaqueTarget;
        return;
    }
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(o));
    if (!_mm256_testc_si256(d, alpha)) {  // a target pixel not opaque
        alignas(32) uint32_t t[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(t), s);
        for (int32_t j = 0; j < count; ++j) o[j] = overInline(t[j], o[j]) | opaqueTarget;
        return;
    }
    __m256i lo, hi;
    if (uniform) {
        lo = overOpaqueKept(kept, _mm256_unpacklo_epi8(d, zero));
        hi = overOpaqueKept(kept, _mm256_unpackhi_epi8(d, zero));
    } else {
        lo = overOpaqueAvx2(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero));
        hi = overOpaqueAvx2(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero));
    }
    const __m256i mixed = _mm256_or_si256(_mm256_packus_epi16(lo, hi), alpha);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(o), kFull ? mixed : _mm256_blendv_epi8(d, mixed, mask));
}

// The runs of a draw with AVX2, where the processor has it (checked once), a batch of rows per
// call: eight texels a step, the tint's kept result taken for all eight when they are all the
// last texel. The positions move in 64-bit lanes; the pixels of a step are lanes 0, 1, 4, 5 of
// the first pair of position vectors and 2, 3, 6, 7 of the second, so that one shuffle takes the
// eight whole parts in order, and the indices are gathered as 32-bit ones (a bitmap holds fewer
// than 2^31 pixels). A run's last, partial step gathers only its own lanes and, where eight
// pixels of the target are there, writes the others back as they were; at the very end of the
// target it composites pixel by pixel.
template <class Texel>
[[gnu::target("avx2")]] [[gnu::noinline]] void overRunsAvx2(const uint32_t* px, size_t stride,
                                                            uint32_t opaqueSource, int64_t du, int64_t dv,
                                                            const RowRun* runs, int32_t count,
                                                            const uint32_t* targetEnd, uint32_t opaqueTarget,
                                                            Texel& texel) {
    const __m256i opaque = _mm256_set1_epi32(static_cast<int32_t>(opaqueSource));
    const __m256i rowLength = _mm256_set1_epi32(static_cast<int32_t>(stride));
    const __m256i stepU = _mm256_set1_epi64x(8 * du), stepV = _mm256_set1_epi64x(8 * dv);
    const __m256i offU0 = _mm256_set_epi64x(5 * du, 4 * du, du, 0);
    const __m256i offU1 = _mm256_set_epi64x(7 * du, 6 * du, 3 * du, 2 * du);
    const __m256i offV0 = _mm256_set_epi64x(5 * dv, 4 * dv, dv, 0);
    const __m256i offV1 = _mm256_set_epi64x(7 * dv, 6 * dv, 3 * dv, 2 * dv);
    const int* base = reinterpret_cast<const int*>(px);
    KeptTint kept{};
    if constexpr (std::is_same_v<Texel, TintMemo>) kept.take(texel.lastIn, texel.lastOut);
    for (const RowRun* run = runs; run < runs + count; ++run) {
        const __m256i u = _mm256_set1_epi64x(run->u), v = _mm256_set1_epi64x(run->v);
        __m256i fu0 = _mm256_add_epi64(u, offU0), fu1 = _mm256_add_epi64(u, offU1);
        __m256i fv0 = _mm256_add_epi64(v, offV0), fv1 = _mm256_add_epi64(v, offV1);
        uint32_t* out = run->out;
        const int32_t n = run->n;
        int32_t k = 0;
        for (; k + 8 <= n; k += 8) {
            const __m256i at =
                _mm256_add_epi32(_mm256_mullo_epi32(wholeParts(fv0, fv1), rowLength), wholeParts(fu0, fu1));
            fu0 = _mm256_add_epi64(fu0, stepU);
            fu1 = _mm256_add_epi64(fu1, stepU);
            fv0 = _mm256_add_epi64(fv0, stepV);
            fv1 = _mm256_add_epi64(fv1, stepV);
            overStep<true>(base, at, out + k, 8, targetEnd, opaque, opaqueTarget, texel, kept);
        }
        if (k < n) {
            const __m256i at =
                _mm256_add_epi32(_mm256_mullo_epi32(wholeParts(fv0, fv1), rowLength), wholeParts(fu0, fu1));
            overStep<false>(base, at, out + k, n - k, targetEnd, opaque, opaqueTarget, texel, kept);
        }
    }
}

bool hasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

// A run of n target pixels composited by alpha from texels at fixed-point positions (u, v) moving
// by (du, dv), where overRunsAvx2 does not take it: the texels of a batch fetched first, then
// composited. Kept out of line so the walk keeps its few values in registers.
template <class Texel>
[[gnu::noinline]] void overRun(const uint32_t* px, size_t stride, uint32_t opaqueSource, int64_t u, int64_t v,
                               int64_t du, int64_t dv, uint32_t* out, int32_t n, uint32_t opaqueTarget,
                               Texel& texel) {
    constexpr int32_t kRun = 64;
    alignas(16) uint32_t texels[kRun];
    for (int32_t i = 0; i < n; i += kRun) {
        const int32_t count = std::min(kRun, n - i);
        for (int32_t k = 0; k < count; ++k, u += du, v += dv)
            texels[k] = texel(px[size_t(v >> 32) * stride + size_t(u >> 32)] | opaqueSource);
        overPixels(texels, out + i, count, opaqueTarget);
    }
}
// ---- drawView's steps ----

// The target of a draw: its pixels, its row length, the end of its pixels, and what is or-ed into
// every pixel written (the alpha of an opaque bitmap).
struct DrawTarget {
    uint32_t* pixels;
    size_t width;
    const uint32_t* end;
    uint32_t opaque;
    uint32_t* row(int32_t y, int32_t x) const { return pixels + size_t(y) * width + x; }
};

// The target pixels a draw may change, clipped to the target and the clip rectangle.
struct DrawArea {
    int32_t x, y, w, h;
};

// Where a target pixel centre (x, y) falls in the source: (a x + c y + tx, b x + d y + ty).
struct InverseMap {
    double a, b, c, d, tx, ty;
};

// The texels a draw reads: the first, the size of the view, its row length, and what is or-ed
// into every texel (the alpha of an opaque bitmap). copyRegion may move it to a copy.
struct DrawSource {
    const uint32_t* px;
    int32_t w, h, stride;
    uint32_t opaque;
};

// How one texel's colour is put onto a target pixel outside the batched and run paths: through the
// colour transform unless it is the identity, then over the pixel or by the blend mode.
struct Compositor {
    const ColorTransform& ct;
    std::optional<BlendMode> blendMode;
    bool identityColour, over;
    uint32_t opaqueTarget;
    void put(uint32_t* out, uint32_t c) const {
        if (!identityColour) c = transformPixel(ct, c);
        *out = (over ? overInline(c, *out) : BitmapData::blend(c, *out, blendMode)) | opaqueTarget;
    }
};

// The set-up: the inverse of the draw's matrix, or false for a matrix that maps nothing (not
// finite, or flat).
bool inverseOf(const Matrix& m, InverseMap& inverse) {
    const double det = m.a * m.d - m.b * m.c;
    if (!std::isfinite(det) || std::fabs(det) < 1e-12 || !std::isfinite(m.tx) || !std::isfinite(m.ty))
        return false;
    inverse.a = m.d / det;
    inverse.b = -m.b / det;
    inverse.c = -m.c / det;
    inverse.d = m.a / det;
    inverse.tx = -(inverse.a * m.tx + inverse.c * m.ty);
    inverse.ty = -(inverse.b * m.tx + inverse.d * m.ty);
    return true;
}

// The set-up: the bounds of a width x height source through the matrix, a pixel wider and taller.
Rectangle boundsOf(const Matrix& m, double width, double height) {
    double xs[4], ys[4];
    const double cx[4] = {0, width, 0, width}, cy[4] = {0, 0, height, height};
    for (int i = 0; i < 4; ++i) {
        xs[i] = m.a * cx[i] + m.c * cy[i] + m.tx;
        ys[i] = m.b * cx[i] + m.d * cy[i] + m.ty;
    }
    Rectangle bounds(*std::min_element(xs, xs + 4), *std::min_element(ys, ys + 4), 0, 0);
    bounds.width = *std::max_element(xs, xs + 4) - bounds.x + 1;
    bounds.height = *std::max_element(ys, ys + 4) - bounds.y + 1;
    return bounds;
}

// A small area's rows of the target asked of memory up front, as a region draw's source rows (a
// batched draw asks for its rows' runs only, as it finds them).
[[gnu::always_inline]] inline void prefetchArea(const DrawTarget& target, const DrawArea& area) {
    for (int32_t y = area.y; y < area.y + area.h; ++y) {
        const char* row = reinterpret_cast<const char*>(target.row(y, area.x));
        for (int32_t x = 0; x < area.w * 4; x += 64) __builtin_prefetch(row + x, 1);
        __builtin_prefetch(row + area.w * 4 - 1, 1);
    }
}

// A small region of a larger bitmap (a frame of an atlas) is walked from a copy with its rows side
// by side, in a scratch of this thread: a turned draw crosses the rows, and rows of an atlas a
// page apart share a few cache sets and each sit on a page of their own, so texels read straight
// from it wait on memory at almost every step. The copy is made after the target rows are asked
// for (and a batched draw's runs found), while they arrive.
[[gnu::always_inline]] inline void copyRegion(DrawSource& source) {
    if (source.stride == source.w || size_t(source.w) * size_t(source.h) > kPrefetchedPixels) return;
    static thread_local std::vector<uint32_t> scratch;
    if (scratch.empty()) scratch.resize(kPrefetchedPixels);
    for (int32_t y = 0; y < source.h; ++y)
        std::copy_n(source.px + size_t(y) * size_t(source.stride), source.w,
                    scratch.data() + size_t(y) * size_t(source.w));
    source.px = scratch.data();
    source.stride = source.w;
}

// One source pixel per target pixel at a whole-pixel offset (ox, oy): rows of plain compositing.
// Whether a pixel was written.
template <class Texel>
bool drawAtOffset(const DrawSource source, const DrawTarget target, const DrawArea area, int32_t ox,
                  int32_t oy, const Compositor compositor, Texel& texel) {
    const int32_t x0 = std::max(area.x, ox), x1 = std::min(area.x + area.w, ox + source.w);
    const int32_t y0 = std::max(area.y, oy), y1 = std::min(area.y + area.h, oy + source.h);
    bool changed = false;
    for (int32_t y = y0; y < y1; ++y) {
        const uint32_t* in = source.px + size_t(y - oy) * source.stride + (x0 - ox);
        uint32_t* out = target.row(y, 0);
        for (int32_t x = x0; x < x1; ++x) compositor.put(out + x, texel(in[x - x0] | source.opaque));
        changed = changed || x1 > x0;
    }
    return changed;
}

// Whether the texel kind and compositing take the AVX2 batches of runs.
template <class Texel>
constexpr bool kBatchable = std::is_same_v<Texel, TintMemo> || std::is_same_v<Texel, Untinted>;

// The SIMD blends: a batch of rows' runs composited with AVX2, from the copy of a small region
// once the runs are found.
template <class Texel>
[[gnu::always_inline]] inline void blendRuns(DrawSource& source, int64_t stepU, int64_t stepV,
                                             const RowRun* runs, int32_t count, const DrawTarget& target,
                                             Texel& texel) {
#if defined(__x86_64__) && defined(__GNUC__)
    if constexpr (kBatchable<Texel>) {
        if (count > 0) {
            copyRegion(source);
            overRunsAvx2(source.px, size_t(source.stride), source.opaque, stepU, stepV, runs, count,
                         target.end, target.opaque, texel);
        }
    }
#else
    (void)source, (void)stepU, (void)stepV, (void)runs, (void)count, (void)target, (void)texel;
#endif
}

// The row loop of nearest texels in fixed point, 32 bits of fraction, for any sane draw (see
// fixedStepsFit): each row starts where the doubles put it and moves by whole-number steps, as close
// to the doubles as they are to the line. The ends of the row's run are found on the same
// integers, so every texel read is inside. Whether a pixel was written.
template <class Texel>
bool drawFixedRows(DrawSource source, const DrawTarget target, const DrawArea area, const InverseMap inv,
                   const Compositor compositor, Texel& texel) {
    constexpr double kFixedOne = 4294967296.0;
    const int32_t w = source.w, h = source.h;
    const int64_t stepU = std::llround(inv.a * kFixedOne), stepV = std::llround(inv.b * kFixedOne);
    const uint64_t limitU = uint64_t(w) << 32, limitV = uint64_t(h) << 32;
    const double inverseA = inv.a != 0 ? 1 / inv.a : 0, inverseB = inv.b != 0 ? 1 / inv.b : 0;
    const double pxc = area.x + 0.5;
    const bool smallArea = size_t(area.w) * size_t(area.h) <= kPrefetchedPixels;
    // Along a row, u enters the source at (enterU - u0) * inverseA and leaves it at
    // (leaveU - u0) * inverseA, whichever way it runs; v likewise. A coordinate that does not
    // move along rows keeps a row wholly inside or wholly out.
    const double enterU = inv.a > 0 ? 0 : w, leaveU = inv.a > 0 ? w : 0;
    const double enterV = inv.b > 0 ? 0 : h, leaveV = inv.b > 0 ? h : 0;
    // The rows' runs are composited a batch at a time where AVX2 takes them.
    constexpr int32_t kRuns = 64;
    RowRun runs[kRuns];
    int32_t runCount = 0;
    bool batched = false;
#if defined(__x86_64__) && defined(__GNUC__)
    if constexpr (kBatchable<Texel>) batched = compositor.over && compositor.identityColour && hasAvx2();
#endif
    if (!batched) {  // else the copy waits for the first batch of runs, found meanwhile
        if (smallArea) prefetchArea(target, area);
        copyRegion(source);
    }
    bool changed = false;
    for (int32_t y = area.y; y < area.y + area.h; ++y) {
        const double py = y + 0.5;
        const double u0 = inv.a * pxc + inv.c * py + inv.tx;
        const double v0 = inv.b * pxc + inv.d * py + inv.ty;
        double lo = 0, hi = area.w;
        if (inv.a != 0) {
            lo = std::max(lo, (enterU - u0) * inverseA);
            hi = std::min(hi, (leaveU - u0) * inverseA);
        } else if (!(u0 >= 0 && u0 < w)) {
            continue;
        }
        if (inv.b != 0) {
            lo = std::max(lo, (enterV - v0) * inverseB);
            hi = std::min(hi, (leaveV - v0) * inverseB);
        } else if (!(v0 >= 0 && v0 < h)) {
            continue;
        }
        if (!(hi > lo)) continue;
        const int64_t u = static_cast<int64_t>(u0 * kFixedOne), v = static_cast<int64_t>(v0 * kFixedOne);
        auto inside = [&](int32_t i) {
            return uint64_t(u + stepU * i) < limitU && uint64_t(v + stepV * i) < limitV;
        };
        // lo and hi are in [0, area.w] here, so the casts are floors.
        int32_t i0 = std::max(0, static_cast<int32_t>(lo) - 1);
        int32_t i1 = std::min(area.w, static_cast<int32_t>(hi) + 2);
        while (i0 < i1 && !inside(i0)) ++i0;
        while (i1 > i0 && !inside(i1 - 1)) --i1;
        if (i0 >= i1) continue;
        uint32_t* out = target.row(y, area.x);
        const int64_t ru = u + stepU * i0, rv = v + stepV * i0;
        changed = true;
        if (batched) {
            if (smallArea) {
                const char* first = reinterpret_cast<const char*>(out + i0);
                const char* last = reinterpret_cast<const char*>(out + i1) - 1;
                for (const char* line = first; line < last; line += 64) __builtin_prefetch(line, 1);
                __builtin_prefetch(last, 1);
            }
            runs[runCount++] = RowRun{out + i0, ru, rv, i1 - i0};
            if (runCount == kRuns) {
                blendRuns(source, stepU, stepV, runs, runCount, target, texel);
                runCount = 0;
            }
        } else if (compositor.over && compositor.identityColour) {
            overRun(source.px, size_t(source.stride), source.opaque, ru, rv, stepU, stepV, out + i0, i1 - i0,
                    target.opaque, texel);
        } else if (compositor.over) {
            auto coloured = [&](uint32_t c) { return transformPixel(compositor.ct, texel(c)); };
            overRun(source.px, size_t(source.stride), source.opaque, ru, rv, stepU, stepV, out + i0, i1 - i0,
                    target.opaque, coloured);
        } else {
            int64_t fu = ru, fv = rv;
            for (int32_t i = i0; i < i1; ++i, fu += stepU, fv += stepV)
                compositor.put(out + i,
                               texel(source.px[size_t(fv >> 32) * size_t(source.stride) + size_t(fu >> 32)] |
                                     source.opaque));
        }
    }
    blendRuns(source, stepU, stepV, runs, runCount, target, texel);
    return changed;
}

// Whether the fixed-point walk of drawFixedRows holds for a draw: nearest texels, and positions
// that fit 32 bits of whole part over the area.
bool fixedStepsFit(const InverseMap& inv, const DrawArea& area, bool smoothing) {
    const double farthest = double(std::max(area.x + area.w, area.y + area.h)) + 1;
    return !smoothing && std::fabs(inv.a) < 65536 && std::fabs(inv.b) < 65536 &&
           std::fabs(inv.tx) + (std::fabs(inv.a) + std::fabs(inv.c)) * farthest < 1073741824.0 &&
           std::fabs(inv.ty) + (std::fabs(inv.b) + std::fabs(inv.d)) * farthest < 1073741824.0;
}

// The row loop in doubles, for smoothing and for positions too far for fixed point: along a row
// u and v move by (a, b) per pixel; the span of the row inside the source is found from the two
// linear ranges, then walked without a test per pixel (bar the edges, where rounding may put a
// centre a hair outside). Whether a pixel was written.
template <class Texel>
bool drawRows(DrawSource source, const DrawTarget target, const DrawArea area, const InverseMap inv,
              bool smoothing, const Compositor compositor, Texel& texel) {
    if (size_t(area.w) * size_t(area.h) <= kPrefetchedPixels) prefetchArea(target, area);
    copyRegion(source);
    const int32_t w = source.w, h = source.h;
    const double inverseA = inv.a != 0 ? 1 / inv.a : 0, inverseB = inv.b != 0 ? 1 / inv.b : 0;
    auto range = [](double start, double step, double inverse, double limit, double& lo, double& hi) {
        // start + step * t in [0, limit)
        if (step == 0) {
            if (!(start >= 0 && start < limit)) hi = lo - 1;
            return;
        }
        double t0 = (0 - start) * inverse, t1 = (limit - start) * inverse;
        if (t0 > t1) std::swap(t0, t1);
        lo = std::max(lo, t0);
        hi = std::min(hi, t1);
    };
    auto fetch = [&](int32_t x, int32_t y) {
        return texel(source.px[size_t(y) * source.stride + x] | source.opaque);
    };
    auto bilinear = [&](double u, double v) {
        return bilinearSample(u, v, [&](int64_t x, int64_t y) {
            return fetch(static_cast<int32_t>(std::clamp<int64_t>(x, 0, w - 1)),
                         static_cast<int32_t>(std::clamp<int64_t>(y, 0, h - 1)));
        });
    };
    bool changed = false;
    for (int32_t y = area.y; y < area.y + area.h; ++y) {
        const double py = y + 0.5;
        const double pxc = area.x + 0.5;
        const double u0 = inv.a * pxc + inv.c * py + inv.tx;
        const double v0 = inv.b * pxc + inv.d * py + inv.ty;
        double lo = 0, hi = area.w;
        range(u0, inv.a, inverseA, w, lo, hi);
        range(v0, inv.b, inverseB, h, lo, hi);
        if (!(hi > lo)) continue;
        int32_t i0 = std::max(0, static_cast<int32_t>(std::floor(lo)) - 1);
        int32_t i1 = std::min(area.w, static_cast<int32_t>(std::ceil(hi)) + 1);
        // A row meets the source in one run of pixels: trim the ends to it, then walk it.
        auto inside = [&](int32_t i) {
            const double u = u0 + inv.a * i, v = v0 + inv.b * i;
            return u >= 0 && v >= 0 && u < w && v < h;
        };
        while (i0 < i1 && !inside(i0)) ++i0;
        while (i1 > i0 && !inside(i1 - 1)) --i1;
        if (i0 >= i1) continue;
        uint32_t* out = target.row(y, area.x);
        if (smoothing) {
            for (int32_t i = i0; i < i1; ++i)
                compositor.put(out + i, bilinear(u0 + inv.a * i, v0 + inv.b * i));
        } else {
            for (int32_t i = i0; i < i1; ++i)
                compositor.put(out + i, fetch(static_cast<int32_t>(u0 + inv.a * i),
                                              static_cast<int32_t>(v0 + inv.b * i)));
        }
        changed = true;
    }
    return changed;
}
}  // namespace

// The steps: the inverse map and the area (the set-up), then one of the row loops: whole-pixel
// offsets, fixed-point steps (with the SIMD blends of batched runs), or doubles.
template <class Texel>
void BitmapData::drawView(const View& view, const Matrix& m, const ColorTransform& ct,
                          std::optional<BlendMode> blendMode, const Rectangle* clipRect, bool smoothing,
                          Texel&& texel) {
    InverseMap inverse{};
    if (!inverseOf(m, inverse)) return;
    const IntRect bounds = clipToSelf(boundsOf(m, view.width, view.height));
    DrawArea area{bounds.x, bounds.y, bounds.w, bounds.h};
    if (clipRect) {
        const IntRect c = clipToSelf(*clipRect);
        const int32_t x0 = std::max(area.x, c.x), y0 = std::max(area.y, c.y);
        const int32_t x1 = std::min(area.x + area.w, c.x + c.w), y1 = std::min(area.y + area.h, c.y + c.h);
        area = DrawArea{x0, y0, x1 - x0, y1 - y0};
    }
    if (area.w <= 0 || area.h <= 0) return;

    const BlendMode mode = blendMode.value_or(BlendMode::NORMAL);
    const uint32_t opaqueTarget = transparent_ ? 0 : 0xFF000000u;
    const Compositor compositor{
        ct, blendMode, ct.isIdentity(),
        mode == BlendMode::NORMAL || mode == BlendMode::LAYER || mode == BlendMode::SHADER, opaqueTarget};
    const DrawTarget target{pixels_.data(), size_t(width_), pixels_.data() + pixels_.size(), opaqueTarget};
    DrawSource source{view.pixels, view.width, view.height, view.stride, view.opaque};
    bool changed;
    const double rx = std::round(m.tx), ry = std::round(m.ty);
    if (m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.tx == rx && m.ty == ry)
        changed = drawAtOffset(source, target, area, static_cast<int32_t>(rx), static_cast<int32_t>(ry),
                               compositor, texel);
    else if (fixedStepsFit(inverse, area, smoothing))
        changed = drawFixedRows(source, target, area, inverse, compositor, texel);
    else
        changed = drawRows(source, target, area, inverse, smoothing, compositor, texel);
    if (changed) touch();
}

ByteArray BitmapData::getPixels(const Rectangle& rect) const {
    ByteArray out;
    IntRect r = clipToSelf(rect);
    if (r.w <= 0 || r.h <= 0) return out;
    std::vector<uint8_t>& bytes = out.bytes();
    bytes.resize(size_t(r.w) * r.h * 4);
    uint8_t* p = bytes.data();
    for (int32_t y = r.y; y < r.y + r.h; ++y) {
        for (int32_t x = r.x; x < r.x + r.w; ++x) {
            uint32_t c = pixels_[size_t(y) * width_ + x];
            *p++ = uint8_t(c >> 24);
            *p++ = uint8_t(c >> 16);
            *p++ = uint8_t(c >> 8);
            *p++ = uint8_t(c);
        }
    }
    out.position = 0;
    return out;
}

void BitmapData::setPixels(const Rectangle& rect, ByteArray& bytes) {
    IntRect r = clipToSelf(rect);
    if (r.w <= 0 || r.h <= 0) return;
    bool changed = false;
    try {
        for (int32_t y = r.y; y < r.y + r.h; ++y) {
            for (int32_t x = r.x; x < r.x + r.w; ++x) {
                if (bytes.bytesAvailable() < 4) throw Error("End of file was encountered.");
                // Bytes A, R, G, B whatever the array's endianness, as getPixels writes them.
                const uint8_t* b = bytes.data() + bytes.position;
                uint32_t c = pack(b[0], b[1], b[2], b[3]);
                bytes.position += 4;
                if (!transparent_) c |= 0xFF000000u;
                pixels_[size_t(y) * width_ + x] = c;
                changed = true;
            }
        }
    } catch (...) {
        if (changed) touch();
        throw;
    }
    if (changed) touch();
}

std::shared_ptr<BitmapData> BitmapData::clone() const {
    auto copy = std::make_shared<BitmapData>(width_, height_, transparent_, 0);
    copy->pixels_ = pixels_;
    copy->disposed_ = disposed_;
    return copy;
}

void BitmapData::dispose() {
    if (disposed_) return;
    disposed_ = true;
    width_ = height_ = 0;
    PixelStores::instance().give(pixels_);
    std::vector<uint32_t>().swap(pixels_);
    rendererData.reset();
    touch();
}

}  // namespace platform
