#include "editor/ChartingState.h"

// The widgets the grid reads. Until the tab box's widgets are in, the grid reads the chart itself.

bool ChartingState::titleFocused() const {
    return false;
}

std::string ChartingState::titleText() const {
    return _song.get("song").stringOr("");
}

bool ChartingState::mustHitChecked() const {
    return section().get("mustHitSection").boolOr(true);
}

void ChartingState::showSustain(double) {}

void ChartingState::buildTabBox() {
    addPages();
}

std::shared_ptr<flixel::addons::ui::FlxUI> ChartingState::page(const std::string&) const {
    return nullptr;
}

int32_t ChartingState::selectedTab() const {
    return 0;
}

void ChartingState::selectTab(int32_t) {}
