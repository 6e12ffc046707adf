#pragma once

#include <cstdint>
#include <memory>

#include "engine/input/FlxInput.h"
#include "engine/input/FlxPointer.h"
#include "engine/math/FlxPoint.h"
#include "engine/util/IFlxDestroyable.h"
#include "platform/geom/Point.h"

namespace flixel::input::touch {

// One finger on a touch screen: a pointer position with a four-state input whose ID is the
// platform's touch point id. Touch objects are reused for later fingers (see FlxTouchManager).
class FlxTouch : public FlxPointer, public IFlxInput, public util::IFlxDestroyable {
public:
    std::shared_ptr<FlxInput> input;
    platform::Point flashPoint;
    math::FlxPointPtr justPressedPosition = math::FlxPoint::get();
    int32_t justPressedTimeInTicks = -1;

    // x and y in stage pixels.
    explicit FlxTouch(int32_t x = 0, int32_t y = 0, int32_t pointID = 0);

    void setXY(int32_t x, int32_t y);
    void recycle(int32_t x, int32_t y, int32_t pointID);
    void update();
    void destroy() override;

    int32_t get_touchPointID() const { return input ? input->ID : 0; }
    bool get_justReleased() const override { return input && input->get_justReleased(); }
    bool get_released() const override { return input && input->get_released(); }
    bool get_pressed() const override { return input && input->get_pressed(); }
    bool get_justPressed() const override { return input && input->get_justPressed(); }
};

}  // namespace flixel::input::touch
