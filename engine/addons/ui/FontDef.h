#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/addons/ui/BorderDef.h"
#include "engine/addons/ui/Xml.h"
#include "platform/text/TextFormat.h"

namespace platform {
class TextField;
}

namespace flixel::text {
class FlxText;
}

namespace flixel::addons::ui {

class FontDef;
using FontDefPtr = std::shared_ptr<FontDef>;

// A font definition: a face name, the font file it resolves to, a text format and a border.
// Font files are named base + style letter ("b" bold, "i" italic, "z" both, none for regular) +
// extension; the file follows the bold and italic flags of the format.
class FontDef {
public:
    // The known font extensions, in the order they are tried.
    static const std::vector<std::string> EXTENSIONS;

    std::string name;
    std::string extension;
    std::string file;  // empty: the text sprite's default font
    platform::TextFormat format;
    BorderDefPtr border;  // never null

    explicit FontDef(const std::string& name, const std::string& extension = ".ttf",
                     const std::string& file = "",
                     const std::optional<platform::TextFormat>& format = std::nullopt,
                     BorderDefPtr border = nullptr);

    // The format's size truncated (0 while unset).
    int32_t get_size() const;
    int32_t set_size(int32_t value);

    FontDefPtr clone() const;
    platform::TextField& applyTxt(platform::TextField& textField) const;
    flixel::text::FlxText& applyFlx(flixel::text::FlxText& flxText) const;
    void apply(platform::TextField* textField = nullptr, flixel::text::FlxText* flxText = nullptr) const;
    // Takes name, file and style from a font name or file, following style letters down to at
    // most four nested look-ups.
    void fromStr(const std::string& str, int32_t recursion = 0);
    void fixFontName();
    void setFontStyle(const std::string& str);
    std::string toString() const;

    static std::string stripFontExtensions(const std::string& str);
    static std::string getFontExtension(const std::string& str);
    static std::string getFontStyle(const std::string& str);
    // From "font", "style", "size", "color", "align" and the border attributes; a "color" that is
    // no colour raises "U.parseHex() unable to parse hex String <text>".
    static FontDefPtr fromXML(const Xml& data);
    static FontDefPtr copyFromTextField(const platform::TextField& textField);
    static FontDefPtr copyFromFlxText(const flixel::text::FlxText& flxText);

private:
    mutable int32_t _size = 0;  // refreshed by every read of the size
};

}  // namespace flixel::addons::ui
