#include "engine/addons/ui/FlxUISubState.h"

#include "engine/addons/ui/FlxUIState.h"
#include "engine/addons/ui/U.h"
#include "engine/core/FlxG.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/math/FlxPoint.h"

namespace flixel::addons::ui {

using platform::Dynamic;

FlxUISubState::FlxUISubState(uint32_t bgColor) : FlxSubState(bgColor) {}

FlxUISubState::~FlxUISubState() = default;

void FlxUISubState::create() {
    if (FlxUIState::static_tongue) _tongue = FlxUIState::static_tongue;
    if (_makeCursor) cursor = createCursor();
    tooltips = std::make_shared<FlxUITooltipManager>(nullptr, this);

    _ui = createUI(Xml(), this, nullptr, _tongue, "");
    add(_ui);
    _ui->getTextFallback = getTextFallback;

    if (!_xml_id.empty()) {
        Xml data = U::getXML(_xml_id);
        if (!data) data = U::getXML(_xml_id, "xml", "");
        _ui->load(data);
    } else {
        _ui->load(Xml());
    }

    if (cursor && _ui) {
        add(cursor);
        cursor->addWidgetsFromUI(*_ui);
        cursor->findVisibleLocation(0);
    }
    if (FlxG::mouse) FlxG::mouse->set_visible(true);
    tooltips->init();
    FlxSubState::create();
    cleanup();
    if (auto parent = std::dynamic_pointer_cast<FlxUIState>(get_parentState()))
        reload_ui_on_resize = parent->reload_ui_on_resize;
}

void FlxUISubState::update(double elapsed) {
    FlxSubState::update(elapsed);
    if (tooltips) tooltips->update(elapsed);
    if (_reload && _reload_countdown > 0) {
        if (--_reload_countdown == 0) reloadUI();
    }
}

void FlxUISubState::destroy() {
    destroyed = true;
    if (tooltips) {
        tooltips->destroy();
        tooltips = nullptr;
    }
    if (_ui) {
        _ui->destroy();
        remove(_ui, true);
        _ui = nullptr;
    }
    FlxSubState::destroy();
}

void FlxUISubState::onResize(int32_t width, int32_t height) {
    if (!reload_ui_on_resize) return;
    FlxG::resizeGame(width, height);
    _reload_countdown = 5;
    _reload = true;
}

void FlxUISubState::getEvent(const std::string&, interfaces::IFlxUIWidget*, const Dynamic&, const Dynamic&) {}

Dynamic FlxUISubState::getRequest(const std::string&, interfaces::IFlxUIWidget*, const Dynamic&, const Dynamic&) {
    return Dynamic();
}

void FlxUISubState::forceFocus(bool focused, const interfaces::IFlxUIWidgetPtr& thing) {
    if (_ui) _ui->set_focus(focused ? thing : nullptr);
}

FlxUIPtr FlxUISubState::createUI(const Xml& data, interfaces::IEventGetter* ptr, FlxUI* superIndex,
                                 std::shared_ptr<interfaces::IFireTongue> tongue, const std::string& filePath) {
    return std::make_shared<FlxUI>(data, ptr, superIndex, std::move(tongue), filePath, std::nullopt);
}

void FlxUISubState::reloadUI() {
    if (_ui) {
        remove(_ui, true);
        _ui->destroy();
        _ui = nullptr;
    }
    _ui = createUI(Xml(), this, nullptr, _tongue, "");
    add(_ui);
    _ui->load(U::getXML(_xml_id));
    _reload = false;
    _reload_countdown = 0;
}

std::string FlxUISubState::getText(const std::string& flag, const std::string& context, bool safe) const {
    if (_tongue) return _tongue->get(flag, context, safe);
    if (getTextFallback) return getTextFallback(flag, context, safe);
    return flag;
}

void FlxUISubState::onCursorEvent(const std::string&, interfaces::IFlxUIWidget*) {}

std::shared_ptr<FlxUICursor> FlxUISubState::createCursor() {
    return std::make_shared<FlxUICursor>(
        [this](const std::string& code, interfaces::IFlxUIWidget* widget) { onCursorEvent(code, widget); });
}

void FlxUISubState::forceScrollFactor(double x, double y) {
    if (!_ui) return;
    if (_ui->group)
        for (const auto& m : _ui->group->members)
            if (m && m->scrollFactor) m->scrollFactor->set(x, y);
    if (_ui->scrollFactor) _ui->scrollFactor->set(x, y);
}

void FlxUISubState::cleanup() {
    if (_ui) _ui->cleanup();
}

}  // namespace flixel::addons::ui
