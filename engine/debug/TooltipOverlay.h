#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/events/EventDispatcher.h"
#include "platform/geom/Point.h"

namespace platform {
class Bitmap;
class MouseEvent;
class TextField;
}  // namespace platform

namespace flixel::system::debug {

// A small text box of the debugger: shown next to the pointer when the pointer enters its owner,
// hidden when it leaves, and always pushed back onto the stage. Its size follows the text plus 8
// pixels unless a fixed size is set.
class TooltipOverlay : public platform::Sprite {
public:
    static constexpr uint32_t BG_COLOR = 0xFF3A3A3A;
    static constexpr double TEXT_ALPHA = 0.8;
    static constexpr int32_t MARGIN_X = 10;
    static constexpr int32_t MARGIN_Y = 10;

    int32_t _width = 0;
    int32_t _height = 0;
    std::shared_ptr<platform::Bitmap> _background;
    std::shared_ptr<platform::Bitmap> _shadow;
    std::shared_ptr<platform::TextField> textField;
    // The display object whose pointer events show and hide the box.
    std::shared_ptr<platform::Sprite> owner;
    std::optional<platform::Point> maxSize;

    TooltipOverlay(std::shared_ptr<platform::Sprite> target, const std::string& text, double width = 0,
                   double height = 0);
    ~TooltipOverlay() override;

    void setText(const std::string& text);
    void setVisible(bool visible);
    void toggleVisible() { setVisible(!visible); }
    void reposition(double x, double y);
    void resize(double width, double height);
    void updateSize();
    void ensureOnScreen();
    void putOnTop();
    void handleMouseEvents(const platform::MouseEvent& event);
    void update() {}
    void destroy();

private:
    void stopListening();

    platform::ListenerId _overId = 0;
    platform::ListenerId _outId = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace flixel::system::debug
