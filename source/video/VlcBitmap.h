#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/Bitmap.h"
#include "platform/events/EventDispatcher.h"
#include "platform/geom/Rectangle.h"

namespace platform {
class Stage;
}

namespace vlc {

class LibVlcPlayer;

// A bitmap that shows a video decoded by libvlc. libvlc's threads write pictures into two
// buffers and record events in slots; once per stage frame the bitmap turns the events into
// handler calls (in slot order) and copies the newest picture into its bitmap data, at most once
// every 29 ms. The native player is made when the bitmap reaches the stage.
class VlcBitmap : public platform::Bitmap {
public:
    using Handler = std::function<void()>;

    VlcBitmap();
    ~VlcBitmap() override;

    int32_t videoWidth = 0;
    int32_t videoHeight = 0;
    int32_t repeat = 0;
    double duration = 0;
    double length = 0;
    bool inWindow = false;
    bool initComplete = false;
    bool fullscreen = false;
    bool isDisposed = false;
    bool isPlaying = false;
    bool disposeOnStop = false;
    int32_t time = 0;
    std::unique_ptr<LibVlcPlayer> libvlc;
    int32_t frameSize = 0;
    int32_t oldTime = 0;
    bool flipBuffer = false;
    platform::Rectangle frameRect;
    double screenWidth = 0;
    double screenHeight = 0;

    Handler onVideoReady, onPlay, onStop, onPause, onResume, onSeek, onBuffer, onProgress, onOpening,
        onComplete, onError;

    double get_volume() const { return volume_; }
    double set_volume(double level);

    // The display size asked for (0 when never set); the setters scale the picture to it.
    double get_width() const { return _width.value_or(0); }
    double get_height() const { return _height.value_or(0); }
    double set_width(double value);
    double set_height(double value);

    // A local file path; without one, the current media plays again.
    void play(const std::optional<std::string>& path = std::nullopt);
    void pause();
    void resume();
    void stop();
    void seek(double fraction);
    void setVolume(double level);
    double getVolume() const;
    double getFPS() const;
    int32_t getTime() const;
    // Stops and releases the native player and leaves the frame loop; events change nothing after.
    void dispose();

    // Status handlers (also the slot actions).
    void statusOnOpening();
    void statusOnBuffering();
    void statusOnPlaying();
    void statusOnPaused();
    void statusOnStopped();
    void statusOnEndReached();
    void statusOnTimeChanged(int32_t timeMs);
    void statusOnSeekableChanged(int32_t seekable);
    void statusOnError();

    // The frame loop's two steps, public for tests that drive them.
    void checkFlags();
    void render();

private:
    void init();
    void onAddedToStage();
    void onResize();
    void vLoop();
    void videoInitComplete();
    void applyScale();

    double volume_ = 1.0;
    std::optional<double> _width;
    std::optional<double> _height;
    platform::Stage* loopStage_ = nullptr;
    platform::ListenerId addedId_ = 0;
    platform::ListenerId resizeId_ = 0;
    platform::ListenerId loopId_ = 0;
};

}  // namespace vlc
