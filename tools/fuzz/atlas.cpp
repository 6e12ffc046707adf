// The five atlas readers, each over the input as its description of a 64 x 64 picture. A read
// gives frames with sensible rectangles or an error, and a failed read leaves nothing in the
// graphics cache.
#include <cmath>
#include <string>

#include "engine/core/FlxG.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/Error.h"
#include "platform/display/BitmapData.h"
#include "tools/fuzz/FuzzTarget.h"

using flixel::FlxG;
using flixel::graphics::frames::FlxAtlasFrames;

namespace {

using Reader = std::shared_ptr<FlxAtlasFrames> (*)(const std::shared_ptr<platform::BitmapData>&,
                                                   const std::string&);

// The lambdas give every reader one signature, so the loop below can treat them alike. The JSON
// reader takes a Dynamic, so there the text is wrapped as a string value and not parsed first.
const Reader kReaders[] = {
    [](const auto& b, const std::string& d) { return FlxAtlasFrames::fromSparrow(b, d); },
    [](const auto& b, const std::string& d) { return FlxAtlasFrames::fromSpriteSheetPacker(b, d); },
    [](const auto& b, const std::string& d) {
        return FlxAtlasFrames::fromTexturePackerJson(b, platform::Dynamic(d));
    },
    [](const auto& b, const std::string& d) { return FlxAtlasFrames::fromTexturePackerXml(b, d); },
    [](const auto& b, const std::string& d) { return FlxAtlasFrames::fromLibGdx(b, d); },
};

// Descriptions are the input's text: no asset of that name exists.
const bool kSetUp = [] {
    FlxG::renderTile = true;
    FlxG::renderBlit = false;
    // The three callbacks answer that no asset exists, that there is no text and that there is no
    // bitmap, so an input that happens to look like a path finds no file behind it.
    flixel::system::FlxAssets::setProvider(
        {[](const std::string&) { return false; },
         [](const std::string&) { return std::optional<std::string>(); },
         [](const std::string&) { return flixel::system::FlxAssets::BitmapDataPtr(); }});
    return true;
}();

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)kSetUp;
    const std::string description(reinterpret_cast<const char*>(data), size);
    for (const Reader read : kReaders) {
        // A new bitmap for each reader: if the cache knows it after a failure, this very read put
        // it there.
        auto bitmap = std::make_shared<platform::BitmapData>(64, 64, true, 0xFFFFFFFFu);
        try {
            auto frames = read(bitmap, description);
            if (frames) {
                for (const auto& f : frames->frames) {
                    const auto& r = f->get_frame();
                    // A missing rectangle counts as broken, an empty one does not. The finite
                    // checks are needed besides the sign checks, because NaN < 0 is false.
                    if (!r || !std::isfinite(r->x) || !std::isfinite(r->y) || !std::isfinite(r->width) ||
                        !std::isfinite(r->height) || r->width < 0 || r->height < 0)
                        fuzz::fail("a frame with a broken rectangle");
                }
            }
        } catch (const platform::Error&) {
            // Looks for this bitmap and also for any other graphic. The size can be expected to be
            // 0 because the cache is reset after every reader.
            if (!FlxG::bitmap->findKeyForBitmap(bitmap).empty() || FlxG::bitmap->size() != 0)
                fuzz::fail("a failed read left a graphic in the cache");
        }
        // Runs after success and failure alike, so frames cached by one reader do not count
        // against the next.
        FlxG::bitmap->reset();
    }
    return 0;
}
