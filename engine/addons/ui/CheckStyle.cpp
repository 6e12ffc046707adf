/*
 * Colours the whole check box before styling its label, so a label colour held by the style is
 * applied last.
 */
#include "engine/addons/ui/CheckStyle.h"

#include "engine/addons/ui/FlxUICheckBox.h"

namespace flixel::addons::ui {

void CheckStyle::applyToCheck(FlxUICheckBox& checkBox) const {
    if (checkColor) checkBox.set_color(*checkColor);
    if (checkBox.button && checkBox.button->label) apply(*checkBox.button->label);
}

}  // namespace flixel::addons::ui
