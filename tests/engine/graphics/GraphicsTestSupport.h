/*
 * Serves images and texts from two in-memory maps to the engine's asset lookups for as long as one
 * TestAssets object lives. A test fills the maps after construction, since the provider searches
 * them at each request.
 */
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/FlxG.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/display/BitmapData.h"

// In-memory assets for the graphics tests: images and description texts by key.
struct TestAssets {
    std::map<std::string, std::shared_ptr<platform::BitmapData>> images;
    std::map<std::string, std::string> texts;

    TestAssets() {
        flixel::FlxG::renderTile = true;
        flixel::FlxG::renderBlit = false;
        // The three lambdas capture this, so the object must stay at one address while the
        // provider is installed.
        flixel::system::FlxAssets::setProvider({
            [this](const std::string& id) { return images.count(id) > 0 || texts.count(id) > 0; },
            [this](const std::string& id) -> std::optional<std::string> {
                auto it = texts.find(id);
                if (it == texts.end()) return std::nullopt;
                return it->second;
            },
            [this](const std::string& id) -> std::shared_ptr<platform::BitmapData> {
                auto it = images.find(id);
                // A fresh bitmap per load, as a file read would give.
                return it == images.end() ? nullptr : it->second->clone();
            },
        });
    }
    // The destructor body runs before the maps are destroyed, so the provider is cleared while
    // what its lambdas refer to still exists.
    ~TestAssets() {
        flixel::FlxG::bitmap->reset();
        flixel::system::FlxAssets::clearProvider();
    }

    void image(const std::string& key, int w, int h, uint32_t fill = 0xFFFF0000u) {
        images[key] = std::make_shared<platform::BitmapData>(w, h, true, fill);
    }
};
