/*
 * Passes edits of an input field on to the UI event system. onChange first lets the base field
 * handle the action, then sends the event for that kind of edit and, if the text may have changed,
 * the general change event. Both are sent only while broadcastToFlxUI is set.
 */
#include "engine/addons/ui/FlxUIInputText.h"

#include "engine/addons/ui/FlxUI.h"

namespace flixel::addons::ui {

FlxUIInputText::FlxUIInputText(double x_, double y_, int32_t width_, const std::optional<std::string>& text_,
                               int32_t size, util::FlxColor textColor, util::FlxColor backgroundColor_,
                               bool embeddedFont)
    : FlxInputText(x_, y_, width_, text_, size, textColor, backgroundColor_, embeddedFont) {
    broadcastToFlxUI = true;
}

void FlxUIInputText::onChange(const std::string& action) {
    FlxInputText::onChange(action);
    if (!broadcastToFlxUI) return;
    const char* first = nullptr;
    bool changed = true;
    if (action == BACKSPACE_ACTION || action == DELETE_ACTION) {
        first = DELETE_EVENT;
    } else if (action == INPUT_ACTION) {
        first = INPUT_EVENT;
    } else if (action == ENTER_ACTION) {
        first = ENTER_EVENT;
        // Enter is reported by itself, without a change event after it.
        changed = false;
    } else {
        return;
    }
    FlxUI::event(first, this, platform::Dynamic(text), params);
    // The first handler may have turned the events off or changed the text.
    if (changed && broadcastToFlxUI) FlxUI::event(CHANGE_EVENT, this, platform::Dynamic(text), params);
}

void FlxUIInputText::resize(double w, double h) {
    set_width(w);
    set_height(h);
    // Called last, so that it works with both new sides.
    calcFrame();
}

}  // namespace flixel::addons::ui
