#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/addons/ui/FlxUI.h"
#include "engine/addons/ui/FlxUIScreen.h"
#include "engine/core/FlxSubState.h"

namespace flixel::addons::ui {

// The UI screen base for substates. Unlike the state it has no variable store and no cursor
// hiding, drops every event, rebuilds five updates after a resize and lets document errors out.
class FlxUISubState : public FlxUIScreen<FlxUISubState, FlxSubState> {
public:
    static constexpr int32_t kResizeReloadUpdates = 5;

    explicit FlxUISubState(uint32_t bgColor = 0);
    ~FlxUISubState() override;

    void destroy() override;
    void create() override;

    FlxUIPtr createUI(const Xml& data = Xml(), interfaces::IEventGetter* ptr = nullptr,
                      FlxUI* superIndex = nullptr, std::shared_ptr<interfaces::IFireTongue> tongue = nullptr,
                      const std::string& filePath = "");
    void reloadUI();
    void onCursorEvent(const std::string& code, interfaces::IFlxUIWidget* widget);
    void forceScrollFactor(double x, double y);
};

}  // namespace flixel::addons::ui
