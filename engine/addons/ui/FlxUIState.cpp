#include "engine/addons/ui/FlxUIState.h"

#include "engine/addons/ui/U.h"
#include "engine/core/FlxG.h"
#include "platform/Trace.h"

namespace flixel::addons::ui {

using platform::Dynamic;

std::shared_ptr<interfaces::IFireTongue> FlxUIState::static_tongue;

FlxUIState::FlxUIState(transition::TransitionDataPtr transIn, transition::TransitionDataPtr transOut)
    : transition::FlxTransitionableState(std::move(transIn), std::move(transOut)) {}

FlxUIState::~FlxUIState() = default;

void FlxUIState::create() {
    if (static_tongue) _tongue = static_tongue;
    if (_makeCursor) cursor = createCursor();
    tooltips = std::make_shared<FlxUITooltipManager>(this, nullptr);

    _ui = createUI(Xml(), this, nullptr, _tongue, "");
    add(_ui);
    if (getTextFallback) _ui->getTextFallback = getTextFallback;

    if (!_xml_id.empty()) {
        // The id names a document in the layout folder, or else a path of its own. A malformed
        // document raises an error naming the file.
        Xml data = U::getXML(_xml_id);
        if (!data) data = U::getXML(_xml_id, "xml", "");
        if (data)
            _ui->load(data);
        else
            TRACE("No layout document \"" + _xml_id + "\": the screen has no layout");
    } else {
        _ui->load(Xml());
    }

    if (cursor && _ui) {
        add(cursor);
        cursor->addWidgetsFromUI(*_ui);
        cursor->findVisibleLocation(0);
    }
    tooltips->init();
    transition::FlxTransitionableState::create();
    cleanup();
}

void FlxUIState::update(double elapsed) {
    transition::FlxTransitionableState::update(elapsed);
    if (tooltips) tooltips->update(elapsed);
    if (_reload && _reload_countdown > 0) {
        if (--_reload_countdown == 0) reloadUI();
    }
}

void FlxUIState::destroy() {
    destroyed = true;
    if (_ui) {
        _ui->destroy();
        remove(_ui, true);
        _ui = nullptr;
    }
    if (tooltips) {
        tooltips->destroy();
        tooltips = nullptr;
    }
    transition::FlxTransitionableState::destroy();
}

void FlxUIState::openSubState(FlxSubStatePtr subState) {
    if (cursor && hideCursorOnSubstate && cursor->visible) {
        _cursorHidden = true;
        cursor->set_visible(false);
    }
    transition::FlxTransitionableState::openSubState(std::move(subState));
}

void FlxUIState::closeSubState() {
    if (cursor && hideCursorOnSubstate && _cursorHidden) {
        _cursorHidden = false;
        cursor->set_visible(true);
    }
    transition::FlxTransitionableState::closeSubState();
}

void FlxUIState::onResize(int32_t width, int32_t height) {
    if (!reload_ui_on_resize) return;
    FlxG::resizeGame(width, height);
    _reload_countdown = 1;
    _reload = true;
}

void FlxUIState::getEvent(const std::string&, interfaces::IFlxUIWidget*, const Dynamic&, const Dynamic&) {}

Dynamic FlxUIState::getRequest(const std::string&, interfaces::IFlxUIWidget*, const Dynamic&, const Dynamic&) {
    return Dynamic();
}

void FlxUIState::forceFocus(bool focused, const interfaces::IFlxUIWidgetPtr& thing) {
    if (_ui) _ui->set_focus(focused ? thing : nullptr);
}

FlxUIPtr FlxUIState::createUI(const Xml& data, interfaces::IEventGetter* ptr, FlxUI* superIndex,
                              std::shared_ptr<interfaces::IFireTongue> tongue, const std::string& filePath) {
    auto ui = std::make_shared<FlxUI>(data, ptr, superIndex, std::move(tongue), filePath, _ui_vars);
    _cleanupUIVars();
    return ui;
}

void FlxUIState::reloadUI() {
    if (_ui) {
        remove(_ui, true);
        _ui->destroy();
        _ui = nullptr;
    }
    _ui = createUI(Xml(), this, nullptr, _tongue, "");
    add(_ui);
    Xml data = U::getXML(_xml_id);
    if (data) _ui->load(data);
    _reload = false;
    _reload_countdown = 0;
}

void FlxUIState::loadUIFromData(const Xml& data) {
    if (_ui) _ui->load(data);
}

std::string FlxUIState::getText(const std::string& flag, const std::string& context, bool safe) const {
    if (_tongue) return _tongue->get(flag, context, safe);
    if (getTextFallback) return getTextFallback(flag, context, safe);
    return flag;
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

std::shared_ptr<FlxUICursor> FlxUIState::createCursor() {
    return std::make_shared<FlxUICursor>(
        [this](const std::string& code, interfaces::IFlxUIWidget* widget) { onCursorEvent(code, widget); });
}

void FlxUIState::resizeScreen(double, double) {}

void FlxUIState::cleanup() {
    if (_ui) _ui->cleanup();
}

void FlxUIState::_cleanupUIVars() {
    if (_ui_vars) _ui_vars->clear();
    _ui_vars.reset();
}

}  // namespace flixel::addons::ui
