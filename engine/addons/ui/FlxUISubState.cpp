/*
 * Sets up a substate's screen in create: an empty _ui first, then the document named by _xml_id or
 * an empty one, then cursor and tooltips. The tongue comes from the static that FlxUIState holds.
 * reloadUI hands whatever rebuildUI returns to loadLayout, empty or not, before endReload.
 */
#include "engine/addons/ui/FlxUISubState.h"

#include "engine/addons/ui/FlxUIState.h"
#include "engine/core/FlxG.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/math/FlxPoint.h"

namespace flixel::addons::ui {

FlxUISubState::FlxUISubState(uint32_t bgColor) : FlxUIScreen(bgColor) {}

FlxUISubState::~FlxUISubState() = default;

void FlxUISubState::create() {
    if (FlxUIState::static_tongue) _tongue = FlxUIState::static_tongue;
    if (_makeCursor) cursor = createCursor();
    tooltips = std::make_shared<FlxUITooltipManager>(nullptr, this);

    addEmptyUI();
    _ui->getTextFallback = getTextFallback;
    loadLayout(_xml_id.empty() ? Xml() : findLayoutDocument());
    attachCursor();
    if (FlxG::mouse) FlxG::mouse->set_visible(true);
    tooltips->init();
    FlxSubState::create();
    cleanup();
    // Done last, so the parent's setting replaces one given to this substate earlier. With no
    // parent, or one of another type, the substate keeps its own value.
    if (auto parent = std::dynamic_pointer_cast<FlxUIState>(get_parentState()))
        reload_ui_on_resize = parent->reload_ui_on_resize;
}

void FlxUISubState::destroy() {
    destroyed = true;
    destroyTooltips();
    destroyUI();
    FlxSubState::destroy();
}

FlxUIPtr FlxUISubState::createUI(const Xml& data, interfaces::IEventGetter* ptr, FlxUI* superIndex,
                                 std::shared_ptr<interfaces::IFireTongue> tongue,
                                 const std::string& filePath) {
    return std::make_shared<FlxUI>(data, ptr, superIndex, std::move(tongue), filePath, std::nullopt);
}

void FlxUISubState::reloadUI() {
    Xml data = rebuildUI();
    loadLayout(data);
    endReload();
}

void FlxUISubState::onCursorEvent(const std::string&, interfaces::IFlxUIWidget*) {}

void FlxUISubState::forceScrollFactor(double x, double y) {
    if (!_ui) return;
    // Sets the factor on the direct members as well as on _ui itself; without a layout the call
    // does nothing.
    if (_ui->group)
        for (const auto& m : _ui->group->members)
            if (m && m->scrollFactor) m->scrollFactor->set(x, y);
    if (_ui->scrollFactor) _ui->scrollFactor->set(x, y);
}

}  // namespace flixel::addons::ui
