/*
 * Prepares the global state that text sprites depend on and restores it when the fixture dies,
 * with helpers to build a sprite and read its pixels. It is mixed into a test class, so its
 * lifetime is that of one test.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/core/FlxG.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/text/FlxText.h"
#include "platform/display/BitmapData.h"
#include "platform/text/Font.h"
#include "tests/platform/text/InkBounds.h"

// Text sprites on the shipped default font, in tile mode; fonts and the bitmap cache are put back
// afterwards.
struct TextFixture {
    // Member initialisers run before the constructor's body, so these save the old modes before
    // the body overwrites them.
    bool tile = flixel::FlxG::renderTile;
    bool blit = flixel::FlxG::renderBlit;

    TextFixture() {
        platform::Font::reset();
        flixel::FlxG::renderTile = true;
        flixel::FlxG::renderBlit = false;
        flixel::system::FlxAssets::registerDefaultFonts();
    }
    ~TextFixture() {
        flixel::FlxG::bitmap->reset();
        flixel::FlxG::renderTile = tile;
        flixel::FlxG::renderBlit = blit;
        platform::Font::reset();
    }

    static std::shared_ptr<flixel::text::FlxText> text(const std::string& s, double fieldWidth = 0,
                                                       int size = 16) {
        return std::make_shared<flixel::text::FlxText>(0, 0, fieldWidth, s, size);
    }
    // The sprite's current bitmap, regenerated first.
    static const platform::BitmapData& pixels(flixel::text::FlxText& t) {
        // The reference points into the sprite's graphic, so a later change of size can leave it
        // behind.
        t.regenGraphic();
        return *t.graphic->bitmap;
    }
    // Accepts partly transparent pixels as long as their RGB value is exact.
    static bool isColour(uint32_t c, uint32_t rgb) { return (c >> 24) > 0 && (c & 0xFFFFFFu) == rgb; }
};
