/*
 * Runs one WebM player behind a song and turns its events into flags for others to poll. source()
 * only stores a path; makePlayer() then opens it, builds the player and hooks up its events, and
 * updatePlayer() later loads a newer path into the same player. When makePlayer() cannot open the
 * file it builds no player, and the other calls do without one. Nothing here clears stopped,
 * restarted, played or ended once set.
 */
#include "video/WebmHandler.h"

#include "platform/Error.h"
#include "platform/Trace.h"
#include "platform/assets/ContentPaths.h"
#include "video/GlobalVideo.h"
#include "video/WebmPlayer.h"

WebmHandler::WebmHandler() = default;
WebmHandler::~WebmHandler() {
    if (webm) webm->dispose();
}

void WebmHandler::source(const std::optional<std::string>& vPath) {
    // A missing or empty path keeps the earlier one.
    if (vPath && !vPath->empty()) vidPath = *vPath;
}

std::shared_ptr<webm::WebmIo> WebmHandler::openSource() const {
    const auto file = platform::ContentPaths::resolve(vidPath);
    if (!file) {
        TRACE("Background video not found: " + vidPath);
        return nullptr;
    }
    try {
        return std::make_shared<webm::WebmIoFile>(file->string());
    } catch (const platform::Error& e) {
        TRACE(std::string("Background video: ") + e.what());
        return nullptr;
    }
}

void WebmHandler::makePlayer() {
    io = openSource();
    if (!io) return;
    webm = std::make_shared<webm::WebmPlayer>();
    webm->fuck(io, false);
    webm->addEventListener(webm::WebmEvent::PLAY, [this](platform::Event&) { onPlay(); });
    webm->addEventListener(webm::WebmEvent::COMPLETE, [this](platform::Event&) { onEnd(); });
    webm->addEventListener(webm::WebmEvent::STOP, [this](platform::Event&) { onStop(); });
    webm->addEventListener(webm::WebmEvent::RESTART, [this](platform::Event&) { onRestart(); });
    // Stays hidden until show().
    webm->visible = false;
    initialized = true;
}

void WebmHandler::updatePlayer() {
    if (!webm) return;
    // Kept in a local until it is known to open, so a bad path leaves the current video and its
    // source in place.
    auto next = openSource();
    if (!next) return;
    io = std::move(next);
    webm->fuck(io, false);
}

void WebmHandler::play() {
    if (initialized && webm) webm->play();
}

void WebmHandler::stop() {
    if (initialized && webm) webm->stop();
}

void WebmHandler::restart() {
    if (initialized && webm) webm->restart();
}

void WebmHandler::update(double) {
    if (!webm) return;
    webm->x = GlobalVideo::calc(0).value_or(0);
    webm->y = GlobalVideo::calc(1).value_or(0);
    const double w = GlobalVideo::calc(2).value_or(0), h = GlobalVideo::calc(3).value_or(0);
    // Without a picture the scale stays as it was, which also avoids a division by zero. A missing
    // size counts as 0; a width of 1280 over a 640 wide picture gives 2.
    if (webm->bitmapData && webm->bitmapData->width() > 0 && webm->bitmapData->height() > 0) {
        webm->scaleX = w / webm->bitmapData->width();
        webm->scaleY = h / webm->bitmapData->height();
    }
}

void WebmHandler::pause() {
    if (webm) webm->changePlaying(false);
    paused = true;
}

void WebmHandler::resume() {
    if (webm) webm->changePlaying(true);
    paused = false;
}

void WebmHandler::togglePause() {
    // Passes the old value, since a paused video must now play; the flip has to come after.
    if (webm) webm->changePlaying(paused);
    paused = !paused;
}

void WebmHandler::clearPause() {
    paused = false;
    if (webm) webm->removePause();
}

void WebmHandler::onStop() {
    stopped = true;
}
void WebmHandler::onRestart() {
    restarted = true;
}
void WebmHandler::onPlay() {
    played = true;
}

void WebmHandler::onEnd() {
    TRACE("IT ENDED!");
    ended = true;
}

void WebmHandler::alpha() {
    if (webm) webm->alpha = GlobalVideo::daAlpha1;
}
void WebmHandler::unalpha() {
    if (webm) webm->alpha = GlobalVideo::daAlpha2;
}
void WebmHandler::hide() {
    if (webm) webm->visible = false;
}
void WebmHandler::show() {
    if (webm) webm->visible = true;
}

namespace {
// flag() looks names up here, so a new flag needs a row as well as a field.
constexpr VideoFlag<WebmHandler> kFlags[] = {
    {"initialized", &WebmHandler::initialized},
    {"stopped", &WebmHandler::stopped},
    {"restarted", &WebmHandler::restarted},
    {"played", &WebmHandler::played},
    {"ended", &WebmHandler::ended},
    {"paused", &WebmHandler::paused},
};
}  // namespace

bool WebmHandler::flag(const std::string& name) const {
    return videoFlag(*this, kFlags, name);
}
