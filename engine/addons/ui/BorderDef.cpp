/*
 * Reads a text border from layout attributes and copies it onto text sprites. There are two ways
 * in: a "border" word with a separate colour, or a shortcut attribute whose value is the colour
 * itself. Size and quality come from their own attributes either way.
 */
#include "engine/addons/ui/BorderDef.h"

#include "engine/addons/ui/U.h"
#include "engine/text/FlxText.h"
#include "platform/Number.h"

namespace flixel::addons::ui {

using flixel::text::FlxTextBorderStyle;

flixel::text::FlxText& BorderDef::apply(flixel::text::FlxText& f) const {
    f.set_borderStyle(style);
    f.set_borderColor(color);
    f.set_borderSize(size);
    f.set_borderQuality(quality);
    return f;
}

std::string BorderDef::toString() const {
    // The colour prints as a signed number: opaque white, 0xFFFFFFFF, gives -1.
    return "(style: " + flixel::text::toString(style) +
           ", color: " + platform::formatInt(static_cast<int32_t>(color)) +
           ", size: " + platform::formatFloat(size) + ", quality: " + platform::formatFloat(quality) + ")";
}

BorderDefPtr BorderDef::fromXML(const Xml& data) {
    const std::string word = U::xml_str(data, "border");
    const util::FlxColor color = U::xml_color(data, "border_color", true, util::FlxColor(0u)).value_or(0u);
    const double size = U::xml_f(data, "border_size", 1);
    const double quality = U::xml_f(data, "border_quality", 0);
    auto def = std::make_shared<BorderDef>(FlxTextBorderStyle::NONE, color, size, quality);
    // A "border" word settles the matter: "none" or an unknown word returns style NONE, and the
    // shortcuts are not looked at.
    if (!word.empty()) {
        if (word == "shadow")
            def->style = FlxTextBorderStyle::SHADOW;
        else if (word == "outline")
            def->style = FlxTextBorderStyle::OUTLINE;
        else if (word == "outline_fast")
            def->style = FlxTextBorderStyle::OUTLINE_FAST;
        return def;
    }
    // The shortcuts name their colour; "outline_fast" is compared as written.
    struct Shortcut {
        const char* attribute;
        bool lowerCase;
        FlxTextBorderStyle style;
    };
    static const Shortcut kShortcuts[] = {{"shadow", true, FlxTextBorderStyle::SHADOW},
                                          {"outline", true, FlxTextBorderStyle::OUTLINE},
                                          {"outline_fast", false, FlxTextBorderStyle::OUTLINE_FAST}};
    for (const Shortcut& s : kShortcuts) {
        const std::string value = U::xml_str(data, s.attribute, s.lowerCase);
        if (value.empty() || value == "false" || value == "none") continue;
        def->style = s.style;
        // The shortcut's colour replaces "border_color". Text that is no colour gives 0 but keeps
        // the style, and the search still ends here.
        def->color = util::FlxColor::fromString(value).value_or(util::FlxColor(0u));
        break;
    }
    return def;
}

}  // namespace flixel::addons::ui
