#pragma once

// A 1280 x 720 game for the benchmarks on the shipped content, on the manual clock: without a
// GL window the draw pass builds the cameras' draw lists only; with one (--gl) each frame's
// stage is also rendered on an offscreen GL context. A display frame is the sound mixed for
// it (the audio thread's work, kept out of the frame's times) and then the frame itself.

#include <time.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "ShippedContent.h"
#include "engine/core/FlxGame.h"
#include "platform/Trace.h"
#include "platform/app/HeadlessStage.h"
#include "platform/app/Lib.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/media/AudioMixer.h"

struct BenchGame {
    std::unique_ptr<platform::HeadlessStage> headless;
    std::shared_ptr<platform::Stage> ownStage;
    platform::Stage* stage = nullptr;
    std::shared_ptr<flixel::FlxGame> game;

    // Wall and main-thread CPU time of a frame, in milliseconds.
    struct Time {
        double wall, cpu;
    };

    BenchGame(bool gl, const std::string& level) {
        if (gl) {
            headless = std::make_unique<platform::HeadlessStage>(1280, 720);
            stage = &headless->stage();
        } else {
            ownStage = std::make_shared<platform::Stage>(1280, 720);
            stage = ownStage.get();
        }
        platform::setTraceSink([](const std::string&) {});
        platform::Lib::setManualClock(0);
        platform::AudioMixer::useManualLoopback(44100);
        stage->addChild(platform::Lib::current());
        game = std::make_shared<flixel::FlxGame>(1280, 720, nullptr, 1.0, 60, 60, true);
        platform::Lib::current()->addChild(game);
        frame();
        loadShippedContent(level);
    }
    ~BenchGame() { platform::Lib::current()->removeChild(game); }

    // The sound of one 1/60 s frame.
    void mix() {
        platform::AudioMixer::render(735);
        platform::AudioMixer::update();
    }
    // The frame itself: the clock advanced, the update and draw, and the render with --gl.
    Time step() {
        platform::Lib::advanceClock(17);
        const auto start = std::chrono::steady_clock::now();
        const double cpu = threadCpuMs();
        game->onEnterFrame();
        if (headless) stage->render();
        return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
                threadCpuMs() - cpu};
    }
    Time frame() {
        mix();
        return step();
    }
    void key(uint32_t code, bool down) {
        platform::KeyboardEvent e(down ? platform::KeyboardEvent::KEY_DOWN : platform::KeyboardEvent::KEY_UP,
                                  true, false, 0, code);
        stage->dispatchEvent(e);
    }

    static double threadCpuMs() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
    }
};
