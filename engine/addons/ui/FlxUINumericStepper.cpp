/*
 * Keeps one number, shows it in a text field and lets two buttons step it up or down. Button
 * releases and typed text arrive through handlers that capture this; they go through set_value,
 * which clamps the number and rewrites the field, and then out as UI events through _doCallback.
 * The setters for decimals and percent run set_value again with the same number just to redraw the
 * text. The handlers hold a raw pointer to the stepper, so destroy() has to detach them before the
 * parts are let go.
 */
#include "engine/addons/ui/FlxUINumericStepper.h"

#include <cmath>

#include "engine/addons/ui/FlxUI.h"
#include "engine/addons/ui/FlxUIInputText.h"
#include "engine/util/FlxStringUtil.h"
#include "platform/Number.h"

namespace flixel::addons::ui {

namespace {

FlxUINumericStepper::ButtonPtr makeButton(int32_t size, const std::string& mark) {
    auto button = std::make_shared<FlxUINumericStepper::Button>(0, 0);
    FlxUINumericStepper::Button::Slice9List slices;
    slices.push_back(*util::FlxStringUtil::toIntArray("2,2,15,15"));
    button->loadGraphicSlice9(std::vector<std::string>{"flixel/flixel-ui/img/button_thin.png"}, size, size,
                              slices, 0, -1, false, 18, 18);
    button->set_label(std::make_shared<FlxSprite>(0, 0, graphics::FlxGraphicAsset(mark)));
    return button;
}

}  // namespace

FlxUINumericStepper::FlxUINumericStepper(double x_, double y_, double stepSize_, double defaultValue,
                                         double min, double max, int32_t decimals, int32_t stack,
                                         interfaces::IFlxUIWidgetPtr textField, ButtonPtr buttonPlus,
                                         ButtonPtr buttonMinus, bool isPercent)
    : FlxUIGroup(x_, y_) {
    if (!textField) textField = std::make_shared<FlxUIInputText>(0, 0, 25);
    auto fieldSprite = interfaces::asSprite(textField);
    fieldSprite->set_x(0);
    fieldSprite->set_y(0);
    text_field = textField;
    if (auto t = std::dynamic_pointer_cast<text::FlxText>(fieldSprite))
        t->set_text(platform::formatFloat(defaultValue));
    if (auto input = std::dynamic_pointer_cast<FlxUIInputText>(textField)) {
        input->set_lines(1);
        input->callback = [this](const std::string& t, const std::string& a) { _onInputTextEvent(t, a); };
        // The parts are kept from broadcasting for themselves; the stepper sends its own events
        // once the value has been clamped.
        input->broadcastToFlxUI = false;
    }

    stepSize = stepSize_;
    set_decimals(decimals);
    // The default goes in after both bounds because set_min still clamps against the initial
    // maximum. With min 2000, max 3000 and default 2500, set_min leaves 999, set_max keeps it, and
    // set_value then stores 2500.
    set_min(min);
    set_max(max);
    set_value(defaultValue);
    set_isPercent(isPercent);

    // Default buttons take their first size from the field's height, and set_stack below fits them
    // to the layout. A field 14 high gives 15 here, then 16 side by side or 8 stacked.
    const int32_t s0 = platform::toInt32(fieldSprite->get_height()) + 1;
    if (!buttonPlus) buttonPlus = makeButton(s0, "flixel/flixel-ui/img/plus_mark.png");
    if (!buttonMinus) buttonMinus = makeButton(s0, "flixel/flixel-ui/img/minus_mark.png");
    button_plus = buttonPlus;
    button_minus = buttonMinus;

    add(fieldSprite);
    add(button_plus);
    add(button_minus);

    button_plus->onUp->callback = [this] { _onPlus(); };
    button_minus->onUp->callback = [this] { _onMinus(); };
    button_plus->broadcastToFlxUI = false;
    button_minus->broadcastToFlxUI = false;

    // Comes last because set_stack returns early until the field and both buttons exist.
    set_stack(stack);
}

std::string FlxUINumericStepper::decimalize(double f, int32_t digits) {
    const double c = std::pow(10.0, digits);
    const double scaled = std::floor(f * c + 0.5);
    // The rounded count is held in 64 bits; beyond that (or for NaN) the value shows unrounded.
    if (!(std::fabs(scaled) < 9.2e18)) return platform::formatFloat(f);
    const int64_t n = static_cast<int64_t>(scaled);
    return platform::formatFloat(static_cast<double>(n) / c);
}

double FlxUINumericStepper::set_value(double f) {
    // Not a number (a step, value or bound that was none) keeps the value it had: it stays in range.
    if (!std::isnan(f))
        _value = f;
    else if (std::isnan(_value))
        _value = !std::isnan(_min) ? _min : 0;
    // The order decides what crossed bounds do: with min 10 and max 5 the result is 5.
    if (_min > _value) _value = _min;
    if (_value > _max) _value = _max;
    if (auto t = std::dynamic_pointer_cast<text::FlxText>(interfaces::asSprite(text_field))) {
        // The stored value stays a fraction, and the decimals apply to the percentage: 0.256 with
        // no decimals shows as 26%.
        t->set_text(_isPercent ? decimalize(_value * 100, _decimals) + "%" : decimalize(_value, _decimals));
    }
    return _value;
}

double FlxUINumericStepper::set_min(double f) {
    if (std::isnan(f)) return _min;  // a bound that is no number leaves the bound as it was
    _min = f;
    if (_min > _value) set_value(_min);
    return _min;
}

double FlxUINumericStepper::set_max(double f) {
    if (std::isnan(f)) return _max;
    _max = f;
    if (_value > _max) set_value(_max);
    return _max;
}

int32_t FlxUINumericStepper::set_decimals(int32_t n) {
    // A negative count becomes 0. Rounding touches the text alone; the stored value keeps its full
    // precision.
    _decimals = n < 0 ? 0 : n;
    set_value(_value);
    return _decimals;
}

bool FlxUINumericStepper::set_isPercent(bool b) {
    _isPercent = b;
    set_value(_value);
    return _isPercent;
}

int32_t FlxUINumericStepper::set_stack(int32_t s) {
    // The choice is stored even when a part is missing. A value other than the two constants
    // leaves the buttons where they are.
    _stack = s;
    auto field = interfaces::asSprite(text_field);
    if (!field || !button_plus || !button_minus) return _stack;
    const double off = std::dynamic_pointer_cast<FlxUIInputText>(text_field) ? 1 : 0;
    const double fx = field->x, fy = field->y, fw = field->get_width(), fh = field->get_height();
    if (s == STACK_HORIZONTAL || s == STACK_VERTICAL) {
        // With an input field 14 high at y 0, off is 1. Side by side, the buttons are 16 high and
        // start at -1, one pixel beyond the field at both ends. Stacked, they are 8 high: plus
        // covers -1 to 7 and minus 7 to 15, so they meet without a gap.
        const int32_t b = s == STACK_HORIZONTAL ? platform::toInt32(fh) + 2 : platform::toInt32(fh / 2) + 1;
        for (const auto& button : {button_plus, button_minus})
            if (button->get_height() != b) button->resize(b, b);
        button_plus->set_x(fx + fw + off);
        button_plus->set_y(fy - off);
        if (s == STACK_HORIZONTAL) {
            button_minus->set_x(button_plus->x + button_plus->get_width());
            button_minus->set_y(button_plus->y);
        } else {
            button_minus->set_x(fx + fw + off);
            button_minus->set_y(fy + off + fh - button_minus->get_height());
        }
    }
    return _stack;
}

bool FlxUINumericStepper::set_skipButtonUpdate(bool b) {
    _skipButtonUpdate = b;
    if (button_plus) button_plus->set_skipButtonUpdate(b);
    if (button_minus) button_minus->set_skipButtonUpdate(b);
    return b;
}

util::FlxColor FlxUINumericStepper::set_color(util::FlxColor c) {
    color = c;
    if (button_plus) button_plus->set_color(c);
    if (button_minus) button_minus->set_color(c);
    // An input field takes the colour as its background; another kind of field is coloured as a
    // sprite.
    if (auto input = std::dynamic_pointer_cast<FlxInputText>(text_field))
        input->set_backgroundColor(c);
    else if (auto sprite = interfaces::asSprite(text_field))
        sprite->set_color(c);
    return c;
}

void FlxUINumericStepper::_onPlus() {
    // At the maximum the sum is clamped back, yet both events still go out, the click before the
    // change.
    set_value(_value + stepSize);
    _doCallback(CLICK_EVENT);
    _doCallback(CHANGE_EVENT);
}

void FlxUINumericStepper::_onMinus() {
    set_value(_value - stepSize);
    _doCallback(CLICK_EVENT);
    _doCallback(CHANGE_EVENT);
}

void FlxUINumericStepper::_onInputTextEvent(const std::string& typed, const std::string&) {
    // A cleared field counts as the minimum, which is -999 with the default bounds.
    const std::string text = typed.empty() ? platform::formatFloat(_min) : typed;
    size_t points = 0;
    for (char ch : text) points += ch == '.';
    // "12." is on its way to a number: leave it alone until more comes.
    if (points == 1 && text.back() == '.') return;
    const double read = platform::parseFloat(text);
    if (std::isnan(read)) {
        // Nothing that reads as a number: keep the value and show it again.
        set_value(_value);
        return;
    }
    // This writes back into the field, so typing 1000 with a maximum of 999 shows 999 at once, and
    // both events carry 999.
    set_value(read);
    _doCallback(EDIT_EVENT);
    _doCallback(CHANGE_EVENT);
}

void FlxUINumericStepper::_doCallback(const char* event) {
    if (broadcastToFlxUI) FlxUI::event(event, this, platform::Dynamic(_value), _params);
}

void FlxUINumericStepper::destroy() {
    // The handlers point back here; members may outlive this call in someone else's hands.
    if (button_plus && button_plus->onUp) button_plus->onUp->callback = nullptr;
    // On a second call the pointers are already null and these steps do nothing.
    if (button_minus && button_minus->onUp) button_minus->onUp->callback = nullptr;
    if (auto input = std::dynamic_pointer_cast<FlxInputText>(text_field)) input->callback = nullptr;
    FlxUIGroup::destroy();
    button_plus = nullptr;
    button_minus = nullptr;
    text_field = nullptr;
}

}  // namespace flixel::addons::ui
