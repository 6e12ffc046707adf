#include "video/VideoProperties.h"

#include <memory>

#include "engine/core/FlxSprite.h"
#include "engine/core/FlxState.h"
#include "engine/reflect/Registry.h"
#include "video/MP4Handler.h"
#include "video/WebmHandler.h"

void registerVideoByName() {
    namespace reflect = flixel::reflect;

    reflect::define<MP4Handler>("MP4Handler")
        .constructor([] { return std::make_shared<MP4Handler>(); })
        .field("sprite", &MP4Handler::sprite)
        .staticField("finishCallback", &MP4Handler::finishCallback)
        .staticField("loadAndSwitchState", &MP4Handler::loadAndSwitchState)
        .staticField("markStoryMode", &MP4Handler::markStoryMode)
        .staticField("mainMenu", &MP4Handler::mainMenu)
        .staticMethod("resetStatics", &MP4Handler::resetStatics)
        .staticMethod("checkFile", &MP4Handler::checkFile)
        .method("playMP4", &MP4Handler::playMP4, reflect::defaults(nullptr, false, false, false))
        .method("update", &MP4Handler::update)
        .method("onVLCVideoReady", &MP4Handler::onVLCVideoReady)
        .method("onVLCComplete", &MP4Handler::onVLCComplete)
        .method("onVLCError", &MP4Handler::onVLCError)
        .method("client_onMetaData", &MP4Handler::client_onMetaData)
        .method("netConnection_onNetStatus", &MP4Handler::netConnection_onNetStatus)
        .method("finishVideo", &MP4Handler::finishVideo);

    reflect::define<WebmHandler>("WebmHandler")
        .constructorOf<>()
        .field("vidPath", &WebmHandler::vidPath)
        .field("initialized", &WebmHandler::initialized)
        .field("stopped", &WebmHandler::stopped)
        .field("restarted", &WebmHandler::restarted)
        .field("played", &WebmHandler::played)
        .field("ended", &WebmHandler::ended)
        .field("paused", &WebmHandler::paused)
        .method("source", &WebmHandler::source)
        .method("makePlayer", &WebmHandler::makePlayer)
        .method("updatePlayer", &WebmHandler::updatePlayer)
        .method("play", &WebmHandler::play)
        .method("stop", &WebmHandler::stop)
        .method("restart", &WebmHandler::restart)
        .method("update", &WebmHandler::update)
        .method("pause", &WebmHandler::pause)
        .method("resume", &WebmHandler::resume)
        .method("togglePause", &WebmHandler::togglePause)
        .method("clearPause", &WebmHandler::clearPause)
        .method("onStop", &WebmHandler::onStop)
        .method("onRestart", &WebmHandler::onRestart)
        .method("onPlay", &WebmHandler::onPlay)
        .method("onEnd", &WebmHandler::onEnd)
        .method("alpha", &WebmHandler::alpha)
        .method("unalpha", &WebmHandler::unalpha)
        .method("hide", &WebmHandler::hide)
        .method("show", &WebmHandler::show)
        .method("flag", &WebmHandler::flag);
}
