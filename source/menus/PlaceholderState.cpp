/*
 * Shows a text naming the target screen and waits for one of two keys. BACK switches to the main
 * menu; ACCEPT works only when an onward maker was given, and goes there directly or through a
 * video.
 */
#include "menus/PlaceholderState.h"

#include "content/Paths.h"
#include "engine/core/FlxG.h"
#include "engine/text/FlxText.h"
#include "input/Controls.h"
#include "menus/MainMenuState.h"
#include "platform/Trace.h"
#include "video/MP4Handler.h"

using flixel::FlxG;

PlaceholderState::PlaceholderState(std::string target_, Screen onward_, std::string onwardName_,
                                   std::string cutscene_)
    : target(std::move(target_)),
      onward(std::move(onward_)),
      onwardName(std::move(onwardName_)),
      cutscene(std::move(cutscene_)) {}

// Defined here because the header only forward-declares MP4Handler, and destroying the unique_ptr
// needs the complete type.
PlaceholderState::~PlaceholderState() = default;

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
    // BACK is tested first and wins when both keys arrive in one frame; _leaving lets only one
    // switch start.
    if (!_leaving && controls && controls->get_BACK()) {
        _leaving = true;
        FlxG::switchState(std::make_shared<MainMenuState>());
    } else if (!_leaving && onward && controls && controls->get_ACCEPT()) {
        _leaving = true;
        if (cutscene.empty()) {
            FlxG::switchState(onward());
        } else {
            // The handler is a member so that it outlives this call. onward() builds the next
            // screen now, before the video ends.
            _video = std::make_unique<MP4Handler>();
            _video->playMP4(Paths::video(cutscene), onward());
        }
    }
}
