/*
 * Makes sprite frames, the collections that hold them and a few related classes reachable by
 * string name. One call to registerFrameProperties runs a chain of declarations per class, and
 * each chain ties names to member pointers or small lambdas that the registry looks up later.
 * Lambdas step in where a member needs adapting, for instance to turn a loosely typed image
 * argument into a graphic through graphicSource before the engine function runs. Names must stay
 * distinct within a class's instance members and within its statics, as the registry refuses
 * repeats.
 */
#include "engine/animation/FlxPrerotatedAnimation.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/atlas/FlxAtlas.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxFramesCollection.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/graphics/frames/FlxTileFrames.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/reflect/Registry.h"
#include "platform/display/BitmapData.h"

namespace flixel::reflect {

namespace {

// A graphic source by name: an asset key, a graphic or a bitmap.
graphics::FlxGraphicAsset graphicSource(const Value& v) {
    // Text is tested first and needs no object; the two casts then pick the branch by the object's
    // class. Null has no branch of its own, unlike in graphicAsset, where it becomes an empty
    // asset.
    if (v.dynamic().isString()) return v.dynamic().asString();
    if (auto g = v.asObject().as<graphics::FlxGraphic>()) return g;
    if (auto b = v.asObject().as<platform::BitmapData>()) return b;
    // Raises a KindError, so no return follows. In a call by name, invoke in Registry.cpp catches
    // it and puts the class and method in front of the message.
    detail::wrongKind("String, flixel.graphics.FlxGraphic or openfl.display.BitmapData", v);
}

}  // namespace

// Frames and the collections they are cut into.
void registerFrameProperties() {
    using namespace graphics::frames;
    using math::FlxPointPtr;
    using math::FlxRectPtr;

    define<FlxFrameKind>("flixel.graphics.frames.FlxFrameKind")
        .staticReadOnly("REGION", [] { return FlxFrameKind::REGION; })
        .staticReadOnly("EMPTY", [] { return FlxFrameKind::EMPTY; });

    // The lambdas for rect and matrix spell out reference return types, as a lambda would
    // otherwise return a copy by value. The default on paint covers its one parameter: addMethod
    // computes 1 - 1 = 0 as the minimum, so it may be called with no argument or with one.
    define<FlxFrame>("flixel.graphics.frames.FlxFrame")
        .field("name", &FlxFrame::name)
        .field("parent", &FlxFrame::parent)
        .field("flipX", &FlxFrame::flipX)
        .field("flipY", &FlxFrame::flipY)
        .object("rect", [](const FlxFrame& f) -> const platform::Rectangle& { return f.rect; })
        .object("matrix", [](const FlxFrame& f) -> const math::FlxMatrix& { return f.matrix; })
        .field("sourceSize", &FlxFrame::sourceSize)
        .field("offset", &FlxFrame::offset)
        .property("frame", &FlxFrame::get_frame, &FlxFrame::set_frame)
        .readOnly("uv", &FlxFrame::get_uv)
        .method("cacheFrameMatrix", &FlxFrame::cacheFrameMatrix)
        .method("clipTo", &FlxFrame::clipTo, defaults(nullptr))
        .method("subFrameTo", &FlxFrame::subFrameTo, defaults(nullptr))
        .method(
            "paint",
            [](FlxFrame& f, std::shared_ptr<platform::BitmapData> bmd) { return f.paint(std::move(bmd)); },
            defaults(nullptr))
        .method("set_frame", &FlxFrame::set_frame);

    define<FlxFramesCollection>("flixel.graphics.frames.FlxFramesCollection")
        .field("parent", &FlxFramesCollection::parent)
        .field("border", &FlxFramesCollection::border)
        .readOnly("numFrames", &FlxFramesCollection::get_numFrames)
        .readOnly("type",
                  [](const FlxFramesCollection& c) {
                      // The kind is handed out as its integer. A collection whose type is not set
                      // gives an empty Value, so the test must come before the dereference.
                      return c.type ? Value(static_cast<int32_t>(*c.type)) : Value();
                  })
        .method("getByName", &FlxFramesCollection::getByName)
        .method("getByIndex", &FlxFramesCollection::getByIndex)
        .method("addSpriteSheetFrame", &FlxFramesCollection::addSpriteSheetFrame)
        .method("addEmptyFrame", &FlxFramesCollection::addEmptyFrame)
        .method("pushFrame", &FlxFramesCollection::pushFrame)
        .method("addBorder", &FlxFramesCollection::addBorder)
        .method("destroy", &FlxFramesCollection::destroy)
        .method("toString", &FlxFramesCollection::toString);

    // The atlas readers take the image and the description text by name.
    auto reader = [](auto read) {
        // Copies `read` into the returned lambda, since the outer lambda's parameter is gone by
        // the time the method is called.
        return [read](const Value& source, const std::optional<std::string>& description) {
            return read(graphicSource(source), description);
        };
    };
    // Instance members such as numFrames are found through the base, but a static lookup stays
    // within one class, so findFrame is declared here and again for FlxImageFrame.
    define<FlxAtlasFrames>("flixel.graphics.frames.FlxAtlasFrames")
        .extends<FlxFramesCollection>()
        .staticMethod("findFrame", &FlxAtlasFrames::findFrame, defaults(nullptr))
        .staticMethod("fromSparrow", reader(&FlxAtlasFrames::fromSparrow))
        .staticMethod("fromSpriteSheetPacker", reader(&FlxAtlasFrames::fromSpriteSheetPacker))
        .staticMethod("fromTexturePackerXml", reader(&FlxAtlasFrames::fromTexturePackerXml))
        .staticMethod("fromLibGdx", reader(&FlxAtlasFrames::fromLibGdx))
        .staticMethod("fromTexturePackerJson", [](const Value& source, const platform::Dynamic& description) {
            // Takes the description as a Dynamic instead of optional text, so it does not fit
            // `reader`.
            return FlxAtlasFrames::fromTexturePackerJson(graphicSource(source), description);
        });

    define<FlxImageFrame>("flixel.graphics.frames.FlxImageFrame")
        .extends<FlxFramesCollection>()
        .staticMethod("fromImage",
                      [](const Value& source) { return FlxImageFrame::fromImage(graphicSource(source)); })
        .staticMethod("fromRectangle",
                      [](const Value& source, const FlxRectPtr& region) {
                          return FlxImageFrame::fromRectangle(graphicSource(source), region);
                      })
        .staticMethod("fromGraphic", &FlxImageFrame::fromGraphic, defaults(nullptr))
        .staticMethod("fromFrame", &FlxImageFrame::fromFrame)
        .staticMethod("fromEmptyFrame", &FlxImageFrame::fromEmptyFrame)
        .staticMethod("findFrame", &FlxImageFrame::findFrame, defaults(nullptr))
        .staticMethod("findEmptyFrame", &FlxImageFrame::findEmptyFrame)
        .staticMethod("fromFrameAddSpacesAndBorders", &FlxImageFrame::fromFrameAddSpacesAndBorders);

    using graphics::atlas::FlxAtlasEntry;
    define<FlxAtlasEntry>("flixel.graphics.atlas.FlxAtlasEntry")
        .field("bmd", &FlxAtlasEntry::bmd)
        .field("keyStr", &FlxAtlasEntry::keyStr);
    using animation::FlxPrerotatedAnimation;
    // Declares the setter as a method and no property; a lookup of another name goes on into
    // FlxBaseAnimation.
    define<FlxPrerotatedAnimation>("flixel.animation.FlxPrerotatedAnimation")
        .extends<animation::FlxBaseAnimation>()
        .method("set_angle", &FlxPrerotatedAnimation::set_angle);

    define<FlxTileFrames>("flixel.graphics.frames.FlxTileFrames")
        .extends<FlxFramesCollection>()
        .staticMethod("fromFrame", &FlxTileFrames::fromFrame, defaults(nullptr))
        .staticMethod("fromAtlasByPrefix", &FlxTileFrames::fromAtlasByPrefix);
}

}  // namespace flixel::reflect
