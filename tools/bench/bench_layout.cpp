// Layout document loading: a generated document of 200 widgets (an element default, definitions
// one level deep, three modes, "load_if" blocks and conditions, anchors, references to other
// widgets and size bounds), each widget built through the request road. Each iteration parses the
// text, loads it into a new layout (both passes, the default mode) and then switches modes.
// A second document of 200 real widgets (skinned and default buttons, texts, nine-slice panels,
// check boxes) goes through the element loaders into a fresh layout: cold with an empty graphics
// cache (every skin cut and painted), warm with the skins of the previous load still cached.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/addons/ui/FlxUI.h"
#include "engine/addons/ui/FlxUI9SliceSprite.h"
#include "engine/addons/ui/FlxUIRegion.h"
#include "engine/core/FlxG.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/assets/ContentPaths.h"

using namespace flixel;
using namespace flixel::addons::ui;

namespace {

// The event getter handed to each FlxUI. Layout events are dropped and data requests get an empty
// Dynamic, so the widget request is the one callback that does work.
struct Screen : interfaces::IEventGetter {
    void getEvent(const std::string&, interfaces::IFlxUIWidget*, const platform::Dynamic&,
                  const platform::Dynamic&) override {}
    platform::Dynamic getRequest(const std::string&, interfaces::IFlxUIWidget*, const platform::Dynamic&,
                                 const platform::Dynamic&) override {
        return platform::Dynamic();
    }
    // Builds the widget for a "block" element, a tag document() writes. The layout passes itself
    // as sender, and its own size loaders turn the element's data into width and height, so those
    // loaders are part of what loadDocument times.
    interfaces::IFlxUIWidgetPtr getWidgetRequest(const std::string& name, interfaces::IFlxUIWidget* sender,
                                                 const WidgetRequest& request) override {
        auto* ui = dynamic_cast<FlxUI*>(sender);
        // Null for every other request name, and for a sender that is not a FlxUI, since the size
        // loaders are called on it.
        if (name != "ui_get:block" || !ui) return nullptr;
        return std::make_shared<FlxUIRegion>(0, 0, ui->_loadWidth(request.data),
                                             ui->_loadHeight(request.data));
    }
};

// Writes the text once per benchmark run. The modes name w0 to w3, w5, w7, w10 and w11, so it
// takes at least 12 widgets for each of those names to exist.
std::string document(int widgets) {
    std::string d = "<data>\n<default name=\"block\" height=\"12\"><min_size width=\"8\"/></default>\n";
    for (int i = 0; i < 5; ++i)
        d += "<definition name=\"def" + std::to_string(i) + "\" width=\"" + std::to_string(20 + i * 5) +
             "\"><anchor x=\"left\" y=\"top\"/></definition>\n";
    d += "<variable name=\"lang\" value=\"de\"/>\n";
    d += "<group name=\"g0\"/><group name=\"g1\"/>\n";
    d += "<mode name=\"a\" is_default=\"true\"><hide name=\"w0,w1,w2\"/><show name=\"w3\"/></mode>\n";
    d += "<mode name=\"b\"><hide name=\"*\"/><show name=\"w10,w11\" active=\"false\"/>"
         "<position name=\"w5\" x=\"4\"/></mode>\n";
    d += "<mode name=\"c\"><show name=\"*\"/><change name=\"w7\" width=\"40\"/></mode>\n";
    for (int i = 0; i < widgets; ++i) {
        const std::string n = "w" + std::to_string(i);
        std::string e = "<block name=\"" + n + "\" use_def=\"def" + std::to_string(i % 5) + "\"";
        // Each x hangs on the widget before it: w21 gets x="w20.right+2" and y="14", as 21 % 20 is
        // 1. A widget left out would leave its successor's reference without a target, so both
        // kinds of load_if below are written to hold. w0 has no predecessor and gets no position.
        if (i > 0)
            e += " x=\"w" + std::to_string(i - 1) + ".right+2\" y=\"" + std::to_string((i % 20) * 14) + "\"";
        if (i % 3 == 0) e += " group=\"g" + std::to_string(i % 2) + "\"";
        e += ">";
        // Holds on the 1280x720 screen set by the benchmark: 1280 / 720 is about 1.778, within 0.1
        // of 1.78.
        if (i % 4 == 0) e += "<load_if aspect_ratio=\"1.78\" tolerance=\"0.1\"/>";
        e += "</block>";
        // The condition wraps the whole element here, where the one above sits inside it;
        // multiples of 20 carry both. It matches the "lang" variable declared as "de" near the
        // top.
        if (i % 10 == 0) e = "<load_if variable=\"lang=de\">" + e + "</load_if>";
        d += e + "\n";
    }
    return d + "</data>\n";
}

// Times parsing, loading, two mode switches and destroy() together; only generating the text stays
// outside the loop. The screen is declared before the loop because each layout gets its raw
// address.
void loadDocument(benchmark::State& state) {
    FlxG::width = 1280;
    FlxG::height = 720;
    const std::string text = document(200);
    Screen screen;
    size_t widgets = 0;
    for (auto _ : state) {
        auto ui = std::make_shared<FlxUI>(Xml(), &screen);
        ui->load(Xml::parse(text, "bench.xml"));
        // Loading has already applied the default mode "a", so these are two real changes: "b"
        // starts by hiding everything and "c" by showing it.
        ui->setMode("b");
        ui->setMode("c");
        widgets = ui->getAssetKeys().size();
        ui->destroy();
    }
    state.counters["widgets"] = static_cast<double>(widgets);
}

// Five kinds of widget in turn, so 200 widgets make 40 of each.
std::string widgetDocument(int widgets) {
    std::string d =
        "<data>\n<definition name=\"panel\" src=\"raw:flixel/flixel-ui/img/chrome.png\" "
        "slice9=\"4,4,12,12\"/>\n<definition name=\"label\" size=\"10\" color=\"0xffffffff\"/>\n";
    for (int i = 0; i < widgets; ++i) {
        const std::string n = "w" + std::to_string(i);
        // Ten columns 120 apart and rows 34 apart: the last of 200, w199, lands at x 1080, y 646,
        // still on the 720-high screen.
        const std::string at =
            " x=\"" + std::to_string((i % 10) * 120) + "\" y=\"" + std::to_string((i / 10) * 34) + "\"";
        switch (i % 5) {
            case 0:
                d += "<button name=\"" + n + "\"" + at + " label=\"Button " + n +
                     "\" width=\"110\" height=\"30\">"
                     "<graphic name=\"all\" image=\"raw:flixel/flixel-ui/img/button.png\" "
                     "slice9=\"6,6,11,11\"/>"
                     "<text use_def=\"label\"/><param type=\"int\" value=\"" +
                     std::to_string(i) + "\"/></button>\n";
                break;
            case 1:
                d += "<button name=\"" + n + "\"" + at + " label=\"Plain\"/>\n";
                break;
            case 2:
                d += "<text name=\"" + n + "\"" + at + " width=\"110\" text=\"Text " + n +
                     "\" use_def=\"label\"/>\n";
                break;
            case 3:
                // Widths run from 60 to 90 in steps of 5, so the panels need seven different sizes
                // of the same skin, not one.
                d += "<chrome name=\"" + n + "\"" + at + " use_def=\"panel\" width=\"" +
                     std::to_string(60 + i % 7 * 5) + "\" height=\"30\"/>\n";
                break;
            default:
                d += "<checkbox name=\"" + n + "\"" + at + " label=\"Check " + n + "\" checked=\"" +
                     (i % 2 ? "true" : "false") + "\"/>\n";
        }
    }
    return d + "</data>\n";
}

// Shared body of the cold and warm runs; they differ in what is cached when the timed load starts.
void loadWidgets(benchmark::State& state, bool warm) {
    FlxG::width = 1280;
    FlxG::height = 720;
    // The source tree's assets are the fallback: with QVG_ASSETS set, even to an empty value, the
    // root is left alone.
    if (!std::getenv("QVG_ASSETS")) platform::ContentPaths::setRoot(QVG_SOURCE_ASSETS);
    const std::string text = widgetDocument(200);
    Screen screen;
    size_t widgets = 0;
    // Returns the layout still alive; the caller must call destroy() on it, which lets the warm
    // run overlap two layouts.
    auto loadOnce = [&] {
        auto ui = std::make_shared<FlxUI>(Xml(), &screen);
        ui->load(Xml::parse(text, "widgets.xml"));
        widgets = ui->getAssetKeys().size();
        return ui;
    };
    // Benchmarks share one process, so whatever an earlier run cached is dropped first. For the
    // warm run this must come before the untimed load that fills the cache.
    FlxG::bitmap->reset();
    FlxUI9SliceSprite::resetStatics();
    // Held across the timed load so the cached skins stay in use, as on a screen being rebuilt.
    std::shared_ptr<FlxUI> previous = warm ? loadOnce() : nullptr;
    for (auto _ : state) {
        // Emptied again before each cold load, with the clock stopped, or the second iteration
        // would find the first one's skins.
        if (!warm) {
            state.PauseTiming();
            FlxG::bitmap->reset();
            FlxUI9SliceSprite::resetStatics();
            state.ResumeTiming();
        }
        std::shared_ptr<FlxUI> ui = loadOnce();
        state.PauseTiming();
        // The old layout goes only after the new one has loaded, so there is no moment without a
        // user of the skins. Teardown through destroy() is untimed in both cases, unlike in
        // loadDocument.
        if (warm) {
            previous->destroy();
            previous = ui;
        } else {
            ui->destroy();
        }
        state.ResumeTiming();
    }
    // The warm run still owns its last layout here; in the cold run this pointer stayed null.
    if (previous) previous->destroy();
    state.counters["widgets"] = static_cast<double>(widgets);
    // Printed beside the measured time for the reader; nothing here compares the two.
    if (warm) state.counters["target_ms"] = 30;
}

void loadWidgetsCold(benchmark::State& state) {
    loadWidgets(state, false);
}
void loadWidgetsWarm(benchmark::State& state) {
    loadWidgets(state, true);
}

}  // namespace

BENCHMARK(loadDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(loadWidgetsCold)->Unit(benchmark::kMillisecond);
BENCHMARK(loadWidgetsWarm)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
