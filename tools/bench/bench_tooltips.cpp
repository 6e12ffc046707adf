// The tooltip manager's frame on a screen with 100 registered tooltips: one shown, the pointer
// resting on its button (its hover input held), the others waiting; then the same with the
// screen drawn (the buttons' skins, the shown tooltip with its arrow and texts), on the engine's
// own UI assets. A missing asset fails the run: it would time the bookkeeping alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/addons/ui/FlxUIButton.h"
#include "engine/addons/ui/FlxUIState.h"
#include "engine/addons/ui/FlxUITooltipManager.h"
#include "engine/core/FlxCamera.h"
#include "engine/core/FlxG.h"
#include "platform/Trace.h"
#include "platform/assets/ContentPaths.h"

using namespace flixel;
using namespace flixel::addons::ui;

namespace {

struct Screen {
    std::shared_ptr<FlxCamera> camera;
    std::shared_ptr<FlxUIState> state = std::make_shared<FlxUIState>();
    std::unique_ptr<FlxUITooltipManager> tips;
    std::vector<std::shared_ptr<FlxUIButton>> buttons;

    explicit Screen(benchmark::State& st) {
        FlxG::width = 1280;
        FlxG::height = 720;
        camera = std::make_shared<FlxCamera>();
        FlxG::camera = camera;
        FlxCamera::defaultCameras = std::make_shared<FlxCameraList>(FlxCameraList{camera});
        tips = std::make_unique<FlxUITooltipManager>(state.get(), nullptr);
        for (int i = 0; i < 100; ++i) {
            auto b =
                std::make_shared<FlxUIButton>(200 + (i % 10) * 90, 40 + (i / 10) * 60, std::string("Button"));
            state->add(b);
            auto d = std::make_shared<TooltipDef>();
            d->title = "Title " + std::to_string(i);
            d->body = "Body";
            tips->add(b, d);
            buttons.push_back(b);
        }
        buttons[42]->inputOver.press();
        for (int i = 0; i < 10; ++i) tips->update(1.0 / 60);
        if (!tips->isVisible()) st.SkipWithError("the rested-on tooltip did not show");
    }
    ~Screen() {
        tips->destroy();
        state->destroy();
        FlxG::camera = nullptr;
        FlxCamera::defaultCameras = nullptr;
    }
    void update() {
        buttons[42]->inputOver.update();
        tips->update(1.0 / 60);
    }
    void draw() {
        camera->clearDrawStack();
        state->draw();
        camera->render();
    }
};

void BM_TooltipManagerUpdate(benchmark::State& st) {
    Screen screen(st);
    for (auto _ : st) {
        screen.update();
        benchmark::DoNotOptimize(screen.tips->current);
    }
}
BENCHMARK(BM_TooltipManagerUpdate)->Unit(benchmark::kMicrosecond);

void BM_TooltipScreenFrame(benchmark::State& st) {
    Screen screen(st);
    for (auto _ : st) {
        screen.update();
        screen.draw();
    }
}
BENCHMARK(BM_TooltipScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    platform::ContentPaths::setRoot(QVG_SOURCE_ASSETS);
    // What the engine logs is quiet, except a missing asset: it is printed for the check to fail on.
    platform::setTraceSink([](const std::string& line) {
        if (line.find("Missing asset") != std::string::npos ||
            line.find("could not be loaded") != std::string::npos)
            std::fprintf(stderr, "%s\n", line.c_str());
    });
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
