#pragma once

#include <memory>

#include "engine/addons/ui/interfaces/IEventGetter.h"
#include "engine/addons/ui/interfaces/IFireTongue.h"

namespace flixel::addons::ui {
class FlxUITooltipManager;
class FlxUICursor;
}  // namespace flixel::addons::ui

namespace flixel::addons::ui::interfaces {

// A UI screen: receives widget events and focus requests and owns a tooltip manager.
class IFlxUIState : public IEventGetter {
public:
    virtual void forceFocus(bool focused, const IFlxUIWidgetPtr& thing) = 0;
    virtual std::shared_ptr<FlxUITooltipManager> get_tooltips() const = 0;
    virtual std::shared_ptr<FlxUICursor> get_cursor() const = 0;
    virtual std::shared_ptr<IFireTongue> get_tongue() const = 0;
};

}  // namespace flixel::addons::ui::interfaces
