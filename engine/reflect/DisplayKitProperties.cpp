#include <memory>

#include "engine/reflect/Registry.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/BitmapFilter.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundTransform.h"
#include "platform/text/TextFormat.h"

namespace flixel::reflect {

// The display kit's bitmaps and geometry values.
void registerDisplayKitValues() {
    // The display kit's bitmaps and geometry values, so they can be passed and made by name.
    using platform::BitmapData;
    define<BitmapData>("openfl.display.BitmapData")
        .constructorOf<int32_t, int32_t, bool, uint32_t>(defaults(true, 0xFFFFFFFFu))
        .readOnly("width", &BitmapData::get_width)
        .readOnly("height", &BitmapData::get_height)
        .readOnly("transparent", &BitmapData::get_transparent)
        .method("getPixel", &BitmapData::getPixel)
        .method("getPixel32", &BitmapData::getPixel32)
        .method("setPixel", &BitmapData::setPixel)
        .method("setPixel32", &BitmapData::setPixel32)
        .method("fillRect", &BitmapData::fillRect)
        .method("clone", &BitmapData::clone);
    using platform::Rectangle;
    define<Rectangle>("openfl.geom.Rectangle")
        .constructorOf<double, double, double, double>(defaults(0, 0, 0, 0))
        .field("x", &Rectangle::x)
        .field("y", &Rectangle::y)
        .field("width", &Rectangle::width)
        .field("height", &Rectangle::height);
    using platform::Point;
    define<Point>("openfl.geom.Point")
        .constructor([](double x, double y) { return std::make_shared<Point>(x, y); }, defaults(0, 0))
        .field("x", &Point::x)
        .field("y", &Point::y);
    using platform::Matrix;
    define<Matrix>("openfl.geom.Matrix")
        .field("a", &Matrix::a)
        .field("b", &Matrix::b)
        .field("c", &Matrix::c)
        .field("d", &Matrix::d)
        .field("tx", &Matrix::tx)
        .field("ty", &Matrix::ty);
}

// The display kit's objects the engine's fields hold.
void registerDisplayKitHandles() {
    // The display kit's objects the engine's fields hold, as handles: reached and handed on by
    // name, with nothing of their own.
    define<platform::BitmapFilter>("openfl.filters.BitmapFilter");
    define<platform::Bitmap>("openfl.display.Bitmap");
    // The display kit's containers, as far as the document root needs them by name.
    define<platform::DisplayObjectContainer>("openfl.display.DisplayObjectContainer")
        .method(
            "addChild",
            [](platform::DisplayObjectContainer& c, std::shared_ptr<platform::DisplayObjectContainer> child) {
                if (!child) throw platform::Error("addChild needs a display object");
                c.addChild(child);
            })
        .readOnly("numChildren", [](const platform::DisplayObjectContainer& c) { return c.numChildren(); });
    define<platform::Sprite>("openfl.display.Sprite")
        .extends<platform::DisplayObjectContainer>()
        .constructorOf<>();
    define<platform::Graphics>("openfl.display.Graphics");
    define<platform::Sound>("openfl.media.Sound");
    define<platform::SoundChannel>("openfl.media.SoundChannel");
    define<platform::SoundTransform>("openfl.media.SoundTransform");
    define<platform::TextFormat>("openfl.text.TextFormat");
}

// The display kit's colour transforms.
void registerColorTransform() {
    // The display kit's colour transforms (a draw style holds one) and the helpers that change them.
    using platform::ColorTransform;
    define<ColorTransform>("openfl.geom.ColorTransform")
        .constructorOf<double, double, double, double, double, double, double, double>(
            defaults(1, 1, 1, 1, 0, 0, 0, 0))
        .field("redMultiplier", &ColorTransform::redMultiplier)
        .field("greenMultiplier", &ColorTransform::greenMultiplier)
        .field("blueMultiplier", &ColorTransform::blueMultiplier)
        .field("alphaMultiplier", &ColorTransform::alphaMultiplier)
        .field("redOffset", &ColorTransform::redOffset)
        .field("greenOffset", &ColorTransform::greenOffset)
        .field("blueOffset", &ColorTransform::blueOffset)
        .field("alphaOffset", &ColorTransform::alphaOffset)
        .property("color", &ColorTransform::get_color, &ColorTransform::set_color)
        .method("concat", &ColorTransform::concat);
}

}  // namespace flixel::reflect
