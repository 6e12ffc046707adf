#pragma once

#include <memory>
#include <string>

#include "video/BackgroundVideo.h"

namespace webm {
class WebmIo;
class WebmPlayer;
}  // namespace webm

// A song's background video: one silent WebM player, its file, and the player's events recorded
// as flags the screens poll. A file that cannot be opened leaves no video (with a log line).
class WebmHandler : public BackgroundVideo {
public:
    WebmHandler();
    ~WebmHandler() override;

    std::shared_ptr<webm::WebmPlayer> webm;
    std::string vidPath;
    std::shared_ptr<webm::WebmIo> io;
    bool initialized = false;
    bool stopped = false;
    bool restarted = false;
    bool played = false;
    bool ended = false;
    bool paused = false;

    void source(const std::optional<std::string>& vPath) override;
    void makePlayer();
    void updatePlayer() override;
    void play() override;
    void stop() override;
    void restart() override;
    void update(double elapsed) override;
    void pause() override;
    void resume() override;
    void togglePause() override;
    void clearPause() override;
    void onStop();
    void onRestart();
    void onPlay();
    void onEnd();
    void alpha() override;
    void unalpha() override;
    void hide() override;
    void show() override;

    bool flag(const std::string& name) const override;

private:
    // The byte source of vidPath (through the content resolver), or null with a log line.
    std::shared_ptr<webm::WebmIo> openSource() const;
};
