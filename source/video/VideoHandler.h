#pragma once

#include <memory>
#include <string>

#include "video/BackgroundVideo.h"

namespace platform {
class Bitmap;
class EventDispatcher;
}  // namespace platform

// A background-video handler over a display-kit stream. No stream is opened in this build: it
// keeps the control set and flags of the WebM handler, and its stream calls do nothing.
class VideoHandler : public BackgroundVideo {
public:
    std::shared_ptr<platform::EventDispatcher> netStream;
    std::shared_ptr<platform::Bitmap> video;
    bool isReady = false;
    bool addOverlay = false;
    std::string vidPath;
    bool ignoreShit = false;
    bool stopped = false;
    bool restarted = false;
    bool played = false;
    bool ended = false;
    bool paused = false;

    void init1();
    void init2() {}
    void source(const std::optional<std::string>& path) override;
    void play() override;
    void restart() override;
    void stop() override;
    void pause() override;
    void resume() override;
    void togglePause() override;
    void clearPause() override;
    void show() override;
    void hide() override;
    void alpha() override;
    void unalpha() override;
    void update(double elapsed) override;
    // Stream status codes.
    void onPlay(const std::string& code);
    void onEnd(const std::string& code);
    void onStop();
    void onRestart();
    void client_onMetaData();
    void netConnection_onNetStatus(const std::string& code);
    void netStream_onAsyncError();

    bool flag(const std::string& name) const override;
};
