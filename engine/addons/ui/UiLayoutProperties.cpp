/*
 * Adds the styling types of the UI library to the reflection registry: borders, fonts, button
 * label and check styles, and the font map. Where C++ works on a reference, the adapters take a
 * shared handle and skip the work when it is null. Where C++ reads an Xml element, they take
 * document text and parse it through elementOf. The style entries build on the others, since a
 * label style holds a font and a border.
 */
#include "engine/addons/ui/BorderDef.h"
#include "engine/addons/ui/ButtonLabelStyle.h"
#include "engine/addons/ui/CheckStyle.h"
#include "engine/addons/ui/FlxUICheckBox.h"
#include "engine/addons/ui/FontDef.h"
#include "engine/addons/ui/FontFixer.h"
#include "engine/addons/ui/Xml.h"
#include "engine/reflect/Registry.h"
#include "engine/text/FlxText.h"

namespace flixel::reflect {

namespace {

// A layout element given by name: the text of a document whose root element is read.
addons::ui::Xml elementOf(const std::string& text, const char* reader) {
    // The reader's name goes into the label given to the parser, so for a border it is
    // "BorderDef.fromXML by name", which tells the call apart from a layout file.
    return addons::ui::Xml::parse(text, std::string(reader) + " by name");
}

}  // namespace

// The UI library's label and check styles, font and border definitions and the font map.
void registerUiLayoutProperties() {
    using addons::ui::BorderDef;
    using addons::ui::BorderDefPtr;
    using addons::ui::ButtonLabelStyle;
    using addons::ui::CheckStyle;
    using addons::ui::FontDef;
    using addons::ui::FontDefPtr;
    using addons::ui::FontFixer;
    using text::FlxText;
    using text::FlxTextBorderStyle;
    using util::FlxColor;

    // Style and color are required; the two defaults belong to the last arguments, size and
    // quality, both 1.
    define<BorderDef>("flixel.addons.ui.BorderDef")
        .constructorOf<FlxTextBorderStyle, FlxColor, double, double>(defaults(1, 1))
        .field("style", &BorderDef::style)
        .field("color", &BorderDef::color)
        .field("size", &BorderDef::size)
        .field("quality", &BorderDef::quality)
        .method("clone", &BorderDef::clone)
        .method("apply",
                [](BorderDef& b, const std::shared_ptr<FlxText>& f) {
                    // BorderDef works on a reference, so null is caught here.
                    if (f) b.apply(*f);
                    // The same handle comes back, null included, so calls can be chained.
                    return f;
                })
        .method("toString", &BorderDef::toString)
        .staticMethod("fromXML", [](const std::string& xml) {
            // The Xml is a temporary that lasts until fromXML returns.
            return BorderDef::fromXML(elementOf(xml, "BorderDef.fromXML"));
        });

    // Only the name is required: the extension defaults to ".ttf" and the file to the empty
    // string. Writing border always leaves an object behind, so assigning null and reading it back
    // gives a border of style NONE.
    define<FontDef>("flixel.addons.ui.FontDef")
        .constructorOf<std::string, std::string, std::string>(defaults(".ttf", ""))
        .field("name", &FontDef::name)
        .field("extension", &FontDef::extension)
        .field("file", &FontDef::file)
        .property(
            "border", [](const FontDef& d) { return d.border; },
            [](FontDef& d, const BorderDefPtr& b) {
                // Never null: a null border is a plain one.
                d.border = b ? b : std::make_shared<BorderDef>(FlxTextBorderStyle::NONE, FlxColor(0u));
            })
        .property("size", &FontDef::get_size, &FontDef::set_size)
        .staticReadOnly("EXTENSIONS", [] { return FontDef::EXTENSIONS; })
        .method("clone", &FontDef::clone)
        // By name a font applies to an engine text: the display kit's text field has no entry, so
        // the first argument can only be null.
        .method("apply", &FontDef::apply, defaults(nullptr, nullptr))
        .method("applyFlx",
                [](FontDef& d, const std::shared_ptr<FlxText>& f) {
                    // Null skips the font and is returned as it came, as with a border.
                    if (f) d.applyFlx(*f);
                    return f;
                })
        .method("fromStr", &FontDef::fromStr, defaults(0))
        .method("fixFontName", &FontDef::fixFontName)
        .method("setFontStyle", &FontDef::setFontStyle)
        .method("toString", &FontDef::toString)
        .staticMethod("stripFontExtensions", &FontDef::stripFontExtensions)
        .staticMethod("getFontExtension", &FontDef::getFontExtension)
        .staticMethod("getFontStyle", &FontDef::getFontStyle)
        .staticMethod(
            "fromXML",
            [](const std::string& xml) { return FontDef::fromXML(elementOf(xml, "FontDef.fromXML")); })
        .staticMethod("copyFromFlxText", &FontDef::copyFromFlxText);

    // All four arguments may be null, so a style can be made empty and filled through its fields.
    define<ButtonLabelStyle>("flixel.addons.ui.ButtonLabelStyle")
        .constructorOf<FontDefPtr, std::optional<std::string>, std::optional<FlxColor>, BorderDefPtr>(
            defaults(nullptr, nullptr, nullptr, nullptr))
        .field("font", &ButtonLabelStyle::font)
        .field("border", &ButtonLabelStyle::border)
        .field("color", &ButtonLabelStyle::color)
        .field("align", &ButtonLabelStyle::align)
        .method("apply", [](ButtonLabelStyle& s, const std::shared_ptr<FlxText>& f) {
            // Unlike the font and border versions, this one returns nothing.
            if (f) s.apply(*f);
        });

    // The check color comes first and pushes the base's arguments back by one, so the font is the
    // second argument here.
    define<CheckStyle>("flixel.addons.ui.CheckStyle")
        .extends<ButtonLabelStyle>()
        .constructorOf<std::optional<FlxColor>, FontDefPtr, std::optional<std::string>,
                       std::optional<FlxColor>, BorderDefPtr>(
            defaults(nullptr, nullptr, nullptr, nullptr, nullptr))
        .field("checkColor", &CheckStyle::checkColor)
        .method("applyToCheck", [](CheckStyle& s, const std::shared_ptr<addons::ui::FlxUICheckBox>& box) {
            // A null box is skipped, since applyToCheck needs a real one.
            if (box) s.applyToCheck(*box);
        });

    // add takes a last argument that defaults to the empty string.
    define<FontFixer>("flixel.addons.ui.FontFixer")
        .staticMethod("init", &FontFixer::init)
        .staticMethod("add", &FontFixer::add, defaults(""))
        .staticMethod("fix", &FontFixer::fix)
        .staticMethod("reset", &FontFixer::reset)
        // The font map as a record of names to files (a copy; null before init).
        .staticReadOnly("name2File", [] {
            // Null means the map does not exist yet, while an empty record means it has no
            // entries.
            if (!FontFixer::name2File) return platform::Dynamic();
            // The record is new on each read, so editing it leaves the map alone; entries are
            // added through add.
            auto files = std::make_shared<platform::DynamicRecord>();
            for (const auto& [name, file] : *FontFixer::name2File) files->set(name, platform::Dynamic(file));
            return platform::Dynamic(files);
        });
}

}  // namespace flixel::reflect
