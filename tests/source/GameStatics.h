#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FlxG.h"
#include "engine/graphics/DecodedPictures.h"
#include "engine/util/FlxSave.h"
#include "platform/Dynamic.h"
#include "platform/Trace.h"
#include "play/PlayState.h"
#include "play/SongPreload.h"
#include "scoring/Highscore.h"
#include "song/Conductor.h"
#include "video/GlobalVideo.h"
#include "video/MP4Handler.h"
#include "video/WebmPlayer.h"

// Gives each test fresh game statics, an empty save record and captured trace lines, and puts
// everything back afterwards.
class GameStaticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayState::resetStatics();
        Conductor::reset();
        Highscore::reset();
        resetVideo();
        savedData_ = flixel::FlxG::save->data;
        flixel::FlxG::save->data = platform::Dynamic::record();
        platform::setTraceSink([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override {
        // A song chosen in a menu decodes its pictures in the background: nothing outlives the test.
        SongPreload::cancel();
        flixel::graphics::DecodedPictures::waitForBackground();
        platform::setTraceSink({});
        flixel::FlxG::save->data = savedData_;
        PlayState::resetStatics();
        Conductor::reset();
        Highscore::reset();
        resetVideo();
    }

    static void resetVideo() {
        GlobalVideo::reset();
        MP4Handler::resetStatics();
        webm::WebmPlayer::SKIP_STEP_LIMIT = 0;
    }

    static void setSaved(const std::string& key, platform::Dynamic value) {
        flixel::FlxG::save->data.set(key, std::move(value));
    }
    bool traced(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> lines;

private:
    platform::Dynamic savedData_;
};
