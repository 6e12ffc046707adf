/*
 * Gives a button a text label, built by the constructor or by the first text set later. Both
 * routes go through initLabel, which places the label by the offset of the normal status.
 */
#include "engine/ui/FlxButton.h"

namespace flixel::ui {

FlxButton::FlxButton(double x_, double y_, const std::optional<std::string>& labelText,
                     std::function<void()> onClick)
    : FlxTypedButton<text::FlxText>(x_, y_, std::move(onClick)) {
    // Shifted before initLabel reads them: the base's (0, 0), (0, 0) and (0, 1) become (-1, 3),
    // (-1, 3) and (-1, 4), so a button at (100, 50) gets its label at (99, 53).
    for (auto& offset_ : labelOffsets) offset_->set(offset_->get_x() - 1, offset_->get_y() + 3);
    initLabel(labelText);
}

void FlxButton::initLabel(const std::optional<std::string>& labelText) {
    if (!labelText) return;
    const auto& offset_ = labelOffsets[NORMAL];
    set_label(std::make_shared<text::FlxText>(x + offset_->get_x(), y + offset_->get_y(), 80, labelText));
    label->setFormat(std::nullopt, 8, util::FlxColor(0x333333u), std::string("center"));
    // The label starts at its status alpha, not multiplied by the button's.
    if (get_status() >= 0 && static_cast<size_t>(get_status()) < labelAlphas.size())
        label->set_alpha(labelAlphas[static_cast<size_t>(get_status())]);
    label->drawFrame(true);
}

std::optional<std::string> FlxButton::get_text() const {
    if (!label) return std::nullopt;
    return label->text;
}

// With a label present, none leaves its text as it was; the argument is returned either way.
std::optional<std::string> FlxButton::set_text(const std::optional<std::string>& value) {
    if (!label)
        initLabel(value);
    else if (value)
        label->set_text(*value);
    return value;
}

void FlxButton::resetHelpers() {
    FlxTypedButton<text::FlxText>::resetHelpers();
    if (label) {
        const int32_t w = static_cast<int32_t>(get_width());
        label->frameWidth = w;
        label->set_fieldWidth(w);
        label->set_size(label->get_size());
    }
}

}  // namespace flixel::ui
