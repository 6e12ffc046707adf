/*
 * Gives a test two known faces in a registry reached through static calls, and builds file paths
 * under roots that environment variables can move.
 */
#pragma once

#include <cstdlib>
#include <string>

#include "platform/text/Font.h"

// Registers the shipped fonts for a test and forgets every font afterwards.
struct FontFixture {
    FontFixture() {
        // Starts from an empty registry, so fonts registered earlier cannot affect lookups by
        // name.
        platform::Font::reset();
        sans = platform::Font::registerFont("flixel/fonts/default.ttf", assets("flixel/fonts/default.ttf"),
                                            "Sans");
        mono = platform::Font::registerFont("assets/fonts/vcr.ttf", assets("fonts/vcr.ttf"), "VCR OSD Mono");
    }
    ~FontFixture() { platform::Font::reset(); }

    static std::string assets(const std::string& path) {
        // When unset, "fonts/vcr.ttf" becomes "assets/fonts/vcr.ttf", relative to the working
        // directory.
        const char* root = std::getenv("QVG_ASSETS");
        return std::string(root ? root : "assets") + "/" + path;
    }
    static std::string data(const std::string& path) {
        const char* root = std::getenv("QVG_TEST_DATA");
        return std::string(root ? root : "tests/data") + "/" + path;
    }

    std::shared_ptr<platform::Font> sans;
    std::shared_ptr<platform::Font> mono;
};
