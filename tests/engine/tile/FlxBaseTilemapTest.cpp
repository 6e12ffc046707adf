/*
 * Exercises the grid logic of the tilemap base class: loading, auto-tiling, remapping, queries,
 * path finding and overlaps. A load fills the grid data first and then calls hooks such as
 * cacheGraphics, which the base class answers with an error. Most tests therefore run on GridMap,
 * which supplies the hooks and records how they are called, while one test uses the bare class to
 * see those errors. Expected errors are turned into strings by errorOf() so that their exact text
 * can be compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/group/FlxGroup.h"
#include "engine/math/FlxPoint.h"
#include "engine/reflect/Registry.h"
#include "engine/tile/FlxBaseTilemap.h"
#include "platform/Error.h"
#include "platform/display/BitmapData.h"

using namespace flixel;
using math::FlxPoint;
using math::FlxPointPtr;
using tile::FlxBaseTilemap;
using tile::FlxTilemapAutoTiling;
using tile::FlxTilemapDiagonalPolicy;

namespace {

// A tile object with the two fields tile properties set by name.
struct TestTile : FlxObject {
    reflect::Value callbackFunction;
    reflect::Value filter;
};

// The smallest concrete map: 8-pixel cells at the origin, value 0 open, every other value a wall;
// overlap tests answer `overlapAnswer` and are counted.
class GridMap : public FlxBaseTilemap {
public:
    // The counters let a test tell whether a hook ran at all, for instance that a refused write
    // does not mark the map dirty.
    int setDirtyCalls = 0;
    int cacheCalls = 0;
    std::vector<FlxObject*> overlapped;
    std::vector<FlxPointPtr> overlapPositions;
    bool overlapAnswer = false;

    void cacheGraphics(int32_t, int32_t, const graphics::FlxGraphicAsset&) override { ++cacheCalls; }
    void initTileObjects() override {
        // Clearing first keeps the list at 64 objects when the same map is loaded again. Index 0
        // gets no collisions, which makes it the open tile.
        _tileObjects.clear();
        for (int i = 0; i < 64; ++i) {
            auto tile = std::make_shared<TestTile>();
            tile->allowCollisions = i == 0 ? NONE : ANY;
            _tileObjects.push_back(tile);
        }
    }
    void setDirty(bool) override { ++setDirtyCalls; }
    int32_t getTileIndexByCoords(const FlxPointPtr& p) override {
        // The floor matters left of and above the origin: x = -1 gives -0.125, which a plain cast
        // would turn into column 0. With floor it is column -1 and is refused below.
        const int32_t col = static_cast<int32_t>(std::floor(p->get_x() / 8));
        const int32_t row = static_cast<int32_t>(std::floor(p->get_y() / 8));
        if (col < 0 || row < 0 || col >= widthInTiles || row >= heightInTiles) return -1;
        return row * widthInTiles + col;
    }
    FlxPointPtr getTileCoordsByIndex(int32_t index, bool) override {
        // Returns the centre of the cell. In a map 3 wide, index 5 is column 2, row 1, and gives
        // (20, 12).
        return FlxPoint::get((index % widthInTiles) * 8 + 4, (index / widthInTiles) * 8 + 4);
    }
    bool ray(const FlxPointPtr&, const FlxPointPtr&, const FlxPointPtr&, double) override { return true; }
    bool overlapsWithCallback(FlxObject& object, const Callback&, bool,
                              const FlxPointPtr& position) override {
        overlapped.push_back(&object);
        // The position is copied, so the record holds even if the caller's point changes later. A
        // call without a position is recorded as null.
        overlapPositions.push_back(position ? FlxPoint::get(position->get_x(), position->get_y()) : nullptr);
        return overlapAnswer;
    }
};

// Loads without a graphic, which works because GridMap's cacheGraphics() merely counts. Without a
// mode the data keeps its indices, apart from negative ones, which become 0.
std::shared_ptr<GridMap> gridMap(const std::vector<int32_t>& data, int32_t width, int32_t height,
                                 std::optional<FlxTilemapAutoTiling> mode = std::nullopt) {
    auto map = std::make_shared<GridMap>();
    map->loadMapFromArray(data, width, height, {}, 0, 0, mode);
    return map;
}

// Returns the message of a platform::Error, or a fixed text when nothing was thrown, so a missing
// error shows up as a plain mismatch. Other exception types pass through and fail the test.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const platform::Error& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace

TEST(BaseTilemap, NewMapIsAnEmptyImmovableTileMapObject) {
    FlxBaseTilemap map;
    EXPECT_EQ(map.flixelType, FlxBasic::TYPE_TILEMAP);
    EXPECT_TRUE(map.immovable);
    EXPECT_FALSE(map.moves);
    EXPECT_EQ(map.get_width(), 0);
    EXPECT_EQ(map.auto_, FlxTilemapAutoTiling::OFF);
    EXPECT_FALSE(map._data);
}

TEST(BaseTilemap, CsvRowsCellsAndNumbers) {
    struct Case {
        const char* text;
        int32_t width, height;
        std::vector<int32_t> data;
    };
    // In the last case "12abc" reads as 12 and "0x" as 0, the tab before 9 is skipped, and a lone
    // carriage return ends the row, which leaves 12, 0, 9 and 5, 6, 7.
    const Case cases[] = {
        {"1,2,3\n4,5,6", 3, 2, {1, 2, 3, 4, 5, 6}},
        // One trailing comma per row, blanks after a break and the blank lines vanish.
        {"1,2,\r\n  3,4,\n\n", 2, 2, {1, 2, 3, 4}},
        {"1,2\n3,4,5", 2, 2, {1, 2, 3, 4}},  // cells past the first row's width are ignored
        {"0x1F,-3, 7", 3, 1, {31, 0, 7}},    // hexadecimal; negatives become 0; leading blank skipped
        {"12abc,0x,\t9\r5,6,7", 3, 2, {12, 0, 9, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        GridMap map;
        map.loadMapFromCSV(c.text, {});
        EXPECT_EQ(map.widthInTiles, c.width) << c.text;
        EXPECT_EQ(map.heightInTiles, c.height) << c.text;
        EXPECT_EQ(map.getData(), c.data) << c.text;
        EXPECT_EQ(map.totalTiles, static_cast<int32_t>(c.data.size()));
        // However many rows there are, the graphics are prepared once per load.
        EXPECT_EQ(map.cacheCalls, 1);
    }
}

TEST(BaseTilemap, CsvCellThatIsNoNumberNamesItsRowAndColumn) {
    struct Case {
        const char* text;
        const char* message;
        std::vector<int32_t> before;
    };
    // The first row fixes the width. In "1,2,3\n4,5" the second row has no column 2, so that cell
    // is reported as null, whereas an empty cell is reported as an empty string.
    const Case cases[] = {
        {"1,2,3\n4,5", "String in row 1, column 2 is not a valid integer: \"null\"", {1, 2, 3, 4, 5}},
        {"1,,2", "String in row 0, column 1 is not a valid integer: \"\"", {1}},
        {"7\nabc", "String in row 1, column 0 is not a valid integer: \"abc\"", {7}},
    };
    for (const Case& c : cases) {
        GridMap map;
        EXPECT_EQ(errorOf([&] { map.loadMapFromCSV(c.text, {}); }), c.message);
        // The cells read before the bad one stay in the data, so after an error the map holds a
        // partial grid.
        EXPECT_EQ(*map._data, c.before) << c.text;
        EXPECT_EQ(map.cacheCalls, 0);
    }
}

TEST(BaseTilemap, ArrayAndRowLoaders) {
    const std::vector<int32_t> flat = {1, -2, 3, 4, 5, 6};
    auto map = gridMap(flat, 3, 2);
    EXPECT_EQ(map->getData(), (std::vector<int32_t>{1, 0, 3, 4, 5, 6}));
    EXPECT_EQ(flat[1], -2);  // the caller's list is copied

    GridMap rows;
    rows.loadMapFrom2DArray({{1, 2}, {3, 4}, {5, 6}}, {});
    EXPECT_EQ(rows.widthInTiles, 2);
    EXPECT_EQ(rows.heightInTiles, 3);
    EXPECT_EQ(rows.getData(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    // An empty list of rows is no error: it replaces the earlier 3-row grid with one of size 0 by
    // 0.
    rows.loadMapFrom2DArray({}, {});
    EXPECT_EQ(rows.widthInTiles, 0);
    EXPECT_EQ(rows.totalTiles, 0);
}

TEST(BaseTilemap, ImageLoaderReadsBlackPixelsAsSolid) {
    auto image = std::make_shared<platform::BitmapData>(3, 2, false, 0xFFFFFFFFu);
    // The two black pixels are at opposite corners, positions 0 and 1 * 3 + 2 = 5, so swapped rows
    // and columns would be noticed.
    image->setPixel32(0, 0, 0xFF000000u);
    image->setPixel32(2, 1, 0xFF000000u);
    GridMap map;
    map.loadMapFromGraphic(image, false, 1, nullptr, {});
    EXPECT_EQ(map.widthInTiles, 3);
    EXPECT_EQ(map.getData(), (std::vector<int32_t>{1, 0, 0, 0, 0, 1}));
    // A colour map gives indices; colours not in it (-1) become 0.
    std::vector<util::FlxColor> colors = {util::FlxColor(0xFFFFFFFFu)};
    map.loadMapFromGraphic(image, false, 1, &colors, {});
    // The zeros have two sources: white is entry 0 of the colour map, and black is not in it.
    EXPECT_EQ(map.getData(), (std::vector<int32_t>{0, 0, 0, 0, 0, 0}));
}

TEST(BaseTilemap, HelperStoresIndicesAndAutoTilingForcesThemToOne) {
    GridMap map;
    // The last three arguments, 7, 5 and 3, are overridden when auto-tiling is on. The second load
    // below passes 5 and 3 again without it and keeps them, but raises the start of -4 to 0.
    map.loadMapFromArray({1}, 1, 1, {}, 0, 0, FlxTilemapAutoTiling::AUTO, 7, 5, 3);
    EXPECT_EQ(map.auto_, FlxTilemapAutoTiling::AUTO);
    EXPECT_EQ(map._startingIndex, 1);
    EXPECT_EQ(map._drawIndex, 1);
    EXPECT_EQ(map._collideIndex, 1);
    map.loadMapFromArray({1}, 1, 1, {}, 0, 0, std::nullopt, -4, 5, 3);
    EXPECT_EQ(map.auto_, FlxTilemapAutoTiling::OFF);
    EXPECT_EQ(map._startingIndex, 0);
    EXPECT_EQ(map._drawIndex, 5);
    EXPECT_EQ(map._collideIndex, 3);
}

TEST(BaseTilemap, AutoAndAltTiling) {
    struct Case {
        FlxTilemapAutoTiling mode;
        int32_t width;
        std::vector<int32_t> data;
        int32_t index, expected;
    };
    const auto AUTO = FlxTilemapAutoTiling::AUTO;
    const auto ALT = FlxTilemapAutoTiling::ALT;
    // AUTO starts at 1 and adds a bit for each side that is wall or grid edge: no side gives 1, up
    // alone 2, all four 16. ALT replaces the 16 when a corner is open: below-left 2, top-left 3,
    // top-right 5, below-right 9.
    const Case cases[] = {
        {AUTO, 5, std::vector<int32_t>(25, 0), 12, 0},  // empty cells stay empty
        {AUTO, 5,
         [] {
             std::vector<int32_t> d(25, 0);
             d[12] = 1;
             return d;
         }(),
         12, 1},
        {AUTO, 3, std::vector<int32_t>(9, 1), 4, 16},
        {AUTO, 1, {1}, 0, 16},                         // every side is the grid's edge
        {AUTO, 3, {0, 1, 0, 0, 1, 0, 0, 0, 0}, 4, 2},  // only up
        {ALT, 3, {1, 1, 1, 1, 1, 1, 0, 1, 1}, 4, 2},   // only below-left open
        {ALT, 3, {1, 1, 1, 1, 1, 1, 0, 1, 0}, 4, 9},   // below-left and below-right: the last wins
        {ALT, 3, {0, 1, 1, 1, 1, 1, 1, 1, 1}, 4, 3},   // top-left
        {ALT, 3, {1, 1, 0, 1, 1, 1, 1, 1, 1}, 4, 5},   // top-right
        {ALT, 3, std::vector<int32_t>(9, 1), 4, 16},
    };
    for (const Case& c : cases) {
        // The height follows from the data size, so the data of each case must fill whole rows.
        auto map = gridMap(c.data, c.width, static_cast<int32_t>(c.data.size()) / c.width, c.mode);
        EXPECT_EQ(map->getTileByIndex(c.index), c.expected)
            << "mode " << static_cast<int>(c.mode) << " case expecting " << c.expected;
    }
    // Auto-tiling needs the column of a cell, an index modulo the width, so a width of 0 ends in
    // this error.
    EXPECT_EQ(errorOf([] { gridMap({1}, 0, 1, FlxTilemapAutoTiling::AUTO); }), "Mod by 0 Error.");
}

TEST(BaseTilemap, FullTilingNumbersTheFortySevenMasksInOrder) {
    // The table turns a neighbour mask into a tile number as mask - offset + 1: mask 4 gives 4 - 2
    // + 1 = 3 and mask 255 gives 255 - 209 + 1 = 47. Mask 2, a diagonal without its sides, cannot
    // come up, and its entry is 0.
    EXPECT_EQ(FlxBaseTilemap::offsetAutoTile[4], 2);
    EXPECT_EQ(FlxBaseTilemap::offsetAutoTile[255], 209);
    EXPECT_EQ(FlxBaseTilemap::offsetAutoTile[2], 0);

    // Every arrangement of the eight neighbours of the middle of a 5 x 5 map.
    const int dx[8] = {0, 1, 1, 1, 0, -1, -1, -1};  // up, up-right, right, right-down, down, ...
    const int dy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
    std::vector<int32_t> masksSeen;
    for (int bits = 0; bits < 256; ++bits) {
        std::vector<int32_t> data(25, 0);
        data[12] = 1;
        // Bit n of bits makes neighbour n a wall. Bit 0 is the cell above the middle: (2 - 1) * 5
        // + 2 + 0 = 7.
        for (int n = 0; n < 8; ++n)
            if (bits & (1 << n)) data[(2 + dy[n]) * 5 + 2 + dx[n]] = 1;
        auto map = gridMap(data, 5, 5, FlxTilemapAutoTiling::FULL);
        // A diagonal counts only beside its two sides.
        int mask = bits;
        // Diagonals are the odd bits, with their sides one bit before and one after; the modulo
        // joins bit 7 to bits 6 and 0. So bits 2 reduces to mask 0, while bits 7 keeps its
        // diagonal.
        for (int d = 1; d < 8; d += 2)
            if (!(bits & (1 << (d - 1))) || !(bits & (1 << ((d + 1) % 8)))) mask &= ~(1 << d);
        const int32_t tile = map->getTileByIndex(12);
        EXPECT_EQ(tile, mask - FlxBaseTilemap::offsetAutoTile[mask] + 1) << bits;
        if (std::find(masksSeen.begin(), masksSeen.end(), mask) == masksSeen.end()) masksSeen.push_back(mask);
    }
    std::sort(masksSeen.begin(), masksSeen.end());
    // The 256 arrangements shrink to 47 distinct masks. The loop below relies on their being
    // sorted.
    ASSERT_EQ(masksSeen.size(), 47u);
    for (size_t n = 0; n < masksSeen.size(); ++n) {
        const int m = masksSeen[n];
        // Tile numbers follow the rank of the mask, without gaps or repeats: the masks 0, 1, 4, 5,
        // 7 get the tiles 1 to 5.
        EXPECT_EQ(m - FlxBaseTilemap::offsetAutoTile[m] + 1, static_cast<int32_t>(n + 1)) << m;
    }
    // The named examples: lone 1, surrounded 47, up + right + up-right (mask 7) 5.
    EXPECT_EQ(gridMap(std::vector<int32_t>(9, 1), 3, 3, FlxTilemapAutoTiling::FULL)->getTileByIndex(4), 47);
    EXPECT_EQ(gridMap({0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 5, 5,
                      FlxTilemapAutoTiling::FULL)
                  ->getTileByIndex(12),
              5);
}

TEST(BaseTilemap, RemapAndRandomReplacement) {
    auto map = std::make_shared<GridMap>();
    // The list is indexed by the old tile: 1 becomes 5, 2 becomes 6, and 3 lies past its end and
    // stays.
    map->setCustomTileMappings(std::vector<int32_t>{0, 5, 6});
    map->loadMapFromArray({1, 2, 3, 0}, 4, 1, {});
    EXPECT_EQ(map->getData(), (std::vector<int32_t>{5, 6, 3, 0}));

    // Each matching entry draws its own number and the last one decides.
    std::vector<double> draws = {0.75, 0.1, 0.99};
    size_t next = 0;
    int drawn = 0;
    map->setCustomTileMappings(std::nullopt, std::vector<int32_t>{2, 2},
                               std::vector<std::vector<int32_t>>{{7, 8}, {9, 10}}, [&] {
                                   ++drawn;
                                   return draws[next++ % draws.size()];
                               });
    // The first cell draws 0.75 for 8, then 0.1 for 9, and keeps 9. The last cell draws 0.99 for
    // 8, then 0.75 again as the list of draws wraps round, and keeps 10. The 1 in the middle
    // stays, because the earlier mapping was dropped by the nullopt.
    map->loadMapFromArray({2, 1, 2}, 3, 1, {});
    EXPECT_EQ(drawn, 4);
    EXPECT_EQ(map->getData(), (std::vector<int32_t>{9, 1, 10}));

    // Fewer choice lists than indices: the index without a list stays.
    map->setCustomTileMappings(std::nullopt, std::vector<int32_t>{1, 3},
                               std::vector<std::vector<int32_t>>{{4}});
    // A list with a single choice gives the same tile whatever number is drawn, so no fixed draws
    // are needed here.
    map->loadMapFromArray({1, 3}, 2, 1, {});
    EXPECT_EQ(map->getData(), (std::vector<int32_t>{4, 3}));

    const std::string message =
        "You must provide valid 'randomChoices' if you wish to randomize tilemap indices, please read "
        "documentation of 'setCustomTileMappings' function.";
    // Leaving out the choices and passing an empty list of them are refused with the same message.
    EXPECT_EQ(errorOf([&] { map->setCustomTileMappings(std::vector<int32_t>{1}, std::vector<int32_t>{1}); }),
              message);
    EXPECT_EQ(errorOf([&] {
                  map->setCustomTileMappings(std::nullopt, std::vector<int32_t>{1},
                                             std::vector<std::vector<int32_t>>{});
              }),
              message);
    ASSERT_TRUE(map->_randomIndices);  // stored before the error
    EXPECT_EQ(*map->_randomIndices, std::vector<int32_t>{1});
}

TEST(BaseTilemap, TileQueriesAndUpdates) {
    auto map = gridMap({0, 1, 2, 1, 0, 0}, 3, 2);
    EXPECT_EQ(map->getTile(1, 0), 1);
    EXPECT_EQ(map->getTile(2, 1), 0);
    EXPECT_EQ(map->getTile(0, 5), 0);
    EXPECT_EQ(map->getTileByIndex(-1), 0);
    EXPECT_EQ(map->getTileInstances(1), (std::vector<int32_t>{1, 3}));
    // A tile that does not occur gives no list at all, not an empty one, so a caller must test the
    // result before using it.
    EXPECT_FALSE(map->getTileInstances(9));
    // With true, the result tells solid from open: tile 2 is reported as 1 because its collisions
    // are not NONE.
    EXPECT_EQ(map->getData(true), (std::vector<int32_t>{0, 1, 1, 1, 0, 0}));
    EXPECT_EQ(map->getTileCollisions(0), FlxObject::NONE);
    EXPECT_EQ(map->getTileCollisions(2), FlxObject::ANY);
    // An index past the tile objects counts as open and does not read beyond the list.
    EXPECT_EQ(map->getTileCollisions(999), FlxObject::NONE);

    struct Case {
        int32_t x, y;
        bool ok;
    };
    // Column 3 of row 0 would compute to index 3, a real cell of the next row, so columns have to
    // be checked by themselves and not just the final index.
    for (const Case c : {Case{3, 0, false}, Case{0, 2, false}, Case{-1, 0, false}, Case{0, -1, false}}) {
        EXPECT_EQ(map->setTile(c.x, c.y, 7), c.ok) << c.x << "," << c.y;
    }
    EXPECT_EQ(map->getData(), (std::vector<int32_t>{0, 1, 2, 1, 0, 0}));
    EXPECT_EQ(map->setDirtyCalls, 0);

    // The last argument, false, writes the data without marking the map dirty, which suits a
    // caller that makes many changes and redraws once.
    EXPECT_TRUE(map->setTileByIndex(4, 9, false));
    EXPECT_EQ(map->setDirtyCalls, 0);
    // Column 2 of row 1 is position 1 * 3 + 2 = 5, the last cell.
    EXPECT_TRUE(map->setTile(2, 1, 8));
    EXPECT_EQ(map->setDirtyCalls, 1);
    EXPECT_EQ(map->getData(), (std::vector<int32_t>{0, 1, 2, 1, 9, 8}));
    // Positions outside the grid are refused, negative ones too.
    EXPECT_FALSE(map->setTileByIndex(6, 1));
    EXPECT_FALSE(map->setTileByIndex(-1, 1));
    EXPECT_EQ(map->setDirtyCalls, 1);
}

TEST(BaseTilemap, TilePropertiesSetCollisionsAndByNameFields) {
    // setTileProperties() sets these two fields by name, so the type must be registered first and
    // the names must match the members.
    reflect::define<TestTile>("test.tile.TestTile")
        .extends<FlxObject>()
        .field("callbackFunction", &TestTile::callbackFunction)
        .field("filter", &TestTile::filter);
    auto map = gridMap({0}, 1, 1);
    const reflect::Value callback(
        platform::Dynamic::function([](const auto&) { return platform::Dynamic(); }));
    // A range of 3 from tile 2 covers tiles 2, 3 and 4; tile 5 must keep its collisions.
    map->setTileProperties(2, FlxObject::UP, callback, reflect::Value("only-these"), 3);
    for (int i : {2, 3, 4}) {
        // The cast is valid because GridMap::initTileObjects() fills the list with TestTile
        // objects.
        auto* tile = static_cast<TestTile*>(map->_tileObjects[i].get());
        EXPECT_EQ(tile->allowCollisions, FlxObject::UP) << i;
        EXPECT_TRUE(tile->callbackFunction.dynamic().isFunction()) << i;
        EXPECT_EQ(tile->filter.dynamic().asString(), "only-these");
    }
    EXPECT_EQ(map->_tileObjects[5]->allowCollisions, FlxObject::ANY);
    map->setTileProperties(5, FlxObject::DOWN, nullptr, nullptr, 0);  // a range below 1 is one tile
    EXPECT_EQ(map->_tileObjects[5]->allowCollisions, FlxObject::DOWN);
    EXPECT_EQ(map->_tileObjects[6]->allowCollisions, FlxObject::ANY);

    // 60 + 6 = 66 is beyond the 64 tile objects. The range is checked before anything is written,
    // so tile 60 still has its collisions afterwards.
    EXPECT_EQ(errorOf([&] { map->setTileProperties(60, FlxObject::NONE, nullptr, nullptr, 6); }),
              "Index 66 exceeds the maximum tile index of 64. Please verify the Tile (60) and Range (6) "
              "parameters.");
    EXPECT_EQ(map->_tileObjects[60]->allowCollisions, FlxObject::ANY);
}

TEST(BaseTilemap, PathDistances) {
    // 0 open, 1 wall:
    //   S . .
    //   1 1 .
    //   E . .
    auto map = gridMap({0, 0, 0, 1, 1, 0, 0, 0, 0}, 3, 3);
    auto straight = map->computePathDistance(0, 6, FlxTilemapDiagonalPolicy::NONE);
    ASSERT_TRUE(straight);
    // The flood goes round the wall, 0, 1, 2, 5, 8, 7, 6, and each number is the count of steps
    // from the start. Walls are marked -2.
    EXPECT_EQ(*straight, (std::vector<int32_t>{0, 1, 2, -2, -2, 3, 6, 5, 4}));
    auto diagonal = map->computePathDistance(0, 6, FlxTilemapDiagonalPolicy::WIDE);
    ASSERT_TRUE(diagonal);
    EXPECT_EQ((*diagonal)[6], 4);  // 0 -> 1 -> 5 -> 7 -> 6

    auto same = map->computePathDistance(4, 4, FlxTilemapDiagonalPolicy::NONE);
    ASSERT_TRUE(same);
    EXPECT_EQ((*same)[4], 0);  // the start counts as reached, wall or not

    // Two walls touching at a corner: NORMAL does not squeeze between them, WIDE does.
    //   S 1
    //   1 E
    auto corner = gridMap({0, 1, 1, 0}, 2, 2);
    EXPECT_FALSE(corner->computePathDistance(0, 3, FlxTilemapDiagonalPolicy::NORMAL));
    auto wide = corner->computePathDistance(0, 3, FlxTilemapDiagonalPolicy::WIDE);
    ASSERT_TRUE(wide);
    // A diagonal step counts as one, the same as a straight one.
    EXPECT_EQ((*wide)[3], 1);

    auto walled = gridMap({0, 1, 0, 1, 1, 0, 0, 0, 0}, 3, 3);  // the start is shut in
    EXPECT_FALSE(walled->computePathDistance(0, 8, FlxTilemapDiagonalPolicy::NORMAL));
    // Without stopping at the end the flood covers every reachable cell.
    auto all = map->computePathDistance(0, 1, FlxTilemapDiagonalPolicy::NONE, false);
    ASSERT_TRUE(all);
    // The end, cell 1, is reached after one step, yet cell 6 still gets its distance of 6, because
    // the last argument turns off the early stop.
    EXPECT_EQ((*all)[6], 6);
    // A new map has width 0, so working with its rows and columns ends in this error.
    EXPECT_EQ(errorOf([] { GridMap().computePathDistance(0, 0, FlxTilemapDiagonalPolicy::NONE); }),
              "Mod by 0 Error.");
}

TEST(BaseTilemap, SimplifyPathDropsPointsOnStraightRuns) {
    struct Case {
        std::vector<std::pair<double, double>> points;
        // A dropped point becomes null in its place and the list keeps its length, so indices
        // still match the input.
        std::vector<bool> kept;
    };
    // In the last case (1, 1) lies on the line from (0, 0) to (2, 2) and goes, but (2, 2) stays,
    // since the line to (3, 4) has another slope.
    const Case cases[] = {
        {{{0, 0}, {1, 0}, {2, 0}}, {true, false, true}},
        {{{0, 0}, {1, 1}, {2, 0}}, {true, false, true}},  // the outer points share a row
        {{{0, 0}, {1, 1}, {3, 2}}, {true, true, true}},
        {{{0, 0}, {1, 1}, {2, 2}, {3, 4}}, {true, false, true, true}},
    };
    GridMap map;
    for (const Case& c : cases) {
        FlxBaseTilemap::Points points;
        for (auto [x, y] : c.points) points.push_back(FlxPoint::get(x, y));
        map.simplifyPath(points);
        for (size_t i = 0; i < points.size(); ++i) EXPECT_EQ(points[i] != nullptr, c.kept[i]) << i;
    }
}

TEST(BaseTilemap, FindPathWalksOpenCellsFromStartToEnd) {
    auto map = gridMap({0, 0, 0, 1, 1, 0, 0, 0, 0}, 3, 3);
    // The points are positions, not cells: (4, 4) is in cell 0 and (4, 20) in cell 6. The path
    // comes back as the centres of the cells it crosses, both ends included.
    auto path = map->findPath(FlxPoint::get(4, 4), FlxPoint::get(4, 20), false, false,
                              FlxTilemapDiagonalPolicy::NONE);
    ASSERT_TRUE(path);
    std::vector<std::pair<double, double>> got;
    for (auto& p : *path) got.emplace_back(p->get_x(), p->get_y());
    EXPECT_EQ(got, (std::vector<std::pair<double, double>>{
                       {4, 4}, {12, 4}, {20, 4}, {20, 12}, {20, 20}, {12, 20}, {4, 20}}));
    auto simple =
        map->findPath(FlxPoint::get(4, 4), FlxPoint::get(4, 20), true, false, FlxTilemapDiagonalPolicy::NONE);
    ASSERT_TRUE(simple);
    // The four left are (4, 4), (20, 4), (20, 20) and (4, 20).
    EXPECT_EQ(simple->size(), 4u);                                           // the corners only
    EXPECT_FALSE(map->findPath(FlxPoint::get(4, 4), FlxPoint::get(4, 12)));  // into a wall
}

TEST(BaseTilemap, OverlapsHandObjectsAndGroupMembersToTheConcreteMap) {
    auto map = gridMap({0}, 1, 1);
    auto a = std::make_shared<FlxObject>(0, 0, 4, 4);
    auto b = std::make_shared<FlxObject>(0, 0, 4, 4);
    auto group = std::make_shared<group::FlxGroup>();
    group->add(a);
    group->add(b);

    // While the map answers false, the members are tried one after another in the order they were
    // added.
    EXPECT_FALSE(map->overlaps(group));
    EXPECT_EQ(map->overlapped, (std::vector<FlxObject*>{a.get(), b.get()}));
    map->overlapped.clear();
    map->overlapAnswer = true;
    EXPECT_TRUE(map->overlaps(group));
    EXPECT_EQ(map->overlapped.size(), 1u);  // stops at the first answer of true

    map->overlapped.clear();
    map->overlapPositions.clear();
    // The position given here must reach the concrete map as an argument, since the map itself is
    // not moved.
    EXPECT_TRUE(map->overlapsAt(30, 40, a));
    ASSERT_EQ(map->overlapPositions.size(), 1u);
    EXPECT_EQ(map->overlapPositions[0]->get_x(), 30);
    EXPECT_EQ(map->overlapPositions[0]->get_y(), 40);
    EXPECT_FALSE(map->overlaps(std::make_shared<FlxBasic>()));  // neither object nor group

    // The separation code hands tile-map pairs to the map.
    map->overlapped.clear();
    FlxObject::separate(map.get(), a.get());
    EXPECT_FALSE(map->overlapped.empty());
    EXPECT_EQ(map->overlapped[0], a.get());
    group->destroy();
}

TEST(BaseTilemap, OverlapsPointInScreenSpaceMovesThePointByTheScroll) {
    auto map = gridMap({0, 5, 0, 0}, 2, 2);
    auto camera = std::make_shared<FlxCamera>();
    // The scroll is subtracted from a screen position: 0 - (-8) = 8, which is in cell 1, the one
    // that holds tile 5.
    camera->scroll->set(-8, 0);
    auto point = FlxPoint::get(0, 2);
    EXPECT_TRUE(map->overlapsPoint(point, true, camera));
    EXPECT_EQ(point->get_x(), 8);  // the caller's point itself
    // Taken as a world position, x = 0 lies in the open cell 0.
    EXPECT_FALSE(map->overlapsPoint(FlxPoint::get(0, 2)));
    // x = 100 is outside the grid, so the index is -1 and there is nothing to overlap.
    EXPECT_FALSE(map->overlapsPoint(FlxPoint::get(100, 2)));
    camera->destroy();
}

TEST(BaseTilemap, TheBaseLeavesDrawingAndPositionsToAConcreteMap) {
    FlxBaseTilemap map;
    auto object = std::make_shared<FlxObject>();
    struct Case {
        const char* message;
        std::function<void()> call;
    };
    // The cases share one map and depend on their order: the first load stores its 1 by 1 grid
    // before it fails in cacheGraphics, and the later calls work on that grid.
    const Case cases[] = {
        {"cacheGraphics must be implemented", [&] { map.loadMapFromArray({1}, 1, 1, {}); }},
        {"initTileObjects must be implemented", [&] { map.postGraphicLoad(); }},
        {"computeDimensions must be implemented", [&] { map.computeDimensions(); }},
        {"updateMap must be implemented", [&] { map.updateMap(); }},
        {"updateTile must be implemented", [&] { map.updateTile(0); }},
        {"setDirty must be implemented", [&] { map.setTileByIndex(0, 2); }},
        {"getTileIndexByCoords must be implemented", [&] { map.overlapsPoint(FlxPoint::get(0, 0)); }},
        {"getTileIndexByCoords must be implemented", [&] { map.findPath(FlxPoint::get(), FlxPoint::get()); }},
        {"getTileCoordsByIndex must be implemented",
         [&] {
             FlxBaseTilemap::Points points;
             map.walkPath({0}, 0, points);
         }},
        {"ray must be implemented",
         [&] {
             FlxBaseTilemap::Points points = {FlxPoint::get(), FlxPoint::get()};
             map.raySimplifyPath(points);
         }},
        {"overlapsWithCallback must be implemented", [&] { map.overlaps(object); }},
        {"overlapsWithCallback must be implemented", [&] { FlxObject::separate(object.get(), &map); }},
    };
    for (const Case& c : cases) EXPECT_EQ(errorOf(c.call), c.message);
    ASSERT_TRUE(map._data);  // the grid work before the hand-over is done
    // The value 2 was written by the setDirty case, whose error came after the cell had been
    // changed.
    EXPECT_EQ(map.getData(), std::vector<int32_t>{2});
    map.destroy();
    EXPECT_FALSE(map._data);
}

TEST(BaseTilemap, AnArrayMapWhoseSizesDoNotFitItsDataIsRefused) {
    struct Case {
        int32_t width, height;
        size_t entries;
        bool taken;
    };
    // Comparing a 32-bit product with the entry count would not do: 65536 * 65536 wraps to 0, and
    // -1 * -6 is 6, exactly the number of entries. Too few entries are refused, while a surplus, 7
    // for a 3 by 2 map, is taken.
    for (const Case& c :
         {Case{46, -1341587408, 18, false}, Case{65536, 65536, 4, false}, Case{3, 2, 5, false},
          Case{-1, -6, 6, false}, Case{3, 2, 6, true}, Case{3, 2, 7, true}}) {
        GridMap map;
        const std::vector<int32_t> data(c.entries, 1);
        if (c.taken) {
            map.loadMapFromArray(data, c.width, c.height, {}, 0, 0);
            EXPECT_EQ(map.widthInTiles * map.heightInTiles, c.width * c.height);
            // Writing the last cell shows that the accepted grid lies wholly within its data.
            map.setTile(c.width - 1, c.height - 1, 0);
        } else {
            EXPECT_THROW(map.loadMapFromArray(data, c.width, c.height, {}, 0, 0), platform::Error)
                << c.width << " x " << c.height;
        }
    }
}

TEST(BaseTilemap, SidesWrittenAfterTheLoadAreHeldToTheData) {
    // The sides are plain fields a script may overwrite: what they reach stays within the data,
    // and a distance list is refused for a grid the data does not hold.
    struct Case {
        int32_t width, height;
    };
    // The sizes go wrong in different ways: extreme values, two negative sides whose product is
    // the right 6, and 4 by 2, which is slightly more than the 6 entries.
    for (const Case c : {Case{INT32_MIN, 2}, Case{INT32_MAX, INT32_MAX}, Case{-3, -2}, Case{4, 2}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        auto map = gridMap({0, 1, 2, 1, 0, 0}, 3, 2, FlxTilemapAutoTiling::AUTO);
        map->widthInTiles = c.width;
        map->heightInTiles = c.height;
        EXPECT_EQ(map->getTile(INT32_MAX, INT32_MAX), 0);
        EXPECT_EQ(map->getTile(INT32_MIN, 1), 0);
        // With both sides at INT32_MAX this cell is inside the claimed grid, so the bound that
        // refuses it has to come from the data.
        EXPECT_FALSE(map->setTile(INT32_MAX - 1, c.height - 1, 5));
        // Nothing is compared here: the neighbours are worked out from the altered width, and the
        // calls must get through each of the six entries without an error.
        for (int32_t i = 0; i < 6; ++i) {
            map->autoTile(i);
            map->autoTileFull(i);
        }
        // Only part of the message is matched, because the full text may differ with the sizes of
        // the case.
        EXPECT_NE(errorOf([&] {
                      map->computePathDistance(0, 1, FlxTilemapDiagonalPolicy::WIDE);
                  }).find("tiles does not fit its 6 entries"),
                  std::string::npos);
        FlxBaseTilemap::Points points;
        // The list stands in for computed distances. The start has distance 3, so a walk that
        // falls towards 0 has at most four points, whatever the sides claim.
        map->walkPath({3, 2, 1, 0, 2, 1}, 0, points);
        EXPECT_LE(points.size(), 4u);
    }
}
