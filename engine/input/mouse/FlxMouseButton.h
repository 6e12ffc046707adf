#pragma once

#include <cstdint>
#include <memory>

#include "engine/input/FlxInput.h"
#include "engine/math/FlxPoint.h"
#include "engine/util/IFlxDestroyable.h"

namespace flixel::input::mouse {

// One mouse button: a four-state input that remembers where and when it was last pressed and
// turns every release into a swipe in FlxG::swipes.
class FlxMouseButton : public FlxInput, public util::IFlxDestroyable {
public:
    static constexpr int32_t LEFT = -1;
    static constexpr int32_t MIDDLE = -2;
    static constexpr int32_t RIGHT = -3;

    // FlxG::mouse's screen position and FlxG::game's ticks in the step that first saw the press.
    math::FlxPointPtr justPressedPosition;
    int32_t justPressedTimeInTicks = -1;

    explicit FlxMouseButton(int32_t id);
    ~FlxMouseButton() override;

    // FlxG::mouse's button of that id, or null.
    static std::shared_ptr<FlxMouseButton> getByID(int32_t id);

    // Stage listeners; both obey FlxG::mouse's enabled flag.
    void onDown();
    void onUp();

    void update() override;
    void destroy() override;
};

}  // namespace flixel::input::mouse
