#pragma once

#include <memory>

#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/core/FlxObject.h"
#include "engine/ui/FlxBar.h"
#include "engine/ui/FlxTypedButton.h"

// Two screens of the engine demo that switch through transitions: the first leaves with a fade,
// the second with a sweep of tiles. Each shows a bar following a moving value and a button whose
// flickering label switches to the other screen when clicked; Escape goes back to the camera demo.
class TransitionDemoState : public flixel::addons::transition::FlxTransitionableState {
public:
    explicit TransitionDemoState(int screen = 0);
    void create() override;
    void update(double elapsed) override;
    int get_screen() const { return _screen; }
    const std::shared_ptr<flixel::ui::FlxBar>& get_bar() const { return _bar; }

private:
    int _screen = 0;
    double _time = 0;
    std::shared_ptr<flixel::FlxObject> _meter;  // its health is the value the bar follows
    std::shared_ptr<flixel::ui::FlxBar> _bar;
    std::shared_ptr<flixel::ui::FlxTypedButtonBase> _button;
};
