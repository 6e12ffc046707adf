#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/addons/ui/FlxUIGroup.h"
#include "engine/addons/ui/FlxUITypedButton.h"
#include "engine/addons/ui/interfaces/IFlxUIClickable.h"
#include "engine/addons/ui/interfaces/IHasParams.h"
#include "platform/Dynamic.h"

namespace flixel::addons::ui {

// A number field with a plus and a minus button. The value stays within [min, max] (min applied
// first, max last), is shown rounded to `decimals` places (or as a percentage), and every change
// the user makes goes out as UI events; a value set from code sends none.
class FlxUINumericStepper : public FlxUIGroup,
                            public interfaces::IFlxUIClickable,
                            public interfaces::IHasParams {
public:
    using Button = FlxUITypedButton<FlxSprite>;
    using ButtonPtr = std::shared_ptr<Button>;

    static constexpr int32_t STACK_VERTICAL = 0;
    static constexpr int32_t STACK_HORIZONTAL = 1;
    static constexpr const char* CLICK_EVENT = "click_numeric_stepper";
    static constexpr const char* EDIT_EVENT = "edit_numeric_stepper";
    static constexpr const char* CHANGE_EVENT = "change_numeric_stepper";

    ButtonPtr button_plus;
    ButtonPtr button_minus;
    interfaces::IFlxUIWidgetPtr text_field;
    double stepSize = 0;

    FlxUINumericStepper(double x = 0, double y = 0, double stepSize = 1, double defaultValue = 0,
                        double min = -999, double max = 999, int32_t decimals = 0,
                        int32_t stack = STACK_HORIZONTAL, interfaces::IFlxUIWidgetPtr textField = nullptr,
                        ButtonPtr buttonPlus = nullptr, ButtonPtr buttonMinus = nullptr,
                        bool isPercent = false);

    double get_value() const { return _value; }
    double set_value(double f);
    double get_min() const { return _min; }
    double set_min(double f);
    double get_max() const { return _max; }
    double set_max(double f);
    int32_t get_decimals() const { return _decimals; }
    int32_t set_decimals(int32_t n);
    bool get_isPercent() const { return _isPercent; }
    bool set_isPercent(bool b);
    int32_t get_stack() const { return _stack; }
    int32_t set_stack(int32_t s);
    const platform::Dynamic& get_params() const override { return _params; }
    const platform::Dynamic& set_params(const platform::Dynamic& p) override { return _params = p; }
    bool get_skipButtonUpdate() const override { return _skipButtonUpdate; }
    bool set_skipButtonUpdate(bool b) override;
    util::FlxColor set_color(util::FlxColor c) override;
    void destroy() override;

    // f rounded half up to `digits` places, in "%.15g"; a value too large to round is shown as
    // it is.
    static std::string decimalize(double f, int32_t digits);

    void _onPlus();
    void _onMinus();
    void _onInputTextEvent(const std::string& text, const std::string& action);
    void _doCallback(const char* event);

private:
    double _value = 0;
    double _min = -999;
    double _max = 999;
    int32_t _decimals = 0;
    int32_t _stack = STACK_HORIZONTAL;
    bool _isPercent = false;
    bool _skipButtonUpdate = false;
    platform::Dynamic _params;
};

using FlxUINumericStepperPtr = std::shared_ptr<FlxUINumericStepper>;

}  // namespace flixel::addons::ui
