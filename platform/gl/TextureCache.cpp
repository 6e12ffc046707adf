#include "platform/gl/TextureCache.h"

#include <memory>

#include "platform/display/BitmapData.h"
#include "platform/gl/GlHeaders.h"
#include "platform/gl/GlResources.h"

namespace platform::gl {

namespace {

struct TextureRecord {
    uint64_t context = 0;
    GLuint name = 0;
    uint64_t version = 0;
    int32_t width = 0;
    int32_t height = 0;
    ~TextureRecord() { queueGlDelete(context, GlResourceKind::Texture, name); }
};

void setDefaultParameters() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

TextureCache::~TextureCache() {
    queueGlDelete(context_, GlResourceKind::Texture, empty_);
}

uint32_t TextureCache::emptyTexture() {
    if (empty_ == 0) {
        glGenTextures(1, &empty_);
        glBindTexture(GL_TEXTURE_2D, empty_);
        setDefaultParameters();
        const uint8_t clear[4] = {0, 0, 0, 0};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);
    } else {
        glBindTexture(GL_TEXTURE_2D, empty_);
    }
    return empty_;
}

uint32_t TextureCache::texture(const BitmapData& bitmap) {
    const int32_t w = bitmap.width(), h = bitmap.height();
    if (w <= 0 || h <= 0 || bitmap.pixels() == nullptr) return emptyTexture();

    auto record = std::static_pointer_cast<TextureRecord>(bitmap.rendererData);
    if (!record || record->context != context_) {
        record = std::make_shared<TextureRecord>();
        record->context = context_;
        glGenTextures(1, &record->name);
        glBindTexture(GL_TEXTURE_2D, record->name);
        setDefaultParameters();
        bitmap.rendererData = record;
    } else {
        glBindTexture(GL_TEXTURE_2D, record->name);
        if (record->version == bitmap.version() && record->width == w && record->height == h)
            return record->name;
    }

    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    const void* data;
    GLenum format, type;
    if (!bitmap.transparent()) {
        // An opaque bitmap keeps alpha 255 in every pixel, so its straight ARGB words are already
        // premultiplied: they go up as they are (video pictures, every frame).
        data = bitmap.pixels();
        format = GL_BGRA;
        type = GL_UNSIGNED_INT_8_8_8_8_REV;
    } else {
        // Straight ARGB words to premultiplied RGBA bytes.
        const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
        scratch_.resize(count * 4);
        const uint32_t* src = bitmap.pixels();
        uint8_t* dst = scratch_.data();
        for (size_t i = 0; i < count; ++i) {
            uint32_t p = src[i];
            uint32_t a = p >> 24;
            uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (a != 255) {
                r = (r * a + 127) / 255;
                g = (g * a + 127) / 255;
                b = (b * a + 127) / 255;
            }
            dst[i * 4 + 0] = static_cast<uint8_t>(r);
            dst[i * 4 + 1] = static_cast<uint8_t>(g);
            dst[i * 4 + 2] = static_cast<uint8_t>(b);
            dst[i * 4 + 3] = static_cast<uint8_t>(a);
        }
        data = scratch_.data();
        format = GL_RGBA;
        type = GL_UNSIGNED_BYTE;
    }
    if (record->width == w && record->height == h) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, format, type, data);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, format, type, data);
    }
    record->width = w;
    record->height = h;
    record->version = bitmap.version();
    ++uploads_;
    return record->name;
}

}  // namespace platform::gl
