/*
 * Registers, for the core classes and for text, which values can be read and written by name and
 * how a write is carried out. A property writes through its setter, a field is assigned directly,
 * a read-only entry has no setter, and an object entry hands out a contained object whose own
 * members are then reached. The classes are defined from base to subclass, FlxBasic, FlxObject,
 * FlxSprite, FlxText, since extends refers to a class defined earlier. Each subclass therefore
 * lists just what it adds.
 */
#include "engine/core/FlxBasic.h"
#include "engine/core/FlxObject.h"
#include "engine/core/FlxSprite.h"
#include "engine/math/FlxPoint.h"
#include "engine/reflect/Registry.h"
#include "engine/text/FlxText.h"

namespace flixel::reflect {

// The properties of the engine's core classes that tweens, scripts and layouts may reach by name.
void registerCoreProperties() {
    using math::FlxPoint;
    // x and y use the accessor pair instead of a member pointer, so whatever set_x and set_y do
    // also happens when a tween or script changes a point by name.
    define<FlxPoint>("flixel.math.FlxPoint")
        .property("x", &FlxPoint::get_x, &FlxPoint::set_x)
        .property("y", &FlxPoint::get_y, &FlxPoint::set_y);

    // ID is a plain field, so a write by name stores the number and does nothing more. The four
    // state flags are read straight from their members but written through setters. flixelType can
    // be read but not assigned by name.
    define<FlxBasic>("flixel.FlxBasic")
        .field("ID", &FlxBasic::ID)
        .property("active", &FlxBasic::active, &FlxBasic::set_active)
        .property("visible", &FlxBasic::visible, &FlxBasic::set_visible)
        .property("alive", &FlxBasic::alive, &FlxBasic::set_alive)
        .property("exists", &FlxBasic::exists, &FlxBasic::set_exists)
        .readOnly("flixelType", &FlxBasic::flixelType);

    // When adding an entry here, check for a setter first: a member that has one belongs under
    // property, as field would store the value and skip the setter's work. mass or health have
    // none in this list and are assigned directly. Width and height are also read through getters,
    // while x and y are read from the member. Vectors such as velocity are object entries, so a
    // change by name is made on the vector's own x or y and the vector itself stays in place.
    define<FlxObject>("flixel.FlxObject")
        .extends<FlxBasic>()
        .property("x", &FlxObject::x, &FlxObject::set_x)
        .property("y", &FlxObject::y, &FlxObject::set_y)
        .property("width", &FlxObject::get_width, &FlxObject::set_width)
        .property("height", &FlxObject::get_height, &FlxObject::set_height)
        .property("angle", &FlxObject::angle, &FlxObject::set_angle)
        .property("moves", &FlxObject::moves, &FlxObject::set_moves)
        .property("immovable", &FlxObject::immovable, &FlxObject::set_immovable)
        .property("solid", &FlxObject::get_solid, &FlxObject::set_solid)
        .property("allowCollisions", &FlxObject::allowCollisions, &FlxObject::set_allowCollisions)
        .property("pixelPerfectRender", &FlxObject::pixelPerfectRender, &FlxObject::set_pixelPerfectRender)
        .field("pixelPerfectPosition", &FlxObject::pixelPerfectPosition)
        .field("mass", &FlxObject::mass)
        .field("elasticity", &FlxObject::elasticity)
        .field("angularVelocity", &FlxObject::angularVelocity)
        .field("angularAcceleration", &FlxObject::angularAcceleration)
        .field("angularDrag", &FlxObject::angularDrag)
        .field("maxAngular", &FlxObject::maxAngular)
        .field("health", &FlxObject::health)
        .field("touching", &FlxObject::touching)
        .field("wasTouching", &FlxObject::wasTouching)
        .field("collisonXDrag", &FlxObject::collisonXDrag)
        .object("scrollFactor", &FlxObject::scrollFactor)
        .object("velocity", &FlxObject::velocity)
        .object("acceleration", &FlxObject::acceleration)
        .object("drag", &FlxObject::drag)
        .object("maxVelocity", &FlxObject::maxVelocity)
        .object("last", &FlxObject::last);

    // angle is FlxObject's: its setter is virtual, so a sprite's own runs.
    define<FlxSprite>("flixel.FlxSprite")
        .extends<FlxObject>()
        .property("alpha", &FlxSprite::alpha, &FlxSprite::set_alpha)
        .property("color", &FlxSprite::color, &FlxSprite::set_color)
        .property("flipX", &FlxSprite::flipX, &FlxSprite::set_flipX)
        .property("flipY", &FlxSprite::flipY, &FlxSprite::set_flipY)
        .property("facing", &FlxSprite::facing, &FlxSprite::set_facing)
        .property("antialiasing", &FlxSprite::antialiasing, &FlxSprite::set_antialiasing)
        .property("useFramePixels", &FlxSprite::useFramePixels, &FlxSprite::set_useFramePixels)
        .field("useColorTransform", &FlxSprite::useColorTransform)
        .field("dirty", &FlxSprite::dirty)
        .readOnly("frameWidth", &FlxSprite::frameWidth)
        .readOnly("frameHeight", &FlxSprite::frameHeight)
        .readOnly("numFrames", &FlxSprite::numFrames)
        .object("origin", &FlxSprite::origin)
        .object("offset", &FlxSprite::offset)
        .object("scale", &FlxSprite::scale);

    // Every write goes through the setter, so a change by name raises the rebuild flag too.
    using text::FlxText;
    // Through the chain of bases a text also answers to alpha from FlxSprite, x from FlxObject and
    // visible from FlxBasic, so none of these is repeated. embedded has a getter alone and cannot
    // be assigned; systemFont, font and the rest of the text settings have both.
    define<FlxText>("flixel.text.FlxText")
        .extends<FlxSprite>()
        .property("text", &FlxText::text, &FlxText::set_text)
        .property("size", &FlxText::get_size, &FlxText::set_size)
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
        .object("shadowOffset", &FlxText::shadowOffset);
}

}  // namespace flixel::reflect
