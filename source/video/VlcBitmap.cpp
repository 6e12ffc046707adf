/*
 * Shows a libvlc video as a bitmap on the stage. The constructor only waits for ADDED_TO_STAGE;
 * that event makes the native player and joins the stage's frame loop, so play() before it just
 * logs. On each frame vLoop() first turns the recorded event slots into status handlers, then
 * copies the current picture. The first playing event finishes the setup: it reads the video's
 * size, makes the bitmap data and lets volume calls through. A handler may call dispose(), so
 * checkFlags() tests isDisposed between events.
 */
#include "video/VlcBitmap.h"

#include <vlc/vlc.h>

#include <algorithm>
#include <cstring>

#include "engine/core/FlxG.h"
#include "platform/Error.h"
#include "platform/Trace.h"
#include "platform/app/Lib.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "video/LibVlcPlayer.h"

namespace vlc {

namespace {
// With frames about 17 ms apart, the second one comes 34 ms after the last copy, so every second
// frame copies.
constexpr int32_t kUploadIntervalMs = 29;
constexpr double kWideRatio = 1.7777777777777777;
}  // namespace

VlcBitmap::VlcBitmap() : platform::Bitmap(nullptr, platform::PixelSnapping::AUTO, true) {
    init();
}

VlcBitmap::~VlcBitmap() {
    if (loopStage_) {
        if (loopId_) loopStage_->removeEventListener(platform::Event::ENTER_FRAME, loopId_);
        if (resizeId_) loopStage_->removeEventListener(platform::Event::RESIZE, resizeId_);
    }
}

void VlcBitmap::init() {
    addedId_ =
        addEventListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event&) { onAddedToStage(); });
}

void VlcBitmap::onAddedToStage() {
    // Only the first adding counts: adding the bitmap again would otherwise replace the player and
    // register the stage listeners twice.
    removeEventListener(platform::Event::ADDED_TO_STAGE, addedId_);
    addedId_ = 0;
    libvlc = std::make_unique<LibVlcPlayer>();
    loopStage_ = get_stage();
    if (!loopStage_) return;
    resizeId_ =
        loopStage_->addEventListener(platform::Event::RESIZE, [this](platform::Event&) { onResize(); });
    loopId_ =
        loopStage_->addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { vLoop(); });
}

void VlcBitmap::onResize() {
    platform::Stage* stage = flixel::FlxG::get_stage();
    if (!stage) return;
    const double h = stage->get_stageHeight();
    set_height(h);
    // A stage 720 high gives a width of 1280, whatever the stage's own width is.
    set_width(h * kWideRatio);
}

double VlcBitmap::set_width(double value) {
    _width = value;
    applyScale();
    return value;
}

double VlcBitmap::set_height(double value) {
    _height = value;
    applyScale();
    return value;
}

// Each scale is the asked size over the picture's size: 1280 asked for a 640 wide picture gives 2.
// A size never set leaves its scale alone. Before there is a picture the scale is 0, and
// videoInitComplete() sets both sizes again once the bitmap data exists.
void VlcBitmap::applyScale() {
    const bool hasData = bitmapData && bitmapData->width() > 0 && bitmapData->height() > 0;
    if (_width) scaleX = hasData ? *_width / bitmapData->width() : 0;
    if (_height) scaleY = hasData ? *_height / bitmapData->height() : 0;
}

double VlcBitmap::set_volume(double level) {
    setVolume(level);
    volume_ = level;
    return level;
}

void VlcBitmap::play(const std::optional<std::string>& path) {
    if (!libvlc) {
        TRACE("Video bitmap is not on the stage yet: nothing to play");
        return;
    }
    libvlc->repeat = repeat;
    if (path) {
        if (!libvlc->setPath(*path)) {
            // Reported like libvlc's own error, on the next frame, so the caller goes on.
            libvlc->eventSlots[9].store(1);
            if (onPlay) onPlay();
            return;
        }
        // Pictures and events are hooked up before playback starts, so the first playing event,
        // which the setup hangs on, is not missed.
        if (!inWindow) libvlc->attachVideo();
        libvlc->attachEvents();
        libvlc_media_player_play(libvlc->mediaPlayer);
        if (inWindow) {
            libvlc_set_fullscreen(libvlc->mediaPlayer, fullscreen);
        } else {
            // Silent until videoInitComplete() applies the level kept in volume_.
            libvlc_audio_set_volume(libvlc->mediaPlayer, 0);
        }
    } else if (libvlc->mediaPlayer) {
        libvlc_media_player_play(libvlc->mediaPlayer);
    }
    if (onPlay) onPlay();
}

void VlcBitmap::pause() {
    isPlaying = false;
    if (libvlc && libvlc->mediaPlayer) libvlc_media_player_pause(libvlc->mediaPlayer);
    if (onPause) onPause();
}

void VlcBitmap::resume() {
    isPlaying = true;
    // libvlc's pause call toggles, so the same call continues a paused player.
    if (libvlc && libvlc->mediaPlayer) libvlc_media_player_pause(libvlc->mediaPlayer);
    if (onResume) onResume();
}

void VlcBitmap::stop() {
    isPlaying = false;
    if (libvlc && libvlc->mediaPlayer) libvlc_media_player_stop(libvlc->mediaPlayer);
    if (onStop) onStop();
}

void VlcBitmap::seek(double fraction) {
    // A position is a fraction of the length: 0.25 in a two minute video is 30 seconds in.
    if (libvlc && libvlc->mediaPlayer) libvlc_media_player_set_position(libvlc->mediaPlayer, float(fraction));
    if (onSeek) onSeek();
}

void VlcBitmap::setVolume(double level) {
    // Dropped before the first playing event; set_volume() still keeps the level, and
    // videoInitComplete() applies it. A level of 0.5 is passed on as 50.
    if (libvlc && initComplete) libvlc->setVolume(float(level * 100));
}

double VlcBitmap::getVolume() const {
    return libvlc && initComplete && libvlc->mediaPlayer ? libvlc_audio_get_volume(libvlc->mediaPlayer) : 0;
}

double VlcBitmap::getFPS() const {
    return libvlc && initComplete && libvlc->mediaPlayer ? libvlc_media_player_get_fps(libvlc->mediaPlayer)
                                                         : 0;
}

int32_t VlcBitmap::getTime() const {
    return libvlc && initComplete ? int32_t(libvlc->getTime()) : 0;
}

void VlcBitmap::dispose() {
    // Releasing stops libvlc's threads first, so nothing writes into the buffers afterwards.
    if (libvlc) libvlc->release();
    if (loopStage_ && loopId_) loopStage_->removeEventListener(platform::Event::ENTER_FRAME, loopId_);
    loopId_ = 0;
    onVideoReady = onPlay = onStop = onPause = onResume = onSeek = onBuffer = onProgress = onComplete =
        onError = nullptr;
    isDisposed = true;
}

void VlcBitmap::vLoop() {
    checkFlags();
    render();
}

void VlcBitmap::checkFlags() {
    if (isDisposed || !libvlc) return;
    auto& slots = libvlc->eventSlots;
    // Reads and clears a slot in one atomic step, so an event recorded just after it waits for the
    // next frame. Several of one kind between two frames give one call.
    auto take = [&](int slot) { return slots[size_t(slot)].exchange(-1) == 1; };
    if (take(1)) {
        statusOnPlaying();
        // libvlc comes back from a pause at its own level: the player's volume holds.
        if (initComplete) setVolume(volume_);
    }
    if (isDisposed) return;
    if (take(2)) statusOnPaused();
    if (isDisposed) return;
    if (take(3)) statusOnStopped();
    if (isDisposed) return;
    if (take(4)) statusOnEndReached();
    if (isDisposed) return;
    // The time slot is read but not cleared, so once it holds a time onProgress runs on each pass,
    // even when the time has not moved.
    const int32_t t = slots[5].load();
    if (t != -1) statusOnTimeChanged(t);
    if (isDisposed) return;
    if (take(9)) statusOnError();
    if (isDisposed) return;
    if (take(10)) statusOnSeekableChanged(1);
    if (isDisposed) return;
    if (take(11)) statusOnOpening();
    if (isDisposed) return;
    if (take(12)) statusOnBuffering();
    take(13);
    take(14);
}

void VlcBitmap::statusOnOpening() {
    if (onOpening) onOpening();
}

void VlcBitmap::statusOnBuffering() {
    TRACE("buffering");
    if (onBuffer) onBuffer();
}

void VlcBitmap::statusOnPlaying() {
    // Later playing events, such as the one after a pause, must not rebuild the bitmap data;
    // resume() sets isPlaying itself.
    if (!initComplete) {
        isPlaying = true;
        initComplete = true;
        videoInitComplete();
    }
}

void VlcBitmap::statusOnPaused() {
    isPlaying = false;
    if (onPause) onPause();
}

void VlcBitmap::statusOnStopped() {
    isPlaying = false;
    if (onStop) onStop();
}

void VlcBitmap::statusOnEndReached() {
    isPlaying = false;
    if (onComplete) onComplete();
}

void VlcBitmap::statusOnTimeChanged(int32_t timeMs) {
    time = timeMs;
    if (onProgress) onProgress();
}

void VlcBitmap::statusOnSeekableChanged(int32_t) {
    if (onSeek) onSeek();
}

void VlcBitmap::statusOnError() {
    TRACE("VLC ERROR - File not found?");
    if (onError) onError();
}

void VlcBitmap::videoInitComplete() {
    libvlc_media_player_t* mp = libvlc ? libvlc->mediaPlayer : nullptr;
    unsigned w = 0, h = 0;
    if (mp) libvlc_video_get_size(mp, 0, &w, &h);
    videoWidth = int32_t(w);
    videoHeight = int32_t(h);
    duration = libvlc && libvlc->media ? double(libvlc_media_get_duration(libvlc->media)) : 0;
    length = mp ? double(libvlc_media_player_get_length(mp)) : 0;
    if (bitmapData) bitmapData->dispose();
    bitmapData = nullptr;
    const int32_t maxSide = platform::BitmapData::maxTextureSize() > 0
                                ? platform::BitmapData::maxTextureSize()
                                : platform::BitmapData::kMaxSide;
    // A size of 0 means there is no picture to show, and a side over the limit cannot become a
    // texture. With a limit of 4096, 3840x2160 passes, while 7680x4320 releases the player and
    // ends in the error handler.
    if (videoWidth <= 0 || videoHeight <= 0 || videoWidth > maxSide || videoHeight > maxSide) {
        TRACE("Video size " + std::to_string(videoWidth) + "x" + std::to_string(videoHeight) +
              " cannot be shown (texture limit " + std::to_string(maxSide) + ")");
        isPlaying = false;
        if (libvlc) libvlc->release();
        statusOnError();
        return;
    }
    // Opaque (black until the first picture): pictures are opaque, and an opaque bitmap goes to
    // the texture without a conversion.
    bitmapData = std::make_shared<platform::BitmapData>(videoWidth, videoHeight, false, 0);
    frameRect = platform::Rectangle(0, 0, videoWidth, videoHeight);
    smoothing = true;
    // A size asked for before the video opened wins; otherwise the video's own size is used,
    // giving a scale of 1.
    set_width(_width.value_or(videoWidth));
    set_height(_height.value_or(videoHeight));
    frameSize = videoWidth * videoHeight * 4;
    if (libvlc && initComplete) libvlc->setVolume(float(volume_ * 100));
    initComplete = true;
    if (onVideoReady) onVideoReady();
}

void VlcBitmap::render() {
    const int32_t t = platform::Lib::getTimer();
    if (t - oldTime < kUploadIntervalMs) return;
    oldTime = t;
    if (!isPlaying || !bitmapData || !libvlc || frameSize <= 0) return;
    try {
        FrameBlock& block = libvlc->frame;
        // Held for the whole copy, so that flip and the chosen buffer stay put while the rows are
        // read.
        std::lock_guard<std::mutex> lock(block.frameLock);
        const std::vector<uint8_t>& source = block.flip ? block.buffer1 : block.buffer0;
        if (source.empty()) return;
        if (bitmapData->disposed()) throw platform::Error("the picture's bitmap data was disposed");
        // Only what both the negotiated buffer and the picture hold.
        const int32_t cols = std::min({videoWidth, int32_t(block.width), bitmapData->width()});
        const int32_t rows = std::min({videoHeight, int32_t(block.height), bitmapData->height()});
        uint32_t* dst = bitmapData->mutablePixels();
        const int32_t dstStride = bitmapData->width();
        // "RV32" is B, G, R, X in memory: a little-endian 0xXXRRGGBB, our ARGB once made opaque.
        for (int32_t y_ = 0; y_ < rows; ++y_) {
            // pitch counts bytes per source row and may include padding, while the target's stride
            // counts pixels: with a pitch of 5120 and a width of 1280, row 2 starts at byte 10240
            // and at pixel 2560.
            const auto* s = reinterpret_cast<const uint32_t*>(source.data() + size_t(y_) * block.pitch);
            uint32_t* d = dst + size_t(y_) * size_t(dstStride);
            // The X byte carries no alpha, so it is overwritten: 0x00336699 becomes 0xFF336699.
            for (int32_t x_ = 0; x_ < cols; ++x_) d[x_] = s[x_] | 0xFF000000u;
        }
    } catch (const platform::Error& e) {
        TRACE(std::string("error: ") + e.what());
        isPlaying = false;
        statusOnError();
    }
}

}  // namespace vlc
