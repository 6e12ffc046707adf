/*
 * Packs many bitmaps into one large bitmap, using a binary tree of rectangles to track used and
 * free space. addNode resolves a key and its pixels, then tries the first placement, a free node,
 * or growth of the atlas. These paths meet in divideNode, which splits a node, draws the pixels
 * and records the result under its key. The atlas grows to the right and downwards, so placed
 * images keep their coordinates. The graphic and its frames are made on demand and then updated as
 * the bitmap is replaced and images are added. After destroy() there is no root, and addNode
 * returns null.
 */
#include "engine/graphics/atlas/FlxAtlas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/FlxG.h"
#include "engine/core/FlxState.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxTileFrames.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/util/FlxBitmapDataUtil.h"
#include "platform/display/BitmapData.h"

namespace flixel::graphics::atlas {

// Scratch objects shared by all atlases. Set them right before use: expandBitmapData resets point
// to 0,0, so a value stored before calling it is lost.
platform::Point FlxAtlas::point;
platform::Matrix FlxAtlas::matrix;

// Built on first call, so it does not depend on the initialisation order of statics in other
// source files. Every caller gets the same point.
const math::FlxPointPtr& FlxAtlas::defaultMinSize() {
    static const math::FlxPointPtr p = math::FlxPoint::make(128, 128);
    return p;
}
const math::FlxPointPtr& FlxAtlas::defaultMaxSize() {
    static const math::FlxPointPtr p = math::FlxPoint::make(1024, 1024);
    return p;
}

namespace {
// Widened before multiplying: 65536 x 65536 would overflow 32 bits.
int64_t areaOf(const FlxNode& n) {
    return int64_t(n.get_width()) * n.get_height();
}
math::FlxRectPtr rectOf(int32_t x, int32_t y, int32_t w, int32_t h) {
    return math::FlxRect::get(x, y, w, h);
}
}  // namespace

// Rounds up to a power of two after dropping the fraction: 100 gives 128, 128 stays 128, 4.5 gives
// 4. Zero, negative and non-finite input gives 1, and the result stops at 2^30 so that it fits
// int32_t.
int32_t FlxAtlas::getNextPowerOfTwo(double n) {
    if (!std::isfinite(n)) return 1;
    const int64_t v = static_cast<int64_t>(n);
    if (v <= 0) return 1;
    int64_t p = 1;
    while (p < v && p < (int64_t(1) << 30)) p <<= 1;
    return static_cast<int32_t>(p);
}

FlxAtlas::FlxAtlas(std::string name_, bool powerOfTwo, int32_t border_, bool rotate,
                   math::FlxPointPtr minSize, math::FlxPointPtr maxSize)
    : name(std::move(name_)) {
    // There is no root yet, so this only stores the flag; initRoot reads it below.
    set_powerOfTwo(powerOfTwo);
    border = border_;
    const math::FlxPointPtr& mn = minSize ? minSize : defaultMinSize();
    const math::FlxPointPtr& mx = maxSize ? maxSize : defaultMaxSize();
    set_minWidth(static_cast<int32_t>(mn->get_x()));
    set_minHeight(static_cast<int32_t>(mn->get_y()));
    // A maximum that is not above the requested minimum falls back to minWidth: minimum 256 with
    // maximum 128 gives 256.
    set_maxWidth(mx->get_x() > mn->get_x() ? static_cast<int32_t>(mx->get_x()) : minWidth);
    set_maxHeight(mx->get_y() > mn->get_y() ? static_cast<int32_t>(mx->get_y()) : minHeight);
    allowRotation = rotate;
    initRoot();
    // The signal holds a pointer to this atlas, so the listener id is kept for removal in
    // destroy() or the destructor.
    if (FlxG::signals) _clearListener = FlxG::signals->preStateCreate.add(this, &FlxAtlas::onClear);
}

FlxAtlas::~FlxAtlas() {
    // Without this, the signal would call into a freed atlas. After destroy() the id is null and
    // nothing is removed twice.
    if (FlxG::signals && !_clearListener.isNull()) FlxG::signals->preStateCreate.remove(_clearListener);
}

void FlxAtlas::initRoot() {
    int32_t w = minWidth, h = minHeight;
    if (_powerOfTwo) {
        w = getNextPowerOfTwo(w);
        h = getNextPowerOfTwo(h);
    }
    root = std::make_shared<FlxNode>(rectOf(0, 0, w, h), this);
}

// ---- settings ----

int32_t FlxAtlas::set_minWidth(int32_t value) {
    // A minimum above the maximum is ignored, and the return value shows the setting in force. A
    // larger minimum also grows an existing atlas at once.
    if (value <= maxWidth) {
        minWidth = value;
        if (value > get_width()) set_width(value);
    }
    return minWidth;
}
int32_t FlxAtlas::set_minHeight(int32_t value) {
    if (value <= maxHeight) {
        minHeight = value;
        if (value > get_height()) set_height(value);
    }
    return minHeight;
}
int32_t FlxAtlas::set_maxWidth(int32_t value) {
    // A maximum below the minimum or the current width is ignored, as the atlas does not shrink to
    // meet a limit.
    if (value >= minWidth && (!root || value >= get_width())) maxWidth = value;
    return maxWidth;
}
int32_t FlxAtlas::set_maxHeight(int32_t value) {
    if (value >= minHeight && (!root || value >= get_height())) maxHeight = value;
    return maxHeight;
}

int32_t FlxAtlas::set_width(int32_t value) {
    if (value > get_width()) {
        // Rounding comes before the limit check: from width 128, asking for 130 means 256, which
        // is refused if maxWidth is 200. Smaller values change nothing.
        if (_powerOfTwo) value = getNextPowerOfTwo(value);
        if (value <= maxWidth && root && get_width() < value) expandRoot(value, get_height(), true);
    }
    return value;
}
int32_t FlxAtlas::set_height(int32_t value) {
    if (value > get_height()) {
        if (_powerOfTwo) value = getNextPowerOfTwo(value);
        if (value <= maxHeight && root && get_height() < value) expandRoot(get_width(), value, false);
    }
    return value;
}

bool FlxAtlas::set_powerOfTwo(bool value) {
    if (value && !_powerOfTwo && root) {
        const int32_t w = get_width(), h = get_height();
        const int32_t nw = getNextPowerOfTwo(w), nh = getNextPowerOfTwo(h);
        if (nw != w || nh != h) {
            // Refusing here, before root is touched, leaves both the tree and the flag as they
            // were. A limit of zero or less counts as no limit.
            if ((maxWidth > 0 && nw > maxWidth) || (maxHeight > 0 && nh > maxHeight)) return false;
            FlxNodePtr old = root;
            root = std::make_shared<FlxNode>(rectOf(0, 0, nw, nh), this);
            // A used tree is hung under the new root in the area of its old size. A root without
            // children holds no images and can simply be dropped.
            if (old->left) {
                divideNode(root, w, h, needToDivideHorizontally(*root, w, h));
                root->left->left = old;
            }
        }
    }
    _powerOfTwo = value;
    return value;
}

bool FlxAtlas::set_persist(bool value) {
    _persist = value;
    if (_graphic) _graphic->persist = value;
    return value;
}

const FlxGraphicPtr& FlxAtlas::get_graphic() {
    // Made on first use and cached under the atlas name, the same key that clear() and destroy()
    // remove. Until an image has been placed there may be no bitmap, and the result is null.
    if (!_graphic && bitmapData && FlxG::bitmap) {
        _graphic = FlxG::bitmap->add(bitmapData, false, name);
        if (_graphic) _graphic->persist = _persist;
    }
    return _graphic;
}

const FlxAtlas::BitmapDataPtr& FlxAtlas::set_bitmapData(const BitmapDataPtr& value) {
    // An existing graphic gets the new bitmap too, so its users do not keep the old one. Null
    // clears only the member.
    if (value && _graphic) _graphic->set_bitmap(value);
    return bitmapData = value;
}

// ---- packing ----

FlxNodePtr FlxAtlas::addNode(const FlxGraphicAsset& graphic, const std::optional<std::string>& keyArg) {
    std::optional<std::string> key = system::FlxAssets::resolveKey(graphic, keyArg);
    if (!key) return nullptr;
    // The key decides: a different image under a known key is not drawn, and the existing node is
    // returned.
    if (FlxNodePtr existing = getNode(*key)) return existing;
    BitmapDataPtr data = system::FlxAssets::resolveBitmapData(graphic);
    if (!data || !root) return nullptr;
    if (!root->left) return insertFirstNodeInRoot(data, *key);
    if (!root->right) return expand(data, *key);
    if (FlxNodePtr node = tryInsert(data, *key)) return node;
    // expand() needs a root without a right child. The wrapper provides one while keeping the full
    // tree as its left child.
    wrapRoot();
    return expand(data, *key);
}

FlxNodePtr FlxAtlas::insertFirstNodeInRoot(const BitmapDataPtr& data, const std::string& key) {
    if (root->left) return nullptr;
    const int32_t w = data->width() + border, h = data->height() + border;
    int32_t rw = w, rh = h;
    if (_powerOfTwo) {
        rw = getNextPowerOfTwo(rw);
        rh = getNextPowerOfTwo(rh);
    }
    rw = std::max(rw, minWidth);
    rh = std::max(rh, minHeight);
    // Rounded again because the minimum may not be a power of two: a 20 pixel height becomes 32,
    // then a minimum of 100, then 128.
    if (_powerOfTwo) {
        rw = getNextPowerOfTwo(rw);
        rh = getNextPowerOfTwo(rh);
    }
    if ((maxWidth > 0 && rw > maxWidth) || (maxHeight > 0 && rh > maxHeight)) return nullptr;
    root->set_width(rw);
    root->set_height(rh);
    return divideNode(root, w, h, needToDivideHorizontally(*root, w, h), data, key);
}

bool FlxAtlas::needToDivideHorizontally(const FlxNode& node, int32_t width, int32_t height) {
    // Compares the leftover space on each axis. A 100x20 image in a 128x128 node leaves 28 across
    // and 108 down, so the result is false and the node is cut into a top strip and one large area
    // below.
    return node.get_width() - width > node.get_height() - height;
}

FlxNodePtr FlxAtlas::findNodeToInsert(int32_t w, int32_t h) const {
    std::vector<FlxNodePtr> stack;
    FlxNodePtr best;
    // One more than the largest area allowed, so a free node of exactly that area can still be
    // chosen.
    int64_t bestArea = int64_t(maxWidth) * maxHeight + 1;
    FlxNodePtr node = root;
    while (node) {
        if (node->get_isEmpty() && node->canPlace(w, h)) {
            const int64_t a = areaOf(*node);
            // Best fit: the smallest free node wins, which saves large ones for large images. On a
            // tie the first one found stays.
            if (a < bestArea) {
                bestArea = a;
                best = node;
            }
        }
        // Subtrees that cannot hold the size are not entered. When both sides can, the right one
        // waits on the stack while the left is searched.
        const bool l = node->left && node->left->canPlace(w, h);
        const bool r = node->right && node->right->canPlace(w, h);
        if (l && r) {
            stack.push_back(node->right);
            node = node->left;
        } else if (l) {
            node = node->left;
        } else if (r) {
            node = node->right;
        } else if (!stack.empty()) {
            node = stack.back();
            stack.pop_back();
        } else {
            node = nullptr;
        }
    }
    return best;
}

FlxNodePtr FlxAtlas::tryInsert(const BitmapDataPtr& data, const std::string& key) {
    int32_t w = data->width() + border, h = data->height() + border;
    FlxNodePtr node = findNodeToInsert(w, h);
    bool turned = false;
    if (allowRotation) {
        FlxNodePtr t = findNodeToInsert(h, w);
        // The turned placement wins only if its node is strictly smaller or the upright one has
        // none. w and h are swapped with it, since divideNode expects the size as placed.
        if (t && (!node || areaOf(*node) > areaOf(*t))) {
            node = t;
            std::swap(w, h);
            turned = true;
        }
    }
    if (!node) return nullptr;
    return divideNode(node, w, h, node->get_width() - w > node->get_height() - h, data, key, turned);
}

void FlxAtlas::wrapRoot() {
    auto wrapper = std::make_shared<FlxNode>(rectOf(0, 0, get_width(), get_height()), this);
    wrapper->left = root;
    root = wrapper;
}

FlxNodePtr FlxAtlas::expand(const BitmapDataPtr& data, const std::string& key) {
    if (root->right) return nullptr;
    const int32_t w = data->width() + border, h = data->height() + border;
    const int32_t R = get_width(), S = get_height();
    // Candidate sizes for adding the image to the right or at the bottom. A 128x128 atlas and a
    // 100x20 image without border or rounding give 228x128 = 29184 against 128x148 = 18944, so the
    // bottom wins. With rotation, the turned right side is 148x128 = 18944, and the tie goes to
    // the right.
    int64_t rw = int64_t(R) + w, rh = std::max(S, h);
    int64_t bw = std::max(R, w), bh = int64_t(S) + h;
    int64_t trw = rw, trh = rh, tbw = bw, tbh = bh;
    if (allowRotation) {
        trw = int64_t(R) + h;
        trh = std::max(S, w);
        tbw = std::max(R, h);
        tbh = int64_t(S) + w;
    }
    if (_powerOfTwo) {
        for (int64_t* v : {&rw, &rh, &bw, &bh, &trw, &trh, &tbw, &tbh})
            *v = getNextPowerOfTwo(static_cast<double>(std::min<int64_t>(*v, int64_t(1) << 30)));
    }
    auto fits = [this](int64_t cw, int64_t ch) {
        return (maxWidth <= 0 || cw <= maxWidth) && (maxHeight <= 0 || ch <= maxHeight);
    };
    bool fitRight = fits(rw, rh), fitBottom = fits(bw, bh);
    const bool fitTurnedRight = allowRotation && fits(trw, trh);
    const bool fitTurnedBottom = allowRotation && fits(tbw, tbh);
    if (!fitRight && !fitBottom && !fitTurnedRight && !fitTurnedBottom) return nullptr;
    int64_t rightArea = rw * rh, bottomArea = bw * bh;
    const int64_t turnedRightArea = trw * trh, turnedBottomArea = tbw * tbh;
    bool turnRight = false, turnBottom = false;
    // Turning is settled for each side on its own first; the better right and better bottom are
    // compared afterwards.
    if ((fitRight && fitTurnedRight && rightArea > turnedRightArea) || (!fitRight && fitTurnedRight)) {
        rw = trw;
        rh = trh;
        rightArea = turnedRightArea;
        fitRight = true;
        turnRight = true;
    }
    if ((fitBottom && fitTurnedBottom && bottomArea > turnedBottomArea) || (!fitBottom && fitTurnedBottom)) {
        bw = tbw;
        bh = tbh;
        bottomArea = turnedBottomArea;
        fitBottom = true;
        turnBottom = true;
    }
    // If just one side fits, the other is made to look larger so that the comparison below cannot
    // pick it.
    if (!fitRight && fitBottom) rightArea = bottomArea + 1;
    if (fitRight && !fitBottom) bottomArea = rightArea + 1;

    FlxNodePtr node;
    if (bottomArea >= rightArea) {
        const int32_t iw = turnRight ? h : w, ih = turnRight ? w : h;
        // Grows by just the strip the image needs, so root->right is that strip and the image
        // starts at its corner.
        expandRoot(R + iw, std::max(S, ih), true);
        node = divideNode(root->right, iw, ih, true, data, key, turnRight);
        // Pads to the rounded size as a second step, so the extra space becomes free nodes: 128 +
        // 50 = 178 is padded to 256. It does nothing if the size already matches.
        expandRoot(static_cast<int32_t>(rw), static_cast<int32_t>(rh), false, true);
    } else {
        const int32_t iw = turnBottom ? h : w, ih = turnBottom ? w : h;
        expandRoot(std::max(R, iw), S + ih, false);
        node = divideNode(root->right, iw, ih, true, data, key, turnBottom);
        expandRoot(static_cast<int32_t>(bw), static_cast<int32_t>(bh), false, true);
    }
    return node;
}

void FlxAtlas::expandRoot(int32_t newWidth, int32_t newHeight, bool divideHorizontally,
                          bool decideHowToDivide) {
    const int32_t oldW = get_width(), oldH = get_height();
    if (newWidth <= oldW && newHeight <= oldH) return;
    FlxNodePtr old = root;
    root = std::make_shared<FlxNode>(rectOf(0, 0, newWidth, newHeight), this);
    const bool horizontal =
        decideHowToDivide ? needToDivideHorizontally(*root, oldW, oldH) : divideHorizontally;
    divideNode(root, oldW, oldH, horizontal);
    // The split made an empty node of exactly the old size at 0,0. Putting the old tree in its
    // place keeps its nodes and their coordinates valid.
    root->left->left = old;
}

FlxNodePtr FlxAtlas::divideNode(const FlxNodePtr& node, int32_t w, int32_t h, bool horizontally,
                                const BitmapDataPtr& data, const std::string& key, bool turned) {
    if (!node) return nullptr;
    const int32_t x = node->get_x(), y = node->get_y(), W = node->get_width(), H = node->get_height();
    FlxNodePtr firstChild, secondChild, firstGrandChild, secondGrandChild;
    const bool hasKey = !key.empty();
    if (horizontally) {
        // Splitting 128x128 horizontally for a 50x20 image gives a 50x128 column and a 78x128
        // rest. The column then splits into the 50x20 image node and 50x108 below it. Leftovers
        // with no width or height get no node.
        firstChild = std::make_shared<FlxNode>(rectOf(x, y, w, H), this);
        if (W - w >= 1) secondChild = std::make_shared<FlxNode>(rectOf(x + w, y, W - w, H), this);
        firstGrandChild = std::make_shared<FlxNode>(rectOf(x, y, w, h), this, hasKey, key, turned);
        if (H - h >= 1) secondGrandChild = std::make_shared<FlxNode>(rectOf(x, y + h, w, H - h), this);
    } else {
        firstChild = std::make_shared<FlxNode>(rectOf(x, y, W, h), this);
        if (H - h >= 1) secondChild = std::make_shared<FlxNode>(rectOf(x, y + h, W, H - h), this);
        firstGrandChild = std::make_shared<FlxNode>(rectOf(x, y, w, h), this, hasKey, key, turned);
        if (W - w >= 1) secondGrandChild = std::make_shared<FlxNode>(rectOf(x + w, y, W - w, h), this);
    }
    firstChild->left = firstGrandChild;
    firstChild->right = secondGrandChild;
    node->left = firstChild;
    node->right = secondChild;
    if (hasKey && data) {
        // The root may have grown since the last image, so the bitmap must catch up before
        // anything is drawn into the new area.
        expandBitmapData();
        const int32_t gx = firstGrandChild->get_x(), gy = firstGrandChild->get_y();
        if (turned) {
            matrix.identity();
            matrix.rotate(std::numbers::pi * 0.5);
            // A quarter turn maps x to -y, so the image lies left of the origin and must move
            // right by its height. A 60x20 image for gx 10 spans -20 to 0, and adding 30 puts it
            // at 10 to 30.
            matrix.translate(data->height() + gx, gy);
            bitmapData->draw(*data, &matrix, nullptr, std::nullopt, nullptr, false);
        } else {
            point.setTo(gx, gy);
            bitmapData->copyPixels(*data, data->rect(), point);
        }
        addNodeToAtlasFrames(*firstGrandChild);
        // Keeps one list entry per key. Other methods look up each listed key with nodes.at(),
        // which throws if the two disagree.
        if (!nodes.count(key)) keys.push_back(key);
        nodes[key] = firstGrandChild;
    }
    return firstGrandChild;
}

void FlxAtlas::expandBitmapData() {
    const int32_t w = get_width(), h = get_height();
    if (bitmapData && bitmapData->width() == w && bitmapData->height() == h) return;
    auto grown = std::make_shared<platform::BitmapData>(w, h, true, 0u);
    if (bitmapData) {
        point.setTo(0, 0);
        // Copied to the same corner because node positions do not move, and before dispose() frees
        // the source. Code that kept the old bitmap is left with a disposed one.
        grown->copyPixels(*bitmapData, bitmapData->rect(), point);
        bitmapData->dispose();
    }
    set_bitmapData(grown);
}

void FlxAtlas::addNodeToAtlasFrames(const FlxNode& node) {
    // Frames are added here only once a graphic and its collection exist; getAtlasFrames adds the
    // earlier images later. The name check makes repeated calls harmless to existing frames.
    if (!_graphic || !node.filled) return;
    auto collection = frames::FlxAtlasFrames::findFrame(_graphic);
    if (!collection || collection->getByName(node.key)) return;
    // Nodes include the border on their right and bottom edges, so set border before the first
    // image. A 60x20 image turned with border 1 has a 21x61 node: the frame is 20x60, the source
    // size 60x20, and the angle -90.
    const int32_t w = node.get_width() - border, h = node.get_height() - border;
    collection->addAtlasFrame(rectOf(node.get_x(), node.get_y(), w, h),
                              node.rotated ? math::FlxPoint::get(h, w) : math::FlxPoint::get(w, h),
                              math::FlxPoint::get(0, 0), node.key, node.rotated ? -90 : 0);
}

std::shared_ptr<frames::FlxAtlasFrames> FlxAtlas::getAtlasFrames() {
    const FlxGraphicPtr& g = get_graphic();
    if (!g) return nullptr;
    auto collection = frames::FlxAtlasFrames::findFrame(g);
    if (!collection) collection = frames::FlxAtlasFrames::make(g);
    for (const std::string& k : keys) addNodeToAtlasFrames(*nodes.at(k));
    return collection;
}

FlxNodePtr FlxAtlas::getNode(const std::string& key) const {
    auto it = nodes.find(key);
    return it == nodes.end() ? nullptr : it->second;
}

// ---- several images ----

FlxAtlas& FlxAtlas::addNodes(const std::vector<BitmapDataPtr>& bitmaps,
                             const std::vector<std::string>& names) {
    // Lists of different length add nothing at all, and a pending queue is left alone.
    if (bitmaps.size() != names.size()) return *this;
    _tempStorage = std::make_shared<std::vector<FlxAtlasEntry>>();
    for (size_t i = 0; i < bitmaps.size(); ++i) _tempStorage->push_back({bitmaps[i], names[i]});
    // A second owner keeps the vector alive, because addFromAtlasObjects clears _tempStorage while
    // it still holds a reference to the contents.
    auto entries = _tempStorage;
    return addFromAtlasObjects(*entries);
}

int FlxAtlas::bitmapSorter(const FlxAtlasEntry& a, const FlxAtlasEntry& b) const {
    // Larger sorts first. With rotation area decides, so 64x64 (4096) precedes 100x10 (1000);
    // without it width decides, and 100x10 comes first. Both bitmaps must be non-null.
    if (allowRotation)
        return static_cast<int>(int64_t(b.bmd->width()) * b.bmd->height() -
                                int64_t(a.bmd->width()) * a.bmd->height());
    if (a.bmd->width() == b.bmd->width()) return b.bmd->height() - a.bmd->height();
    return b.bmd->width() - a.bmd->width();
}

FlxAtlas& FlxAtlas::addFromAtlasObjects(std::vector<FlxAtlasEntry>& entries) {
    // Stable: equal entries keep the order given.
    std::stable_sort(entries.begin(), entries.end(), [this](const FlxAtlasEntry& a, const FlxAtlasEntry& b) {
        // Entries without a bitmap go to the end and never reach bitmapSorter, which dereferences
        // both.
        if (!a.bmd || !b.bmd) return a.bmd && !b.bmd;
        return bitmapSorter(a, b) < 0;
    });
    // A null result from addNode is not reported, so an image that does not fit is left out;
    // getNode tells whether a key was placed.
    for (const FlxAtlasEntry& e : entries)
        if (e.bmd) addNode(e.bmd, e.keyStr);
    _tempStorage = nullptr;
    return *this;
}

FlxAtlas& FlxAtlas::createQueue() {
    _tempStorage = std::make_shared<std::vector<FlxAtlasEntry>>();
    return *this;
}

FlxAtlas& FlxAtlas::addToQueue(const BitmapDataPtr& data, const std::string& key) {
    if (!_tempStorage) _tempStorage = std::make_shared<std::vector<FlxAtlasEntry>>();
    _tempStorage->push_back({data, key});
    return *this;
}

FlxAtlas& FlxAtlas::generateFromQueue() {
    // The local pointer keeps the queue alive while it is packed. Without a queue this does
    // nothing.
    if (auto entries = _tempStorage) addFromAtlasObjects(*entries);
    return *this;
}

std::shared_ptr<frames::FlxTileFrames> FlxAtlas::addNodeWithSpacesAndBorders(
    const FlxGraphicAsset& graphic, const std::optional<std::string>& keyArg,
    const math::FlxPointPtr& tileSize, const math::FlxPointPtr& tileSpacing,
    const math::FlxPointPtr& tileBorder, const math::FlxRectPtr& region) {
    std::optional<std::string> key = system::FlxAssets::resolveKey(graphic, keyArg);
    if (!key || !FlxG::bitmap || !tileSize) return nullptr;
    // The key includes the tile layout, so one image can be stored with several spacings or
    // borders.
    const std::string fullKey =
        FlxG::bitmap->getKeyWithSpacesAndBorders(*key, tileSize, tileSpacing, tileBorder, region);
    FlxNodePtr node = getNode(fullKey);
    if (!node) {
        BitmapDataPtr data = system::FlxAssets::resolveBitmapData(graphic);
        if (!data) return nullptr;
        BitmapDataPtr spaced =
            util::FlxBitmapDataUtil::addSpacesAndBorders(*data, tileSize, tileSpacing, tileBorder, region);
        node = addNode(spaced, fullKey);
        if (!node) return nullptr;
    }
    // Done after the key and the spaced bitmap, which both use the bare tile size. A 16x16 tile
    // with border 1 is then cut as 18x18.
    if (tileBorder) tileSize->add(2 * tileBorder->get_x(), 2 * tileBorder->get_y());
    return node->getTileFrames(tileSize, tileSpacing, tileBorder);
}

// ---- export and life cycle ----

std::string FlxAtlas::getLibGdxData() const {
    std::string out = "\n" + name + "\n";
    out += "format: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    // Walks keys rather than the map, so entries come out in the order the images were placed.
    for (const std::string& k : keys) {
        const FlxNode& n = *nodes.at(k);
        const std::string w = std::to_string(n.get_width()), h = std::to_string(n.get_height());
        out += n.key + "\n";
        out += std::string("  rotate: ") + (n.rotated ? "true" : "false") + "\n";
        out += "  xy: " + std::to_string(n.get_x()) + ", " + std::to_string(n.get_y()) + "\n";
        if (allowRotation) {
            out += "size: " + h + ", " + w + "\n";
            out += "orig: " + h + ", " + w + "\n";
        } else {
            out += "size: " + w + ", " + h + "\n";
            out += "orig: " + w + ", " + h + "\n";
        }
        out += "  offset: 0, 0\n";
        out += "  index: -1\n";
    }
    return out;
}

void FlxAtlas::deleteSubtree(const FlxNodePtr& node) {
    if (!node) return;
    // Depth first with an explicit stack: a tall tree must not exhaust the call stack.
    std::vector<std::pair<FlxNodePtr, bool>> stack{{node, false}};
    while (!stack.empty()) {
        auto [n, childrenDone] = stack.back();
        stack.pop_back();
        if (childrenDone) {
            n->destroy();
            continue;
        }
        // Goes back on the stack below its children, so they are destroyed first. The node is read
        // and its children queued before its own destroy() runs.
        stack.push_back({n, true});
        if (n->right) stack.push_back({n->right, false});
        if (n->left) stack.push_back({n->left, false});
    }
}

void FlxAtlas::clear() {
    deleteSubtree(root);
    // Starts again at the minimum size, so the atlas can be filled anew. The listener and any
    // queue are kept, unlike in destroy().
    initRoot();
    if (FlxG::bitmap) FlxG::bitmap->removeByKey(name);
    bitmapData = nullptr;
    nodes.clear();
    keys.clear();
    _graphic = nullptr;
}

void FlxAtlas::destroy() {
    _tempStorage = nullptr;
    deleteSubtree(root);
    root = nullptr;
    if (FlxG::bitmap) FlxG::bitmap->removeByKey(name);
    bitmapData = nullptr;
    nodes.clear();
    keys.clear();
    _graphic = nullptr;
    if (FlxG::signals && !_clearListener.isNull()) FlxG::signals->preStateCreate.remove(_clearListener);
    // A null id stops the destructor, or a second destroy(), from removing the listener again.
    _clearListener = util::FlxListenerId();
}

void FlxAtlas::onClear(const std::shared_ptr<FlxState>&) {
    // Runs on the preStateCreate signal. A persistent atlas is still destroyed if its graphic
    // exists and has no users; one whose graphic was not yet made survives.
    if (!_persist || (_graphic && _graphic->get_useCount() <= 0)) destroy();
}

}  // namespace flixel::graphics::atlas
