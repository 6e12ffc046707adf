#include "video/LibVlcPlayer.h"

#include <vlc/vlc.h>

#include <algorithm>
#include <cstring>
#include <iostream>

#include "platform/Trace.h"

namespace vlc {

namespace {

// Slot of each attached event type (the main thread's frame loop reads them in slot order).
struct EventSlot {
    int type;
    int slot;
};
constexpr EventSlot kEventSlots[] = {
    {libvlc_MediaPlayerPlaying, 1},          {libvlc_MediaPlayerPaused, 2},
    {libvlc_MediaPlayerStopped, 3},          {libvlc_MediaPlayerEndReached, 4},
    {libvlc_MediaPlayerTimeChanged, 5},      {libvlc_MediaPlayerEncounteredError, 9},
    {libvlc_MediaPlayerSeekableChanged, 10}, {libvlc_MediaPlayerOpening, 11},
    {libvlc_MediaPlayerBuffering, 12},       {libvlc_MediaPlayerForward, 13},
    {libvlc_MediaPlayerBackward, 14},
};
// Attached by attachEvents; the other slots are read but libvlc is not asked for them.
constexpr int kAttached[] = {libvlc_MediaPlayerPlaying,        libvlc_MediaPlayerTimeChanged,
                             libvlc_MediaPlayerPaused,         libvlc_MediaPlayerStopped,
                             libvlc_MediaPlayerEndReached,     libvlc_MediaPlayerEncounteredError,
                             libvlc_MediaPlayerSeekableChanged};

// libvlc's threads from here on.
unsigned formatCallback(void** opaque, char* chroma, unsigned* width, unsigned* height, unsigned* pitches,
                        unsigned* lines) {
    auto* block = static_cast<FrameBlock*>(*opaque);
    std::lock_guard<std::mutex> lock(block->frameLock);
    if (block->pictureWidth == 0 || block->pictureHeight == 0) {
        block->pictureWidth = *width;
        block->pictureHeight = *height;
    }
    *width = block->pictureWidth;
    *height = block->pictureHeight;
    std::memcpy(chroma, "RV32", 4);
    pitches[0] = *width * 4;
    lines[0] = *height;
    const size_t bytes = size_t(*width) * size_t(*height) * 4;
    block->buffer0.assign(bytes, 0);
    block->buffer1.assign(bytes, 0);
    block->width = *width;
    block->height = *height;
    block->pitch = pitches[0];
    return 1;
}

void cleanupCallback(void*) {}

void* lockCallback(void* opaque, void** planes) {
    auto* block = static_cast<FrameBlock*>(opaque);
    block->frameLock.lock();
    planes[0] = block->flip ? block->buffer0.data() : block->buffer1.data();
    block->flip = !block->flip;
    return nullptr;
}

void unlockCallback(void* opaque, void*, void* const*) {
    static_cast<FrameBlock*>(opaque)->frameLock.unlock();
}

void displayCallback(void*, void*) {}

void eventCallback(const libvlc_event_t* event, void* data) {
    auto* player = static_cast<LibVlcPlayer*>(data);
    for (const auto& e : kEventSlots) {
        if (e.type != event->type) continue;
        const int32_t value = event->type == libvlc_MediaPlayerTimeChanged
                                  ? static_cast<int32_t>(event->u.media_player_time_changed.new_time)
                                  : 1;
        player->eventSlots[size_t(e.slot)].store(value);
        return;
    }
}

}  // namespace

const char* const LibVlcPlayer::kOnlyMp4 = ":demux=mp4";

const std::array<const char*, 7> LibVlcPlayer::kMediaOptions = {
    ":hwdec=vaapi",      ":ffmpeg-hw",         ":avcodec-hw=dxva2.lo", ":avcodec-hw=any",
    ":avcodec-hw=dxva2", "--avcodec-hw=dxva2", ":avcodec-hw=vaapi"};

LibVlcPlayer::LibVlcPlayer() {
    for (auto& s : eventSlots) s.store(-1);
    instance = sharedInstance();
}

LibVlcPlayer::~LibVlcPlayer() {
    release();
}

libvlc_instance_t* LibVlcPlayer::sharedInstance() {
    // One instance for the run: starting libvlc scans its plugins (tens of milliseconds on the
    // main thread), and releasing it unloads plugins that still hold memory.
    static libvlc_instance_t* const shared = [] {
        // libvlc's Lua scripting plugins are left out: they are built for another Lua and would
        // bind to the LuaJIT the game carries for its modcharts, and crash there.
        const char* const args[] = {"--no-lua"};
        libvlc_instance_t* made = libvlc_new(1, args);
        if (!made)
            TRACE("libvlc could not start: " +
                  std::string(libvlc_errmsg() ? libvlc_errmsg() : "no plugins?"));
        return made;
    }();
    return shared;
}

std::string LibVlcPlayer::repeatOption(int32_t repeat) {
    return "input-repeat=" + std::to_string(repeat);
}

bool LibVlcPlayer::setPath(const std::string& path) {
    std::cout << "settin' path: " << path << std::endl;
    release();
    if (!instance) return false;
    if (path.empty() || path.find("://") != std::string::npos) {
        TRACE("Refused video location (only local files play): " + path);
        return false;
    }
    media = libvlc_media_new_path(instance, path.c_str());
    if (!media) {
        TRACE("libvlc cannot open " + path);
        return false;
    }
    for (const char* option : kMediaOptions) libvlc_media_add_option(media, option);
    libvlc_media_add_option(media, repeatOption(repeat).c_str());
    // Only MP4 is read: a local file holding a playlist cannot lead libvlc to the network.
    libvlc_media_add_option(media, kOnlyMp4);
    mediaPlayer = libvlc_media_player_new_from_media(media);
    if (!mediaPlayer) {
        TRACE("libvlc cannot make a player for " + path);
        libvlc_media_release(media);
        media = nullptr;
        return false;
    }
    // Parsing runs on libvlc's own thread, bounded, so the main thread never waits for it; the
    // duration is read once playback has started.
    libvlc_media_parse_with_options(media, libvlc_media_parse_local, 2000);
    return true;
}

void LibVlcPlayer::attachVideo() {
    if (!mediaPlayer) return;
    libvlc_video_set_format_callbacks(mediaPlayer, formatCallback, cleanupCallback);
    libvlc_video_set_callbacks(mediaPlayer, lockCallback, unlockCallback, displayCallback, &frame);
}

void LibVlcPlayer::attachEvents() {
    if (!mediaPlayer) return;
    detachEvents();
    eventManager = libvlc_media_player_event_manager(mediaPlayer);
    for (int type : kAttached) libvlc_event_attach(eventManager, type, eventCallback, this);
    eventsAttached_ = true;
}

void LibVlcPlayer::detachEvents() {
    if (eventsAttached_ && eventManager) {
        for (int type : kAttached) libvlc_event_detach(eventManager, type, eventCallback, this);
    }
    eventsAttached_ = false;
    eventManager = nullptr;
}

void LibVlcPlayer::setVolume(double percent) {
    const double v = std::min(percent, 100.0);
    appliedVolume = static_cast<int32_t>(v);
    if (mediaPlayer) libvlc_audio_set_volume(mediaPlayer, appliedVolume);
}

int64_t LibVlcPlayer::getTime() const {
    return mediaPlayer ? libvlc_media_player_get_time(mediaPlayer) : 0;
}

void LibVlcPlayer::release() {
    if (mediaPlayer) {
        // Stopping joins libvlc's decoding threads, so nothing writes into the buffers after it.
        libvlc_media_player_stop(mediaPlayer);
        detachEvents();
        libvlc_media_player_release(mediaPlayer);
        mediaPlayer = nullptr;
    }
    if (media) {
        libvlc_media_release(media);
        media = nullptr;
    }
    for (auto& s : eventSlots) s.store(-1);
    std::lock_guard<std::mutex> lock(frame.frameLock);
    frame.flip = false;
    frame.pictureWidth = frame.pictureHeight = 0;
}

}  // namespace vlc
