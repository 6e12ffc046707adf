/*
 * Turns a pair of numbers into a movement state per axis and tests the trigger against those
 * states. In each round updateValues comes first: it presses or releases xMoved and yMoved and
 * stores the values. Then check reads the two states for the selected axes and, on a match, offers
 * the stored values to the action. Its answer is therefore only as fresh as the last updateValues
 * call.
 */
#include "engine/input/actions/FlxActionInputAnalog.h"

#include "engine/input/actions/FlxAction.h"

namespace flixel::input::actions {

namespace {
bool moving(int32_t s) {
    return s == FlxInputState::PRESSED || s == FlxInputState::JUST_PRESSED;
}
bool resting(int32_t s) {
    return s == FlxInputState::RELEASED || s == FlxInputState::JUST_RELEASED;
}
}  // namespace

void FlxActionInputAnalog::updateValues(double newX, double newY) {
    // NaN counts as moving.
    if (newX != 0)
        xMoved->press();
    else
        xMoved->release();
    if (newY != 0)
        yMoved->press();
    else
        yMoved->release();
    y = newY;
    x = newX;
}

bool FlxActionInputAnalog::checkAxis(bool xAxis, int32_t state) const {
    return compareState(state, xAxis ? xMoved->current : yMoved->current);
}

bool FlxActionInputAnalog::check(FlxAction* action) {
    const int32_t X_ = xMoved->current;
    const int32_t Y_ = yMoved->current;
    const int32_t t = trigger;
    bool result = false;
    switch (axis) {
        case FlxActionInputAnalog::X:
            result = compareState(t, X_);
            break;
        case FlxActionInputAnalog::Y:
            result = compareState(t, Y_);
            break;
        case BOTH:
            result = compareState(t, X_) && compareState(t, Y_);
            break;
        case EITHER:
            switch (t) {
                case FlxInputState::PRESSED:
                    result = moving(X_) || moving(Y_);
                    break;
                case FlxInputState::RELEASED:
                    result = resting(X_) || resting(Y_);
                    break;
                case FlxInputState::JUST_PRESSED:
                    // With EITHER the two axes count as one movement, which can't start while one
                    // of them is already moving: X at 2 with Y at 0 matches, X at 2 with Y at 1
                    // does not.
                    result = (X_ == FlxInputState::JUST_PRESSED || Y_ == FlxInputState::JUST_PRESSED) &&
                             X_ != FlxInputState::PRESSED && Y_ != FlxInputState::PRESSED;
                    break;
                case FlxInputState::JUST_RELEASED:
                    // The movement ends only once both axes rest: X at -1 with Y at 0 matches, X
                    // at -1 with Y at 1 does not.
                    result = (X_ == FlxInputState::JUST_RELEASED || Y_ == FlxInputState::JUST_RELEASED) &&
                             resting(X_) && resting(Y_);
                    break;
                default:
                    result = false;
            }
            break;
        default:
            result = false;
    }
    if (result && action) {
        // A component that is already set is kept, so of several inputs matching for one action
        // the earlier one wins, separately per axis.
        if (!action->_x) action->_x = x;
        if (!action->_y) action->_y = y;
    }
    return result;
}

}  // namespace flixel::input::actions
