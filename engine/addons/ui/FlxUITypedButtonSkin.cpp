// The skin operations of the UI button: painting, cutting and assembling the stacked state frames,
// resizing, and copying another button's look.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/addons/ui/FlxUI9SliceSprite.h"
#include "engine/addons/ui/FlxUIAssets.h"
#include "engine/addons/ui/FlxUISprite.h"
#include "engine/addons/ui/FlxUIText.h"
#include "engine/addons/ui/FlxUITypedButton.h"
#include "engine/addons/ui/U.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/util/FlxStringUtil.h"
#include "platform/Error.h"
#include "platform/Number.h"
#include "platform/Trace.h"
#include "platform/display/BitmapData.h"

namespace flixel::addons::ui {

namespace {

using BitmapDataPtr = std::shared_ptr<platform::BitmapData>;

std::string num(double v) {
    return platform::formatFloat(v);
}

// A size in whole pixels, held within the Int range (NaN gives 0), so that an absurd size reaches
// the bitmap's own refusal instead of wrapping.
int32_t pixels(double v) {
    if (std::isnan(v)) return 0;
    // Both bounds are tested before the cast, because converting a double outside the int32_t
    // range is undefined behaviour in C++.
    if (v >= static_cast<double>(INT32_MAX)) return INT32_MAX;
    if (v <= static_cast<double>(INT32_MIN)) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// The height of `rows` stacked frames, held within the Int range as `pixels` holds a size.
int32_t stacked(int32_t h, int32_t rows) {
    // The product is formed in 64 bits and clamped afterwards: 1,000,000,000 by 3 rows gives
    // 3,000,000,000, which is held at 2,147,483,647. A 32-bit product would overflow before the
    // clamp could act.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t(h) * rows, INT32_MIN, INT32_MAX));
}

std::string describe(const graphics::FlxGraphicAsset& asset) {
    if (const auto* key = std::get_if<std::string>(&asset)) return "\"" + *key + "\"";
    return "a bitmap";
}

}  // namespace

// The keyText overloads turn skin parameters into cache key text. A missing list gives "null" and
// an empty one "[]", so the two cases keep separate keys.
template <class T>
std::string FlxUITypedButton<T>::keyText(const std::optional<std::vector<std::string>>& assets) {
    if (!assets) return "null";
    std::string out = "[";
    for (size_t i = 0; i < assets->size(); ++i) out += (i ? "," : "") + (*assets)[i];
    return out + "]";
}

template <class T>
std::string FlxUITypedButton<T>::keyText(const std::optional<std::vector<int32_t>>& ints) {
    if (!ints) return "null";
    std::string out = "[";
    for (size_t i = 0; i < ints->size(); ++i) out += (i ? "," : "") + std::to_string((*ints)[i]);
    return out + "]";
}

// Each entry goes through the overload for integer lists, so a missing grid inside the list shows
// as "null" and holds its position: one grid followed by none might read "[[4,4,8,8],null]".
template <class T>
std::string FlxUITypedButton<T>::keyText(const std::optional<Slice9List>& slice9) {
    if (!slice9) return "null";
    std::string out = "[";
    for (size_t i = 0; i < slice9->size(); ++i) out += (i ? "," : "") + keyText((*slice9)[i]);
    return out + "]";
}

template <class T>
BitmapDataPtr FlxUITypedButton<T>::getBmp(const graphics::FlxGraphicAsset& asset) {
    return U::getBmp(asset);
}

// Queues a cache key for cleanup. The list is created on first use, and a key already queued is
// not added twice, so cleanup asks for each removal once.
template <class T>
void FlxUITypedButton<T>::addToCleanup(const std::optional<std::string>& key) {
    if (!_assetsToCleanup) _assetsToCleanup.emplace();
    if (std::find(_assetsToCleanup->begin(), _assetsToCleanup->end(), key) == _assetsToCleanup->end())
        _assetsToCleanup->push_back(key);
}

// Removes the queued keys from the bitmap cache and then drops the list, so a second call returns
// at once. Null keys are skipped, and without a bitmap cache the list is simply forgotten.
template <class T>
void FlxUITypedButton<T>::cleanup() {
    if (!_assetsToCleanup) return;
    for (const auto& key : *_assetsToCleanup)
        if (key && FlxG::bitmap) FlxG::bitmap->removeByKey(*key);
    _assetsToCleanup.reset();
}

// Runs the base hook, then sets up the three toggled animations at indexes 3 to 5. A status
// without a name in statusAnimations gets an empty string. Cleanup comes last, dropping the
// intermediate frames that grabButtonFrame cached while the skin was being built.
template <class T>
void FlxUITypedButton<T>::graphicLoaded() {
    Base::graphicLoaded();
    for (int32_t i = 0; i < 3; ++i)
        this->setupAnimation(this->statusAnimations.size() > static_cast<size_t>(i + 3)
                                 ? this->statusAnimations[static_cast<size_t>(i + 3)]
                                 : std::string(),
                             i + 3);
    if (_autoCleanup) cleanup();
}

// Cuts one state's row out of a stacked sheet into its own bitmap. A zero src_w means the full
// sheet width, and a zero src_h a sixth or a third of the height, so a 120 pixel toggle sheet
// gives 20 pixel rows. Returns null when there is no sheet or the frame size is not positive.
template <class T>
BitmapDataPtr FlxUITypedButton<T>::grabButtonFrame(const BitmapDataPtr& all_frames, int32_t button_state,
                                                   bool for_toggle, int32_t src_w, int32_t src_h,
                                                   const std::optional<std::string>& key) {
    if (!all_frames) return nullptr;
    if (src_h == 0) src_h = all_frames->height() / (for_toggle ? 6 : 3);
    if (src_w == 0) src_w = all_frames->width();
    if (src_w <= 0 || src_h <= 0) return nullptr;
    double cutY = static_cast<double>(src_h) * button_state;
    // A four-frame sheet: the toggled highlight takes the fourth frame, the toggled press the third.
    if (cutY >= all_frames->height() && all_frames->height() / src_h == 4) {
        // With 20 pixel rows on an 80 pixel sheet, state 4 would start at 80, past the end, and
        // moves to 60; state 5 would start at 100 and moves to 40.
        if (button_state == 4) cutY = 3.0 * src_h;
        if (button_state == 5) cutY = 2.0 * src_h;
    }
    const platform::Rectangle cut(0, cutY, src_w, src_h);
    const std::string frameKey = (key ? *key : std::string("null")) + "{x:" + num(cut.x) + "y:" + num(cut.y) +
                                 "w:" + num(cut.width) + "h:" + num(cut.height) + "}";
    // A hit returns the stored cut without looking at all_frames, so a key must stand for one
    // sheet. The rectangle in frameKey separates the rows of that sheet from each other.
    if (FlxG::bitmap)
        if (auto cached = FlxG::bitmap->get(frameKey)) return cached->bitmap;
    auto frame_ = std::make_shared<platform::BitmapData>(src_w, src_h, true, 0xFFFFFFFFu);
    frame_->copyPixels(*all_frames, cut, platform::Point(0, 0));
    // A cut is stored just when the caller gave a key, and is queued for cleanup at the same time,
    // so cached intermediate frames can be removed later.
    if (key && FlxG::bitmap) {
        FlxG::bitmap->add(frame_, true, frameKey);
        addToCleanup(frameKey);
    }
    return frame_;
}

// Stacks up to three frames from top to bottom in a new bitmap, leaving the inputs untouched. The
// row height and width come from the normal frame, so the other frames are expected to match it.
// Returns null without a normal frame.
template <class T>
BitmapDataPtr FlxUITypedButton<T>::assembleButtonFrames(const BitmapDataPtr& up, const BitmapDataPtr& over,
                                                        const BitmapDataPtr& down) {
    if (!up) return nullptr;
    const int32_t h = up->height();
    // The press frame counts just when a highlight frame exists too, since rows must stay
    // contiguous. With 20 pixel frames the result is 60, 40 or 20 pixels high.
    const int32_t frames = over && down ? 3 : over ? 2 : 1;
    auto out = std::make_shared<platform::BitmapData>(up->width(), h * frames, true, 0xFFFFFFFFu);
    out->copyPixels(*up, up->rect(), platform::Point(0, 0));
    if (over) out->copyPixels(*over, over->rect(), platform::Point(0, h));
    if (over && down) out->copyPixels(*down, down->rect(), platform::Point(0, 2.0 * h));
    return out;
}

// Copies the normal stack and puts the toggled stack right beneath it, in a new bitmap. Toggled
// states therefore land on rows 3 to 5 when the normal stack has all three rows: 60 plus 60 pixels
// gives 120, with the toggled half from 60 on. Returns null if either half is missing.
template <class T>
BitmapDataPtr FlxUITypedButton<T>::combineToggleBitmaps(const BitmapDataPtr& normal,
                                                        const BitmapDataPtr& toggled) {
    if (!normal || !toggled) return nullptr;
    auto out = std::make_shared<platform::BitmapData>(normal->width(), normal->height() + toggled->height(),
                                                      true, 0xFFFFFFFFu);
    out->copyPixels(*normal, normal->rect(), platform::Point(0, 0));
    out->copyPixels(*toggled, toggled->rect(), platform::Point(0, normal->height()));
    return out;
}

// Records the skin parameters, fills in defaults and hands over to buildSlice9 for the painting.
// The recorded members are what doResize passes back in later, so a resize repeats the same recipe
// at another size.
template <class T>
void FlxUITypedButton<T>::loadGraphicSlice9(std::optional<std::vector<std::string>> assets, int32_t w,
                                            int32_t h, std::optional<Slice9List> slice9, int32_t tile_,
                                            double ratio, bool isToggle, int32_t src_w, int32_t src_h,
                                            std::optional<std::vector<int32_t>> frame_indeces) {
    // Zero means "not given" and keeps the frame size from an earlier call.
    if (src_w != 0) _src_w = src_w;
    if (src_h != 0) _src_h = src_h;
    resize_ratio = ratio;
    tile = tile_;
    has_toggle = isToggle;
    // Stored before the default skin is filled in below, so a button on the default skin keeps a
    // null list here, and doResize uses that to tell it from a custom one.
    _slice9_assets = assets;
    _slice9_arrays = slice9;

    const size_t states = has_toggle ? 6 : 3;
    if (frame_indeces) {
        // A short list is padded up to the state count: {0, 1} becomes {0, 1, 1}, so the press
        // repeats the highlight. The clamp then keeps every entry within the six possible slots.
        auto& fi = *frame_indeces;
        while (fi.size() < states) fi.push_back(static_cast<int32_t>(fi.size()) - 1);
        for (auto& i : fi) i = std::clamp(i, 0, 5);
    } else {
        frame_indeces = has_toggle ? std::vector<int32_t>{0, 1, 2, 3, 4, 5} : std::vector<int32_t>{0, 1, 2};
    }
    _frame_indeces = frame_indeces;

    // The default size is set before applyResize, so the ratio works on real dimensions and not on
    // a zero.
    if (w == 0) w = 80;
    if (h == 0) h = 20;
    {
        auto size = U::applyResize(resize_ratio, resize_ratio_axis, w, h);
        w = pixels(size->get_x());
        h = pixels(size->get_y());
        // The point returned by applyResize is pooled and goes back to the pool once both
        // coordinates have been read.
        size->put();
    }

    if (!assets) {
        assets =
            std::vector<std::string>{isToggle ? FlxUIAssets::IMG_BUTTON_TOGGLE : FlxUIAssets::IMG_BUTTON};
        slice9 = Slice9List{util::FlxStringUtil::toIntArray(FlxUIAssets::SLICE9_BUTTON)};
        BitmapDataPtr img = getBmp((*assets)[0]);
        if (!img) {
            TRACE("Button skin not built: no image \"" + (*assets)[0] + "\"");
            return;
        }
        // The default skin is a single stacked image, and buildSlice9 throws for a single asset
        // without a frame size. Measuring the image here meets that precondition, replacing a size
        // given by the caller.
        _src_w = img->width();
        _src_h = img->height() / (isToggle ? 6 : 3);
    }
    buildSlice9(std::move(*assets), w, h, std::move(slice9));
}

// Fills one slot per state, stacks the slots in the order given by _frame_indeces, caches the
// result under finalKey and loads it. A cached stack skips the painting. Returns false after a
// trace if an image or a required frame is missing, and throws if a single asset comes without its
// frame size.
template <class T>
bool FlxUITypedButton<T>::buildSlice9(std::vector<std::string> assets, int32_t w, int32_t h,
                                      std::optional<Slice9List> slice9) {
    size_t slotCount = 3;
    // More than three assets imply toggled states even if the caller did not ask for them, so
    // has_toggle is switched on here and stays on for later rebuilds.
    if (has_toggle || assets.size() > 3) {
        has_toggle = true;
        slotCount = 6;
    }
    std::vector<BitmapDataPtr> slots(slotCount);
    std::vector<std::shared_ptr<FlxSprite>> painters;
    const platform::Rectangle target(0, 0, w, h);

    std::string srcKey = keyText(std::optional<std::vector<std::string>>(assets)) +
                         "_slice9=" + keyText(slice9) + "_src=" + std::to_string(_src_w) + "x" +
                         std::to_string(_src_h);
    // The key lists the inputs that shape the result: assets, grids, source frame size, final size
    // and frame order. A new parameter that changes the painting has to be added here too, or a
    // stack painted with other settings would be reused.
    std::string finalKey =
        srcKey + "_final=" + std::to_string(w) + "x" + std::to_string(h) + "_fi=" + keyText(_frame_indeces);
    // Tiling changes the painting, so it is part of the key (plain paintings keep the short key).
    if (tile != 0) finalKey += "_tile=" + std::to_string(tile);

    // Paints a bitmap already in memory at the target size. The sprite is kept in painters because
    // its pixels are still needed when the slots are stacked at the end.
    auto paint = [&](const BitmapDataPtr& source, const std::string& id,
                     const std::optional<Slice9>& grid) -> BitmapDataPtr {
        auto sprite = std::make_shared<FlxUI9SliceSprite>(0, 0, graphics::FlxGraphicAsset(source), target,
                                                          grid, tile, false, id, resize_ratio);
        painters.push_back(sprite);
        return sprite->get_pixels();
    };
    auto paintAsset = [&](const std::string& asset, const std::optional<Slice9>& grid) -> BitmapDataPtr {
        auto sprite = std::make_shared<FlxUI9SliceSprite>(0, 0, graphics::FlxGraphicAsset(asset), target,
                                                          grid, tile, false, "", resize_ratio);
        painters.push_back(sprite);
        return sprite->get_pixels();
    };
    // finalKey is captured by reference, so any suffix must be appended before this is called.
    auto loadCached = [&]() {
        if (!FlxG::bitmap || !FlxG::bitmap->checkCache(finalKey)) return false;
        this->loadGraphic(finalKey, true, w, h);
        return true;
    };
    // Shared exit for failures: traces the reason and destroys the sprites painted so far.
    auto fail = [&](const std::string& why) {
        TRACE("Button skin not built: " + why);
        for (auto& p : painters) p->destroy();
        return false;
    };

    if (assets.size() == 1) {
        BitmapDataPtr img = getBmp(assets[0]);
        if (!img) return fail("no image \"" + assets[0] + "\"");
        if (_src_w == 0 || _src_h == 0)
            throw platform::Error(
                "Ambiguous situation! If you only provide one asset, you MUST provide src_w and src_h. "
                "Otherwise "
                "I can't tell if it's a stacked set of frames or a single frame.");
        // An image taller than one source frame is treated as a stack: with _src_h at 20, a 60
        // pixel image is a stack and a 20 pixel one is a single frame. The suffix keeps the two
        // readings apart in the cache.
        const bool stacked = img->height() > _src_h;
        const std::string suffix = stacked ? "_all_multiframe" : "_all";
        srcKey += suffix;
        finalKey += suffix;
        if (loadCached()) return true;
        if (!stacked) {
            slots[0] = img;
        } else {
            // srcKey, not finalKey, names the cuts, because they depend on the source and not on
            // the button's final size.
            for (size_t i = 0; i < slots.size(); ++i)
                slots[i] = grabButtonFrame(img, static_cast<int32_t>(i), has_toggle, _src_w, _src_h, srcKey);
            if (slice9 && !slice9->empty()) {
                // All states of a stacked sheet share the first grid. The state number in the id,
                // such as "skin.png:1", tells the painted frames apart, as they come from the same
                // asset.
                for (size_t i = 0; i < slots.size(); ++i)
                    if (slots[i])
                        slots[i] = paint(slots[i], assets[0] + ":" + std::to_string(i), (*slice9)[0]);
                // The frame size follows the painted bitmap, which can differ from the size asked
                // for, so that the stack is divided at the real row borders.
                if (slots[0]) {
                    w = slots[0]->width();
                    h = slots[0]->height();
                }
            }
        }
    } else {
        if (loadCached()) return true;
        while (assets.size() < slotCount) assets.emplace_back();
        // An empty first name asks for an invisible button. The placeholder sits in one slot but
        // is three rows high, so 20 pixel frames make a 60 pixel bitmap that loadGraphic can still
        // divide into three states.
        if (assets[0].empty()) {
            // A transparent placeholder with the states' room.
            slots[0] = std::make_shared<platform::BitmapData>(w, stacked(h, 3), true, 0x00000000u);
            _no_graphic = true;
        } else {
            // The first grid decides for the whole set: without it, the images are used as they
            // are. With it, the list is padded with null grids so that indexing by asset stays in
            // range.
            const bool sliced = slice9 && !slice9->empty() && (*slice9)[0];
            if (sliced)
                while (slice9->size() < assets.size()) slice9->emplace_back();
            for (size_t i = 0; i < assets.size() && i < slots.size(); ++i) {
                if (assets[i].empty()) continue;
                // The image is looked up before a sprite is built from it, so a missing file ends
                // in a traced failure.
                if (!getBmp(assets[i])) return fail("no image \"" + assets[i] + "\"");
                if (!sliced) {
                    slots[i] = getBmp(assets[i]);
                } else if (i == 0 || (*slice9)[i]) {
                    slots[i] = paintAsset(assets[i], (*slice9)[i]);
                } else {
                    // A later state without its own grid is taken at its natural size, with no
                    // slicing or scaling.
                    auto plain = std::make_shared<FlxUISprite>(0, 0, graphics::FlxGraphicAsset(assets[i]));
                    painters.push_back(plain);
                    slots[i] = plain->get_pixels();
                }
            }
            if (!slots[0]) return fail("no image \"" + assets[0] + "\"");
            w = slots[0]->width();
            h = slots[0]->height();
        }
    }

    const auto& fi = *_frame_indeces;
    // Maps a state to its slot through the frame order: {0, 2, 1} swaps highlight and press.
    // States beyond the list map to themselves, which matters when has_toggle was switched on
    // above after a three-entry list had been made. A slot out of range gives null.
    auto slot = [&](size_t k) -> BitmapDataPtr {
        const size_t at = k < fi.size() ? static_cast<size_t>(fi[k]) : k;
        return at < slots.size() ? slots[at] : nullptr;
    };
    BitmapDataPtr stack;
    if (!slot(0)) return fail("no normal frame for " + finalKey);
    if (!has_toggle) {
        stack = assembleButtonFrames(slot(0), slot(1), slot(2));
    } else {
        if (!slot(3)) return fail("no toggled frame for " + finalKey);
        BitmapDataPtr normal = assembleButtonFrames(slot(0), slot(1), slot(2));
        BitmapDataPtr toggledFrames = assembleButtonFrames(slot(3), slot(4), slot(5));
        stack = combineToggleBitmaps(normal, toggledFrames);
        // Both halves are fresh copies made by assembleButtonFrames, and combining has copied them
        // again, so disposing of them leaves the slots and the final stack intact.
        normal->dispose();
        toggledFrames->dispose();
    }
    // The stack must be in the cache before loadGraphic, which is given the key and not the
    // bitmap.
    if (FlxG::bitmap) FlxG::bitmap->add(stack, true, finalKey);
    this->loadGraphic(finalKey, true, w, h);
    // The painters are released once their pixels have been copied into the stack.
    for (auto& p : painters) p->destroy();
    return true;
}

// Loads a ready-made vertical stack, given as a bitmap or an asset name, by cutting it into states
// and stacking them again. Any other kind of asset, or an empty image, is traced and leaves the
// current graphic in place.
template <class T>
void FlxUITypedButton<T>::loadGraphicsUpOverDown(const graphics::FlxGraphicAsset& asset, bool for_toggle,
                                                 const std::optional<std::string>& key) {
    // Forgets the sliced recipe, since doResize would otherwise repaint the old skin over this
    // one.
    _slice9_assets.reset();
    _slice9_arrays.reset();
    resize_ratio = -1;
    // The flag is switched on but not off here, so a button that already has toggled states reads
    // the image as six rows even when for_toggle is false.
    if (for_toggle) has_toggle = true;
    BitmapDataPtr img;
    if (const auto* bmp = std::get_if<BitmapDataPtr>(&asset))
        img = *bmp;
    else if (std::holds_alternative<std::string>(asset))
        img = getBmp(asset);
    if (!img || img->width() <= 0 || img->height() <= 0) {
        TRACE("Button skin not built: no image " + describe(asset));
        return;
    }
    // Zero sizes let grabButtonFrame derive the row from the sheet: 60 pixels without toggling, or
    // 120 with it, both give 20 pixel rows.
    BitmapDataPtr normal = grabButtonFrame(img, 0, has_toggle, 0, 0, key);
    BitmapDataPtr over = grabButtonFrame(img, 1, has_toggle, 0, 0, key);
    BitmapDataPtr down = grabButtonFrame(img, 2, has_toggle, 0, 0, key);
    if (!normal) {
        TRACE("Button skin not built: no normal frame in " + describe(asset));
        return;
    }
    const bool keyed = key && !key->empty();
    if (!has_toggle) {
        // A stack already cached under this key is loaded by name, which avoids assembling it
        // again.
        if (keyed && FlxG::bitmap && FlxG::bitmap->checkCache(*key))
            this->loadGraphic(*key, true, normal->width(), normal->height(), false, *key);
        else
            this->loadGraphic(assembleButtonFrames(normal, over, down), true, normal->width(),
                              normal->height(), false, key.value_or(""));
        return;
    }
    BitmapDataPtr first = assembleButtonFrames(normal, over, down);
    BitmapDataPtr toggledNormal = grabButtonFrame(img, 3, true, 0, 0, key);
    BitmapDataPtr second = assembleButtonFrames(toggledNormal, grabButtonFrame(img, 4, true, 0, 0, key),
                                                grabButtonFrame(img, 5, true, 0, 0, key));
    if (!second) {
        TRACE("Button skin not built: no toggled frames in " + describe(asset));
        return;
    }
    BitmapDataPtr combined = combineToggleBitmaps(first, second);
    first->dispose();
    second->dispose();
    this->loadGraphic(combined, true, toggledNormal->width(), toggledNormal->height(), false,
                      key.value_or(""));
}

// Builds a skin from separate images, up to three for a plain button and four to six for a toggle
// button, then passes the stack to loadGraphicsUpOverDown. Longer lists load nothing.
template <class T>
void FlxUITypedButton<T>::loadGraphicsMultiple(std::vector<std::optional<std::string>> assets,
                                               const std::optional<std::string>& key_) {
    const std::string key = key_.value_or("");
    _slice9_assets.reset();
    _slice9_arrays.reset();
    resize_ratio = -1;
    // Reads assets at the time of the call, so it has to run after the gaps are filled: {"a"} and
    // {"a", "a", "a"} then share the key "a,a,a". An explicit key takes precedence.
    auto cacheKeyOf = [&]() {
        if (!key.empty()) return key;
        std::string joined;
        for (size_t i = 0; i < assets.size(); ++i) joined += (i ? "," : "") + assets[i].value_or("null");
        return joined;
    };
    auto image = [&](size_t i) -> BitmapDataPtr {
        if (!assets[i]) return nullptr;
        BitmapDataPtr bmp = getBmp(*assets[i]);
        if (!bmp) TRACE("Button skin: no image \"" + *assets[i] + "\"");
        return bmp;
    };
    if (assets.size() <= 3) {
        assets.resize(3);
        // A missing highlight falls back to the normal image and a missing press to the highlight.
        // The order matters, as one image has to pass through both steps.
        if (!assets[1]) assets[1] = assets[0];
        if (!assets[2]) assets[2] = assets[1];
        const std::string cacheKey = cacheKeyOf();
        if (FlxG::bitmap && FlxG::bitmap->checkCache(cacheKey)) {
            loadGraphicsUpOverDown(cacheKey, false, cacheKey);
            return;
        }
        BitmapDataPtr stack = assembleButtonFrames(image(0), image(1), image(2));
        if (!stack) {
            TRACE("Button skin not built: no normal image in " + cacheKey);
            return;
        }
        loadGraphicsUpOverDown(stack, false, cacheKey);
    } else if (assets.size() <= 6) {
        assets.resize(6);
        if (!assets[4]) assets[4] = assets[3];
        if (!assets[5]) assets[5] = assets[4];
        const std::string cacheKey = cacheKeyOf();
        if (FlxG::bitmap && FlxG::bitmap->checkCache(cacheKey)) {
            loadGraphicsUpOverDown(cacheKey, true, cacheKey);
            return;
        }
        BitmapDataPtr normal = assembleButtonFrames(image(0), image(1), image(2));
        BitmapDataPtr toggledFrames = assembleButtonFrames(image(3), image(4), image(5));
        if (!normal || !toggledFrames) {
            TRACE("Button skin not built: a normal image is missing in " + cacheKey);
            return;
        }
        loadGraphicsUpOverDown(combineToggleBitmaps(normal, toggledFrames), true, cacheKey);
        normal->dispose();
        toggledFrames->dispose();
    }
}

template <class T>
void FlxUITypedButton<T>::resize(double w, double h) {
    doResize(w, h, true);
}

// Resizes the skin, the label and the position in that order. With redraw false the graphic is
// left alone and just the label and position are updated.
template <class T>
void FlxUITypedButton<T>::doResize(double w, double h, bool redraw) {
    const double oldW = this->get_width();
    const double oldH = this->get_height();
    double marginW = 0, marginH = 0;
    if (this->_spriteLabel) {
        // Margins are measured before anything changes, so the label keeps its distance: a 100
        // pixel button with a 90 pixel label, resized to 150, gets a 140 pixel label.
        marginW = oldW - this->_spriteLabel->get_width();
        marginH = oldH - this->_spriteLabel->get_height();
    }
    // Written as a negated test so that NaN takes the default along with zero and negative sizes.
    if (!(w > 0)) w = 80;
    if (!(h > 0)) h = 20;
    if (redraw) {
        // Three sources are possible: a recorded recipe is repainted, a button without a graphic
        // gets a new transparent stack, and anything else gets the default skin at the new size.
        if (_slice9_assets) {
            loadGraphicSlice9(_slice9_assets, pixels(w), pixels(h), _slice9_arrays, tile, resize_ratio,
                              has_toggle, _src_w, _src_h, _frame_indeces);
        } else if (_no_graphic) {
            // The row count matches the division in grabButtonFrame: 20 by 6 is 120, and 120 / 6
            // is 20 again.
            loadGraphicsUpOverDown(std::make_shared<platform::BitmapData>(
                pixels(w), stacked(pixels(h), has_toggle ? 6 : 3), true, 0u));
        } else {
            loadGraphicSlice9(std::nullopt, pixels(w), pixels(h), std::nullopt, tile);
        }
    }
    if (this->_spriteLabel && autoResizeLabel)
        if (auto* resizable = dynamic_cast<interfaces::IResizable*>(this->_spriteLabel.get()))
            resizable->resize(w - marginW, h - marginH);
    // Centering depends on the label's size, so it follows the label's resize.
    autoCenterLabel();
    if (resize_point) {
        // resize_point is the fraction of the button that stays put. At 0.5, growing from 80 to
        // 100 moves x by -10, so the centre does not move.
        this->set_x(this->x - (this->get_width() - oldW) * resize_point->get_x());
        this->set_y(this->y - (this->get_height() - oldH) * resize_point->get_y());
    }
}

// Copies colours, visibility and label placement but no graphic. Offsets are written into this
// button's own points, so the two buttons share none, and an offset missing on either side is
// skipped.
template <class T>
void FlxUITypedButton<T>::copyStyle(FlxUITypedButton& other) {
    up_color = other.up_color;
    over_color = other.over_color;
    down_color = other.down_color;
    up_toggle_color = other.up_toggle_color;
    over_toggle_color = other.over_toggle_color;
    down_toggle_color = other.down_toggle_color;
    up_visible = other.up_visible;
    over_visible = other.over_visible;
    down_visible = other.down_visible;
    up_toggle_visible = other.up_toggle_visible;
    over_toggle_visible = other.over_toggle_visible;
    down_toggle_visible = other.down_toggle_visible;
    if (_centerLabelOffset && other._centerLabelOffset)
        _centerLabelOffset->set(other._centerLabelOffset->get_x(), other._centerLabelOffset->get_y());
    for (size_t i = 0; i < other.labelOffsets.size() && i < this->labelOffsets.size(); ++i)
        if (other.labelOffsets[i] && this->labelOffsets[i])
            this->labelOffsets[i]->set(other.labelOffsets[i]->get_x(), other.labelOffsets[i]->get_y());
    // The list grows when needed but does not shrink, so extra alphas of this button keep their
    // values.
    if (this->labelAlphas.size() < other.labelAlphas.size())
        this->labelAlphas.resize(other.labelAlphas.size());
    for (size_t i = 0; i < other.labelAlphas.size(); ++i) this->labelAlphas[i] = other.labelAlphas[i];
}

// Takes over the other button's skin recipe and repaints it at the other's size. Without a recipe,
// it loads the other's graphic directly, using its width and height as the frame size.
template <class T>
void FlxUITypedButton<T>::copyGraphic(FlxUITypedButton& other) {
    _src_w = other._src_w;
    _src_h = other._src_h;
    _frame_indeces = U::copy_shallow_arr_i(other._frame_indeces);
    tile = other.tile;
    resize_ratio = other.resize_ratio;
    // The old point returns to the pool before a new one is fetched; the other button keeps its
    // own point.
    if (_centerLabelOffset) _centerLabelOffset->put();
    _centerLabelOffset = other._centerLabelOffset ? math::FlxPoint::get(other._centerLabelOffset->get_x(),
                                                                        other._centerLabelOffset->get_y())
                                                  : nullptr;
    _no_graphic = other._no_graphic;
    _slice9_arrays = other._slice9_arrays;
    _slice9_assets = other._slice9_assets;
    // Runs after the fields are copied, because resize reads them to repaint.
    if (_slice9_arrays && _slice9_assets)
        resize(other.get_width(), other.get_height());
    else if (other.graphic)
        this->loadGraphic(other.graphic, true, static_cast<int32_t>(other.get_width()),
                          static_cast<int32_t>(other.get_height()));
}

// The template bodies live in this source file, so another base class needs its own instantiation
// line here to link.
template class FlxUITypedButton<FlxSprite>;
template class FlxUITypedButton<FlxUIText>;

}  // namespace flixel::addons::ui
