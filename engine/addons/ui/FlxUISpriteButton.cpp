#include "engine/addons/ui/FlxUISpriteButton.h"

#include "engine/group/FlxSpriteGroup.h"

namespace flixel::addons::ui {

FlxUISpriteButton::FlxUISpriteButton(double x_, double y_, std::shared_ptr<FlxSprite> sprite,
                                     std::function<void()> onClick)
    : Base(x_, y_, std::move(onClick)) {
    const util::FlxColor white(0xFFFFFFFFu);
    up_color = over_color = down_color = white;
    up_toggle_color = over_toggle_color = down_toggle_color = white;
    if (sprite) set_label(std::move(sprite));
}

void FlxUISpriteButton::resize(double w, double h) {
    Base::resize(w, h);
    autoCenterLabel();
}

void FlxUISpriteButton::autoCenterLabel() {
    if (!label) return;
    if (auto* group = dynamic_cast<group::FlxTypedSpriteGroup<FlxSprite>*>(label.get())) {
        // Empty slots are skipped: they have no size to centre.
        auto& members = group->get_members();
        for (const auto& m : members) {
            if (!m) continue;
            m->set_x(-m->get_width() * 0.5);
            m->set_y(-m->get_height() * 0.5);
        }
        const double gw = group->get_width();
        const double gh = group->get_height();
        for (const auto& m : members) {
            if (!m) continue;
            m->set_x((gw - m->get_width()) * 0.5);
            m->set_y((gh - m->get_height()) * 0.5);
        }
    }
    Base::autoCenterLabel();
}

}  // namespace flixel::addons::ui
