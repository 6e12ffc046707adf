#pragma once

#include <cstdint>

#include "engine/core/IFlxBasic.h"
#include "engine/math/FlxPoint.h"

namespace flixel {

// The surface of a sprite as a contract: what layout code reads and writes to place a widget,
// whichever sprite class it is (a plain sprite, a text, a sprite group). The members mean what
// those of FlxObject and FlxSprite mean; writes go through the setters.
class IFlxSprite : public virtual IFlxBasic {
public:
    virtual double get_x() const = 0;
    virtual double get_y() const = 0;
    virtual double get_alpha() const = 0;
    virtual double get_angle() const = 0;
    virtual int32_t get_facing() const = 0;
    virtual bool get_moves() const = 0;
    virtual bool get_immovable() const = 0;
    virtual double set_x(double value) = 0;
    virtual double set_y(double value) = 0;
    virtual double set_alpha(double value) = 0;
    virtual double set_angle(double value) = 0;
    virtual int32_t set_facing(int32_t direction) = 0;
    virtual bool set_moves(bool value) = 0;
    virtual bool set_immovable(bool value) = 0;

    virtual const math::FlxPointPtr& get_offset() const = 0;
    virtual const math::FlxPointPtr& get_origin() const = 0;
    virtual const math::FlxPointPtr& get_scale() const = 0;
    virtual const math::FlxPointPtr& get_velocity() const = 0;
    virtual const math::FlxPointPtr& get_maxVelocity() const = 0;
    virtual const math::FlxPointPtr& get_acceleration() const = 0;
    virtual const math::FlxPointPtr& get_drag() const = 0;
    virtual const math::FlxPointPtr& get_scrollFactor() const = 0;

    virtual void reset(double x, double y) = 0;
    virtual void setPosition(double x = 0, double y = 0) = 0;
};

}  // namespace flixel
