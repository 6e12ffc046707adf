#pragma once

#include "platform/Dynamic.h"

namespace flixel::addons::ui::interfaces {

// Widgets that carry a parameter list (an array value, or null) and send it with their events.
class IHasParams {
public:
    virtual ~IHasParams() = default;
    virtual const platform::Dynamic& get_params() const = 0;
    virtual const platform::Dynamic& set_params(const platform::Dynamic& params) = 0;
};

}  // namespace flixel::addons::ui::interfaces
