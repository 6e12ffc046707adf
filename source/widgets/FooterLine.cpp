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

int32_t format(flixel::text::FlxText& text) {
    using flixel::util::FlxColor;
    int32_t size = kLargest;
    text.setFormat(std::string("VCR OSD Mono"), size, FlxColor(0xFFFFFFFFu), std::string("left"),
                   flixel::text::FlxTextBorderStyle::OUTLINE, FlxColor(0xFF000000u));
    // The picture's height follows the font's line, not the letters: the same for every text.
    while (size > kSmallest && text.get_height() > kRise) text.set_size(--size);
    return size;
}

}  // namespace footer
