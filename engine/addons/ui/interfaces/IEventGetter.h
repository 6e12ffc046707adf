#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/addons/ui/Xml.h"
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

    // What a widget request carries: the element prepared for loading, the element as the
    // document wrote it, and the text of a group request's "custom" attribute.
    struct WidgetRequest {
        Xml data;
        Xml element;
        std::string custom;
    };
    // Requests answered with a widget: "ui_get:<element name>" for elements the layout has no
    // loader of, "ui_get_group:" for custom groups. Nothing by default.
    virtual IFlxUIWidgetPtr getWidgetRequest(const std::string& name, IFlxUIWidget* sender,
                                             const WidgetRequest& request) {
        (void)name;
        (void)sender;
        (void)request;
        return nullptr;
    }
};

}  // namespace flixel::addons::ui::interfaces
