// Text sprite regeneration: a 500-character wrapped text at size 16, plain and outlined. Each
// iteration changes the text (two texts of the same shape, so the bitmap is reused) and rebuilds:
// layout, formats, border copies and glyph drawing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/FlxG.h"
#include "engine/system/FlxAssets.h"
#include "engine/text/FlxText.h"
#include "platform/assets/ContentPaths.h"

using namespace flixel;
using namespace flixel::text;

namespace {

// The phrase is 63 characters long, so eight copies (504) pass the target; the cut to 499 plus the
// last letter gives 500. Texts made with different letters differ only in that final character.
std::string text500(char last) {
    const std::string words = "the quick brown fox jumps over a lazy dog while music plays on ";
    std::string s;
    while (s.size() < 499) s += words;
    s.resize(499);
    s += last;
    return s;
}

std::shared_ptr<FlxText> makeText(FlxTextBorderStyle style) {
    // The asset root is set here only when QVG_ASSETS is absent from the environment.
    if (!std::getenv("QVG_ASSETS")) platform::ContentPaths::setRoot(QVG_SOURCE_ASSETS);
    FlxG::renderTile = true;
    FlxG::renderBlit = false;
    auto t = std::make_shared<FlxText>(0, 0, 400, text500('a'), 16);
    if (style != FlxTextBorderStyle::NONE) t->setBorderStyle(style, util::FlxColor(0xFF000000u), 1);
    // One rebuild before the timed loop, so the first bitmap's creation is not measured.
    t->regenGraphic();
    return t;
}

void regenerate(benchmark::State& state, FlxTextBorderStyle style) {
    auto t = makeText(style);
    const std::string a = text500('a'), b = text500('b');
    bool flip = false;
    for (auto _ : state) {
        // The field already holds a, so the first pass sets b, the next a, and so on: no pass sets
        // the text it already has.
        t->set_text((flip = !flip) ? b : a);
        t->regenGraphic();
        benchmark::DoNotOptimize(t->graphic->bitmap->pixels());
    }
    // Read after the loop, outside the timing, so that a change in wrapping shows beside the times
    // it would affect.
    state.counters["lines"] = t->textField->get_numLines();
}

void BM_RegeneratePlain(benchmark::State& state) {
    regenerate(state, FlxTextBorderStyle::NONE);
}
void BM_RegenerateOutline(benchmark::State& state) {
    regenerate(state, FlxTextBorderStyle::OUTLINE);
}
void BM_RegenerateOutlineFast(benchmark::State& state) {
    regenerate(state, FlxTextBorderStyle::OUTLINE_FAST);
}
void BM_RegenerateShadow(benchmark::State& state) {
    regenerate(state, FlxTextBorderStyle::SHADOW);
}

}  // namespace

BENCHMARK(BM_RegeneratePlain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RegenerateOutline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RegenerateOutlineFast)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RegenerateShadow)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
