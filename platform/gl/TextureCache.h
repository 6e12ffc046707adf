#pragma once

#include <cstdint>
#include <vector>

namespace platform {
class BitmapData;
}

namespace platform::gl {

// Textures for bitmaps, uploaded premultiplied and uploaded again when the bitmap's version
// changed. The record lives in the bitmap's renderer slot, so it goes with the bitmap.
class TextureCache {
public:
    explicit TextureCache(uint64_t contextId);
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    // The bitmap's texture, current with its pixels (bound to the active unit as a side effect).
    uint32_t texture(const BitmapData& bitmap);
    // Makes ready what the bitmap's first upload needs (its premultiplied words), on any thread
    // while nobody else uses the bitmap yet (a worker that just decoded it): the upload then only
    // hands them over, and lets go of them. Nothing is made while no GL context draws (a game
    // without a window would only hold the words).
    static void prepare(const BitmapData& bitmap);
    // A 1x1 transparent texture for missing or empty bitmaps.
    uint32_t emptyTexture();
    uint64_t uploads() const { return uploads_; }

private:
    uint64_t context_;
    uint32_t empty_ = 0;
    uint64_t uploads_ = 0;
    std::vector<uint32_t> scratch_;  // premultiplied words of the last upload, room kept
};

}  // namespace platform::gl
