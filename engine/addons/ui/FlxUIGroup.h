#pragma once

#include <memory>

#include "engine/addons/ui/interfaces/IFlxUIWidget.h"
#include "engine/group/FlxSpriteGroup.h"
#include "engine/math/FlxRect.h"

namespace flixel::addons::ui {

// The container widget of the UI library: a sprite group with a widget name that re-measures its
// members' extent after every add and remove while autoBounds is set.
class FlxUIGroup : public group::FlxTypedSpriteGroup<FlxSprite>, public interfaces::IFlxUIWidget {
public:
    bool autoBounds = true;

    explicit FlxUIGroup(double x = 0, double y = 0);

    Ptr add(Ptr sprite) override;
    Ptr remove(const Ptr& sprite, bool splice = false) override;

    // Widgets count by position and size, other sprites by position only. A group without members
    // (or with only empty slots) measures 0 x 0 and leaves the rectangle alone.
    void calcBounds(const math::FlxRectPtr& rect = nullptr);
    // True when a slot holds the sprite (null: an empty slot).
    bool hasThis(const std::shared_ptr<FlxBasic>& thing) const;
    void setScrollFactor(double x, double y);
    void floorAll();
};

using FlxUIGroupPtr = std::shared_ptr<FlxUIGroup>;

}  // namespace flixel::addons::ui
