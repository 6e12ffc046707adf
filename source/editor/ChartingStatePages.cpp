#include "editor/ChartingState.h"

// The tab box's pages: what each shows, the events of their widgets and their refreshes.

void ChartingState::addPages() {}

void ChartingState::updateSectionUI() {}

void ChartingState::updateNoteUI() {}

void ChartingState::getEvent(const std::string&, flixel::addons::ui::interfaces::IFlxUIWidget*,
                             const platform::Dynamic&, const platform::Dynamic&) {}
