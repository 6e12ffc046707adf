#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/tweens/FlxTween.h"
#include "engine/tweens/FlxTweenManager.h"
#include "engine/tweens/misc/NumTween.h"
#include "platform/Error.h"

// A fresh manager per test, installed as the global one so the static entry points use it.
class TweenTest : public ::testing::Test {
protected:
    using FlxTween = flixel::tweens::FlxTween;
    using TweenOptions = flixel::tweens::TweenOptions;

    void SetUp() override {
        manager = std::make_shared<flixel::tweens::FlxTweenManager>();
        FlxTween::globalManager = manager;
    }
    void TearDown() override {
        manager->clear();
        manager->destroy();
        FlxTween::globalManager = nullptr;
    }

    // A number tween that only counts (no target).
    std::shared_ptr<flixel::tweens::misc::NumTween> numTween(double duration, TweenOptions options = {}) {
        return manager->num(0, 1, duration, std::move(options));
    }

    // Runs the manager for `steps` steps of `dt` seconds.
    void step(double dt, int steps = 1) {
        for (int i = 0; i < steps; ++i) manager->update(dt);
    }

    std::shared_ptr<flixel::tweens::FlxTweenManager> manager;
};

// The message of the error f raises; empty when it raises none.
inline std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const platform::Error& e) {
        return e.what();
    }
    return "";
}
