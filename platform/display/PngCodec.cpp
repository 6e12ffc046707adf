#include "platform/display/PngCodec.h"

#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "platform/Error.h"

namespace platform::png {

static_assert(std::endian::native == std::endian::little, "pixels are decoded as little-endian ARGB words");

namespace {

struct ReadState {
    const uint8_t* data;
    size_t size;
    size_t offset;
    char message[256];
};

void onReadError(png_structp png, png_const_charp msg) {
    auto* state = static_cast<ReadState*>(png_get_error_ptr(png));
    std::snprintf(state->message, sizeof state->message, "%s", msg ? msg : "corrupt data");
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

void readFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* state = static_cast<ReadState*>(png_get_io_ptr(png));
    if (count > state->size - state->offset) png_error(png, "truncated data");
    std::memcpy(out, state->data + state->offset, count);
    state->offset += count;
}

// The libpng part: only trivially destructible locals live in this frame across setjmp.
// Returns false with state.message set on failure.
bool decodeInto(ReadState& state, Image& image, int32_t maxSide, int64_t maxPixels,
                std::vector<png_bytep>& rows) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, onReadError, onWarning);
    if (!png) {
        std::snprintf(state.message, sizeof state.message, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::snprintf(state.message, sizeof state.message, "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // libpng refuses larger headers itself, before any pixel memory is allocated.
    png_set_user_limits(png, static_cast<png_uint_32>(maxSide), static_cast<png_uint_32>(maxSide));
    png_set_read_fn(png, &state, readFromMemory);
    png_read_info(png, info);

    png_uint_32 w = png_get_image_width(png, info);
    png_uint_32 h = png_get_image_height(png, info);
    if (int64_t(w) * int64_t(h) > maxPixels) {
        std::snprintf(state.message, sizeof state.message, "image too large (%ux%u)", unsigned(w),
                      unsigned(h));
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    int colorType = png_get_color_type(png, info);
    int bitDepth = png_get_bit_depth(png, info);
    if (bitDepth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    // B, G, R, A bytes are the ARGB word on a little-endian machine: libpng writes the pixels
    // straight into the bitmap's own buffer.
    png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(w) * 4) {
        std::snprintf(state.message, sizeof state.message, "unsupported pixel format");
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    image.argb.resize(size_t(w) * h);
    rows.resize(h);
    auto* bytes = reinterpret_cast<png_bytep>(image.argb.data());
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = bytes + size_t(y) * w * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    image.width = static_cast<int32_t>(w);
    image.height = static_cast<int32_t>(h);
    return true;
}

}  // namespace

Image decode(const uint8_t* data, size_t size, const std::string& name, int32_t maxSide, int64_t maxPixels) {
    auto fail = [&](const std::string& why) {
        return Error("Could not decode image \"" + name + "\": " + why);
    };
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0) throw fail("not a PNG file");
    // Refuse absurd sizes from the header itself, before libpng allocates anything for them.
    if (size >= 24 && std::memcmp(data + 12, "IHDR", 4) == 0) {
        auto be32 = [&](size_t at) {
            return (uint32_t(data[at]) << 24) | (uint32_t(data[at + 1]) << 16) |
                   (uint32_t(data[at + 2]) << 8) | data[at + 3];
        };
        uint32_t w = be32(16), h = be32(20);
        if (w > uint32_t(maxSide) || h > uint32_t(maxSide) || int64_t(w) * int64_t(h) > maxPixels)
            throw fail("image too large (" + std::to_string(w) + "x" + std::to_string(h) + "; at most " +
                       std::to_string(maxSide) + " pixels a side and " + std::to_string(maxPixels) +
                       " pixels)");
    }
    ReadState state{data, size, 0, {}};
    Image image;
    std::vector<png_bytep> rows;
    if (!decodeInto(state, image, maxSide, maxPixels, rows)) {
        throw fail(state.message);
    }
    return image;
}

namespace {

struct WriteState {
    std::vector<uint8_t>* out;
    char message[256];
};

void onWriteError(png_structp png, png_const_charp msg) {
    auto* state = static_cast<WriteState*>(png_get_error_ptr(png));
    std::snprintf(state->message, sizeof state->message, "%s", msg ? msg : "write failed");
    png_longjmp(png, 1);
}

void writeToMemory(png_structp png, png_bytep bytes, png_size_t count) {
    auto* state = static_cast<WriteState*>(png_get_io_ptr(png));
    state->out->insert(state->out->end(), bytes, bytes + count);
}

void flushNothing(png_structp) {}

bool encodeInto(WriteState& state, int32_t width, int32_t height, std::vector<png_bytep>& rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, onWriteError, onWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &state, writeToMemory, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::vector<uint8_t> encode(int32_t width, int32_t height, const uint32_t* argb) {
    if (width <= 0 || height <= 0) throw Error("Cannot encode an empty image as PNG");
    std::vector<uint8_t> rgba(size_t(width) * height * 4);
    for (size_t i = 0; i < size_t(width) * height; ++i) {
        uint32_t c = argb[i];
        uint8_t* p = rgba.data() + i * 4;
        p[0] = uint8_t(c >> 16);
        p[1] = uint8_t(c >> 8);
        p[2] = uint8_t(c);
        p[3] = uint8_t(c >> 24);
    }
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int32_t y = 0; y < height; ++y) rows[y] = rgba.data() + size_t(y) * width * 4;
    std::vector<uint8_t> out;
    WriteState state{&out, {}};
    if (!encodeInto(state, width, height, rows))
        throw Error(std::string("PNG encoding failed: ") + state.message);
    return out;
}

}  // namespace platform::png
