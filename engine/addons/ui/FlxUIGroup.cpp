/*
 * Keeps a group's size in step with its members and applies positions or scroll factors to all of
 * them. add and remove let the base group do its work first and then, while autoBounds is set,
 * have calcBounds measure the result. Empty slots in the member list are passed over, and most
 * methods also accept that the group itself is gone. The two cast helpers lead from a widget to
 * its sprite side and back.
 */
#include "engine/addons/ui/FlxUIGroup.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/FlxPoint.h"

namespace flixel::addons::ui {

namespace interfaces {

// The result shares ownership with the argument. It is null when the widget is null or not a
// sprite, so callers test it before use.
std::shared_ptr<FlxSprite> asSprite(const IFlxUIWidgetPtr& widget) {
    return std::dynamic_pointer_cast<FlxSprite>(widget);
}

IFlxUIWidgetPtr asWidget(const std::shared_ptr<FlxSprite>& sprite) {
    return std::dynamic_pointer_cast<IFlxUIWidget>(sprite);
}

}  // namespace interfaces

FlxUIGroup::FlxUIGroup(double x_, double y_) : FlxTypedSpriteGroup<FlxSprite>(x_, y_, 0) {}

FlxUIGroup::Ptr FlxUIGroup::add(Ptr sprite) {
    Ptr result = FlxTypedSpriteGroup<FlxSprite>::add(std::move(sprite));
    if (autoBounds) calcBounds();
    return result;
}

FlxUIGroup::Ptr FlxUIGroup::remove(const Ptr& sprite, bool splice) {
    Ptr result = FlxTypedSpriteGroup<FlxSprite>::remove(sprite, splice);
    if (autoBounds) calcBounds();
    return result;
}

void FlxUIGroup::calcBounds(const math::FlxRectPtr& rect) {
    if (!group || group->members.empty()) {
        set_width(set_height(0));
        return;
    }
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Starting from opposite infinities, the first member sets all four edges. Widgets at x 10, 50
    // wide, and at x 100, 20 wide, give left 10, right 120 and a width of 110.
    double left = inf, top = inf, right = -inf, bottom = -inf;
    bool any = false;
    for (const auto& m : group->members) {
        if (!m) continue;
        any = true;
        const bool widget = dynamic_cast<interfaces::IFlxUIWidget*>(m.get()) != nullptr;
        const double w = widget ? m->get_width() : 0;
        const double h = widget ? m->get_height() : 0;
        left = std::min(left, m->x);
        right = std::max(right, m->x + w);
        top = std::min(top, m->y);
        bottom = std::max(bottom, m->y + h);
    }
    // Only empty slots: as empty as a group without members (no infinite extent).
    if (!any) {
        set_width(set_height(0));
        return;
    }
    set_width(right - left);
    set_height(bottom - top);
    if (rect) {
        rect->x = left;
        rect->y = top;
        rect->width = get_width();
        rect->height = get_height();
    }
}

bool FlxUIGroup::hasThis(const std::shared_ptr<FlxBasic>& thing) const {
    if (!group) return false;
    for (const auto& m : group->members)
        if (m == thing) return true;
    return false;
}

void FlxUIGroup::setScrollFactor(double x_, double y_) {
    if (!group) return;
    for (const auto& m : group->members)
        if (m && m->scrollFactor) m->scrollFactor->set(x_, y_);
}

void FlxUIGroup::floorAll() {
    if (!group) return;
    for (const auto& m : group->members) {
        if (!m) continue;
        // Rounds towards minus infinity, so a member at -1.5 moves to -2.
        m->set_x(std::floor(m->x));
        m->set_y(std::floor(m->y));
    }
}

}  // namespace flixel::addons::ui
