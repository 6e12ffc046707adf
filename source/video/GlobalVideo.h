#pragma once

#include <cstdint>
#include <memory>
#include <optional>

class BackgroundVideo;
class VideoHandler;
class WebmHandler;

// The current song's background-video handler, the two alpha levels the WebM handler dims and
// restores its picture with, and the letterbox of the game area inside the stage.
class GlobalVideo {
public:
    static std::shared_ptr<VideoHandler> video;
    static std::shared_ptr<WebmHandler> webm;
    static bool isWebm;
    static bool isAndroid;
    static double daAlpha1;
    static double daAlpha2;

    static void setVid(std::shared_ptr<VideoHandler> vid);
    static std::shared_ptr<VideoHandler> getVid();
    static void setWebm(std::shared_ptr<WebmHandler> vid);
    static std::shared_ptr<WebmHandler> getWebm();
    // webm when isWebm, else video; null when neither was registered.
    static BackgroundVideo* get();

    // One component of the letterbox rectangle (0 x, 1 y, 2 width, 3 height) of the stage;
    // nothing for another index.
    static std::optional<double> calc(int32_t ind);
    // The same for a stage of W x H pixels.
    static std::optional<double> calcFor(int32_t ind, int32_t stageWidth, int32_t stageHeight);

    static void reset();
};
