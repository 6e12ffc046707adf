#include "menus/PlaceholderState.h"

#include "engine/core/FlxG.h"
#include "engine/text/FlxText.h"
#include "input/Controls.h"
#include "menus/MainMenuState.h"
#include "platform/Trace.h"

using flixel::FlxG;

PlaceholderState::PlaceholderState(std::string target_, Screen onward_, std::string onwardName_)
    : target(std::move(target_)), onward(std::move(onward_)), onwardName(std::move(onwardName_)) {}

void PlaceholderState::create() {
    TRACE("Not built yet: " + target);
    std::string text = target + "\n\nnot built yet\n\nBACK returns";
    if (onward) text += "\nACCEPT opens " + onwardName;
    label = std::make_shared<flixel::text::FlxText>(0, 0, FlxG::width, text, 32);
    label->setFormat(std::string("VCR OSD Mono"), 32, flixel::util::FlxColor(0xFFFFFFFFu),
                     std::string("center"));
    label->screenCenter();
    add(label);
    MusicBeatState::create();
}

void PlaceholderState::update(double elapsed) {
    MusicBeatState::update(elapsed);
    auto controls = get_controls();
    if (!_leaving && controls && controls->get_BACK()) {
        _leaving = true;
        FlxG::switchState(std::make_shared<MainMenuState>());
    } else if (!_leaving && onward && controls && controls->get_ACCEPT()) {
        _leaving = true;
        FlxG::switchState(onward());
    }
}
