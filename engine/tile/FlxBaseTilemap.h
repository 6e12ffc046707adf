#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FlxObject.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/reflect/Registry.h"
#include "engine/tile/FlxTilemapAutoTiling.h"
#include "engine/util/FlxColor.h"

namespace flixel::tile {

// Which diagonal steps path finding may take: none, any, or only those not squeezing between two
// walls that meet at a corner.
enum class FlxTilemapDiagonalPolicy : int32_t { NONE = 0, WIDE = 1, NORMAL = 2 };

// The part of a tile map that does not depend on drawing or world coordinates: the grid of tile
// values (row by row in `_data`), its loaders, auto-tiling, remaps, tile queries, path distances
// and the overlap tests. Everything that needs graphics or positions is a virtual operation a
// concrete map supplies; here each raises "<name> must be implemented".
class FlxBaseTilemap : public FlxObject {
public:
    using TileObjectPtr = std::shared_ptr<FlxObject>;
    using Points = std::vector<math::FlxPointPtr>;
    using Callback = std::function<bool(FlxObject*, FlxObject*)>;

    // Tile 1..47 of FULL auto-tiling is mask - offsetAutoTile[mask] + 1 for the 47 masks that occur.
    static const std::array<int32_t, 256> offsetAutoTile;

    FlxTilemapAutoTiling auto_ = FlxTilemapAutoTiling::OFF;  // "auto" by name
    int32_t widthInTiles = 0;
    int32_t heightInTiles = 0;
    int32_t totalTiles = 0;
    // Applied after auto-tiling: a value v below its length becomes customTileRemap[v].
    std::optional<std::vector<int32_t>> customTileRemap;

    FlxBaseTilemap();

    // ---- loading ----
    // Map text, or the asset id of one: rows split at line breaks (blank ones dropped), cells at
    // commas; the first row fixes the width.
    FlxBaseTilemap& loadMapFromCSV(const std::string& mapData, const graphics::FlxGraphicAsset& tileGraphic,
                                   int32_t tileWidth = 0, int32_t tileHeight = 0,
                                   std::optional<FlxTilemapAutoTiling> autoTile = std::nullopt,
                                   int32_t startingIndex = 0, int32_t drawIndex = 1,
                                   int32_t collideIndex = 1);
    FlxBaseTilemap& loadMapFromArray(const std::vector<int32_t>& mapData, int32_t widthInTiles,
                                     int32_t heightInTiles, const graphics::FlxGraphicAsset& tileGraphic,
                                     int32_t tileWidth = 0, int32_t tileHeight = 0,
                                     std::optional<FlxTilemapAutoTiling> autoTile = std::nullopt,
                                     int32_t startingIndex = 0, int32_t drawIndex = 1,
                                     int32_t collideIndex = 1);
    FlxBaseTilemap& loadMapFrom2DArray(const std::vector<std::vector<int32_t>>& mapData,
                                       const graphics::FlxGraphicAsset& tileGraphic, int32_t tileWidth = 0,
                                       int32_t tileHeight = 0,
                                       std::optional<FlxTilemapAutoTiling> autoTile = std::nullopt,
                                       int32_t startingIndex = 0, int32_t drawIndex = 1,
                                       int32_t collideIndex = 1);
    // One cell per pixel (see FlxStringUtil::bitmapToCSV), loaded as CSV text.
    FlxBaseTilemap& loadMapFromGraphic(const graphics::FlxGraphicAsset& mapGraphic, bool invert,
                                       int32_t scale, std::vector<util::FlxColor>* colorMap,
                                       const graphics::FlxGraphicAsset& tileGraphic, int32_t tileWidth = 0,
                                       int32_t tileHeight = 0,
                                       std::optional<FlxTilemapAutoTiling> autoTile = std::nullopt,
                                       int32_t startingIndex = 0, int32_t drawIndex = 1,
                                       int32_t collideIndex = 1);
    // The common second half of every load.
    void loadMapHelper(const graphics::FlxGraphicAsset& tileGraphic, int32_t tileWidth = 0,
                       int32_t tileHeight = 0, std::optional<FlxTilemapAutoTiling> autoTile = std::nullopt,
                       int32_t startingIndex = 0, int32_t drawIndex = 1, int32_t collideIndex = 1);

    // ---- grid processing ----
    void applyAutoTile();
    void autoTile(int32_t index);
    void autoTileFull(int32_t index);
    void applyCustomRemap();
    void randomizeIndices();
    // Stored for the next load. Random indices without choices raise an error (after storing).
    void setCustomTileMappings(std::optional<std::vector<int32_t>> mappings,
                               std::optional<std::vector<int32_t>> randomIndices = std::nullopt,
                               std::optional<std::vector<std::vector<int32_t>>> randomChoices = std::nullopt,
                               std::function<double()> randomLambda = nullptr);

    // ---- tiles ----
    int32_t getTile(int32_t x, int32_t y) const;
    int32_t getTileByIndex(int32_t index) const;
    std::optional<std::vector<int32_t>> getTileInstances(int32_t index) const;
    // 0 for a value without a tile object.
    int32_t getTileCollisions(int32_t index) const;
    // Not simple: the map's own grid. Simple: 1 where the cell's tile collides, else 0.
    std::vector<int32_t>& getData();
    std::vector<int32_t> getData(bool simple);
    bool setTile(int32_t x, int32_t y, int32_t tile, bool updateGraphics = true);
    // False for an index outside the grid, negative ones included.
    bool setTileByIndex(int32_t index, int32_t tile, bool updateGraphics = true);
    // Collision directions and the by-name fields "callbackFunction" and "filter" of `range` tile
    // objects from `tile` on.
    void setTileProperties(int32_t tile, int32_t allowCollisions = 0x1111,
                           const reflect::Value& callback = nullptr,
                           const reflect::Value& callbackFilter = nullptr, int32_t range = 1);

    // ---- paths ----
    // Tile centres from start to end along open cells; none when the end cannot be reached.
    std::optional<Points> findPath(const math::FlxPointPtr& start, const math::FlxPointPtr& end,
                                   bool simplify = true, bool raySimplify = false,
                                   FlxTilemapDiagonalPolicy diagonalPolicy = FlxTilemapDiagonalPolicy::WIDE);
    // Breadth-first distances from start (walls -2, unreached -1); none when end was not reached.
    std::optional<std::vector<int32_t>> computePathDistance(int32_t startIndex, int32_t endIndex,
                                                            FlxTilemapDiagonalPolicy diagonalPolicy,
                                                            bool stopOnEnd = true);
    // Appends the tile centres from start back down the distances to the cell of distance 0.
    void walkPath(const std::vector<int32_t>& data, int32_t start, Points& points);
    // Replaces the middle points of straight runs by null.
    void simplifyPath(Points& points);
    // Replaces by null the points a ray from the last kept point passes without hitting a wall.
    void raySimplifyPath(Points& points);

    // ---- overlaps ----
    bool overlaps(const FlxBasicPtr& objectOrGroup, bool inScreenSpace = false,
                  const std::shared_ptr<FlxCamera>& camera = nullptr) override;
    bool overlapsAt(double x, double y, const FlxBasicPtr& objectOrGroup, bool inScreenSpace = false,
                    const std::shared_ptr<FlxCamera>& camera = nullptr) override;
    bool overlapsPoint(const math::FlxPointPtr& point, bool inScreenSpace = false,
                       const std::shared_ptr<FlxCamera>& camera = nullptr) override;
    bool tilemapOverlapsCallback(const FlxBasicPtr& objectOrGroup, double x, double y, bool inScreenSpace,
                                 const std::shared_ptr<FlxCamera>& camera);
    bool tilemapOverlapsAtCallback(const FlxBasicPtr& objectOrGroup, double x, double y, bool inScreenSpace,
                                   const std::shared_ptr<FlxCamera>& camera);
    bool tileAtPointAllowsCollisions(const math::FlxPointPtr& point);

    void destroy() override;

    // ---- supplied by a concrete map ----
    virtual void cacheGraphics(int32_t tileWidth, int32_t tileHeight,
                               const graphics::FlxGraphicAsset& tileGraphic);
    virtual void postGraphicLoad();
    virtual void initTileObjects();
    virtual void computeDimensions();
    virtual void updateMap();
    virtual void updateTile(int32_t index);
    virtual void setDirty(bool dirty = true);
    virtual int32_t getTileIndexByCoords(const math::FlxPointPtr& coord);
    virtual math::FlxPointPtr getTileCoordsByIndex(int32_t index, bool midpoint = true);
    virtual bool ray(const math::FlxPointPtr& start, const math::FlxPointPtr& end,
                     const math::FlxPointPtr& result = nullptr, double resolution = 1);
    // Also the pair test of the separation code for tile maps.
    virtual bool overlapsWithCallback(FlxObject& object, const Callback& callback = nullptr,
                                      bool flipCallbackParams = false,
                                      const math::FlxPointPtr& position = nullptr);

    std::optional<std::vector<int32_t>> _randomIndices;
    std::optional<std::vector<std::vector<int32_t>>> _randomChoices;
    std::function<double()> _randomLambda;  // [0, 1); FlxG.random when empty
    std::vector<TileObjectPtr> _tileObjects;
    int32_t _startingIndex = 0;
    std::optional<std::vector<int32_t>> _data;
    int32_t _drawIndex = 0;
    int32_t _collideIndex = 0;

private:
    bool solidAt(int32_t index) const;
};

}  // namespace flixel::tile
