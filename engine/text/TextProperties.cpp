/*
 * Registers the text classes with the reflection registry, so that their members can be read,
 * written and called by name. FlxText's writable properties are bound to its setters, which keep
 * the rendered text in step, while the marker pairs and range formats are plain data and are bound
 * to their fields directly. The size property is the one with an extra check in between.
 */
#include <optional>
#include <string>

#include "engine/core/FlxSprite.h"
#include "engine/graphics/atlas/FlxAtlas.h"
#include "engine/graphics/frames/FlxFramesCollection.h"
#include "engine/reflect/Registry.h"
#include "engine/text/FlxText.h"
#include "engine/text/FlxTextAlign.h"
#include "engine/text/FlxTextFormat.h"
#include "platform/Error.h"

namespace flixel::reflect {

namespace {

// A font size by name past this would lay out and draw glyphs of a size no screen shows, each
// write taking seconds; it is refused.
constexpr int32_t kLargestSizeByName = 1024;

// Refuses a size before set_size runs, so a refused write leaves the text as it was. Both bounds
// are allowed: 0 and 1024 pass, -1 and 1025 throw.
int32_t setSizeByName(text::FlxText& t, int32_t size) {
    if (size < 0 || size > kLargestSizeByName)
        throw platform::Error("a text size of " + std::to_string(size) + " is outside 0 to " +
                              std::to_string(kLargestSizeByName));
    return t.set_size(size);
}

}  // namespace

// Text fields and their format markers.
void registerTextFields() {
    // Every write goes through the setter, so a change by name raises the rebuild flag too.
    using text::FlxText;
    // A pointer to a method does not carry its C++ default arguments, so defaults() repeats them
    // here and has to change along with the declaration in FlxText. The values fill the last
    // parameters: for setBorderStyle, 0, 1, 1 stand for colour, size and quality, and the style
    // must be given.
    define<FlxText>("flixel.text.FlxText")
        .extends<FlxSprite>()
        .property("text", &FlxText::text, &FlxText::set_text)
        .property("size", &FlxText::get_size, [](FlxText& t, int32_t v) { setSizeByName(t, v); })
        .property("font", &FlxText::get_font, &FlxText::set_font)
        .readOnly("embedded", &FlxText::get_embedded)
        .property("systemFont", &FlxText::get_systemFont, &FlxText::set_systemFont)
        .property("bold", &FlxText::get_bold, &FlxText::set_bold)
        .property("italic", &FlxText::get_italic, &FlxText::set_italic)
        .property("wordWrap", &FlxText::get_wordWrap, &FlxText::set_wordWrap)
        .property("alignment", &FlxText::get_alignment, &FlxText::set_alignment)
        .property("borderStyle", &FlxText::borderStyle, &FlxText::set_borderStyle)
        .property("borderColor", &FlxText::borderColor, &FlxText::set_borderColor)
        .property("borderSize", &FlxText::borderSize, &FlxText::set_borderSize)
        .property("borderQuality", &FlxText::borderQuality, &FlxText::set_borderQuality)
        .property("fieldWidth", &FlxText::get_fieldWidth, &FlxText::set_fieldWidth)
        .property("autoSize", &FlxText::get_autoSize, &FlxText::set_autoSize)
        .object("shadowOffset", &FlxText::shadowOffset)
        // The sprite's own display-kit field: read to measure it, never replaced.
        .readOnly("textField", &FlxText::textField)
        .staticReadOnly("VERTICAL_GUTTER", [] { return FlxText::VERTICAL_GUTTER; })
        .method("addFormat", &FlxText::addFormat, defaults(-1, -1))
        .method("removeFormat", &FlxText::removeFormat, defaults(nullptr, nullptr))
        .method("clearFormats", &FlxText::clearFormats)
        .method("applyMarkup", &FlxText::applyMarkup)
        .method("setFormat", &FlxText::setFormat,
                defaults(nullptr, 8, 0xFFFFFFFFu, nullptr, nullptr, 0, true))
        .method("setBorderStyle", &FlxText::setBorderStyle, defaults(0, 1, 1))
        .method("calcFrame", &FlxText::calcFrame, defaults(false))
        .method("regenGraphic", &FlxText::regenGraphic)
        .method("regenPending", &FlxText::regenPending)
        .method("stampOnAtlas", &FlxText::stampOnAtlas)
        .method("drawTextFieldTo", &FlxText::drawTextFieldTo)
        .method("set_frames", &FlxText::set_frames);
    using text::FlxTextFormatMarkerPair;
    // The single default belongs to the last parameter, so a pair made from a format alone has no
    // marker. Both members are bound as fields because a pair derives nothing from them that a
    // write would have to refresh.
    define<FlxTextFormatMarkerPair>("flixel.text.FlxTextFormatMarkerPair")
        .constructorOf<text::FlxTextFormatPtr, std::optional<std::string>>(defaults(nullptr))
        .field("format", &FlxTextFormatMarkerPair::format)
        .field("marker", &FlxTextFormatMarkerPair::marker);
}

// Text alignments and formats.
void registerTextFormats() {
    using text::FlxTextAlign;
    // The constants are C strings; wrapping each in std::string hands out the type that toOpenFL
    // takes and compares by content.
    define<FlxTextAlign>("flixel.text.FlxTextAlign")
        .staticReadOnly("LEFT", [] { return std::string(FlxTextAlign::LEFT); })
        .staticReadOnly("CENTER", [] { return std::string(FlxTextAlign::CENTER); })
        .staticReadOnly("RIGHT", [] { return std::string(FlxTextAlign::RIGHT); })
        .staticReadOnly("JUSTIFY", [] { return std::string(FlxTextAlign::JUSTIFY); })
        // The display kit's alignment codes as their numbers.
        .staticMethod("fromOpenFL", &FlxTextAlign::fromOpenFL)
        .staticMethod("toOpenFL", &FlxTextAlign::toOpenFL);
    using text::FlxTextFormat;
    // All four constructor arguments may be left out: colour, bold and italic then stay unset and
    // the border colour is 0. A write to borderColor goes straight into the object, which knows
    // nothing of the texts that use it, so it raises no rebuild flag by itself.
    define<FlxTextFormat>("flixel.text.FlxTextFormat")
        .constructorOf<std::optional<util::FlxColor>, std::optional<bool>, std::optional<bool>,
                       std::optional<util::FlxColor>>(defaults(nullptr, nullptr, nullptr, nullptr))
        .field("borderColor", &FlxTextFormat::borderColor)
        // The display kit's text format, a handle.
        .object("format", &FlxTextFormat::format);
}

}  // namespace flixel::reflect
