/*
 * Keeps the engine's graphics by string key, and finds the key again from a bitmap. add picks the
 * FlxGraphic factory for the kind of source; addGraphic stores a finished graphic and links its
 * bitmap and key both ways. Entries leave through removeKey, which drops those links along with
 * the cache entry, before the graphic is destroyed. The sweeps differ in what they spare and in
 * whether DecodedPictures is told to forget the picture as well.
 */
#include "engine/system/frontEnds/BitmapFrontEnd.h"

#include "engine/core/FlxG.h"
#include "engine/graphics/DecodedPictures.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "platform/Number.h"
#include "platform/display/BitmapData.h"

namespace flixel::system::frontEnds {

using graphics::FlxGraphic;

// There are no graphics to drop yet, but reset also empties DecodedPictures, which is reached
// through static calls and is not tied to one cache.
BitmapFrontEnd::BitmapFrontEnd() {
    reset();
}

// Dropping the graphics' collection lists breaks the graphic / frame cycles. A graphic that
// outlives its cache gives nothing back to it: replaced while the game runs (FlxG::bitmap already
// holds the next cache), each graphic leaves the cache (an empty key), so its end destroys it
// without touching the next cache, which may hold another graphic under that key; at exit (a
// static camera list still holds sprites) the pools may be gone too, so nothing is destroyed.
BitmapFrontEnd::~BitmapFrontEnd() {
    const bool atExit = FlxG::bitmap.get() == this;
    for (auto& [k, g] : _cache) {
        if (!g) continue;
        g->forgetCollections();
        if (atExit)
            g->set_destroyOnNoUse(false);
        else
            g->key.clear();
    }
}

// Returns a copy, so the loops below can erase from the cache while walking it. They fetch each
// graphic again and test it, since an earlier step may have removed a later key.
std::vector<std::string> BitmapFrontEnd::keys() const {
    std::vector<std::string> out;
    out.reserve(_cache.size());
    for (const auto& [k, g] : _cache) out.push_back(k);
    return out;
}

std::shared_ptr<graphics::frames::FlxFrame> BitmapFrontEnd::get_whitePixel() {
    if (!_whitePixel) {
        auto bmd = std::make_shared<platform::BitmapData>(10, 10, true, 0xFFFFFFFFu);
        // persist makes the unused sweeps skip this graphic; reset drops it regardless and
        // therefore clears _whitePixel too.
        auto graphic = add(bmd, true, "whitePixels");
        graphic->persist = true;
        _whitePixel = graphic->get_imageFrame()->get_frame();
    }
    return _whitePixel;
}

// The GL context's limit, known once the window has made its context (0 before).
int32_t BitmapFrontEnd::get_maxTextureSize() const {
    return platform::BitmapData::maxTextureSize();
}

BitmapFrontEnd::FlxGraphicPtr BitmapFrontEnd::add(const graphics::FlxGraphicAsset& graphic, bool unique,
                                                  const std::string& key) {
    // Exactly one alternative of the asset can match; an empty asset matches none and gives null.
    if (auto g = std::get_if<FlxGraphicPtr>(&graphic)) return FlxGraphic::fromGraphic(*g, unique, key);
    if (auto b = std::get_if<std::shared_ptr<platform::BitmapData>>(&graphic))
        return FlxGraphic::fromBitmapData(*b, unique, key);
    if (auto c = std::get_if<std::shared_ptr<graphics::FlxBitmapClass>>(&graphic))
        return FlxGraphic::fromClass(*c, unique, key);
    if (auto s = std::get_if<std::string>(&graphic)) return FlxGraphic::fromAssetKey(*s, unique, key);
    return nullptr;
}

BitmapFrontEnd::FlxGraphicPtr BitmapFrontEnd::addGraphic(const FlxGraphicPtr& graphic) {
    // The old links of this key go first, otherwise a bitmap replaced under the key would still
    // lead to it.
    unindex(graphic->key);
    _cache[graphic->key] = graphic;
    if (const platform::BitmapData* b = graphic->bitmap.get()) {
        _keyOfBitmap[b] = graphic->key;
        _bitmapOfKey[graphic->key] = b;
    }
    return graphic;
}

void BitmapFrontEnd::unindex(const std::string& key) {
    auto it = _bitmapOfKey.find(key);
    if (it == _bitmapOfKey.end()) return;
    // One bitmap can sit under two keys, and the later one owns the reverse link. If it was added
    // as "a" and then "b", unindexing "a" finds "b" here and leaves that link alone.
    if (auto k = _keyOfBitmap.find(it->second); k != _keyOfBitmap.end() && k->second == key)
        _keyOfBitmap.erase(k);
    _bitmapOfKey.erase(it);
}

BitmapFrontEnd::FlxGraphicPtr BitmapFrontEnd::get(const std::string& key) const {
    auto it = _cache.find(key);
    return it == _cache.end() ? nullptr : it->second;
}

BitmapFrontEnd::FlxGraphicPtr BitmapFrontEnd::create(int32_t width, int32_t height, util::FlxColor color,
                                                     bool unique, const std::string& key) {
    return FlxGraphic::fromRectangle(width, height, color, unique, key);
}

std::string BitmapFrontEnd::generateKey(const std::string& systemKey, const std::string& userKey,
                                        bool unique) {
    std::string key = userKey.empty() ? systemKey : userKey;
    // A user key wins over the system key. Without unique, the result may name a graphic that is
    // already cached.
    if (unique || key.empty()) key = getUniqueKey(key);
    return key;
}

std::string BitmapFrontEnd::getUniqueKey(const std::string& baseKey) {
    std::string base = baseKey.empty() ? "pixels" : baseKey;
    if (!checkCache(base)) return base;
    // The counter is shared by all base keys. With "hero" and "hero5" cached and the counter at 4,
    // hero5 is tried and taken, hero6 is returned and 6 is stored; a later clash on "ball" starts
    // at ball7.
    int32_t i = _lastUniqueKeyIndex;
    std::string key;
    do {
        ++i;
        key = base + platform::formatInt(i);
    } while (checkCache(key));
    _lastUniqueKeyIndex = i;
    return key;
}

std::string BitmapFrontEnd::getKeyWithSpacesAndBorders(const std::string& baseKey,
                                                       const math::FlxPointPtr& frameSize,
                                                       const math::FlxPointPtr& frameSpacing,
                                                       const math::FlxPointPtr& frameBorder,
                                                       const math::FlxRectPtr& region) const {
    using platform::formatFloat;
    // A null argument adds nothing and each part has its own label, so a spacing and a border of
    // equal size give different keys.
    std::string key = baseKey;
    if (region)
        key += "_Region:" + formatFloat(region->x) + "_" + formatFloat(region->y) + "_" +
               formatFloat(region->width) + "_" + formatFloat(region->height);
    if (frameSize)
        key += "_FrameSize:" + formatFloat(frameSize->get_x()) + "_" + formatFloat(frameSize->get_y());
    if (frameSpacing)
        key += "_Spaces:" + formatFloat(frameSpacing->get_x()) + "_" + formatFloat(frameSpacing->get_y());
    if (frameBorder)
        key += "_Border:" + formatFloat(frameBorder->get_x()) + "_" + formatFloat(frameBorder->get_y());
    return key;
}

std::string BitmapFrontEnd::findKeyForBitmap(const std::shared_ptr<platform::BitmapData>& bmd) const {
    if (!bmd) return "";
    auto it = _keyOfBitmap.find(bmd.get());
    if (it == _keyOfBitmap.end()) return "";
    // The graphic under the key may have been given another bitmap since it was added.
    const auto g = get(it->second);
    return g && g->bitmap == bmd ? it->second : "";
}

void BitmapFrontEnd::remove(const FlxGraphicPtr& graphic) {
    if (!graphic) return;
    // Has to come before release, while the graphic still holds the bitmap.
    graphics::DecodedPictures::forget(graphic->bitmap.get());
    release(graphic);
}

void BitmapFrontEnd::release(const FlxGraphicPtr& graphic) {
    if (!graphic) return;
    // The argument may refer to the pointer stored in the cache, which removeKey erases; this copy
    // keeps the graphic alive until destroy has run.
    auto keep = graphic;
    removeKey(graphic->key);
    keep->destroy();
}

void BitmapFrontEnd::releaseUnused() {
    for (const auto& key : keys()) {
        auto graphic = get(key);
        // Uses release, not remove, so the decoded pictures are not forgotten.
        if (graphic && !graphic->persist && graphic->get_useCount() <= 0) release(graphic);
    }
}

void BitmapFrontEnd::removeKey(const std::string& key) {
    if (key.empty()) return;
    unindex(key);
    _cache.erase(key);
}

void BitmapFrontEnd::removeByKey(const std::string& key) {
    if (key.empty()) return;
    auto graphic = get(key);
    removeKey(key);
    if (graphic) {
        graphics::DecodedPictures::forget(graphic->bitmap.get());
        graphic->destroy();
    }
    // Runs even when no graphic was cached under the key.
    graphics::DecodedPictures::forgetId(key);
}

void BitmapFrontEnd::removeIfNoUse(const FlxGraphicPtr& graphic) {
    if (graphic && graphic->get_useCount() == 0 && !graphic->persist) remove(graphic);
}

void BitmapFrontEnd::clearCache() {
    for (const auto& key : keys()) {
        auto graphic = get(key);
        // destroyOnNoUse is not consulted here, unlike in clearUnused: an unused graphic goes
        // unless it persists.
        if (graphic && !graphic->persist && graphic->get_useCount() <= 0) {
            removeKey(key);
            graphics::DecodedPictures::forget(graphic->bitmap.get());
            graphic->destroy();
        }
    }
    graphics::DecodedPictures::clear();
}

void BitmapFrontEnd::clearUnused() {
    for (const auto& key : keys()) {
        auto graphic = get(key);
        // Going through removeByKey also forgets the decoded picture, by bitmap and by key.
        if (graphic && graphic->get_useCount() <= 0 && !graphic->persist && graphic->get_destroyOnNoUse())
            removeByKey(key);
    }
}

void BitmapFrontEnd::reset() {
    for (const auto& key : keys()) {
        auto graphic = get(key);
        // Neither persist nor the use count is checked: every cached graphic is destroyed, even
        // one still in use.
        removeKey(key);
        if (graphic) {
            graphics::DecodedPictures::forget(graphic->bitmap.get());
            graphic->destroy();
        }
    }
    graphics::DecodedPictures::clear();
    // The white pixel's graphic is gone too; the next request makes a new one.
    _whitePixel = nullptr;
}

void BitmapFrontEnd::dumpCache() {
    for (const auto& key : keys())
        if (auto g = get(key); g && g->get_canBeDumped()) g->dump();
}

void BitmapFrontEnd::undumpCache() {
    for (const auto& key : keys())
        if (auto g = get(key); g && g->isDumped) g->undump();
}

void BitmapFrontEnd::onContext() {
    // Only graphics that are currently dumped are notified of the new context.
    for (const auto& key : keys())
        if (auto g = get(key); g && g->isDumped) g->onContext();
}

void BitmapFrontEnd::onAssetsReload(platform::Event&) {
    for (const auto& key : keys())
        if (auto g = get(key); g && g->get_canBeDumped()) g->onAssetsReload();
}

}  // namespace flixel::system::frontEnds
