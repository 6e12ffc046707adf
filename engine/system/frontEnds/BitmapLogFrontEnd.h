#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class BitmapData;
}

namespace flixel::system::frontEnds {

// The bitmap log of the (absent) debugger: bitmaps are not kept.
class BitmapLogFrontEnd {
public:
    void add(const std::shared_ptr<platform::BitmapData>&, const std::string& = "") {}
    void clear() {}
    void clearAt(int32_t = -1) {}
    void viewCache() {}
};

}  // namespace flixel::system::frontEnds
