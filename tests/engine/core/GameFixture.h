/*
 * Lets a test start a game, step it by hand and read which callbacks its states received. start
 * builds the game around a first state and puts it on the root clip, frame then moves time on and
 * runs the game's frame handler, and current gives the active state. start must come before frame,
 * which uses the game without a null check.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/core/FlxState.h"
#include "platform/app/Lib.h"
#include "platform/display/Stage.h"

// A game on a window-less stage, driven by the manual clock: frame(ms) moves the clock and runs
// one display frame.
class RecordingState : public flixel::FlxState {
public:
    // A null log leaves just the counters. The log is not owned, so it must outlive the state,
    // including its destroy call.
    explicit RecordingState(std::string name = "state", std::vector<std::string>* log = nullptr)
        : name(std::move(name)), log(log) {}
    void create() override {
        created++;
        if (log) log->push_back("create " + name);
    }
    void update(double elapsed) override {
        updates++;
        lastElapsed = elapsed;
        if (log) log->push_back("update " + name);
        flixel::FlxState::update(elapsed);
    }
    void draw() override {
        draws++;
        flixel::FlxState::draw();
    }
    void destroy() override {
        destroyed++;
        if (log) log->push_back("destroy " + name);
        flixel::FlxState::destroy();
    }
    std::string name;
    std::vector<std::string>* log;
    int created = 0;
    int updates = 0;
    int draws = 0;
    int destroyed = 0;
    // -1 marks a state that was never updated, since 0 can be a real elapsed time.
    double lastElapsed = -1;
};

struct GameFixture {
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1280, 720);
    std::shared_ptr<flixel::FlxGame> game;
    std::shared_ptr<RecordingState> first;

    GameFixture() {
        platform::Lib::setManualClock(0);
        stage->addChild(platform::Lib::current());
    }
    ~GameFixture() {
        // The root clip is reached through Lib, not owned here, so the game must be taken off it.
        if (game) platform::Lib::current()->removeChild(game);
    }

    // Starts a game whose first state is `state` (a fresh RecordingState when null).
    flixel::FlxGame& start(int32_t updateRate = 60, int32_t drawRate = 60,
                           std::shared_ptr<RecordingState> state = nullptr) {
        first = state ? state : std::make_shared<RecordingState>("first");
        auto initial = first;
        // Copied into the factory, which keeps its own flag between calls: the first call returns
        // the prepared state, later ones a new state named "again" without a log.
        bool used = false;
        game = std::make_shared<flixel::FlxGame>(
            1280, 720,
            [initial, used]() mutable -> std::shared_ptr<flixel::FlxState> {
                if (!used) {
                    used = true;
                    return initial;
                }
                return std::make_shared<RecordingState>("again");
            },
            1.0, updateRate, drawRate, true);
        platform::Lib::current()->addChild(game);
        return *game;
    }

    void frame(int32_t ms) {
        platform::Lib::advanceClock(ms);
        game->onEnterFrame();
    }

    // Null when the active state is not a RecordingState.
    std::shared_ptr<RecordingState> current() const {
        return std::dynamic_pointer_cast<RecordingState>(flixel::FlxG::get_state());
    }
};
