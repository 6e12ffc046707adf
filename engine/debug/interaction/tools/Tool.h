#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/display/Sprite.h"

namespace platform {
class BitmapData;
}
namespace flixel::system::ui {
class FlxSystemButton;
}
namespace flixel::system::debug::interaction {
class Interaction;
}

namespace flixel::system::debug::interaction::tools {

// The base of the debugger's interaction tools: a name, a shortcut label, a toggle button and a
// cursor image, driven by the host through init, update, draw, activate and deactivate.
class Tool : public platform::Sprite {
public:
    std::shared_ptr<ui::FlxSystemButton> button;
    std::shared_ptr<platform::BitmapData> cursor;
    // The cursor to show; empty: the tool's own, registered under its name.
    std::string cursorInUse;

    Tool() = default;

    // Keeps the host (which owns the tool) and answers the tool.
    virtual Tool& init(Interaction& brain);
    virtual void update() {}
    virtual void draw() {}
    virtual void activate() {}
    virtual void deactivate() {}

    bool isActive() const;
    const std::string& getName() const { return _name; }
    // A toggle button showing the icon, dimmed until the tool is active, with the name (and
    // shortcut) as its tooltip.
    void setButton(std::shared_ptr<platform::BitmapData> icon);
    // Must run after the name is set: the image is registered under it.
    void setCursor(std::shared_ptr<platform::BitmapData> image);
    void setCursorInUse(const std::string& name_) { cursorInUse = name_; }
    void useDefaultCursor() {
        if (!cursorInUse.empty()) cursorInUse.clear();
    }
    void onButtonClicked();
    // The button stays in the host's window; it stops calling the tool.
    virtual void destroy();

protected:
    std::string _name = "(Unknown tool)";
    std::optional<std::string> _shortcut;
    Interaction* _brain = nullptr;
};

}  // namespace flixel::system::debug::interaction::tools
