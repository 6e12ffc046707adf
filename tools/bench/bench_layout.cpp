// Layout document loading: a generated document of 200 widgets (an element default, definitions
// one level deep, three modes, "load_if" blocks and conditions, anchors, references to other
// widgets and size bounds), each widget built through the request road. Each iteration parses the
// text, loads it into a new layout (both passes, the default mode) and then switches modes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/addons/ui/FlxUI.h"
#include "engine/addons/ui/FlxUIRegion.h"
#include "engine/core/FlxG.h"

using namespace flixel;
using namespace flixel::addons::ui;

namespace {

struct Screen : interfaces::IEventGetter {
    void getEvent(const std::string&, interfaces::IFlxUIWidget*, const platform::Dynamic&,
                  const platform::Dynamic&) override {}
    platform::Dynamic getRequest(const std::string&, interfaces::IFlxUIWidget*, const platform::Dynamic&,
                                 const platform::Dynamic&) override {
        return platform::Dynamic();
    }
    interfaces::IFlxUIWidgetPtr getWidgetRequest(const std::string& name, interfaces::IFlxUIWidget* sender,
                                                 const WidgetRequest& request) override {
        auto* ui = dynamic_cast<FlxUI*>(sender);
        if (name != "ui_get:block" || !ui) return nullptr;
        return std::make_shared<FlxUIRegion>(0, 0, ui->_loadWidth(request.data),
                                             ui->_loadHeight(request.data));
    }
};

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
        if (i > 0)
            e += " x=\"w" + std::to_string(i - 1) + ".right+2\" y=\"" + std::to_string((i % 20) * 14) + "\"";
        if (i % 3 == 0) e += " group=\"g" + std::to_string(i % 2) + "\"";
        e += ">";
        if (i % 4 == 0) e += "<load_if aspect_ratio=\"1.78\" tolerance=\"0.1\"/>";
        e += "</block>";
        if (i % 10 == 0) e = "<load_if variable=\"lang=de\">" + e + "</load_if>";
        d += e + "\n";
    }
    return d + "</data>\n";
}

void loadDocument(benchmark::State& state) {
    FlxG::width = 1280;
    FlxG::height = 720;
    const std::string text = document(200);
    Screen screen;
    size_t widgets = 0;
    for (auto _ : state) {
        auto ui = std::make_shared<FlxUI>(Xml(), &screen);
        ui->load(Xml::parse(text, "bench.xml"));
        ui->setMode("b");
        ui->setMode("c");
        widgets = ui->getAssetKeys().size();
        ui->destroy();
    }
    state.counters["widgets"] = static_cast<double>(widgets);
}

}  // namespace

BENCHMARK(loadDocument)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
