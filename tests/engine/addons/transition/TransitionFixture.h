/*
 * Gives the transition tests a running game whose time moves only when a test says so. SetUp puts
 * the clock under manual control and makes sure there is a stage, start builds the game and runs
 * its first frame, and frame then moves clock and game on together. A test has to call start
 * before frame, since frame works on the game that start builds.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/addons/transition/FlxTransitionableState.h"
#include "engine/addons/transition/Transition.h"
#include "engine/core/FlxG.h"
#include "engine/core/FlxGame.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/Trace.h"
#include "platform/app/Lib.h"
#include "platform/display/Stage.h"

// A transitionable screen that logs its life and runs a build step in create.
class TransState : public flixel::addons::transition::FlxTransitionableState {
public:
    using Data = flixel::addons::transition::TransitionDataPtr;
    TransState(std::string name, Data in = nullptr, Data out = nullptr)
        : FlxTransitionableState(std::move(in), std::move(out)), name(std::move(name)) {}
    void create() override {
        // build runs before the base's create, so whatever it adds is there before the base starts
        // its work.
        if (build) build(*this);
        FlxTransitionableState::create();
    }
    std::string name;
    std::function<void(TransState&)> build;
};

// A game of the given size on a window-less stage (or the headless window's), stepped at 50
// steps per second with 20 ms frames; defaults and skip flags are reset around each test.
class TransitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        flixel::addons::transition::FlxTransitionableState::resetDefaults();
        platform::Lib::setManualClock(0);
        // A stage is made only when the root has none, and TearDown takes away only the stage made
        // here.
        if (!platform::Lib::current()->get_stage()) {
            stage = std::make_shared<platform::Stage>(1280, 720);
            stage->addChild(platform::Lib::current());
        }
    }
    void TearDown() override {
        if (game) platform::Lib::current()->removeChild(game);
        game = nullptr;
        if (stage) stage->removeChild(platform::Lib::current());
        flixel::addons::transition::FlxTransitionableState::resetDefaults();
        // The sink holds a pointer to this fixture, so it must go before the fixture does.
        platform::setTraceSink(nullptr);
    }
    void start(std::shared_ptr<flixel::FlxState> first, int w = 1280, int h = 720) {
        game = std::make_shared<flixel::FlxGame>(
            w, h, [first] { return first; }, 1.0, 50, 50, true);
        platform::Lib::current()->addChild(game);
        // The screen has been created by the time start returns, and tests count this frame's 20
        // ms.
        frame();
    }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // The clock moves first, so the frame sees 20 ms gone by, one step at 50 a second.
            platform::Lib::advanceClock(20);
            game->onEnterFrame();
        }
    }
    std::shared_ptr<flixel::FlxState> current() const { return flixel::FlxG::get_state(); }
    std::shared_ptr<flixel::addons::transition::Transition> openTransition() const {
        auto s = current();
        return s ? std::dynamic_pointer_cast<flixel::addons::transition::Transition>(s->subState) : nullptr;
    }
    void captureTrace() {
        platform::setTraceSink([this](const std::string& line) { traces.push_back(line); });
    }

    std::shared_ptr<platform::Stage> stage;
    std::shared_ptr<flixel::FlxGame> game;
    std::vector<std::string> traces;
};
