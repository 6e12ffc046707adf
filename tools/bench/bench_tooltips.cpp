// The tooltip manager's frame on a screen with 100 registered tooltips: one shown, the pointer
// resting on its button (its hover input held), the others waiting.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/addons/ui/FlxUIButton.h"
#include "engine/addons/ui/FlxUIState.h"
#include "engine/addons/ui/FlxUITooltipManager.h"
#include "engine/core/FlxG.h"

using namespace flixel;
using namespace flixel::addons::ui;

static void BM_TooltipManagerUpdate(benchmark::State& st) {
    FlxG::width = 1280;
    FlxG::height = 720;
    auto screen = std::make_shared<FlxUIState>();
    FlxUITooltipManager tips(screen.get(), nullptr);
    std::vector<std::shared_ptr<FlxUIButton>> buttons;
    for (int i = 0; i < 100; ++i) {
        auto b =
            std::make_shared<FlxUIButton>(200 + (i % 10) * 90, 40 + (i / 10) * 60, std::string("Button"));
        screen->add(b);
        auto d = std::make_shared<TooltipDef>();
        d->title = "Title " + std::to_string(i);
        d->body = "Body";
        tips.add(b, d);
        buttons.push_back(b);
    }
    buttons[42]->inputOver.press();
    for (int i = 0; i < 10; ++i) tips.update(1.0 / 60);
    if (!tips.isVisible()) st.SkipWithError("the rested-on tooltip did not show");
    for (auto _ : st) {
        buttons[42]->inputOver.update();
        tips.update(1.0 / 60);
        benchmark::DoNotOptimize(tips.current);
    }
    tips.destroy();
}
BENCHMARK(BM_TooltipManagerUpdate)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
