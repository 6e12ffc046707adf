#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/system/frontEnds/InputFrontEnd.h"
#include "engine/util/FlxSave.h"
#include "input/PlayerSettings.h"
#include "platform/Trace.h"
#include "tests/engine/input/actions/ActionFixture.h"

// A running game with scripted keys and controllers, an unbound save slot of the test's own (so
// nothing reaches the disk) and captured log lines. Players are reset before and after.
class ControlsFixture : public ActionFixture {
protected:
    void SetUp() override {
        if (flixel::FlxG::inputs) flixel::FlxG::inputs->list.clear();
        ActionFixture::SetUp();
        savedSlot = flixel::FlxG::save;
        flixel::FlxG::save = std::make_shared<flixel::util::FlxSave>();
        flixel::FlxG::save->data = platform::Dynamic::record();
        PlayerSettings::reset();
        platform::setTraceSink(
            [this](const std::string& line) { log.push_back(line.substr(line.find(": ") + 2)); });
    }
    void TearDown() override {
        platform::setTraceSink(nullptr);
        PlayerSettings::reset();
        flixel::FlxG::save = savedSlot;
        ActionFixture::TearDown();
        if (flixel::FlxG::inputs) flixel::FlxG::inputs->list.clear();
    }

    const platform::Dynamic& data() const { return flixel::FlxG::save->data; }
    // Key codes (or button ids) of an action's inputs, in order.
    static std::vector<int32_t> codes(const Controls::ActionPtr& action) {
        std::vector<int32_t> out;
        for (const auto& input : *action->inputs) out.push_back(input->inputID);
        return out;
    }
    static std::vector<int32_t> triggers(const Controls::ActionPtr& action) {
        std::vector<int32_t> out;
        for (const auto& input : *action->inputs) out.push_back(input->trigger);
        return out;
    }
    // A set with no bindings at all.
    static std::shared_ptr<Controls> bare(const std::string& name = "bare") {
        auto c = std::make_shared<Controls>(name);
        c->removeKeyboard();
        c->removeGamepad();
        c->gamepadsAdded.clear();
        return c;
    }

    std::shared_ptr<flixel::util::FlxSave> savedSlot;
    std::vector<std::string> log;
};
