#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/addons/ui/FlxUI.h"
#include "engine/addons/ui/FlxUICursor.h"
#include "engine/addons/ui/FlxUITooltipManager.h"
#include "engine/addons/ui/interfaces/IFlxUIState.h"

namespace flixel::addons::ui {

// The UI screen base: a transitionable screen that builds one layout in create (from the document
// named by _xml_id, or empty), owns a tooltip manager and optionally a cursor, looks texts up and
// rebuilds its layout after a window resize when asked.
class FlxUIState : public transition::FlxTransitionableState, public interfaces::IFlxUIState {
public:
    using TextFallback = FlxUI::TextFallback;

    // Taken by every UI screen in create when set; nothing in the game sets it.
    static std::shared_ptr<interfaces::IFireTongue> static_tongue;

    bool destroyed = false;
    std::shared_ptr<FlxUICursor> cursor;
    bool hideCursorOnSubstate = false;
    bool _cursorHidden = false;
    std::shared_ptr<FlxUITooltipManager> tooltips;
    std::string _xml_id;
    bool _makeCursor = false;
    std::optional<FlxUI::Variables> _ui_vars;
    FlxUIPtr _ui;
    std::shared_ptr<interfaces::IFireTongue> _tongue;
    bool reload_ui_on_resize = false;
    bool _reload = false;
    int32_t _reload_countdown = 0;
    TextFallback getTextFallback;

    explicit FlxUIState(transition::TransitionDataPtr transIn = nullptr,
                        transition::TransitionDataPtr transOut = nullptr);
    ~FlxUIState() override;

    void destroy() override;
    void update(double elapsed) override;
    void create() override;
    void openSubState(FlxSubStatePtr subState) override;
    void closeSubState() override;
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
    void loadUIFromData(const Xml& data);
    std::string getText(const std::string& flag, const std::string& context = "ui", bool safe = true) const;
    void setUIVariable(const std::string& key, const std::string& value);
    void onCursorEvent(const std::string& code, interfaces::IFlxUIWidget* widget);
    virtual std::shared_ptr<FlxUICursor> createCursor();
    void resizeScreen(double width, double height);
    void cleanup();

protected:
    void _cleanupUIVars();
};

}  // namespace flixel::addons::ui
