// The song's script hooks for display objects and its background video: a WebM video drawn
// behind the three characters for the rest of the song, its end, and its clean-up when the song
// leaves for an editor or ends.

#include <string>

#include "engine/core/FlxG.h"
#include "engine/core/FlxSprite.h"
#include "platform/Printable.h"
#include "platform/Trace.h"
#include "platform/app/Window.h"
#include "platform/assets/ContentPaths.h"
#include "platform/display/Stage.h"
#include "play/PlayState.h"
#include "video/GlobalVideo.h"
#include "video/WebmHandler.h"
#include "video/WebmPlayer.h"

using flixel::FlxG;

namespace {
// The player is built on this file first; the requested video reaches it afterwards through the
// global handler.
constexpr const char* kPlaceholderVideo = "assets/videos/daWeirdVid/dontDelete.webm";

// A video the song may play: a file the content store resolves inside its videos folder.
bool underVideos(const std::string& path) {
    // Both spellings meet here: "assets/videos/a.webm" loses its first 7 characters and becomes
    // "videos/a.webm", which also passes as it stands.
    std::string_view rest(path);
    if (rest.starts_with("assets/")) rest.remove_prefix(7);
    if (!rest.starts_with("videos/")) return false;
    const auto file = platform::ContentPaths::resolve(rest);
    if (!file) return false;
    const auto folder = platform::ContentPaths::root() / "videos";
    // The prefix alone would let a path climb out again, so the resolved file is compared with the
    // folder. A file at data/x under the root gives "../data/x" and is refused; videos/a/b.webm
    // gives "a/b.webm" and passes. An empty result means no relative path could be formed.
    const auto relative = file->lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

platform::Window* songWindow() {
    auto* stage = FlxG::get_stage();
    return stage ? stage->get_window() : nullptr;
}
}  // namespace

std::shared_ptr<WebmHandler> PlayState::webmHandler;

void PlayState::addObject(const std::shared_ptr<flixel::FlxBasic>& object) {
    add(object);
}

void PlayState::removeObject(const std::shared_ptr<flixel::FlxBasic>& object) {
    remove(object);
}

void PlayState::listenToFocus() {
    // One pair of listeners at a time: a second registration would overwrite the stored ids and
    // the first pair could no longer be removed.
    if (_focusWindow) return;
    _focusWindow = songWindow();
    if (!_focusWindow) return;
    // The callbacks hold a bare this, so they must be removed before the screen goes away.
    _focusOutId = _focusWindow->onFocusOut.add([this] { focusOut(); });
    _focusInId = _focusWindow->onFocusIn.add([this] { focusIn(); });
}

void PlayState::stopListeningToFocus() {
    if (!_focusWindow) return;
    _focusWindow->onFocusOut.remove(_focusOutId);
    _focusWindow->onFocusIn.remove(_focusInId);
    // Null marks "not listening": a repeated call does nothing, and listenToFocus may register
    // again.
    _focusWindow = nullptr;
}

void PlayState::backgroundVideo(const std::string& source) {
    if (!underVideos(source)) {
        TRACE("Background video refused (only files under assets/videos/ play): " +
              platform::printable(source, 1024));
        return;
    }
    useVideo = true;
    listenToFocus();
    webm::WebmPlayer::SKIP_STEP_LIMIT = 90;
    webmHandler = std::make_shared<WebmHandler>();
    webmHandler->source(std::string(kPlaceholderVideo));
    webmHandler->makePlayer();
    if (webmHandler->webm) webmHandler->webm->name = "WEBM SHIT";
    GlobalVideo::setWebm(webmHandler);

    BackgroundVideo* handler = GlobalVideo::get();
    if (handler) {
        handler->source(source);
        handler->clearPause();
        if (GlobalVideo::isWebm) handler->updatePlayer();
        handler->show();
        if (GlobalVideo::isWebm)
            handler->restart();
        else
            handler->play();
    }
    // The order of the tests matters: webm is checked before its bitmapData is read.
    if (!handler || !webmHandler->webm || !webmHandler->webm->bitmapData) {
        // Nothing to show: the song goes on without a video.
        TRACE("No background video player for " + platform::printable(source, 1024) +
              "; the song goes on without it");
        // With useVideo off again, the three methods below return at once and never touch a sprite
        // that was not made for this video.
        stopListeningToFocus();
        useVideo = false;
        return;
    }

    videoSprite = std::make_shared<flixel::FlxSprite>(-470, -30);
    videoSprite->loadGraphic(webmHandler->webm->bitmapData);
    // A height of 0 keeps the proportions: a video 1280 wide is drawn 1536 wide.
    videoSprite->setGraphicSize(static_cast<int32_t>(videoSprite->get_width() * 1.2), 0);

    // Behind the characters: the video takes the first empty slot, they the next ones.
    remove(_session.gfSprite);
    remove(_session.boyfriendSprite);
    remove(_session.dadSprite);
    add(videoSprite);
    add(_session.gfSprite);
    add(_session.boyfriendSprite);
    add(_session.dadSprite);

    TRACE("poggers");
    // A video set up before the song starts waits paused; one set up in mid-song runs at once.
    if (songStarted)
        webmHandler->resume();
    else
        webmHandler->pause();
}

void PlayState::checkVideoEnded() {
    if (!useVideo || stopUpdate || removedVideo) return;
    BackgroundVideo* handler = GlobalVideo::get();
    if (!handler || !handler->flag("ended")) return;
    remove(videoSprite);
    stopListeningToFocus();
    // Makes the removal happen once: later calls stop at the first test.
    removedVideo = true;
}

void PlayState::videoCleanUp() {
    if (!useVideo) return;
    if (BackgroundVideo* handler = GlobalVideo::get()) handler->stop();
    remove(videoSprite);
    stopListeningToFocus();
    removedVideo = true;
}

void PlayState::endSongVideo() {
    if (!useVideo) return;
    if (BackgroundVideo* handler = GlobalVideo::get()) handler->stop();
    stopListeningToFocus();
    if (instance) instance->remove(videoSprite);
}
