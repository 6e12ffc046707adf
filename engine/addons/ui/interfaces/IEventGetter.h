#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/addons/ui/interfaces/IFlxUIWidget.h"
#include "platform/Dynamic.h"

namespace flixel::addons::ui::interfaces {

// Receives the events and requests of widgets and layouts. The sender is only looked at during
// the call; params are an array value, or null.
class IEventGetter {
public:
    virtual ~IEventGetter() = default;
    virtual void getEvent(const std::string& name, IFlxUIWidget* sender, const platform::Dynamic& data,
                          const platform::Dynamic& params = {}) = 0;
    virtual platform::Dynamic getRequest(const std::string& name, IFlxUIWidget* sender,
                                         const platform::Dynamic& data,
                                         const platform::Dynamic& params = {}) = 0;
};

}  // namespace flixel::addons::ui::interfaces
