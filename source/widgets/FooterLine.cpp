/*
 * Gives footer texts a shared place and look; format leaves the position alone, so a caller sets
 * y() itself, which is 702 in a game 720 px high.
 */
#include "widgets/FooterLine.h"

#include <string>

#include "engine/core/FlxG.h"
#include "engine/text/FlxText.h"
#include "engine/text/FlxTextBorderStyle.h"
#include "engine/util/FlxColor.h"

namespace footer {

double y() {
    return flixel::FlxG::height - kRise;
}

void format(flixel::text::FlxText& text) {
    using flixel::util::FlxColor;
    text.setFormat(std::string("VCR OSD Mono"), kSize, FlxColor(0xFFFFFFFFu), std::string("left"),
                   flixel::text::FlxTextBorderStyle::OUTLINE, FlxColor(0xFF000000u));
}

}  // namespace footer
