/*
 * Finds and loads the engine's text, pictures, fonts and sounds by id. An optional provider can
 * answer existence, text and picture requests; where it is absent or leaves a function empty, the
 * content paths are used. Pictures loaded by id pass through the DecodedPictures store, which is
 * cleared whenever the provider changes. Fonts are registered with the platform before use, and
 * failed lookups give null, false or an empty optional.
 */
#include "engine/system/FlxAssets.h"

#include <cctype>

#include "engine/graphics/DecodedPictures.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/system/GraphicVirtualInput.h"
#include "platform/Error.h"
#include "platform/Trace.h"
#include "platform/assets/ContentPaths.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/media/SoundAssets.h"
#include "platform/text/Font.h"

namespace flixel::system {

std::string FlxAssets::FONT_DEFAULT = "Nokia Cellphone FC Small";
// The debugger face is registered under this exact string, so text that asks for it by name has to
// use the same spelling.
std::string FlxAssets::FONT_DEBUGGER = "Monsterrat";

namespace {
// A function-local static is built on first use, so other static initialisers may call this in any
// order. It returns a reference, which lets setting and clearing act on the one stored value.
std::optional<FlxAssets::Provider>& provider() {
    static std::optional<FlxAssets::Provider> p;
    return p;
}
}  // namespace

void FlxAssets::setProvider(Provider p) {
    provider() = std::move(p);
    // Kept pictures are looked up by id before the provider is asked. Without this, an id loaded
    // earlier would go on giving the former source's picture.
    graphics::DecodedPictures::clear();
}
void FlxAssets::clearProvider() {
    provider().reset();
    graphics::DecodedPictures::clear();
}

namespace {
// Registers the face once per change of the font registry, so a missing file is looked for (and
// logged) once rather than on every text made.
void registerFace(const char* id, const std::string& name, uint64_t& triedAt) {
    // Nothing is done when the face is already known or was tried at this font generation. If the
    // file is missing at generation 5, later calls return here until the generation changes.
    if (platform::Font::findByName(name) || triedAt == platform::Font::generation()) return;
    // Recorded before the lookup so that the missing-file return below also counts as a try.
    triedAt = platform::Font::generation();
    auto path = platform::ContentPaths::resolve(id);
    if (!path) {
        platform::ContentPaths::reportMissing(id);
        return;
    }
    platform::Font::registerFont(id, path->string(), name);
    // Read again because registering may itself move the generation on; the older value would then
    // allow another attempt.
    triedAt = platform::Font::generation();
}
}  // namespace

void FlxAssets::registerDefaultFonts() {
    // Each face has its own marker, so an attempt at one does not suppress the attempt at the
    // other.
    static uint64_t defaultTriedAt = 0;
    static uint64_t debuggerTriedAt = 0;
    registerFace(FONT_DEFAULT_ID, FONT_DEFAULT, defaultTriedAt);
    registerFace(FONT_DEBUGGER_ID, FONT_DEBUGGER, debuggerTriedAt);
    // The fallback changes only once the default face can be found, so a failed registration
    // leaves the previous fallback in place.
    if (platform::Font::fallbackName() != FONT_DEFAULT && platform::Font::findByName(FONT_DEFAULT))
        platform::Font::setFallbackName(FONT_DEFAULT);
}

bool FlxAssets::exists(const std::string& id) {
    // A provider's answer is final: when it says no, the content paths are not searched.
    if (provider() && provider()->exists) return provider()->exists(id);
    return platform::ContentPaths::resolve(id).has_value();
}

bool FlxAssets::existsFont(const std::string& id) {
    if (platform::Font::exists(id)) return true;
    const size_t dot = id.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = id.substr(dot + 1);
    // The cast to unsigned char matters because tolower is undefined for negative values other
    // than EOF. "fonts/A.TTF" gives "ttf" and matches.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return (ext == "ttf" || ext == "otf" || ext == "otb") && exists(id);
}

std::shared_ptr<platform::Font> FlxAssets::getFont(const std::string& id) {
    if (auto font = platform::Font::get(id)) return font;
    if (!existsFont(id)) return nullptr;
    auto file = platform::ContentPaths::resolve(id);
    // existsFont may have relied on the provider, which can confirm an id that has no file. Fonts
    // are registered from a file path, so the path is checked separately.
    if (!file) {
        platform::ContentPaths::reportMissing(id);
        return nullptr;
    }
    return platform::Font::registerFont(id, file->string());
}

std::optional<std::string> FlxAssets::getText(const std::string& id) {
    if (provider() && provider()->getText) return provider()->getText(id);
    // Checked ahead of the read so that a missing file is reported as missing, while a file that
    // exists but cannot be read is traced with its error.
    if (!platform::ContentPaths::resolve(id)) {
        platform::ContentPaths::reportMissing(id);
        return std::nullopt;
    }
    std::string error;
    auto text = platform::ContentPaths::readText(id, &error);
    if (!text) TRACE(id + ": " + error);
    return text;
}

FlxAssets::BitmapDataPtr FlxAssets::getBitmapData(const std::string& id) {
    if (auto kept = graphics::DecodedPictures::take(id)) return kept;
    BitmapDataPtr bitmap = detail::decodeAsset(id);
    // A failed decode is not kept, so the next request for the same id tries again.
    if (bitmap) {
        graphics::DecodedPictures::noteDecodedWhileWaiting();
        graphics::DecodedPictures::keep(id, bitmap);
    }
    return bitmap;
}

// Does the loading without touching the kept pictures; getBitmapData adds that step. A
// platform::Error from the file becomes a trace and null, but the provider's call lies outside the
// try, so its exceptions reach the caller.
FlxAssets::BitmapDataPtr detail::decodeAsset(const std::string& id) {
    if (provider() && provider()->getBitmapData) return provider()->getBitmapData(id);
    auto file = platform::ContentPaths::resolve(id);
    if (!file) {
        platform::ContentPaths::reportMissing(id);
        return nullptr;
    }
    try {
        return platform::BitmapData::fromFile(file->string());
    } catch (const platform::Error& e) {
        TRACE(id + ": " + e.what());
        return nullptr;
    }
}

FlxAssets::BitmapDataPtr FlxAssets::getBitmapFromClass(const graphics::FlxBitmapClass& cls) {
    return cls.make ? cls.make(0, 0) : nullptr;
}

std::shared_ptr<platform::Sound> FlxAssets::getSound(const std::string& id) {
    // The id is given without its extension: "sounds/beep" asks for "sounds/beep.ogg". The
    // provider is not consulted.
    return platform::SoundAssets::getSound(id + ".ogg");
}

// Acts on whichever alternative the asset holds: a bitmap is returned as it is, a class makes one,
// and a string is loaded as an id. A null class pointer gives null.
FlxAssets::BitmapDataPtr FlxAssets::resolveBitmapData(const graphics::FlxGraphicAsset& source) {
    if (auto b = std::get_if<BitmapDataPtr>(&source)) return *b;
    if (auto c = std::get_if<std::shared_ptr<graphics::FlxBitmapClass>>(&source))
        return *c ? getBitmapFromClass(**c) : nullptr;
    if (auto s = std::get_if<std::string>(&source)) return getBitmapData(*s);
    return nullptr;
}

// An explicit key wins. Otherwise a class gives its name and a string gives itself, while a bare
// bitmap has nothing to be named by and yields no key.
std::optional<std::string> FlxAssets::resolveKey(const graphics::FlxGraphicAsset& source,
                                                 const std::optional<std::string>& key) {
    if (key) return key;
    if (std::get_if<BitmapDataPtr>(&source)) return std::nullopt;
    if (auto c = std::get_if<std::shared_ptr<graphics::FlxBitmapClass>>(&source))
        return *c ? std::optional<std::string>((*c)->name) : std::nullopt;
    if (auto s = std::get_if<std::string>(&source)) return *s;
    return std::nullopt;
}

std::shared_ptr<graphics::frames::FlxAtlasFrames> FlxAssets::getVirtualInputFrames() {
    BitmapDataPtr bitmap = getBitmapFromClass(*GraphicVirtualInput::bitmapClass());
    if (!bitmap) return nullptr;
    auto graphic = graphics::FlxGraphic::fromBitmapData(bitmap);
    return graphics::frames::FlxAtlasFrames::fromSpriteSheetPacker(graphic, VirtualInputData::text());
}

void FlxAssets::drawLogo(platform::Graphics& graphics) {
    struct Poly {
        uint32_t color;
        std::vector<std::pair<double, double>> points;
    };
    // Points lie on a 100 by 100 square and are not scaled here. Each outline repeats its first
    // point at the end, as {0, 0} does in the second shape, so the lines close it.
    static const Poly polys[] = {
        {0x00B922,
         {{50, 13}, {51, 13}, {87, 50}, {87, 51}, {51, 87}, {50, 87}, {13, 51}, {13, 50}, {50, 13}}},
        {0xFFC132, {{0, 0}, {25, 0}, {50, 13}, {13, 50}, {0, 25}, {0, 0}}},
        {0xF5274E, {{100, 0}, {75, 0}, {51, 13}, {87, 50}, {100, 25}, {100, 0}}},
        {0x3641FF, {{0, 100}, {25, 100}, {50, 87}, {13, 51}, {0, 75}, {0, 100}}},
        {0x04CDFB, {{100, 100}, {75, 100}, {51, 87}, {87, 51}, {100, 75}, {100, 100}}},
    };
    for (const auto& p : polys) {
        graphics.beginFill(p.color);
        // Reads the first point unchecked, so every shape in the table needs at least one. The
        // loop starts at 1 because this point is already the pen position.
        graphics.moveTo(p.points[0].first, p.points[0].second);
        for (size_t i = 1; i < p.points.size(); ++i) graphics.lineTo(p.points[i].first, p.points[i].second);
        graphics.endFill();
    }
}

}  // namespace flixel::system
