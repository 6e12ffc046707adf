#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

struct libvlc_instance_t;
struct libvlc_media_t;
struct libvlc_media_player_t;
struct libvlc_event_manager_t;

namespace vlc {

// The two frame buffers that libvlc's decoding threads write into, with the lock and the flip
// that say which one holds the newest picture. Its address is what libvlc's video callbacks get.
struct FrameBlock {
    std::vector<uint8_t> buffer0;
    std::vector<uint8_t> buffer1;
    std::mutex frameLock;
    // Which buffer the lock callback hands out next (false: buffer1, true: buffer0).
    bool flip = false;
    // The format libvlc negotiated: pixels per row, rows, bytes per row.
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t pitch = 0;
    // The first size libvlc proposed for the media (the picture's own); later proposals may be
    // the decoder's aligned surface, which libvlc would stretch the picture into.
    uint32_t pictureWidth = 0;
    uint32_t pictureHeight = 0;
};

// The native half of the video bitmap: the libvlc instance, media and media player, the frame
// buffers libvlc decodes into and the event slots its event thread writes (-1: nothing to report).
class LibVlcPlayer {
public:
    LibVlcPlayer();
    ~LibVlcPlayer();
    LibVlcPlayer(const LibVlcPlayer&) = delete;
    LibVlcPlayer& operator=(const LibVlcPlayer&) = delete;

    static constexpr int kSlots = 16;
    std::array<std::atomic<int32_t>, kSlots> eventSlots;
    FrameBlock frame;
    libvlc_instance_t* instance = nullptr;
    libvlc_media_t* media = nullptr;
    libvlc_media_player_t* mediaPlayer = nullptr;
    libvlc_event_manager_t* eventManager = nullptr;
    int32_t repeat = 0;
    // The percentage last handed to libvlc (-1 before any), for the volume rules.
    int32_t appliedVolume = -1;

    // The media options every video gets, in this order (then "input-repeat=<repeat>").
    static const std::array<const char*, 7> kMediaOptions;
    static std::string repeatOption(int32_t repeat);
    static const char* const kOnlyMp4;
    // The libvlc instance every player uses (null, with a log line, when libvlc cannot start).
    static libvlc_instance_t* sharedInstance();

    // Opens a local file (a path, never a location with a scheme) in a new media player, after
    // stopping and releasing the previous one. False, with a log line, when it cannot be opened.
    bool setPath(const std::string& path);
    // Installs the format and lock callbacks that decode into `frame`.
    void attachVideo();
    void attachEvents();
    void setVolume(double percent);
    int64_t getTime() const;
    // Stops the media player, detaches its events and callbacks and releases it and its media.
    void release();

private:
    void detachEvents();
    bool eventsAttached_ = false;
};

}  // namespace vlc
