/*
 * Builds a finished press-to-release gesture and derives its distance, angle and duration from two
 * stored points and two tick counts. The constructor copies the points and stamps the end time
 * itself, so a swipe has to be constructed at the moment of release. The getters compute afresh on
 * each call, and toString gathers their results into one debug string.
 */
#include "engine/input/FlxSwipe.h"

#include <cmath>

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"

namespace flixel::input {

namespace {

// A null point becomes a fresh (0, 0), so the getters can dereference both points without a check.
math::FlxPointPtr copyOf(const math::FlxPointPtr& p) {
    return math::FlxPoint::make(p ? p->get_x() : 0, p ? p->get_y() : 0);
}

}  // namespace

FlxSwipe::FlxSwipe(int32_t id, const math::FlxPointPtr& startPosition_, const math::FlxPointPtr& endPosition_,
                   int32_t startTimeInTicks)
    : ID(id),
      startPosition(copyOf(startPosition_)),
      endPosition(copyOf(endPosition_)),
      _startTimeInTicks(startTimeInTicks),
      _endTimeInTicks(FlxG::game ? FlxG::game->ticks : 0) {}

double FlxSwipe::get_distance() const {
    double dx = startPosition->get_x() - endPosition->get_x();
    double dy = startPosition->get_y() - endPosition->get_y();
    return std::sqrt(dx * dx + dy * dy);
}

double FlxSwipe::get_angle() const {
    return startPosition->angleBetween(endPosition);
}

// Ticks are milliseconds: 1000 to 2500 gives 1.5. Dividing by 1000.0 keeps the fraction.
double FlxSwipe::get_duration() const {
    return (_endTimeInTicks - _startTimeInTicks) / 1000.0;
}

std::string FlxSwipe::toString() const {
    using util::LabelValuePair;
    auto point = [](const math::FlxPointPtr& p) {
        return util::FlxStringUtil::getDebugString(
            {LabelValuePair::weak("x", p->get_x()), LabelValuePair::weak("y", p->get_y())});
    };
    return util::FlxStringUtil::getDebugString(
        {LabelValuePair::weak("ID", ID), LabelValuePair::weak("start", point(startPosition)),
         LabelValuePair::weak("end", point(endPosition)), LabelValuePair::weak("distance", get_distance()),
         LabelValuePair::weak("angle", get_angle()), LabelValuePair::weak("duration", get_duration())});
}

}  // namespace flixel::input
