#pragma once

#include <memory>
#include <string>

namespace flixel {
class FlxSprite;
}

namespace flixel::addons::ui::interfaces {

// What the layout engine knows of every widget: a name and whether its events go to the UI event
// routing. Every widget is also a sprite (position, size, flags, destroy); asSprite reaches it.
class IFlxUIWidget {
public:
    virtual ~IFlxUIWidget() = default;

    // Empty while unnamed.
    std::string name;
    bool broadcastToFlxUI = true;
};

using IFlxUIWidgetPtr = std::shared_ptr<IFlxUIWidget>;

// The sprite of a widget (null for null).
std::shared_ptr<FlxSprite> asSprite(const IFlxUIWidgetPtr& widget);
IFlxUIWidgetPtr asWidget(const std::shared_ptr<FlxSprite>& sprite);

}  // namespace flixel::addons::ui::interfaces
