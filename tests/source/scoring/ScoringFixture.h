#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/util/FlxSave.h"
#include "platform/Dynamic.h"
#include "platform/Trace.h"
#include "scoring/SongState.h"

// Scoring needs no song screen: each test gets a song state of its own (over the chart below), an
// empty save record and captured trace lines, and the save is put back afterwards.
class ScoringTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedData_ = flixel::FlxG::save->data;
        flixel::FlxG::save->data = platform::Dynamic::record();
        platform::setTraceSink([this](const std::string& line) { lines.push_back(line); });
        state.chart = &chart;
    }
    void TearDown() override {
        platform::setTraceSink({});
        flixel::FlxG::save->data = savedData_;
    }

    static void setSaved(const std::string& key, platform::Dynamic value) {
        flixel::FlxG::save->data.set(key, std::move(value));
    }
    bool traced(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    platform::Dynamic chart;
    SongState state;
    std::vector<std::string> lines;

private:
    platform::Dynamic savedData_;
};
