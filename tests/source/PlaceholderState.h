#pragma once

// A stand-in screen for tests: names a screen, logs that name once, and BACK returns to the main
// menu. It may also offer, on ACCEPT, an onward screen (named in its text), after a cutscene when
// one is named.

#include <functional>
#include <memory>
#include <string>

#include "content/Paths.h"
#include "engine/core/FlxG.h"
#include "engine/text/FlxText.h"
#include "input/Controls.h"
#include "menus/MainMenuState.h"
#include "platform/Trace.h"
#include "song/MusicBeatState.h"
#include "video/MP4Handler.h"

class PlaceholderState : public MusicBeatState {
public:
    using Screen = std::function<std::shared_ptr<flixel::FlxState>()>;

    explicit PlaceholderState(std::string target_, Screen onward_ = nullptr, std::string onwardName_ = "",
                              std::string cutscene_ = "")
        : target(std::move(target_)),
          onward(std::move(onward_)),
          onwardName(std::move(onwardName_)),
          cutscene(std::move(cutscene_)) {}

    void create() override {
        TRACE("Not built yet: " + target);
        std::string text = target + "\n\nnot built yet\n\nBACK returns";
        if (onward) text += "\nACCEPT opens " + onwardName;
        label = std::make_shared<flixel::text::FlxText>(0, 0, flixel::FlxG::width, text, 32);
        label->setFormat(std::string("VCR OSD Mono"), 32, flixel::util::FlxColor(0xFFFFFFFFu),
                         std::string("center"));
        label->screenCenter();
        add(label);
        MusicBeatState::create();
    }

    void update(double elapsed) override {
        MusicBeatState::update(elapsed);
        auto controls = get_controls();
        if (!_leaving && controls && controls->get_BACK()) {
            _leaving = true;
            flixel::FlxG::switchState(std::make_shared<MainMenuState>());
        } else if (!_leaving && onward && controls && controls->get_ACCEPT()) {
            _leaving = true;
            if (cutscene.empty()) {
                flixel::FlxG::switchState(onward());
            } else {
                _video = std::make_unique<MP4Handler>();
                _video->playMP4(Paths::video(cutscene), onward());
            }
        }
    }

    const std::string target;
    const Screen onward;
    const std::string onwardName;
    // The video played on ACCEPT before the onward screen (a key under "videos/"), or empty.
    const std::string cutscene;
    std::shared_ptr<flixel::text::FlxText> label;

private:
    bool _leaving = false;
    std::unique_ptr<MP4Handler> _video;
};
