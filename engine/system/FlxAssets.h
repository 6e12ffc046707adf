#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/graphics/FlxGraphic.h"

namespace platform {
class BitmapData;
class Graphics;
class Sound;
class Font;
}  // namespace platform

namespace flixel::graphics::frames {
class FlxAtlasFrames;
}

namespace flixel::system {

// Static helpers that turn graphic sources into bitmaps or keys, fetch assets by key and draw
// the engine logo.
//
// Without a provider, asset keys resolve through platform::ContentPaths (regular files inside the
// content root only; a missing key is logged once). The asset libraries, or a test, may install a
// provider that takes the lookups over.
class FlxAssets {
public:
    using BitmapDataPtr = std::shared_ptr<platform::BitmapData>;

    static std::string FONT_DEFAULT;
    static std::string FONT_DEBUGGER;
    // The assets behind FONT_DEFAULT and FONT_DEBUGGER.
    static constexpr const char* FONT_DEFAULT_ID = "flixel/fonts/default.ttf";
    static constexpr const char* FONT_DEBUGGER_ID = "flixel/fonts/debugger.ttf";
    // Registers the engine's default font under FONT_DEFAULT and the debugger's under
    // FONT_DEBUGGER (each unless a font of that name is registered already) and makes the default
    // the face for font names nobody registered. Text sprites and debugger text fields call it; a
    // missing file is logged once.
    static void registerDefaultFonts();

    struct Provider {
        std::function<bool(const std::string& id)> exists;
        std::function<std::optional<std::string>(const std::string& id)> getText;
        std::function<BitmapDataPtr(const std::string& id)> getBitmapData;
    };
    static void setProvider(Provider provider);
    static void clearProvider();

    static bool exists(const std::string& id);
    // A font asset: a font registered under the id, or a ".ttf", ".otf" or ".otb" file the assets
    // hold. getFont registers such a file under its id (with the face's own family name) on first
    // use; null when there is none or it is not a font.
    static bool existsFont(const std::string& id);
    static std::shared_ptr<platform::Font> getFont(const std::string& id);
    static std::optional<std::string> getText(const std::string& id);
    // Null for a missing asset; an image that does not decode is logged and gives null. Each call
    // gives a picture of the caller's own; one decoded before and let go unchanged is handed out
    // again instead of decoding the file (graphics::DecodedPictures).
    static BitmapDataPtr getBitmapData(const std::string& id);
    static BitmapDataPtr getBitmapFromClass(const graphics::FlxBitmapClass& cls);
    static std::shared_ptr<platform::Sound> getSound(const std::string& id);
    static BitmapDataPtr resolveBitmapData(const graphics::FlxGraphicAsset& source);
    static std::optional<std::string> resolveKey(const graphics::FlxGraphicAsset& source,
                                                 const std::optional<std::string>& key = std::nullopt);
    // The frames of the built-in on-screen input sheet, named by its packer description; null when
    // the picture is missing.
    static std::shared_ptr<graphics::frames::FlxAtlasFrames> getVirtualInputFrames();
    static void drawLogo(platform::Graphics& graphics);
};

namespace detail {
// The provider's or the content resolver's picture for the id, decoded now; safe on worker
// threads while the main thread waits (DecodedPictures::prefetch).
FlxAssets::BitmapDataPtr decodeAsset(const std::string& id);
}  // namespace detail

}  // namespace flixel::system
