#include "video/GlobalVideo.h"

#include "engine/core/FlxG.h"
#include "platform/display/Stage.h"
#include "video/VideoHandler.h"
#include "video/WebmHandler.h"

namespace {
// The game area the letterbox fits into the stage; nothing changes it.
constexpr int32_t kGameWidth = 1280;
constexpr int32_t kGameHeight = 720;
}  // namespace

std::shared_ptr<VideoHandler> GlobalVideo::video;
std::shared_ptr<WebmHandler> GlobalVideo::webm;
bool GlobalVideo::isWebm = false;
bool GlobalVideo::isAndroid = false;
double GlobalVideo::daAlpha1 = 0.2;
double GlobalVideo::daAlpha2 = 1.0;

void GlobalVideo::setVid(std::shared_ptr<VideoHandler> vid) {
    video = std::move(vid);
}
std::shared_ptr<VideoHandler> GlobalVideo::getVid() {
    return video;
}

void GlobalVideo::setWebm(std::shared_ptr<WebmHandler> vid) {
    webm = std::move(vid);
    isWebm = true;
}
std::shared_ptr<WebmHandler> GlobalVideo::getWebm() {
    return webm;
}

BackgroundVideo* GlobalVideo::get() {
    if (isWebm) return webm.get();
    return video.get();
}

std::optional<double> GlobalVideo::calcFor(int32_t ind, int32_t W, int32_t H) {
    const double gw = kGameWidth, gh = kGameHeight;
    const double fitW = gw / gh * H;
    const double fitH = gh / gw * W;
    const double offX = (W - fitW) * 0.5;
    const double offY = (H - fitH) * 0.5;
    const auto iw = static_cast<int64_t>(fitW);
    const auto ih = static_cast<int64_t>(fitH);
    switch (ind) {
        case 0:
            return iw > W ? 0.0 : offX;
        case 1:
            return ih > H ? 0.0 : offY;
        case 2:
            return iw > W ? double(W) : double(iw);
        case 3:
            return ih > H ? double(H) : double(ih);
        default:
            return std::nullopt;
    }
}

std::optional<double> GlobalVideo::calc(int32_t ind) {
    platform::Stage* stage = flixel::FlxG::get_stage();
    if (!stage) return calcFor(ind, kGameWidth, kGameHeight);
    return calcFor(ind, stage->get_stageWidth(), stage->get_stageHeight());
}

void GlobalVideo::reset() {
    video = nullptr;
    webm = nullptr;
    isWebm = false;
    isAndroid = false;
    daAlpha1 = 0.2;
    daAlpha2 = 1.0;
}
