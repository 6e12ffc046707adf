/*
 * Sets up the asset world that character tests run in and undoes it after each test. SetUp
 * registers two real libraries, then puts a provider in front of them that answers from in-memory
 * maps first and from the registered libraries otherwise. fakeAtlas fills those maps, and because
 * the provider looks at them on every request, a test can add an atlas at any point before the
 * sprite that loads it is made. Trace output collects in a list that tests search, and small
 * helpers read a sprite's animation state.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "characters/MenuCharacter.h"
#include "content/ManifestResources.h"
#include "content/Paths.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxG.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/Trace.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "song/Conductor.h"
#include "tests/source/GameStatics.h"

// The shipped pack's "default" and "shared" libraries, as a song's screen sees them (current
// level set, so rows without a library find "shared"), plus small made-up atlases for rows whose
// pictures the pack does not ship. Trace lines are captured; everything is put back afterwards.
class CharacterFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const char* root = std::getenv("QVG_ASSETS");
        ASSERT_NE(root, nullptr);
        resetGameStatics();
        // Read after the statics are reset, so TearDown puts back the level as the reset left it.
        savedLevel_ = Paths::currentLevel;
        renderTile_ = flixel::FlxG::renderTile;
        renderBlit_ = flixel::FlxG::renderBlit;
        flixel::FlxG::renderTile = true;
        flixel::FlxG::renderBlit = false;
        platform::Assets::reset();
        for (const char* lib : {"default", "shared"})
            platform::Assets::registerLibrary(
                lib, platform::AssetLibrary::fromManifest(ManifestResources::scanLibrary(root, lib)));
        // The three callbacks hold this fixture's pointer, so the provider has to be cleared in
        // TearDown before the fixture is destroyed.
        flixel::system::FlxAssets::setProvider({
            [this](const std::string& id) {
                return fakeText_.count(id) || fakeImage_.count(id) || platform::Assets::exists(id);
            },
            [this](const std::string& id) -> std::optional<std::string> {
                auto it = fakeText_.find(id);
                if (it != fakeText_.end()) return it->second;
                return platform::Assets::getText(id);
            },
            [this](const std::string& id) -> std::shared_ptr<platform::BitmapData> {
                auto it = fakeImage_.find(id);
                // Only the size is stored; each request builds a new opaque bitmap of one grey, so
                // callers never share pixels.
                if (it != fakeImage_.end())
                    return std::make_shared<platform::BitmapData>(it->second.first, it->second.second, true,
                                                                  0xFF808080);
                return platform::Assets::getBitmapData(id, false);
            },
        });
        Paths::currentLevel = "week1";
        platform::setTraceSink([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override {
        // The sink also holds the fixture's pointer. Dropping it first keeps trace lines from the
        // cleanup below out of the list.
        platform::setTraceSink({});
        flixel::FlxG::bitmap->reset();
        flixel::system::FlxAssets::clearProvider();
        platform::Assets::reset();
        resetGameStatics();
        Paths::currentLevel = savedLevel_;
        MenuCharacter::settings = MenuCharacter::defaultSettings();
        flixel::FlxG::renderTile = renderTile_;
        flixel::FlxG::renderBlit = renderBlit_;
    }

    struct FakeAnim {
        std::string prefix;
        int frames;
    };
    // A Sparrow atlas "assets/images/<key>" (or "shared:assets/shared/images/<key>" when `shared`)
    // of w x h frames named prefix0000, prefix0001, ...
    void fakeAtlas(const std::string& key, const std::vector<FakeAnim>& anims, int w = 20, int h = 30,
                   bool shared = false) {
        const std::string stem = (shared ? "shared:assets/shared/images/" : "assets/images/") + key;
        std::string xml = "<TextureAtlas imagePath=\"x.png\">";
        // Counts frames across all animations, so they lie side by side in one row. With w = 20
        // and animations of 2 and 3 frames, the second starts at x = 40 and the picture is 100
        // wide.
        int n = 0;
        for (const auto& a : anims)
            for (int i = 0; i < a.frames; ++i, ++n) {
                char num[8];
                // The number restarts at 0000 for each prefix, while the x position keeps
                // advancing.
                std::snprintf(num, sizeof num, "%04d", i);
                xml += "<SubTexture name=\"" + a.prefix + num + "\" x=\"" + std::to_string(n * w) +
                       "\" y=\"0\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
                       "\"/>";
            }
        fakeText_[stem + ".xml"] = xml + "</TextureAtlas>";
        // With no frames at all the picture is still one frame wide, never zero.
        fakeImage_[stem + ".png"] = {std::max(1, n) * w, h};
    }

    bool traced(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    static std::string current(const flixel::FlxSprite& s) {
        const auto& c = s.animation->get_curAnim();
        return c ? c->name : "<none>";
    }
    static std::vector<int32_t> framesOf(const flixel::FlxSprite& s, const std::string& name) {
        auto a = s.animation->getByName(name);
        // An unknown name and an animation without a frame list both give an empty vector, so a
        // test that must tell them apart has to look the animation up itself.
        return a && a->frames ? *a->frames : std::vector<int32_t>{};
    }

    std::vector<std::string> lines;

private:
    // Optional because there may be no current level to put back.
    std::optional<std::string> savedLevel_;
    bool renderTile_ = false, renderBlit_ = false;
    std::map<std::string, std::string> fakeText_;
    // Width and height of each made-up picture, under the same stem as its XML text.
    std::map<std::string, std::pair<int, int>> fakeImage_;
};
