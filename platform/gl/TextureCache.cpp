/*
 * Keeps one GL texture per bitmap in a record stored on the bitmap itself, and uploads again only
 * when version, size or context differ. A worker may call prepare() first, which leaves
 * premultiplied words in that record; texture() takes them over at the first upload, or
 * premultiplies into scratch_ when there are none. Textures are released through queueGlDelete,
 * from the destructors of the record and the cache.
 */
#include "platform/gl/TextureCache.h"

#include <atomic>
#include <memory>

#include "platform/display/BitmapData.h"
#include "platform/gl/GlHeaders.h"
#include "platform/gl/GlResources.h"
#include "platform/gl/Premultiply.h"

namespace platform::gl {

namespace {

// Context 0 and no name: a record prepare() made, holding the words of the first upload.
struct TextureRecord {
    uint64_t context = 0;
    GLuint name = 0;
    uint64_t version = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> prepared;  // premultiplied words of `version` at `width` x `height`
    // The record can die with its bitmap, away from the owning context, so the name is queued
    // together with its context instead of being deleted here.
    ~TextureRecord() { queueGlDelete(context, GlResourceKind::Texture, name); }
};

void setDefaultParameters() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Texture caches alive (one per GL context): read by the workers that prepare uploads.
std::atomic<int> liveCaches{0};

}  // namespace

TextureCache::TextureCache(uint64_t contextId) : context_(contextId) {
    ++liveCaches;
}

TextureCache::~TextureCache() {
    --liveCaches;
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

void TextureCache::prepare(const BitmapData& bitmap) {
    const int32_t w = bitmap.width(), h = bitmap.height();
    // Opaque bitmaps upload straight from their pixels and need no preparation. A filled slot is
    // left alone, as replacing it would discard a texture or words already made.
    if (liveCaches.load() == 0 || w <= 0 || h <= 0 || bitmap.pixels() == nullptr || !bitmap.transparent() ||
        bitmap.rendererData)
        return;
    auto record = std::make_shared<TextureRecord>();
    record->prepared.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    premultiplyArgb(bitmap.pixels(), record->prepared.data(), record->prepared.size());
    record->version = bitmap.version();
    record->width = w;
    record->height = h;
    bitmap.rendererData = std::move(record);
}

uint32_t TextureCache::texture(const BitmapData& bitmap) {
    const int32_t w = bitmap.width(), h = bitmap.height();
    if (w <= 0 || h <= 0 || bitmap.pixels() == nullptr) return emptyTexture();

    // The cast is unchecked: the slot must hold nothing but a TextureRecord.
    auto record = std::static_pointer_cast<TextureRecord>(bitmap.rendererData);
    std::vector<uint32_t> prepared;
    // The words are moved out before the record is replaced below. If the pixels changed since
    // prepare(), the version differs and the stale words are ignored.
    if (record && record->context == 0 && record->name == 0 && record->version == bitmap.version() &&
        record->width == w && record->height == h)
        prepared = std::move(record->prepared);
    // A bitmap has a single slot, so a record made for another context is replaced here, and
    // drawing one bitmap in two contexts by turns uploads it each time.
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
    // Both go up as ARGB words: an opaque bitmap keeps alpha 255 in every pixel, so its straight
    // words are already premultiplied (video pictures, every frame); the others are premultiplied
    // into the scratch words first, unless a worker prepared them.
    const void* data = bitmap.pixels();
    // This pair reads each pixel as one 32-bit word 0xAARRGGBB, whatever the byte order of the
    // machine.
    const GLenum format = GL_BGRA, type = GL_UNSIGNED_INT_8_8_8_8_REV;
    if (!prepared.empty() && bitmap.transparent()) {
        data = prepared.data();
    } else if (bitmap.transparent()) {
        const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
        if (scratch_.size() < count) scratch_.resize(count);
        premultiplyArgb(bitmap.pixels(), scratch_.data(), count);
        data = scratch_.data();
    }
    // With an unchanged size the existing storage is refilled. A new record still has size 0 x 0
    // and so takes the other branch, which allocates.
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
