#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/addons/ui/FlxUI.h"
#include "engine/addons/ui/FlxUICursor.h"
#include "engine/addons/ui/FlxUITooltipManager.h"
#include "engine/addons/ui/interfaces/IFlxUIState.h"
#include "engine/core/FlxSubState.h"

namespace flixel::addons::ui {

// The UI screen base for substates. Unlike the state it has no variable store and no cursor
// hiding, drops every event, rebuilds five updates after a resize and lets document errors out.
class FlxUISubState : public FlxSubState, public interfaces::IFlxUIState {
public:
    using TextFallback = FlxUI::TextFallback;

    bool destroyed = false;
    std::shared_ptr<FlxUICursor> cursor;
    bool _makeCursor = false;
    std::shared_ptr<FlxUITooltipManager> tooltips;
    std::string _xml_id;
    FlxUIPtr _ui;
    std::shared_ptr<interfaces::IFireTongue> _tongue;
    bool reload_ui_on_resize = false;
    bool _reload = false;
    int32_t _reload_countdown = 0;
    TextFallback getTextFallback;

    explicit FlxUISubState(uint32_t bgColor = 0);
    ~FlxUISubState() override;

    void destroy() override;
    void update(double elapsed) override;
    void create() override;
    void onResize(int32_t width, int32_t height) override;

    void getEvent(const std::string& name, interfaces::IFlxUIWidget* sender, const platform::Dynamic& data,
                  const platform::Dynamic& params = {}) override;
    platform::Dynamic getRequest(const std::string& name, interfaces::IFlxUIWidget* sender,
                                 const platform::Dynamic& data, const platform::Dynamic& params = {}) override;
    void forceFocus(bool focused, const interfaces::IFlxUIWidgetPtr& thing) override;
    std::shared_ptr<FlxUITooltipManager> get_tooltips() const override { return tooltips; }
    std::shared_ptr<FlxUICursor> get_cursor() const override { return cursor; }
    std::shared_ptr<interfaces::IFireTongue> get_tongue() const override { return _tongue; }

    FlxUIPtr createUI(const Xml& data = Xml(), interfaces::IEventGetter* ptr = nullptr, FlxUI* superIndex = nullptr,
                      std::shared_ptr<interfaces::IFireTongue> tongue = nullptr, const std::string& filePath = "");
    void reloadUI();
    std::string getText(const std::string& flag, const std::string& context = "ui", bool safe = true) const;
    void onCursorEvent(const std::string& code, interfaces::IFlxUIWidget* widget);
    virtual std::shared_ptr<FlxUICursor> createCursor();
    void forceScrollFactor(double x, double y);
    void cleanup();
};

}  // namespace flixel::addons::ui
