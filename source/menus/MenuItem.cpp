#include "menus/MenuItem.h"

#include <cmath>
#include <limits>

#include "content/Paths.h"
#include "engine/core/FlxG.h"
#include "platform/Number.h"
#include "util/RecordField.h"

using flixel::FlxG;

int32_t MenuItem::flashPeriod(double frameSeconds) {
    const double estimate = std::floor(1 / frameSeconds / 10 + 0.5);
    // A period of 0 would leave the colour test dividing by zero, and no frame time gives a
    // usable estimate of its own when it is 0 or not a number.
    if (!(estimate >= 1) || !std::isfinite(estimate)) return 1;
    if (estimate > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(estimate);
}

MenuItem::MenuItem(double x_, double y_, int32_t weekNum)
    : flixel::group::FlxTypedSpriteGroup<flixel::FlxSprite>(x_, y_),
      fakeFramerate(flashPeriod(FlxG::elapsed)) {
    week = std::make_shared<flixel::FlxSprite>();
    week->loadGraphic(Paths::image("storymenu/week" + platform::formatInt(weekNum)));
    add(week);
}

void MenuItem::update(double elapsed) {
    flixel::group::FlxTypedSpriteGroup<flixel::FlxSprite>::update(elapsed);

    const double fpsCap = RecordField::toFloat(RecordField::saved("fpsCap"), 120);
    set_y(y + ((targetY * 120 + 480) - y) * (60 / fpsCap * 0.17));

    if (isFlashing) ++flashingInt;
    if (flashingInt % fakeFramerate >= fakeFramerate / 2)
        week->set_color(flixel::util::FlxColor(kFlashColor));
    else if (RecordField::truthy(RecordField::saved("flashing")))
        week->set_color(flixel::util::FlxColor(0xFFFFFFFFu));
}
