/*
 * Supplies an object whose alpha setter records each raw value and counts its calls before
 * clamping, so a test can tell what a tween sent from what was kept.
 */
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/core/FlxObject.h"
#include "engine/reflect/Registry.h"
#include "engine/util/FlxColor.h"

// An object with a clamping alpha and a colour, declared by name as a sprite declares them.
class TestSprite : public flixel::FlxObject {
public:
    double alpha = 1;
    flixel::util::FlxColor color = flixel::util::FlxColor(0xFFFFFFFFu);
    int alphaWrites = 0;
    double lastRawAlpha = 0;

    double set_alpha(double value) {
        ++alphaWrites;
        lastRawAlpha = value;
        return alpha = std::clamp(value, 0.0, 1.0);
    }
    flixel::util::FlxColor set_color(flixel::util::FlxColor value) { return color = value; }

    static void declare() {
        // Lets several tests call declare() while the type is defined once. It must run before a
        // tween looks up these names.
        static bool done = false;
        if (done) return;
        done = true;
        flixel::reflect::define<TestSprite>("test.TestSprite")
            .extends<flixel::FlxObject>()
            .property("alpha", &TestSprite::alpha, &TestSprite::set_alpha)
            .property("color", &TestSprite::color, &TestSprite::set_color);
    }
};
