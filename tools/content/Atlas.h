#pragma once

// Packs named frames into one sheet with a Sparrow XML description. Frames are trimmed to their
// visible pixels (the description keeps the full frame size and the trim offset) and identical
// trimmed frames share one region, so held poses and repeated dance frames cost nothing.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"

namespace content_tool {

class Atlas {
public:
    explicit Atlas(std::string key) : key_(std::move(key)) {}

    // Adds the frames prefix0000, prefix0001, ... in order.
    void addAnimation(const std::string& prefix,
                      const std::vector<std::shared_ptr<platform::BitmapData>>& frames);
    void addFrame(const std::string& name, const std::shared_ptr<platform::BitmapData>& frame);

    // Writes <dir>/<key>.png and <dir>/<key>.xml. Raises platform::Error naming the atlas when a
    // prefix in `required` got no frame.
    void write(const std::filesystem::path& dir, const std::vector<std::string>& required) const;

    // Writes <dir>/<key>.png and <dir>/<key>.txt in packer text ("<name> = x y w h" per frame, in
    // the order added): packer frames carry no trim, so every frame keeps its full size in a grid.
    void writePacker(const std::filesystem::path& dir) const;

    const std::string& key() const { return key_; }
    size_t frameCount() const { return frames_.size(); }

private:
    struct Frame {
        std::string name;
        size_t region;  // index into regions_
        int trimX, trimY, fullW, fullH;
    };
    struct Region {
        std::shared_ptr<platform::BitmapData> pixels;  // trimmed
        int x = 0, y = 0;
    };
    std::string key_;
    std::vector<Frame> frames_;
    std::vector<Region> regions_;
    std::map<std::string, size_t> byContent_;  // trimmed pixels -> region
};

// Writes a bitmap as PNG, creating folders.
void savePng(const platform::BitmapData& bmd, const std::filesystem::path& file);
// Writes a text file through a temporary name, creating folders.
void saveText(const std::string& text, const std::filesystem::path& file);
void saveBytes(const std::vector<uint8_t>& bytes, const std::filesystem::path& file);

}  // namespace content_tool
