#pragma once

// A 1280 x 720 game for the benchmarks on the shipped content, on the manual clock: without a
// GL window the draw pass builds the cameras' draw lists only; with one (--gl) each frame's
// stage is also rendered on an offscreen GL context. A display frame is the sound mixed for
// it (the audio thread's work, kept out of the frame's times) and then the frame itself.

#include <time.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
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

    // Display frames per second; the game updates and draws at the same rate.
    int fps = 60;

    BenchGame(bool gl, const std::string& level, int framesPerSecond = 60) : fps(framesPerSecond) {
        if (gl) {
            headless = std::make_unique<platform::HeadlessStage>(1280, 720);
            stage = &headless->stage();
        } else {
            ownStage = std::make_shared<platform::Stage>(1280, 720);
            stage = ownStage.get();
        }
        // The game's log is quiet, except a missing asset: printed, for the check to fail the run.
        platform::setTraceSink([](const std::string& line) {
            if (line.find("Missing asset") != std::string::npos) std::fprintf(stderr, "%s\n", line.c_str());
        });
        platform::Lib::setManualClock(0);
        platform::AudioMixer::useManualLoopback(44100);
        stage->addChild(platform::Lib::current());
        game = std::make_shared<flixel::FlxGame>(1280, 720, nullptr, 1.0, fps, fps, true);
        platform::Lib::current()->addChild(game);
        frame();
        loadShippedContent(level);
    }
    ~BenchGame() { platform::Lib::current()->removeChild(game); }

    // The sound of one frame (735 samples at 60 fps).
    void mix() {
        const int64_t samples = ++mixed * 44100 / fps - mixedSamples;
        mixedSamples += samples;
        platform::AudioMixer::render(static_cast<int>(samples));
        platform::AudioMixer::update();
    }
    // The frame itself: the clock advanced, the update and draw, and the render with --gl.
    Time step() {
        // 17 ms at 60 fps, as the game's frames come; whole milliseconds that add up at other rates.
        const int32_t ms = fps == 60 ? 17 : static_cast<int32_t>(++stepped * 1000 / fps - steppedMs);
        steppedMs += ms;
        platform::Lib::advanceClock(ms);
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

    int64_t mixed = 0, mixedSamples = 0, stepped = 0, steppedMs = 0;

    static double threadCpuMs() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
    }
};
