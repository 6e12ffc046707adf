#pragma once

#include <cstdint>

#include "engine/input/IFlxInput.h"

namespace flixel::input {

// The four input states. A press or release sets a just-state, which the next step sees and the
// step after that settles.
struct FlxInputState {
    static constexpr int32_t JUST_RELEASED = -1;
    static constexpr int32_t RELEASED = 0;
    static constexpr int32_t PRESSED = 1;
    static constexpr int32_t JUST_PRESSED = 2;
};

// One digital input. Event handlers call press/release when events arrive; the owner calls
// update once per step.
class FlxInput : public IFlxInput {
public:
    int32_t ID = 0;
    int32_t current = FlxInputState::RELEASED;
    int32_t last = FlxInputState::RELEASED;
    bool releasePending = false;

    explicit FlxInput(int32_t id) : ID(id) {}
    ~FlxInput() override = default;

    void press();
    void release();
    // A release as an event handler sees it: when no step has seen the press yet (press and
    // release came within one frame, as with a quick tap during a long frame), the release waits
    // for the next update, so one step shows the input just pressed and the next just released.
    void releaseWhenSeen();
    virtual void update();
    void reset();
    bool hasState(int32_t state) const;

    bool get_justReleased() const override { return current == FlxInputState::JUST_RELEASED; }
    bool get_released() const override {
        return current == FlxInputState::RELEASED || current == FlxInputState::JUST_RELEASED;
    }
    bool get_pressed() const override {
        return current == FlxInputState::PRESSED || current == FlxInputState::JUST_PRESSED;
    }
    bool get_justPressed() const override { return current == FlxInputState::JUST_PRESSED; }
};

}  // namespace flixel::input
