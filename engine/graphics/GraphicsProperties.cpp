/*
 * Makes five graphics classes reachable by name through the reflection registry, so callers that
 * hold only a name and a Value can read, write and call them. registerGraphics() runs one define
 * chain per class. Most entries bind a member directly; lambdas step in where a Value must be
 * converted, a list copied, or a getter is not const. Two helper templates carry the shader
 * parameters to and from Value. Members with a setter are bound to it, so a write by name follows
 * the same rules as one from C++.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FlxState.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/atlas/FlxAtlas.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxFramesCollection.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/graphics/frames/FlxTileFrames.h"
#include "engine/graphics/tile/FlxGraphicsShader.h"
#include "engine/math/FlxRect.h"
#include "engine/reflect/GraphicAsset.h"
#include "engine/reflect/Registry.h"
#include "platform/display/BitmapData.h"
#include "platform/display/ShaderParameter.h"

namespace flixel::reflect {

namespace {

// A shader parameter's values by name: null when the shader's sources do not declare it.
template <class V>
Value parameterValues(platform::ShaderParameter<V>* p) {
    return p ? detail::toValue(ObjectRef(), p->value) : Value();
}
// Replaces the parameter's whole list rather than single elements. V is deduced from the
// parameter, so one template serves every element type.
template <class V>
void setParameterValues(platform::ShaderParameter<V>* p, const Value& v) {
    // Reading an undeclared parameter yields null, but writing one throws: there is no object to
    // store into, and the caller learns that the value went nowhere.
    if (!p) throw platform::Error("The shader does not declare this parameter");
    // The conversion finishes before the assignment, so if it throws, the old values stay. The
    // list's length is not checked here.
    p->value = detail::fromValue<std::vector<V>>(v);
}

}  // namespace

// Graphics, bitmap classes, the graphics shader and atlases.
void registerGraphics() {
    using namespace flixel;

    using graphics::FlxGraphic;
    // No constructor is registered in this chain; graphics are obtained from the static functions.
    // The defaults fill trailing arguments, so fromAssetKey needs only its first one. "bitmap"
    // reads the member directly but writes through set_bitmap, and "useCount" and "destroyOnNoUse"
    // also go through their setters, so keep these as properties instead of plain fields. The
    // const_cast in "imageFrame" and "atlasFrames" is there because those getters are not const: a
    // read by name can change the graphic.
    define<FlxGraphic>("flixel.graphics.FlxGraphic")
        .readOnly("key", &FlxGraphic::key)
        .readOnly("width", &FlxGraphic::width)
        .readOnly("height", &FlxGraphic::height)
        .field("assetsKey", &FlxGraphic::assetsKey)
        .field("persist", &FlxGraphic::persist)
        .field("unique", &FlxGraphic::unique)
        .readOnly("isDumped", &FlxGraphic::isDumped)
        .readOnly("canBeDumped", &FlxGraphic::get_canBeDumped)
        .property("useCount", &FlxGraphic::get_useCount, &FlxGraphic::set_useCount)
        .property("destroyOnNoUse", &FlxGraphic::get_destroyOnNoUse, &FlxGraphic::set_destroyOnNoUse)
        .property("bitmap", &FlxGraphic::bitmap, &FlxGraphic::set_bitmap)
        .field("assetsClass", &FlxGraphic::assetsClass)
        .field("shader", &FlxGraphic::shader)
        .readOnly("frameCollectionTypes", &FlxGraphic::frameCollectionTypes)
        // Made on first read, as the graphic's own getters do.
        .readOnly("imageFrame",
                  [](const FlxGraphic& g) { return const_cast<FlxGraphic&>(g).get_imageFrame(); })
        .readOnly("atlasFrames",
                  [](const FlxGraphic& g) { return const_cast<FlxGraphic&>(g).get_atlasFrames(); })
        .staticField("defaultPersist", &FlxGraphic::defaultPersist)
        .staticMethod("fromAssetKey", &FlxGraphic::fromAssetKey, defaults(false, "", true))
        .staticMethod("fromClass", &FlxGraphic::fromClass, defaults(false, "", true))
        .staticMethod("fromBitmapData", &FlxGraphic::fromBitmapData, defaults(false, "", true))
        .staticMethod("fromGraphic", &FlxGraphic::fromGraphic, defaults(false, ""))
        .staticMethod("fromFrame", &FlxGraphic::fromFrame, defaults(false, "", true))
        .staticMethod("fromFrames", &FlxGraphic::fromFrames, defaults(false, ""))
        .staticMethod("fromRectangle", &FlxGraphic::fromRectangle, defaults(false, ""))
        .staticMethod("createGraphic", &FlxGraphic::createGraphic, defaults(false, true))
        .staticMethod("getBitmap", &FlxGraphic::getBitmap)
        .method("destroy", &FlxGraphic::destroy)
        .method("destroyed", &FlxGraphic::destroyed)
        .method("dump", &FlxGraphic::dump)
        .method("undump", &FlxGraphic::undump)
        .method("onContext", &FlxGraphic::onContext)
        .method("onAssetsReload", &FlxGraphic::onAssetsReload)
        .method("getBitmapFromSystem", &FlxGraphic::getBitmapFromSystem)
        // The kind: 0 image, 1 tiles, 2 atlas, 3 font, 4 user, 5 filter.
        .method("getFramesCollections", &FlxGraphic::getFramesCollections)
        .method("addFrameCollection", &FlxGraphic::addFrameCollection)
        .method("removeFrameCollection", &FlxGraphic::removeFrameCollection)
        .method("getEmptyFrame", &FlxGraphic::getEmptyFrame)
        .method("forgetCollections", &FlxGraphic::forgetCollections);

    using graphics::FlxBitmapClass;
    // A small value type that pairs a name with a callable. Taking the type of make from the
    // member itself keeps the constructor in step if that member's type changes.
    define<FlxBitmapClass>("flixel.graphics.FlxBitmapClass")
        .constructor(
            [](const std::string& name, decltype(FlxBitmapClass::make) make) {
                // Aggregate initialisation goes by position, so this depends on name being
                // declared before make in the struct. The name is copied because it arrives as a
                // const reference; make is moved.
                return std::make_shared<FlxBitmapClass>(FlxBitmapClass{name, std::move(make)});
            },
            defaults("", nullptr))
        .field("name", &FlxBitmapClass::name)
        .field("make", &FlxBitmapClass::make);

    // The default shader's parameters read and write as lists of values (null when undeclared).
    using graphics::tile::FlxGraphicsShader;
    // The five parameter properties share one shape: the getter goes through parameterValues and
    // the setter through setParameterValues. A list that was read can therefore be written back to
    // the same parameter. The lambdas look the parameter up on each access, so a pointer that
    // changes on the shader is picked up. The index members are read-only.
    define<FlxGraphicsShader>("flixel.graphics.tile.FlxGraphicsShader")
        .constructorOf<std::string, std::string>(defaults("", ""))
        .staticMethod("defaultVertexSource", &FlxGraphicsShader::defaultVertexSource)
        .staticMethod("defaultFragmentSource", &FlxGraphicsShader::defaultFragmentSource)
        .staticMethod("fragmentHeader", &FlxGraphicsShader::fragmentHeader)
        .staticMethod("withFragmentHeader", &FlxGraphicsShader::withFragmentHeader)
        .property(
            "alpha", [](const FlxGraphicsShader& s) { return parameterValues(s.alpha); },
            [](FlxGraphicsShader& s, const Value& v) { setParameterValues(s.alpha, v); })
        .property(
            "colorMultiplier", [](const FlxGraphicsShader& s) { return parameterValues(s.colorMultiplier); },
            [](FlxGraphicsShader& s, const Value& v) { setParameterValues(s.colorMultiplier, v); })
        .property(
            "colorOffset", [](const FlxGraphicsShader& s) { return parameterValues(s.colorOffset); },
            [](FlxGraphicsShader& s, const Value& v) { setParameterValues(s.colorOffset, v); })
        .property(
            "hasColorTransform",
            [](const FlxGraphicsShader& s) { return parameterValues(s.hasColorTransform); },
            [](FlxGraphicsShader& s, const Value& v) { setParameterValues(s.hasColorTransform, v); })
        .property(
            "hasTransform", [](const FlxGraphicsShader& s) { return parameterValues(s.hasTransform); },
            [](FlxGraphicsShader& s, const Value& v) { setParameterValues(s.hasTransform, v); })
        .readOnly("alphaIndex", &FlxGraphicsShader::alphaIndex)
        .readOnly("colorMultiplierIndex", &FlxGraphicsShader::colorMultiplierIndex)
        .readOnly("colorOffsetIndex", &FlxGraphicsShader::colorOffsetIndex);

    using graphics::atlas::FlxAtlas;
    using graphics::atlas::FlxAtlasEntry;
    using graphics::atlas::FlxNode;
    // Position is read-only, while width and height go through setters. "key", "filled", "rotated"
    // and "rect" are plain fields: writing them changes this node alone, not the atlas's key map,
    // its key list or the pixels already drawn. A node renamed this way is still found by getNode
    // under its old key.
    define<FlxNode>("flixel.graphics.atlas.FlxNode")
        .field("key", &FlxNode::key)
        .field("filled", &FlxNode::filled)
        .field("rotated", &FlxNode::rotated)
        .field("left", &FlxNode::left)
        .field("right", &FlxNode::right)
        .field("rect", &FlxNode::rect)
        .property("width", &FlxNode::get_width, &FlxNode::set_width)
        .property("height", &FlxNode::get_height, &FlxNode::set_height)
        .readOnly("x", &FlxNode::get_x)
        .readOnly("y", &FlxNode::get_y)
        .readOnly("isEmpty", &FlxNode::get_isEmpty)
        .method("canPlace", &FlxNode::canPlace)
        .method("getImageFrame", &FlxNode::getImageFrame)
        .method("getTileFrames", &FlxNode::getTileFrames, defaults(nullptr, nullptr))
        .method("destroy", &FlxNode::destroy);
    // Size limits, "powerOfTwo" and "persist" go through setters that may refuse a value or pass
    // it on, so read the property back after writing. Reading "graphic" can create the graphic and
    // add it to the bitmap cache, whereas "_graphic" shows the member as it is. "point" and
    // "matrix" give the address of the shared scratch objects, whose contents change with each
    // drawing step. Packing steps such as divideNode are callable too, but they skip the duplicate
    // key and size checks that addNode makes first.
    define<FlxAtlas>("flixel.graphics.atlas.FlxAtlas")
        .field("name", &FlxAtlas::name)
        .field("border", &FlxAtlas::border)
        .field("allowRotation", &FlxAtlas::allowRotation)
        .field("root", &FlxAtlas::root)
        .property("width", &FlxAtlas::get_width, &FlxAtlas::set_width)
        .property("height", &FlxAtlas::get_height, &FlxAtlas::set_height)
        .property("minWidth", &FlxAtlas::minWidth, &FlxAtlas::set_minWidth)
        .property("minHeight", &FlxAtlas::minHeight, &FlxAtlas::set_minHeight)
        .property("maxWidth", &FlxAtlas::maxWidth, &FlxAtlas::set_maxWidth)
        .property("maxHeight", &FlxAtlas::maxHeight, &FlxAtlas::set_maxHeight)
        .property("powerOfTwo", &FlxAtlas::get_powerOfTwo, &FlxAtlas::set_powerOfTwo)
        .property("persist", &FlxAtlas::get_persist, &FlxAtlas::set_persist)
        .property("bitmapData", &FlxAtlas::bitmapData, &FlxAtlas::set_bitmapData)
        // The packing order of the images (read-only: it must match the nodes).
        .readOnly("keys", &FlxAtlas::keys)
        .readOnly("graphic", [](const FlxAtlas& a) { return const_cast<FlxAtlas&>(a).get_graphic(); })
        .readOnly("_graphic", &FlxAtlas::_graphic)
        .readOnly("_tempStorage", &FlxAtlas::_tempStorage)
        .staticReadOnly("point", [] { return &FlxAtlas::point; })
        .staticReadOnly("matrix", [] { return &FlxAtlas::matrix; })
        .staticReadOnly("defaultMinSize", &FlxAtlas::defaultMinSize)
        .staticReadOnly("defaultMaxSize", &FlxAtlas::defaultMaxSize)
        .method(
            "addNode",
            [](FlxAtlas& a, const Value& graphic, const std::optional<std::string>& key) {
                // graphicAsset turns the Value into the asset type that addNode takes. The result
                // is null when no key or bitmap can be resolved, or when the image does not fit
                // within the limits.
                return a.addNode(graphicAsset(graphic), key);
            },
            defaults(nullptr))
        .method(
            "addNodeWithSpacesAndBorders",
            [](FlxAtlas& a, const Value& graphic, const std::optional<std::string>& key,
               const math::FlxPointPtr& tileSize, const math::FlxPointPtr& tileSpacing,
               const math::FlxPointPtr& tileBorder, const math::FlxRectPtr& region) {
                // Same conversion as for addNode. The two defaults cover tileBorder and region, so
                // a caller must pass the key, tile size and spacing, even if as null; a null tile
                // size makes the call return null.
                return a.addNodeWithSpacesAndBorders(graphicAsset(graphic), key, tileSize, tileSpacing,
                                                     tileBorder, region);
            },
            defaults(nullptr, nullptr))
        .method("addNodes", &FlxAtlas::addNodes)
        // Entries given as a list handle of flixel.graphics.atlas.FlxAtlasEntry.
        .method("addFromAtlasObjects",
                [](FlxAtlas& a, const std::vector<std::shared_ptr<FlxAtlasEntry>>& list) -> FlxAtlas& {
                    // The atlas sorts the vector it is given in place and wants entries by value,
                    // so the handles are copied into a local list. The caller's list keeps its
                    // order.
                    std::vector<FlxAtlasEntry> entries;
                    // Null handles are skipped, since copying from one would dereference null.
                    for (const auto& e : list)
                        if (e) entries.push_back(*e);
                    // Returns the atlas itself, which lets calls be chained; the local entries are
                    // no longer needed by then.
                    return a.addFromAtlasObjects(entries);
                })
        .method("createQueue", &FlxAtlas::createQueue)
        .method("addToQueue", &FlxAtlas::addToQueue)
        .method("generateFromQueue", &FlxAtlas::generateFromQueue)
        .method("getAtlasFrames", &FlxAtlas::getAtlasFrames)
        .method("getNode", &FlxAtlas::getNode)
        .method("hasNodeWithName", &FlxAtlas::hasNodeWithName)
        .method("getLibGdxData", &FlxAtlas::getLibGdxData)
        .method("clear", &FlxAtlas::clear)
        .method("destroy", &FlxAtlas::destroy)
        .method("onClear", &FlxAtlas::onClear)
        .staticMethod("getNextPowerOfTwo", &FlxAtlas::getNextPowerOfTwo)
        .method("initRoot", &FlxAtlas::initRoot)
        .method("insertFirstNodeInRoot", &FlxAtlas::insertFirstNodeInRoot)
        .method("tryInsert", &FlxAtlas::tryInsert)
        .method("findNodeToInsert", &FlxAtlas::findNodeToInsert)
        .staticMethod("needToDivideHorizontally", &FlxAtlas::needToDivideHorizontally)
        .method("divideNode", &FlxAtlas::divideNode, defaults(nullptr, "", false))
        .method("wrapRoot", &FlxAtlas::wrapRoot)
        .method("expand", &FlxAtlas::expand)
        .method("expandRoot", &FlxAtlas::expandRoot, defaults(false))
        .method("expandBitmapData", &FlxAtlas::expandBitmapData)
        .method("addNodeToAtlasFrames", &FlxAtlas::addNodeToAtlasFrames)
        .staticMethod("deleteSubtree", &FlxAtlas::deleteSubtree)
        .method("bitmapSorter", &FlxAtlas::bitmapSorter);
}

}  // namespace flixel::reflect
