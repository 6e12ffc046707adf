#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/addons/ui/interfaces/IFlxUIWidget.h"
#include "engine/core/FlxSprite.h"

namespace flixel::addons::ui {

class FlxUI;

// The keyboard and gamepad cursor of a UI screen. Only what the screens call on it is here: the
// screens make one when asked, add it above their layout, hand it the layout's widgets and show
// or hide it. Navigation comes with the complex widgets.
class FlxUICursor : public FlxSprite, public interfaces::IFlxUIWidget {
public:
    using Callback = std::function<void(const std::string& code, interfaces::IFlxUIWidget* widget)>;

    Callback callback;

    explicit FlxUICursor(Callback callback) : callback(std::move(callback)) {}

    virtual void addWidgetsFromUI(FlxUI&) {}
    virtual void findVisibleLocation(int32_t, bool = true, bool = true) {}
};

}  // namespace flixel::addons::ui
