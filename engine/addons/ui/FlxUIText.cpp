#include "engine/addons/ui/FlxUIText.h"

#include <algorithm>
#include <cstdint>

#include "engine/addons/ui/FontFixer.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/text/FlxTextAlign.h"
#include "platform/display/BitmapData.h"
#include "platform/text/TextField.h"

namespace flixel::addons::ui {

namespace {

// Each fitting step lays the whole text out again: fitting also gives up once the steps would lay
// out more than this many bytes of text in all (a text of megabytes by name took hours), which
// leaves every step to texts of up to 4 KiB.
constexpr int64_t MAX_FIT_BYTES = int64_t(FlxUIText::MAX_FIT_STEPS) << 12;

}  // namespace

FlxUIText::FlxUIText(double x_, double y_, double fieldWidth, const std::optional<std::string>& text_,
                     int32_t size, bool embeddedFont)
    : FlxText(x_, y_, fieldWidth, text_, size, embeddedFont) {}

double FlxUIText::graphicHeight() const {
    return graphic && graphic->bitmap ? graphic->bitmap->height() : 0;
}

void FlxUIText::resize(double w, double h) {
    const double H = h < minimumHeight ? minimumHeight : h;
    const int32_t direction = get_height() > H ? -1 : 1;
    set_width(w);
    set_height(H);
    textField->set_width(get_width());
    const int32_t oldSize = get_size();
    const int32_t oldLines = textField->get_numLines();
    double diff = get_height() - graphicHeight();
    const int64_t bytes = std::max<int64_t>(static_cast<int64_t>(text.size()), 1);
    const int32_t mostSteps = static_cast<int32_t>(std::min<int64_t>(MAX_FIT_STEPS, MAX_FIT_BYTES / bytes));
    int32_t steps = 0;
    while (direction * diff > 0) {
        if (steps >= mostSteps) break;
        // A size written by name may sit at the end of the Int range: no step past it.
        if (get_size() == (direction == 1 ? INT32_MAX : INT32_MIN)) break;
        ++steps;
        set_size(get_size() + direction);
        if (direction == 1 && textField->get_numLines() > oldLines) {
            set_size(get_size() - 1);
            break;
        }
        _regen = true;
        calcFrame(true);
        diff = H - graphicHeight();
    }
    if (steps > 0 && steps >= mostSteps) set_size(oldSize);
    set_width(w);
    set_height(H);
    _regen = true;
    calcFrame(true);
}

std::shared_ptr<FlxSprite> FlxUIText::clone() {
    auto copy = std::make_shared<FlxUIText>();
    copy->set_width(get_width());
    copy->set_height(get_height());
    copy->setFormat(FontFixer::fix(get_font()), get_size(), color);
    if (std::optional<platform::TextFormatAlign> align = _defaultFormat.align)
        copy->set_alignment(text::FlxTextAlign::fromOpenFL(align));
    copy->set_borderStyle(borderStyle);
    copy->set_borderColor(borderColor);
    copy->set_borderSize(borderSize);
    copy->set_borderQuality(borderQuality);
    copy->set_text(text);
    return copy;
}

const platform::Dynamic& FlxUIText::set_params(const platform::Dynamic& p) {
    params = p;
    return params;
}

double FlxUIText::set_minimumHeight(double value) {
    minimumHeight = value < 1 ? 1 : value;
    return minimumHeight;
}

}  // namespace flixel::addons::ui
