#include "engine/math/FlxPoint.h"
#include "engine/reflect/Registry.h"

namespace flixel::reflect {

// The properties of the engine's core classes that tweens, scripts and layouts may reach by name.
void registerCoreProperties() {
    using math::FlxPoint;
    define<FlxPoint>("flixel.math.FlxPoint")
        .property("x", &FlxPoint::get_x, &FlxPoint::set_x)
        .property("y", &FlxPoint::get_y, &FlxPoint::set_y);
}

}  // namespace flixel::reflect
