#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/atlas/FlxNode.h"
#include "engine/util/FlxSignal.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"

namespace platform {
class BitmapData;
}

namespace flixel {
class FlxState;
}

namespace flixel::graphics::frames {
class FlxAtlasFrames;
}

namespace flixel::graphics::atlas {

struct FlxAtlasEntry {
    std::shared_ptr<platform::BitmapData> bmd;
    std::string keyStr;
};

// Packs separate bitmaps at run time into one growing atlas bitmap, placed by a tree of
// rectangles. It grows to the right or downward when an image does not fit (within the maximum
// size; 0 or less on an axis: no limit), optionally keeps power-of-two sizes and turns images a
// quarter turn when that packs tighter. Failures give null; nothing throws. A non-persistent
// atlas is destroyed before the next screen is created.
class FlxAtlas : public util::IFlxDestroyable {
public:
    using BitmapDataPtr = std::shared_ptr<platform::BitmapData>;

    static platform::Point point;
    static platform::Matrix matrix;
    static const math::FlxPointPtr& defaultMinSize();
    static const math::FlxPointPtr& defaultMaxSize();

    FlxNodePtr root;
    std::string name;
    // Packed images by key; `keys` holds their packing order (the order of frames and exports).
    std::unordered_map<std::string, FlxNodePtr> nodes;
    std::vector<std::string> keys;
    BitmapDataPtr bitmapData;  // written through set_bitmapData
    int32_t border = 1;
    int32_t minWidth = 128;
    int32_t minHeight = 128;
    int32_t maxWidth = 1024;
    int32_t maxHeight = 1024;
    bool allowRotation = false;
    FlxGraphicPtr _graphic;
    std::shared_ptr<std::vector<FlxAtlasEntry>> _tempStorage;

    explicit FlxAtlas(std::string name, bool powerOfTwo = false, int32_t border = 1, bool rotate = false,
                      math::FlxPointPtr minSize = nullptr, math::FlxPointPtr maxSize = nullptr);
    ~FlxAtlas() override;

    FlxNodePtr addNode(const FlxGraphicAsset& graphic, const std::optional<std::string>& key = std::nullopt);
    std::shared_ptr<frames::FlxTileFrames> addNodeWithSpacesAndBorders(
        const FlxGraphicAsset& graphic, const std::optional<std::string>& key,
        const math::FlxPointPtr& tileSize, const math::FlxPointPtr& tileSpacing,
        const math::FlxPointPtr& tileBorder = nullptr, const math::FlxRectPtr& region = nullptr);
    FlxAtlas& addNodes(const std::vector<BitmapDataPtr>& bitmaps, const std::vector<std::string>& keys);
    FlxAtlas& addFromAtlasObjects(std::vector<FlxAtlasEntry>& entries);
    FlxAtlas& createQueue();
    FlxAtlas& addToQueue(const BitmapDataPtr& data, const std::string& key);
    FlxAtlas& generateFromQueue();

    std::shared_ptr<frames::FlxAtlasFrames> getAtlasFrames();
    FlxNodePtr getNode(const std::string& key) const;
    bool hasNodeWithName(const std::string& key) const { return nodes.count(key) != 0; }
    // The layout as LibGDX text (read back by FlxAtlasFrames::fromLibGdx).
    std::string getLibGdxData() const;

    void clear();
    void destroy() override;
    void onClear(const std::shared_ptr<FlxState>& state);

    const FlxGraphicPtr& get_graphic();
    bool get_persist() const { return _persist; }
    bool set_persist(bool value);
    int32_t get_width() const { return root ? root->get_width() : 0; }
    int32_t get_height() const { return root ? root->get_height() : 0; }
    int32_t set_width(int32_t value);
    int32_t set_height(int32_t value);
    int32_t set_minWidth(int32_t value);
    int32_t set_minHeight(int32_t value);
    int32_t set_maxWidth(int32_t value);
    int32_t set_maxHeight(int32_t value);
    bool get_powerOfTwo() const { return _powerOfTwo; }
    bool set_powerOfTwo(bool value);
    const BitmapDataPtr& set_bitmapData(const BitmapDataPtr& value);

    static int32_t getNextPowerOfTwo(double n);

    // Packing steps.
    void initRoot();
    FlxNodePtr insertFirstNodeInRoot(const BitmapDataPtr& data, const std::string& key);
    FlxNodePtr tryInsert(const BitmapDataPtr& data, const std::string& key);
    FlxNodePtr findNodeToInsert(int32_t width, int32_t height) const;
    static bool needToDivideHorizontally(const FlxNode& node, int32_t width, int32_t height);
    FlxNodePtr divideNode(const FlxNodePtr& node, int32_t width, int32_t height, bool divideHorizontally,
                          const BitmapDataPtr& data = nullptr, const std::string& key = "",
                          bool rotateNode = false);
    void wrapRoot();
    FlxNodePtr expand(const BitmapDataPtr& data, const std::string& key);
    void expandRoot(int32_t newWidth, int32_t newHeight, bool divideHorizontally,
                    bool decideHowToDivide = false);
    void expandBitmapData();
    void addNodeToAtlasFrames(const FlxNode& node);
    static void deleteSubtree(const FlxNodePtr& node);
    int bitmapSorter(const FlxAtlasEntry& a, const FlxAtlasEntry& b) const;

private:
    bool _persist = false;
    bool _powerOfTwo = false;
    util::FlxListenerId _clearListener;
};

}  // namespace flixel::graphics::atlas
