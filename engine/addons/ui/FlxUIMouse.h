#pragma once

#include <memory>

#include "engine/input/mouse/FlxMouse.h"

namespace flixel::addons::ui {

// The engine mouse with one switch: while updateGlobalScreenPosition is false, the global screen
// position (what hover and overlap tests read) keeps what other code last wrote, while x, y, the
// screen position, the cursor sprite and the buttons still follow the real mouse. The UI cursor
// uses it to hold the pointer on the widget it selected.
class FlxUIMouse : public input::mouse::FlxMouse {
public:
    bool updateGlobalScreenPosition = true;

    explicit FlxUIMouse(std::shared_ptr<platform::Sprite> cursorContainer);

    void update() override;
};

}  // namespace flixel::addons::ui
