#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/input/FlxPointer.h"
#include "engine/input/IFlxInputManager.h"
#include "engine/input/mouse/FlxMouseButton.h"
#include "engine/util/FlxSignal.h"
#include "platform/events/EventDispatcher.h"

namespace platform {
class Bitmap;
class BitmapData;
class Sprite;
class Stage;
}  // namespace platform

namespace flixel::system::replay {
class MouseRecord;
}

namespace flixel::input::mouse {

// The mouse, reached as FlxG::mouse: the pointer position (pulled once per step), three buttons,
// the wheel, and an engine-drawn cursor that can stand in for the system cursor.
class FlxMouse : public FlxPointer, public IFlxInputManager {
public:
    // When false, button and wheel events are ignored; the position still follows the device.
    bool enabled = true;
    // The latest wheel delta, for one step only.
    int32_t wheel = 0;
    std::shared_ptr<platform::Sprite> cursorContainer;

    std::shared_ptr<FlxMouseButton> _leftButton;
    std::shared_ptr<FlxMouseButton> _middleButton;
    std::shared_ptr<FlxMouseButton> _rightButton;
    std::shared_ptr<platform::Bitmap> _cursor;
    std::shared_ptr<platform::BitmapData> _cursorBitmapData;
    bool _wheelUsed = false;
    bool _visibleWhenFocusLost = true;
    int32_t _lastX = 0;
    int32_t _lastY = 0;
    int32_t _lastWheel = 0;
    int32_t _lastLeftButtonState = 0;
    int32_t _prevX = 0;
    int32_t _prevY = 0;
    platform::Stage* _stage = nullptr;

    explicit FlxMouse(std::shared_ptr<platform::Sprite> cursorContainer);
    ~FlxMouse() override;
    FlxMouse(const FlxMouse&) = delete;
    FlxMouse& operator=(const FlxMouse&) = delete;

    virtual void update() override;
    // Resets the buttons; position, wheel and cursor stay.
    void reset() override;
    void onFocus() override;
    void onFocusLost() override;
    // Stops listening to the stage and releases the buttons and cursor. Safe twice.
    void destroy() override;

    // Replaces the engine cursor: the default arrow, a bitmap, or a bitmap made by a factory.
    void load(double scale = 1, int32_t xOffset = 0, int32_t yOffset = 0);
    void load(std::shared_ptr<platform::BitmapData> bitmapData, double scale = 1, int32_t xOffset = 0,
              int32_t yOffset = 0);
    // The image asset of that id; an id naming no asset gives a cursor without pixels.
    void load(const std::string& assetId, double scale = 1, int32_t xOffset = 0, int32_t yOffset = 0);
    void load(const char* assetId, double scale = 1, int32_t xOffset = 0, int32_t yOffset = 0) {
        load(std::string(assetId ? assetId : ""), scale, xOffset, yOffset);
    }
    void load(const std::function<std::shared_ptr<platform::Bitmap>()>& factory, double scale = 1,
              int32_t xOffset = 0, int32_t yOffset = 0);
    void unload();

    bool get_visible() const { return _visible; }
    bool set_visible(bool value);
    bool get_useSystemCursor() const { return _useSystemCursor; }
    bool set_useSystemCursor(bool value);

    bool get_pressed() const { return _leftButton && _leftButton->get_pressed(); }
    bool get_justPressed() const { return _leftButton && _leftButton->get_justPressed(); }
    bool get_justReleased() const { return _leftButton && _leftButton->get_justReleased(); }
    bool get_pressedMiddle() const { return _middleButton && _middleButton->get_pressed(); }
    bool get_justPressedMiddle() const { return _middleButton && _middleButton->get_justPressed(); }
    bool get_justReleasedMiddle() const { return _middleButton && _middleButton->get_justReleased(); }
    bool get_pressedRight() const { return _rightButton && _rightButton->get_pressed(); }
    bool get_justPressedRight() const { return _rightButton && _rightButton->get_justPressed(); }
    bool get_justReleasedRight() const { return _rightButton && _rightButton->get_justReleased(); }
    int32_t get_justPressedTimeInTicks() const {
        return _leftButton ? _leftButton->justPressedTimeInTicks : -1;
    }
    int32_t get_justPressedTimeInTicksMiddle() const {
        return _middleButton ? _middleButton->justPressedTimeInTicks : -1;
    }
    int32_t get_justPressedTimeInTicksRight() const {
        return _rightButton ? _rightButton->justPressedTimeInTicks : -1;
    }
    bool get_justMoved() const { return x != _prevX || y != _prevY; }

    void showCursor();
    void hideCursor();
    void showSystemCursor();
    void hideSystemCursor();

    // Replay hooks: null when nothing changed since the last record.
    std::shared_ptr<system::replay::MouseRecord> record();
    void playback(const system::replay::MouseRecord& record);

    void onMouseWheel(int32_t delta);
    // The pointer left the window: no button-up can follow, so every held button is released.
    void onMouseLeave();
    void onGameStart();

private:
    void placeCursor(std::shared_ptr<platform::Bitmap> cursor, double scale, int32_t xOffset,
                     int32_t yOffset);
    // Game-object coordinates of the device (stage pixels when there is no game object).
    void deviceMouse(double& mouseX, double& mouseY) const;

    bool _visible = true;
    bool _useSystemCursor = false;
    struct Listener {
        const char* type;
        platform::ListenerId id;
    };
    std::vector<Listener> _listeners;
    util::FlxListenerId _gameStartListener;
    // The listeners reach the mouse through this cell, which the destructor clears: at exit the
    // stage and the signals may be gone before the mouse, so the destructor touches neither.
    std::shared_ptr<FlxMouse*> _self;
};

}  // namespace flixel::input::mouse
