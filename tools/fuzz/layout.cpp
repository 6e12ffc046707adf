// Layout documents: whatever parses prints, the printed element parses back to the same text,
// formatting keeps every tag, and the font and border readers either read every element or
// refuse it with their own error, and a layout loads the document (its widgets built through the
// request road) or refuses it with its own error.
#include <string>
#include <vector>

#include "engine/addons/ui/BorderDef.h"
#include "engine/addons/ui/FlxUI.h"
#include "engine/addons/ui/FlxUIRegion.h"
#include "engine/addons/ui/FontDef.h"
#include "engine/addons/ui/U.h"
#include "engine/addons/ui/Xml.h"
#include "platform/Error.h"
#include "tools/fuzz/FuzzTarget.h"

using flixel::addons::ui::BorderDef;
using flixel::addons::ui::FontDef;
using flixel::addons::ui::U;
using flixel::addons::ui::Xml;

namespace {

// Answers every element without a loader of its own with a region of the element's size.
struct Owner : flixel::addons::ui::interfaces::IEventGetter {
    void getEvent(const std::string&, flixel::addons::ui::interfaces::IFlxUIWidget*, const platform::Dynamic&,
                  const platform::Dynamic&) override {}
    platform::Dynamic getRequest(const std::string&, flixel::addons::ui::interfaces::IFlxUIWidget*,
                                 const platform::Dynamic&, const platform::Dynamic&) override {
        return platform::Dynamic();
    }
    flixel::addons::ui::interfaces::IFlxUIWidgetPtr getWidgetRequest(
        const std::string& name, flixel::addons::ui::interfaces::IFlxUIWidget* sender,
        const WidgetRequest& request) override {
        auto* ui = dynamic_cast<flixel::addons::ui::FlxUI*>(sender);
        if (!ui || name.rfind("ui_get:", 0) != 0) return nullptr;
        return std::make_shared<flixel::addons::ui::FlxUIRegion>(0, 0, ui->_loadWidth(request.data),
                                                                 ui->_loadHeight(request.data));
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Xml root;
    try {
        root = Xml::parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz", true);
    } catch (const platform::Error&) {
        return 0;
    }
    if (!root) return 0;
    const std::string printed = root.print();
    Xml copy;
    try {
        copy = U::copyXml(root);
    } catch (const platform::Error& e) {
        fuzz::fail(std::string("a printed element does not parse: ") + e.what() + "\n" + printed);
    }
    if (copy.print() != printed) fuzz::fail("a copy prints differently:\n" + printed + "\n" + copy.print());
    // Indented text grows with the square of the depth: only small documents are formatted.
    if (printed.size() <= 8192) {
        const std::string formatted = U::formatXml(root);
        if (!printed.empty() && formatted.empty()) fuzz::fail("formatting lost the element:\n" + printed);
    }

    // Every element, without recursion (documents may nest deeply).
    std::vector<Xml> pending{root};
    size_t seen = 0;
    while (!pending.empty() && seen < 2000) {
        Xml e = pending.back();
        pending.pop_back();
        ++seen;
        try {
            FontDef::fromXML(e);
        } catch (const platform::Error&) {
        }
        try {
            BorderDef::fromXML(e);
        } catch (const platform::Error&) {
        }
        U::xml_iArray(e, "value");
        U::pointify(e.get("pos"));
        for (const Xml& child : e.elements()) pending.push_back(child);
    }

    Owner owner;
    auto ui = std::make_shared<flixel::addons::ui::FlxUI>(Xml(), &owner);
    try {
        ui->load(root);
        ui->setMode("a");
    } catch (const platform::Error&) {
    }
    ui->destroy();
    return 0;
}
