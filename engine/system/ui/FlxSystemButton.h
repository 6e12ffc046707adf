#pragma once

#include <functional>
#include <memory>

#include "engine/util/IFlxDestroyable.h"
#include "platform/display/Sprite.h"
#include "platform/events/EventDispatcher.h"

namespace platform {
class Bitmap;
class BitmapData;
}  // namespace platform

namespace flixel::system::ui {

// The small icon button of the engine's own overlay windows: dims while hovered, calls its handler
// on a click (a press and a release on it, the press remembered while the pointer is away), and in
// toggle mode shows its on/off state by its opacity. Alpha stays within 0..1.
class FlxSystemButton : public platform::Sprite, public util::IFlxDestroyable {
public:
    std::function<void()> upHandler;
    bool enabled = true;
    bool toggleMode = false;
    bool toggled = false;  // written through set_toggled
    std::shared_ptr<platform::Bitmap> _icon;
    bool _mouseDown = false;

    explicit FlxSystemButton(std::shared_ptr<platform::BitmapData> icon = nullptr,
                             std::function<void()> upHandler = nullptr, bool toggleMode = false);

    void changeIcon(std::shared_ptr<platform::BitmapData> icon);
    bool set_toggled(bool value);
    void destroy() override;

    void onMouseDown();
    void onMouseUp();
    void onMouseOver();
    void onMouseOut();

private:
    struct Listener {
        const char* type;
        platform::ListenerId id;
    };
    std::vector<Listener> _listeners;
};

}  // namespace flixel::system::ui
