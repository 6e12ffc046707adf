#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

namespace text {
class GlyphAtlas;
}

// A font face registered under an asset id and a family name. Text formats name fonts by family
// name (`fontName`); the asset layer answers `getFont(id).fontName` from here.
//
// Faces are read with FreeType: outline faces (TTF, OTF) at any size, bitmap-strike faces (OTB)
// at their nearest strike. Glyphs are rasterised once per face and pixel size into a glyph atlas
// that every text field shares. A family may hold a regular, bold, italic and bold italic face;
// a style that has no face of its own is synthesised from the regular one.
//
// A name that matches no registered family renders in the fallback family (one log line per
// name; device names beginning with "_", such as "_sans", fall back silently). The first family registered is
// the fallback until setFallbackName chooses another.
class Font {
public:
    enum class Style { REGULAR, BOLD, ITALIC, BOLD_ITALIC };

    std::string id;        // the asset id it was registered under
    std::string fontName;  // the family name text formats use
    Style fontStyle = Style::REGULAR;
    bool bitmapStrikes = false;  // a face with bitmap strikes and no outlines

    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    // Reads the file and registers it. An empty fontName takes the face's own family name. A file
    // that is missing, too large or not a font is refused with a log line and gives nullptr.
    // Registering the same id again replaces the earlier face.
    static std::shared_ptr<Font> registerFont(const std::string& id, const std::string& path,
                                              const std::string& fontName = "");
    static std::shared_ptr<Font> registerFontBytes(const std::string& id, std::vector<uint8_t> bytes,
                                                   const std::string& fontName = "");
    static bool exists(const std::string& id);
    // By asset id; nullptr when no font is registered under it.
    static std::shared_ptr<Font> get(const std::string& id);
    // The face of a family for a style: the exact style, else the family's regular face (or any
    // face of the family); nullptr when no family has that name.
    static std::shared_ptr<Font> findByName(const std::string& fontName, bool bold = false,
                                            bool italic = false);
    // Like findByName, but also takes a font's asset id, and an unknown name falls back to the
    // fallback family (logged once per name); nullptr only while no font is registered at all.
    static std::shared_ptr<Font> resolve(const std::string& fontName, bool bold = false, bool italic = false);
    static void setFallbackName(const std::string& fontName);
    static const std::string& fallbackName();
    static std::vector<std::shared_ptr<Font>> enumerateFonts();
    // Changes whenever the set of registered fonts changes, so text fields re-resolve names.
    static uint64_t generation();
    // Forgets every registered font (faces stay alive while text fields still hold them).
    static void reset();

    // Files larger than this are refused.
    static constexpr size_t kMaxFileBytes = size_t(64) << 20;

    bool isBold() const { return fontStyle == Style::BOLD || fontStyle == Style::BOLD_ITALIC; }
    bool isItalic() const { return fontStyle == Style::ITALIC || fontStyle == Style::BOLD_ITALIC; }

    // The atlas of this face at a pixel size (clamped to 1..512), with bold or slant synthesised
    // when asked. Owned by the font; lives as long as it.
    text::GlyphAtlas& atlas(int32_t pixelSize, bool synthBold = false, bool synthItalic = false);

    struct Face;

private:
    friend class text::GlyphAtlas;
    Font() = default;
    std::unique_ptr<Face> face_;
    std::vector<std::unique_ptr<text::GlyphAtlas>> atlases_;
};

}  // namespace platform
