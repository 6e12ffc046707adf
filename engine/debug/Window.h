#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/events/EventDispatcher.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace platform {
class Bitmap;
class BitmapData;
class Stage;
class TextField;
}  // namespace platform
namespace flixel::system::ui {
class FlxSystemButton;
}

namespace flixel::system::debug {

// A panel of the debugger overlay: a titled box dragged by its header, resized by the grip in its
// lower-right corner and kept inside optional bounds. Windows without a close button keep their
// visibility in the save slot ("windowSettings", indexed by the window's id). Its coloured areas
// are one-pixel bitmaps stretched by their scale, so resizing redraws nothing.
class Window : public platform::Sprite {
public:
    static constexpr uint32_t BG_COLOR = 0xDD5F5F5F;
    static constexpr uint32_t HEADER_COLOR = 0xBB000000;
    static constexpr double HEADER_ALPHA = 0.8;
    static constexpr int32_t HEADER_HEIGHT = 15;
    // Windows without a close button made so far; the next one takes it as its id.
    static int32_t WINDOW_AMOUNT;

    std::optional<platform::Point> minSize;
    std::optional<platform::Point> maxSize;
    std::shared_ptr<ui::FlxSystemButton> toggleButton;

    Window(const std::string& title, std::shared_ptr<platform::BitmapData> icon = nullptr, double width = 0,
           double height = 0, bool resizable = true, std::optional<platform::Rectangle> bounds = std::nullopt,
           bool closable = false, bool alwaysOnTop = true);
    ~Window() override;

    // Takes the drawn parts and the pointer listeners away; safe to call again.
    virtual void destroy();
    virtual void toggleVisible();
    virtual void update() {}

    void close() { destroy(); }
    void setVisible(bool visible);
    void putOnTop();
    void reposition(double x, double y);
    void resize(double width, double height);
    void updateSize();
    void updateBounds(std::optional<platform::Rectangle> bounds);
    void bound();
    void loadSaveData();
    void initSaveData();
    // Attaches the pointer listeners once the window is on a stage (checked every frame until then).
    void init();
    void onMouseDown();
    void onMouseMove();
    void onMouseUp();

    int32_t get_width() const { return _width; }
    int32_t get_height() const { return _height; }
    int32_t id() const { return _id; }

    // The pointer state, read by tests and subclasses.
    bool _overHeader = false;
    bool _overHandle = false;
    bool _dragging = false;
    bool _resizing = false;

    int32_t _width = 0;
    int32_t _height = 0;
    std::optional<platform::Rectangle> _bounds;
    std::shared_ptr<platform::Bitmap> _background;
    std::shared_ptr<platform::Bitmap> _header;
    std::shared_ptr<platform::Bitmap> _shadow;
    std::shared_ptr<platform::TextField> _title;
    std::shared_ptr<platform::Bitmap> _handle;
    std::shared_ptr<platform::Bitmap> _icon;
    std::shared_ptr<ui::FlxSystemButton> _closeButton;
    std::optional<platform::Point> _drag;

protected:
    // Runs fn only while the window is alive: stage listeners may outlive a window whose owner let
    // it go without destroy.
    template <class F>
    platform::EventListener guarded(F fn) {
        std::weak_ptr<bool> alive = _alive;
        return [alive, fn](platform::Event& e) {
            if (!alive.expired()) fn(e);
        };
    }

    bool _resizable = true;
    bool _closable = false;
    bool _alwaysOnTop = true;
    int32_t _id = 0;

private:
    void removeListeners();

    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    platform::ListenerId _enterFrameId = 0;
    platform::ListenerId _moveId = 0;
    platform::ListenerId _upId = 0;
    platform::ListenerId _downId = 0;
};

}  // namespace flixel::system::debug
