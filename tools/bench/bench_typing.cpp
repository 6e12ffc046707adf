// Typing into an input text field: one character typed at the end of a 200-character field and
// taken off again with Backspace, so the field stays the same. Each edit sets the text, measures
// every character box again and places the caret. "Line" takes the boxes from one layout of the
// text; "Wrapped" (a two-line field) measures them by appending one character at a time.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/addons/ui/FlxInputText.h"
#include "engine/core/FlxG.h"
#include "platform/assets/ContentPaths.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/TextEvent.h"

using namespace flixel;
using flixel::addons::ui::FlxInputText;

namespace {

std::string text200() {
    const std::string words = "the quick brown fox jumps over a lazy dog while music plays on ";
    std::string s;
    while (s.size() < 200) s += words;
    s.resize(200);
    return s;
}

void typeAtEnd(benchmark::State& state, int32_t lines) {
    if (!std::getenv("QVG_ASSETS")) platform::ContentPaths::setRoot(QVG_SOURCE_ASSETS);
    FlxG::renderTile = true;
    FlxG::renderBlit = false;
    auto field = std::make_shared<FlxInputText>(0, 0, 1200, text200());
    field->set_lines(lines);
    field->set_hasFocus(true);
    platform::TextEvent typed(platform::TextEvent::TEXT_INPUT, true, false, "x");
    platform::KeyboardEvent backspace(platform::KeyboardEvent::KEY_DOWN, true, false, 0, 8);
    for (auto _ : state) {
        field->onTextInput(typed);
        field->onKeyDown(backspace);
        benchmark::DoNotOptimize(field->caretIndex);
    }
    if (field->textLength() != 200) state.SkipWithError("the field did not keep its text");
    state.SetItemsProcessed(state.iterations() * 2);
    state.counters["chars"] = field->textLength();
    state.counters["us_per_key"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 2,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    field->destroy();
}

void BM_TypeAtEndLine(benchmark::State& state) {
    typeAtEnd(state, 1);
}
void BM_TypeAtEndWrapped(benchmark::State& state) {
    typeAtEnd(state, 2);
}

}  // namespace

BENCHMARK(BM_TypeAtEndLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypeAtEndWrapped)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
