#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/debug/Window.h"
#include "engine/group/FlxGroup.h"

namespace platform {
class DisplayObject;
class Graphics;
class KeyboardEvent;
class MouseEvent;
}  // namespace platform
namespace flixel {
class FlxObject;
class FlxState;
namespace input {
class FlxPointer;
}
namespace math {
class FlxPoint;
class FlxRect;
}  // namespace math
}  // namespace flixel

namespace flixel::system::debug::interaction {

namespace tools {
class Tool;
}

// The debugger's "Tools" window: a button per tool in a two-column grid, at most one active tool,
// and the selection of game objects the tools work on. It follows the pointer over the stage in
// world coordinates, records the keys, draws red marks around the selection (blit mode only) and
// shows the active tool's cursor in place of the mouse's.
class Interaction : public Window {
public:
    tools::Tool* activeTool = nullptr;
    std::shared_ptr<group::FlxTypedGroup<FlxObject>> selectedItems;
    std::shared_ptr<math::FlxPoint> flixelPointer;
    bool pointerJustPressed = false;
    bool pointerJustReleased = false;
    bool pointerPressed = false;
    bool shouldDrawItemsSelection = true;

    // The container holds the cursor layer; its pointer over/out tell the debugger's interface.
    explicit Interaction(std::shared_ptr<platform::Sprite> container);
    ~Interaction() override;

    void addTool(std::shared_ptr<tools::Tool> tool);
    template <class T>
    T* getTool() const {
        for (const auto& t : _tools)
            if (auto* found = dynamic_cast<T*>(t.get())) return found;
        return nullptr;
    }
    int32_t countToolsWithUIButton() const;
    // The active tool again turns it off.
    void setActiveTool(tools::Tool* tool);
    void clearSelection();
    bool isActive() const;
    bool isInUse() const { return isActive() && activeTool != nullptr; }
    bool keyPressed(int32_t keyCode) const;
    // True at the second update after the key's release, once.
    bool keyJustPressed(int32_t keyCode) const;

    void registerCustomCursor(const std::string& name, std::shared_ptr<platform::BitmapData> icon);
    void updateCustomCursors();
    void setToolsCursorVisibility(bool value);
    void setSystemCursorVisibility(bool value);
    void saveSystemCursorInfo();
    void restoreSystemCursor();
    // The shared vector surface, cleared, in blit mode; null otherwise.
    platform::Graphics* getDebugGraphics() const;
    void drawItemsSelection();
    // Appends the visible, existing sprites whose hitboxes overlap the area strictly, the topmost
    // drawn first, searching nested groups and sub-states.
    void findItemsWithinState(std::vector<FlxBasicPtr>& items, const FlxState& state,
                              const math::FlxRect& area);
    void findItemsWithinArea(std::vector<FlxBasicPtr>& items, const group::FlxGroupBase& members,
                             const math::FlxRect& area);
    static bool belongsToDebugger(const platform::DisplayObject* object);

    void updateMouse(const platform::MouseEvent& event);
    void handleMouseClick(const platform::MouseEvent& event);
    void handleMouseInDebugger(platform::MouseEvent& event);
    void handleKeyEvent(const platform::KeyboardEvent& event);
    void handleDebuggerVisibilityChanged();
    void postDraw();

    void destroy() override;
    void toggleVisible() override;
    void update() override;

    const std::vector<std::shared_ptr<tools::Tool>>& getTools() const { return _tools; }
    const std::shared_ptr<platform::Sprite>& customCursor() const { return _customCursor; }
    int32_t _turn = 2;

private:
    void stopListening();

    // The debugger's container usually holds this window too: observed, not owned.
    std::weak_ptr<platform::Sprite> _container;
    std::shared_ptr<platform::Sprite> _customCursor;
    std::vector<std::shared_ptr<tools::Tool>> _tools;
    std::unordered_map<int32_t, bool> _keysDown;
    std::unordered_map<int32_t, int32_t> _keysUp;
    bool _wasMouseVisible = false;
    bool _wasUsingSystemCursor = false;
    bool _debuggerInteraction = false;
    std::unique_ptr<input::FlxPointer> _flixelPointer;

    struct Listener {
        const char* type;
        platform::ListenerId id;
    };
    std::vector<Listener> _stageListeners;
    std::vector<Listener> _containerListeners;
    bool _listening = false;
};

}  // namespace flixel::system::debug::interaction
