// Builds the player's character "bf" twice from the shipped pack: the first build reads the
// atlas image and its description, the second (while the first still holds the graphic) reuses
// the frames kept with the cached graphic. Prints both times and their ratio.
//
//   bench_character [assets folder]   (default: $QVG_ASSETS, else the content root)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "characters/Character.h"
#include "content/ManifestResources.h"
#include "content/Paths.h"
#include "engine/core/FlxG.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/Trace.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "platform/assets/ContentPaths.h"

namespace {

double buildMs(std::shared_ptr<Character>& out) {
    const auto start = std::chrono::steady_clock::now();
    out = std::make_shared<Character>(0, 0, std::string("bf"));
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path root;
    if (argc > 1) {
        root = argv[1];
        platform::ContentPaths::setRoot(root);
    } else if (const char* env = std::getenv("QVG_ASSETS")) {
        root = env;
    } else {
        root = platform::ContentPaths::root();
    }
    flixel::FlxG::renderTile = true;
    flixel::FlxG::renderBlit = false;
    for (const char* lib : {"default", "shared"})
        platform::Assets::registerLibrary(
            lib, platform::AssetLibrary::fromManifest(ManifestResources::scanLibrary(root, lib)));
    ManifestResources::installProviders();
    Paths::setCurrentLevel("week1");
    platform::setTraceSink([](const std::string&) {});  // the row's frame-count line

    std::shared_ptr<Character> first, second;
    const double cold = buildMs(first);
    const double warm = buildMs(second);
    platform::setTraceSink({});
    if (!first->frames || first->frames != second->frames) {
        std::fprintf(stderr, "bench_character: \"bf\" did not load from %s\n", root.string().c_str());
        return 1;
    }
    std::printf("bf cold build: %.3f ms\nbf warm build: %.3f ms\nratio: %.1fx\n", cold, warm, cold / warm);
    return 0;
}
