/*
 * Makes tile blocks and tile maps reachable by name: a single registration function describes the
 * two classes to the reflection registry, with their base class, constructor, fields, methods and
 * default arguments. Members whose C++ signature suits a call by name are registered directly
 * through member pointers. The others go through small lambdas that turn a loose Value into a
 * graphic asset, an optional into a pointer, or an in-place edit into a returned list. Default
 * values line up with the last parameters of a method, so changing a parameter list here or in the
 * class means changing its defaults as well.
 */
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FlxCamera.h"
#include "engine/core/FlxSprite.h"
#include "engine/graphics/frames/FlxTileFrames.h"
#include "engine/reflect/GraphicAsset.h"
#include "engine/reflect/Registry.h"
#include "engine/tile/FlxBaseTilemap.h"
#include "engine/tile/FlxTileblock.h"

namespace flixel::reflect {

namespace {

// The path helpers work on a list in place in C++; by name they take a list and give the result.
using Points = tile::FlxBaseTilemap::Points;

}  // namespace

// Tile blocks and tilemaps by name.
void registerTileProperties() {
    using tile::FlxTileblock;
    // The four constructor integers are x, y, width and height, in the order the class declares
    // them. loadTiles needs a lambda because its graphic arrives as a Value; loadFrames and
    // setTile take types that can be bound as they are.
    define<FlxTileblock>("flixel.tile.FlxTileblock")
        .extends<FlxSprite>()
        .constructorOf<int32_t, int32_t, int32_t, int32_t>()
        .field("tileSprite", &FlxTileblock::tileSprite)
        .method(
            "loadTiles",
            [](FlxTileblock& b, const Value& graphic, int32_t tileWidth, int32_t tileHeight,
               int32_t empties) -> FlxTileblock& {
                // With the defaults, both tile sizes are 0, which asks for square tiles of the
                // graphic's smaller side, and empties is 0, so no cell is left out by the draw.
                // The block itself is returned, so calls can be chained.
                return b.loadTiles(graphicAsset(graphic), tileWidth, tileHeight, empties);
            },
            defaults(0, 0, 0))
        .method("loadFrames", &FlxTileblock::loadFrames, defaults(0))
        .method("setTile", &FlxTileblock::setTile);

    // The grid side of tile maps; drawing and the tile objects need a concrete map (the base's
    // versions raise). The grid and the tile objects are read-only: the loaders, setTile and
    // setTileByIndex keep them, totalTiles and the dimensions in step.
    using tile::FlxBaseTilemap;
    using tile::FlxTilemapAutoTiling;
    using AutoTiling = std::optional<FlxTilemapAutoTiling>;
    // The six values belong to the last six loader parameters: tileWidth 0, tileHeight 0, autoTile
    // nullptr, startingIndex 0, drawIndex 1 and collideIndex 1. The nullptr becomes an empty
    // optional, which differs from passing OFF: the loader can tell that no mode was given. A
    // lambda builds a new set for each registration that uses it.
    const auto loadDefaults = [] { return defaults(0, 0, nullptr, 0, 1, 1); };
    // The tiling mode is shown as a plain integer, so by name it reads 0 for OFF, 1 for AUTO, 2
    // for ALT and 3 for FULL. Reordering that enum would change what callers by name see. The
    // entries made with readOnly can be read by name but not assigned, unlike those made with
    // field.
    define<FlxBaseTilemap>("flixel.tile.FlxBaseTilemap")
        .extends<FlxObject>()
        .constructorOf<>()
        .readOnly("auto", [](const FlxBaseTilemap& m) { return static_cast<int32_t>(m.auto_); })
        .field("widthInTiles", &FlxBaseTilemap::widthInTiles)
        .field("heightInTiles", &FlxBaseTilemap::heightInTiles)
        .field("totalTiles", &FlxBaseTilemap::totalTiles)
        .field("customTileRemap", &FlxBaseTilemap::customTileRemap)
        .field("_randomIndices", &FlxBaseTilemap::_randomIndices)
        .field("_randomChoices", &FlxBaseTilemap::_randomChoices)
        .field("_randomLambda", &FlxBaseTilemap::_randomLambda)
        .readOnly("_tileObjects", &FlxBaseTilemap::_tileObjects)
        .field("_startingIndex", &FlxBaseTilemap::_startingIndex)
        .readOnly("_data", &FlxBaseTilemap::_data)
        .field("_drawIndex", &FlxBaseTilemap::_drawIndex)
        .field("_collideIndex", &FlxBaseTilemap::_collideIndex)
        .staticReadOnly("offsetAutoTile",
                        [] {
                            // Builds a new vector from the static table at each read, so a caller
                            // that edits the result does not alter the table the tile maps use.
                            return std::vector<int32_t>(FlxBaseTilemap::offsetAutoTile.begin(),
                                                        FlxBaseTilemap::offsetAutoTile.end());
                        })
        .method(
            "loadMapFromCSV",
            [](FlxBaseTilemap& m, const std::string& mapData, const Value& graphic, int32_t tileWidth,
               int32_t tileHeight, AutoTiling autoTile, int32_t startingIndex, int32_t drawIndex,
               int32_t collideIndex) -> FlxBaseTilemap& {
                // The optional autoTile is handed on untouched, so an omitted mode reaches the
                // loader as empty and is not replaced by a fixed mode here.
                return m.loadMapFromCSV(mapData, graphicAsset(graphic), tileWidth, tileHeight, autoTile,
                                        startingIndex, drawIndex, collideIndex);
            },
            loadDefaults())
        .method(
            "loadMapFromArray",
            [](FlxBaseTilemap& m, const std::vector<int32_t>& mapData, int32_t width, int32_t height,
               const Value& graphic, int32_t tileWidth, int32_t tileHeight, AutoTiling autoTile,
               int32_t startingIndex, int32_t drawIndex, int32_t collideIndex) -> FlxBaseTilemap& {
                // A flat list does not say where its rows end, so this loader also takes width and
                // height, placed before the graphic. Neither has a default.
                return m.loadMapFromArray(mapData, width, height, graphicAsset(graphic), tileWidth,
                                          tileHeight, autoTile, startingIndex, drawIndex, collideIndex);
            },
            loadDefaults())
        .method(
            "loadMapFrom2DArray",
            [](FlxBaseTilemap& m, const std::vector<std::vector<int32_t>>& mapData, const Value& graphic,
               int32_t tileWidth, int32_t tileHeight, AutoTiling autoTile, int32_t startingIndex,
               int32_t drawIndex, int32_t collideIndex) -> FlxBaseTilemap& {
                // Here the nested lists carry the shape of the map, so there are no width and
                // height arguments; the rest matches the flat loader.
                return m.loadMapFrom2DArray(mapData, graphicAsset(graphic), tileWidth, tileHeight, autoTile,
                                            startingIndex, drawIndex, collideIndex);
            },
            loadDefaults())
        .method(
            "loadMapFromGraphic",
            [](FlxBaseTilemap& m, const Value& mapGraphic, bool invert, int32_t scale,
               std::optional<std::vector<util::FlxColor>> colorMap, const Value& graphic, int32_t tileWidth,
               int32_t tileHeight, AutoTiling autoTile, int32_t startingIndex, int32_t drawIndex,
               int32_t collideIndex) -> FlxBaseTilemap& {
                // Two Values are converted, one for the picture the map is read from and one for
                // the tiles. The loader wants a pointer for the colour map: it gets the address of
                // the vector inside this lambda's own parameter, or null when none was given. That
                // pointer is valid only until the call returns, so the loader must not keep it.
                return m.loadMapFromGraphic(graphicAsset(mapGraphic), invert, scale,
                                            colorMap ? &*colorMap : nullptr, graphicAsset(graphic), tileWidth,
                                            tileHeight, autoTile, startingIndex, drawIndex, collideIndex);
            },
            defaults(0, 0, nullptr, 0, 1, 1))
        .method(
            "loadMapHelper",
            [](FlxBaseTilemap& m, const Value& graphic, int32_t tileWidth, int32_t tileHeight,
               AutoTiling autoTile, int32_t startingIndex, int32_t drawIndex, int32_t collideIndex) {
                // Takes no map data and gives nothing back, whereas the loaders above return the
                // map for chaining.
                m.loadMapHelper(graphicAsset(graphic), tileWidth, tileHeight, autoTile, startingIndex,
                                drawIndex, collideIndex);
            },
            loadDefaults())
        .method("applyAutoTile", &FlxBaseTilemap::applyAutoTile)
        .method("autoTile", &FlxBaseTilemap::autoTile)
        .method("autoTileFull", &FlxBaseTilemap::autoTileFull)
        .method("applyCustomRemap", &FlxBaseTilemap::applyCustomRemap)
        .method("randomizeIndices", &FlxBaseTilemap::randomizeIndices)
        .method("setCustomTileMappings", &FlxBaseTilemap::setCustomTileMappings,
                defaults(nullptr, nullptr, nullptr))
        .method("getTile", &FlxBaseTilemap::getTile)
        .method("getTileByIndex", &FlxBaseTilemap::getTileByIndex)
        .method("getTileInstances", &FlxBaseTilemap::getTileInstances)
        .method("getTileCollisions", &FlxBaseTilemap::getTileCollisions)
        // A copy of the grid (simple: 1 where the tile collides, else 0).
        .method(
            "getData", [](FlxBaseTilemap& m, bool simple) { return simple ? m.getData(true) : m.getData(); },
            defaults(false))
        .method(
            "setTile",
            [](FlxBaseTilemap& m, int32_t x, int32_t y, int32_t tile, bool update) {
                // A call by name with just x, y and tile passes update as true. The result of the
                // C++ call is handed through.
                return m.setTile(x, y, tile, update);
            },
            defaults(true))
        .method(
            "setTileByIndex",
            [](FlxBaseTilemap& m, int32_t index, int32_t tile, bool update) {
                // The same call for a cell given by its single grid index; update again defaults
                // to true.
                return m.setTileByIndex(index, tile, update);
            },
            defaults(true))
        .method("setTileProperties", &FlxBaseTilemap::setTileProperties,
                defaults(0x1111, nullptr, nullptr, 1))
        .method("findPath", &FlxBaseTilemap::findPath,
                defaults(true, false, static_cast<int32_t>(tile::FlxTilemapDiagonalPolicy::WIDE)))
        .method("computePathDistance", &FlxBaseTilemap::computePathDistance, defaults(true))
        .method("walkPath",
                [](FlxBaseTilemap& m, const std::vector<int32_t>& data, int32_t start, Points points) {
                    // The points parameter is taken by value, filled in place and then returned.
                    // Without the return, a caller by name would have no result to read, as the
                    // C++ function reports through its argument.
                    m.walkPath(data, start, points);
                    return points;
                })
        .method("simplifyPath",
                [](FlxBaseTilemap& m, Points points) {
                    // Same pattern as walkPath: the edit happens on the parameter, and the
                    // returned list is the one to use afterwards.
                    m.simplifyPath(points);
                    return points;
                })
        .method("raySimplifyPath",
                [](FlxBaseTilemap& m, Points points) {
                    m.raySimplifyPath(points);
                    return points;
                })
        .method("tilemapOverlapsCallback", &FlxBaseTilemap::tilemapOverlapsCallback, defaults(false, nullptr))
        .method("tilemapOverlapsAtCallback", &FlxBaseTilemap::tilemapOverlapsAtCallback,
                defaults(false, nullptr))
        .method("tileAtPointAllowsCollisions", &FlxBaseTilemap::tileAtPointAllowsCollisions)
        .method("cacheGraphics",
                [](FlxBaseTilemap& m, int32_t tileWidth, int32_t tileHeight, const Value& graphic) {
                    // The graphic comes last here, after the tile sizes, while the loaders take it
                    // before them.
                    m.cacheGraphics(tileWidth, tileHeight, graphicAsset(graphic));
                })
        .method("postGraphicLoad", &FlxBaseTilemap::postGraphicLoad)
        .method("initTileObjects", &FlxBaseTilemap::initTileObjects)
        .method("computeDimensions", &FlxBaseTilemap::computeDimensions)
        .method("updateMap", &FlxBaseTilemap::updateMap)
        .method("updateTile", &FlxBaseTilemap::updateTile)
        .method("setDirty", &FlxBaseTilemap::setDirty, defaults(true))
        .method("getTileIndexByCoords", &FlxBaseTilemap::getTileIndexByCoords)
        .method("getTileCoordsByIndex", &FlxBaseTilemap::getTileCoordsByIndex, defaults(true))
        .method("ray", &FlxBaseTilemap::ray, defaults(nullptr, 1))
        .method("overlapsWithCallback", &FlxBaseTilemap::overlapsWithCallback,
                defaults(nullptr, false, nullptr));
}

}  // namespace flixel::reflect
