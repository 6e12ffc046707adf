#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/addons/ui/Anchor.h"
#include "engine/addons/ui/FlxBaseMultiInput.h"
#include "engine/addons/ui/FlxUISprite.h"
#include "engine/addons/ui/interfaces/IFlxUIWidget.h"
#include "engine/math/FlxPoint.h"

namespace flixel {
class FlxCamera;
}
namespace flixel::input::gamepad {
class FlxGamepad;
}

namespace flixel::addons::ui {

class FlxUI;
class FlxUIMouse;

// Order of a widget list: by position, or by the widgets' ID.
enum class SortMethod { XY = 0, ID = 1 };

// Which controller the cursor takes while it has none.
struct GamepadAutoConnectPreference {
    enum class Kind { Never = 0, FirstActive = 1, LastActive = 2, GamepadID = 3 };
    Kind kind = Kind::FirstActive;
    int32_t id = 0;  // the slot of GamepadID

    static GamepadAutoConnectPreference Never() { return {Kind::Never, 0}; }
    static GamepadAutoConnectPreference FirstActive() { return {Kind::FirstActive, 0}; }
    static GamepadAutoConnectPreference LastActive() { return {Kind::LastActive, 0}; }
    static GamepadAutoConnectPreference GamepadID(int32_t id) { return {Kind::GamepadID, id}; }
};

using CursorWidgets = std::vector<interfaces::IFlxUIWidgetPtr>;

// One list of widgets the cursor walks, with the bounding box of its widgets (whole pixels).
struct CursorListEntry {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::shared_ptr<CursorWidgets> widgets;
    // The array the list was filled from, so that the same array is not listed twice. Compared by
    // address only, never read.
    const CursorWidgets* source = nullptr;
};

using CursorListEntryPtr = std::shared_ptr<CursorListEntry>;

// The keyboard and gamepad cursor of a UI screen: a pointing finger that marks one widget (a
// button or a check box) at a time. Keys, gamepad buttons and sticks walk it from widget to widget;
// the click keys press the marked widget by putting the engine mouse on its centre and sending the
// stage the mouse events a real click sends, so every widget reacts as to the mouse.
//
// Horizontal steps follow list order (rows from the top, left to right); vertical steps go by
// position to the nearest row. Several lists are walked as one ring ordered by their top-left
// corner.
class FlxUICursor : public FlxUISprite {
public:
    using Callback = std::function<void(const std::string& code, interfaces::IFlxUIWidget* widget)>;
    using Chord = std::shared_ptr<FlxBaseMultiInput>;
    using Chords = std::vector<Chord>;
    using GamepadPtr = std::shared_ptr<input::gamepad::FlxGamepad>;

    // Bits of the default key sets.
    static constexpr int32_t KEYSET_TAB = 0x1;
    static constexpr int32_t KEYSET_WASD = 0x10;
    static constexpr int32_t KEYSET_ARROWS = 0x100;
    static constexpr int32_t KEYSET_NUMPAD = 0x1000;
    static constexpr int32_t PADSET_DPAD = 0x10000;
    static constexpr int32_t PADSET_LEFT_STICK = 0x100000;
    static constexpr int32_t PADSET_RIGHT_STICK = 0x1000000;
    static constexpr int32_t PADSET_SHOULDERS = 0x10000000;

    static inline const std::string IMG_FINGER_BIG = "flixel/flixel-ui/img/finger_big.png";
    static inline const std::string IMG_FINGER_SMALL = "flixel/flixel-ui/img/finger_small.png";

    // Receives "cursor_jump", "cursor_down" and "cursor_click" with the marked widget.
    Callback callback;
    bool wrap = true;
    // Index of the marked widget in the current list; -1 marks nothing. Written through set_location.
    int32_t location = -1;
    // Index of the current list. Written through set_listIndex.
    int32_t listIndex = 0;
    // The next move or click press is swallowed (and the flag cleared).
    bool ignoreNextInput = false;
    GamepadAutoConnectPreference gamepadAutoConnect = GamepadAutoConnectPreference::FirstActive();
    GamepadPtr _gamepad;
    Chords keysUp, keysDown, keysLeft, keysRight, keysClick;
    // How the image sits against the marked widget: right edge 2 px left of it, centred vertically.
    AnchorPtr anchor;
    // False: a click reaches only the callback; no mouse events and the mouse is not moved.
    bool dispatchEvents = true;
    int32_t inputMethod = 1;
    std::vector<CursorListEntryPtr> _lists;
    std::shared_ptr<CursorWidgets> _widgets;
    std::shared_ptr<FlxUIMouse> _newMouse;
    double lastMouseX = 0;
    double lastMouseY = 0;
    bool _clickPressed = false;
    int32_t _defaultCode = KEYSET_TAB;
    AnchorPtr _rightAnchor, _topAnchor, _leftAnchor, _bottomAnchor;
    double _clickTime = 0;

    // Without an image: the big finger in a game 400 pixels high or more, else the small one.
    // Installs the UI mouse in place of the engine mouse.
    explicit FlxUICursor(Callback callback, int32_t inputMethod = 1, int32_t defaultKeys = KEYSET_TAB,
                         const graphics::FlxGraphicAsset& image = {});

    void destroy() override;
    void update(double elapsed) override;
    bool set_visible(bool value) override;

    // Widget lists. Only buttons and check boxes are taken; groups are searched to any depth.
    void addWidget(const interfaces::IFlxUIWidgetPtr& widget);
    void addWidgetList(const CursorWidgets& widgets);
    // The layout's cursor lists when it has them, else its widgets in one list.
    void addWidgetsFromUI(FlxUI& ui);
    bool removeWidget(const interfaces::IFlxUIWidgetPtr& widget, CursorWidgets* list = nullptr);
    void clearWidgets();
    void sortWidgets(SortMethod method, CursorWidgets* list = nullptr);
    interfaces::IFlxUIWidgetPtr getCurrentWidget() const;

    // Movement.
    bool jumpTo(const interfaces::IFlxUIWidgetPtr& widget);
    // The visible widget whose box holds the point (borders included), nearest its centre.
    bool jumpToXY(double x, double y);
    void findVisibleLocation(int32_t start, bool forward = true, bool wrapAround = true);
    int32_t set_location(int32_t index);
    int32_t set_listIndex(int32_t index);

    // Bindings.
    void setDefaultKeys(int32_t code);
    GamepadPtr getGamepad(bool allowAny = true) const;
    const GamepadPtr& get_gamepad() const { return _gamepad; }
    const GamepadPtr& set_gamepad(const GamepadPtr& gamepad);

    // One move step: dx, dy each -1, 0 or 1; a vertical component wins. Sends "cursor_jump".
    void _doInput(int32_t dx, int32_t dy, int32_t depth = 0);
    // Row searches over widgets (when given) or list entries: the nearest row in the direction of
    // dy, closest in x (-1: none); the farthest row the other way (start: none).
    int32_t _findNextY(int32_t dy, int32_t start, const CursorWidgets* widgets,
                       const std::vector<CursorListEntryPtr>* entries) const;
    int32_t _wrapY(int32_t dy, int32_t start, const CursorWidgets* widgets,
                   const std::vector<CursorListEntryPtr>* entries) const;
    static int32_t _wrapX(int32_t dx, int32_t index, int32_t length);
    void _updateCursor();
    void _flipAnchor(const std::string& side, FlxObject& target);

    // The three orders: -1 when a goes first, 1 when b does, 0 when neither.
    static int32_t _sortXYVisible(const interfaces::IFlxUIWidgetPtr& a, const interfaces::IFlxUIWidgetPtr& b);
    static int32_t _sortIDVisible(const interfaces::IFlxUIWidgetPtr& a, const interfaces::IFlxUIWidgetPtr& b);
    static int32_t _sortXYWidgetList(const CursorListEntryPtr& a, const CursorListEntryPtr& b);

    // Input and the emulated click.
    void _checkKeys();
    bool _clickKeysJustPressed() const;
    bool _clickKeysPressed() const;
    // The marked widget's centre in screen pixels (a pooled point the caller puts back), or null.
    math::FlxPointPtr _getWidgetPoint(const std::shared_ptr<FlxCamera>& camera = nullptr) const;
    void _doMouseMove(const math::FlxPointPtr& point = nullptr);
    void _doPress(const math::FlxPointPtr& point = nullptr);
    void _doRelease(const math::FlxPointPtr& point = nullptr);

protected:
    void _addToKeys(Chords& keys, Chord chord);
    void _clearKeys();
    void _newKeys();

private:
    std::shared_ptr<CursorWidgets> _widgetsOf(int32_t list) const;
    // The mouse event sent to the stage, with the modifier keys held now.
    void dispatchMouse(const char* type, double localX, double localY) const;
    // The engine mouse back on the real pointer.
    void releaseMouse();
    // Widgets see the release in the next frame's update, where hover and the click are tested
    // against the mouse: it stays on the marked widget until the update after that.
    static constexpr int32_t kReleaseFrames = 2;
    int32_t _releaseFrames = 0;
    // A "mouseDown" went out and its "mouseUp" not yet, at this local position.
    bool _downSent = false;
    double _downX = 0, _downY = 0;
    bool _dropping = false;
};

using FlxUICursorPtr = std::shared_ptr<FlxUICursor>;

}  // namespace flixel::addons::ui
