/*
 * Wraps bitmaps as graphics that are shared through the cache in FlxG::bitmap. Makers such as
 * fromAssetKey work out a key, return the cached graphic on a hit, and otherwise obtain the pixels
 * and hand them to createGraphic, which clones them when asked and registers the result. A graphic
 * that remembers its asset key or bitmap class can fetch its pixels again through undump. Frame
 * collections cut from a graphic are listed in it and destroyed with it. When its use count runs
 * out, a graphic that does not persist asks the cache to release it.
 */
#include "engine/graphics/FlxGraphic.h"

#include <algorithm>

#include "engine/core/FlxG.h"
#include "engine/graphics/DecodedPictures.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxFramesCollection.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/graphics/tile/FlxGraphicsShader.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/util/FlxDestroyUtil.h"
#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"
#include "platform/Number.h"
#include "platform/display/BitmapData.h"

namespace flixel::graphics {

using frames::FlxFrameCollectionType;
using math::FlxRect;

// Read at construction, so a change affects graphics made afterwards and leaves existing ones
// alone.
bool FlxGraphic::defaultPersist = false;

FlxGraphic::FlxGraphic(const std::string& key_, BitmapDataPtr bitmap_, std::optional<bool> persist_)
    : key(key_) {
    // Only a missing argument falls back to the default; an explicit false wins even when
    // defaultPersist is true.
    persist = persist_.value_or(defaultPersist);
    // A null bitmap is ignored by set_bitmap, which leaves the size at 0 by 0.
    set_bitmap(bitmap_);
    shader = std::make_shared<tile::FlxGraphicsShader>();
}

// Does not call destroy(): the bitmap and the collections merely lose one reference each.
FlxGraphic::~FlxGraphic() = default;

FlxGraphicPtr FlxGraphic::createGraphic(const BitmapDataPtr& bitmap, const std::string& key, bool unique,
                                        bool cache) {
    BitmapDataPtr bmd = getBitmap(bitmap, unique);
    if (cache) {
        auto graphic = std::make_shared<FlxGraphic>(key, bmd);
        // Remembered so that getBitmapFromSystem clones a reloaded bitmap too.
        graphic->unique = unique;
        FlxG::bitmap->addGraphic(graphic);
        return graphic;
    }
    // The key argument is dropped here. The empty key marks the graphic as uncached, and
    // set_destroyOnNoUse does not release a graphic without a key.
    return std::make_shared<FlxGraphic>("", bmd);
}

// Without unique, the graphic and the caller share one bitmap, so pixels changed through one show
// in the other. Null passes through.
FlxGraphic::BitmapDataPtr FlxGraphic::getBitmap(const BitmapDataPtr& bitmap, bool unique) {
    return unique && bitmap ? bitmap->clone() : bitmap;
}

FlxGraphicPtr FlxGraphic::fromAssetKey(const std::string& source, bool unique, const std::string& key,
                                       bool cache) {
    if (!cache) {
        auto bitmap = system::FlxAssets::getBitmapData(source);
        if (!bitmap) return nullptr;
        return createGraphic(bitmap, key, unique, false);
    }
    std::string k = FlxG::bitmap->generateKey(source, key, unique);
    // The cache is asked before the asset look-up, so a hit decodes nothing.
    if (auto cached = FlxG::bitmap->get(k)) return cached;
    auto bitmap = system::FlxAssets::getBitmapData(source);
    if (!bitmap) return nullptr;
    auto graphic = createGraphic(bitmap, k, unique, true);
    // Lets undump load the pixels again; the uncached path leaves it empty, so onAssetsReload
    // passes over such a graphic.
    graphic->assetsKey = source;
    return graphic;
}

FlxGraphicPtr FlxGraphic::fromClass(const std::shared_ptr<FlxBitmapClass>& source, bool unique,
                                    const std::string& key, bool cache) {
    if (!source || !source->make) return nullptr;
    if (!cache) return createGraphic(source->make(0, 0), key, unique, false);
    // The key comes from the class, not from the bitmap, so the maker runs only on a miss.
    std::string k = FlxG::bitmap->generateKey(FlxG::bitmap->getKeyForClass(*source), key, unique);
    if (auto cached = FlxG::bitmap->get(k)) return cached;
    auto bitmap = source->make(0, 0);
    if (!bitmap) return nullptr;
    auto graphic = createGraphic(bitmap, k, unique, true);
    graphic->assetsClass = source;
    return graphic;
}

FlxGraphicPtr FlxGraphic::fromBitmapData(const BitmapDataPtr& source, bool unique, const std::string& key,
                                         bool cache) {
    if (!source) return nullptr;
    if (!cache) return createGraphic(source, key, unique, false);
    // When the bitmap already belongs to a cached graphic, that graphic's key becomes the base of
    // the new one, and its asset key and class are copied so the new graphic can be reloaded as
    // well.
    std::string found = FlxG::bitmap->findKeyForBitmap(source);
    std::string foundAssetsKey;
    std::shared_ptr<FlxBitmapClass> foundClass;
    if (!found.empty()) {
        if (auto g = FlxG::bitmap->get(found)) {
            foundAssetsKey = g->assetsKey;
            foundClass = g->assetsClass;
        }
    }
    std::string k = FlxG::bitmap->generateKey(found, key, unique);
    if (auto cached = FlxG::bitmap->get(k)) return cached;
    auto graphic = createGraphic(source, k, unique, true);
    graphic->assetsKey = foundAssetsKey;
    graphic->assetsClass = foundClass;
    return graphic;
}

// Without unique the source itself is returned and key is ignored. With unique a clone is
// registered without asking the cache first.
FlxGraphicPtr FlxGraphic::fromGraphic(const FlxGraphicPtr& source, bool unique, const std::string& key) {
    if (!source) return nullptr;
    if (!unique) return source;
    std::string k = FlxG::bitmap->generateKey(source->key, key, true);
    auto graphic = createGraphic(source->bitmap, k, true, true);
    graphic->unique = true;
    graphic->assetsClass = source->assetsClass;
    graphic->assetsKey = source->assetsKey;
    return graphic;
}

// Names a frame within its parent: parent key "hero" and frame name "run1" give "hero:run1". An
// unnamed frame is told apart by its rectangle instead, with zeros when it has none.
static std::string frameKey(const frames::FlxFrame& source) {
    std::string base = source.parent ? source.parent->key : std::string();
    if (source.name) return base + ":" + *source.name;
    const auto& r = source.get_frame();
    return base + ":" +
           util::FlxStringUtil::getDebugString({util::LabelValuePair::weak("x", r ? r->x : 0.0),
                                                util::LabelValuePair::weak("y", r ? r->y : 0.0),
                                                util::LabelValuePair::weak("w", r ? r->width : 0.0),
                                                util::LabelValuePair::weak("h", r ? r->height : 0.0)});
}

FlxGraphicPtr FlxGraphic::fromFrame(const std::shared_ptr<frames::FlxFrame>& source, bool unique,
                                    const std::string& key, bool cache) {
    if (!source) return nullptr;
    std::string k = FlxG::bitmap->generateKey(frameKey(*source), key, unique);
    if (auto cached = FlxG::bitmap->get(k)) return cached;
    auto bitmap = source->paint();
    auto graphic = createGraphic(bitmap, k, unique, cache);
    auto image = frames::FlxImageFrame::fromGraphic(graphic);
    // Carries the name over to the painted copy's single frame, which otherwise would not have the
    // source's.
    if (image && image->get_frame()) image->get_frame()->name = source->name;
    return graphic;
}

FlxGraphicPtr FlxGraphic::fromFrames(const std::shared_ptr<frames::FlxFramesCollection>& source, bool unique,
                                     const std::string& key) {
    return source ? fromGraphic(source->parent, unique, key) : nullptr;
}

FlxGraphicPtr FlxGraphic::fromRectangle(int32_t width, int32_t height, util::FlxColor color, bool unique,
                                        const std::string& key) {
    // Size and colour make the key, so equal rectangles share a graphic: 10 by 20 in opaque white
    // (0xFFFFFFFF, -1 as a signed int) gives "10x20:-1".
    std::string systemKey = platform::formatInt(width) + "x" + platform::formatInt(height) + ":" +
                            platform::formatInt(int32_t(color));
    std::string k = FlxG::bitmap->generateKey(systemKey, key, unique);
    if (auto cached = FlxG::bitmap->get(k)) return cached;
    auto bitmap = std::make_shared<platform::BitmapData>(width, height, true, color.bits());
    // The bitmap was just made and has no other holder, so no clone is requested even for a unique
    // graphic.
    return createGraphic(bitmap, k, false, true);
}

void FlxGraphic::destroy() {
    if (destroyed_) return;
    // Set before the collections are torn down, so a nested destroy() returns at once and
    // addFrameCollection accepts nothing more.
    destroyed_ = true;
    // Decoded content pictures stay for the next screen that loads them; the others are freed.
    if (DecodedPictures::holds(bitmap.get())) {
        bitmap = nullptr;
    } else {
        DecodedPictures::forget(bitmap.get());
        bitmap = util::FlxDestroyUtil::dispose(bitmap);
    }
    shader = nullptr;
    key.clear();
    assetsKey.clear();
    assetsClass = nullptr;
    _imageFrame = nullptr;
    // Every collection cut from this graphic goes with it; each one unregisters itself, so walk
    // copies of the lists.
    auto types = frameCollectionTypes;
    for (auto type : types) {
        auto it = frameCollections.find(type);
        if (it == frameCollections.end()) continue;
        // The copy holds references, so a collection stays alive while its own destroy() takes it
        // off the live list.
        CollectionList list = it->second;
        for (auto& c : list)
            if (c) c->destroy();
    }
    frameCollections.clear();
    frameCollectionTypes.clear();
}

// If the source yields nothing, the current bitmap stays, yet the dumped mark is cleared all the
// same.
void FlxGraphic::undump() {
    auto bmd = getBitmapFromSystem();
    if (bmd) set_bitmap(bmd);
    isDumped = false;
}

void FlxGraphic::onContext() {
    if (isDumped) undump();
}

void FlxGraphic::onAssetsReload() {
    if (get_canBeDumped()) undump();
}

FlxGraphic::BitmapDataPtr FlxGraphic::getBitmapFromSystem() const {
    BitmapDataPtr newBitmap;
    // The class takes precedence over the asset key. With neither the result is null, which undump
    // accepts.
    if (assetsClass && assetsClass->make)
        newBitmap = assetsClass->make(0, 0);
    else if (!assetsKey.empty())
        newBitmap = system::FlxAssets::getBitmapData(assetsKey);
    if (newBitmap && unique) return newBitmap->clone();
    return newBitmap;
}

// Asking for an unknown type inserts an empty list; the type enters frameCollectionTypes only
// through addFrameCollection.
FlxGraphic::CollectionList& FlxGraphic::getFramesCollections(FlxFrameCollectionType type) {
    return frameCollections[type];
}

void FlxGraphic::addFrameCollection(const std::shared_ptr<frames::FlxFramesCollection>& collection) {
    if (!collection || !collection->type || destroyed_) return;
    auto type = *collection->type;
    getFramesCollections(type).push_back(collection);
    // Each type is listed once, in the order first added, and destroy() walks the collections in
    // that order.
    if (std::find(frameCollectionTypes.begin(), frameCollectionTypes.end(), type) ==
        frameCollectionTypes.end())
        frameCollectionTypes.push_back(type);
}

void FlxGraphic::removeFrameCollection(const frames::FlxFramesCollection* collection) {
    for (auto& [type, list] : frameCollections) {
        auto it =
            std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == collection; });
        if (it != list.end()) {
            list.erase(it);
            break;
        }
    }
    // The cached image frame is forgotten as well, so the next get_imageFrame builds a new one.
    if (_imageFrame.get() == collection) _imageFrame = nullptr;
}

// Built on first use and then reused. The graphic must be owned by a shared_ptr, since the frame
// is made from shared_from_this().
std::shared_ptr<frames::FlxImageFrame> FlxGraphic::get_imageFrame() {
    if (!_imageFrame) {
        _imageFrame = frames::FlxImageFrame::fromRectangle(
            shared_from_this(),
            FlxRect::get(0, 0, bitmap ? bitmap->width() : 0, bitmap ? bitmap->height() : 0));
    }
    return _imageFrame;
}

std::shared_ptr<frames::FlxAtlasFrames> FlxGraphic::get_atlasFrames() {
    return frames::FlxAtlasFrames::findFrame(shared_from_this());
}

std::shared_ptr<frames::FlxFrame> FlxGraphic::getEmptyFrame(const math::FlxPointPtr& size) {
    auto f = std::make_shared<frames::FlxFrame>(shared_from_this());
    f->type = frames::FlxFrameKind::EMPTY;
    f->set_frame(FlxRect::get(0, 0, 0, 0));
    f->sourceSize->set(size->get_x(), size->get_y());
    // The size is read before this call, because putWeak may return a weak point to its pool.
    size->putWeak();
    return f;
}

// Null keeps the old bitmap and size, though null is still what is returned.
const FlxGraphic::BitmapDataPtr& FlxGraphic::set_bitmap(const BitmapDataPtr& value) {
    if (value) {
        bitmap = value;
        width = value->width();
        height = value->height();
    }
    return value;
}

int32_t FlxGraphic::set_useCount(int32_t value) {
    // Going from 1 to 0 releases the graphic unless it persists, has the flag off or is already
    // destroyed.
    if (value <= 0 && _destroyOnNoUse && !persist && !destroyed_) {
        auto self = shared_from_this();  // the cache may hold the last reference
        FlxG::bitmap->release(self);
    }
    return _useCount = value;
}

bool FlxGraphic::set_destroyOnNoUse(bool value) {
    // Covers a count that had already reached zero while the flag was off, when no later
    // set_useCount may come to trigger the release.
    if (value && _useCount <= 0 && !key.empty() && !persist && !destroyed_) {
        auto self = shared_from_this();
        FlxG::bitmap->release(self);
    }
    return _destroyOnNoUse = value;
}

}  // namespace flixel::graphics
