#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/util/FlxSignal.h"
#include "platform/events/EventDispatcher.h"

namespace flixel {
class FlxSprite;
class FlxState;
}  // namespace flixel
namespace platform {
class DisplayObject;
class Stage;
}  // namespace platform
namespace vlc {
class VlcBitmap;
}

// Plays an MP4 cutscene through the libvlc bitmap at the stage's height, lets Enter or Space skip
// it, and when it has ended (or failed) switches to the state its caller named. A handler that
// has played a video cleans up after it in every case: the bitmap is disposed and taken off the
// game sprite, and the handler stops listening to the stage.
class MP4Handler {
public:
    using StateSwitch = std::function<void(std::shared_ptr<flixel::FlxState>)>;

    MP4Handler();
    ~MP4Handler();
    MP4Handler(const MP4Handler&) = delete;
    MP4Handler& operator=(const MP4Handler&) = delete;

    std::shared_ptr<flixel::FlxSprite> sprite;

    // Shared by every handler: the bitmap started last and the state to switch to after it.
    static std::shared_ptr<vlc::VlcBitmap> vlcBitmap;
    static std::shared_ptr<flixel::FlxState> finishCallback;
    // The stream-video path's display object and stream; nothing opens one in this build.
    static std::shared_ptr<platform::DisplayObject> video;
    static std::shared_ptr<platform::EventDispatcher> netStream;

    // How the next state is reached (the loading screen's switch, which sets the asset level
    // from the story week) and what a ready video marks (story mode); start-up installs the
    // game's own, the defaults switch plainly and mark nothing.
    static StateSwitch loadAndSwitchState;
    static std::function<void()> markStoryMode;
    // The stream path's default next state (the main menu).
    static std::function<std::shared_ptr<flixel::FlxState>()> mainMenu;
    static void resetStatics();

    void playMP4(const std::string& path, std::shared_ptr<flixel::FlxState> nextState,
                 std::shared_ptr<flixel::FlxSprite> outputSprite = nullptr, bool loop = false,
                 bool windowed = false, bool fullScreenMode = false);
    // The local file that a name stands for: a content id goes through the content resolver, an
    // absolute path must be a regular file; anything with a scheme is refused. Empty when the
    // name cannot be played (with a log line).
    static std::optional<std::string> checkFile(const std::string& name);

    void update();
    void onVLCVideoReady();
    void onVLCComplete();
    void onVLCError();

    // Stream-video members (never reached: nothing opens a stream).
    void client_onMetaData();
    void netConnection_onNetStatus(const std::string& code);
    void finishVideo();

private:
    // Disposes the bitmap, takes it off the game sprite and stops listening; safe to repeat.
    void takeDown();

    platform::Stage* stage_ = nullptr;
    platform::ListenerId updateId_ = 0;
    flixel::util::FlxListenerId switchId_;
    bool ending_ = false;
    std::shared_ptr<vlc::VlcBitmap> bitmap_;
};
