// Loaders of the elements that only take room or hold other elements: regions, nested layouts
// and the cursor lists.

#include "engine/addons/ui/FlxUI.h"
#include "engine/addons/ui/FlxUIRegion.h"
#include "engine/addons/ui/U.h"
#include "engine/addons/ui/UText.h"
#include "platform/Number.h"
#include "platform/geom/Point.h"

namespace flixel::addons::ui {

using interfaces::IFlxUIWidgetPtr;

// Creates regions and nested layouts, and records the widget lists for the cursor. A region's size
// is fitted to its limits before it is built, while a layout is created first and positioned
// afterwards. The cursor lists refer to widgets by id through getAsset, so those widgets must be
// loaded before the cursor element.
std::shared_ptr<FlxUIRegion> FlxUI::_loadRegion(const Xml& data) {
    std::optional<MaxMinSize> bounds = calcMaxMinSize(data);
    int32_t w = platform::toInt32(_loadWidth(data));
    int32_t h = platform::toInt32(_loadHeight(data));
    if (bounds) {
        platform::Point pt(w, h);
        U::conformToBounds(pt, bounds);
        w = platform::toInt32(pt.x);
        h = platform::toInt32(pt.y);
    }
    auto region = std::make_shared<FlxUIRegion>(0, 0, w, h);
    region->set_visible(U::xml_bool(data, "visible", true));
    return region;
}

FlxUIPtr FlxUI::_loadLayout(const Xml& data) {
    const std::string name_ = U::xml_str(data, "name", true);
    const double x_ = _loadX(data);
    const double y_ = _loadY(data);
    FlxUIPtr ui = createUI(data);
    ui->set_x(x_);
    ui->set_y(y_);
    ui->name = name_;
    return ui;
}

void FlxUI::_loadCursor(const Xml& data) {
    if (!data.hasElement("list")) return;
    // Stays unset until a cursor element with a list appears; later ones append to it.
    if (!cursorLists) cursorLists.emplace();
    for (const Xml& list : data.elementsNamed("list")) {
        std::vector<IFlxUIWidgetPtr> widgets;
        // Ids without a widget are skipped. The list is still added, even if it ends up empty.
        for (const std::string& id : strings::split(U::xml_str(list, "ids"), ","))
            if (IFlxUIWidgetPtr widget = getAsset(id)) widgets.push_back(widget);
        cursorLists->push_back(std::move(widgets));
    }
}

}  // namespace flixel::addons::ui
