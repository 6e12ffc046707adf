/*
 * Links a tool to its host and builds its button and cursor. init must come first in a derived
 * tool, as setCursor registers the image only once the host is known.
 */
#include "engine/debug/interaction/tools/Tool.h"

#include "engine/debug/Tooltip.h"
#include "engine/debug/interaction/Interaction.h"
#include "engine/system/ui/FlxSystemButton.h"

namespace flixel::system::debug::interaction::tools {

Tool& Tool::init(Interaction& brain) {
    _brain = &brain;
    return *this;
}

// Hiding the host's window makes its tool inactive too, though activeTool still points to it.
bool Tool::isActive() const {
    return _brain && _brain->activeTool == this && _brain->visible;
}

void Tool::setButton(std::shared_ptr<platform::BitmapData> icon) {
    button = std::make_shared<ui::FlxSystemButton>(
        std::move(icon), [this] { onButtonClicked(); }, true);
    button->set_toggled(true);
    // Read once, so name and shortcut must be set before: "Mover" with "Shift" gives "Mover
    // (Shift)".
    std::string tooltip = _name;
    if (_shortcut) tooltip += " (" + *_shortcut + ")";
    Tooltip::add(button, tooltip);
}

void Tool::setCursor(std::shared_ptr<platform::BitmapData> image) {
    cursor = image;
    if (_brain) _brain->registerCustomCursor(_name, std::move(image));
}

void Tool::destroy() {
    if (button) button->destroy();
}

void Tool::onButtonClicked() {
    if (_brain) _brain->setActiveTool(this);
}

}  // namespace flixel::system::debug::interaction::tools
