// Camera benchmark: N animated atlas sprites (some rotated, some tinted) updated and drawn through
// one camera into its canvas, as the frame loop does: lock (empty the draw stack, clear the
// canvas, background), update, draw, render. GL is not involved: the figure is the CPU cost of
// the engine up to the display-kit commands.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxSprite.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/tile/FlxDrawBaseItem.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"

using namespace flixel;
using namespace flixel::graphics::frames;

namespace {

// Two animations of 16 frames of 32 x 32 on a 256 x 128 sheet.
std::string atlasXml() {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"sheet.png\">\n";
    for (int i = 0; i < 32; ++i) {
        char buf[200];
        std::snprintf(buf, sizeof buf,
                      "  <SubTexture name=\"%s%04d\" x=\"%d\" y=\"%d\" width=\"32\" height=\"32\"/>\n",
                      i < 16 ? "walk" : "spin", i % 16, (i % 8) * 32, (i / 8) * 32);
        xml += buf;
    }
    return xml + "</TextureAtlas>\n";
}

void runCameraSprites(benchmark::State& state, bool updateSprites) {
    FlxG::renderTile = true;
    FlxG::renderBlit = false;
    FlxG::width = FlxG::initialWidth = 1280;
    FlxG::height = FlxG::initialHeight = 720;
    FlxG::initialZoom = 1;
    FlxG::updateFramerate = 60;
    const int n = static_cast<int>(state.range(0));

    auto graphic = graphics::FlxGraphic::fromBitmapData(
        std::make_shared<platform::BitmapData>(256, 128, true, -1), false, "sheet");
    auto atlas = FlxAtlasFrames::fromSparrow(graphic, atlasXml());
    auto camera = std::make_shared<FlxCamera>();
    FlxG::camera = camera;
    FlxCamera::defaultCameras = std::make_shared<FlxCameraList>(FlxCameraList{camera});

    std::vector<std::shared_ptr<FlxSprite>> sprites;
    sprites.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        auto s = std::make_shared<FlxSprite>((i * 37) % 1240, (i * 53) % 680);
        s->set_frames(atlas);
        s->animation->addByPrefix("walk", "walk", 24, true);
        s->animation->addByPrefix("spin", "spin", 12, true);
        s->animation->play(i % 3 ? "walk" : "spin", false, false, i % 16);
        if (i % 4 == 0) s->set_angle(i % 360);
        // The tinted ones come last, so they form one run of their own.
        if (i >= n - n / 5) s->set_color(util::FlxColor(0xFF8040));
        sprites.push_back(s);
    }
    // Runs of equal batch key (graphic, colour flag, blend, shader) in drawing order.
    int64_t runs = 0;
    bool lastTinted = false;
    for (int i = 0; i < n; ++i) {
        const bool tinted = sprites[static_cast<size_t>(i)]->useColorTransform;
        if (i == 0 || tinted != lastTinted) ++runs;
        lastTinted = tinted;
    }

    const double dt = 1.0 / 60;
    for (auto _ : state) {
        graphics::tile::FlxDrawBaseItem::drawCalls = 0;
        camera->clearDrawStack();
        camera->canvas->graphics.clear();
        camera->update(dt);
        if (updateSprites)
            for (auto& s : sprites) s->update(dt);
        for (auto& s : sprites) s->draw();
        camera->render();
        benchmark::DoNotOptimize(camera->canvas->graphics.commands().data());
    }
    state.counters["ns_per_sprite"] =
        benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["draw_calls"] = graphics::tile::FlxDrawBaseItem::drawCalls;
    state.counters["runs"] = static_cast<double>(runs);
    state.counters["quads"] = static_cast<double>(camera->canvas->graphics.commands().size());

    for (auto& s : sprites) s->destroy();
    camera->destroy();
    FlxG::camera = nullptr;
    FlxG::bitmap->reset();
}
// Update (animation, motion) plus draw submission: the figure the target is set for.
void BM_CameraSprites(benchmark::State& state) {
    runCameraSprites(state, true);
}
// Draw submission alone (cull, matrix, batch, canvas commands), the camera's own share.
void BM_CameraSpritesDrawOnly(benchmark::State& state) {
    runCameraSprites(state, false);
}
BENCHMARK(BM_CameraSprites)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CameraSpritesDrawOnly)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The camera alone: N quads of atlas frames handed to drawPixels with ready matrices, then the
// batches issued into the canvas; no sprite work.
void BM_CameraSubmitOnly(benchmark::State& state) {
    FlxG::renderTile = true;
    FlxG::renderBlit = false;
    FlxG::width = 1280;
    FlxG::height = 720;
    const int n = static_cast<int>(state.range(0));
    auto graphic = graphics::FlxGraphic::fromBitmapData(
        std::make_shared<platform::BitmapData>(256, 128, true, -1), false, "sheet2");
    auto atlas = FlxAtlasFrames::fromSparrow(graphic, atlasXml());
    auto camera = std::make_shared<FlxCamera>();
    std::vector<platform::Matrix> matrices;
    for (int i = 0; i < n; ++i) matrices.emplace_back(1, 0, 0, 1, (i * 37) % 1240, (i * 53) % 680);
    platform::ColorTransform tint(1, 0.5, 0.25, 1);
    for (auto _ : state) {
        graphics::tile::FlxDrawBaseItem::drawCalls = 0;
        camera->clearDrawStack();
        camera->canvas->graphics.clear();
        for (int i = 0; i < n; ++i)
            camera->drawPixels(atlas->frames[static_cast<size_t>(i % 32)], nullptr,
                               matrices[static_cast<size_t>(i)], i >= n - n / 5 ? &tint : nullptr);
        camera->render();
        benchmark::DoNotOptimize(camera->canvas->graphics.commands().data());
    }
    state.counters["ns_per_sprite"] =
        benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["draw_calls"] = graphics::tile::FlxDrawBaseItem::drawCalls;
    camera->destroy();
    FlxG::bitmap->reset();
}
BENCHMARK(BM_CameraSubmitOnly)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
