#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/addons/ui/FlxUIState.h"

class Controls;

// The base of the game's screens: turns the song clock into step and beat counts every frame and
// calls stepHit and beatHit when the step moves on, cycles the frame-rate counter's colour when
// the player asks for it and keeps the stage frame rate at the saved cap.
class MusicBeatState : public flixel::addons::ui::FlxUIState {
public:
    int32_t curStep = 0;
    int32_t curBeat = 0;
    // The colours the frame-rate counter cycles through.
    std::array<uint32_t, 7> array{0xFF9400D3, 0xFF4B0082, 0xFF0000FF, 0xFF00FF00,
                                  0xFFFFFF00, 0xFFFF7F00, 0xFFFF0000};
    int32_t skippedFrames = 0;
    // Next rainbow colour; shared by every screen.
    static int32_t currentColor;

    explicit MusicBeatState(flixel::addons::transition::TransitionDataPtr transIn = nullptr,
                            flixel::addons::transition::TransitionDataPtr transOut = nullptr);

    std::shared_ptr<Controls> get_controls() const;

    void update(double elapsed) override;
    void create() override;
    // Calls beatHit on every fourth step; screens that override it call this one.
    virtual void stepHit();
    virtual void beatHit();

    void updateCurStep();
    void updateBeat();
    // Opens the address in the browser; an address without "http://" or "https://" gets "http://".
    // Static, so screens on the substate base share it.
    static void fancyOpenURL(const std::string& schmancy);
};
