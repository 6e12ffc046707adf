/*
 * Keeps a tile map as one flat list of tile numbers, cell (x, y) at y * widthInTiles + x, and does
 * the loading, auto-tiling, path finding and overlap dispatch on it. Each loader fills the list
 * and the two sides and ends in loadMapHelper, which rewrites the numbers in place and then has
 * the graphics and tile objects made. Whether a cell blocks is looked up in two steps, from cell
 * to tile number and from there to the tile object, so paths and collisions need those objects
 * first. The hooks at the end that throw are for a concrete map to override.
 */
#include "engine/tile/FlxBaseTilemap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/group/FlxGroup.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/FlxAssets.h"
#include "engine/util/FlxArrayUtil.h"
#include "engine/util/FlxStringUtil.h"
#include "platform/Error.h"
#include "platform/Number.h"

namespace flixel::tile {

using math::FlxPoint;
using math::FlxPointPtr;

namespace {

// The 47 neighbour masks FULL auto-tiling can meet (a diagonal only counts beside two solid
// sides), in ascending order: tile n is the n-th of them.
constexpr std::array<int32_t, 47> kFullMasks = {0,   1,   4,   5,   7,   16,  17,  20,  21,  23,  28,  29,
                                                31,  64,  65,  68,  69,  71,  80,  81,  84,  85,  87,  92,
                                                93,  95,  112, 113, 116, 117, 119, 124, 125, 127, 193, 197,
                                                199, 209, 213, 215, 221, 223, 241, 245, 247, 253, 255};

// Turns kFullMasks around at compile time. For mask m at position n, counted from 0, the entry is
// m - n, so m - entry + 1 gives tile n + 1. Mask 255 is at position 46: its entry is 209 and its
// tile 47. Masks outside the list keep 0; autoTileFull cannot build them.
constexpr std::array<int32_t, 256> makeOffsets() {
    std::array<int32_t, 256> offsets{};
    for (size_t n = 0; n < kFullMasks.size(); ++n)
        offsets[static_cast<size_t>(kFullMasks[n])] = kFullMasks[n] + 1 - static_cast<int32_t>(n + 1);
    return offsets;
}

// A remainder by the map's width, which must not be 0. In 64 bits: the sides are fields a script
// may write, so a neighbour's index (i ± w) may lie outside the Int range.
int64_t modW(int64_t i, int64_t w) {
    if (w == 0) throw platform::Error("Mod by 0 Error.");
    // The remainder takes the sign of i. The callers here pass cell indices of 0 or more, so with
    // a positive width it is the cell's column.
    return i % w;
}

// A flat index from a column and a row, or -1 when it lies outside the Int range.
int32_t flatIndex(int64_t column, int64_t row, int64_t width) {
    // Worked out in 64 bits, so a large row times a large width cannot wrap round into a valid
    // index. Column 3 of row 2 on a map 10 wide gives 23.
    const int64_t index = row * width + column;
    return index < 0 || index > INT32_MAX ? -1 : static_cast<int32_t>(index);
}

// A CSV cell: "0x" and hexadecimal digits, or white space, a sign and decimal digits; trailing
// characters are ignored. None when no number starts the text.
std::optional<int32_t> readCell(std::string_view s) {
    if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        // Unsigned, so that more than eight digits drop the oldest ones instead of overflowing a
        // signed value. "0x1F" gives 31, "0x" alone gives 0, and "0xFFFFFFFF" gives -1, which
        // loadMapHelper later turns into 0.
        uint32_t v = 0;
        for (size_t i = 2; i < s.size(); ++i) {
            const char c = s[i];
            int digit;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                break;
            v = v * 16 + static_cast<uint32_t>(digit);
        }
        return static_cast<int32_t>(v);
    }
    return platform::parseInt(s);
}

// Rows of the map text: split at line breaks with the blanks around them, empty pieces dropped.
std::vector<std::string_view> splitRows(std::string_view text) {
    // The rows are views into the text, not copies: the caller has to keep the text alive and
    // unchanged while it uses them, as loadMapFromCSV does with its local string.
    std::vector<std::string_view> rows;
    size_t start = 0;
    // Blanks before a break belong to the break; at the end of the text they stay in the row.
    auto push = [&](size_t end, bool atBreak) {
        std::string_view piece = text.substr(start, end - start);
        while (atBreak && !piece.empty() && (piece.back() == ' ' || piece.back() == '\t'))
            piece.remove_suffix(1);
        if (!piece.empty()) rows.push_back(piece);
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\r' || text[i] == '\n') {
            push(i, true);
            // CR LF counts as one break, and the blanks after a break are skipped before the next
            // row starts: "1,2 \r\n 3,4" gives "1,2" and "3,4".
            i += (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
            start = i;
        } else {
            ++i;
        }
    }
    // What follows the last break is a row too. When the text ends with a break this piece is
    // empty and adds nothing, so a final newline does not make the map taller.
    push(text.size(), false);
    return rows;
}

}  // namespace

const std::array<int32_t, 256> FlxBaseTilemap::offsetAutoTile = makeOffsets();

// The type tag is what the overlap methods test to tell a map or plain object from a group. The
// map is immovable and does not move by itself.
FlxBaseTilemap::FlxBaseTilemap() : FlxObject(0, 0, 0, 0) {
    flixelType = TYPE_TILEMAP;
    set_immovable(true);
    set_moves(false);
}

// ---- loading ----

FlxBaseTilemap& FlxBaseTilemap::loadMapFromCSV(const std::string& mapData,
                                               const graphics::FlxGraphicAsset& tileGraphic,
                                               int32_t tileWidth, int32_t tileHeight,
                                               std::optional<FlxTilemapAutoTiling> autoTile,
                                               int32_t startingIndex, int32_t drawIndex,
                                               int32_t collideIndex) {
    // The argument is either the name of a text asset or the map itself. If no such asset exists,
    // or its text cannot be had, the string is parsed as CSV.
    std::string text = mapData;
    if (system::FlxAssets::exists(mapData))
        if (auto asset = system::FlxAssets::getText(mapData)) text = std::move(*asset);

    _data.emplace();
    const std::vector<std::string_view> rows = splitRows(text);
    heightInTiles = static_cast<int32_t>(rows.size());
    widthInTiles = 0;
    std::vector<std::string_view> cells;
    for (size_t r = 0; r < rows.size(); ++r) {
        std::string_view row = rows[r];
        // One comma at the end of a row is allowed and dropped; otherwise "1,2," would have a
        // third, empty cell and fail to parse.
        if (!row.empty() && row.back() == ',') row.remove_suffix(1);
        cells.clear();
        size_t from = 0;
        // Empty cells are kept as empty pieces, so the ones after them stay in their own column.
        // "1,,3" gives three cells, and the middle one is then refused for having no number.
        for (;;) {
            const size_t comma = row.find(',', from);
            cells.push_back(
                row.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
            if (comma == std::string_view::npos) break;
            from = comma + 1;
        }
        // The first row decides the width for the whole map. In later rows, cells past that width
        // are ignored.
        if (widthInTiles == 0) widthInTiles = static_cast<int32_t>(cells.size());
        for (int32_t c = 0; c < widthInTiles; ++c) {
            // A row that is too short gets the text "null" in place of a missing cell. That is no
            // number, so the load fails with the row and column of the gap instead of shifting all
            // later cells.
            const std::string_view cell = static_cast<size_t>(c) < cells.size() ? cells[c] : "null";
            const auto value = readCell(cell);
            if (!value)
                throw platform::Error("String in row " + std::to_string(r) + ", column " + std::to_string(c) +
                                      " is not a valid integer: \"" + std::string(cell) + "\"");
            _data->push_back(*value);
        }
    }
    loadMapHelper(tileGraphic, tileWidth, tileHeight, autoTile, startingIndex, drawIndex, collideIndex);
    return *this;
}

FlxBaseTilemap& FlxBaseTilemap::loadMapFromArray(const std::vector<int32_t>& mapData, int32_t width,
                                                 int32_t height, const graphics::FlxGraphicAsset& tileGraphic,
                                                 int32_t tileWidth, int32_t tileHeight,
                                                 std::optional<FlxTilemapAutoTiling> autoTile,
                                                 int32_t startingIndex, int32_t drawIndex,
                                                 int32_t collideIndex) {
    // Every index is computed as y * width + x in 32 bits: the sizes must fit the data given.
    if (width < 0 || height < 0 || int64_t(width) * height > static_cast<int64_t>(mapData.size()) ||
        int64_t(width) * height > INT32_MAX)
        throw platform::Error("Tile map of " + std::to_string(width) + " x " + std::to_string(height) +
                              " tiles does not fit its " + std::to_string(mapData.size()) + " entries");
    // Nothing is written until the sizes have been checked, so a refused map leaves the present
    // one untouched. Surplus entries are accepted: a 4 x 3 map needs 12, and any more stay in the
    // list.
    widthInTiles = width;
    heightInTiles = height;
    _data = mapData;
    loadMapHelper(tileGraphic, tileWidth, tileHeight, autoTile, startingIndex, drawIndex, collideIndex);
    return *this;
}

FlxBaseTilemap& FlxBaseTilemap::loadMapFrom2DArray(const std::vector<std::vector<int32_t>>& mapData,
                                                   const graphics::FlxGraphicAsset& tileGraphic,
                                                   int32_t tileWidth, int32_t tileHeight,
                                                   std::optional<FlxTilemapAutoTiling> autoTile,
                                                   int32_t startingIndex, int32_t drawIndex,
                                                   int32_t collideIndex) {
    // A list without rows is an empty map.
    widthInTiles = mapData.empty() ? 0 : static_cast<int32_t>(mapData[0].size());
    heightInTiles = static_cast<int32_t>(mapData.size());
    _data = util::FlxArrayUtil::flatten2DArray(mapData);
    loadMapHelper(tileGraphic, tileWidth, tileHeight, autoTile, startingIndex, drawIndex, collideIndex);
    return *this;
}

FlxBaseTilemap& FlxBaseTilemap::loadMapFromGraphic(const graphics::FlxGraphicAsset& mapGraphic, bool invert,
                                                   int32_t scale, std::vector<util::FlxColor>* colorMap,
                                                   const graphics::FlxGraphicAsset& tileGraphic,
                                                   int32_t tileWidth, int32_t tileHeight,
                                                   std::optional<FlxTilemapAutoTiling> autoTile,
                                                   int32_t startingIndex, int32_t drawIndex,
                                                   int32_t collideIndex) {
    // Goes through CSV text, so a picture gets the same parsing and processing as a map given as
    // text.
    const auto bitmap = system::FlxAssets::resolveBitmapData(mapGraphic);
    const std::string csv = util::FlxStringUtil::bitmapToCSV(bitmap, invert, scale, colorMap);
    return loadMapFromCSV(csv, tileGraphic, tileWidth, tileHeight, autoTile, startingIndex, drawIndex,
                          collideIndex);
}

// Common end of every loader; the list and both sides must be set before it runs. Remapping sees
// the numbers auto-tiling made, and random replacement sees the remapped ones, so swapping those
// steps changes which tiles match. Graphics come next, and postGraphicLoad, which makes the tile
// objects, comes last.
void FlxBaseTilemap::loadMapHelper(const graphics::FlxGraphicAsset& tileGraphic, int32_t tileWidth,
                                   int32_t tileHeight, std::optional<FlxTilemapAutoTiling> autoTile,
                                   int32_t startingIndex, int32_t drawIndex, int32_t collideIndex) {
    if (!_data) _data.emplace();
    // Tile numbers serve as indices from here on, so negative ones become 0, which auto-tiling
    // treats as empty.
    for (int32_t& v : *_data)
        if (v < 0) v = 0;
    totalTiles = static_cast<int32_t>(_data->size());
    auto_ = autoTile.value_or(FlxTilemapAutoTiling::OFF);
    _startingIndex = startingIndex > 0 ? startingIndex : 0;
    // Auto-tiling numbers its tiles from 1 and leaves 0 for empty cells, so it overrides the three
    // indices the caller gave.
    if (auto_ != FlxTilemapAutoTiling::OFF) {
        _startingIndex = 1;
        drawIndex = 1;
        collideIndex = 1;
    }
    _drawIndex = drawIndex;
    _collideIndex = collideIndex;
    applyAutoTile();
    applyCustomRemap();
    randomizeIndices();
    cacheGraphics(tileWidth, tileHeight, tileGraphic);
    postGraphicLoad();
}

// ---- grid processing ----

bool FlxBaseTilemap::solidAt(int32_t index) const {
    // Solid means a tile number above 0 here, whatever the tile's collision flags are. Auto-tiling
    // runs before the tile objects of the new map are made and could not ask for the flags.
    return getTileByIndex(index) > 0;
}

namespace {

// Whether the cell at a neighbour's index, which may lie outside the Int range, is solid.
bool solidNear(const FlxBaseTilemap& map, int64_t index) {
    return index >= 0 && index <= INT32_MAX && map.getTileByIndex(static_cast<int32_t>(index)) > 0;
}

}  // namespace

// Works in place, cell after cell. That is sound because every filled cell gets a number of at
// least 1 and every empty one stays 0, so neighbours already rewritten still read as solid or
// empty as before.
void FlxBaseTilemap::applyAutoTile() {
    if (auto_ == FlxTilemapAutoTiling::OFF) return;
    for (int32_t i = 0; i < totalTiles; ++i) autoTile(i);
}

// Adds 1, 2, 4 and 8 for a solid neighbour above, right, below and left, then 1 more, which gives
// tiles 1 to 16. A side on the edge of the map counts as solid. A cell with solid neighbours above
// and left alone becomes 1 + 8 + 1 = 10.
void FlxBaseTilemap::autoTile(int32_t i) {
    if (!_data || i < 0 || static_cast<size_t>(i) >= _data->size() || (*_data)[i] == 0) return;
    if (auto_ == FlxTilemapAutoTiling::FULL) {
        autoTileFull(i);
        return;
    }
    const int64_t w = widthInTiles;
    const int64_t t = totalTiles;
    const int64_t at = i;
    const auto solid = [this](int64_t k) { return solidNear(*this, k); };
    int32_t& cell = (*_data)[i];
    cell = 0;
    if (at - w < 0 || solid(at - w)) cell += 1;
    if (modW(at, w) >= w - 1 || solid(at + 1)) cell += 2;
    if (at + w >= t || solid(at + w)) cell += 4;
    if (modW(at, w) <= 0 || solid(at - 1)) cell += 8;
    // With all four sides solid, ALT also looks for an empty diagonal to show an inner corner. The
    // tests run below-left, above-left, above-right, below-right, and the last that applies wins:
    // if both left diagonals are empty the cell is 2, and the stored tile 3. Edge cells skip the
    // diagonals that lie outside the map.
    if (auto_ == FlxTilemapAutoTiling::ALT && cell == 15) {
        const int64_t col = modW(at, w);
        if (col > 0 && at + w < t && !solid(at + w - 1)) cell = 1;
        if (col > 0 && at - w >= 0 && !solid(at - w - 1)) cell = 2;
        if (col < w - 1 && at - w >= 0 && !solid(at - w + 1)) cell = 4;
        if (col < w - 1 && at + w < t && !solid(at + w + 1)) cell = 8;
    }
    cell += 1;
}

// Builds an eight-bit mask clockwise from above, with the sides at 1, 4, 16 and 64 and the
// diagonals between them, then turns it into a tile from 1 to 47.
void FlxBaseTilemap::autoTileFull(int32_t i) {
    if (!_data || i < 0 || static_cast<size_t>(i) >= _data->size()) return;
    const int64_t w = widthInTiles;
    const int64_t t = totalTiles;
    const int64_t at = i;
    const auto solid = [this](int64_t k) { return solidNear(*this, k); };
    (*_data)[i] = 0;
    const bool wallUp = at - w < 0;
    const bool wallRight = modW(at, w) >= w - 1;
    const bool wallDown = at + w >= t;
    const bool wallLeft = modW(at, w) <= 0;
    const bool up = wallUp || solid(at - w);
    const bool right = wallRight || solid(at + 1);
    const bool down = wallDown || solid(at + w);
    const bool left = wallLeft || solid(at - 1);
    // A diagonal beyond either edge counts as solid, like the sides. The wall tests come first
    // because index arithmetic alone would wrap: the cell right of the last column is the first
    // one of the next row.
    const bool upRight = wallUp || wallRight || solid(at - w + 1);
    const bool rightDown = wallRight || wallDown || solid(at + w + 1);
    const bool downLeft = wallDown || wallLeft || solid(at + w - 1);
    const bool leftUp = wallLeft || wallUp || solid(at - w - 1);
    int32_t mask = 0;
    if (up) mask += 1;
    // A diagonal is added only when both sides next to it are solid, which keeps the mask within
    // the 47 listed. With up and right solid and the corner between them empty, the mask is 5, its
    // offset 2 and the tile 5 - 2 + 1 = 4.
    if (upRight && up && right) mask += 2;
    if (right) mask += 4;
    if (rightDown && right && down) mask += 8;
    if (down) mask += 16;
    if (downLeft && down && left) mask += 32;
    if (left) mask += 64;
    if (leftUp && left && up) mask += 128;
    (*_data)[i] = mask - offsetAutoTile[static_cast<size_t>(mask)] + 1;
}

// Replaces each tile number by the entry at that position, once, so a result is not looked up
// again. With the list 0, 3, 2 a tile 1 becomes 3, while a tile 7 lies past the end and stays.
void FlxBaseTilemap::applyCustomRemap() {
    if (!customTileRemap || !_data) return;
    const auto& remap = *customTileRemap;
    for (int32_t i = 0; i < totalTiles && static_cast<size_t>(i) < _data->size(); ++i) {
        const int32_t v = (*_data)[i];
        if (v >= 0 && static_cast<size_t>(v) < remap.size()) (*_data)[i] = remap[static_cast<size_t>(v)];
    }
}

void FlxBaseTilemap::randomizeIndices() {
    if (!_randomIndices || !_data) return;
    auto draw = [this] { return _randomLambda ? _randomLambda() : FlxG::random->float_(0, 1); };
    const auto& indices = *_randomIndices;
    for (int32_t i = 0; i < totalTiles && static_cast<size_t>(i) < _data->size(); ++i) {
        const int32_t old = (*_data)[i];
        // Matching goes by the number the cell had at first, so a chosen replacement is not
        // replaced in turn. If an index is listed twice, both entries draw a random number and the
        // later one decides.
        int32_t value = old;
        for (size_t j = 0; j < indices.size(); ++j) {
            if (indices[j] != old) continue;
            // An index without its own list of choices is left as it is.
            if (!_randomChoices || j >= _randomChoices->size()) continue;
            const auto& choices = (*_randomChoices)[j];
            const double r = draw();
            // Scales the draw to a position in the list: 0.6 with four choices gives 2.4, hence
            // entry 2. A lambda may return anything, so a position outside the list, like an empty
            // list, gives tile 0.
            const double k = std::trunc(r * static_cast<double>(choices.size()));
            value = k >= 0 && k < static_cast<double>(choices.size()) ? choices[static_cast<size_t>(k)] : 0;
        }
        (*_data)[i] = value;
    }
}

// Stores the rules that loadMapHelper applies during a load, so they have to be set before the map
// is loaded; a map already loaded keeps its tiles. Each call replaces all four, and leaving one
// empty turns that rule off.
void FlxBaseTilemap::setCustomTileMappings(std::optional<std::vector<int32_t>> mappings,
                                           std::optional<std::vector<int32_t>> randomIndices,
                                           std::optional<std::vector<std::vector<int32_t>>> randomChoices,
                                           std::function<double()> randomLambda) {
    customTileRemap = std::move(mappings);
    _randomIndices = std::move(randomIndices);
    _randomChoices = std::move(randomChoices);
    _randomLambda = std::move(randomLambda);
    if (_randomIndices && (!_randomChoices || _randomChoices->empty()))
        throw platform::Error(
            "You must provide valid 'randomChoices' if you wish to randomize tilemap indices, please read "
            "documentation of 'setCustomTileMappings' function.");
}

// ---- tiles ----

int32_t FlxBaseTilemap::getTile(int32_t x_, int32_t y_) const {
    return getTileByIndex(flatIndex(x_, y_, widthInTiles));
}

// Gives 0 for every index outside the list and for a map without data. The neighbour tests and the
// path search rely on this instead of checking the list themselves.
int32_t FlxBaseTilemap::getTileByIndex(int32_t index) const {
    if (!_data || index < 0 || static_cast<size_t>(index) >= _data->size()) return 0;
    return (*_data)[static_cast<size_t>(index)];
}

std::optional<std::vector<int32_t>> FlxBaseTilemap::getTileInstances(int32_t index) const {
    std::vector<int32_t> found;
    // The sides and the list may disagree, so the search stops at the smaller of the two. No match
    // gives no list at all rather than an empty one.
    const int64_t count = int64_t(widthInTiles) * heightInTiles;
    const int64_t held = _data ? std::min<int64_t>(count, static_cast<int64_t>(_data->size())) : 0;
    for (int64_t i = 0; i < held; ++i)
        if ((*_data)[static_cast<size_t>(i)] == index) found.push_back(static_cast<int32_t>(i));
    if (found.empty()) return std::nullopt;
    return found;
}

// Takes a tile number, not a cell index. A number without a tile object collides with nothing,
// which is also the answer for every tile until the objects exist.
int32_t FlxBaseTilemap::getTileCollisions(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= _tileObjects.size() || !_tileObjects[index]) return NONE;
    return _tileObjects[static_cast<size_t>(index)]->allowCollisions;
}

// Hands out the map's own list, created empty if there is none. Changes made through it are seen
// at once by getTile and the path search, but do not call setDirty.
std::vector<int32_t>& FlxBaseTilemap::getData() {
    if (!_data) _data.emplace();
    return *_data;
}

std::vector<int32_t> FlxBaseTilemap::getData(bool simple) {
    if (!simple) return getData();
    std::vector<int32_t> out;
    if (!_data) return out;
    out.reserve(_data->size());
    // Reduces the map to 1 where the tile has any collision flag set and 0 elsewhere, so it
    // follows the tile objects and not just whether a cell is filled.
    for (int32_t v : *_data) out.push_back(getTileCollisions(v) > 0 ? 1 : 0);
    return out;
}

bool FlxBaseTilemap::setTile(int32_t x_, int32_t y_, int32_t tile, bool updateGraphics) {
    // Both coordinates are checked because the flat index cannot show the mistake: on a map 10
    // wide, column 10 of row 0 would be index 10, the first cell of row 1.
    if (x_ < 0 || x_ >= widthInTiles || y_ < 0 || y_ >= heightInTiles) return false;
    const int32_t index = flatIndex(x_, y_, widthInTiles);
    return index >= 0 && setTileByIndex(index, tile, updateGraphics);
}

// Writes the number as given, without auto-tiling the cell or its neighbours again. Passing false
// for updateGraphics lets a caller change many cells and call setDirty once at the end.
bool FlxBaseTilemap::setTileByIndex(int32_t index, int32_t tile, bool updateGraphics) {
    if (!_data || index < 0 || static_cast<size_t>(index) >= _data->size()) return false;
    (*_data)[static_cast<size_t>(index)] = tile;
    if (!updateGraphics) return true;
    setDirty();
    return true;
}

void FlxBaseTilemap::setTileProperties(int32_t tile, int32_t allowCollisions_, const reflect::Value& callback,
                                       const reflect::Value& callbackFilter, int32_t range) {
    // A range of 0 or less means the one tile. Tile 5 with range 3 covers 5, 6 and 7 and needs at
    // least 8 tile objects; the check comes before the loop, so a refused call changes no tile.
    if (range <= 0) range = 1;
    const int64_t end = int64_t(tile) + range;
    if (end > static_cast<int64_t>(_tileObjects.size()))
        throw platform::Error("Index " + std::to_string(end) + " exceeds the maximum tile index of " +
                              std::to_string(_tileObjects.size()) + ". Please verify the Tile (" +
                              std::to_string(tile) + ") and Range (" + std::to_string(range) +
                              ") parameters.");
    // A negative first tile is cut off at 0 without moving the end: tile -1 with range 3 sets
    // tiles 0 and 1.
    for (int64_t i = std::max<int64_t>(tile, 0); i < end; ++i) {
        const TileObjectPtr& object = _tileObjects[static_cast<size_t>(i)];
        if (!object) continue;
        object->set_allowCollisions(allowCollisions_);
        const reflect::ObjectRef ref(object);
        reflect::FieldRef(ref, "callbackFunction").set(callback);
        reflect::FieldRef(ref, "filter").set(callbackFilter);
    }
}

// ---- paths ----

std::optional<FlxBaseTilemap::Points> FlxBaseTilemap::findPath(const FlxPointPtr& start,
                                                               const FlxPointPtr& end, bool simplify,
                                                               bool raySimplify,
                                                               FlxTilemapDiagonalPolicy diagonalPolicy) {
    const int32_t startIndex = getTileIndexByCoords(start);
    const int32_t endIndex = getTileIndexByCoords(end);
    // A negative index means the point lies off the map. A blocked tile at either end also means
    // no path, so the search is not started in vain.
    if (startIndex < 0 || endIndex < 0) return std::nullopt;
    if (getTileCollisions(getTileByIndex(startIndex)) > 0 || getTileCollisions(getTileByIndex(endIndex)) > 0)
        return std::nullopt;
    // Distances from the end, so walking down them from the start leads to it.
    const auto distances = computePathDistance(endIndex, startIndex, diagonalPolicy, true);
    if (!distances) return std::nullopt;
    Points points;
    walkPath(*distances, startIndex, points);
    if (points.empty()) return std::nullopt;
    // The walk yields tile coordinates, so its two ends are replaced by the exact points asked
    // for. If both lie in the same tile there is a single entry, and the end point, written
    // second, is the one that stays.
    points.front() = FlxPoint::get(start->get_x(), start->get_y());
    points.back() = FlxPoint::get(end->get_x(), end->get_y());
    // Both passes set dropped points to null instead of erasing them, which keeps the indices
    // valid while they run; the loop below collects what is left.
    if (simplify) simplifyPath(points);
    if (raySimplify) raySimplifyPath(points);
    Points path_;
    for (auto& p : points)
        if (p) path_.push_back(std::move(p));
    return path_;
}

// Floods outward from startIndex one step at a time and gives each cell its number of steps, a
// diagonal step counting as one. On an open 3 x 3 map without diagonals, starting at cell 0, the
// list is 0, 1, 2, 1, 2, 3, 2, 3, 4. Without a route to endIndex there is no result.
std::optional<std::vector<int32_t>> FlxBaseTilemap::computePathDistance(
    int32_t startIndex, int32_t endIndex, FlxTilemapDiagonalPolicy diagonalPolicy, bool stopOnEnd) {
    const int32_t w = widthInTiles;
    if (w == 0) throw platform::Error("Mod by 0 Error.");
    // The sides are fields a script may write: a grid the data does not hold is refused, as the
    // loader refuses it, before a distance list of its size is made.
    const int64_t cells = int64_t(w) * heightInTiles;
    const int64_t held = _data ? static_cast<int64_t>(_data->size()) : 0;
    if (w < 0 || heightInTiles < 0 || cells > held || cells > INT32_MAX)
        throw platform::Error("Tile map of " + std::to_string(w) + " x " + std::to_string(heightInTiles) +
                              " tiles does not fit its " + std::to_string(held) + " entries");
    const int32_t mapSize = static_cast<int32_t>(cells);
    if (mapSize <= 0 || startIndex < 0 || startIndex >= mapSize) return std::nullopt;
    std::vector<int32_t> distances(static_cast<size_t>(mapSize));
    // -2 marks a cell with any collision flag and -1 one not reached yet. The start is set to 0
    // afterwards, so the flood begins there even if that tile is blocked.
    for (int32_t i = 0; i < mapSize; ++i) distances[i] = getTileCollisions(getTileByIndex(i)) != 0 ? -2 : -1;
    distances[startIndex] = 0;
    int32_t distance = 1;
    std::vector<int32_t> neighbors{startIndex};
    std::vector<int32_t> current;
    bool foundEnd = false;
    const int32_t policy = static_cast<int32_t>(diagonalPolicy);
    while (!neighbors.empty()) {
        // The cells found in the last round become the ones to spread from, and the emptied list
        // collects the next round. All cells in one round are equally far from the start.
        current.swap(neighbors);
        neighbors.clear();
        for (int32_t index : current) {
            if (index == endIndex) {
                foundEnd = true;
                if (stopOnEnd) {
                    // Emptying the list ends the outer loop as well as this one. Cells farther
                    // away keep -1, which does no harm to a walk from the end cell, as its steps
                    // lead to smaller numbers.
                    neighbors.clear();
                    break;
                }
            }
            const int64_t col = modW(index, w);
            const bool left = col > 0;
            const bool right = col < w - 1;
            const bool up = index - w >= 0;
            const bool down = int64_t(index) + w < mapSize;
            auto enter = [&](int32_t cell) {
                // A cell is numbered when it is queued, not when it is visited, so it enters the
                // queue once and keeps the smallest distance.
                if (distances[cell] == -1) {
                    distances[cell] = distance;
                    neighbors.push_back(cell);
                }
            };
            if (up) enter(index - w);
            if (right) enter(index + 1);
            if (down) enter(index + w);
            if (left) enter(index - 1);
            if (policy != 0) {
                // Under NORMAL a diagonal step needs both cells beside it to be unblocked, so a
                // path does not cut a corner; the wider policies drop that condition.
                const bool wide = policy != static_cast<int32_t>(FlxTilemapDiagonalPolicy::NORMAL);
                auto enterDiagonal = [&](int32_t cell, int32_t side1, int32_t side2) {
                    if (distances[cell] != -1) return;
                    if (!wide && (distances[side1] == -2 || distances[side2] == -2)) return;
                    distances[cell] = distance;
                    neighbors.push_back(cell);
                };
                if (up && right) enterDiagonal(index - w + 1, index - w, index + 1);
                if (down && right) enterDiagonal(index + w + 1, index + w, index + 1);
                if (down && left) enterDiagonal(index + w - 1, index + w, index - 1);
                if (up && left) enterDiagonal(index - w - 1, index - w, index - 1);
            }
        }
        ++distance;
    }
    if (!foundEnd) return std::nullopt;
    return distances;
}

// Follows the distances down from start to the cell marked 0 and adds the tile coordinates of
// every cell on the way, both ends included. If start itself was never reached, the start point is
// all that is added.
void FlxBaseTilemap::walkPath(const std::vector<int32_t>& data, int32_t start, Points& points) {
    points.push_back(getTileCoordsByIndex(start));
    const int64_t w = widthInTiles;
    const int64_t size = static_cast<int64_t>(data.size());
    int64_t at = start;
    // Each step goes to a neighbour one closer; the flood guarantees one exists until 0. Given
    // by name, the list and the width need not agree: each candidate is checked against the list.
    while (at >= 0 && at < size && data[static_cast<size_t>(at)] > 0) {
        const int64_t col = modW(at, w);
        const int32_t want = data[static_cast<size_t>(at)] - 1;
        const bool left = col > 0, right = col < w - 1, up = at - w >= 0, down = at + w < size;
        // The order settles ties: straight steps are tried before diagonal ones, up first. -1
        // stands for a neighbour beyond an edge, where the index would wrap into another row.
        const int64_t candidates[8] = {up ? at - w : -1,
                                       right ? at + 1 : -1,
                                       down ? at + w : -1,
                                       left ? at - 1 : -1,
                                       up && right ? at - w + 1 : -1,
                                       down && right ? at + w + 1 : -1,
                                       down && left ? at + w - 1 : -1,
                                       up && left ? at - w - 1 : -1};
        int64_t next = -1;
        for (int64_t c : candidates)
            if (c >= 0 && c < size && data[static_cast<size_t>(c)] == want) {
                next = c;
                break;
            }
        if (next < 0) break;
        at = next;
        points.push_back(getTileCoordsByIndex(static_cast<int32_t>(at)));
    }
}

// Drops points that add no turn, comparing each with the last point kept and the one after it. The
// first and last points stay, and fewer than three leave nothing to drop.
void FlxBaseTilemap::simplifyPath(Points& points) {
    if (points.size() < 3) return;
    FlxPointPtr last_ = points[0];
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        const FlxPointPtr& node = points[i];
        const FlxPointPtr& next = points[i + 1];
        if (!node || !next || !last_) continue;
        const double deltaPrevious = (node->get_x() - last_->get_x()) / (node->get_y() - last_->get_y());
        const double deltaNext = (node->get_x() - next->get_x()) / (node->get_y() - next->get_y());
        // The shared row needs its own test, as the slopes divide by the difference in y. For (0,
        // 0), (16, 0), (32, 0) they are plus and minus infinity and do not match. For (0, 0), (16,
        // 16), (32, 32) both are 1, and the middle point goes.
        if (last_->get_x() == next->get_x() || last_->get_y() == next->get_y() ||
            deltaPrevious == deltaNext) {
            points[i] = nullptr;
        } else {
            last_ = node;
        }
    }
}

// Drops points that can be passed by in a straight line, with ray returning true for a clear one.
// If A sees B and C but not D, then B is dropped, C is kept and becomes the new source, and the
// result is A, C, D.
void FlxBaseTilemap::raySimplifyPath(Points& points) {
    if (points.empty()) return;
    FlxPointPtr source = points[0];
    int32_t lastIndex = -1;
    for (size_t i = 1; i < points.size(); ++i) {
        const FlxPointPtr node = points[i];
        if (!node) continue;
        if (ray(source, node, _point)) {
            if (lastIndex >= 0) points[static_cast<size_t>(lastIndex)] = nullptr;
        } else if (lastIndex >= 0) {
            source = points[static_cast<size_t>(lastIndex)];
        }
        // Remembers the latest point whose fate is open: the next one either makes it unnecessary
        // or turns it into the source. The final point is never dropped, as nothing comes after
        // it.
        lastIndex = static_cast<int32_t>(i);
    }
}

// ---- overlaps ----

bool FlxBaseTilemap::overlaps(const FlxBasicPtr& objectOrGroup, bool inScreenSpace,
                              const std::shared_ptr<FlxCamera>& camera) {
    if (!objectOrGroup) return false;
    // A group hands each member to tilemapOverlapsCallback, which comes back here for anything
    // that is not a plain object or a map, so nested groups are searched to any depth. What is
    // neither group, object nor map gives false.
    if (group::FlxGroupBase* group = group::FlxGroupBase::resolveGroup(objectOrGroup.get()))
        return group::FlxGroupBase::overlaps(
            [this](const FlxBasicPtr& m, double x_, double y_, bool s, const std::shared_ptr<FlxCamera>& c) {
                return tilemapOverlapsCallback(m, x_, y_, s, c);
            },
            group, 0, 0, inScreenSpace, camera);
    if (objectOrGroup->flixelType == TYPE_OBJECT || objectOrGroup->flixelType == TYPE_TILEMAP)
        if (auto* object = dynamic_cast<FlxObject*>(objectOrGroup.get()))
            return overlapsWithCallback(*object);
    return false;
}

bool FlxBaseTilemap::tilemapOverlapsCallback(const FlxBasicPtr& objectOrGroup, double, double,
                                             bool inScreenSpace, const std::shared_ptr<FlxCamera>& camera) {
    if (!objectOrGroup) return false;
    if (objectOrGroup->flixelType == TYPE_OBJECT || objectOrGroup->flixelType == TYPE_TILEMAP) {
        auto* object = dynamic_cast<FlxObject*>(objectOrGroup.get());
        return object && overlapsWithCallback(*object);
    }
    return overlaps(objectOrGroup, inScreenSpace, camera);
}

bool FlxBaseTilemap::overlapsAt(double x_, double y_, const FlxBasicPtr& objectOrGroup, bool inScreenSpace,
                                const std::shared_ptr<FlxCamera>& camera) {
    if (!objectOrGroup) return false;
    if (group::FlxGroupBase* group = group::FlxGroupBase::resolveGroup(objectOrGroup.get()))
        return group::FlxGroupBase::overlaps(
            [this](const FlxBasicPtr& m, double cx, double cy, bool s, const std::shared_ptr<FlxCamera>& c) {
                return tilemapOverlapsAtCallback(m, cx, cy, s, c);
            },
            group, x_, y_, inScreenSpace, camera);
    if (objectOrGroup->flixelType == TYPE_OBJECT || objectOrGroup->flixelType == TYPE_TILEMAP)
        if (auto* object = dynamic_cast<FlxObject*>(objectOrGroup.get())) {
            // The position to test goes along in the shared _point, which raySimplifyPath uses
            // too. It is set right before each call, so its contents must not be relied on
            // afterwards.
            _point->set(x_, y_);
            return overlapsWithCallback(*object, nullptr, false, _point);
        }
    return false;
}

bool FlxBaseTilemap::tilemapOverlapsAtCallback(const FlxBasicPtr& objectOrGroup, double x_, double y_,
                                               bool inScreenSpace, const std::shared_ptr<FlxCamera>& camera) {
    if (!objectOrGroup) return false;
    if (objectOrGroup->flixelType == TYPE_OBJECT || objectOrGroup->flixelType == TYPE_TILEMAP) {
        auto* object = dynamic_cast<FlxObject*>(objectOrGroup.get());
        if (!object) return false;
        _point->set(x_, y_);
        return overlapsWithCallback(*object, nullptr, false, _point);
    }
    // A nested group goes back to overlapsAt with the same position, so all its members are tested
    // against the map at that one place.
    return overlapsAt(x_, y_, objectOrGroup, inScreenSpace, camera);
}

bool FlxBaseTilemap::overlapsPoint(const FlxPointPtr& point, bool inScreenSpace,
                                   const std::shared_ptr<FlxCamera>& camera) {
    if (!point) return false;
    if (inScreenSpace) {
        const std::shared_ptr<FlxCamera> cam = camera ? camera : FlxG::camera;
        if (cam) point->subtractPoint(cam->scroll);
        point->putWeak();
    }
    return tileAtPointAllowsCollisions(point);
}

// A point off the map, or a map without data, collides with nothing. Otherwise the tile's flags
// decide: a filled cell whose tile has none does not count.
bool FlxBaseTilemap::tileAtPointAllowsCollisions(const FlxPointPtr& point) {
    const int32_t index = getTileIndexByCoords(point);
    if (!_data || index < 0 || static_cast<size_t>(index) >= _data->size()) return false;
    return getTileCollisions((*_data)[static_cast<size_t>(index)]) > 0;
}

void FlxBaseTilemap::destroy() {
    // Once the list is gone the tile lookups still work and give 0, since they test for it first.
    _data.reset();
    FlxObject::destroy();
}

// ---- supplied by a concrete map ----

void FlxBaseTilemap::cacheGraphics(int32_t, int32_t, const graphics::FlxGraphicAsset&) {
    // Throws instead of being pure virtual, so the class can be created without it, but a load
    // fails here, after the tile numbers have been processed.
    throw platform::Error("cacheGraphics must be implemented");
}
// Final step of every load. An override has to get the tile objects made as well, or
// getTileCollisions reports NONE for tiles without one and paths run straight through them.
void FlxBaseTilemap::postGraphicLoad() {
    initTileObjects();
}
void FlxBaseTilemap::initTileObjects() {
    throw platform::Error("initTileObjects must be implemented");
}
void FlxBaseTilemap::computeDimensions() {
    throw platform::Error("computeDimensions must be implemented");
}
void FlxBaseTilemap::updateMap() {
    throw platform::Error("updateMap must be implemented");
}
void FlxBaseTilemap::updateTile(int32_t) {
    throw platform::Error("updateTile must be implemented");
}
// Reached from setTileByIndex when the caller wants the graphics updated; by then the new number
// is already stored.
void FlxBaseTilemap::setDirty(bool) {
    throw platform::Error("setDirty must be implemented");
}
// An override has to return a negative index for a point outside the map, since findPath and
// tileAtPointAllowsCollisions recognise it by that.
int32_t FlxBaseTilemap::getTileIndexByCoords(const FlxPointPtr&) {
    throw platform::Error("getTileIndexByCoords must be implemented");
}
// An override has to return a separate point for each call: walkPath keeps them side by side in
// one path, and simplifyPath compares them.
FlxPointPtr FlxBaseTilemap::getTileCoordsByIndex(int32_t, bool) {
    throw platform::Error("getTileCoordsByIndex must be implemented");
}
bool FlxBaseTilemap::ray(const FlxPointPtr&, const FlxPointPtr&, const FlxPointPtr&, double) {
    throw platform::Error("ray must be implemented");
}
// The actual test of one object against the tiles. The overlap methods end here, either without a
// position or with the one to use in place of the map's own.
bool FlxBaseTilemap::overlapsWithCallback(FlxObject&, const Callback&, bool, const FlxPointPtr&) {
    throw platform::Error("overlapsWithCallback must be implemented");
}

}  // namespace flixel::tile
