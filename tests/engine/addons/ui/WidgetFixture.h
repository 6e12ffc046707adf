#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/display/BitmapData.h"
#include "platform/display/PngCodec.h"
#include "tests/engine/addons/ui/UiContentFixture.h"

// A content root of its own with helpers to put small PNG pictures into it and look at the
// engine's graphics cache.
class WidgetFixture : public UiContentFixture {
protected:
    void putImage(const std::string& rel, int w, int h, const std::vector<uint32_t>& pixels) {
        auto png = platform::png::encode(w, h, pixels.data());
        put(rel, std::string(png.begin(), png.end()));
    }
    void putImage(const std::string& rel, int w, int h, uint32_t argb) {
        putImage(rel, w, h, std::vector<uint32_t>(static_cast<size_t>(w * h), argb));
    }
    static std::shared_ptr<platform::BitmapData> cached(const std::string& key) {
        auto g = flixel::FlxG::bitmap->get(key);
        return g ? g->bitmap : nullptr;
    }
};
