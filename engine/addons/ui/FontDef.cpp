/*
 * Describes a font by name, file, text format and border, and carries that description between
 * XML, text fields and engine text objects. The file name and the bold and italic flags are
 * linked: setting a style rewrites the style letter at the end of the file name through
 * fixFontName. Looking up a name with fromStr goes through the same step. The copy functions build
 * a definition from existing text, and the apply functions write one back.
 */
#include "engine/addons/ui/FontDef.h"

#include "engine/addons/ui/FlxUI.h"
#include "engine/addons/ui/FontFixer.h"
#include "engine/addons/ui/U.h"
#include "engine/addons/ui/UText.h"
#include "engine/system/FlxAssets.h"
#include "engine/text/FlxText.h"
#include "platform/Number.h"
#include "platform/text/TextField.h"

namespace flixel::addons::ui {

using platform::TextFormat;
using platform::TextFormatAlign;

// The order sets the preference: when both files exist for a name, the ".ttf" one is found first.
const std::vector<std::string> FontDef::EXTENSIONS = {".ttf", ".otf"};

// A missing format becomes an empty one and a missing border a NONE border, so applyFlx can read
// the border without a null check.
FontDef::FontDef(const std::string& name_, const std::string& extension_, const std::string& file_,
                 const std::optional<TextFormat>& format_, BorderDefPtr border_)
    : name(name_),
      extension(extension_),
      file(file_),
      format(format_.value_or(TextFormat())),
      border(border_ ? std::move(border_)
                     : std::make_shared<BorderDef>(flixel::text::FlxTextBorderStyle::NONE, 0u)) {}

// format.size is the real source and _size a copy refreshed on each read, so a size written
// straight into format is still seen. An unset size reads as 0.
int32_t FontDef::get_size() const {
    _size = format.size ? platform::toInt32(*format.size) : 0;
    return _size;
}

int32_t FontDef::set_size(int32_t value) {
    format.size = value;
    _size = value;
    return value;
}

// The border is cloned as well, so the copy does not hold the same border object. A size that was
// unset becomes 0 in the copy.
FontDefPtr FontDef::clone() const {
    auto copy = std::make_shared<FontDef>(name, extension, file, format, border ? border->clone() : nullptr);
    copy->set_size(get_size());
    return copy;
}

platform::TextField& FontDef::applyTxt(platform::TextField& textField) const {
    textField.setTextFormat(format);
    return textField;
}

namespace {

// Null stays null, leaving the alignment unspecified, while values without a case of their own
// count as "left".
std::optional<std::string> alignWord(const std::optional<TextFormatAlign>& align) {
    if (!align) return std::nullopt;
    switch (*align) {
        case TextFormatAlign::CENTER:
            return "center";
        case TextFormatAlign::JUSTIFY:
            return "justify";
        case TextFormatAlign::RIGHT:
            return "right";
        default:
            return "left";
    }
}

}  // namespace

// Translates the definition into setFormat arguments: an empty file becomes a null font, a missing
// size 0 and a missing colour opaque white.
flixel::text::FlxText& FontDef::applyFlx(flixel::text::FlxText& flxText) const {
    const std::optional<std::string> font = file.empty() ? std::nullopt : std::optional<std::string>(file);
    const int32_t size = format.size ? platform::toInt32(*format.size) : 0;
    const util::FlxColor color = format.color ? util::FlxColor(*format.color) : util::FlxColor(0xFFFFFFFFu);
    flxText.setFormat(font, size, color, alignWord(format.align), border->style, border->color);
    // Leading and letter spacing are not among the setFormat arguments, so they are applied
    // separately afterwards. The format used carries just these two, with font, size and colour
    // left unset.
    if ((format.leading || format.letterSpacing) && flxText.textField) {
        TextFormat spacing;
        spacing.leading = format.leading;
        spacing.letterSpacing = format.letterSpacing;
        flxText.textField->set_defaultTextFormat(spacing);
    }
    return flxText;
}

void FontDef::apply(platform::TextField* textField, flixel::text::FlxText* flxText) const {
    if (textField) applyTxt(*textField);
    if (flxText) applyFlx(*flxText);
}

// Finds the font file for a name and takes the style from its last letter. If "arial.ttf" exists,
// the text "arial" sets name to "arial" and file to "arial.ttf". If nothing matches, name keeps
// its value.
void FontDef::fromStr(const std::string& str, int32_t recursion) {
    // Stops the self-calls below: depths 0 to 3 do work and a deeper one returns at once.
    if (recursion > 3) return;
    std::string s = FontFixer::fix(str);
    const std::string style = getFontStyle(s);
    setFontStyle(style);
    std::string found;
    for (const std::string& ext : EXTENSIONS) {
        if (strings::contains(s, ext) && system::FlxAssets::existsFont(s)) {
            name = s;
            file = s;
            found = ext;
            break;
        }
    }
    if (found.empty()) {
        for (const std::string& ext : EXTENSIONS) {
            if (system::FlxAssets::existsFont(s + ext)) {
                found = ext;
                name = s;
                file = s + ext;
                break;
            }
        }
        // Applied a second time because file may just have been replaced, and setFontStyle also
        // rewrites the letter in the file name.
        setFontStyle(style);
        return;
    }
    // The text named a font file: follow its name without the extension.
    s = stripFontExtensions(s);
    if (getFontStyle(s).empty())
        fromStr(s, recursion + 1);
    else
        fromStr(s.substr(s.size() - 1), recursion + 1);
}

// Rebuilds the file name to match the format flags, with "b" for bold, "i" for italic and "z" for
// both. For "verab.ttf" with both flags set, the old "b" is dropped and the result is "veraz.ttf".
void FontDef::fixFontName() {
    const std::string style = getFontStyle(file);
    const std::string ext = getFontExtension(file);
    std::string base = stripFontExtensions(file);
    if (!style.empty() && !base.empty()) base.pop_back();
    const bool bold = format.bold.value_or(false);
    const bool italic = format.italic.value_or(false);
    const char* letter = bold && italic ? "z" : bold ? "b" : italic ? "i" : "";
    file = base + letter + ext;
}

void FontDef::setFontStyle(const std::string& str) {
    // Not the table of font paths: "all" and "both" count here, "boldi", "ibold" and
    // "italic-bold" do not.
    static const std::pair<const char*, std::pair<bool, bool>> kStyles[] = {
        {"b", {true, false}},   {"bold", {true, false}},       {"all", {true, true}},
        {"bi", {true, true}},   {"bold-italic", {true, true}}, {"bolditalic", {true, true}},
        {"both", {true, true}}, {"ib", {true, true}},          {"italicbold", {true, true}},
        {"z", {true, true}},    {"i", {false, true}},          {"italic", {false, true}},
    };
    // Matching ignores case. A word not in the table, including an empty one, clears both flags,
    // and the file name is adjusted in every case.
    const std::string word = strings::lower(str);
    std::pair<bool, bool> flags{false, false};
    for (const auto& [w, f] : kStyles)
        if (word == w) flags = f;
    format.bold = flags.first;
    format.italic = flags.second;
    fixFontName();
}

namespace {

std::string formatText(const TextFormat& f) {
    auto num = [](const std::optional<double>& v) {
        return v ? platform::formatFloat(*v) : std::string("null");
    };
    auto flag = [](const std::optional<bool>& v) { return v ? std::string(*v ? "true" : "false") : "null"; };
    return "(font: " + f.font.value_or("null") + ", size: " + num(f.size) + ", color: " +
           (f.color ? platform::formatInt(static_cast<int64_t>(*f.color)) : std::string("null")) +
           ", bold: " + flag(f.bold) + ", italic: " + flag(f.italic) + ", align: " +
           (f.align ? platform::formatInt(static_cast<int32_t>(*f.align)) : std::string("null")) + ")";
}

}  // namespace

std::string FontDef::toString() const {
    return "{name:" + name + ",size:" + platform::formatInt(get_size()) + ",file:" + file +
           ",extension:" + extension + ",format:" + formatText(format) +
           ",border:" + (border ? border->toString() : "null") + "}";
}

// Removes the extensions wherever they occur in the text, not just at its end.
std::string FontDef::stripFontExtensions(const std::string& str) {
    std::string s = str;
    for (const std::string& ext : EXTENSIONS) s = strings::replaceAll(s, ext, "");
    return s;
}

std::string FontDef::getFontExtension(const std::string& str) {
    for (const std::string& ext : EXTENSIONS)
        if (strings::contains(str, ext)) return ext;
    return "";
}

// Returns the last letter before the extension, in lower case, if it is b, i or z: "VeraB.ttf"
// gives "b". Other endings and empty names give an empty string.
std::string FontDef::getFontStyle(const std::string& str) {
    const std::string s = stripFontExtensions(str);
    if (s.empty()) return "";
    const char c = strings::lower(s.substr(s.size() - 1))[0];
    return c == 'b' || c == 'i' || c == 'z' ? std::string(1, c) : "";
}

// Reads face, style, size, colour, alignment and border from attributes. Size starts from 8 and
// colour from white when absent, and an unknown alignment counts as left.
FontDefPtr FontDef::fromXML(const Xml& data) {
    const std::string face = U::xml_str(data, "font");
    const std::string style = U::xml_str(data, "style");
    const std::string fontFile = face.empty() ? "" : FlxUI::font(face, style);
    const int32_t size = FlxUI::fontSize(fontFile, U::xml_i(data, "size", 8));
    const util::FlxColor color = *U::xml_color(data, "color", true, util::FlxColor(0xFFFFFFFFu));
    const std::string align = U::xml_str(data, "align", true);
    TextFormatAlign a = TextFormatAlign::LEFT;
    if (align == "center")
        a = TextFormatAlign::CENTER;
    else if (align == "justify")
        a = TextFormatAlign::JUSTIFY;
    else if (align == "right")
        a = TextFormatAlign::RIGHT;

    auto def = std::make_shared<FontDef>(face, ".ttf", fontFile);
    def->format.color = static_cast<uint32_t>(static_cast<int32_t>(color));
    def->format.size = size;
    def->format.align = a;
    def->set_size(size);
    // Runs after the file has been set by the constructor, because it rewrites the style letter in
    // that name.
    def->setFontStyle(style);
    def->border = BorderDef::fromXML(data);
    return def;
}

FontDefPtr FontDef::copyFromTextField(const platform::TextField& textField) {
    const TextFormat source = textField.get_defaultTextFormat();
    auto def = std::make_shared<FontDef>("");
    // Comes before the copying below, since fromStr sets bold and italic from the font name and
    // would otherwise overwrite the field's own flags.
    def->fromStr(source.font.value_or(""));
    TextFormat& f = def->format;
    f.font = source.font;
    f.size = source.size;
    f.color = source.color;
    f.bold = source.bold;
    f.italic = source.italic;
    f.underline = source.underline;
    f.url = source.url;
    f.letterSpacing = source.letterSpacing;
    f.leading = source.leading;
    f.target = source.target;
    f.align = source.align;
    return def;
}

FontDefPtr FontDef::copyFromFlxText(const flixel::text::FlxText& flxText) {
    FontDefPtr def =
        flxText.textField ? copyFromTextField(*flxText.textField) : std::make_shared<FontDef>("");
    // Looks up the font again from the text object itself, so here the flags derived from its name
    // replace those copied from the text field.
    def->fromStr(flxText.get_font());
    def->border->style = flxText.borderStyle;
    def->border->color = flxText.borderColor;
    def->border->quality = flxText.borderQuality;
    def->border->size = flxText.borderSize;
    return def;
}

}  // namespace flixel::addons::ui
