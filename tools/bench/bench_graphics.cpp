// Graphics benchmarks: reading a large generated Sparrow atlas, and updating many animated
// sprites.

#include <benchmark/benchmark.h>

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/animation/FlxAnimationController.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxSprite.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/display/BitmapData.h"

using namespace flixel;
using namespace flixel::graphics::frames;

namespace {

// Six animations of n / 6 frames each, trimmed and some turned, as character atlases are.
std::string sparrowAtlas(int n) {
    // Frame i goes to animation i % 6 with number i / 6, so i = 13 is named "sing LEFT0002" and
    // the six animations are interleaved in the text.
    static const char* anims[] = {"idle", "sing LEFT", "sing DOWN", "sing UP", "sing RIGHT", "hey"};
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"big.png\">\n";
    for (int i = 0; i < n; ++i) {
        char buf[320];
        // Below 4000 on both axes, so a 90 by 80 region, turned or not, ends at 4089 at most,
        // inside the 4096 bitmap. Positions repeat from frame 4000 on.
        int x = (i * 37) % 4000, y = (i * 53) % 4000;
        // The 90 by 80 region sits 3 and 4 pixels inside a 96 by 88 frame. Every fifth frame is
        // turned, and as 5 and 6 share no factor, turned frames fall in all six animations.
        std::snprintf(
            buf, sizeof buf,
            "  <SubTexture name=\"%s%04d\" x=\"%d\" y=\"%d\" width=\"90\" height=\"80\" frameX=\"-3\" "
            "frameY=\"-4\" frameWidth=\"96\" frameHeight=\"88\"%s/>\n",
            anims[i % 6], i / 6, x, y, (i % 5 == 0) ? " rotated=\"true\"" : "");
        xml += buf;
    }
    xml += "</TextureAtlas>\n";
    return xml;
}

void BM_SparrowParse(benchmark::State& state) {
    FlxG::renderTile = true;
    const int n = static_cast<int>(state.range(0));
    const std::string xml = sparrowAtlas(n);
    // Made once, outside the loop, so its creation is not timed.
    auto bitmap = std::make_shared<platform::BitmapData>(4096, 4096, true, 0);
    for (auto _ : state) {
        // A graphic outside the cache, so the bitmap survives from one round to the next.
        auto graphic = std::make_shared<graphics::FlxGraphic>("", bitmap);
        auto atlas = FlxAtlasFrames::fromSparrow(graphic, xml);
        benchmark::DoNotOptimize(atlas->frames.data());
        // The atlas teardown and the release of this graphic reference stay out of the measured
        // time.
        state.PauseTiming();
        atlas->destroy();
        graphic = nullptr;
        state.ResumeTiming();
    }
    // The rate divides by seconds, so the 1000 turns it into milliseconds: 1000 frames over 500
    // rounds in 2 s give 500 / 2 = 250 frames per ms.
    state.counters["frames_per_ms"] =
        benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()) / 1000.0,
                           benchmark::Counter::kIsRate);
    state.SetLabel(std::to_string(xml.size() / 1024) + " KiB of XML");
}
BENCHMARK(BM_SparrowParse)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// The XML parse alone, of the same text as the reader gets it (a copy parsed in place), with each
// frame's attributes read: the floor the reader's cost is measured against.
void BM_SparrowXmlOnly(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string xml = sparrowAtlas(n);
    for (auto _ : state) {
        // In-place parsing writes into its buffer, so each round needs a fresh copy, and the copy
        // is timed. The text is declared before the document because the parsed nodes point into
        // it.
        std::string text = xml;
        pugi::xml_document doc;
        doc.load_buffer_inplace(text.data(), text.size(), pugi::parse_default);
        double sum = 0;
        for (pugi::xml_node t : doc.child("TextureAtlas").children("SubTexture")) {
            sum += t.attribute("x").as_double() + t.attribute("y").as_double() +
                   t.attribute("width").as_double() + t.attribute("height").as_double() +
                   t.attribute("frameX").as_double() + t.attribute("frameY").as_double() +
                   t.attribute("frameWidth").as_double() + t.attribute("frameHeight").as_double();
            benchmark::DoNotOptimize(t.attribute("name").value());
        }
        // Using the sum keeps the attribute conversions from being optimised away.
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_SparrowXmlOnly)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// One round is one 1/120 s game step for n sprites that share a single atlas.
void BM_AnimatedSpritesUpdate(benchmark::State& state) {
    FlxG::renderTile = true;
    const int n = static_cast<int>(state.range(0));
    auto bitmap = std::make_shared<platform::BitmapData>(4096, 4096, true, 0);
    auto graphic = graphics::FlxGraphic::fromBitmapData(bitmap, false, "chars");
    // 600 frames give each animation 100.
    auto atlas = FlxAtlasFrames::fromSparrow(graphic, sparrowAtlas(600));
    std::vector<std::shared_ptr<FlxSprite>> sprites;
    for (int i = 0; i < n; ++i) {
        auto s = std::make_shared<FlxSprite>(i % 1280, i % 720);
        s->set_frames(atlas);
        // At 24 frames a second, a sprite changes frame about every fifth step.
        s->animation->addByPrefix("idle", "idle", 24, true);
        s->animation->addByPrefix("left", "sing LEFT", 24, false);
        s->animation->play(i % 2 ? "idle" : "left");
        sprites.push_back(s);
    }
    // Counts across rounds, so the restart on every 60th step is part of the timed work. It comes
    // long before the 100 frames of the unlooped animation run out.
    int step = 0;
    for (auto _ : state) {
        for (auto& s : sprites) s->update(1.0 / 120);
        // Every half second of game time each sprite starts over, as characters do on beats.
        if (++step % 60 == 0)
            for (auto& s : sprites) s->animation->play(s->animation->get_name(), true);
    }
    state.counters["sprite_updates_per_ms"] =
        benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()) / 1000.0,
                           benchmark::Counter::kIsRate);
    // The sprites go first, then the shared bitmap cache is reset, as the next size makes its
    // graphic under the same key.
    for (auto& s : sprites) s->destroy();
    FlxG::bitmap->reset();
}
BENCHMARK(BM_AnimatedSpritesUpdate)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
