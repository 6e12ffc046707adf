/*
 * Runs up to four guarded steps in a fixed order, so an empty style leaves the text untouched.
 */
#include "engine/addons/ui/ButtonLabelStyle.h"

#include "engine/text/FlxText.h"

namespace flixel::addons::ui {

void ButtonLabelStyle::apply(flixel::text::FlxText& f) const {
    if (font) font->apply(nullptr, &f);
    if (border) border->apply(f);
    if (color) f.set_color(*color);
    if (align) f.set_alignment(*align);
}

}  // namespace flixel::addons::ui
