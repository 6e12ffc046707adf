#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Trace.h"
#include "platform/app/Lib.h"
#include "platform/display/BitmapData.h"
#include "tools/video/FramePattern.h"
#include "video/GlobalVideo.h"
#include "video/MP4Handler.h"
#include "video/WebmPlayer.h"

// The generated test clips (64 x 36, 2 s at 30 frames a second, each picture showing its
// number), the manual clock, captured log lines, and the video statics put back afterwards.
class VideoFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Lib::setManualClock(0);
        platform::setTraceSink([this](const std::string& line) { lines.push_back(line); });
        maxTexture_ = platform::BitmapData::maxTextureSize();
    }
    void TearDown() override {
        platform::setTraceSink({});
        platform::BitmapData::setMaxTextureSize(maxTexture_);
        webm::WebmPlayer::SKIP_STEP_LIMIT = 0;
        GlobalVideo::reset();
        MP4Handler::resetStatics();
        platform::Lib::useRealClock();
    }

    static std::string clip(const std::string& name) {
        const char* data = std::getenv("QVG_TEST_DATA");
        return std::string(data ? data : "tests/data") + "/video/" + name;
    }
    static std::vector<uint8_t> bytesOf(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    bool traced(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    // The frame number a bitmap shows, or -1.
    static int shown(const platform::BitmapData* b) {
        if (!b || b->width() == 0) return -1;
        return videogen::readFrame(b->pixels(), b->width(), b->height(), b->width());
    }
    static bool coloursInPlace(const platform::BitmapData* b) {
        return b && b->width() > 0 &&
               videogen::coloursInPlace(b->pixels(), b->width(), b->height(), b->width());
    }

    std::vector<std::string> lines;

private:
    int32_t maxTexture_ = 0;
};
