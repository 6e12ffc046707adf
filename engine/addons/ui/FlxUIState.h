#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/addons/ui/FlxUI.h"
#include "engine/addons/ui/FlxUIScreen.h"

namespace flixel::addons::ui {

// The UI screen base: a transitionable screen that builds one layout in create (from the document
// named by _xml_id, or empty), owns a tooltip manager and optionally a cursor, looks texts up and
// rebuilds its layout after a window resize when asked.
class FlxUIState : public FlxUIScreen<FlxUIState, transition::FlxTransitionableState> {
public:
    static constexpr int32_t kResizeReloadUpdates = 1;

    // Taken by every UI screen in create when set; nothing in the game sets it.
    static std::shared_ptr<interfaces::IFireTongue> static_tongue;

    bool hideCursorOnSubstate = false;
    bool _cursorHidden = false;
    std::optional<FlxUI::Variables> _ui_vars;

    explicit FlxUIState(transition::TransitionDataPtr transIn = nullptr,
                        transition::TransitionDataPtr transOut = nullptr);
    ~FlxUIState() override;

    void destroy() override;
    void create() override;
    void openSubState(FlxSubStatePtr subState) override;
    void closeSubState() override;

    FlxUIPtr createUI(const Xml& data = Xml(), interfaces::IEventGetter* ptr = nullptr,
                      FlxUI* superIndex = nullptr, std::shared_ptr<interfaces::IFireTongue> tongue = nullptr,
                      const std::string& filePath = "");
    void reloadUI();
    void loadUIFromData(const Xml& data);
    void setUIVariable(const std::string& key, const std::string& value);
    void onCursorEvent(const std::string& code, interfaces::IFlxUIWidget* widget);
    void resizeScreen(double width, double height);

protected:
    void _cleanupUIVars();
};

}  // namespace flixel::addons::ui
