/*
 * Builds the screen's layout in create and loads it again in reloadUI. Create first takes the
 * shared tongue, cursor and tooltip manager, then makes an empty _ui, loads the document into it
 * and attaches the cursor. Variables set while there is no _ui wait in _ui_vars until createUI
 * passes them to the next layout.
 */
#include "engine/addons/ui/FlxUIState.h"

#include "platform/Trace.h"

namespace flixel::addons::ui {

using platform::Dynamic;

std::shared_ptr<interfaces::IFireTongue> FlxUIState::static_tongue;

FlxUIState::FlxUIState(transition::TransitionDataPtr transIn_, transition::TransitionDataPtr transOut_)
    : FlxUIScreen(std::move(transIn_), std::move(transOut_)) {}

FlxUIState::~FlxUIState() = default;

void FlxUIState::create() {
    if (static_tongue) _tongue = static_tongue;
    if (_makeCursor) cursor = createCursor();
    tooltips = std::make_shared<FlxUITooltipManager>(this, nullptr);

    addEmptyUI();
    // Set between addEmptyUI and the load, so the fallback is in place before a document is read.
    // Without one, _ui keeps its own.
    if (getTextFallback) _ui->getTextFallback = getTextFallback;

    if (!_xml_id.empty()) {
        // A malformed document raises an error naming the file.
        Xml data = findLayoutDocument();
        if (data)
            loadLayout(data);
        else
            TRACE("No layout document \"" + _xml_id + "\": the screen has no layout");
    } else {
        _ui->load(Xml());
    }

    attachCursor();
    tooltips->init();
    transition::FlxTransitionableState::create();
    cleanup();
}

void FlxUIState::destroy() {
    destroyed = true;
    destroyUI();
    destroyTooltips();
    transition::FlxTransitionableState::destroy();
}

void FlxUIState::openSubState(FlxSubStatePtr subState_) {
    if (cursor && hideCursorOnSubstate && cursor->visible) {
        // Records that the cursor was hidden here, so closeSubState shows it again only in that
        // case; a cursor that was already invisible stays so.
        _cursorHidden = true;
        cursor->set_visible(false);
    }
    transition::FlxTransitionableState::openSubState(std::move(subState_));
}

void FlxUIState::closeSubState() {
    if (cursor && hideCursorOnSubstate && _cursorHidden) {
        _cursorHidden = false;
        cursor->set_visible(true);
    }
    transition::FlxTransitionableState::closeSubState();
}

FlxUIPtr FlxUIState::createUI(const Xml& data, interfaces::IEventGetter* ptr, FlxUI* superIndex,
                              std::shared_ptr<interfaces::IFireTongue> tongue, const std::string& filePath) {
    auto ui = std::make_shared<FlxUI>(data, ptr, superIndex, std::move(tongue), filePath, _ui_vars);
    // The store is emptied once a layout has received it, so the next createUI call passes no
    // variables unless new ones were set.
    _cleanupUIVars();
    return ui;
}

void FlxUIState::reloadUI() {
    Xml data = rebuildUI();
    // An empty result skips the load, but endReload still runs.
    if (data) loadLayout(data);
    endReload();
}

void FlxUIState::loadUIFromData(const Xml& data) {
    if (_ui) _ui->load(data);
}

void FlxUIState::setUIVariable(const std::string& key, const std::string& value) {
    if (_ui) {
        _ui->setVariable(key, value);
        return;
    }
    if (!_ui_vars) _ui_vars.emplace();
    (*_ui_vars)[key] = value;
}

void FlxUIState::onCursorEvent(const std::string& code, interfaces::IFlxUIWidget* widget) {
    getEvent(code, widget, Dynamic(), Dynamic());
}

void FlxUIState::resizeScreen(double, double) {}

void FlxUIState::_cleanupUIVars() {
    if (_ui_vars) _ui_vars->clear();
    _ui_vars.reset();
}

}  // namespace flixel::addons::ui
