#include "video/VideoHandler.h"

#include "engine/core/FlxG.h"
#include "platform/Trace.h"
#include "platform/display/Bitmap.h"
#include "video/GlobalVideo.h"

void VideoHandler::init1() {
    isReady = false;
    video = std::make_shared<platform::Bitmap>();
    video->visible = false;
}

void VideoHandler::source(const std::optional<std::string>& path) {
    if (path && !path->empty()) vidPath = *path;
}

void VideoHandler::play() {
    TRACE(vidPath);
}

void VideoHandler::restart() {
    play();
    restarted = true;
}

void VideoHandler::stop() {
    if (!ignoreShit) stopped = true;
}

void VideoHandler::pause() {
    paused = true;
}
void VideoHandler::resume() {
    paused = false;
}
void VideoHandler::togglePause() {
    paused = !paused;
}
void VideoHandler::clearPause() {
    paused = false;
}

void VideoHandler::show() {
    if (video) video->visible = true;
}
void VideoHandler::hide() {
    if (video) video->visible = false;
}
void VideoHandler::alpha() {
    if (video) video->alpha = GlobalVideo::daAlpha1;
}
void VideoHandler::unalpha() {
    if (video) video->alpha = GlobalVideo::daAlpha2;
}

void VideoHandler::update(double) {
    if (!video) return;
    video->x = GlobalVideo::calc(0).value_or(0);
    video->y = GlobalVideo::calc(1).value_or(0);
    video->set_width(GlobalVideo::calc(2).value_or(0));
    video->set_height(GlobalVideo::calc(3).value_or(0));
}

void VideoHandler::onPlay(const std::string& code) {
    if (code == "NetStream.Play.Start") played = true;
}
void VideoHandler::onEnd(const std::string& code) {
    if (code == "NetStream.Play.Complete") ended = true;
}
void VideoHandler::onStop() {
    if (!ignoreShit) stopped = true;
}
void VideoHandler::onRestart() {
    restarted = true;
}

void VideoHandler::client_onMetaData() {
    if (!video) return;
    video->set_width(flixel::FlxG::width);
    video->set_height(flixel::FlxG::height);
}

void VideoHandler::netConnection_onNetStatus(const std::string& code) {
    TRACE(code);
}
void VideoHandler::netStream_onAsyncError() {
    TRACE("Error loading video");
}

namespace {
constexpr VideoFlag<VideoHandler> kFlags[] = {
    {"isReady", &VideoHandler::isReady},       {"addOverlay", &VideoHandler::addOverlay},
    {"ignoreShit", &VideoHandler::ignoreShit}, {"stopped", &VideoHandler::stopped},
    {"restarted", &VideoHandler::restarted},   {"played", &VideoHandler::played},
    {"ended", &VideoHandler::ended},           {"paused", &VideoHandler::paused},
};
}  // namespace

bool VideoHandler::flag(const std::string& name) const {
    return videoFlag(*this, kFlags, name);
}
