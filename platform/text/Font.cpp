/*
 * Reads font files into FreeType faces and keeps them in one process-wide registry, searched by
 * asset id or by family name and style. Registration from a path loads the bytes and hands them to
 * registration from memory, which opens the face, fills in the Font and lists it. Lookups narrow
 * from an exact family and style towards the fallback family. Registering, resetting and choosing
 * a fallback each raise a generation number, by which text fields notice that names resolved
 * earlier may be stale. A font also builds and owns its glyph atlases.
 */
#include "platform/text/Font.h"

#include <ft2build.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <mutex>
#include <set>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include "platform/Trace.h"
#include "platform/text/FontFace.h"
#include "platform/text/GlyphAtlas.h"

namespace platform {

namespace {

struct Registry {
    std::vector<std::shared_ptr<Font>> fonts;  // in order of registration
    std::string fallback;
    std::set<std::string> warnedNames;
    uint64_t generation = 1;
};

Registry& registry() {
    static Registry r;
    return r;
}

Font::Style styleOf(bool bold, bool italic) {
    if (bold && italic) return Font::Style::BOLD_ITALIC;
    if (bold) return Font::Style::BOLD;
    if (italic) return Font::Style::ITALIC;
    return Font::Style::REGULAR;
}

}  // namespace

namespace text {

// A failed start is remembered too: later calls keep returning nullptr, and registration is
// refused.
FT_Library freeType() {
    // One library for the process; FreeType libraries are not freed before exit.
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
        return lib;
    }();
    return library;
}

}  // namespace text

// Defined here, where Face and GlyphAtlas are complete types, as the unique_ptr members need. The
// atlases are destroyed before the face, being declared after it.
Font::~Font() = default;

std::shared_ptr<Font> Font::registerFont(const std::string& id, const std::string& path,
                                         const std::string& name) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        TRACE("Font \"" + id + "\": could not open \"" + path + "\"");
        return nullptr;
    }
    // The file was opened at its end, so the position is its size; a failed tellg gives -1, which
    // the check below also refuses.
    std::streamoff size = in.tellg();
    if (size < 0 || static_cast<uint64_t>(size) > kMaxFileBytes) {
        TRACE("Font \"" + id + "\": \"" + path + "\" is too large to be a font");
        return nullptr;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    if (!in) {
        TRACE("Font \"" + id + "\": could not read \"" + path + "\"");
        return nullptr;
    }
    return registerFontBytes(id, std::move(bytes), name);
}

std::shared_ptr<Font> Font::registerFontBytes(const std::string& id, std::vector<uint8_t> bytes,
                                              const std::string& name) {
    if (bytes.size() > kMaxFileBytes) {
        TRACE("Font \"" + id + "\": too large to be a font");
        return nullptr;
    }
    FT_Library lib = text::freeType();
    if (!lib) {
        TRACE("Font \"" + id + "\": FreeType could not start");
        return nullptr;
    }
    auto face = std::make_unique<Face>();
    face->bytes = std::move(bytes);
    FT_Face ft = nullptr;
    if (face->bytes.empty() ||
        FT_New_Memory_Face(lib, face->bytes.data(), static_cast<FT_Long>(face->bytes.size()), 0, &ft) != 0 ||
        !ft) {
        TRACE("Font \"" + id + "\": not a font file FreeType can read");
        return nullptr;
    }
    face->ft = ft;
    const bool scalable = FT_IS_SCALABLE(ft);
    if (!scalable && ft->num_fixed_sizes <= 0) {
        TRACE("Font \"" + id + "\": the face has neither outlines nor bitmap strikes");
        return nullptr;
    }
    // Without a Unicode charmap the face's first one is used, so FT_Get_Char_Index still has a
    // table to search.
    if (FT_Select_Charmap(ft, FT_ENCODING_UNICODE) != 0 && ft->num_charmaps > 0)
        FT_Set_Charmap(ft, ft->charmaps[0]);

    std::shared_ptr<Font> font(new Font());
    font->id = id;
    font->fontName = !name.empty() ? name : (ft->family_name ? std::string(ft->family_name) : id);
    font->fontStyle =
        styleOf((ft->style_flags & FT_STYLE_FLAG_BOLD) != 0, (ft->style_flags & FT_STYLE_FLAG_ITALIC) != 0);
    font->bitmapStrikes = !scalable;
    font->face_ = std::move(face);

    Registry& r = registry();
    // Replacing an id moves the font to the end of the list, which matters where findByName takes
    // the first match.
    r.fonts.erase(std::remove_if(r.fonts.begin(), r.fonts.end(), [&](const auto& f) { return f->id == id; }),
                  r.fonts.end());
    r.fonts.push_back(font);
    if (r.fallback.empty()) r.fallback = font->fontName;
    // Dropping the old warning lets the name be logged again if this font is later replaced by one
    // of another family.
    r.warnedNames.erase(font->fontName);
    ++r.generation;
    return font;
}

bool Font::exists(const std::string& id) {
    return get(id) != nullptr;
}

std::shared_ptr<Font> Font::get(const std::string& id) {
    for (const auto& f : registry().fonts)
        if (f->id == id) return f;
    return nullptr;
}

// Asked for bold in a family that holds only italic and regular, in that order, this returns
// regular; with italic alone it returns italic.
std::shared_ptr<Font> Font::findByName(const std::string& name, bool bold, bool italic) {
    const Style want = styleOf(bold, italic);
    std::shared_ptr<Font> regular, any;
    for (const auto& f : registry().fonts) {
        if (f->fontName != name) continue;
        if (f->fontStyle == want) return f;
        if (f->fontStyle == Style::REGULAR && !regular) regular = f;
        if (!any) any = f;
    }
    return regular ? regular : any;
}

std::shared_ptr<Font> Font::resolve(const std::string& name, bool bold, bool italic) {
    if (auto f = findByName(name, bold, italic)) return f;
    // Text formats may name an embedded font by its asset id ("assets/fonts/vcr.ttf").
    if (auto f = get(name)) return findByName(f->fontName, bold, italic);
    Registry& r = registry();
    // Checked before the warning, so a name asked for too early can still be logged once fonts
    // exist.
    if (r.fonts.empty()) return nullptr;
    if (!(name.size() > 1 && name[0] == '_') && r.warnedNames.insert(name).second)
        TRACE("Font \"" + name + "\" is not registered; drawing it in \"" + r.fallback + "\"");
    if (auto f = findByName(r.fallback, bold, italic)) return f;
    // Reached when the fallback name matches no family, for example after setFallbackName with an
    // unregistered name.
    return r.fonts.front();
}

void Font::setFallbackName(const std::string& name) {
    registry().fallback = name;
    ++registry().generation;
}

uint64_t Font::generation() {
    return registry().generation;
}

const std::string& Font::fallbackName() {
    return registry().fallback;
}

std::vector<std::shared_ptr<Font>> Font::enumerateFonts() {
    return registry().fonts;
}

void Font::reset() {
    Registry& r = registry();
    r.fonts.clear();
    r.fallback.clear();
    r.warnedNames.clear();
    ++r.generation;
}

text::GlyphAtlas& Font::atlas(int32_t pixelSize, bool synthBold, bool synthItalic) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    // Text fields keep raw pointers to atlases. Each atlas sits behind its own unique_ptr, so
    // growing the vector does not move it.
    for (const auto& a : atlases_)
        if (a->pixelSize() == pixelSize && a->synthBold() == synthBold && a->synthItalic() == synthItalic)
            return *a;
    atlases_.push_back(std::make_unique<text::GlyphAtlas>(*this, pixelSize, synthBold, synthItalic));
    return *atlases_.back();
}

Font::Face::~Face() {
    // Sizes go first, because FT_Done_Face also frees the sizes still attached to the face. The
    // bytes member outlives this body, as FreeType needs.
    for (FT_Size s : sizes) FT_Done_Size(s);
    if (ft) FT_Done_Face(ft);
}

}  // namespace platform
