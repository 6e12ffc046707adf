#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/addons/ui/Anchor.h"
#include "engine/addons/ui/FlxUITooltip.h"
#include "engine/addons/ui/TooltipDef.h"
#include "engine/core/FlxBasic.h"
#include "engine/math/FlxPoint.h"

namespace flixel {
class FlxObject;
class FlxSprite;
}  // namespace flixel

namespace flixel::addons::ui {

class FlxUIState;
class FlxUISubState;

namespace interfaces {
class IFlxUIButton;
}

// One registered tooltip: the button whose hover is watched (the registered button itself, or
// an invisible one the manager made over a plain object) and what it shows.
class FlxUITooltipEntry {
public:
    std::shared_ptr<FlxObject> obj;                // the plain object, or null for a button
    std::shared_ptr<FlxSprite> btn;                // the watched button
    interfaces::IFlxUIButton* btnInput = nullptr;  // btn's hover flags
    double count = 0;                              // seconds the pointer has rested on btn
    TooltipDefPtr data;
    bool enabled = true;
    bool sticky = false;

    FlxUITooltipEntry(std::shared_ptr<FlxSprite> btn, TooltipDefPtr data, std::shared_ptr<FlxObject> obj);
    void destroy();
};

// Where every tooltip goes instead of next to its button.
struct TooltipFixedPosition {
    std::shared_ptr<FlxObject> object;
    AnchorPtr anchor;
};

// The tooltips of one UI screen: one shared box, shown for the registered button or object the
// pointer has rested on for the delay, hidden when it leaves, flipped back inside the game area.
class FlxUITooltipManager {
public:
    bool autoFlipAnchor = true;
    AnchorPtr defaultAnchor;
    TooltipStyleDefPtr defaultStyle;
    double delay = 0.1;
    FlxCameraListPtr cameras;  // written through set_cameras
    std::vector<std::unique_ptr<FlxUITooltipEntry>> list;
    FlxUITooltipPtr tooltip;
    int32_t current = -1;
    math::FlxPointPtr lastPosition;
    FlxUIState* state = nullptr;        // owning screen (observer)
    FlxUISubState* subState = nullptr;  // set only when no state is given

    FlxUITooltipManager(FlxUIState* state, FlxUISubState* subState);

    // The default look from the layout's "default:tooltip" definition.
    void init();
    // A button, or a plain object that gets an invisible button of its own; registering again
    // replaces the data and restarts the wait. A null thing or data is refused with a log line.
    void add(const std::shared_ptr<FlxObject>& thing, const TooltipDefPtr& data);
    // Unregisters; a plain object's button leaves the screen with it.
    void remove(const std::shared_ptr<FlxObject>& thing);
    void clear();
    bool enableTooltipFor(const FlxObject* thing, bool enabled);
    void stickyTooltipFor(const FlxObject* thing, bool sticky = true);
    void showTooltipFor(const FlxObject* thing, bool show = true);
    bool doesCurrentTooltipBelongTo(const FlxObject* thing, bool checkChildren = true) const;
    int32_t findThing(const FlxObject* thing) const;
    int32_t findBtn(const FlxObject* button) const;
    int32_t findObj(const FlxObject* object) const;
    bool isVisible() const { return current != -1; }
    void hideCurrent() { hide(current); }
    void show(int32_t index);
    void hide(int32_t index);
    bool checkAutoFlip(FlxUITooltip& box, AnchorPtr anchor);
    void update(double elapsed);
    void destroy();

    const std::shared_ptr<TooltipFixedPosition>& get_fixedPosition() const { return _fixedPosition; }
    const std::shared_ptr<TooltipFixedPosition>& set_fixedPosition(
        std::shared_ptr<TooltipFixedPosition> value);
    bool get_showTooltipArrow() const { return _showTooltipArrow; }
    bool set_showTooltipArrow(bool value);
    const FlxCameraListPtr& set_cameras(FlxCameraListPtr value);

private:
    std::shared_ptr<TooltipFixedPosition> _fixedPosition;
    bool _showTooltipArrow = false;

    void addToScreen(const std::shared_ptr<FlxSprite>& sprite);
    void removeFromScreen(const std::shared_ptr<FlxSprite>& sprite);
};

}  // namespace flixel::addons::ui
