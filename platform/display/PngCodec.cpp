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
    Image* image;
    int64_t maxPixels;
    // Pass and row of the image's last row: with the rows handed over it is complete.
    int lastPass = 0;
    bool complete = false;
    bool ended = false;
    // The data inflated past the last row its header gives.
    bool pastRows = false;
    char message[256] = {};
};

void onReadError(png_structp png, png_const_charp msg) {
    auto* state = static_cast<ReadState*>(png_get_error_ptr(png));
    std::snprintf(state->message, sizeof state->message, "%s", msg ? msg : "corrupt data");
    png_longjmp(png, 1);
}

// The one warning that matters: the progressive reader stops inflating at the first byte past the
// last row and says so ("Extra compressed data in IDAT"); anything else is as libpng allows.
void onReadWarning(png_structp png, png_const_charp msg) {
    if (msg && std::strncmp(msg, "Extra compressed data", 21) == 0)
        static_cast<ReadState*>(png_get_error_ptr(png))->pastRows = true;
}

void onWarning(png_structp, png_const_charp) {}

// The header is read: the size checked, the transforms to straight ARGB set.
void onInfo(png_structp png, png_infop info) {
    auto* state = static_cast<ReadState*>(png_get_progressive_ptr(png));
    const png_uint_32 w = png_get_image_width(png, info);
    const png_uint_32 h = png_get_image_height(png, info);
    if (int64_t(w) * int64_t(h) > state->maxPixels) {
        std::snprintf(state->message, sizeof state->message, "image too large (%ux%u)", unsigned(w),
                      unsigned(h));
        png_longjmp(png, 1);
    }
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    if (bitDepth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    // B, G, R, A bytes are the ARGB word on a little-endian machine: the rows go straight into
    // the bitmap's own buffer.
    png_set_bgr(png);
    state->lastPass = png_set_interlace_handling(png) - 1;
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(w) * 4) {
        std::snprintf(state->message, sizeof state->message, "unsupported pixel format");
        png_longjmp(png, 1);
    }
    state->image->width = static_cast<int32_t>(w);
    state->image->height = static_cast<int32_t>(h);
}

// Every row of every pass (new_row null where a pass leaves the row as it is). The pixels are
// made at the first row, so a header whose data never comes costs no picture.
void onRow(png_structp png, png_bytep row, png_uint_32 y, int pass) {
    auto* state = static_cast<ReadState*>(png_get_progressive_ptr(png));
    Image& image = *state->image;
    if (y >= png_uint_32(image.height)) return;
    if (pass == state->lastPass && y + 1 == png_uint_32(image.height)) state->complete = true;
    if (!row) return;
    if (image.argb.empty()) image.argb.resize(size_t(image.width) * size_t(image.height));
    png_progressive_combine_row(png, reinterpret_cast<png_bytep>(image.argb.data() + size_t(y) * image.width),
                                row);
}

void onEnd(png_structp png, png_infop) {
    static_cast<ReadState*>(png_get_progressive_ptr(png))->ended = true;
}

// The libpng part: only trivially destructible locals live in this frame across setjmp.
// Returns false with state.message set on failure.
//
// The progressive reader, given the whole file: unlike the sequential one (whose end inflates
// whatever the stream still holds, a gigabyte of it in a file of one megabyte), it stops inflating
// at the first byte past the rows the header gives, so a decode's work is bounded by the header's
// pixels and the file's bytes. Chunks other than the pixels' own (text, colour profiles) are
// skipped unread: their compressed texts would be inflated too, and the picture does not use them.
bool decodeInto(ReadState& state, const uint8_t* data, size_t size, int32_t maxSide) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, onReadError, onReadWarning);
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
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_progressive_read_fn(png, &state, onInfo, onRow, onEnd);
    png_process_data(png, info, const_cast<png_bytep>(data), size);
    png_destroy_read_struct(&png, &info, nullptr);
    const char* why = state.pastRows    ? "more image data than its header gives"
                      : !state.complete ? (state.ended ? "Not enough image data" : "truncated data")
                      : !state.ended    ? "truncated data"
                                        : nullptr;
    if (why) {
        std::snprintf(state.message, sizeof state.message, "%s", why);
        return false;
    }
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
    Image image;
    ReadState state{&image, maxPixels};
    if (!decodeInto(state, data, size, maxSide)) throw fail(state.message);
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
