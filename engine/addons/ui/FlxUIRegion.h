#pragma once

#include <memory>

#include "engine/addons/ui/interfaces/IFlxUIWidget.h"
#include "engine/addons/ui/interfaces/IResizable.h"
#include "engine/core/FlxSprite.h"

namespace flixel::addons::ui {

// An invisible rectangle that only takes room in a layout, so other widgets can be placed
// against it. Its area is its hitbox.
class FlxUIRegion : public FlxSprite, public interfaces::IFlxUIWidget, public interfaces::IResizable {
public:
    // A size below 1 becomes 1 here; resize takes any size.
    explicit FlxUIRegion(double x = 0, double y = 0, double w = 16, double h = 16);

    void resize(double w, double h) override;
};

using FlxUIRegionPtr = std::shared_ptr<FlxUIRegion>;

}  // namespace flixel::addons::ui
