/*
 * Steers objects by writing their velocity, or their acceleration and speed limits, from an angle.
 * Each moveTowards function gets an angle and possibly a distance from the angle and math helpers,
 * then ends in setVelocity(); each accelerateTowards function passes its angle to
 * accelerateFromAngle(). These calls set the motion once and do not track the target, so a moving
 * target needs repeated calls.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/math/FlxAngle.h"
#include "engine/math/FlxMath.h"
#include "engine/math/FlxPoint.h"

namespace flixel::math {

// The velocity rule every moving object uses, and helpers that aim objects.
class FlxVelocity {
public:
    // Acceleration wins over drag; drag brings the velocity toward 0 without crossing it; a max
    // of 0 means no limit.
    static double computeVelocity(double velocity, double acceleration, double drag, double max,
                                  double elapsed);

    // A new pooled point the caller owns.
    static FlxPointPtr velocityFromAngle(double angle, double speed);
    template <class S>
    static FlxPointPtr velocityFromFacing(const S& object, double speed) {
        double a = FlxAngle::angleFromFacing(detail::ref(object).facing);
        return FlxPoint::get(std::cos(a) * speed, std::sin(a) * speed);
    }

    // Aim a sprite (see FlxMath for what counts as one) at a target. With maxTime (milliseconds)
    // above 0 the speed is chosen so that the sprite arrives within that time.
    template <class S, class D>
    static void moveTowardsObject(const S& source, const D& dest, double speed = 60, int32_t maxTime = 0) {
        double a = FlxAngle::angleBetween(source, dest);
        // A positive maxTime replaces the speed argument altogether. The check also keeps a zero
        // time out of the division in speedForTime().
        if (maxTime > 0) speed = speedForTime(FlxMath::distanceBetween(source, dest), maxTime);
        setVelocity(source, a, speed);
    }
    // A weak target goes back to its pool once.
    template <class S>
    static void moveTowardsPoint(const S& source, const FlxPointPtr& target, double speed = 60,
                                 int32_t maxTime = 0) {
        // The target is read by up to two helpers, and a weak point could go back to the pool
        // after the first. Clearing the flag keeps it ours until both are done; the flag is then
        // restored and the point released.
        bool wasWeak = target->_weak;
        target->_weak = false;
        double a = FlxAngle::angleBetweenPoint(source, target);
        if (maxTime > 0) speed = speedForTime(FlxMath::distanceToPoint(source, target), maxTime);
        target->_weak = wasWeak;
        target->putWeak();
        setVelocity(source, a, speed);
    }
    template <class S>
    static void moveTowardsMouse(const S& source, double speed = 60, int32_t maxTime = 0) {
        double a = FlxAngle::angleBetweenMouse(source);
        if (maxTime > 0) speed = speedForTime(FlxMath::distanceToMouse(source), maxTime);
        setVelocity(source, a, speed);
    }
    template <class S, class T>
    static void moveTowardsTouch(const S& source, const T& touch, double speed = 60, int32_t maxTime = 0) {
        double a = FlxAngle::angleBetweenTouch(source, touch);
        if (maxTime > 0) speed = speedForTime(FlxMath::distanceToTouch(source, touch), maxTime);
        setVelocity(source, a, speed);
    }

    // Takes radians, unlike velocityFromAngle(), which converts its angle first. Without
    // resetVelocity the object keeps its present velocity and the new acceleration bends it.
    template <class S>
    static void accelerateFromAngle(const S& source, double radians, double acceleration, double maxSpeed,
                                    bool resetVelocity = true) {
        auto&& o = detail::ref(source);
        double s = std::sin(radians);
        double c = std::cos(radians);
        if (resetVelocity) o.velocity->set(0, 0);
        o.acceleration->set(c * acceleration, s * acceleration);
        // Limits are magnitudes applied in both directions, so the sign is dropped: moving left
        // with c = -1 and maxSpeed 200 needs a limit of 200, not -200.
        o.maxVelocity->set(std::fabs(c * maxSpeed), std::fabs(s * maxSpeed));
    }
    template <class S, class D>
    static void accelerateTowardsObject(const S& source, const D& dest, double acceleration,
                                        double maxSpeed) {
        accelerateFromAngle(source, FlxAngle::angleBetween(source, dest), acceleration, maxSpeed, true);
    }
    template <class S>
    static void accelerateTowardsPoint(const S& source, const FlxPointPtr& target, double acceleration,
                                       double maxSpeed) {
        accelerateFromAngle(source, FlxAngle::angleBetweenPoint(source, target), acceleration, maxSpeed,
                            true);
    }
    template <class S>
    static void accelerateTowardsMouse(const S& source, double acceleration, double maxSpeed) {
        accelerateFromAngle(source, FlxAngle::angleBetweenMouse(source), acceleration, maxSpeed, true);
    }
    template <class S, class T>
    static void accelerateTowardsTouch(const S& source, const T& touch, double acceleration,
                                       double maxSpeed) {
        accelerateFromAngle(source, FlxAngle::angleBetweenTouch(source, touch), acceleration, maxSpeed, true);
    }

private:
    // Speed is per second and maxTime in milliseconds: 300 in 1500 ms gives 300 / 1.5 = 200.
    // Dividing by 1000.0 keeps the fraction, where whole-number division would turn 500 ms into 0.
    static double speedForTime(int32_t distance, int32_t maxTime) {
        return platform::toInt32(distance / (maxTime / 1000.0));
    }
    // Replaces both velocity components and leaves acceleration, drag and limits alone, so these
    // still act on the object afterwards.
    template <class S>
    static void setVelocity(const S& source, double radians, double speed) {
        auto&& o = detail::ref(source);
        o.velocity->set_x(std::cos(radians) * speed);
        o.velocity->set_y(std::sin(radians) * speed);
    }
};

}  // namespace flixel::math
