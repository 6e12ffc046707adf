/*
 * Registers frames, their collections and the atlas entry with the reflection registry under
 * string names, so callers that hold only a Value can read properties and call methods. Each
 * define chain ties a name to a member pointer, or to a lambda where an argument or result needs
 * converting. Arguments pass through graphicSource or matrixArg, which report a wrong kind through
 * detail::wrongKind before the frame code runs, while matrixValues turns cached matrices into
 * plain lists on the way out. The values in defaults(...) stand for the trailing parameters a
 * caller leaves out. Tile frames have a registration function of their own and extend the same
 * base collection.
 */
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/atlas/FlxAtlas.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxFramesCollection.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/graphics/frames/FlxTileFrames.h"
#include "engine/math/FlxMatrix.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/reflect/Registry.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace flixel::reflect {

namespace {

// A graphic source by name: an asset key, a graphic or a bitmap.
graphics::FlxGraphicAsset graphicSource(const Value& v) {
    // The kinds are tried in turn and the first match picks the alternative of the variant. A
    // bitmap class, which FlxGraphicAsset could also carry, is not accepted here, and the empty
    // alternative is never returned.
    if (v.dynamic().isString()) return v.dynamic().asString();
    if (auto g = v.asObject().as<graphics::FlxGraphic>()) return g;
    if (auto b = v.asObject().as<platform::BitmapData>()) return b;
    detail::wrongKind("String, flixel.graphics.FlxGraphic or openfl.display.BitmapData", v);
}

// The matrix a frame operation fills: the caller's own, handed back as the same object.
math::FlxMatrix& matrixArg(const Value& v) {
    // The local m ends with this function, so the returned reference must be used only while the
    // caller's Value still holds the matrix. The bindings below use it within a single call.
    auto m = v.asObject().as<math::FlxMatrix>();
    if (!m) detail::wrongKind("flixel.math.FlxMatrix", v);
    return *m;
}

// Copies the six numbers in their stored order. The caller gets a list of its own, so changing it
// does not touch the matrix cached in the frame.
std::vector<double> matrixValues(const std::array<double, 6>& m) {
    return {m.begin(), m.end()};
}

}  // namespace

// Frames and the collections they are cut into.
void registerFrameProperties() {
    using namespace graphics::frames;
    using math::FlxPointPtr;
    using math::FlxRectPtr;

    // EMPTY is the kind FlxGraphic::getEmptyFrame gives a frame that has a zero-size region but
    // still a source size. Both constants are read-only, as is the type property of a frame.
    define<FlxFrameKind>("flixel.graphics.frames.FlxFrameKind")
        .staticReadOnly("REGION", [] { return FlxFrameKind::REGION; })
        .staticReadOnly("EMPTY", [] { return FlxFrameKind::EMPTY; });

    // The rotation, flips and region are re-derived into the cached matrices by cacheFrameMatrix;
    // the cached matrices themselves and the kind are read-only (the frame's drawing relies on
    // them matching the region).
    define<FlxFrame>("flixel.graphics.frames.FlxFrame")
        .field("name", &FlxFrame::name)
        .field("parent", &FlxFrame::parent)
        .field("angle", &FlxFrame::angle)
        .field("flipX", &FlxFrame::flipX)
        .field("flipY", &FlxFrame::flipY)
        .object("rect", [](const FlxFrame& f) -> const platform::Rectangle& { return f.rect; })
        .object("matrix", [](const FlxFrame& f) -> const math::FlxMatrix& { return f.matrix; })
        .object("point1", [](const FlxFrame& f) -> const platform::Point& { return f.point1; })
        .object("point2", [](const FlxFrame& f) -> const platform::Point& { return f.point2; })
        .field("sourceSize", &FlxFrame::sourceSize)
        .field("offset", &FlxFrame::offset)
        .readOnly("type", &FlxFrame::type)
        .readOnly("tileMatrix", [](const FlxFrame& f) { return matrixValues(f.tileMatrix); })
        .readOnly("hasTileMatrix", &FlxFrame::hasTileMatrix)
        .readOnly("blitMatrix", [](const FlxFrame& f) { return matrixValues(f.blitMatrix); })
        .method("preparedMatrix", [](const FlxFrame& f) { return matrixValues(f.preparedMatrix()); })
        .property("frame", &FlxFrame::get_frame, &FlxFrame::set_frame)
        .readOnly("uv", &FlxFrame::get_uv)
        .method("cacheFrameMatrix", &FlxFrame::cacheFrameMatrix)
        // The matrix operations fill the caller's matrix and answer it.
        .method(
            "prepareBlitMatrix",
            [](const FlxFrame& f, const Value& mat, bool blit) {
                // The matrix is checked before the operation starts, so a value of another kind
                // leaves nothing half filled. When the caller leaves blit out, it is true.
                f.prepareBlitMatrix(matrixArg(mat), blit);
                return mat;
            },
            defaults(true))
        .method("fillBlitMatrix",
                [](const FlxFrame& f, const Value& mat) {
                    // Returning mat rather than a new Value made from the matrix keeps the
                    // object's identity, so a caller may use the result or its own variable alike.
                    // There are no options to default here.
                    f.fillBlitMatrix(matrixArg(mat));
                    return mat;
                })
        .method(
            "rotateAndFlip",
            [](const FlxFrame& f, const Value& mat, int32_t rotation, bool flipX, bool flipY) {
                // Called with a matrix alone, this runs with rotation 0 and no flips. With a
                // matrix and 90, rotation is 90 and both flips stay false, since arguments fill
                // the parameters from the left.
                f.rotateAndFlip(matrixArg(mat), rotation, flipX, flipY);
                return mat;
            },
            defaults(0, false, false))
        .method(
            "prepareMatrix",
            [](const FlxFrame& f, const Value& mat, int32_t rotation, bool flipX, bool flipY) {
                // Takes the same arguments and defaults as rotateAndFlip and
                // prepareTransformedBlitMatrix, so the three can be called alike. Keep the
                // parameter lists in step with their defaults when changing one of them.
                f.prepareMatrix(matrixArg(mat), rotation, flipX, flipY);
                return mat;
            },
            defaults(0, false, false))
        .method(
            "prepareTransformedBlitMatrix",
            [](const FlxFrame& f, const Value& mat, int32_t rotation, bool flipX, bool flipY) {
                // The frame is passed as const, so rotation and flips given here shape only the
                // caller's matrix and are not stored in the frame's own angle, flipX or flipY.
                f.prepareTransformedBlitMatrix(matrixArg(mat), rotation, flipX, flipY);
                return mat;
            },
            defaults(0, false, false))
        .method("getDrawFrameRect", &FlxFrame::getDrawFrameRect)
        .method("checkInputBitmap", &FlxFrame::checkInputBitmap, defaults(0, false, false))
        .method("clipTo", &FlxFrame::clipTo, defaults(nullptr))
        .method("subFrameTo", &FlxFrame::subFrameTo, defaults(nullptr))
        .method("setBorderTo", &FlxFrame::setBorderTo, defaults(nullptr))
        .method("copyTo", &FlxFrame::copyTo, defaults(nullptr))
        .method("paint", &FlxFrame::paint, defaults(nullptr, nullptr, false, false))
        .method("paintRotatedAndFlipped", &FlxFrame::paintRotatedAndFlipped,
                defaults(nullptr, nullptr, 0, false, false, false, false))
        .method("set_frame", &FlxFrame::set_frame)
        .method("destroy", &FlxFrame::destroy)
        .method("toString", &FlxFrame::toString)
        // Sorting by name answers the sorted list (a new list of the same frames).
        .staticMethod(
            "sort",
            [](std::vector<std::shared_ptr<FlxFrame>> frames, int32_t prefixLength, int32_t postfixLength) {
                // FlxFrame::sort reorders the list it is given, so the parameter is taken by
                // value: the caller's list keeps its order, and the result has to be returned to
                // be seen. The elements are shared pointers, so no frame is copied.
                FlxFrame::sort(frames, prefixLength, postfixLength);
                return frames;
            })
        .staticMethod("sortByName", &FlxFrame::sortByName)
        .staticMethod("numberIn", &FlxFrame::numberIn);

    // The base that the atlas, image and tile collections extend, so what is bound here is
    // declared once for them all. In addAtlasFrame the frame, source size and offset are required;
    // the four defaults cover the name (none), the angle (0) and the two flips (false).
    define<FlxFramesCollection>("flixel.graphics.frames.FlxFramesCollection")
        .field("parent", &FlxFramesCollection::parent)
        .field("border", &FlxFramesCollection::border)
        .readOnly("numFrames", &FlxFramesCollection::get_numFrames)
        .readOnly("type",
                  [](const FlxFramesCollection& c) {
                      // The type is optional: a collection without one reads as an empty Value,
                      // and otherwise the enum is given as its integer.
                      // FlxGraphic::addFrameCollection likewise does not list a collection that
                      // has no type.
                      return c.type ? Value(static_cast<int32_t>(*c.type)) : Value();
                  })
        .method("getByName", &FlxFramesCollection::getByName)
        .method("getByIndex", &FlxFramesCollection::getByIndex)
        // The frames in order, read-only: a change must go through the add operations, which keep
        // the name map beside the list.
        .readOnly("frames",
                  [](const FlxFramesCollection& c) -> const std::vector<FlxFramePtr>& { return c.frames; })
        .method("addSpriteSheetFrame", &FlxFramesCollection::addSpriteSheetFrame)
        .method("addEmptyFrame", &FlxFramesCollection::addEmptyFrame)
        .method(
            "addAtlasFrame",
            [](FlxFramesCollection& c, const FlxRectPtr& frame, const FlxPointPtr& sourceSize,
               const FlxPointPtr& offset, const std::optional<std::string>& name, int32_t angle, bool flipX,
               bool flipY) { return c.addAtlasFrame(frame, sourceSize, offset, name, angle, flipX, flipY); },
            defaults(nullptr, 0, false, false))
        .method("reserveFrames",
                [](FlxFramesCollection& c, int32_t count) {
                    // The count arrives signed, and casting a negative one to size_t would ask for
                    // an enormous reservation: -1 becomes 18446744073709551615 where size_t has 64
                    // bits. Zero and negative counts therefore do nothing.
                    if (count > 0) c.reserveFrames(static_cast<size_t>(count));
                })
        .method("pushFrame", &FlxFramesCollection::pushFrame)
        .method("checkFrame", &FlxFramesCollection::checkFrame)
        .method("getIndexByName", &FlxFramesCollection::getIndexByName)
        .method("getFrameIndex", &FlxFramesCollection::getFrameIndex)
        .method("addBorder", &FlxFramesCollection::addBorder)
        .method("destroy", &FlxFramesCollection::destroy)
        .method("toString", &FlxFramesCollection::toString);

    // The atlas readers take the image and the description text by name.
    auto reader = [](auto read) {
        // The reader function is captured by value because the binding is called after
        // registerFrameProperties has returned, when a reference to the local would dangle. The
        // source is converted on each call, so one binding serves asset keys, graphics and
        // bitmaps.
        return [read](const Value& source, const std::optional<std::string>& description) {
            return read(graphicSource(source), description);
        };
    };
    // Four readers share the wrapper above because they take their description as optional text.
    // The JSON reader has a lambda of its own, since its description is a Dynamic and must not be
    // narrowed to a string.
    define<FlxAtlasFrames>("flixel.graphics.frames.FlxAtlasFrames")
        .extends<FlxFramesCollection>()
        .staticMethod("make", &FlxAtlasFrames::make, defaults(nullptr))
        .staticMethod("findFrame", &FlxAtlasFrames::findFrame, defaults(nullptr))
        .staticMethod("fromSparrow", reader(&FlxAtlasFrames::fromSparrow))
        .staticMethod("fromSpriteSheetPacker", reader(&FlxAtlasFrames::fromSpriteSheetPacker))
        .staticMethod("fromTexturePackerXml", reader(&FlxAtlasFrames::fromTexturePackerXml))
        .staticMethod("fromLibGdx", reader(&FlxAtlasFrames::fromLibGdx))
        .staticMethod("fromTexturePackerJson", [](const Value& source, const platform::Dynamic& description) {
            return FlxAtlasFrames::fromTexturePackerJson(graphicSource(source), description);
        });

    // The makers that go through graphicSource accept an asset key, a graphic or a bitmap. Those
    // bound directly, such as fromGraphic and fromFrame, take exactly the types their own
    // signatures name.
    define<FlxImageFrame>("flixel.graphics.frames.FlxImageFrame")
        .extends<FlxFramesCollection>()
        .staticMethod("fromImage",
                      [](const Value& source) { return FlxImageFrame::fromImage(graphicSource(source)); })
        .staticMethod("fromRectangle",
                      [](const Value& source, const FlxRectPtr& region) {
                          // The region has no default here, so the caller has to pass it.
                          // FlxGraphic::get_imageFrame uses the same maker with a rectangle
                          // covering its whole bitmap.
                          return FlxImageFrame::fromRectangle(graphicSource(source), region);
                      })
        .staticMethod("fromGraphic", &FlxImageFrame::fromGraphic, defaults(nullptr))
        .staticMethod("fromFrame", &FlxImageFrame::fromFrame)
        .staticMethod("fromEmptyFrame", &FlxImageFrame::fromEmptyFrame)
        .staticMethod("findFrame", &FlxImageFrame::findFrame, defaults(nullptr))
        .staticMethod("findEmptyFrame", &FlxImageFrame::findEmptyFrame)
        .staticMethod("fromFrameAddSpacesAndBorders", &FlxImageFrame::fromFrameAddSpacesAndBorders)
        .staticMethod(
            "fromBitmapAddSpacesAndBorders",
            [](const Value& source, const FlxPointPtr& border, const FlxRectPtr& region) {
                // The single default belongs to the last parameter: the region may be left out and
                // is then null, while the source and the border have to be given.
                return FlxImageFrame::fromBitmapAddSpacesAndBorders(graphicSource(source), border, region);
            },
            defaults(nullptr))
        .staticMethod("make", &FlxImageFrame::make, defaults(nullptr))
        .readOnly("frame", &FlxImageFrame::get_frame)
        .method("equals", &FlxImageFrame::equals);

    using graphics::atlas::FlxAtlasEntry;
    // Both members are bound as plain fields, so writing one replaces it in the entry directly and
    // leaves the other as it was.
    define<FlxAtlasEntry>("flixel.graphics.atlas.FlxAtlasEntry")
        .field("bmd", &FlxAtlasEntry::bmd)
        .field("keyStr", &FlxAtlasEntry::keyStr);
}

// Tile frames.
void registerTileFrames() {
    using namespace graphics::frames;
    using math::FlxPointPtr;
    using math::FlxRectPtr;

    // The cut is fixed when the collection is made: its description reads only.
    define<FlxTileFrames>("flixel.graphics.frames.FlxTileFrames")
        .extends<FlxFramesCollection>()
        .readOnly("atlasFrame", &FlxTileFrames::atlasFrame)
        .readOnly("region", &FlxTileFrames::region)
        .readOnly("tileSize", &FlxTileFrames::tileSize)
        .readOnly("tileSpacing", &FlxTileFrames::tileSpacing)
        .readOnly("numRows", &FlxTileFrames::numRows)
        .readOnly("numCols", &FlxTileFrames::numCols)
        .staticMethod("make", &FlxTileFrames::make, defaults(nullptr))
        .staticMethod("fromGraphic", &FlxTileFrames::fromGraphic, defaults(nullptr, nullptr))
        .staticMethod(
            "fromRectangle",
            [](const Value& source, const FlxPointPtr& tileSize, const FlxRectPtr& region,
               const FlxPointPtr& tileSpacing) {
                // Only the source and the tile size are required. The region comes before the
                // spacing, so a caller that wants spacing without a region passes null as the
                // third argument and the spacing as the fourth.
                return FlxTileFrames::fromRectangle(graphicSource(source), tileSize, region, tileSpacing);
            },
            defaults(nullptr, nullptr))
        .staticMethod("fromFrame", &FlxTileFrames::fromFrame, defaults(nullptr))
        .staticMethod("fromFrames", &FlxTileFrames::fromFrames)
        .staticMethod("fromAtlasByPrefix", &FlxTileFrames::fromAtlasByPrefix)
        .staticMethod(
            "fromBitmapAddSpacesAndBorders",
            [](const Value& source, const FlxPointPtr& tileSize, const FlxPointPtr& tileSpacing,
               const FlxPointPtr& tileBorder, const FlxRectPtr& region) {
                // The order differs from fromRectangle: spacing and border come first and the
                // region last. A call with a source, a tile size and a spacing leaves both the
                // border and the region null.
                return FlxTileFrames::fromBitmapAddSpacesAndBorders(graphicSource(source), tileSize,
                                                                    tileSpacing, tileBorder, region);
            },
            defaults(nullptr, nullptr, nullptr))
        .staticMethod("fromFrameAddSpacesAndBorders", &FlxTileFrames::fromFrameAddSpacesAndBorders,
                      defaults(nullptr, nullptr))
        .staticMethod("combineTileSets", &FlxTileFrames::combineTileSets, defaults(nullptr, nullptr))
        .staticMethod("combineTileFrames", &FlxTileFrames::combineTileFrames, defaults(nullptr, nullptr))
        .staticMethod("findFrame", &FlxTileFrames::findFrame, defaults(nullptr, nullptr, nullptr, nullptr))
        .method("equals", &FlxTileFrames::equals, defaults(nullptr, nullptr, nullptr, nullptr))
        .method("getByTilePosition", &FlxTileFrames::getByTilePosition);
}

}  // namespace flixel::reflect
